#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace ws {

/// What one grinding sample did to a blade's shape.
struct PointGrind {
    /// Width removed at the sample's point (0 without contact).
    float removed = 0.0f;
    /// The sample ground the blade in two at `point`.
    bool broke = false;
    /// The point the sample acted on; −1 when it was beyond the grindable points.
    int point = -1;
};

/// The rules of grinding and sharpening one blade, as a plain value: the target, the working
/// shape, the stage strips and the measures, all in the blade's local frame. No scene is needed;
/// `Blade` owns one and shows it.
///
/// Layout: the working shape is six rows of P points (vertex (row r, point i) at r × P + i; rows
/// 0 and 5 the left and right edges, 1 and 4 the bevels' inner lines, 2 and 3 the flat's
/// borders); points 2 … P − 3 are grindable, 0, 1 and P − 2, P − 1 follow the end points. A strip
/// is two rows of P points: at point i it spans x(i) … x(P + i).
class BladeShape {
public:
    // Template data, as the content builder sets it.
    /// x: half-width of the brick; y: length; z: half-thickness and the layer spacing unit.
    Vec3 size{0.2f, 1.0f, 0.01f};
    /// A sample at local height y acts on point `PointAt(y)`.
    float step = 0.05f;
    /// Positive: that side is a cutting edge and gets sharpened.
    float leftBlade = 0.0f;
    float rightBlade = 0.0f;
    /// P, the points along the length.
    int pointsCount = 0;
    /// Per stage: true when that stage's wheel works the right edge.
    std::vector<bool> grinderIsRight;
    /// Per stage, P entries; x is where the edge must be at that point by the end of the stage.
    std::vector<Vec3> stagePoints;
    /// Running deviation of the worked edges from the target edges; its start is the template's.
    float delta = 0.0f;

    // The current stage.
    int stageIndex = 0;
    /// Width still to remove, summed over the points.
    float stageDelta = 0.0f;
    /// Width there was to remove when the stage was set up.
    float stageMax = 0.0f;

    /// 1 − clamp01(delta × 0.1): 1 is perfect.
    float quality() const;
    /// 1 − clamp01(stageDelta / stageMax); a stage with nothing to remove reads as complete.
    float stageProgress() const;
    /// The point a sample at local height y acts on: round(y / step) + 2, halves to even; −1
    /// beyond the ends (0 … P − 1 otherwise) and for a height that is not a number.
    int PointAt(float localY) const;
    /// The widest place of a strip over the grindable points; 0 for a strip of another layout.
    float MaxDelta(const std::vector<Vec3>& points) const;

    /// The working shape, the target, the stage strip and the left bevel's strip (empty before sharpening).
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& target() const;
    const std::vector<Vec3>& strip() const { return strip_; }
    const std::vector<Vec3>& leftStrip() const { return leftStrip_; }
    /// The working shape's texture coordinates: uv.x follows every move of a vertex's x.
    const std::vector<Vec2>& uv() const { return uv_; }

    /// What keeps template arrays of these sizes from fitting the layout; empty when they fit.
    std::string LayoutFault(size_t targetVertices, size_t stripVertices) const;
    /// The working arrays are prepared and match the layout.
    bool laidOut() const;
    /// Stages can be set up: laid out, with a side and P stage points for each of at least one stage.
    bool stagesFit() const;

    /// Takes the finished blade as the target and the strip layout, and makes the working shape the brick.
    void Prepare(const std::vector<Vec3>& target, std::vector<Vec2> uv, std::vector<Vec3> strip);
    /// The working shape becomes a bar of full width, closed on the centre line at both ends.
    void MakeBrick();
    /// Goes on from arrays as they are shown (a separated copy's own meshes); the target stays shared.
    void Resume(std::vector<Vec3> vertices, std::vector<Vec2> uv, std::vector<Vec3> strip,
                std::vector<Vec3> leftStrip);

    /// Sets up stage `index` (clamped); true when it works the other edge than the stage before.
    bool GrindStage(int index);
    /// Little is left: no more than 0.02, or the bar reads full.
    bool littleLeft() const;
    /// Every strip is narrower than 0.01 at every grindable point.
    bool stripsNarrow() const;
    /// `littleLeft()` or `stripsNarrow()`: this shape's share of a stage being done.
    bool IsStageDone() const;
    /// One grinding sample at a blade-local point; `isAxe` lets it shorten the blade from its base too.
    PointGrind Grind(Vec3 local, bool isRight, bool isAxe);
    /// Moves the edge at point i to x; the width removed (0 for a point that does not exist).
    float Grind(int i, bool isRight, float x);
    /// The working shape becomes the target, with full quality.
    void Perfect();

    /// Lays the strips of the bevels still to sharpen: the right one always, the left one for a
    /// left cutting edge.
    void SharpenStage();
    /// One sharpening sample at a blade-local point, `width` either side of a bevel's inner line:
    /// the width cut, or nothing for a sample over none of the points.
    std::optional<float> Sharpen(Vec3 local, float width);

private:
    std::vector<Vec3> vertices_;
    std::shared_ptr<const std::vector<Vec3>> target_;  // shared with the separated copies
    std::vector<Vec3> strip_;
    std::vector<Vec2> uv_;
    std::vector<Vec3> leftStrip_;

    Vec3& vertex(int row, int i);
    const Vec3& vertex(int row, int i) const;
    float leftEdge(int i) const;
    float rightEdge(int i) const;
    bool groundThrough(int i) const;
    /// The point operation on a point known to exist.
    float GrindPoint(int i, bool isRight, float x);
    /// Moves one vertex across, its uv with it.
    void MoveX(int row, int i, float x);
    /// No thickness left in the surface rows at point i.
    void Flatten(int i);
};

}  // namespace ws
