#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/RoutineRunner.h"
#include "platform/time/Scheduler.h"

namespace ws {

/// Owns every game object and the template store, runs the lifecycle hooks, and
/// ends objects at the end of the frame. The frame loop calls the phases in order.
class Scene {
public:
    /// Fills an empty scene; the same builder rebuilds it on `Reload`.
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void builder(Builder builder) { builder_ = std::move(builder); }
    /// Ends every object and template (their OnDisable/OnDestroy run) and calls the builder afresh.
    void Build();
    /// Asks for a rebuild at the end of this frame.
    void Reload() { reloadRequested_ = true; }
    bool reloadRequested() const { return reloadRequested_; }

    /// A new active object at the origin, under `parent` when given (a template parent makes it part of that template).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// The same with a rect transform, for the user interface.
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);
    /// A root of the template store: copied by `Instantiate`, never updated, drawn or destroyed by the game.
    GameObject& CreateTemplate(std::string name, bool rect = false);
    /// Puts off the costly rest of the template `root`: `finish` builds it onto `root` just
    /// before the template is first copied, or at `FinishTemplate`. An exception it throws is
    /// logged as an error and leaves the template as far as it got.
    void FinishLater(GameObject& root, std::function<void(GameObject&)> finish);
    /// Builds the put-off rest of the template `object` belongs to now, if any is left.
    void FinishTemplate(const GameObject& object);
    /// Templates whose rest is still put off.
    size_t unfinishedTemplates() const { return unfinished_.size(); }

    /// A deep copy of `original` with its children and components; references inside the
    /// copied tree point at the copies, references outside it are kept. Under `parent` the
    /// copy keeps the original's local pose; without one, its world pose. A template is finished first.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// Copies the object that carries `component` and returns the copy's matching component.
    template <class T>
    T& Instantiate(const T& component, Transform* parent = nullptr);

    /// Ends the object (with its children) at the end of this frame, or `delay` game seconds later.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    /// Ends it at once: OnDisable and OnDestroy run now, refs read null now.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    /// The first active object with this name, or null.
    GameObject* Find(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> roots() const;
    /// Live objects, templates not counted.
    size_t objectCount() const;

    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }

    // The phases of a frame, in the order the frame loop calls them.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunTimers(float now, float unscaledNow);
    void RunEndOfFrame();
    /// Ends what is due in the destroy queue and frees what was ended this frame.
    void FlushDestroyed(float now);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct PendingDestroy {
        RefBase target;
        float due;
    };

    GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    GameObject& CopyTree(const GameObject& original, RefRemap& remap, Transform* parent, std::vector<std::unique_ptr<GameObject>>& made);
    void EndObject(GameObject& object);
    void EndComponent(Component& component);
    void QueueStart(Component& component);
    void RunOnStarted(void (Component::*hook)());  // on every started, enabled, active component
    void Compact();
    void Clear();
    int RootIndex(const GameObject& object) const;
    template <class F> void ForEachLive(F&& visit) const;

    Builder builder_;
    std::vector<std::unique_ptr<GameObject>> objects_;    // live objects in creation order; ended ones wait for Compact
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<PendingDestroy> destroyQueue_;
    std::unordered_map<const GameObject*, std::function<void(GameObject&)>> unfinished_;  // by template root
    Scheduler scheduler_;
    RoutineRunner routines_;
    bool reloadRequested_ = false;
    bool needsCompact_ = false;
    bool clearing_ = false;
};

template <class T>
T& Scene::Instantiate(const T& component, Transform* parent) {
    const GameObject& original = component.gameObject();
    FinishTemplate(original);  // before its components are counted
    const auto originals = original.GetComponentsInChildren<T>(true);
    size_t index = 0;
    while (index < originals.size() && originals[index] != &component) ++index;
    GameObject& copy = Instantiate(original, parent);
    return *copy.GetComponentsInChildren<T>(true).at(index);
}

template <class F>
void Scene::ForEachLive(F&& visit) const {
    for (const auto& object : objects_)
        if (object && object->alive()) visit(*object);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_)
        if (object && object->alive() && (includeInactive || object->activeInHierarchy()))
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachLive([&](const GameObject& object) {
        if (includeInactive || object.activeInHierarchy())
            for (T* t : object.GetComponents<T>()) found.push_back(t);
    });
    return found;
}

}  // namespace ws
