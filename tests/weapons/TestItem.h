#pragma once

// A small item template for the tests: `parts` parts of one cube piece each, side by side, each
// piece drawn with two materials of its own, cut with `inside` and shown locked with `locked`.

#include <memory>
#include <string>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "weapons/Cuttable.h"
#include "weapons/Item.h"

namespace ws::test {

struct TestItem {
    static constexpr float kPiece = 0.2f;

    static Item& Build(Scene& scene, int parts, const std::shared_ptr<Material>& inside,
                       std::shared_ptr<Material> locked, std::string id = "item_t") {
        GameObject& root = scene.CreateTemplate("Test Item");
        Item& item = root.AddComponent<Item>();
        item.id = std::move(id);
        item.lockedMaterial = std::move(locked);
        const int layer = Physics::NameToLayer("Cuttable");
        for (int p = 0; p < parts; ++p) {
            GameObject& part = scene.CreateObject("Part " + std::to_string(p), &root.transform());
            part.transform().localPosition(Vec3((static_cast<float>(p) - 0.5f * (parts - 1)) * 1.5f * kPiece, 0, 0));
            GameObject& piece = scene.CreateObject("Piece", &part.transform());
            if (layer >= 0) piece.layer(layer);
            auto mesh = Primitives::Cube(Vec3(kPiece, kPiece, kPiece));
            piece.AddComponent<MeshFilter>(mesh);
            MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
            renderer.sharedMaterials({Material::Create("Lit"), Material::Create("Lit")});
            piece.AddComponent<MeshCollider>(mesh);
            piece.AddComponent<Rigidbody>().isKinematic(true);
            piece.AddComponent<Cuttable>().sliceMaterial = inside;
        }
        return item;
    }
};

}  // namespace ws::test
