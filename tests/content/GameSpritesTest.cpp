/*
 * Reads the painted sprites back pixel by pixel and judges them by alpha alone: next to nothing
 * round the rim, full somewhere inside. Sprites are reached by name through Get, which hands out
 * the same object each time, or through Paint, which makes a separate one with equal pixels. The
 * tests share no fixture, only what Get keeps between calls, so none of them may count on being
 * the first to ask for a sprite.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/looks/GameSprites.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

// Checks every sprite the game asks for: a distance field that fades out before the texture's
// edge (nothing clipped), a solid inside somewhere, and nine-slice borders that fit.
TEST(GameSprites, PaintsEveryNamedSpriteCleanly) {
    // Compared entry by entry, so the order counts as well: a sprite that is added or moved needs
    // the same change here.
    const std::vector<std::string> expected{"coin", "gift",  "items", "badge",   "gear",  "finger",
                                            "ribbon", "panel", "button", "circle", "bar",   "barFill",
                                            "check", "lock",  "star",  "arrow",   "close", "chest", "chips"};
    auto names = GameSprites::names();
    EXPECT_EQ(names, expected);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto sprite = GameSprites::Get(name);
        // The lines below dereference the sprite, so a null ends the whole test and the names
        // after it go unchecked.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(GameSprites::Get(name), sprite) << "painted once";
        EXPECT_EQ(sprite->name, name);
        EXPECT_EQ(sprite->material, Sprite::kDistanceShader);
        const Texture& texture = *sprite->texture;
        ASSERT_GT(texture.width(), 0);
        float edge = 0;
        float inside = 0;
        for (int y = 0; y < texture.height(); ++y)
            for (int x = 0; x < texture.width(); ++x) {
                const float a = texture.GetPixel(x, y).a;
                inside = std::max(inside, a);
                if (x == 0 || y == 0 || x == texture.width() - 1 || y == texture.height() - 1) edge = std::max(edge, a);
            }
        EXPECT_LT(edge, 0.1f) << "the shapes keep clear of the edge";
        EXPECT_EQ(inside, 1.0f);
        const Sprite::Border& b = sprite->border;
        EXPECT_LE(b.left + b.right, sprite->rect.width);
        EXPECT_LE(b.bottom + b.top, sprite->rect.height);
    }
    for (const char* sliced : {"ribbon", "panel", "button", "bar", "barFill"})
        EXPECT_GT(GameSprites::Get(sliced)->border.left, 0.0f) << sliced;
}

// The debris sheet is drawn a tile at a time: a chip reaching into its neighbour's tile would
// show there as a sliver at the edge of another chip.
TEST(GameSprites, EachChipKeepsInsideItsTile) {
    const Texture& sheet = *GameSprites::Get("chips")->texture;
    const int tile = sheet.width() / 2;
    ASSERT_EQ(sheet.height(), 2 * tile);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            SCOPED_TRACE(testing::Message() << "tile " << column << ", " << row);
            float edge = 0, inside = 0;
            for (int y = row * tile; y < (row + 1) * tile; ++y)
                for (int x = column * tile; x < (column + 1) * tile; ++x) {
                    const float a = sheet.GetPixel(x, y).a;
                    inside = std::max(inside, a);
                    // The remainder is the place within the tile: with tiles 64 wide, x = 64 gives
                    // 0 and x = 127 gives 63, the two rims of the second column.
                    const bool rim = x % tile == 0 || y % tile == 0 || x % tile == tile - 1 || y % tile == tile - 1;
                    if (rim) edge = std::max(edge, a);
                }
            EXPECT_LT(edge, 0.1f);
            EXPECT_EQ(inside, 1.0f);
        }
}

TEST(GameSprites, PaintGivesAFreshCopyOfWhatGetKeeps) {
    const auto kept = GameSprites::Get("lock");
    const auto fresh = GameSprites::Paint("lock");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept);
    // Two sprites sharing one texture would pass the check above, so the textures are told apart
    // too.
    EXPECT_NE(fresh->texture, kept->texture);
    EXPECT_EQ(fresh->texture->pixels(), kept->texture->pixels());
    EXPECT_EQ(GameSprites::Get("lock"), kept) << "painting anew leaves the kept one in place";
}

TEST(GameSprites, UnknownNamesGiveNullAndALine) {
    for (const auto& find : {GameSprites::Get, GameSprites::Paint}) {
        // A new capture for each function, so the line logged by Get cannot answer for Paint.
        test::LogCapture log;
        EXPECT_EQ(find("dragon"), nullptr);
        EXPECT_TRUE(log.Logged("dragon"));
    }
}

}  // namespace
}  // namespace ws
