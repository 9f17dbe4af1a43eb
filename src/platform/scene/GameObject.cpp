#include "platform/scene/GameObject.h"

#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"

namespace ws {

GameObject::GameObject(Scene& scene, std::string name, bool rect) : scene_(&scene) {
    this->name(std::move(name));
    std::unique_ptr<Transform> transform = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::GameObject(Scene& scene, const GameObject& original)
    : Object(original), scene_(&scene), activeSelf_(original.activeSelf_), layer_(original.layer_) {
    std::unique_ptr<Component> transform = original.transform_->Clone();
    transform->gameObject_ = this;
    transform_ = static_cast<Transform*>(transform.get());
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        c.RunAwake();
        if (c.enabled_ && activeInHierarchy_ && c.alive()) c.RunEnable();
    }
    return c;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> live;
    for (const auto& c : components_)
        if (c->alive()) live.push_back(c.get());
    return live;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !alive()) return;
    activeSelf_ = active;
    RefreshHierarchyState();
}

const GameObject* GameObject::parentObject() const {
    const Transform* parent = transform_->parent();
    return parent ? &parent->gameObject() : nullptr;
}

bool GameObject::ForEachInTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // A template is walked as its copies would be: by the active flags along the way.
    const bool active = isTemplate_ ? activeSelf_ : activeInHierarchy_;
    if (!includeInactive && !active) return true;
    if (!visit(*this)) return false;
    for (const Transform* child : transform_->children())
        if (!child->gameObject().ForEachInTree(includeInactive, visit)) return false;
    return true;
}

void GameObject::RefreshHierarchyState() {
    if (!alive()) return;
    const GameObject* parent = parentObject();
    const bool active = !isTemplate_ && activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    if (active == activeInHierarchy_) {
        // Nothing changed here, so nothing changes below either.
        return;
    }
    if (active) {
        // Entering: the whole subtree counts as active before any hook runs, so an Awake or an
        // OnEnable sees the children as they will stand (a fresh copy finds its own parts).
        std::vector<Ref<GameObject>> entering;
        MarkEntering(entering);
        // Then parent first, each component awake and then enabled; a hook may end or hide
        // what comes later, which is then passed over.
        for (const Ref<GameObject>& ref : entering) {
            GameObject* go = ref.get();
            if (!go || !go->activeInHierarchy_) continue;
            for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i) {
                Component* c = go->components_[i].get();
                if (!c || !c->alive()) continue;
                c->RunAwake();
                if (c->enabled_ && go->activeInHierarchy_ && c->alive()) c->RunEnable();
            }
        }
    } else {
        activeInHierarchy_ = false;
        // Leaving: children first, then this object's components in reverse.
        const std::vector<Transform*> children = transform_->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->IsChildOf(*transform_)) (*it)->gameObject().RefreshHierarchyState();
        for (size_t i = components_.size(); i-- > 0;) {
            Component* c = components_[i].get();
            if (activeInHierarchy_) break;
            if (!c->alive()) continue;
            c->RunDisable();
            scene_->routines().StopAll(c);
        }
    }
}

void GameObject::MarkEntering(std::vector<Ref<GameObject>>& entering) {
    activeInHierarchy_ = true;
    entering.emplace_back(this);
    for (Transform* child : transform_->children()) {
        GameObject& go = child->gameObject();
        if (go.alive() && !go.isTemplate_ && go.activeSelf_ && !go.activeInHierarchy_) go.MarkEntering(entering);
    }
}

}  // namespace ws
