// A blade ground through breaks: every layer's tip falls away and is gone 2 s later, and the
// blade keeps the part at the handle.

#include <gtest/gtest.h>

#include <string>

#include "geometry/Blade.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "support/GameFixture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class BreakTest : public test::GameFixture {
protected:
    // The design is edited before Start because the scene is built from it; later changes to the
    // layer count would come too late for the blade.
    void Begin(int layers) {
        content = SmallContent(1, 1);
        WeaponDesign& design = content.collections[0].sets[0].weapons[0];
        design.family = "dagger";
        design.layers = layers;
        Start(content);
        Run(90);  // the brick has risen to its wheel
    }
    // Finds tips by name prefix: rfind with position 0 matches only at the start. The pointers are
    // not owned and dangle once a tip is destroyed.
    std::vector<GameObject*> Tips() const {
        std::vector<GameObject*> tips;
        for (Rigidbody* body : scene.FindObjectsOfType<Rigidbody>())
            if (body->gameObject().name().rfind("Broken Tip", 0) == 0) tips.push_back(&body->gameObject());
        return tips;
    }
    Blade& blade() { return *game().weapon->blade; }
    Bounds FaceBounds() { return blade().faces.front()->bounds(); }

    GameContent content;
};

TEST_F(BreakTest, EveryLayerDropsItsTipWhichIsGoneTwoSecondsLater) {
    Begin(3);
    // Copied before the break, which changes the bounds it is compared with.
    const Bounds before = FaceBounds();
    // Breaking at the centre leaves about half the width; the 0.75 limit below allows some slack.
    game().weapon->Break(before.center);
    const auto tips = Tips();
    ASSERT_EQ(tips.size(), 3u) << "one from each layer";
    const float startY = tips.front()->transform().position().y;
    for (const Ref<MeshRenderer>& face : blade().faces)
        EXPECT_LT(face->bounds().size.x, before.size.x * 0.75f) << "the blade keeps the half at the handle";
    Run(60);
    EXPECT_LT(tips.front()->transform().position().y, startY - 0.5f) << "falling";
    // 60 + 70 = 130 frames, about 2.17 s at 60 a second, just past the 2 s. `tips` must not be
    // dereferenced from here on, so the scene is searched afresh.
    Run(70);
    EXPECT_TRUE(Tips().empty());
}

TEST_F(BreakTest, APlaneBeyondTheBladeDropsNothingAndKeepsItsShape) {
    Begin(1);
    const Bounds before = FaceBounds();
    const auto mesh = blade().faces.front()->GetComponent<MeshFilter>()->sharedMesh();
    // A full width from the centre is half a width past the edge: a face from -0.5 to 0.5 gets its
    // plane at -1.
    game().weapon->Break(before.center - Vec3(before.size.x, 0, 0));
    EXPECT_TRUE(Tips().empty());
    // Compares the mesh object itself, so even an identical rebuilt mesh would fail.
    EXPECT_EQ(blade().faces.front()->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    // The weapon counts as broken even though nothing fell.
    EXPECT_TRUE(game().weapon->broken);
}

}  // namespace
}  // namespace ws
