#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace ws {

/// Draws the mesh of the `MeshFilter` on the same object while enabled and active: submesh i
/// with material slot i, the last slot repeating when there are fewer slots than submeshes.
/// `sharedMaterials` are the assets as shared; `material()` and `materials()` are this
/// renderer's own instances, copied on first access (colour tweens on one object go there).
class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> sharedMaterial);
    /// A copy (as `Instantiate` makes) shares the slots and owns none of them.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    /// Every enabled mesh renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();
    /// Changes whenever any mesh renderer is enabled, disabled or destroyed (a canvas finds its models again then).
    static uint64_t stamp();

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Slot 0, or null when there are no slots.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    /// Replaces slot 0 (adding it when there are no slots).
    void sharedMaterial(std::shared_ptr<Material> material);

    /// This renderer's own instance of slot 0, copied the first time (a new default material
    /// when the slot is empty), then the same each time.
    const std::shared_ptr<Material>& material();
    /// Takes `material` into slot 0 as this renderer's own.
    void material(std::shared_ptr<Material> material);
    /// Own instances of every slot, each copied on first access as `material()` does.
    const std::vector<std::shared_ptr<Material>>& materials();

    /// The material submesh `index` is drawn with; null when there are no slots.
    std::shared_ptr<Material> GetMaterialForSubmesh(int index) const;

    /// Among transparent renderers, higher orders draw later (on top), before distance sorting.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }

    /// The world-space box around the filter's mesh: its local box's eight corners through the
    /// object's `localToWorldMatrix`. Zero size at the object's position without a mesh.
    Bounds bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material>& OwnSlot(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: materials_[i] was made for, or given to, this renderer
    int sortingOrder_ = 0;
};

}  // namespace ws
