#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"

namespace ws {

class Grinder;

/// The part of a weapon the player shapes: the target blade of the template, the working
/// shape that starts as a brick and is ground down stage by stage, and the blinking stage
/// strip that shows what is still to go. Its layers all show the one working mesh.
///
/// Layout: the blade mesh is six rows of P points (vertex (row r, point i) at r × P + i; rows
/// 0 and 5 the left and right edges, 1 and 4 the bevels' inner lines, 2 and 3 the flat's
/// borders); points 2 … P − 3 are grindable, 0, 1 and P − 2, P − 1 follow the end points. The
/// stage strip is two rows of P points: at point i it spans x(i) … x(P + i).
class Blade : public Behaviour<Blade> {
public:
    // Template data, as the content builder sets it.
    /// x: half-width of the brick; y: length; z: half-thickness and the layer spacing unit.
    Vec3 size{0.2f, 1.0f, 0.01f};
    /// A contact at local height y acts on point round(y / step) + 2.
    float step = 0.05f;
    /// Positive: that side is a cutting edge and gets sharpened.
    float leftBlade = 0.0f;
    float rightBlade = 0.0f;
    /// Where the stage wheels go back when grinding ends.
    Ref<Transform> grindersParent;
    Ref<MeshRenderer> stageFace;
    Ref<MeshRenderer> stageBack;
    /// Layer i is faces[i] with backs[i]; the same count, at least one.
    std::vector<Ref<MeshRenderer>> faces;
    std::vector<Ref<MeshRenderer>> backs;
    int pointsCount = 0;
    /// The finished blade in the template; the working copy after `Prepare`.
    std::shared_ptr<Mesh> blade;
    /// The strip layout in the template; the working copy after `Prepare`.
    std::shared_ptr<Mesh> stage;
    int stageIndex = 0;
    std::vector<Ref<Grinder>> grinders;
    /// Per stage: true when that stage's wheel works the right edge.
    std::vector<bool> grinderIsRight;
    /// Per stage, P entries; x is where the edge must be at that point by the end of the stage.
    std::vector<Vec3> stagePoints;
    /// Running deviation of the worked edges from the target edges; its start is the template's.
    float delta = 0.0f;
    float stageDelta = 0.0f;
    float stageMax = 0.0f;
    // The left bevel's strip while sharpening; absent before.
    Ref<MeshRenderer> leftFace;
    Ref<MeshRenderer> leftBack;
    std::shared_ptr<Mesh> left;

    // Positions and measures.
    float centerX() const;
    float centerY() const;
    Grinder* grinder() const;
    bool isAxe() const;
    int l0() const { return 0; }
    int l1() const { return pointsCount; }
    int l4() const { return 4 * pointsCount; }
    int l5() const { return 5 * pointsCount; }
    /// 1 − clamp01(delta × 0.1): 1 is perfect.
    float quality() const;
    /// 1 − clamp01(stageDelta / stageMax); a stage with nothing to remove reads as complete.
    float stageProgress() const;

    // Working arrays, read-only.
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& bladeVertices() const;
    const std::vector<Vec3>& stageVertices() const { return stageVertices_; }
    const std::vector<Vec3>& leftVertices() const { return leftVertices_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    /// The separated copies while sharpening a blade of several layers.
    const std::vector<Ref<Blade>>& other() const { return other_; }

    // The brick and the display.
    void Prepare();
    void MakeBrick();
    void UpdateMesh(bool recalculateNormal);
    void ToggleGrindable(bool show);
    void OnlyModel();
    void Blink(MeshRenderer& renderer);

    // Grinding.
    bool GrindStage(int index);
    bool IsStageDone() const;
    float Grind(Vec3 point, bool isRight);
    /// World space to the frame grinding samples are measured in (layer 0's face), or nothing
    /// while the blade cannot be ground. It holds until the weapon moves: a pass reads it once.
    std::optional<Matrix4> grindFrame();
    /// `Grind(point, isRight)` for a point already in the grinding frame.
    float GrindInFrame(Vec3 local, bool isRight);
    float Grind(int i, bool isRight, float x);
    float MaxDelta(const std::vector<Vec3>& points) const;
    void Perfect();

    // Sharpening.
    void SharpenStage(bool hasOther);
    Sequence SharpenBlades();
    void PrepareOther();
    float Sharpen(Vec3 point, float width);
    Sequence FinishBlades();

private:
    std::vector<Vec3> vertices_;
    std::shared_ptr<const std::vector<Vec3>> bladeVertices_;  // shared with the separated copies
    std::vector<Vec3> stageVertices_;
    std::vector<Vec2> uv_;
    std::vector<Vec3> leftVertices_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> angles_;
    std::vector<Ref<Blade>> other_;

    // World to faces[0]'s frame, kept until that transform moves.
    struct FaceFrame {
        uint64_t id = 0;  // the transform's instance id; 0 is none
        uint64_t version = 0;
        Matrix4 fromWorld;
    };
    FaceFrame faceFrame_;

    /// Logs what is wrong with the template's arrays; false when they don't fit the layout.
    bool CheckLayout() const;
    /// The working arrays are prepared and match the layout.
    bool laidOut() const;
    /// Layer 0's face is there and the working arrays are laid out.
    bool grindable() const;
    /// Kept until that transform moves.
    const Matrix4& faceFromWorld();
    Vec3 ToFace(Vec3 world);
    /// The point a sample at this height acts on, or −1 beyond the ends (0 … P − 1 otherwise).
    int PointAt(float localY) const;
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
