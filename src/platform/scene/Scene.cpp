/*
 * Holds a scene's objects and templates in two lists and runs their lives from building to ending.
 * A copy is completed before it is adopted and activated, so its hooks meet a whole tree. Ending
 * takes two steps: EndObject and EndComponent run the last hooks and expire the target at once,
 * but its entry stays in the list until Compact, which FlushDestroyed calls once its queue is
 * worked through. The loops that run hooks rely on this, since a hook may destroy the very object
 * or component the loop stands on.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "platform/scene/RectTransform.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {

Scene::Scene() = default;

Scene::~Scene() { Clear(); }

void Scene::Build() {
    // Reset first, so a request raised while the old scene ends or the new one is built is not
    // lost.
    reloadRequested_ = false;
    Clear();
    if (builder_) builder_(*this);
}

void Scene::Clear() {
    clearing_ = true;
    // Roots in reverse creation order, so that later objects end before the ones they were built on.
    for (auto* list : {&objects_, &templates_})
        for (size_t i = list->size(); i-- > 0;) {
            GameObject* object = (*list)[i].get();
            // Only roots are ended here, because EndObject takes the descendants along.
            if (object && object->alive() && !object->transform().parent()) EndObject(*object);
        }
    // Dropped after the hooks above have run, so timers, routines and destroy requests they added
    // go too. The lists are emptied last, as the queues refer to objects in them.
    scheduler_.CancelAll();
    routines_.StopAll();
    destroyQueue_.clear();
    unfinished_.clear();
    pendingStart_.clear();
    objects_.clear();
    templates_.clear();
    needsCompact_ = false;
    clearing_ = false;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& go = *object;
    const bool isTemplate = parent && parent->gameObject().isTemplate();
    go.isTemplate_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.transform_->MarkDirty();
        // A rect transform keeps its local position and takes a new offset from the parent's
        // rectangle: under a 200 by 100 parent with a centred pivot, anchors at the lower left and
        // local position 0 give an offset of (100, 50).
        go.transform_->LocalPositionChanged();
    }
    // Comes last because it may run Awake and OnEnable, which need the owner list and the parent
    // link in place. Under a template it leaves the object inactive.
    go.RefreshHierarchyState();
    return go;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), false)), parent);
}

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), true)), parent);
}

GameObject& Scene::CreateTemplate(std::string name, bool rect) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), rect));
    object->isTemplate_ = true;
    GameObject& go = *object;
    // The hierarchy state is not refreshed: it stays false, so components attached to the template
    // do not awake.
    templates_.push_back(std::move(object));
    return go;
}

void Scene::FinishLater(GameObject& root, std::function<void(GameObject&)> finish) {
    if (!root.isTemplate() || root.transform().parent()) {
        Log::Error("'" + root.name() + "' is not a root of the template store; it is finished at once");
        finish(root);
        return;
    }
    // The work waits for the first Instantiate of any object in this tree. A second call for the
    // same root replaces the first.
    unfinished_[&root] = std::move(finish);
}

void Scene::FinishTemplate(const GameObject& object) {
    if (unfinished_.empty() || !object.isTemplate()) return;
    const Transform* top = &object.transform();
    while (top->parent()) top = top->parent();
    GameObject& root = top->gameObject();
    const auto found = unfinished_.find(&root);
    if (found == unfinished_.end()) return;
    // Taken out of the map before it runs, so a finish that instantiates from its own template
    // does not start itself again. It is also not retried after an exception; the copy then goes
    // ahead with what is there.
    const std::function<void(GameObject&)> finish = std::move(found->second);
    unfinished_.erase(found);
    try {
        finish(root);
    } catch (const std::exception& error) {
        Log::Error("the template '" + root.name() + "' could not be finished: " + error.what());
    }
}

GameObject& Scene::CopyTree(const GameObject& original, RefRemap& remap, Transform* parent,
                            std::vector<std::unique_ptr<GameObject>>& made) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(*this, original));
    GameObject& go = *copy;
    remap.Map(original, go);
    remap.Map(*original.transform_, *go.transform_);
    // Starts at 1 because the constructor above has already cloned the transform, which is
    // component 0.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component& component = *original.components_[i];
        if (!component.alive()) continue;
        std::unique_ptr<Component> clone = component.Clone();
        clone->gameObject_ = &go;
        remap.Map(component, *clone);
        go.components_.push_back(std::move(clone));
    }
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
    }
    // Added before its children, so the root of the copy is at the front of the list, where
    // Instantiate looks for it.
    made.push_back(std::move(copy));
    for (const Transform* child : original.transform_->children())
        if (child->gameObject().alive()) CopyTree(child->gameObject(), remap, go.transform_, made);
    return go;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    FinishTemplate(original);
    std::vector<std::unique_ptr<GameObject>> made;
    {
        // The remap is active only in this block: refs made while cloning are recorded, and those
        // made later by the hooks are not.
        RefRemap remap;
        // Copied without a parent even when one is given. Linked at once, a copy placed under its
        // own original would join the children being walked and be copied in turn.
        CopyTree(original, remap, nullptr, made);
        remap.Apply();
    }
    GameObject& root = *made.front();
    const bool isTemplate = parent && parent->gameObject().isTemplate();
    for (auto& object : made) {
        object->isTemplate_ = isTemplate;
        // Everything is unreachable by the hooks until all of the copy is in place.
        object->activeInHierarchy_ = false;
    }
    // Without a parent the copy takes the original's world pose: local x 5 under an unrotated,
    // unscaled parent at x 10 becomes 15.
    if (!parent) {
        root.transform_->localPosition_ = original.transform_->position();
        root.transform_->localRotation_ = original.transform_->rotation();
        root.transform_->localScale_ = original.transform_->lossyScale();
    }
    // The descendants enter the list before the root, because Adopt runs the hooks and the scene
    // must own the whole copy by then. They therefore come before their root in update order too.
    for (size_t i = 1; i < made.size(); ++i) (isTemplate ? templates_ : objects_).push_back(std::move(made[i]));
    made.resize(1);
    Adopt(std::move(made.front()), parent);
    return root;
}

void Scene::Destroy(GameObject& object, float delay) {
    if (object.isTemplate_ && !clearing_) {
        Log::Error("the template '" + object.name() + "' cannot be destroyed by the game");
        return;
    }
    // The queue holds a weak reference, so a target that ends earlier by another way is passed
    // over. A negative delay counts as zero.
    destroyQueue_.push_back(PendingDestroy{RefBase(&object), Time::time() + std::max(delay, 0.0f)});
}

void Scene::Destroy(Component& component, float delay) {
    destroyQueue_.push_back(PendingDestroy{RefBase(&component), Time::time() + std::max(delay, 0.0f)});
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.isTemplate_ && !clearing_) {
        Log::Error("the template '" + object.name() + "' cannot be destroyed by the game");
        return;
    }
    EndObject(object);
}

void Scene::DestroyImmediate(Component& component) {
    // The transform must stay at index 0 for as long as its object lives; the loops over
    // components start at 1 on that ground.
    if (&component == component.gameObject_->transform_) {
        Log::Error("the transform of '" + component.gameObject_->name() + "' cannot be destroyed on its own");
        return;
    }
    EndComponent(component);
}

void Scene::EndComponent(Component& component) {
    if (component.destroying_ || !component.alive()) return;
    // Set before the hooks, so an OnDestroy that destroys its own component returns at the check
    // above. The token expires only after the hooks, which can thus still reach the component
    // through a Ref.
    component.destroying_ = true;
    component.RunDisable();
    if (component.awoken_) component.OnDestroy();
    routines_.StopAll(&component);
    scheduler_.CancelInvoke(&component);
    component.Expire();
    needsCompact_ = true;
}

void Scene::EndObject(GameObject& object) {
    if (object.destroying_ || !object.alive()) return;
    object.destroying_ = true;
    // A copy of the list, since each child detaches itself from this transform as it ends.
    const std::vector<Transform*> children = object.transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) EndObject((*it)->gameObject());
    // Stops before index 0: with three components it ends 2, then 1. The transform expires last,
    // so the hooks can still use it.
    for (size_t i = object.components_.size(); i-- > 1;) EndComponent(*object.components_[i]);
    object.activeInHierarchy_ = false;
    object.transform_->DetachFromParent();
    object.transform_->Expire();
    object.ExpireSelf();
    needsCompact_ = true;
}

void Scene::QueueStart(Component& component) { pendingStart_.emplace_back(&component); }

void Scene::RunStart() {
    // Components enabled by a Start still start this frame.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> due;
        // Swapped out so that a Start may queue more without disturbing the loop. A component that
        // is disabled or inactive at its turn leaves the queue without starting.
        due.swap(pendingStart_);
        for (const Ref<Component>& ref : due) {
            Component* c = ref.get();
            if (c && c->isActiveAndEnabled() && !c->gameObject_->isTemplate_) c->RunStart();
        }
    }
}

void Scene::RunUpdate() { RunOnStarted(&Component::Update); }

void Scene::RunFixedUpdate() { RunOnStarted(&Component::FixedUpdate); }

void Scene::RunOnStarted(void (Component::*hook)()) {
    // Objects made during this pass wait for the next frame, after their Start.
    const size_t count = objects_.size();
    // Goes by index because a hook may add objects or components, and the growing vectors would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        GameObject* object = objects_[i].get();
        if (!object->activeInHierarchy_) continue;
        for (size_t k = 1; k < object->components_.size(); ++k) {
            Component* c = object->components_[k].get();
            if (c->started_ && c->enabled_ && c->alive() && object->activeInHierarchy_) (c->*hook)();
        }
    }
}

void Scene::RunTimers(float now, float unscaledNow) {
    scheduler_.Update(now);
    routines_.ResumeDue(now, unscaledNow);
}

void Scene::RunEndOfFrame() { routines_.ResumeEndOfFrame(); }

void Scene::FlushDestroyed(float now) {
    // What comes due while ending (an OnDestroy that destroys) is handled in the same flush.
    for (size_t i = 0; i < destroyQueue_.size();) {
        // With entries due at 1, 5 and 2 and now at 3, the first goes, the second is stepped over
        // and the third goes. The index stays put after an erase, as the next entry moves into its
        // place.
        if (destroyQueue_[i].due > now) {
            ++i;
            continue;
        }
        Object* target = destroyQueue_[i].target.object();
        // Erased before the target ends, because its hooks may add to the queue and move the
        // entries.
        destroyQueue_.erase(destroyQueue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!target) continue;
        if (auto* object = dynamic_cast<GameObject*>(target))
            EndObject(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            DestroyImmediate(*component);
    }
    if (needsCompact_) Compact();
}

void Scene::Compact() {
    // Frees the ended objects and shifts the rest down, so it must not run inside a loop over
    // these lists.
    needsCompact_ = false;
    for (auto* list : {&objects_, &templates_}) {
        auto& objects = *list;
        objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& o) { return !o->alive(); }),
                      objects.end());
        for (auto& object : objects) {
            auto& components = object->components_;
            components.erase(std::remove_if(components.begin(), components.end(),
                                            [](const auto& c) { return !c->alive(); }),
                             components.end());
        }
    }
}

GameObject* Scene::Find(std::string_view name) const {
    // Creation order decides between equal names, except that a copy's descendants come before its
    // root. Inactive objects and templates are not found.
    for (const auto& object : objects_)
        if (object->alive() && object->activeInHierarchy_ && object->name() == name) return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->alive() && !object->transform_->parent()) found.push_back(object.get());
    return found;
}

size_t Scene::objectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->alive(); }));
}

int Scene::RootIndex(const GameObject& object) const {
    int index = 0;
    for (const auto& o : objects_) {
        // Tested before counting, so the result is the number of live roots ahead of the object:
        // in the order root, child, root, the last gets 1. An object not in this list, such as a
        // template, gets 0.
        if (o.get() == &object) return index;
        if (o->alive() && !o->transform_->parent()) ++index;
    }
    return 0;
}

}  // namespace ws
