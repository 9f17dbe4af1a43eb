#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/EnabledList.h"
#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"
#include "platform/system/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/UiIndex.h"

namespace ws {
namespace {

// Folds a graphic's first geometry into the previous one when they share a material.
void MergeAt(std::vector<Geometry>& batches, size_t index) {
    if (index == 0 || index >= batches.size() || batches[index].material != batches[index - 1].material) return;
    Geometry& into = batches[index - 1];
    const Geometry& from = batches[index];
    const auto offset = static_cast<uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (uint32_t i : from.indices) into.indices.push_back(offset + i);
    batches.erase(batches.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      referenceResolution_(other.referenceResolution_),
      matchWidthOrHeight_(other.matchWidthOrHeight_),
      scaleFactor_(other.scaleFactor_) {}

Canvas::~Canvas() { EnabledList<Canvas>::Remove(this); }

const std::vector<Canvas*>& Canvas::all() { return EnabledList<Canvas>::all(); }

void Canvas::referenceResolution(Vec2 resolution) {
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Log::Warning("Canvas: a reference resolution needs both sides above 0; kept " +
                     std::to_string(referenceResolution_.x) + " x " + std::to_string(referenceResolution_.y));
        return;
    }
    referenceResolution_ = resolution;
    if (isActiveAndEnabled()) ForceUpdate();
}

void Canvas::matchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
    if (isActiveAndEnabled()) ForceUpdate();
}

void Canvas::ForceUpdate() {
    RectTransform* root = gameObject().rectTransform();
    if (!root) return;
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const float logWidth = std::log(screen.x / referenceResolution_.x);
    const float logHeight = std::log(screen.y / referenceResolution_.y);
    scaleFactor_ = std::exp(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);

    // Each setter relayouts the whole tree, so only what changed is set.
    const Vec2 size = screen / scaleFactor_;
    if (root->rect().size() != size) root->rootSize(size);
    const Vec3 scale{scaleFactor_, scaleFactor_, 1.0f};
    if (root->localScale() != scale) root->localScale(scale);
    const Vec2 at = Vec2::Scale(root->pivot(), screen);
    if (root->anchoredPosition() != at) root->anchoredPosition(at);
}

void Canvas::LayoutGroups() {
    ForceUpdate();
    Collect();
    for (const Node& node : nodes_)
        if (node.layout) node.layout->ForceLayout();
}

void Canvas::BuildGeometry(const Camera&, std::vector<Geometry>& out) { BuildGeometry(out); }

void Canvas::BuildGeometry(std::vector<Geometry>& out) {
    ForceUpdate();
    Collect();
    // Built apart from `out` so that merging never reaches into another renderer's geometry.
    std::vector<Geometry>& batches = batches_;
    batches.clear();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Measure(i);
        const Node& node = nodes_[i];
        if (node.layout) node.layout->ForceLayout();
        if (Graphic* graphic = node.graphic) {
            const size_t first = batches.size();
            graphic->measuredRect_ = &rects_[i];
            graphic->Populate(batches);
            graphic->measuredRect_ = nullptr;
            MergeAt(batches, first);
        }
    }
    for (Geometry& batch : batches)
        if (!batch.empty()) out.push_back(std::move(batch));
    batches.clear();
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<Graphic*>& hits) {
    Collect();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Measure(i);
        Graphic* graphic = nodes_[i].graphic;
        if (!graphic || !graphic->raycastTarget()) continue;
        graphic->measuredRect_ = &rects_[i];
        const bool hit = graphic->Raycast(screenPoint);
        graphic->measuredRect_ = nullptr;
        if (hit) hits.push_back(graphic);
    }
}

void Canvas::Collect() {
    walk_.clear();
    const auto visit = [this](const auto& self, Transform& t, int parent) -> void {
        const GameObject& object = t.gameObject();
        if (!object.activeSelf()) return;
        const int index = static_cast<int>(walk_.size());
        walk_.push_back(Node{&t, object.instanceId(), parent, false, nullptr, nullptr});
        for (Transform* child : t.children()) self(self, *child, index);
    };
    visit(visit, transform(), -1);

    const auto same = [](const Node& a, const Node& b) {
        return a.transform == b.transform && a.id == b.id && a.parent == b.parent;
    };
    if (indexStamp_ == UiIndex::stamp() && walk_.size() == nodes_.size() &&
        std::equal(walk_.begin(), walk_.end(), nodes_.begin(), same))
        return;
    for (Node& node : walk_) {
        const GameObject& object = node.transform->gameObject();
        node.isRect = object.rectTransform() != nullptr;
        if (const UiIndex::Entry* found = UiIndex::Find(object)) {
            node.graphic = found->graphic;
            node.layout = found->layout;
        }
    }
    nodes_.swap(walk_);
    rects_.resize(nodes_.size());
    indexStamp_ = UiIndex::stamp();
}

void Canvas::Measure(size_t i) {
    const Node& node = nodes_[i];
    if (!node.isRect) return;
    const auto& rect = static_cast<const RectTransform&>(*node.transform);
    if (node.parent < 0 || !nodes_[static_cast<size_t>(node.parent)].isRect) {
        rects_[i] = rect.rect();
        return;
    }
    // RectTransform::rect's own sum, without walking up to the root again for every object.
    const Rect& parent = rects_[static_cast<size_t>(node.parent)];
    const Vec2 anchorMin = rect.anchorMin(), anchorMax = rect.anchorMax(), delta = rect.sizeDelta();
    const Vec2 size{parent.width * (anchorMax.x - anchorMin.x) + delta.x,
                    parent.height * (anchorMax.y - anchorMin.y) + delta.y};
    const Vec2 pivot = rect.pivot();
    rects_[i] = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Canvas::OnEnable() {
    GeometryRenderer::OnEnable();
    EnabledList<Canvas>::Add(this);
    ForceUpdate();
}

void Canvas::OnDisable() {
    GeometryRenderer::OnDisable();
    EnabledList<Canvas>::Remove(this);
}

void Canvas::Update() { ForceUpdate(); }

}  // namespace ws
