#pragma once

#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "weapons/Item.h"  // what Build returns

namespace ws {

class ItemMaterials;
class Scene;
struct ItemDesign;
struct ItemPieceDesign;

/// Makes item templates: from one design, a root with its `Item`, one child per part (in
/// unlocking order) and under each part its pieces. A piece sits on the "Cuttable" physics
/// layer with its mesh, its renderer (a material per look), a convex `MeshCollider` of the same
/// mesh, a kinematic `Rigidbody` that the cut sets free, and a `Cuttable` that knows its inside.
/// The whole item is moved so the middle of its box sits on the root, the axis it spins about.
class ItemFactory {
public:
    /// Where one copy of a piece stands, in the item's space as the design writes it.
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    /// A new template in `scene`'s template store, named after the design. The "Cuttable" layer
    /// must be defined (`Physics::DefineLayer`). A look or an inside `materials` does not know is
    /// logged, naming the item, and shown as the first of its kind.
    /// `locked` is the look of the parts not yet unlocked (the game's, shared with the weapons).
    static Item& Build(Scene& scene, const ItemDesign& design, const ItemMaterials& materials,
                       std::shared_ptr<Material> locked);

    /// Copy k of a piece moves by k × its spacing and turns k × its turn about the item's vertical axis.
    static std::vector<Pose> Copies(const ItemPieceDesign& piece);
    /// The box round every piece of every part, in the design's own space (before the centring).
    static Bounds Extent(const ItemDesign& design);
};

}  // namespace ws
