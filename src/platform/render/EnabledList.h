#pragma once

#include <algorithm>
#include <vector>

namespace ws {

/// The enabled components of one kind, in the order they were enabled, for the renderer to walk
/// without searching the scene. A component adds itself in OnEnable and leaves in OnDisable and
/// in its destructor (a copy made by Instantiate is not enabled until it wakes).
template <class T>
class EnabledList {
public:
    static const std::vector<T*>& all() { return list(); }
    static void Add(T* item) {
        Remove(item);
        list().push_back(item);
    }
    static void Remove(T* item) {
        auto& items = list();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace ws
