#pragma once

#include <type_traits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace ws {

/// Shows or hides what a screen's field names (an object, or a component's object), when it is
/// still there: the screens' one way of putting their widgets up and down.
template <class T>
void Show(const Ref<T>& target, bool shown) {
    T* t = target.get();
    if (!t) return;
    if constexpr (std::is_same_v<T, GameObject>)
        t->SetActive(shown);
    else
        t->gameObject().SetActive(shown);
}

}  // namespace ws
