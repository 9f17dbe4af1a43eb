/*
 * Checks how the canvas turns its tree of widgets into batches of geometry, and how it sizes
 * itself to the screen. The tests lay out images, change the tree or the screen, build the batches
 * and read them back. A plain image is one quad of four vertices and six indices, so buffer sizes
 * count images, and vertex colours or positions tell which image was drawn where. Batches come out
 * in paint order, and RecycleGeometry hands them back so that a later build can reuse their
 * buffers.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Texture.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

using test::Near;

class CanvasTest : public test::UiTest {};

TEST_F(CanvasTest, ScalesFromTheReferenceResolutionAndPutsTheRootOnTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The scale is (width / 1080)^(1 - match) * (height / 1920)^match. At 2160 x 1920 the ratios
    // are 2 and 1, so a match of 0.5 gives sqrt(2), where a plain average would give 1.5.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},  // the reference itself
        {540, 960, 0.5f, 0.5f},    // same aspect, half size
        {1080, 1080, 0.5f, 0.75f},  // sqrt(1 * 0.5625): the log-space blend
        {2160, 1920, 0.0f, 2.0f},  // width only
        {2160, 1920, 1.0f, 1.0f},  // height only
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " match " + std::to_string(c.match));
        Screen::size(c.width, c.height);
        canvas->matchWidthOrHeight(c.match);
        // The new screen size and match must reach the scale and the root's rectangle before they
        // are read.
        canvas->ForceUpdate();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);

        const RectTransform& root = *canvas->gameObject().rectTransform();
        // The root is measured in canvas units, so its size is the screen divided by the scale:
        // 540 x 960 at 0.5 is 1080 x 1920. Its world corners are still in screen pixels, from the
        // origin at the lower left to the full size at the upper right.
        EXPECT_TRUE(Near(Vec3(root.size()), Vec3(Vec2{float(c.width), float(c.height)} / c.scale), 1e-3f));
        Vec3 corners[4];
        root.GetWorldCorners(corners);
        EXPECT_TRUE(Near(corners[0], Vec3::zero(), 1e-3f));
        EXPECT_TRUE(Near(corners[2], Vec3{float(c.width), float(c.height), 0.0f}, 1e-3f));
    }
}

TEST_F(CanvasTest, DrawsParentsBeforeChildrenAndMergesNeighboursOfOneMaterial) {
    auto sprite = Sprite::Create(Texture::Create(4, 4));
    Image& back = MakeImage("back", {540, 960}, {1080, 1920});
    back.color(Color::red());
    MakeImage("child", {50, 50}, {100, 100}, &back.transform());
    Image& picture = MakeImage("picture", {200, 200}, {100, 100});
    picture.sprite(sprite);
    // This image comes after the sprite in paint order. Joining it to the first batch would save a
    // draw but would put it under the sprite.
    Image& after = MakeImage("after", {400, 400}, {100, 100});
    Image& hidden = MakeImage("hidden", {400, 400}, {100, 100});
    MakeImage("underHidden", {0, 0}, {10, 10}, &hidden.transform());
    hidden.gameObject().SetActive(false);
    MakeImage("disabled", {400, 400}, {100, 100}).enabled(false);

    const auto batches = Build();
    // back + child share the plain material; the sprite breaks the run; after starts a new one.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].material, back.material());
    // Two quads. Vertices 0 to 3 are the red parent and 4 to 7 the white child, so the colours
    // show the order inside the batch.
    ASSERT_EQ(batches[0].vertices.size(), 8u);
    EXPECT_EQ(batches[0].vertices[0].color, Color::red());
    EXPECT_EQ(batches[0].vertices[4].color, Color::white());
    EXPECT_TRUE(Near(batches[0].vertices[4].position, Vec3{0, 0, 0}));  // the child sits at the back's lower left
    EXPECT_EQ(batches[1].material, picture.material());
    EXPECT_EQ(batches[1].material->shader(), "Unlit");
    EXPECT_EQ(batches[1].material->mainTexture(), sprite->texture);
    EXPECT_TRUE(batches[1].material->transparent());
    EXPECT_EQ(batches[2].material, after.material());
    EXPECT_EQ(batches[2].vertices.size(), 4u);  // neither the inactive subtree nor the disabled image
}

TEST_F(CanvasTest, ImagesOfOneSpriteShareOneMaterialAndOneDrawCall) {
    auto sprite = Sprite::Create(Texture::Create(4, 4), Sprite::kDistanceShader);
    for (int i = 0; i < 3; ++i) MakeImage("i" + std::to_string(i), {100.0f * i, 0}, {50, 50}).sprite(sprite);
    const auto batches = Build();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].material->shader(), "Distance");
    // Three quads of six indices each.
    EXPECT_EQ(batches[0].indices.size(), 18u);
}

// What the canvas collected of its tree must follow every kind of change between frames.
TEST_F(CanvasTest, FollowsChangesToTheTreeBetweenFrames) {
    // Gives the paint order as a string, one digit for each quad, read from the red channel of its
    // first vertex.
    const auto drawn = [this] {
        std::string order;
        for (const Geometry& g : Build())
            for (size_t v = 0; v < g.vertices.size(); v += 4) order += char('0' + int(g.vertices[v].color.r * 10.0f));
        return order;
    };
    std::vector<Image*> images;
    for (int i = 0; i < 4; ++i) {
        images.push_back(&MakeImage("i" + std::to_string(i), {100, 100}, {10, 10}));
        // The extra 0.01 keeps the truncation in drawn() from slipping to the digit below: image 2
        // has red 0.21, which becomes 2.1 and then 2.
        images.back()->color(Color{0.1f * float(i) + 0.01f, 0, 0, 1});
    }
    EXPECT_EQ(drawn(), "0123");
    images[3]->transform().SetAsFirstSibling();
    EXPECT_EQ(drawn(), "3012");
    // Image 0 is now a child of image 2, so it is drawn straight after it: 3, 1, then 2 with its
    // child 0.
    images[0]->transform().SetParent(&images[2]->transform(), false);
    EXPECT_EQ(drawn(), "3120");
    images[1]->enabled(false);
    scene.DestroyImmediate(images[3]->gameObject());
    EXPECT_EQ(drawn(), "20");
    MakeImage("new", {0, 0}, {10, 10}).color(Color{0.51f, 0, 0, 1});
    // Hiding image 2 takes its child 0 along. Image 1 is disabled and 3 destroyed, so the new
    // image is the one left.
    images[2]->gameObject().SetActive(false);
    EXPECT_EQ(drawn(), "5");

    // A copy of a drawn widget is drawn and hit on its own.
    images[2]->gameObject().SetActive(true);
    Image& copy = scene.Instantiate(*images[2], &canvas->transform());
    copy.rectTransform().anchoredPosition({500, 500});
    EXPECT_EQ(drawn(), "20520");  // the copy brings its child along
    // The copied child keeps its offset of about 100 units from its small parent, so this point
    // hits the copy alone.
    const auto hits = EventSystem::RaycastAll({500, 500});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &copy);
}

// The draw list hands each frame's batches back; the next frame draws into their buffers.
TEST_F(CanvasTest, BatchesHandedBackAreDrawnIntoAgainWithNothingLeftOver) {
    auto sprite = Sprite::Create(Texture::Create(4, 4));
    MakeImage("a", {100, 100}, {10, 10});
    Image& b = MakeImage("b", {200, 200}, {10, 10});
    b.sprite(sprite);
    Image& c = MakeImage("c", {300, 300}, {10, 10});

    Geometry others;  // another renderer's, built before the canvas
    others.vertices.resize(3);
    others.indices = {0, 1, 2};
    std::vector<Geometry> built{others};
    canvas->BuildGeometry(built);
    ASSERT_EQ(built.size(), 4u);
    // The second argument is the index of the first batch to take back. Batches before it belong
    // to someone else and must stay untouched.
    canvas->RecycleGeometry(built, 1);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].indices.size(), 3u);

    struct Frame {
        const char* change;
        std::function<void()> apply;
        std::vector<float> firstX;  // each batch's first vertex, left edge
        std::vector<size_t> vertices;
    };
    // The frames run in order on the same widgets, so each change starts from the state the last
    // one left. An image's left edge is its centre less half its width of 10, so 100 gives 95.
    const Frame frames[] = {
        {"unchanged", [] {}, {95, 195, 295}, {4, 4, 4}},
        {"one run of a material", [&] { b.sprite(nullptr); }, {95}, {12}},
        {"two runs again, one image fewer", [&] { b.sprite(sprite); c.gameObject().SetActive(false); }, {95, 195},
         {4, 4}},
        {"more runs than buffers kept", [&] {
             c.gameObject().SetActive(true);
             MakeImage("d", {400, 400}, {10, 10}).sprite(sprite);
         }, {95, 195, 295, 395}, {4, 4, 4, 4}},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.change);
        frame.apply();
        // BuildGeometry appends, so what is still in the list, such as the other renderer's batch,
        // would upset the counts.
        built.clear();
        canvas->BuildGeometry(built);
        ASSERT_EQ(built.size(), frame.firstX.size());
        for (size_t i = 0; i < built.size(); ++i) {
            EXPECT_EQ(built[i].vertices.size(), frame.vertices[i]);
            // Reused buffers must not keep the indices of a larger earlier batch, such as the
            // merged one of twelve vertices.
            EXPECT_EQ(built[i].indices.size(), frame.vertices[i] / 4 * 6);
            EXPECT_NEAR(built[i].vertices[0].position.x, frame.firstX[i], 1e-3f);
        }
        canvas->RecycleGeometry(built, 0);
        EXPECT_TRUE(built.empty());
    }
}

TEST_F(CanvasTest, GeometryIsInScreenPixelsWhateverTheScale) {
    Screen::size(540, 960);  // scale 0.5
    Image& full = MakeImage("full", {0, 0}, {0, 0});
    // With anchors at opposite corners and no size of its own, the image fills the root, which is
    // 1080 x 1920 canvas units at this scale.
    full.rectTransform().anchorMin(Vec2::zero());
    full.rectTransform().anchorMax(Vec2::one());
    full.rectTransform().anchoredPosition(Vec2::zero());
    const auto batches = Build();
    ASSERT_EQ(batches.size(), 1u);
    // Geometry left in canvas units would cover four times this area.
    EXPECT_NEAR(test::Area(batches), 540.0f * 960.0f, 1.0f);
    EXPECT_TRUE(Near(batches[0].vertices[2].position, Vec3{540, 960, 0}, 1e-3f));
}

}  // namespace
}  // namespace ws
