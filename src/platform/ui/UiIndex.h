#pragma once

#include <cstdint>

namespace ws {

class GameObject;
class Graphic;
class GridLayout;

/// The enabled graphic and grid layout of each active UI object, kept up to date by their
/// OnEnable and OnDisable, so that a canvas walking 2000 objects every frame finds them
/// without searching each object's components. Main thread only.
class UiIndex {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        GridLayout* layout = nullptr;
    };

    /// Null when the object has neither.
    static const Entry* Find(const GameObject& object);
    /// Changes whenever an entry does, so that a canvas knows when what it collected went stale.
    static uint64_t stamp();

    /// The first enabled one of each kind holds the slot; removing one that does not changes nothing.
    static void Add(const GameObject& object, Graphic& graphic);
    static void Remove(const GameObject& object, const Graphic& graphic);
    static void Add(const GameObject& object, GridLayout& layout);
    static void Remove(const GameObject& object, const GridLayout& layout);
};

}  // namespace ws
