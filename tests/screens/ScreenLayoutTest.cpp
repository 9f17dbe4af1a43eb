// The screens' resting layout against the coin pill, which stays up over every one of them: a
// title or ribbon that runs into it hides the balance or reads as one strip with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/BonusScreen.h"
#include "screens/GiftScreen.h"
#include "screens/Hud.h"
#include "screens/OutOfSight.h"
#include "screens/OverlayScreen.h"
#include "screens/SetsScreen.h"
#include "screens/UpgradeScreen.h"
#include "screens/WinScreen.h"
#include "support/GameFixture.h"

namespace ws {
namespace {

// Where a widget and everything under it draws, in screen pixels.
Rect Covered(const Transform& widget) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<const Transform*> open{&widget};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        if (const RectTransform* rect = t->gameObject().rectTransform()) {
            Vec3 corners[4];
            rect->GetWorldCorners(corners);
            for (const Vec3& c : corners) {
                x0 = std::min(x0, c.x);
                y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x);
                y1 = std::max(y1, c.y);
            }
        }
        for (const Transform* child : t->children()) open.push_back(child);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

struct Size {
    int width, height;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class ScreenLayoutTest : public test::GameFixture, public ::testing::WithParamInterface<Size> {
protected:
    struct Widget {
        const char* name;
        const RectTransform* rect;
    };

    void SetUp() override {
        Screen::size(GetParam().width, GetParam().height);
        Start();
        Run(2);
    }
    Hud& hud() { return *game().hud; }
    std::vector<Widget> Ribbons() {
        return {
            {"the sets screen's title", hud().setsScreen->title->transform().parent()->gameObject().rectTransform()},
            {"the bonus screen's title", hud().bonusScreen->ribbon.get()},
            {"the bonus screen's fail ribbon", hud().bonusScreen->ribbonFail.get()},
            {"the gift screen's ribbon", hud().giftScreen->ribbon.get()},
            {"the upgrade screen's ribbon", hud().upgradeScreen->ribbon.get()},
            {"the result's win ribbon", hud().winScreen->winRibbon->gameObject().rectTransform()},
            {"the result's loss ribbon", hud().winScreen->loseRibbon->gameObject().rectTransform()},
        };
    }
    static std::string Where(const Rect& r) {
        return "(" + std::to_string(r.xMin()) + ", " + std::to_string(r.yMin()) + ")-(" + std::to_string(r.xMax()) +
               ", " + std::to_string(r.yMax()) + ")";
    }
};

TEST_P(ScreenLayoutTest, NoTitleOrRibbonRunsIntoTheCoinPill) {
    const Rect pill = Covered(*hud().overlayScreen->coinCount->transform().parent());
    for (const Widget& widget : Ribbons()) {
        ASSERT_NE(widget.rect, nullptr) << widget.name;
        const Rect at = Covered(*widget.rect);
        EXPECT_FALSE(at.Overlaps(pill)) << widget.name << " at " << Where(at) << " against the pill's " << Where(pill);
    }
}

// A ribbon that leaves to a place still on the screen stops there in plain view and blinks out
// when its screen hides, wherever the layout happens to rest it.
TEST_P(ScreenLayoutTest, EveryRibbonWaitsWhollyOutOfSight) {
    const auto height = static_cast<float>(GetParam().height);
    const Rect screen(0, 0, static_cast<float>(GetParam().width), height);
    for (const Widget& widget : Ribbons()) {
        ASSERT_NE(widget.rect, nullptr) << widget.name;
        for (const bool nearerEdge : {false, true}) {
            const Vec3 local = OutOfSight(*widget.rect, nearerEdge);
            const Transform* parent = widget.rect->parent();
            const float rise = parent ? parent->TransformVector(local).y : local.y;
            Rect away = Covered(*widget.rect);
            away.y += rise;
            EXPECT_GE(std::abs(rise), height * 0.5f - 0.5f) << widget.name;
            EXPECT_FALSE(away.Overlaps(screen)) << widget.name << (nearerEdge ? ", by the nearer edge," : "")
                                                << " waits at " << Where(away);
            if (!nearerEdge) {
                EXPECT_GT(rise, 0.0f) << widget.name << " leaves upward";
            }
        }
    }
}

// A phone, a phone's full resolution and a squarer tablet.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::Values(Size{540, 960}, Size{1080, 1920}, Size{768, 1024}));

}  // namespace
}  // namespace ws
