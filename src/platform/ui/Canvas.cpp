/*
 * Fits an interface tree to the screen, lays it out, turns it into draw batches and finds the
 * graphics under a point. Collect keeps a flat list of the active objects, parents before
 * children, and nodes_, rects_ and quads_ share its indices. Layout and drawing walk that list
 * once, measuring a node and arranging its cells before any child is measured. HitTest reads the
 * resulting rects, so the same tree must have been collected and measured before it. Batches take
 * their buffers from spare_, which RecycleGeometry refills.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>  // std::make_move_iterator
#include <span>
#include <string>

#include "platform/render/EnabledList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"
#include "platform/system/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/UiIndex.h"

namespace ws {
namespace {

// Marks a quad not computed yet, so that the first QuadOf call after a Rebuild works it out.
constexpr uint64_t kNoVersion = ~uint64_t{0};

// Folds a graphic's first geometry into the previous one when they share a material; the
// emptied one goes back to the spares.
void MergeAt(std::vector<Geometry>& batches, size_t index, std::vector<Geometry>& spare) {
    // Only neighbours in draw order may join, since joining others would change what covers what.
    // The index equals the batch count when the graphic added nothing.
    if (index == 0 || index >= batches.size() || batches[index].material != batches[index - 1].material) return;
    if (batches[index].mesh || batches[index - 1].mesh) return;
    Geometry& into = batches[index - 1];
    const Geometry& from = batches[index];
    // Indices count from the start of their own batch, so they shift by the vertices already
    // there: behind 4 vertices, 0, 1, 2 become 4, 5, 6.
    const auto offset = static_cast<uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
    into.indices.reserve(into.indices.size() + from.indices.size());
    for (uint32_t i : from.indices) into.indices.push_back(offset + i);
    spare.push_back(std::move(batches[index]));
    spare.back().material.reset();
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
    // Written as a negation so that NaN is refused too; ForceUpdate divides by both sides and
    // takes logarithms.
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
    // Blending the logarithms gives a weighted geometric mean of the two ratios. With the default
    // 1080 x 1920 and match 0.5, a 2160 x 1920 screen has ratios 2 and 1, which makes a scale of
    // about 1.414 and a root of about 1527 x 1358 units.
    scaleFactor_ = std::exp(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);

    // Each setter relayouts the whole tree, so only what changed is set.
    const Vec2 size = screen / scaleFactor_;
    if (root->rect().size() != size) root->rootSize(size);
    // Uniform, so that a model in the interface keeps its proportions in depth too.
    const Vec3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
    if (root->localScale() != scale) root->localScale(scale);
    // Puts the pivot where the scaled rect's lower left corner falls on the origin: a pivot of
    // 0.5, 0.5 on a 1000 x 2000 screen goes to 500, 1000.
    const Vec2 at = Vec2::Scale(root->pivot(), screen);
    if (root->anchoredPosition() != at) root->anchoredPosition(at);
}

void Canvas::LayoutGroups() {
    ForceUpdate();
    Collect();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Arranging before the loop moves on lets the cells, which come later in nodes_, be
        // measured with their new placement.
        Measure(i);
        Arrange(i);
    }
}

void Canvas::BuildGeometry(const Camera&, std::vector<Geometry>& out) { BuildGeometry(out); }

void Canvas::BuildGeometry(std::vector<Geometry>& out) {
    ForceUpdate();
    Collect();
    // Built apart from `out` so that merging never reaches into another renderer's geometry.
    std::vector<Geometry>& batches = batches_;
    batches.clear();
    nextSpare_ = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Measure(i);
        Arrange(i);
        if (Graphic* graphic = nodes_[i].graphic) {
            const size_t first = batches.size();
            // Lent for the length of Populate only: the pointer goes into rects_, which a later
            // Rebuild may reallocate.
            graphic->measuredRect_ = &rects_[i];
            graphic->drawnBy_ = this;
            graphic->Populate(batches);
            graphic->measuredRect_ = nullptr;
            graphic->drawnBy_ = nullptr;
            MergeAt(batches, first, spare_);
        }
        // A mesh entry also ends a run: MergeAt refuses to join across it, which keeps the model's
        // place in the order.
        if (const MeshRenderer* mesh = nodes_[i].mesh; mesh && mesh->isActiveAndEnabled()) {
            Geometry& entry = batches.emplace_back();
            entry.mesh = mesh;
        }
    }
    // What was not taken stays spare, as many as this frame drew at most.
    const size_t drawn = batches.size();
    // SpareBatch has moved the first nextSpare_ entries out, so they hold nothing worth keeping;
    // those behind them still have their buffers.
    spare_.erase(spare_.begin(), spare_.begin() + static_cast<std::ptrdiff_t>(nextSpare_));
    nextSpare_ = 0;
    for (Geometry& batch : batches)
        if (!batch.empty())
            out.push_back(std::move(batch));
        else
            spare_.push_back(std::move(batch));
    batches.clear();
    if (spare_.size() > drawn) spare_.resize(drawn);
}

void Canvas::RecycleGeometry(std::vector<Geometry>& built, size_t first) {
    if (first >= built.size()) return;
    const auto from = built.begin() + static_cast<std::ptrdiff_t>(first);
    for (auto it = from; it != built.end(); ++it) {
        it->material.reset();  // spares keep no material alive
        it->mesh = nullptr;
    }
    // In front of the rest, in drawing order, so that each batch gets its own buffers back next frame.
    spare_.insert(spare_.begin(), std::make_move_iterator(from), std::make_move_iterator(built.end()));
    built.erase(from, built.end());
}

Geometry Canvas::SpareBatch() {
    if (nextSpare_ < spare_.size()) {
        Geometry batch = std::move(spare_[nextSpare_++]);
        batch.mesh = nullptr;
        batch.vertices.clear();
        batch.indices.clear();
        return batch;
    }
    Geometry batch;
    // Room for a few quads up front: runs are short, and growing from nothing costs more than drawing.
    batch.vertices.reserve(32);
    batch.indices.reserve(48);
    return batch;
}

// Measures afresh but neither refits the root nor arranges grids, so cells stand where the last
// layout put them.
void Canvas::Raycast(Vec2 screenPoint, std::vector<Graphic*>& hits) {
    Collect();
    for (size_t i = 0; i < nodes_.size(); ++i) Measure(i);
    HitTest(screenPoint, hits);
}

void Canvas::HitTest(Vec2 screenPoint, std::vector<Graphic*>& hits) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Graphic* graphic = nodes_[i].graphic;
        if (graphic && graphic->raycastTarget() && QuadOf(i).Contains(screenPoint)) hits.push_back(graphic);
    }
}

const Graphic::ScreenQuad& Canvas::QuadOf(size_t i) {
    HitQuad& cached = quads_[i];
    const Transform& t = *nodes_[i].transform;
    // A transform that is not yet settled has a version newer than the one kept, whatever moved.
    if (cached.version != t.version() || cached.rect != rects_[i]) {
        cached.quad = Graphic::ScreenQuad::Of(t.localToWorldMatrix(), rects_[i]);
        cached.rect = rects_[i];
        cached.version = t.version();
    }
    return cached.quad;
}

void Canvas::Collect() {
    // The stamps cover the looked-up components, the walk covers the objects, their order and
    // their parents; the cheap comparisons run first.
    if (indexStamp_ == UiIndex::stamp() && meshStamp_ == MeshRenderer::stamp() && TreeUnchanged()) return;
    Rebuild();
}

// Walks in the same order as Rebuild and compares node by node. If a root has children B and C and
// B is switched off, C meets B's slot and differs; if C is switched off, the walk ends at 2 of 3
// nodes and the final count tells.
bool Canvas::TreeUnchanged() const {
    size_t next = 0;
    const auto same = [this, &next](const auto& self, const Transform& t, int parent) -> bool {
        const GameObject& object = t.gameObject();
        if (!object.activeSelf()) return true;
        if (next == nodes_.size()) return false;
        const Node& node = nodes_[next];
        if (node.transform != &t || node.id != object.instanceId() || node.parent != parent) return false;
        const int index = static_cast<int>(next++);
        for (const Transform* child : t.children())
            if (!self(self, *child, index)) return false;
        return true;
    };
    return same(same, transform(), -1) && next == nodes_.size();
}

void Canvas::Rebuild() {
    nodes_.clear();
    const auto visit = [this](const auto& self, Transform& t, int parent) -> void {
        const GameObject& object = t.gameObject();
        if (!object.activeSelf()) return;
        // Children get the index, not a reference to the node: the recursion pushes to nodes_,
        // which may reallocate.
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{&t, object.instanceId(), parent, false, nullptr, nullptr, nullptr, 0, 0});
        for (Transform* child : t.children()) self(self, *child, index);
    };
    visit(visit, transform(), -1);

    for (Node& node : nodes_) {
        const GameObject& object = node.transform->gameObject();
        node.isRect = object.rectTransform() != nullptr;
        node.mesh = object.GetComponent<MeshRenderer>();
        if (const UiIndex::Entry* found = UiIndex::Find(object)) {
            node.graphic = found->graphic;
            node.layout = found->layout;
        }
    }
    // Each layout's cells are its active rect children, in order: counted, then listed.
    for (const Node& node : nodes_)
        if (node.parent >= 0 && node.isRect && nodes_[static_cast<size_t>(node.parent)].layout)
            ++nodes_[static_cast<size_t>(node.parent)].cellCount;
    // Running totals give each layout its own stretch of cells_: layouts with 3 and 2 cells start
    // at 0 and 3. The counts go back to 0 because the next loop uses them as write positions and
    // so restores them.
    uint32_t cells = 0;
    for (Node& node : nodes_) {
        node.firstCell = cells;
        cells += node.cellCount;
        node.cellCount = 0;
    }
    cells_.resize(cells);
    for (const Node& node : nodes_)
        if (node.parent >= 0 && node.isRect && nodes_[static_cast<size_t>(node.parent)].layout) {
            Node& grid = nodes_[static_cast<size_t>(node.parent)];
            cells_[grid.firstCell + grid.cellCount++] = static_cast<RectTransform*>(node.transform);
        }

    rects_.resize(nodes_.size());
    // Drops every quad, since an index may now stand for another object.
    quads_.assign(nodes_.size(), HitQuad{{}, {}, kNoVersion});
    indexStamp_ = UiIndex::stamp();
    meshStamp_ = MeshRenderer::stamp();
}

void Canvas::Arrange(size_t i) {
    const Node& node = nodes_[i];
    if (node.layout && node.isRect)
        node.layout->Arrange(rects_[i], std::span<RectTransform* const>(cells_.data() + node.firstCell, node.cellCount));
}

void Canvas::Measure(size_t i) {
    const Node& node = nodes_[i];
    if (!node.isRect) return;
    const auto& rect = static_cast<const RectTransform&>(*node.transform);
    // The root, or a rect under a plain transform, has no measured parent rect to work from, so it
    // asks the RectTransform itself.
    if (node.parent < 0 || !nodes_[static_cast<size_t>(node.parent)].isRect) {
        rects_[i] = rect.rect();
        return;
    }
    // RectTransform::rect's own sum, without walking up to the root again for every object.
    const Rect& parent = rects_[static_cast<size_t>(node.parent)];
    const Vec2 anchorMin = rect.anchorMin(), anchorMax = rect.anchorMax(), delta = rect.sizeDelta();
    // A parent 400 wide with anchors at 0.25 and 0.75 and a delta of 20 gives 400 * 0.5 + 20 =
    // 220; a pivot of 0.5 then starts the rect at -110.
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
