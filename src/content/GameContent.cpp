/*
 * Counts the sets of all collections and maps one play-order index onto them.
 */
#include "content/GameContent.h"

#include <cassert>

namespace ws {

int GameContent::setCount() const {
    int count = 0;
    for (const auto& collection : collections) count += static_cast<int>(collection.sets.size());
    return count;
}

const SetDesign& GameContent::set(int index) const {
    assert(index >= 0 && index < setCount() && "set index out of range");
    for (const auto& collection : collections) {
        const int size = static_cast<int>(collection.sets.size());
        if (index < size) return collection.sets[static_cast<size_t>(index)];
        // Skips a whole collection: with sizes 5 and 3, index 6 becomes 1 and picks the second
        // collection's second set.
        index -= size;
    }
    return collections.back().sets.back();
}

int GameContent::setsPerCollection() const {
    return collections.empty() ? 0 : static_cast<int>(collections.front().sets.size());
}

}  // namespace ws
