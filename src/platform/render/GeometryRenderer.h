#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace ws {

class Camera;

/// A renderer that builds its triangles on the CPU every frame: lines, trails, sprites,
/// particles, the background and the interface's canvases. The GPU backend walks `all()` and
/// asks each for its geometry; it never needs to know the concrete kinds.
class GeometryRenderer : public Component {
public:
    /// Where the geometry lives and when it is drawn.
    enum class Space {
        Backdrop,  // screen pixels, drawn first over the whole window, behind everything, without depth
        World,     // world units, with the scene's depth; transparent ones sorted back to front
        Overlay,   // screen pixels, drawn last, over everything in the play area (the interface)
    };

    GeometryRenderer() = default;
    GeometryRenderer(const GeometryRenderer& other) : Component(other), sortingOrder_(other.sortingOrder_) {}
    ~GeometryRenderer() override;

    /// Every enabled geometry renderer on an active object, in the order they were enabled.
    static const std::vector<GeometryRenderer*>& all();

    virtual Space space() const { return Space::World; }
    /// True for an Overlay renderer that draws the mesh renderers under its object itself, in its
    /// own order (an interface's models): the scene pass then leaves them out.
    virtual bool drawsMeshesBelow() const { return false; }
    /// Within a space, higher orders draw later (on top); world transparents sort by it before distance.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }

    /// Appends this frame's geometry as seen by `camera` (camera-facing ribbons need it).
    /// Called once per frame and camera while enabled and active; may append nothing.
    virtual void BuildGeometry(const Camera& camera, std::vector<Geometry>& out) = 0;
    /// Called once the caller has read built[first] on, which the last BuildGeometry appended:
    /// a renderer that keeps its buffers between frames moves them out of `built` (and erases
    /// them) to draw into again. The base leaves them.
    virtual void RecycleGeometry(std::vector<Geometry>& /*built*/, size_t /*first*/) {}

protected:
    // Subclasses that override these call them first: they keep `all()` up to date.
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

}  // namespace ws
