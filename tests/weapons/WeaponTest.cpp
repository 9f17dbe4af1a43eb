// The weapon: its saved unlock, the display model and its locked look, its bounds, and its
// tweens stopping with it.

#include <gtest/gtest.h>

#include "core/Data.h"
#include "geometry/Blade.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"
#include "weapons/Handle.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class WeaponTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(1, 2);
        Start(content);
    }
    Weapon& DisplayCopy() {
        Weapon& copy = scene.Instantiate(*game().sets[0].weapons[1]);
        copy.OnlyModel();
        return copy;
    }
    GameContent content;
};

TEST_F(WeaponTest, UnlockedIsTheSavedValueUnderItsIdentifierAndOnlyOneCounts) {
    Weapon& prefab = *game().sets[0].weapons[1];
    EXPECT_FALSE(prefab.unlocked());
    prefab.unlocked(true);
    EXPECT_TRUE(prefab.unlocked());
    EXPECT_EQ(Data::Get("weapon_0_1", 0), 1);
    Data::Set("weapon_0_1", 2);
    EXPECT_FALSE(prefab.unlocked());
    prefab.unlocked(false);
    EXPECT_EQ(Data::Get("weapon_0_1", -1), 0);
}

TEST_F(WeaponTest, ADisplayModelHasNoBladeLogicNoEnabledComponentAndTakesTheLockedLookSlotBySlot) {
    Weapon& copy = DisplayCopy();
    Run(1);
    EXPECT_EQ(copy.gameObject().GetComponentInChildren<Blade>(true), nullptr);
    EXPECT_FALSE(copy.enabled());
    ASSERT_FALSE(copy.renderers.empty());
    MeshRenderer& first = *copy.renderers.front();
    first.sharedMaterials({first.sharedMaterial(), first.sharedMaterial(), first.sharedMaterial()});
    copy.SetLocked();
    for (const Ref<MeshRenderer>& renderer : copy.renderers)
        for (const auto& slot : renderer->sharedMaterials()) EXPECT_EQ(slot, game().lockedMaterial);
    EXPECT_EQ(first.sharedMaterials().size(), 3u) << "as many slots as before";
}

TEST_F(WeaponTest, TheBoundsCoverTheActiveRenderersOnly) {
    Weapon& copy = DisplayCopy();
    const Bounds whole = copy.GetBounds();
    ASSERT_TRUE(copy.handle);
    copy.handle->gameObject().SetActive(false);
    const Bounds bladeOnly = copy.GetBounds();
    EXPECT_LT(bladeOnly.size.y, whole.size.y);
    EXPECT_GT(bladeOnly.min().y, whole.min().y) << "the handle hangs below the blade";
}

TEST_F(WeaponTest, DisablingStopsItsTweensWhereTheyAreAndEnablingDoesNotResumeThem) {
    Weapon& weapon = *game().weapon;
    Tween::Kill(weapon.transform());
    weapon.transform().position(Vec3::zero());
    Tween::Move(weapon.transform(), Vec3(10, 0, 0), 1.0f).ease(Ease::Linear);
    Run(30);
    weapon.enabled(false);
    const Vec3 stopped = weapon.transform().position();
    EXPECT_GT(stopped.x, 1.0f);
    weapon.enabled(true);
    Run(60);
    EXPECT_TRUE(test::Near(weapon.transform().position(), stopped));
}

}  // namespace
}  // namespace ws
