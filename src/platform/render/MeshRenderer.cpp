/*
 * Keeps material slots beside a flag per slot that says whether this renderer owns it, and
 * registers enabled renderers in a common list. material() and materials() turn a shared slot into
 * an owned copy once, while the shared setters clear the flag. The two vectors must change length
 * together, since OwnSlot indexes both. Enabling, disabling and destroying also move a counter
 * that readers can compare.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/render/EnabledList.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Transform.h"

namespace ws {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> sharedMaterial) {
    if (sharedMaterial) sharedMaterials({std::move(sharedMaterial)});
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour<MeshRenderer>(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      sortingOrder_(other.sortingOrder_) {}

namespace {
uint64_t enabledStamp = 0;
}  // namespace

MeshRenderer::~MeshRenderer() {
    EnabledList<MeshRenderer>::Remove(this);
    ++enabledStamp;
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return EnabledList<MeshRenderer>::all(); }

uint64_t MeshRenderer::stamp() { return enabledStamp; }

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(this);
    ++enabledStamp;
}

void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(this);
    ++enabledStamp;
}

void MeshRenderer::sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

void MeshRenderer::sharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    owned_.front() = false;
}

std::shared_ptr<Material>& MeshRenderer::OwnSlot(size_t slot) {
    if (!owned_[slot]) {
        materials_[slot] = materials_[slot] ? materials_[slot]->Copy() : Material::Create();
        owned_[slot] = true;
    }
    return materials_[slot];
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (materials_.empty()) {
        // Adds an empty slot so that OwnSlot(0) has something to fill with a new material.
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    return OwnSlot(0);
}

void MeshRenderer::material(std::shared_ptr<Material> material) {
    sharedMaterial(std::move(material));
    // sharedMaterial has made sure slot 0 exists, so front() is valid. A null material stays
    // unowned, so the next material() creates one.
    owned_.front() = materials_.front() != nullptr;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t slot = 0; slot < materials_.size(); ++slot) OwnSlot(slot);
    return materials_;
}

std::shared_ptr<Material> MeshRenderer::GetMaterialForSubmesh(int index) const {
    if (materials_.empty() || index < 0) return nullptr;
    // With 2 slots, submesh 5 gets min(5, 1), which is slot 1.
    return materials_[std::min(static_cast<size_t>(index), materials_.size() - 1)];
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return {transform().position(), Vec3::zero()};
    const Bounds local = filter->sharedMesh()->bounds();
    const Matrix4& toWorld = transform().localToWorldMatrix();
    const Vec3 lo = local.min(), hi = local.max();
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vec3::zero());
    // The bits of corner choose the high or low side for each axis: 5 is binary 101 and takes
    // hi.x, lo.y, hi.z. Corner 0 already started the box. All eight are needed because a rotation
    // can make any of them the outermost.
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(toWorld.MultiplyPoint3x4({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                                    corner & 4 ? hi.z : lo.z}));
    return world;
}

}  // namespace ws
