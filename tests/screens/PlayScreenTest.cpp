/*
 * Checks the play screen in a small hand-built scene instead of the full game: its stage bars,
 * release prompt, finger tutorial and client panel. A test calls Intro, makes its changes, and
 * steps the frame loop by fixed frames, so that delays and tweens can be checked at exact moments.
 * The panel takes its client and weapon from the Game object and reacts to the deviation of the
 * live weapon's blade, which the tests alter directly. Time, tweens and storage are shared by the
 * whole process, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/clients/ClientPortraits.h"
#include "content/scene/PlayScreenLayout.h"
#include "core/Data.h"
#include "core/Game.h"
#include "geometry/Blade.h"
#include "platform/engine/FrameLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "screens/ClientPanel.h"
#include "screens/PlayScreen.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// A scene with what the play screen reads: a camera, a game with one client and one weapon
// template (a blade and a grip), and the play screen in a portrait canvas.
class PlayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Tween::KillAll();
        Storage::Reset();
        Screen::size(1080, 1920);

        GameObject& eye = scene.CreateObject("Camera");
        eye.transform().position({0, 0.35f, -4.2f});
        eye.AddComponent<Camera>().isMain(true);

        GameObject& canvas = scene.CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        screen = &PlayScreenLayout::Build(scene, canvas.transform());

        GameObject& gameObject = scene.CreateObject("Game");
        // Kept inactive while it is filled, because the game makes its live weapon as it wakes and
        // needs the client and the set to be there already. Activating it earlier would wake an
        // empty game.
        gameObject.SetActive(false);
        game = &gameObject.AddComponent<Game>();
        game->lockedMaterial = Material::Create("Unlit");
        game->clients.push_back(Ada());
        Set set;
        // Has to follow the setting of the locked material, which MakeWeapon copies from the game.
        set.weapons.emplace_back(&MakeWeapon());
        game->sets.push_back(set);
        gameObject.SetActive(true);
        ASSERT_TRUE(game->weapon && game->weapon->blade) << "the live copy of the weapon finds its blade as it wakes";
    }
    void TearDown() override {
        scene.Build();
        Tween::KillAll();
        Storage::Reset();
        Time::Reset();
    }

    // Painted once: the faces are plain values the tests only compare.
    static const Client& Ada() {
        // Built on the first call and then shared by the tests, which is possible because it is
        // const and handed out by reference.
        static const Client client =
            ClientPortraits::Paint({"Ada", {0.95f, 0.8f, 0.66f}, {0.3f, 0.2f, 0.1f}, {0.2f, 0.4f, 0.7f}, {0.2f, 0.5f, 0.8f}});
        return client;
    }

    // Blade and grip meet at the root's origin: the blade is 1 high around 0.5, so it spans 0 to
    // 1, and the grip is 0.5 high around -0.25, so it spans -0.5 to 0.
    Weapon& MakeWeapon() {
        GameObject& root = scene.CreateTemplate("Knife");
        Weapon& weapon = root.AddComponent<Weapon>();
        weapon.lockedMaterial = game->lockedMaterial;  // as the weapon factory hands it over
        GameObject& blade = scene.CreateObject("Blade", &root.transform());
        blade.transform().localPosition({0, 0.5f, 0});
        blade.AddComponent<MeshFilter>(Primitives::Cube({0.3f, 1.0f, 0.05f}));
        blade.AddComponent<MeshRenderer>(Material::Create("Lit"));
        blade.AddComponent<Blade>();
        GameObject& grip = scene.CreateObject("Grip", &root.transform());
        grip.transform().localPosition({0, -0.25f, 0});
        grip.AddComponent<MeshFilter>(Primitives::Cube({0.1f, 0.5f, 0.1f}));
        grip.AddComponent<MeshRenderer>(Material::Create("Lit"));
        return weapon;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(FrameLoop::kHeadlessFrameTime);
    }
    // Counts 60 frames to the second and rounds to the nearest, so 0.3 s becomes 18 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Slider& Bar(int index) { return *screen->stages.at(static_cast<size_t>(index)); }
    bool PromptShown() const { return screen->release->gameObject().activeInHierarchy(); }
    ClientPanel& panel() const { return *screen->client; }
    Blade& liveBlade() const { return *game->weapon->blade; }

    // Declared before the loop, which is constructed from it; members are initialised in this
    // order.
    Scene scene;
    FrameLoop loop{scene};
    PlayScreen* screen = nullptr;
    Game* game = nullptr;
};

TEST_F(PlayScreenTest, PrepareStagesMakesExactlyTheBarsAskedForAllEmpty) {
    screen->Intro();
    EXPECT_FALSE(screen->stagePrefab->gameObject().activeSelf()) << "the template is kept hidden";

    screen->PrepareStages(5);
    ASSERT_EQ(screen->stages.size(), 5u);
    // A copy of the references, kept to tell afterwards which bars survived and which were
    // destroyed.
    std::vector<Ref<Slider>> five = screen->stages;
    for (const Ref<Slider>& bar : five) {
        EXPECT_NE(bar.get(), screen->stagePrefab.get());
        EXPECT_EQ(bar->transform().parent(), &screen->progressGrid->transform());
        EXPECT_TRUE(bar->gameObject().activeInHierarchy());
    }
    // Fills two bars that will survive the next call, so the check for empty bars has something to
    // catch.
    screen->UpdateStage(3, 0.6f);
    screen->UpdateStage(4, 1.0f);

    screen->PrepareStages(3);
    ASSERT_EQ(screen->stages.size(), 3u);
    // Going from five to three drops bars 0 and 1 from the front, so old bar 2 becomes the new bar
    // 0.
    EXPECT_EQ(screen->stages[0], five[2]) << "the first bars go";
    EXPECT_EQ(screen->stages[2], five[4]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bar(i).value(), 0.0f) << i;
    // The dropped bars leave the list at once, but their objects are checked for only after a
    // frame has passed.
    Frames(1);
    EXPECT_FALSE(five[0]);
    EXPECT_FALSE(five[1]);

    screen->PrepareStages(0);
    EXPECT_TRUE(screen->stages.empty());
}

TEST_F(PlayScreenTest, AFullBarPunchesOnceAndNeverChangesAgain) {
    screen->Intro();
    screen->PrepareStages(3);
    Slider& bar = Bar(1);
    Transform& t = bar.transform();

    screen->UpdateStage(1, 0.5f);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    EXPECT_FALSE(Tween::IsTweening(t));

    screen->UpdateStage(1, 0.98f);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f) << "0.98 counts as complete";
    Frames(6);
    // Noted in the middle of the punch. No frame runs before the comparison below, so the scale
    // could differ only if one of the later updates touched it.
    const Vec3 punched = t.localScale();
    EXPECT_GT(punched.x, 1.01f) << "punching";

    for (float later : {0.3f, 0.99f, 1.0f}) screen->UpdateStage(1, later);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    EXPECT_EQ(t.localScale(), punched) << "no second punch restarting from (1, 1, 1)";
    // Long enough for the punch to end, which must bring the scale back to exactly one.
    Seconds(0.6f);
    EXPECT_EQ(t.localScale(), Vec3::one());

    screen->UpdateStage(7, 0.5f);  // no such bar: nothing
    screen->UpdateStage(-1, 0.5f);
}

TEST_F(PlayScreenTest, OnLevelOneThePromptFollowsEachOfTheFirstThreeFullBars) {
    screen->Intro();
    screen->PrepareStages(5);
    // Each round looks 0.4 s and then 0.6 s after the bar fills, on either side of the half-second
    // delay. Stages 0 to 2 show the prompt and 3 and 4 do not; selecting the next stage hides it
    // again for the following round.
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        screen->SelectStage(stage);
        EXPECT_FALSE(PromptShown());
        screen->UpdateStage(stage, 1.0f);
        Seconds(0.4f);
        EXPECT_FALSE(PromptShown()) << "not before half a second";
        Seconds(0.2f);
        EXPECT_EQ(PromptShown(), stage <= 2);
    }
    screen->SelectStage(0);
    EXPECT_FALSE(PromptShown()) << "selecting the next stage hides it";
}

TEST_F(PlayScreenTest, SelectingTheNextStageInTimeCancelsThePrompt) {
    screen->Intro();
    screen->PrepareStages(3);
    screen->UpdateStage(0, 1.0f);
    // Still inside the half-second delay, so the prompt is pending but not yet shown. The full
    // second after the selection is more than it would have needed.
    Seconds(0.3f);
    screen->SelectStage(1);
    Seconds(1.0f);
    EXPECT_FALSE(PromptShown());
}

TEST_F(PlayScreenTest, NoPromptAfterLevelOne) {
    // Saved before Intro, so the screen comes up on the second level with the same full bar that
    // would bring the prompt on the first.
    Data::weapon(1);  // level 2
    screen->Intro();
    screen->PrepareStages(3);
    screen->UpdateStage(0, 1.0f);
    Seconds(1.0f);
    EXPECT_FALSE(PromptShown());
}

TEST_F(PlayScreenTest, SelectStageEnlargesOnlyTheCurrentBar) {
    screen->Intro();
    screen->PrepareStages(3);
    screen->SelectStage(1);
    // Gives the scaling time to finish, since the sizes are compared exactly. The current bar
    // grows in height alone.
    Seconds(0.3f);
    EXPECT_EQ(Bar(0).transform().localScale(), Vec3::one());
    EXPECT_EQ(Bar(1).transform().localScale(), Vec3(1, 1.5f, 1));
    screen->SelectStage(2);
    Seconds(0.3f);
    EXPECT_EQ(Bar(1).transform().localScale(), Vec3::one());
    EXPECT_EQ(Bar(2).transform().localScale(), Vec3(1, 1.5f, 1));
}

TEST_F(PlayScreenTest, TheFingerLoopsUntilATouchAndComesBackForSharpening) {
    screen->Intro();
    RectTransform& finger = *screen->finger;
    EXPECT_TRUE(screen->tutorial->gameObject().activeInHierarchy());
    Seconds(1.0f);  // a quarter of the loop: out on the left wing of the eight
    EXPECT_LT(finger.localPosition().x, -100.0f);
    Seconds(3.0f);  // round again
    // Four seconds make one full loop, so the finger is near its first point again. The distance
    // of 15 allows for frames that do not end exactly on it.
    EXPECT_LT(Vec3::Distance(finger.localPosition(), PlayScreen::kFingerPath[0]), 15.0f);

    screen->HideTutorial();
    EXPECT_FALSE(screen->tutorial->gameObject().activeInHierarchy());
    // Hiding has to stop the movement too, not just the picture.
    EXPECT_FALSE(Tween::IsTweening(finger));

    Seconds(0.5f);
    screen->ShowTutorial();
    EXPECT_TRUE(screen->tutorial->gameObject().activeInHierarchy());
    // Compared before a frame has run, so the position is the one ShowTutorial itself set and not
    // a point along the way.
    EXPECT_EQ(finger.localPosition(), PlayScreen::kFingerPath[0]) << "it starts over from the first point";
    Seconds(0.5f);
    EXPECT_TRUE(Tween::IsTweening(finger));
}

TEST_F(PlayScreenTest, TheClientFaceFollowsTheDeviationOnceASecond) {
    const Client& client = game->client;
    screen->Intro();
    EXPECT_EQ(panel().portrait->sprite(), client.normal);
    struct Step {
        float change;
        const std::shared_ptr<Sprite>* face;
    };
    // The face depends on the change since the last look, one second earlier: a fall of more than
    // 0.02 is happy, a rise of more than 0.02 is sad, and anything between is normal. The changes
    // add up from 2.0 to 1.5, 1.52, 1.82, 1.805 and 1.784.
    const Step steps[] = {
        {-0.5f, &client.happy},   // the deviation fell
        {+0.02f, &client.normal},  // within 0.02: steady
        {+0.3f, &client.sad},
        {-0.015f, &client.normal},
        {-0.021f, &client.happy},
    };
    liveBlade().shape.delta = 2.0f;
    // The panel's memory is set to the same value as the blade, so that the first step is measured
    // from a known start.
    panel().lastDelta = 2.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        liveBlade().shape.delta += step.change;
        Seconds(1.0f);
        EXPECT_EQ(panel().portrait->sprite(), *step.face);
    }

    screen->Outro();
    // A rise this large would turn the face sad if the panel were still looking.
    liveBlade().shape.delta += 1.0f;
    Seconds(2.0f);
    EXPECT_FALSE(panel().IsInvoking("ReactToProgress")) << "no reaction while hidden";
    EXPECT_EQ(panel().portrait->sprite(), client.happy);

    // A value outside the known emotions, which must leave the portrait as it was.
    panel().ShowEmotion(static_cast<Emotion>(7));
    EXPECT_EQ(panel().portrait->sprite(), client.happy) << "no emotion, no change";
}

TEST_F(PlayScreenTest, TheSilhouetteIsALockedCopyFittedIntoItsFrameOnScreen) {
    screen->Intro();
    Frames(2);
    Weapon* shown = panel().weapon.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, game->weapon.get());
    EXPECT_EQ(shown->transform().parent(), panel().holder.get());
    EXPECT_EQ(shown->GetComponentInChildren<Blade>(), nullptr) << "a model only";
    for (MeshRenderer* renderer : shown->gameObject().GetComponentsInChildren<MeshRenderer>())
        EXPECT_EQ(renderer->sharedMaterials().at(0), game->lockedMaterial);

    const Camera& camera = *Camera::main();
    Vec3 corners[4];
    // Corner 0 holds the lower bounds and corner 2 the upper ones. They are compared directly with
    // projected pixels, with one pixel to spare on each side.
    panel().frame->GetWorldCorners(corners);
    const Bounds bounds = shown->GetBounds();
    // The three low bits of the number choose the sign on x, y and z, which runs through all eight
    // corners of the box: 5 is binary 101, so +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 e = bounds.extents();
        const Vec3 point = bounds.center + Vec3((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y, (corner & 4) ? e.z : -e.z);
        const Vec3 pixel = camera.WorldToScreenPoint(point);
        EXPECT_GE(pixel.x, corners[0].x - 1);
        EXPECT_LE(pixel.x, corners[2].x + 1);
        EXPECT_GE(pixel.y, corners[0].y - 1);
        EXPECT_LE(pixel.y, corners[2].y + 1);
    }
    const Vec3 middle = camera.WorldToScreenPoint(bounds.center);
    EXPECT_NEAR(middle.x, (corners[0].x + corners[2].x) / 2, 2.0f);
    EXPECT_NEAR(middle.y, (corners[0].y + corners[2].y) / 2, 2.0f);
    const Vec3 top = camera.WorldToScreenPoint(bounds.center + Vec3(0, bounds.extents().y, 0));
    // Fitting inside would also hold for a tiny model, so the height is checked too: twice the
    // distance from middle to top must exceed three quarters of the frame.
    EXPECT_GT((top.y - middle.y) * 2, 0.75f * (corners[2].y - corners[0].y)) << "the weapon fills its frame";

    // A new level: the next showing takes a fresh copy and the old one goes.
    Ref<Weapon> old = shown;
    screen->Outro();
    EXPECT_FALSE(panel().holder->gameObject().activeInHierarchy()) << "hidden with the screen";
    screen->Intro();
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(panel().weapon);
    EXPECT_TRUE(panel().holder->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace ws
