#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Routine.h"        // frame-stepped routines
#include "platform/time/RoutineRunner.h"  // RoutineHandle

namespace ws {

class GameObject;
class Scene;
class Transform;

/// A piece of behaviour or data attached to a game object. The scene calls its hooks:
/// Awake when it first exists on an active object; OnEnable whenever it becomes enabled and
/// active in the hierarchy; Start once before its first Update; Update every frame while
/// enabled and active; OnDisable when it stops being so; OnDestroy last.
/// Derive through `Behaviour<Derived>` so that copies come for free.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling is safe inside any hook; OnEnable/OnDisable run at once when they apply.
    void enabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Named calls in game time; they die with the component and are cancelled by name.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float period, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    /// Runs `routine` at once up to its first wait; it stops when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// A copy of this component, unattached; `Behaviour<Derived>` provides it.
    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    Component() = default;
    /// Copies keep the enabled flag and nothing of the original's attachment or state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroying_ = false;
};

/// The base every game component derives from: `class Blade : public Behaviour<Blade>`.
/// `Base` lets one component type extend another (`Behaviour<WinScreen, Screen>`).
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

}  // namespace ws

// The lookups above are defined with GameObject.
#include "platform/scene/GameObject.h"
