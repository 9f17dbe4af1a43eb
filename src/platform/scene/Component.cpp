/*
 * Keeps a component's lifecycle hooks in step with its flags and passes timed calls and routines
 * on to the scene. The Run methods wrap the hooks: Awake and Start run at most once, while
 * OnEnable and OnDisable alternate. Each sets its flag before calling the hook, so a hook that
 * triggers the same step again doesn't repeat it. Reaching the transform or the scene needs an
 * attached game object.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/system/Log.h"

namespace ws {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && alive();
}

void Component::enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an awoken component on an active object only the flag is stored, and no hook runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || !alive()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (onEnableDelivered_ || destroying_) return;
    onEnableDelivered_ = true;
    // Queued before OnEnable, so the request stands even if that hook disables the component.
    // Being enabled again before Start queues it again, but RunStart lets only the first through.
    if (!started_) scene().QueueStart(*this);
    OnEnable();
}

void Component::RunDisable() {
    // An OnDisable is owed only after a delivered OnEnable, so a component that was never enabled
    // gets neither.
    if (!onEnableDelivered_) return;
    onEnableDelivered_ = false;
    OnDisable();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    // The component is passed as the owner; the cancel and query methods below pass the same
    // pointer to find its calls.
    scene().scheduler().Invoke(this, life(), std::move(name), delay, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float period, std::function<void()> call) {
    scene().scheduler().InvokeRepeating(this, life(), std::move(name), delay, period, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { scene().scheduler().CancelInvoke(this, name); }

void Component::CancelInvoke() { scene().scheduler().CancelInvoke(this); }

bool Component::IsInvoking(std::string_view name) const { return scene().scheduler().IsInvoking(this, name); }

bool Component::IsInvoking() const { return scene().scheduler().IsInvoking(this); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_) return RoutineHandle{};
    // Only the object's activity counts: a disabled component on an active object can still start
    // a routine. Refusals return an empty handle.
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("a routine cannot start on the inactive object '" + gameObject_->name() + "'");
        return RoutineHandle{};
    }
    return scene().routines().Start(this, life(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { scene().routines().Stop(handle); }

void Component::StopAllCoroutines() { scene().routines().StopAll(this); }

}  // namespace ws
