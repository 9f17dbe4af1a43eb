#include <gtest/gtest.h>

#include <algorithm>

#include "content/GameSprites.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

// Checks every sprite the game asks for: a distance field that fades out before the texture's
// edge (nothing clipped), a solid inside somewhere, and nine-slice borders that fit.
TEST(GameSprites, PaintsEveryNamedSpriteCleanly) {
    const std::vector<std::string> expected{"coin", "gift",  "items", "badge",   "gear",  "finger",
                                            "ribbon", "panel", "button", "circle", "bar",   "barFill",
                                            "check", "lock",  "star",  "arrow",   "close", "chest"};
    auto names = GameSprites::names();
    EXPECT_EQ(names, expected);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto sprite = GameSprites::Get(name);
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

TEST(GameSprites, PaintGivesAFreshCopyOfWhatGetKeeps) {
    const auto kept = GameSprites::Get("lock");
    const auto fresh = GameSprites::Paint("lock");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept);
    EXPECT_NE(fresh->texture, kept->texture);
    EXPECT_EQ(fresh->texture->pixels(), kept->texture->pixels());
    EXPECT_EQ(GameSprites::Get("lock"), kept) << "painting anew leaves the kept one in place";
}

TEST(GameSprites, UnknownNamesGiveNullAndALine) {
    for (const auto& find : {GameSprites::Get, GameSprites::Paint}) {
        test::LogCapture log;
        EXPECT_EQ(find("dragon"), nullptr);
        EXPECT_TRUE(log.Logged("dragon"));
    }
}

}  // namespace
}  // namespace ws
