// The item: its saved level, the locked look and its way back, the display models, and the spin.

#include <gtest/gtest.h>

#include "core/Data.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "support/GameFixture.h"
#include "weapons/Cuttable.h"
#include "weapons/Item.h"
#include "weapons/TestItem.h"

namespace ws {
namespace {

// Runs against a four-part item whose unlocked count lives in the saved data, not in the object.
// That is why tests set the count through `prefab` and see it in its copies, even those made
// earlier.
class ItemTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(1, 1);
        Start(content);
        prefab = &test::TestItem::Build(scene, 4, Material::Create("Unlit"), game().lockedMaterial);
    }
    Item& Copy() { return scene.Instantiate(*prefab); }
    // Returns the material pointers, so comparing two lists checks for the very same materials,
    // not for a similar look.
    static std::vector<std::shared_ptr<Material>> Slots(Item& item, int part) {
        return item.transform().GetChild(part).gameObject().GetComponentInChildren<MeshRenderer>()->sharedMaterials();
    }
    // A part counts as locked only when every slot holds the shared locked material; one other
    // slot is enough to make it open.
    bool Locked(Item& item, int part) {
        for (const auto& slot : Slots(item, part))
            if (slot != game().lockedMaterial) return false;
        return true;
    }
    GameContent content;
    Item* prefab = nullptr;
};

TEST_F(ItemTest, UnlockedIsTheSavedCountRaisedToOneByStartUnlockedAndNeverClamped) {
    EXPECT_EQ(prefab->unlocked(), 0);
    prefab->startUnlocked = true;
    EXPECT_EQ(prefab->unlocked(), 1) << "nothing stored";
    prefab->unlocked(0);
    EXPECT_EQ(prefab->unlocked(), 1) << "a stored 0 does not lower it";
    prefab->unlocked(7);
    EXPECT_EQ(Data::Get("item_t", 0), 7);
    EXPECT_EQ(prefab->unlocked(), 7);
    // Progress is the count over the four parts, here 1.75, so callers can get more than 1.
    EXPECT_FLOAT_EQ(prefab->progress(), 7.0f / 4.0f);
}

TEST_F(ItemTest, PrepareLocksThePartsStillClosedAndSpinsWhenOneIsOpen) {
    prefab->unlocked(2);
    Item& item = Copy();
    EXPECT_FLOAT_EQ(item.progress(), 0.5f);
    item.Prepare();
    EXPECT_FALSE(Locked(item, 0));
    EXPECT_FALSE(Locked(item, 1));
    EXPECT_TRUE(Locked(item, 2));
    EXPECT_TRUE(Locked(item, 3));
    EXPECT_EQ(Slots(item, 3).size(), 2u) << "as many slots as before";
    // The spin is a tween on the item's own transform, whereas the unlock punch runs on the part's
    // transform.
    EXPECT_TRUE(Tween::IsTweening(item.transform()));
    Run(60);
    // 60 frames make one second, so a 9 s turn has covered 40 degrees; the 1 degree tolerance is
    // more than one frame's share, about 0.67.
    EXPECT_NEAR(item.transform().eulerAngles().y, 360.0f / 9.0f, 1.0f) << "one turn in 9 s";

    item.HideLocked();
    // With two parts open, indices 0 and 1 stay active while 2 and 3 are hidden.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(item.transform().GetChild(p).gameObject().activeSelf(), p < 2) << p;
    item.ShowLocked();
    EXPECT_TRUE(item.transform().GetChild(3).gameObject().activeSelf());
    item.StopRotate();
    EXPECT_FALSE(Tween::IsTweening(item.transform()));
}

TEST_F(ItemTest, AnItemWithNothingOpenStandsStill) {
    Item& item = Copy();
    item.Prepare();
    EXPECT_FALSE(Tween::IsTweening(item.transform()));
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(Locked(item, p));
}

TEST_F(ItemTest, UnlockingGivesBackTheSameMaterialsEveryTime) {
    Item& item = Copy();
    // Taken before the first lock, as the reference for what unlocking must restore. Had the
    // second lock saved the list again, it would have stored the locked material, and unlocking
    // would bring that back.
    const auto own = Slots(item, 1);
    item.SetLocked(1);
    item.SetLocked(1);  // a second lock keeps the first saved list
    EXPECT_TRUE(Locked(item, 1));
    item.SetUnlocked(1, true);
    EXPECT_EQ(Slots(item, 1), own);
    EXPECT_TRUE(Tween::IsTweening(item.transform().GetChild(1))) << "punched";
    item.SetLocked(1);
    EXPECT_FALSE(Locked(item, 1)) << "the entry stays, so a later lock changes nothing";
    item.SetUnlocked(1, false);
    EXPECT_EQ(Slots(item, 1), own);
}

TEST_F(ItemTest, UnlockingAPartNeverLockedOnlyShowsIt) {
    Item& item = Copy();
    // The part is hidden directly and never goes through SetLocked, so there are no saved
    // materials to restore. The punch is asked for below, yet only the activation happens.
    item.transform().GetChild(2).gameObject().SetActive(false);
    item.SetUnlocked(2, true);
    EXPECT_TRUE(item.transform().GetChild(2).gameObject().activeSelf());
    EXPECT_FALSE(Tween::IsTweening(item.transform().GetChild(2))) << "no punch";
}

TEST_F(ItemTest, UpdateLockedShowsEveryPartAsTheSavedCountSays) {
    Item& item = Copy();
    item.Prepare();  // all four locked
    // Saved after the copy was prepared, so UpdateLocked has to read the count again: parts 0 to 2
    // regain their look and part 3 stays locked.
    prefab->unlocked(3);
    item.UpdateLocked();
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Locked(item, p), p >= 3) << p;
}

TEST_F(ItemTest, ACopyDressedWhileHiddenLooksLockedOnceItShowsAndUnlocksToItsOwnLook) {
    // The items screen dresses the tile of an item not yet won while it is hidden.
    Item& item = Copy();
    const auto own = Slots(item, 3);
    // Both the part and the whole item are inactive during UpdateLocked, so the locking must reach
    // hidden objects at both levels.
    item.transform().GetChild(3).gameObject().SetActive(false);
    item.gameObject().SetActive(false);
    item.UpdateLocked();
    item.gameObject().SetActive(true);
    item.transform().GetChild(3).gameObject().SetActive(true);
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(Locked(item, p)) << p;
    item.SetUnlocked(3, false);
    EXPECT_EQ(Slots(item, 3), own);
}

TEST_F(ItemTest, DisplayModelsLoseTheirPiecesAndOnlyPartShowsTheNextPart) {
    prefab->unlocked(1);
    Item& next = Copy();
    next.OnlyPart();
    // The saved count doubles as the index of the next part. With 1 saved, part 1 keeps its look
    // and the rest are locked, even part 0, which is already open.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Locked(next, p), p != 1) << p;
    // The removals are checked only after a frame has run; the test does not promise that they are
    // immediate.
    Run(1);
    EXPECT_TRUE(next.gameObject().GetComponentsInChildren<Cuttable>(true).empty());
    EXPECT_TRUE(next.gameObject().GetComponentsInChildren<MeshCollider>(true).empty());
    EXPECT_TRUE(next.gameObject().GetComponentsInChildren<Rigidbody>(true).empty());

    // With all four open the next index would be 4, past the last part, 3, so no part is spared.
    prefab->unlocked(4);
    Item& complete = Copy();
    complete.OnlyPart();
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(Locked(complete, p)) << "no part has index 4";
}

}  // namespace
}  // namespace ws
