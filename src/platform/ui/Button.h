#pragma once

#include "platform/scene/Event.h"
#include "platform/ui/Selectable.h"

namespace ws {

/// A selectable that reports a click: a press released over it while it is interactable.
class Button : public Behaviour<Button, Selectable> {
public:
    Button() = default;
    Button(const Button& other) = default;

    /// Listeners run in the order added; a copy starts with none.
    Event<>& onClick() { return onClick_; }

    void OnPointerClick(const PointerEventData& event) override;

private:
    Event<> onClick_;
};

}  // namespace ws
