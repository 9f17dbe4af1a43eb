#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/BladeShape.h"
#include "geometry/GrindOutcome.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"

namespace ws {

class Grinder;

/// The part of a weapon the player shapes, in the scene: it owns the blade's rules (`shape`)
/// and shows them on the layers' one working mesh and on the blinking stage strip, slides the
/// layers into their stack, and separates them for sharpening. The layout is `BladeShape`'s.
class Blade : public Behaviour<Blade> {
public:
    // Template data, as the content builder sets it.
    /// The rules and the working arrays: size, step, edges, stages, deviation and measures.
    BladeShape shape;
    /// Where the stage wheels go back when grinding ends.
    Ref<Transform> grindersParent;
    Ref<MeshRenderer> stageFace;
    Ref<MeshRenderer> stageBack;
    /// Layer i is faces[i] with backs[i]; the same count, at least one.
    std::vector<Ref<MeshRenderer>> faces;
    std::vector<Ref<MeshRenderer>> backs;
    /// The finished blade in the template; the working copy after `Prepare`.
    std::shared_ptr<Mesh> blade;
    /// The strip layout in the template; the working copy after `Prepare`.
    std::shared_ptr<Mesh> stage;
    /// One wheel per stage of `shape`.
    std::vector<Ref<Grinder>> grinders;
    /// The film each strip blinks with, on a copy of its own; none keeps the strip's material.
    std::shared_ptr<Material> stageMaterial;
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
    int l1() const { return shape.pointsCount; }
    int l4() const { return 4 * shape.pointsCount; }
    int l5() const { return 5 * shape.pointsCount; }
    /// `shape`'s quality: 1 is perfect.
    float quality() const { return shape.quality(); }
    /// `shape`'s progress through the current stage.
    float stageProgress() const { return shape.stageProgress(); }

    // Working arrays, read-only.
    const std::vector<Vec3>& vertices() const { return shape.vertices(); }
    const std::vector<Vec3>& bladeVertices() const { return shape.target(); }
    const std::vector<Vec3>& stageVertices() const { return shape.strip(); }
    const std::vector<Vec3>& leftVertices() const { return shape.leftStrip(); }
    const std::vector<Vec2>& uv() const { return shape.uv(); }
    /// The separated copies while sharpening a blade of several layers.
    const std::vector<Ref<Blade>>& other() const { return other_; }

    // The brick and the display.
    void Prepare();
    void MakeBrick();
    void UpdateMesh(bool recalculateNormal);
    void ToggleGrindable(bool show);
    void OnlyModel();
    void Blink(MeshRenderer& renderer);

    // Grinding: the caller acts on a break (the blade only shows it ground through).
    bool GrindStage(int index);
    /// Also asks the separated copies, unless little is left on this blade.
    bool IsStageDone() const;
    /// One sample at a world-space point.
    GrindOutcome Grind(Vec3 point, bool isRight);
    /// World space to the frame grinding samples are measured in (layer 0's face), or nothing
    /// while the blade cannot be ground. It holds until the weapon moves: a pass reads it once.
    std::optional<Matrix4> grindFrame();
    /// `Grind(point, isRight)` for a point already in the grinding frame; `isAxe` as a pass read it.
    GrindOutcome GrindInFrame(Vec3 local, bool isRight, bool isAxe) {
        const PointGrind cut = shape.Grind(local, isRight, isAxe);  // here, so a pass's samples cost no further call
        return cut.broke ? BrokenAt(cut.point) : GrindOutcome{cut.removed, false, {}};
    }
    /// `shape`'s point operation: the edge at point i moves to x.
    float Grind(int i, bool isRight, float x) { return shape.Grind(i, isRight, x); }
    /// `shape`'s widest place of a strip.
    float MaxDelta(const std::vector<Vec3>& points) const { return shape.MaxDelta(points); }
    /// Shows the target with full quality; the strip goes.
    void Perfect();

    // Sharpening.
    void SharpenStage(bool hasOther);
    Sequence SharpenBlades();
    void PrepareOther();
    float Sharpen(Vec3 point, float width);
    Sequence FinishBlades();

private:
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

    /// Logs what is wrong with the template; false when it does not fit the layout.
    bool CheckLayout() const;
    /// Layer 0's face is there and the working arrays are laid out.
    bool grindable() const;
    /// Kept until that transform moves.
    const Matrix4& faceFromWorld();
    Vec3 ToFace(Vec3 world);
    /// Shows a blade ground in two at point i and says where, in world space.
    GrindOutcome BrokenAt(int i);
};

}  // namespace ws
