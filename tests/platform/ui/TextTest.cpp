/*
 * Checks how a Text component turns its string and settings into geometry and reports its size.
 * Label puts a Text on a new interface object in the fixture's scene, and Populate then appends
 * quads to the caller's list, joining a batch that uses the same material. Plain texts draw with
 * the font's shared material, while an outline gives a text a material of its own. The default
 * font size of 36 enters many of the expected values.
 */
#include <gtest/gtest.h>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace ws {
namespace {

class TextTest : public ::testing::Test {
protected:
    // The size matters to the tests on wrapping and best fit, which measure against this rect.
    Text& Label(std::string content, Vec2 size = {400, 100}) {
        GameObject& object = scene.CreateUIObject("label");
        object.rectTransform()->sizeDelta(size);
        Text& text = object.AddComponent<Text>();
        text.text(std::move(content));
        return text;
    }

    Scene scene;
};

TEST_F(TextTest, DrawsOneQuadPerVisibleGlyphIntoTheAtlas) {
    Text& text = Label("$12 +5%");
    text.color(Color(1, 0.5f, 0, 1));
    std::vector<Geometry> out;
    text.Populate(out);
    ASSERT_EQ(out.size(), 1u);
    const Geometry& g = out[0];
    // Six visible characters, with four corners and two triangles apiece.
    EXPECT_EQ(g.vertices.size(), 6u * 4u) << "the space draws nothing";
    EXPECT_EQ(g.indices.size(), 6u * 6u);
    EXPECT_EQ(g.material->shader(), "Distance");
    EXPECT_TRUE(g.material->transparent());
    EXPECT_EQ(g.material->mainTexture(), text.font()->atlas());
    for (const GeometryVertex& v : g.vertices) {
        // The tint travels in the vertices and not in the material, so it does not stand in the
        // way of sharing one.
        EXPECT_EQ(v.color, Color(1, 0.5f, 0, 1));
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
    // The first quad samples exactly its glyph's texels.
    const Font::Glyph& dollar = text.font()->GetGlyph(U'$');
    const auto& atlas = *text.font()->atlas();
    // Multiplying by the atlas size turns the 0..1 coordinates back into texels. Vertex 0 lies on
    // the glyph's left edge and vertex 2 on its upper one.
    EXPECT_FLOAT_EQ(g.vertices[0].uv.x * static_cast<float>(atlas.width()), dollar.pixels.x);
    EXPECT_FLOAT_EQ(g.vertices[2].uv.y * static_cast<float>(atlas.height()), dollar.pixels.yMax());

    // Quads follow the object on screen.
    text.rectTransform().anchoredPosition({30, 40});
    // A fresh list, because Populate adds to what is already there and the first quads are needed
    // for the comparison.
    std::vector<Geometry> moved;
    text.Populate(moved);
    const Vec3 shift = moved[0].vertices[0].position - g.vertices[0].position;
    EXPECT_NEAR(shift.x, 30, 1e-3f);
    EXPECT_NEAR(shift.y, 40, 1e-3f);

    text.text("");
    std::vector<Geometry> none;
    text.Populate(none);
    // An empty text adds no batch at all, not one without vertices.
    EXPECT_TRUE(none.empty());
}

TEST_F(TextTest, PlainTextsShareAMaterialAndOutlinedOnesHaveTheirOwn) {
    Text& a = Label("one");
    Text& b = Label("two");
    Text& outlined = Label("three");
    outlined.outlineColor(Color::black());
    outlined.outlineWidth(3.0f);
    std::vector<Geometry> out;
    a.Populate(out);
    b.Populate(out);
    outlined.Populate(out);
    ASSERT_EQ(out.size(), 2u) << "the plain texts batch into one draw";
    EXPECT_EQ(out[0].material, a.font()->material());
    const auto& own = out[1].material;
    EXPECT_NE(own, a.font()->material());
    EXPECT_EQ(own->GetColor("_OutlineColor"), Color::black());
    // The width is given in interface units: dividing by the font size makes it a fraction of an
    // em, and distancePerEm converts that to the units of the distance field. Here it is 3 / 36,
    // or 0.083 em; at size 72 the same outline is half that.
    EXPECT_NEAR(own->GetFloat("_OutlineWidth"), 3.0f / 36.0f * a.font()->distancePerEm(), 1e-5f);
    EXPECT_EQ(own->mainTexture(), a.font()->atlas());
    EXPECT_FALSE(a.font()->material()->HasFloat("_OutlineWidth")) << "the shared material is left alone";

    outlined.fontSize(72);  // distance units follow the drawn size
    EXPECT_NEAR(outlined.material()->GetFloat("_OutlineWidth"), 3.0f / 72.0f * a.font()->distancePerEm(), 1e-5f);
    outlined.outlineWidth(1000);
    // The converted width is capped: 1000 / 72 is almost 14 em, far beyond what the field can
    // hold.
    EXPECT_EQ(outlined.material()->GetFloat("_OutlineWidth"), 0.5f);
    outlined.outlineWidth(0);
    // Without an outline the text returns to the shared material and can batch with plain texts
    // again.
    EXPECT_EQ(outlined.material(), a.font()->material());
}

TEST_F(TextTest, ReportsItsRenderedSize) {
    Text& text = Label("Score", {150, 500});
    Font& font = *text.font();
    const float line = (font.ascent() - font.descent()) * 36.0f;
    const float score = text.preferredWidth();
    // These two bounds make the rest meaningful: one word must fit the 150 wide rect, and two
    // words, each over 75, must not.
    ASSERT_GT(score, 75.0f);
    ASSERT_LT(score, 150.0f);
    EXPECT_NEAR(text.preferredHeight(), line, 1e-3f);

    text.text("Score Score");
    EXPECT_GT(text.preferredWidth(), 2 * score) << "the width is measured unwrapped";
    EXPECT_NEAR(text.preferredHeight(), line + font.lineHeight() * 36.0f, 1e-3f) << "wrapped in the rect: two lines";
    text.wrap(false);
    EXPECT_NEAR(text.preferredHeight(), line, 1e-3f);
    text.fontSize(72);
    // Twice the size and two words give four times the width, and the space between them adds a
    // little more.
    EXPECT_GT(text.preferredWidth(), 4 * score);
}

TEST_F(TextTest, BestFitShrinksToTheRect) {
    Text& text = Label("Tap to continue your journey", {200, 60});
    text.resizeTextForBestFit(true);
    text.resizeTextMinSize(10);
    text.resizeTextMaxSize(80);
    const float size = text.drawnFontSize();
    EXPECT_LT(size, 36.0f);
    EXPECT_GE(size, 10.0f);
    text.text("Go");
    EXPECT_GT(text.drawnFontSize(), size) << "short texts grow up to the maximum";
    text.resizeTextForBestFit(false);
    // Best fit leaves the set font size untouched, so switching it off brings 36 back.
    EXPECT_EQ(text.drawnFontSize(), 36.0f);
}

TEST_F(TextTest, MissingGlyphsLeaveAGap) {
    Text& spaced = Label("A B");
    // The three bytes are U+E000 in UTF-8. The literal is split because a hex escape takes in
    // every hex digit that follows, and B is one.
    Text& missing = Label("A\xEE\x80\x80" "B");  // U+E000 is not in the face
    std::vector<Geometry> a, b;
    spaced.Populate(a);
    missing.Populate(b);
    ASSERT_EQ(b[0].vertices.size(), 8u);
    // Vertex 4 opens the second quad, the B. Its equal position shows that a missing glyph
    // advances the pen as far as a space does.
    EXPECT_NEAR(b[0].vertices[4].position.x, a[0].vertices[4].position.x, 1e-3f);
}

TEST_F(TextTest, CopiesKeepTheirSettings) {
    Text& text = Label("copy me");
    text.outlineWidth(2);
    text.alignment(TextAnchor::MiddleCenter);
    Text& copy = scene.Instantiate(text);
    EXPECT_EQ(copy.text(), "copy me");
    EXPECT_EQ(copy.alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(copy.outlineWidth(), 2);
    copy.outlineColor(Color::red());
    // Were the outline material shared between copies, recolouring one would recolour the other.
    EXPECT_NE(text.material()->GetColor("_OutlineColor"), Color::red()) << "the copy's outline is its own";
}

}  // namespace
}  // namespace ws
