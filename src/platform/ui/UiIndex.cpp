/*
 * Maps each object to its graphic and grid layout in one process-wide table, with a counter that
 * moves as the table changes. Both kinds share the same templates, which pick the slot through a
 * pointer to member. A caller can keep the stamp it last saw and call Find again only when it
 * differs.
 */
#include "platform/ui/UiIndex.h"

#include <unordered_map>

namespace ws {
namespace {

std::unordered_map<const GameObject*, UiIndex::Entry>& entries() {
    static std::unordered_map<const GameObject*, UiIndex::Entry> map;
    return map;
}

uint64_t& changes() {
    // Starts at 1, so a caller whose remembered stamp is 0 sees a change at once.
    static uint64_t count = 1;
    return count;
}

template <class T>
void AddTo(const GameObject& object, T*(UiIndex::Entry::*slot), T& item) {
    // The lookup creates an entry with both slots null when the object has none.
    T*& held = entries()[&object].*slot;
    if (!held) held = &item;
    ++changes();
}

template <class T>
void RemoveFrom(const GameObject& object, T*(UiIndex::Entry::*slot), const T& item) {
    auto& map = entries();
    const auto it = map.find(&object);
    if (it == map.end() || it->second.*slot != &item) return;
    it->second.*slot = nullptr;
    ++changes();
    // Dropping the emptied entry is what lets Find return null, and it ends the life of any Entry
    // pointer obtained earlier.
    if (!it->second.graphic && !it->second.layout) map.erase(it);
}

}  // namespace

const UiIndex::Entry* UiIndex::Find(const GameObject& object) {
    const auto& map = entries();
    const auto it = map.find(&object);
    return it == map.end() ? nullptr : &it->second;
}

uint64_t UiIndex::stamp() { return changes(); }

void UiIndex::Add(const GameObject& object, Graphic& graphic) { AddTo(object, &Entry::graphic, graphic); }
void UiIndex::Remove(const GameObject& object, const Graphic& graphic) { RemoveFrom(object, &Entry::graphic, graphic); }
void UiIndex::Add(const GameObject& object, GridLayout& layout) { AddTo(object, &Entry::layout, layout); }
void UiIndex::Remove(const GameObject& object, const GridLayout& layout) { RemoveFrom(object, &Entry::layout, layout); }

}  // namespace ws
