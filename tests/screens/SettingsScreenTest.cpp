// The settings screen in the real game: the gear opens it over a held player, the switches save
// and report themselves and reach every sound and pulse, the back key leaves the credits first,
// and the credits list follows its text whatever the file holds.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Data.h"
#include "effects/Effect.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/haptics/HapticRecorder.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"
#include "screens/Hud.h"
#include "screens/SettingsScreen.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

using Credit = SettingsScreen::Credit;

// Feeds ReadCredits whole texts and compares the full list of records. Only a line feed ends a
// record, which is why a carriage return stays in the third field, and an empty line counts as a
// record with too few fields, so nothing after it is read.
TEST(CreditsText, RecordsEndAtTheFirstWithFewerThanThreeFields) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Credit> expected;
    };
    const Case cases[] = {
        {"a final line feed ends cleanly", "A;a;1\nB;b;2\n", {{"A", "a", "1"}, {"B", "b", "2"}}},
        {"no final line feed", "A;a;1\nB;b;2", {{"A", "a", "1"}, {"B", "b", "2"}}},
        {"two fields stop the list", "A;a;1\nB;b\nC;c;3\n", {{"A", "a", "1"}}},
        {"an empty line stops it too", "A;a;1\n\nC;c;3\n", {{"A", "a", "1"}}},
        {"fields past the third are dropped", "A;a;1;extra;more\n", {{"A", "a", "1"}}},
        {"empty fields are kept", ";;\n", {{"", "", ""}}},
        {"a carriage return stays in the record", "A;a;1\r\nB;b;2\r\n", {{"A", "a", "1\r"}, {"B", "b", "2\r"}}},
        {"nothing at all", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsScreen::ReadCredits(c.text), c.expected) << c.name;
}

// Checks both limits of ReadCredits, the number of records and the length of a field, and that
// each cut leaves a message in the log.
TEST(CreditsText, AHugeListIsCutToWhatCanBeShownAndSaysSo) {
    test::LogCapture log;
    // Records of about 33 bytes fill the megabyte, some thirty thousand of them, far beyond the
    // row limit. The number in each name is the text's length so far, so the first is "Asset 0".
    std::string many;
    while (many.size() < (1u << 20)) many += "Asset " + std::to_string(many.size()) + ";Someone;example.org\n";
    const std::vector<Credit> rows = SettingsScreen::ReadCredits(many);
    ASSERT_EQ(rows.size(), static_cast<size_t>(SettingsScreen::kMostRows));
    EXPECT_EQ(rows.front().assetName, "Asset 0");
    EXPECT_TRUE(log.Logged("only the first 200 are shown")) << "one record of 1 MB";

    // One 1 MB record: its fields are cut, never in the middle of a character.
    const std::string wide(1u << 19, 'w');
    const std::string accents(1u << 18, 'x');
    std::string umlauts;
    while (umlauts.size() < (1u << 18)) umlauts += "\xC3\xB6";  // ö
    // The single "x" puts every two-byte character at an odd offset, so a cut after an even number
    // of bytes falls inside one: four bytes would be x, C3, B6, C3.
    const std::vector<Credit> one = SettingsScreen::ReadCredits(wide + ";" + "x" + umlauts + ";" + accents);
    ASSERT_EQ(one.size(), 1u);
    // The three extra bytes are the ellipsis, which takes three bytes in UTF-8.
    EXPECT_LE(one[0].assetName.size(), SettingsScreen::kLongestField + 3);
    const std::string& author = one[0].author;
    EXPECT_EQ(author.substr(author.size() - 3), "\xE2\x80\xA6");
    // The byte just before the ellipsis is at size - 4. 0xC3 there would be the first half of a
    // character whose second half was cut off.
    EXPECT_NE(static_cast<unsigned char>(author[author.size() - 4]), 0xC3) << "no half character before the ellipsis";
    EXPECT_TRUE(log.Logged("cut short"));
}

// Plays a one-set game with a credits text of the test's choosing and works the settings through
// taps and the Escape key. Sounds are read from the active Effect, pulses from the recording
// haptics device and reports from the analytics output, so a test that needs to know what one
// action caused must clear or stop the earlier ones first.
class SettingsScreenTest : public test::GameFixture {
protected:
    void Play(const std::string& credits) {
        content = SmallContent(1, 2);
        // The credits are replaced before Start, so the game starts with the test's text.
        content.credits = credits;
        Start(content);
        Run(1);
    }
    SettingsScreen& settings() { return *game().hud->settingsScreen; }
    GameObject& credits() { return *settings().creditsPanel; }
    Effect& effect() { return *Effect::active(); }
    // A cast to a reference throws when the device is of another type, so a wrong set-up fails
    // here instead of passing for a silent device.
    HapticRecorder& pulses() { return dynamic_cast<HapticRecorder&>(Haptics::device()); }

    /// A press and release in the middle of `widget`, as a finger gives it.
    void Back() {
        // Press and release each get a frame of their own, so two calls in a row are two separate
        // presses.
        pointer().KeyDown(Key::Escape);
        Run(1);
        pointer().KeyUp(Key::Escape);
        Run(1);
    }
    Button& Gear() { return *scene.Find("Settings Button")->GetComponent<Button>(); }
    /// The values of the design events called `name` so far.
    static std::vector<float> Reported(const std::string& name) {
        std::vector<float> values;
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.name == name + ":0001" && event.value) values.push_back(*event.value);
        return values;
    }

    GameContent content;
};

// The rows are checked without the screen ever being opened, so they must already exist once the
// game has started.
TEST_F(SettingsScreenTest, TheCreditRowsFollowTheFileAndTheTemplateRowHides) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the last record ends with a line feed", "Fonts;DejaVu;dejavu\nPhysics;Bullet;bullet\n", {"Fonts", "Physics"}},
        {"a record of two fields stops the list", "Fonts;DejaVu;dejavu\nPhysics;Bullet\nStore;SQLite;sqlite\n", {"Fonts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.text);
        std::vector<std::string> shown;
        const Transform& view = *settings().creditsView;
        // Walks the view's children instead of rows(), so a template row left visible would show
        // up as an extra name and break the comparison.
        for (int i = 0; i < view.childCount(); ++i)
            if (const auto* row = view.GetChild(i).gameObject().GetComponent<CreditItem>(); row && row->gameObject().activeSelf())
                shown.push_back(row->assetName->text());
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(settings().creditItemPrefab->gameObject().activeSelf());
        // Stops the test here when there are no rows, since the next lines index the first one.
        // Both cases begin with the same record, so one pair of checks serves them.
        ASSERT_FALSE(settings().rows().empty());
        EXPECT_EQ(settings().rows()[0]->author->text(), "DejaVu");
        EXPECT_EQ(settings().rows()[0]->link->text(), "dejavu");
    }
}

TEST_F(SettingsScreenTest, TheGearOpensItOverAHeldPlayerAndTheBackKeyLeavesTheCreditsFirst) {
    Play("Fonts;DejaVu;dejavu\n");
    // The player must be free beforehand, or finding it held after the tap would prove nothing
    // about the gear.
    ASSERT_TRUE(RunUntil([&] { return player().enabled(); }, 200)) << "the first stage takes the finger";
    // Silences any click still sounding, so that the one heard after the tap comes from the gear.
    effect().clickSound->Stop();

    Tap(Gear());
    ASSERT_TRUE(settings().gameObject().activeSelf());
    EXPECT_FALSE(player().enabled());
    EXPECT_TRUE(effect().clickSound->isPlaying());
    EXPECT_FALSE(credits().activeSelf()) << "its first frame puts the credits away";
    EXPECT_EQ(Reported("Vibro"), std::vector<float>{1}) << "both switches report their saved state once";
    EXPECT_EQ(Reported("Sound"), std::vector<float>{1});

    // With the credits up there are two layers to leave: the first Back must close only the upper
    // one and keep the player held, and the second closes the settings and frees the player.
    settings().ShowCredits();
    Back();
    EXPECT_FALSE(credits().activeSelf());
    EXPECT_TRUE(settings().gameObject().activeSelf()) << "the first press leaves only the credits";
    EXPECT_FALSE(player().enabled());

    Back();
    EXPECT_FALSE(settings().gameObject().activeSelf());
    EXPECT_TRUE(player().enabled());
    EXPECT_TRUE(effect().closeSound->isPlaying());
}

TEST_F(SettingsScreenTest, ClosingGivesThePlayerBackTheInputItHad) {
    Play("");
    // The first half: held before opening, so closing must leave it held.
    player().enabled(false);  // between two stages, say: a tween hands the finger back later
    settings().Open();
    Run(1);
    settings().Close();
    EXPECT_FALSE(player().enabled()) << "closing the settings never frees a player that was held";

    // The second half opens over a player still held from the first, so being free at the end can
    // only come from the change made while the screen was up.
    settings().Open();
    Run(1);
    player().enabled(true);  // the stage's tween ends while the screen is up
    Run(1);
    settings().Close();
    EXPECT_TRUE(player().enabled()) << "nor holds one that was freed meanwhile";
}

TEST_F(SettingsScreenTest, TheSwitchesSaveReportAndSilenceEverySoundAndPulseAtOnce) {
    Play("");
    Tap(Gear());
    Tap(*settings().soundOn);
    EXPECT_FALSE(Data::sound());
    EXPECT_FALSE(settings().soundOn->gameObject().activeSelf());
    EXPECT_TRUE(settings().soundOff->gameObject().activeSelf());
    Tap(*settings().vibroOn);
    EXPECT_FALSE(Data::vibro());
    EXPECT_TRUE(settings().vibroOff->gameObject().activeSelf());
    // The 1 was reported as the screen opened and the 0 by the tap, in that order.
    EXPECT_EQ(Reported("Sound"), (std::vector<float>{1, 0}));
    EXPECT_EQ(Reported("Vibro"), (std::vector<float>{1, 0}));

    // Clears whatever the taps left sounding or recorded, so the silence checked next belongs to
    // this one Click.
    effect().clickSound->Stop();
    pulses().Clear();
    effect().Click();
    EXPECT_FALSE(effect().clickSound->isPlaying());
    EXPECT_TRUE(pulses().pulses().empty());

    // The two buttons of a switch take turns being visible, so switching back on goes through
    // soundOff.
    Tap(*settings().soundOff);
    EXPECT_TRUE(Data::sound());
    EXPECT_TRUE(settings().soundOn->gameObject().activeSelf());
    EXPECT_FALSE(settings().soundOff->gameObject().activeSelf());
}

TEST_F(SettingsScreenTest, SoundSwitchedOffStaysOffAfterARestart) {
    Play("");
    Tap(Gear());
    Tap(*settings().soundOn);
    // The restart must bring the choice back from the save. The gear and the screen are looked up
    // again through the helpers, as references from before the reload may no longer hold.
    scene.Reload();
    Run(2);
    Tap(Gear());
    EXPECT_TRUE(settings().gameObject().activeSelf());
    EXPECT_FALSE(settings().soundOn->gameObject().activeSelf());
    EXPECT_TRUE(settings().soundOff->gameObject().activeSelf());
    EXPECT_TRUE(settings().vibroOn->gameObject().activeSelf()) << "vibration was left on";
}

TEST_F(SettingsScreenTest, ACreditsFileOfRandomBytesOrAMegabyteNeverBreaksTheScreen) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(13);
    std::string noise(1u << 20, '\0');
    for (char& byte : noise) byte = static_cast<char>(random() & 0xFF);
    // Random bytes rarely hold two ";" before a line feed: these do, so rows of garbage are made.
    std::string rows;
    // Forty slices of 60 bytes, taken 300 apart, each closed with two separators so that its last
    // line has at least three fields. The bytes FF and FE never occur in valid UTF-8.
    for (int i = 0; i < 40; ++i) rows += noise.substr(static_cast<size_t>(i) * 300, 60) + ";\xFF\xFE;\x01\r\n";
    rows += noise;
    std::string records;
    while (records.size() < (1u << 20)) records += "Asset;Someone \xC3\xB6;example.org\n";
    struct Case {
        const char* name;
        const std::string& text;
        size_t leastRows;
    };
    // The cases refer to the strings above instead of copying them, so those must outlive the
    // loop. Noise may yield no row at all, and a line feed inside a slice can end the list early,
    // so the second case asks for only one. The records must reach the limit, which together with
    // the upper bound below means exactly kMostRows.
    for (const Case& c : {Case{"noise", noise, 0}, Case{"rows of noise", rows, 1},
                          Case{"a megabyte of records", records, static_cast<size_t>(SettingsScreen::kMostRows)}}) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        Play(c.text);
        settings().Open();
        settings().ShowCredits();
        Run(3);
        EXPECT_LE(settings().rows().size(), static_cast<size_t>(SettingsScreen::kMostRows));
        EXPECT_GE(settings().rows().size(), c.leastRows);
        for (const Ref<CreditItem>& row : settings().rows()) {
            EXPECT_LE(row->assetName->text().size(), SettingsScreen::kLongestField + 3);
            // Even a name made of garbage must end up with a real size to be drawn at.
            EXPECT_GT(row->assetName->drawnFontSize(), 0.0f);
        }
        // One press leaves the credits and the next closes the settings, which shows that the
        // screen still responds after the bad text.
        Back();
        Back();
        EXPECT_FALSE(settings().gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace ws
