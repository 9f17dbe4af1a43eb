/*
 * Paints client portraits in six hair styles, with and without beard and glasses, and compares the
 * three faces pixel by pixel. DifferentPixels reads the colours back from two sprites' textures,
 * and the tests set a lower bound on its count, so a face that ignores the emotion or the skin
 * colour fails. No reference picture is kept: a new way of painting passes as long as the faces
 * stay distinct, solid in the middle and clear of the canvas edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/clients/ClientPortraits.h"

namespace ws {
namespace {

// Pixels inside the portrait whose colour differs clearly between two paintings.
int DifferentPixels(const Sprite& a, const Sprite& b) {
    // Both loops take their bounds from the first texture, so the two must be of the same size.
    const Texture& ta = *a.texture;
    const Texture& tb = *b.texture;
    int count = 0;
    for (int y = 0; y < ta.height(); ++y)
        for (int x = 0; x < ta.width(); ++x) {
            const Color ca = ta.GetPixel(x, y), cb = tb.GetPixel(x, y);
            // A pixel solid in just one painting still goes on to the colour comparison.
            if (ca.a < 0.5f && cb.a < 0.5f) continue;  // outside both
            // The three differences are summed, so 0.09 in each channel (0.27) counts and 0.08 in
            // each (0.24) does not.
            if (std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b) > 0.25f) ++count;
        }
    return count;
}

TEST(ClientPortraits, PaintsThreeClearlyDifferentFacesForEveryLook) {
    for (const char* style : {"short", "long", "bald", "bun", "spiky", "hood"}) {
        for (const bool extras : {false, true}) {
            const ClientLook look{std::string("client ") + style, {0.85f, 0.64f, 0.5f}, {0.25f, 0.16f, 0.1f},
                                  {0.3f, 0.5f, 0.3f}, {0.8f, 0.3f, 0.3f}, style, extras, extras};
            SCOPED_TRACE(look.name + (extras ? " with beard and glasses" : ""));
            const Client client = ClientPortraits::Paint(look);
            EXPECT_EQ(client.name, look.name);
            for (const auto* face : {&client.happy, &client.normal, &client.sad}) {
                // ASSERT, because the face is dereferenced right below.
                ASSERT_NE(*face, nullptr);
                EXPECT_EQ((*face)->material, Sprite::kDistanceShader);
                const Texture& texture = *(*face)->texture;
                ASSERT_EQ(texture.width(), ClientPortraits::kSize);
                float edge = 0;
                // One index walks two rows and a column, which relies on a square canvas.
                for (int i = 0; i < texture.width(); ++i)
                    edge = std::max({edge, texture.GetPixel(i, 0).a, texture.GetPixel(0, i).a,
                                     texture.GetPixel(i, texture.height() - 1).a});
                EXPECT_LT(edge, 0.1f) << "nothing clipped at the canvas edge";
                EXPECT_EQ(texture.GetPixel(128, 128).a, 1.0f) << "solid in the middle";
            }
            EXPECT_EQ(client.happy->name, look.name + " happy");
            EXPECT_EQ(client.sad->name, look.name + " sad");
            // Brows, eyes and mouth change: hundreds of pixels each time.
            EXPECT_GT(DifferentPixels(*client.happy, *client.normal), 300);
            EXPECT_GT(DifferentPixels(*client.sad, *client.normal), 200);
            EXPECT_GT(DifferentPixels(*client.happy, *client.sad), 300);
        }
    }
}

TEST(ClientPortraits, TheLookShowsAndANonEmotionPaintsNothing) {
    ClientLook pale{"pale", {0.98f, 0.86f, 0.76f}, {0.9f, 0.8f, 0.4f}, {0.2f, 0.4f, 0.8f}, {0.2f, 0.6f, 0.4f}};
    ClientLook dark = pale;
    // Skin is the one field that differs, so the changed pixels below come from it alone.
    dark.skin = {0.42f, 0.27f, 0.18f};
    const auto a = ClientPortraits::PaintFace(pale, Emotion::Normal);
    const auto b = ClientPortraits::PaintFace(dark, Emotion::Normal);
    EXPECT_GT(DifferentPixels(*a, *b), 3000) << "the whole face takes the skin";
    EXPECT_EQ(ClientPortraits::PaintFace(pale, static_cast<Emotion>(3)), nullptr);
}

}  // namespace
}  // namespace ws
