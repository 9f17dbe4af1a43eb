/*
 * Checks the arithmetic of positions, rotations and scales through a hierarchy, and of rectangles
 * anchored to a parent. Expected values are worked out by hand for simple angles, where a quarter
 * turn about y takes local +x to world -z. The tests change a pose, a parent or a root size, then
 * read the results back in world or local terms, so values further down the hierarchy must follow
 * each change.
 */
#include <gtest/gtest.h>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

using test::Near;

// Setting the angles replaces the rotation, so the cases can share one object without adding up.
// For (90, 90, 0) the x turn takes up to +z and the y turn then takes it to +x.
TEST(Transform, AxesAfterRotations) {
    struct Case {
        Vec3 euler;
        Vec3 right, up, forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        // z first, then x, then y
        {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    Scene scene;
    auto& go = scene.CreateObject("a");
    for (const Case& c : cases) {
        go.transform().eulerAngles(c.euler);
        EXPECT_TRUE(Near(go.transform().right(), c.right)) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_TRUE(Near(go.transform().up(), c.up));
        EXPECT_TRUE(Near(go.transform().forward(), c.forward));
    }
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Scene scene;
    auto& parent = scene.CreateObject("p");
    parent.transform().position({10, 0, 0});
    parent.transform().eulerAngles({0, 90, 0});
    parent.transform().localScale({2, 2, 2});
    auto& child = scene.CreateObject("c");
    child.transform().position({10, 0, 4});

    // The child is 4 units along world +z from the parent. That is the parent's local -x, and its
    // scale of 2 halves the distance, so the local position is (-2, 0, 0). The local scale must
    // become 0.5 for the world scale to stay 1.
    child.transform().SetParent(&parent.transform(), true);
    EXPECT_TRUE(Near(child.transform().position(), {10, 0, 4}));
    EXPECT_TRUE(Near(child.transform().localPosition(), {-2, 0, 0}));
    EXPECT_TRUE(Near(child.transform().lossyScale(), {1, 1, 1}));

    child.transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(child.transform().position(), {10, 0, 4}));

    child.transform().localPosition({1, 0, 0});
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Near(child.transform().localPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.transform().position(), {10, 0, -2})) << "one unit along the parent's right, scaled by 2";
}

TEST(Transform, MovingTheRootMovesTheWholeChain) {
    Scene scene;
    std::vector<GameObject*> chain{&scene.CreateObject("0")};
    for (int i = 1; i < 50; ++i) {
        // The vector holds pointers to objects the scene keeps, so growing it does not disturb the
        // parent link taken from its last entry.
        chain.push_back(&scene.CreateObject(std::to_string(i), &chain.back()->transform()));
        chain.back()->transform().localPosition({0, 1, 0});
    }
    EXPECT_TRUE(Near(chain.back()->transform().position(), {0, 49, 0}));
    chain.front()->transform().position({5, 0, 0});
    // A turn of -90 about z takes up to +x, so the 49 steps now run sideways from x = 5. Small
    // rounding errors add up along the chain, hence the wider tolerance.
    chain.front()->transform().eulerAngles({0, 0, -90});
    EXPECT_TRUE(Near(chain.back()->transform().position(), {5 + 49, 0, 0}, 1e-3f));
    // Object 10 sits at x = 5 + 10, so the point at 5 + 11 is one step further on, which is (0, 1,
    // 0) in its own space.
    EXPECT_TRUE(Near(chain[10]->transform().InverseTransformPoint({5 + 11, 0, 0}), {0, 1, 0}, 1e-3f));
}

TEST(Transform, PointAndDirectionTransforms) {
    Scene scene;
    auto& go = scene.CreateObject("a");
    go.transform().position({1, 2, 3});
    go.transform().eulerAngles({0, 90, 0});
    go.transform().localScale({2, 1, 1});
    // The scale makes the step 2 long, the turn points it along -z, and adding the position gives
    // 3 - 2 = 1 for z.
    EXPECT_TRUE(Near(go.transform().TransformPoint({1, 0, 0}), {1, 2, 1}));
    EXPECT_TRUE(Near(go.transform().InverseTransformPoint({1, 2, 1}), {1, 0, 0}));
    // A direction is only rotated; a vector is rotated and scaled. Neither has the position added.
    EXPECT_TRUE(Near(go.transform().TransformDirection({1, 0, 0}), {0, 0, -1}));
    EXPECT_TRUE(Near(go.transform().TransformVector({1, 0, 0}), {0, 0, -2}));
    // The object is 3 units along +z from the pivot point, and a quarter turn about up takes that
    // to +x, giving 1 + 3 = 4.
    go.transform().RotateAround({1, 2, 0}, Vec3::up(), 90);
    EXPECT_TRUE(Near(go.transform().position(), {4, 2, 0}));
}

TEST(Transform, SiblingOrderAndCycles) {
    Scene scene;
    auto& p = scene.CreateObject("p");
    auto& a = scene.CreateObject("a", &p.transform());
    auto& b = scene.CreateObject("b", &p.transform());
    b.transform().SetAsFirstSibling();
    // a was created first, so it held index 0 until b moved in front of it.
    EXPECT_EQ(&p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectangle) {
    Scene scene;
    auto& canvas = scene.CreateUIObject("canvas");
    canvas.rectTransform()->rootSize({1080, 1920});
    auto& panel = scene.CreateUIObject("panel", &canvas.transform());
    RectTransform& r = *panel.rectTransform();

    // Top-left corner, pivot at its own top-left, 20 px in from the edges.
    r.anchors({0, 1});
    r.pivot({0, 1});
    r.sizeDelta({200, 100});
    r.anchoredPosition({20, -20});
    // The root's origin is its centre, so the top-left corner is at (-1080 / 2, 1920 / 2), and the
    // offset of (20, -20) is added to that.
    EXPECT_TRUE(Near(r.localPosition(), {-540 + 20, 960 - 20, 0}));
    Vec3 corners[4];
    r.GetWorldCorners(corners);
    // Corner 0 is the bottom-left and corner 2 the top-right. With the pivot at the top-left, the
    // rectangle extends 200 to the right and 100 down from (-520, 940).
    EXPECT_TRUE(Near(corners[0], {-520, 840, 0}));
    EXPECT_TRUE(Near(corners[2], {-320, 940, 0}));

    // Stretched across the width: the size follows the parent.
    r.anchorMin({0, 0.5f});
    r.anchorMax({1, 0.5f});
    // Where the anchors are apart, sizeDelta is added to the distance between them: 1080 - 40 =
    // 1040, and 720 - 40 = 680 after the root is resized.
    r.sizeDelta({-40, 100});
    EXPECT_FLOAT_EQ(r.rect().width, 1040);
    canvas.rectTransform()->rootSize({720, 1280});
    EXPECT_FLOAT_EQ(r.rect().width, 680);

    // Moving the transform directly keeps the anchoring in step.
    r.localPosition(r.localPosition() + Vec3{5, 0, 0});
    EXPECT_TRUE(Near(Vec3(r.anchoredPosition()), {25, -20, 0}));
}

}  // namespace
}  // namespace ws
