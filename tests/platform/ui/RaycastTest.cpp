/*
 * Checks which graphics lie under a screen point, and in what order. The first test asks single
 * images directly, with different anchors, pivots, scales and rotations. The others go through
 * EventSystem::RaycastAll, which finds graphics by itself, so leftovers from one case would show
 * up in the next. That is why the cases destroy what they made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Graphic.h"

namespace ws {
namespace {

class RaycastTest : public test::UiTest {
protected:
    // Keeps the order RaycastAll returns, so the tests can compare stacking as well as presence.
    std::vector<std::string> HitNames(Vec2 at) {
        std::vector<std::string> names;
        for (const Graphic* g : EventSystem::RaycastAll(at)) names.push_back(g->gameObject().name());
        return names;
    }
};

TEST_F(RaycastTest, HonoursAnchorsPivotsScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor;  // both anchors, in the canvas
        Vec2 pivot;
        Vec2 position;
        Vec2 size;
        float scale;
        float rotation;  // degrees about z
        std::vector<Vec2> inside, outside;
    };
    // The centre anchor falls at (540, 960), so the canvas is 1080 x 1920. The top-right case then
    // spans x 970 to 1070 and y 1860 to 1910. Turned 45 degrees, the square reaches 70.7 from its
    // centre along the axes, so (605, 960) is a hit, while (492, 912) would hit only the unturned
    // square.
    const Case cases[] = {
        {"anchored at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1, 0,
         {{540, 960}, {441, 911}, {639, 1009}}, {{439, 960}, {641, 960}, {540, 1011}}},
        {"anchored top right, pivot at the corner", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 1, 0,
         {{1069, 1909}, {971, 1861}}, {{1075, 1915}, {960, 1880}, {1000, 1850}}},
        {"doubled about its pivot", {0, 0}, {0, 0}, {100, 100}, {50, 50}, 2, 0,
         {{101, 101}, {199, 199}}, {{99, 120}, {201, 150}}},
        {"turned a quarter about its centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 20}, 1, 90,
         {{540, 1150}, {540, 770}}, {{700, 960}, {560, 960}}},
        {"turned 45 degrees", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 1, 45,
         {{540, 1025}, {605, 960}}, {{590, 1010}, {492, 912}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = scene.CreateUIObject(c.name, &canvas->transform());
        RectTransform& rect = *go.rectTransform();
        rect.anchors(c.anchor);
        rect.pivot(c.pivot);
        rect.sizeDelta(c.size);
        rect.anchoredPosition(c.position);
        rect.localScale(Vec3{c.scale, c.scale, 1});
        rect.localEulerAngles(Vec3{0, 0, c.rotation});
        Image& image = go.AddComponent<Image>();
        for (Vec2 p : c.inside) EXPECT_TRUE(image.Raycast(p)) << p.x << ", " << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(image.Raycast(p)) << p.x << ", " << p.y;
        scene.DestroyImmediate(go);
    }
}

// The canvas keeps each graphic's screen quad between hit tests: every change must reach it.
TEST_F(RaycastTest, HitTestsFollowWhatChangedSinceTheLastOne) {
    // The outside point lies on the target before the change and off it afterwards; the inside
    // point lies on it afterwards.
    struct Case {
        const char* change;
        std::function<void(RectTransform& holder, RectTransform& target, RectTransform& elsewhere)> apply;
        Vec2 inside, outside;
    };
    // The target starts at (200, 200) + (150, 100) = (350, 300), measured from the holder's
    // lower-left corner, and spans 50 each way. Turning the holder swings the target's offset of
    // (50, 0) from the holder's centre to (0, 50), hence (300, 350). Doubling makes it (100, 0)
    // and the target 100 wide, so it spans x 350 to 450.
    const Case cases[] = {
        {"moved", [](auto&, RectTransform& target, auto&) { target.anchoredPosition({400, 100}); }, {600, 300},
         {350, 300}},
        {"shrunk about its pivot, which stays put", [](auto&, RectTransform& target, auto&) { target.sizeDelta({10, 10}); },
         {350, 300}, {365, 300}},
        {"its parent moved", [](RectTransform& holder, auto&, auto&) { holder.anchoredPosition({700, 700}); },
         {750, 700}, {350, 300}},
        {"its parent turned a quarter", [](RectTransform& holder, auto&, auto&) { holder.localEulerAngles({0, 0, 90}); },
         {300, 350}, {370, 300}},
        {"its parent doubled", [](RectTransform& holder, auto&, auto&) { holder.localScale({2, 2, 1}); }, {440, 300},
         {340, 300}},
        {"its parent moved twice, read in between",
         [](RectTransform& holder, RectTransform& target, auto&) {
             // Reading the pose between two moves must not keep the second from reaching the
             // stored quad. The holder's corner ends at (600, 600), which puts the target at (750,
             // 700).
             holder.anchoredPosition({400, 300});
             (void)target.position();  // settles the world pose between the moves
             holder.anchoredPosition({700, 700});
         },
         {750, 700}, {350, 300}},
        {"moved to another parent", [](auto&, RectTransform& target, RectTransform& elsewhere) {
             // False keeps the local placement instead of the world one, so the target lands at
             // (700, 700) + (150, 100).
             target.SetParent(&elsewhere, false);
         }, {850, 800}, {350, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RectTransform& holder = MakeRect("holder", {300, 300}, {200, 200});
        RectTransform& elsewhere = MakeRect("elsewhere", {800, 800}, {200, 200});
        Image& target = MakeImage("target", {150, 100}, {50, 50}, &holder);
        // Also proves that the point was a hit before the change; without that, the later miss
        // would show nothing.
        ASSERT_EQ(HitNames(c.outside), std::vector<std::string>{"target"});  // the quad is kept from here
        c.apply(holder, target.rectTransform(), elsewhere);
        EXPECT_EQ(HitNames(c.inside), std::vector<std::string>{"target"});
        EXPECT_EQ(HitNames(c.outside), std::vector<std::string>{});
        // Destroying both parents removes the target whichever of them it ended under.
        scene.DestroyImmediate(holder.gameObject());
        scene.DestroyImmediate(elsewhere.gameObject());
    }
}

TEST_F(RaycastTest, TopMostFirstAcrossSiblingsChildrenAndCanvases) {
    Image& parent = MakeImage("parent", {500, 500}, {400, 400});
    MakeImage("child", {200, 200}, {100, 100}, &parent.transform());
    MakeImage("later sibling", {600, 600}, {400, 400});
    // Made last on its canvas and covering the tested point, so it would come before its siblings
    // if raycastTarget were ignored.
    MakeImage("ghost", {500, 500}, {400, 400}).raycastTarget(false);

    // The low canvas is made after the high one, so the expected order must come from the sort
    // numbers and not from creation.
    Canvas& high = MakeCanvas("high", 5);
    Canvas& low = MakeCanvas("low", -5);
    MakeImage("on high", {500, 500}, {50, 50}, &high.transform());
    MakeImage("on low", {500, 500}, {50, 50}, &low.transform());

    EXPECT_EQ(HitNames({500, 500}), (std::vector<std::string>{"on high", "later sibling", "child", "parent", "on low"}));
    EXPECT_EQ(HitNames({350, 350}), (std::vector<std::string>{"parent"}));
    EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{}));
    EXPECT_FALSE(EventSystem::IsPointerOverWidget({10, 10}));

    high.enabled(false);
    EXPECT_EQ(HitNames({500, 500}).front(), "later sibling");
    // Takes the child out along with its parent, although the child itself is still switched on.
    parent.gameObject().SetActive(false);
    EXPECT_EQ(HitNames({500, 500}), (std::vector<std::string>{"later sibling", "on low"}));
}

}  // namespace
}  // namespace ws
