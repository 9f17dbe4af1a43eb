#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace ws {

class RectTransform;
class Scene;
class Transform;

/// A named node of the scene with a transform and components. Owned by its scene:
/// made by `Scene::CreateObject` or `Scene::Instantiate`, ended by `Scene::Destroy`.
class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }
    /// The rect transform of a UI object, null for a plain one.
    RectTransform* rectTransform() const;

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active; templates are never active in the hierarchy.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs OnEnable/OnDisable (and a first Awake) on the objects whose hierarchy state changes.
    void SetActive(bool active);

    int layer() const { return layer_; }
    void layer(int layer) { layer_ = layer; }

    /// True for objects in the scene's template store: never updated, drawn or destroyed by the game.
    bool isTemplate() const { return isTemplate_; }

    /// Adds a component built from `args`; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then each ancestor in turn.
    template <class T> T* GetComponentInParent() const;

    /// The live components in order, the transform first.
    std::vector<Component*> components() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene& scene, std::string name, bool rect);
    GameObject(Scene& scene, const GameObject& original);  // the shell of a copy: name, flags, transform pose

    /// Depth-first, parent before children; `visit` returning false stops the walk.
    bool ForEachInTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    const GameObject* parentObject() const;
    void RefreshHierarchyState();  // after SetActive or a change of parent
    /// Counts this object and its inactive-in-hierarchy, active-self descendants as active, in
    /// tree order, before their hooks run.
    void MarkEntering(std::vector<Ref<GameObject>>& entering);
    void ExpireSelf() { Expire(); }

    Scene* scene_;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;  // a destroyed component leaves a null until the scene compacts
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroying_ = false;
    int layer_ = 0;
};

}  // namespace ws

namespace ws {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree(includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInTree(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) found.push_back(t);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parentObject())
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace ws

// A game object is used through its transform everywhere.
#include "platform/scene/Transform.h"
