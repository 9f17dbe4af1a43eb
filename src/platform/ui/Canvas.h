#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/ui/Graphic.h"  // Graphic::ScreenQuad

namespace ws {

class GridLayout;
class MeshRenderer;
class RectTransform;

/// The root of an interface: on the root UI object, it sizes that object's rect to the screen
/// scaled from a reference resolution, so the interface's world units are screen pixels, and
/// draws every enabled graphic under it in hierarchy order, over the scene. A mesh renderer
/// under it (a model shown in the interface) is drawn in that same order, in pixels, lit as the
/// scene, with depth among the interface's models only; the scene pass leaves it out. Canvases
/// do not nest: each sits on a root of its own.
class Canvas : public Behaviour<Canvas, GeometryRenderer> {
public:
    Canvas() = default;
    /// The settings only: what the original collected of its own tree stays with it.
    Canvas(const Canvas& other);
    ~Canvas() override;

    /// Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& all();

    Space space() const override { return Space::Overlay; }
    bool drawsMeshesBelow() const override { return true; }

    /// The screen size the layout was made for, in pixels; 1080 x 1920 (portrait) by default.
    Vec2 referenceResolution() const { return referenceResolution_; }
    void referenceResolution(Vec2 resolution);
    /// 0 scales with the width, 1 with the height, between them a blend in log space.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void matchWidthOrHeight(float match);
    /// Screen pixels per interface unit, from the last update.
    float scaleFactor() const { return scaleFactor_; }

    /// Fits the root rect to the screen now; done every frame on its own.
    void ForceUpdate();
    /// Places the children of every grid layout in the canvas. The event system calls it each
    /// frame, so hit tests and positions hold even in a run that draws nothing.
    void LayoutGroups();

    /// Lays out and draws the hierarchy, parent before children, merging neighbours of one
    /// material; an enabled mesh renderer adds a `Geometry::mesh` entry after its object's graphic.
    void BuildGeometry(const Camera& camera, std::vector<Geometry>& out) override;
    /// The same without a camera, which an overlay does not need.
    void BuildGeometry(std::vector<Geometry>& out);
    /// Keeps the buffers of the batches it appended at built[first] on for the next frame.
    void RecycleGeometry(std::vector<Geometry>& built, size_t first) override;

    /// Appends the raycast-target graphics under the screen point in draw order (first drawn first).
    void Raycast(Vec2 screenPoint, std::vector<Graphic*>& hits);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class Graphic;      // takes spare batches while it populates
    friend class EventSystem;  // hit-tests straight after LayoutGroups, before any handler runs

    // One active object of the tree, in draw order, with what the interface index holds for it.
    struct Node {
        Transform* transform;
        uint64_t id;  // addresses may be reused by a later object, instance ids never are
        int parent;   // index into nodes_, -1 for the canvas's own object
        bool isRect;
        Graphic* graphic;
        GridLayout* layout;
        MeshRenderer* mesh;  // looked up again whenever a mesh renderer comes or goes
        uint32_t firstCell, cellCount;  // a layout's active rect children, in cells_
    };
    // Where a graphic's rect lay on the screen when it was last hit-tested.
    struct HitQuad {
        Graphic::ScreenQuad quad;
        Rect rect;
        uint64_t version;  // the transform's when kept: it changes whenever the world pose may have
    };

    /// Walks the active tree; looks its objects up again only when the tree or the index changed.
    void Collect();
    bool TreeUnchanged() const;
    void Rebuild();
    /// rects_[i], from the parent's rect measured just before (layouts in between apply).
    void Measure(size_t i);
    void Arrange(size_t i);  // the layout of node i, if any, with the rect just measured
    /// Raycast against the tree and rects as the last walk and measure left them.
    void HitTest(Vec2 screenPoint, std::vector<Graphic*>& hits);
    const Graphic::ScreenQuad& QuadOf(size_t i);
    /// An empty geometry, with the capacity of one drawn last frame when there is one.
    Geometry SpareBatch();

    Vec2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.5f;
    float scaleFactor_ = 1.0f;
    std::vector<Node> nodes_;
    std::vector<Rect> rects_;
    std::vector<HitQuad> quads_;
    std::vector<RectTransform*> cells_;
    std::vector<Geometry> batches_;  // this frame's, before they move out; kept for its capacity
    std::vector<Geometry> spare_;    // last frame's batches, handed back, in drawing order
    size_t nextSpare_ = 0;
    uint64_t indexStamp_ = 0;
    uint64_t meshStamp_ = 0;
};

}  // namespace ws
