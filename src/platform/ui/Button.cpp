/*
 * Runs the click listeners, unless the button is not interactable.
 */
#include "platform/ui/Button.h"

namespace ws {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace ws
