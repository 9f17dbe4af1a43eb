#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"

namespace ws {
namespace {

enum class Owner { None, Interface, Game };

struct PressState {
    Owner owner = Owner::None;
    Ref<GameObject> target;   // the handler object that took the press (null: it landed on a plain graphic)
    Ref<GameObject> hovered;  // the handler object under the pointer during an interface press
    Vec2 pressPosition;
    Vec2 lastPosition;
};

PressState& press() {
    static PressState state;
    return state;
}

// True from the layout at the start of Process until a handler runs: until then no game code
// can have touched a tree, so hit tests may trust what the layout walked and measured.
bool& laidOut() {
    static bool fresh = false;
    return fresh;
}

Ref<Selectable>& selection() {
    static Ref<Selectable> selected;
    return selected;
}

bool HasHandler(const GameObject& object) {
    for (PointerHandler* handler : object.GetComponents<PointerHandler>())
        if (const auto* component = dynamic_cast<const Component*>(handler); component && component->isActiveAndEnabled())
            return true;
    return false;
}

// The first object at or above the top-most graphic under the point that has a handler.
GameObject* HandlerAt(Vec2 point) {
    const auto hits = EventSystem::RaycastAll(point);
    if (hits.empty()) return nullptr;
    for (Transform* t = &hits.front()->transform(); t; t = t->parent())
        if (HasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Every enabled handler of the object, each checked again just before its call: an earlier
// handler may have destroyed or deactivated the rest.
void Send(const Ref<GameObject>& target, void (PointerHandler::*event)(const PointerEventData&),
          const PointerEventData& data) {
    GameObject* object = target.get();
    if (!object || !object->activeInHierarchy()) return;
    laidOut() = false;
    std::vector<Ref<Component>> handlers;
    for (PointerHandler* handler : object->GetComponents<PointerHandler>())
        if (auto* component = dynamic_cast<Component*>(handler)) handlers.emplace_back(component);
    for (const Ref<Component>& ref : handlers) {
        Component* component = ref.get();
        if (!component || !component->isActiveAndEnabled()) continue;
        (dynamic_cast<PointerHandler&>(*component).*event)(data);
    }
}

PointerEventData EventData(Vec2 position, Vec2 delta) {
    const PressState& state = press();
    return PointerEventData{position, state.pressPosition, delta, state.target};
}

void Hover(GameObject* object, const PointerEventData& data) {
    PressState& state = press();
    if (state.hovered.get() == object) return;
    const Ref<GameObject> left = state.hovered;
    state.hovered = object;
    Send(left, &PointerHandler::OnPointerExit, data);
    Send(state.hovered, &PointerHandler::OnPointerEnter, data);
}

void Release(Vec2 position) {
    PressState& state = press();
    const PointerEventData data = EventData(position, position - state.lastPosition);
    const Ref<GameObject> target = state.target;
    Send(target, &PointerHandler::OnPointerUp, data);
    if (target && HandlerAt(position) == target.get()) Send(target, &PointerHandler::OnPointerClick, data);
    Hover(nullptr, data);
    state = PressState{};
}

}  // namespace

void EventSystem::Process() {
    // Hit tests need this frame's screen size and every grid's children in place.
    for (Canvas* canvas : Canvas::all()) canvas->LayoutGroups();
    laidOut() = true;

    PressState& state = press();
    const Vec2 position = Input::pointerPosition();
    if (Input::rawPointerDown()) {
        if (state.owner == Owner::Interface) Release(state.lastPosition);  // a release we never saw
        state = PressState{};
        if (IsPointerOverWidget(position)) {
            Input::CapturePointer();
            state.owner = Owner::Interface;
            state.pressPosition = state.lastPosition = position;
            state.target = HandlerAt(position);
            const PointerEventData data = EventData(position, Vec2::zero());
            Hover(state.target.get(), data);
            Send(state.target, &PointerHandler::OnPointerDown, data);
        } else {
            state.owner = Owner::Game;
        }
    } else if (Input::rawPointerHeld() && state.owner == Owner::Interface && position != state.lastPosition) {
        const PointerEventData data = EventData(position, position - state.lastPosition);
        state.lastPosition = position;
        Hover(HandlerAt(position), data);
        Send(state.target, &PointerHandler::OnDrag, data);
    }

    if (Input::rawPointerUp()) {
        if (state.owner == Owner::Interface)
            Release(position);
        else
            state = PressState{};
    }
    laidOut() = false;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::all();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<Graphic*> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const size_t first = hits.size();
        if (laidOut())
            (*it)->HitTest(screenPoint, hits);
        else
            (*it)->Raycast(screenPoint, hits);
        std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
    }
    return hits;
}

bool EventSystem::IsPointerOverWidget(Vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

Selectable* EventSystem::selected() {
    Selectable* s = selection().get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

void EventSystem::selected(Selectable* selectable) { selection() = selectable; }

void EventSystem::Reset() {
    press() = PressState{};
    selection() = nullptr;
}

}  // namespace ws
