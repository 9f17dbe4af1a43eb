// The weapon: its saved unlock, the display model and its locked look, its bounds, and its
// tweens stopping with it.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Data.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "geometry/Blade.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"
#include "weapons/Handle.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Runs each test against a game started from a small content set, kept as a member and passed to
// Start after the base fixture is ready. The unlock and display tests work from weapon 1 of set 0,
// the latter on an instantiated copy stripped by OnlyModel, while the tween and showcase tests
// drive the game's current weapon. Run advances the game between an action and its check, so the
// thresholds depend on the counts passed to it.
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
    // 2 is nonzero yet must read as locked, so a plain truth test on the saved value would fail
    // here.
    Data::Set("weapon_0_1", 2);
    EXPECT_FALSE(prefab.unlocked());
    // The -1 default tells a stored 0 from a missing key.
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
    // Three slots make a SetLocked that assigns just one material show up as a size of 1.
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
    // The handle is the lowest part, so leaving it out must both shorten the box and raise its
    // bottom edge.
    copy.handle->gameObject().SetActive(false);
    const Bounds bladeOnly = copy.GetBounds();
    EXPECT_LT(bladeOnly.size.y, whole.size.y);
    EXPECT_GT(bladeOnly.min().y, whole.min().y) << "the handle hangs below the blade";
}

TEST_F(WeaponTest, DisablingStopsItsTweensWhereTheyAreAndEnablingDoesNotResumeThem) {
    Weapon& weapon = *game().weapon;
    // Clears tweens already running on the transform, so that the one started below is all that
    // moves it.
    Tween::Kill(weapon.transform());
    weapon.transform().position(Vec3::zero());
    // Linear from x = 0 to 10, so passing x = 1 proves a tenth of the path was covered before the
    // stop.
    Tween::Move(weapon.transform(), Vec3(10, 0, 0), 1.0f).ease(Ease::Linear);
    Run(30);
    weapon.enabled(false);
    const Vec3 stopped = weapon.transform().position();
    EXPECT_GT(stopped.x, 1.0f);
    weapon.enabled(true);
    // A resumed tween would carry x on towards 10 and away from the stopped position.
    Run(60);
    EXPECT_TRUE(test::Near(weapon.transform().position(), stopped));
}

TEST_F(WeaponTest, TheShowcaseFliesToTheMiddleAndTurnsThereBobbing) {
    Weapon& weapon = *game().weapon;
    weapon.enabled(false);  // no grinding input
    weapon.End();
    Run(61);
    const Ray ray = Camera::main()->ScreenPointToRay(Vec3(Screen::width() * 0.5f, Screen::height() / 3.0f, 0));
    const Vec3 spot = ray.origin + ray.direction * 2.0f;
    EXPECT_LT(Vec3::Distance(weapon.transform().position(), spot), 0.02f);
    EXPECT_LT(Quat::Angle(weapon.transform().rotation(), Quat::identity()), 15.0f);
    // The angle was below 15 degrees and must now exceed 20, so at least 5 were turned in between.
    // Quat::Angle peaks at 180 and then falls, so a much longer run could read low again.
    Run(30);
    const float turned = Quat::Angle(weapon.transform().rotation(), Quat::identity());
    EXPECT_GT(turned, 20.0f) << "turning about the vertical";
    Run(60);
    const float later = weapon.transform().position().y;
    // The weapon may be rising or falling, hence the absolute difference. A gap of one full
    // bobbing period would compare equal heights.
    Run(30);
    EXPECT_GT(std::fabs(weapon.transform().position().y - later), 0.02f) << "bobbing";
}

}  // namespace
}  // namespace ws
