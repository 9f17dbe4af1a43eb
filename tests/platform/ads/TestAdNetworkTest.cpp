/*
 * Drives the test ad network through the headless frame loop and checks what it reports, in which
 * frame, and what stands on the screen. A table of short scripts covers the order of reports, and
 * separate tests cover the countdown, closing by press or key, seeding, adapters, scene rebuilds
 * and the test screen. The usual path is to install a network, create an ad, load it, step frames
 * until the load is due, show it and step again, because results arrive in later frames and not
 * inside the calls. Sixty frames make one second, so every expected frame number follows from the
 * settings.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/AdFixture.h"
#include "platform/ads/TestAdvert.h"
#include "platform/scene/GameObject.h"

namespace ws::test {
namespace {

// One network behaviour: settings, a script of steps, and every report it must give, in order.
// Steps: "load", "show" (a throw is recorded as "threw"), "run N" frames, "close" (recorded as
// "close refused" when the close button does not show yet), "drop" the ad, "slow" the game to a
// tenth of its speed.
struct Behaviour {
    // Also becomes the test's name once everything but letters and digits is stripped, so two
    // entries must still differ after that.
    const char* name;
    const char* settings;
    const char* script;
    std::vector<std::string> reports;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Behaviour. Without it a failing case would be printed as raw bytes.
void PrintTo(const Behaviour& behaviour, std::ostream* out) { *out << behaviour.name; }

// Frame numbers come from the settings at 60 frames a second. With load=0.5 and length=5 the load
// ends at frame 30, a show called then opens at 31, and the reward falls at 31 + 300 = 331. After
// "run 310" the close is called at frame 340 and reported at 341, and a late reward with
// lateDelay=0.3 follows 18 frames later, at 359. A throw happens inside the call, so it carries
// frame 30, while a failed show is reported one frame on, at 31.
const Behaviour kBehaviours[] = {
    {"a load fills after its delay", "fill=1,load=1.5", "load; run 120", {"loaded@90"}},
    {"a load with no fill fails after its delay", "fill=0,load=0.5", "load; run 60",
     {"failed to load: No fill.@30"}},
    {"watched to the end: the reward at the countdown's end, then the close",
     "fill=1,load=0.5,length=5", "load; run 30; show; run 310; close; run 60",
     {"loaded@30", "opening@31", "earned@331", "closed@341"}},
    {"the advert keeps real time while the game runs slow", "fill=1,load=0.5,length=5",
     "slow; load; run 30; show; run 310; close; run 60", {"loaded@30", "opening@31", "earned@331", "closed@341"}},
    {"closed before the end earns nothing", "fill=1,load=0.5,length=5", "load; run 30; show; run 240; close; run 300",
     {"loaded@30", "opening@31", "closed@271"}},
    {"the close is refused until its button shows, three seconds in", "fill=1,load=0.5,length=5",
     "load; run 30; show; run 120; close; run 90; close; run 10",
     {"loaded@30", "opening@31", "close refused@150", "closed@241"}},
    {"a late reward comes after the close", "fill=1,load=0.5,length=5,late=1,lateDelay=0.3",
     "load; run 30; show; run 310; close; run 60", {"loaded@30", "opening@31", "closed@341", "earned@359"}},
    {"a late reward without delay still follows the close", "fill=1,load=0.5,length=5,late=1,lateDelay=0",
     "load; run 30; show; run 310; close; run 60", {"loaded@30", "opening@31", "closed@341", "earned@341"}},
    {"closed early, a late reward never comes", "fill=1,load=0.5,length=5,late=1,lateDelay=0.3",
     "load; run 30; show; run 240; close; run 300", {"loaded@30", "opening@31", "closed@271"}},
    {"a failed show is reported at the next frame, and nothing else", "fill=1,load=0.5,showFail=1",
     "load; run 30; show; run 400", {"loaded@30", "failed to show: The test network failed this show.@31"}},
    {"a throwing show throws at the call and reports nothing", "fill=1,load=0.5,throw=1",
     "load; run 30; show; run 400", {"loaded@30", "threw@30"}},
    {"a show while the ad loads is dropped without a report", "fill=1,load=0.5", "load; show; run 400",
     {"loaded@30"}},
    {"a second show of one ad fails", "fill=1,load=0.5,length=5", "load; run 30; show; run 310; close; run 1; show; run 5",
     {"loaded@30", "opening@31", "earned@331", "closed@341", "failed to show: This ad has already been shown.@342"}},
    {"a dropped ad takes its advert down and reports nothing more", "fill=1,load=0.5,length=5",
     "load; run 30; show; run 60; drop; run 400", {"loaded@30", "opening@31"}},
};

// AdTest already derives from the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class NetworkBehaviour : public AdTest, public ::testing::WithParamInterface<Behaviour> {};

// Turns each script step into a call on the ad, the network or the clock. Refusals and throws go
// into the same list as the ad's own reports, so their order relative to those is checked too.
TEST_P(NetworkBehaviour, ReportsInOrder) {
    const Behaviour& behaviour = GetParam();
    TestAdNetwork& network = Install(behaviour.settings);
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
    AdReports reports(*ad);

    std::istringstream script(behaviour.script);
    // Splits at semicolons and skips the blanks in front of each step, so "load; run 30" gives
    // "load" and "run 30". A blank before a semicolon would stay in the step and end in the
    // unknown step failure.
    for (std::string step; std::getline(script >> std::ws, step, ';');) {
        // After "drop" the pointer is empty, so a script must not load or show again from there
        // on.
        if (step == "load") ad->Load(AdRequest::Default());
        else if (step == "show") {
            // Only AdShowError counts as a throwing show. Any other exception escapes and fails
            // the test.
            try {
                ad->Show();
            } catch (const AdShowError&) {
                reports.Add("threw");
            }
        } else if (step.rfind("run ", 0) == 0) Frames(std::stoi(step.substr(4)));
        else if (step == "close") {
            // Only the refusal is noted here. A close that is accepted reports itself through the
            // ad's listener, in the next frame.
            if (!network.CloseAdvert()) reports.Add("close refused");
        } else if (step == "drop") ad.reset();
        else if (step == "slow") Time::timeScale(0.1f);
        else FAIL() << "unknown step '" << step << "'";
    }
    EXPECT_EQ(reports.lines, behaviour.reports);
    // Whatever happened, no advert is left over the game once it is over.
    EXPECT_FALSE(network.advertShowing());
    // The network's flag and the scene are checked separately, since an advert object could remain
    // in the scene after the flag is cleared.
    EXPECT_EQ(scene.Find("Test Advert"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AdNetwork, NetworkBehaviour, ::testing::ValuesIn(kBehaviours),
                         [](const ::testing::TestParamInfo<Behaviour>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and names must be unique. "a load fills after its
                             // delay" becomes "aloadfillsafteritsdelay".
                             std::string name;
                             // The cast to unsigned char matters because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The seconds left are rounded up: 0.5 into a 5 second advert leaves 4.5 and shows 5, while
// exactly 1.0 leaves 4 and shows 4. The close appears at three seconds or at the advert's end,
// whichever comes first, and both limits are inclusive.
TEST(AdvertCountdown, CountsWholeSecondsUpAndShowsTheCloseAfterThree) {
    const struct {
        double length, elapsed;
        const char* text;
        bool closable;
    } cases[] = {
        {5, 0, "Reward in 5", false},     {5, 0.5, "Reward in 5", false},  {5, 1.0, "Reward in 4", false},
        {5, 2.99, "Reward in 3", false},  {5, 3.0, "Reward in 2", true},   {5, 4.99, "Reward in 1", true},
        {5, 5.0, "Reward earned", true},  {5, 9.0, "Reward earned", true}, {2, 1.5, "Reward in 1", false},
        {2, 2.0, "Reward earned", true},  // a short advert's close shows at its end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestAdvert::CountdownText(c.length, c.elapsed), c.text) << c.length << " s at " << c.elapsed;
        EXPECT_EQ(TestAdvert::CloseVisible(c.length, c.elapsed), c.closable) << c.length << " s at " << c.elapsed;
    }
}

TEST_F(AdTest, TheAdvertOnScreenCountsDownAndItsCloseButtonTakesAPress) {
    TestAdNetwork& network = Install("fill=1,load=0,length=5", true);
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
    AdReports reports(*ad);
    ad->Load(AdRequest::Default());
    // Even a load time of zero needs one frame before the ad counts as loaded.
    Frames(1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    Frames(1);
    ASSERT_NE(network.advert(), nullptr);
    EXPECT_EQ(network.advertCountdown(), "Reward in 5");
    const Button* close = network.advert()->closeButton();
    // The button exists from the start and is merely inactive, which lets its position be measured
    // before it can be pressed.
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->gameObject().activeInHierarchy());

    // Before the close shows, a press lands on the advert, not on the game beneath it.
    const Vec2 corner = CentreOf(*close);
    EXPECT_TRUE(EventSystem::IsPointerOverWidget(corner));
    EXPECT_TRUE(EventSystem::IsPointerOverWidget({540, 960}));
    // The same spot is tapped twice, first while the button is hidden and later when it shows, so
    // only the button's state can explain the different outcomes.
    Tap(corner);
    EXPECT_TRUE(network.advertShowing());

    // The advert opens in frame 2, the tap takes frames 3 and 4, and 180 more end at 184. That is
    // 182 frames or 3.03 seconds into the advert, with 1.97 left, shown as 2.
    Frames(60 * 3);
    EXPECT_EQ(network.advertCountdown(), "Reward in 2");
    EXPECT_TRUE(close->gameObject().activeInHierarchy());
    Tap(corner);
    EXPECT_FALSE(network.advertShowing());
    // Compares only the start of the line, so the test does not depend on the frame of the close.
    // The result below is not a reward because the advert ended before its five seconds.
    EXPECT_EQ(reports.lines.back().rfind("closed@", 0), 0u) << reports.lines.back();
    EXPECT_EQ(network.lastShowResult(), "closed before the reward");
}

TEST_F(AdTest, TheBackKeyClosesTheAdvertOnlyOnceItsCloseButtonShows) {
    TestAdNetwork& network = Install("fill=1,load=0,length=5");
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
    ad->Load(AdRequest::Default());
    Frames(1);
    ad->Show();
    Frames(2);
    Input::scripted()->KeyDown(Key::Back);
    Frames(1);
    // The key is released so that the second KeyDown further on is a new press and not one long
    // hold.
    Input::scripted()->KeyUp(Key::Back);
    EXPECT_TRUE(network.advertShowing());
    // Five more seconds carry the advert past its end, so this close counts as rewarded, unlike an
    // early one.
    Frames(60 * 5);
    Input::scripted()->KeyDown(Key::Back);
    Frames(1);
    EXPECT_FALSE(network.advertShowing());
    EXPECT_EQ(network.lastShowResult(), "rewarded");
}

TEST_F(AdTest, TheSameSeedGivesTheSameFills) {
    // Each call installs a fresh network with the given seed and loads 40 ads at even odds,
    // writing '+' for a fill and '-' for none. The ads are gone by the time the next network is
    // installed.
    const auto fills = [this](std::uint64_t seed) {
        TestAdNetwork& network = Install("fill=0.5,load=0", false, seed);
        std::vector<std::unique_ptr<RewardedAd>> ads;
        for (int i = 0; i < 40; ++i) {
            ads.push_back(network.CreateRewardedAd("unit"));
            ads.back()->Load(AdRequest::Default());
        }
        Frames(1);
        std::string pattern;
        for (const auto& ad : ads) pattern += ad->IsLoaded() ? '+' : '-';
        return pattern;
    };
    const std::string first = fills(11);
    EXPECT_EQ(fills(11), first);
    EXPECT_NE(fills(12), first);
    // Both signs must occur. Otherwise a network that ignored the fill share could still give
    // equal patterns for equal seeds.
    EXPECT_NE(first.find('+'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(AdTest, InitialisationCompletesAtTheNextFrameWithEveryAdapter) {
    TestAdNetwork& network = Install();
    std::vector<AdNetwork::AdapterStatus> adapters;
    network.Initialize([&adapters](const std::vector<AdNetwork::AdapterStatus>& status) { adapters = status; });
    // Added after Initialize but before the next frame, and still part of the status list, because
    // the list is handed over only when that frame runs.
    network.InitializeMediationAdapter("Partner");
    EXPECT_TRUE(adapters.empty());
    EXPECT_FALSE(network.initialized());
    Frames(1);
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters[0].name, TestAdNetwork::kAdapterClassName);
    EXPECT_EQ(adapters[1].name, "Partner");
    EXPECT_TRUE(adapters[1].ready);
    EXPECT_TRUE(network.initialized());
}

TEST_F(AdTest, AServedAdNamesItsAdapterOnlyOnceLoaded) {
    TestAdNetwork& network = Install("fill=1,load=0.5");
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
    ad->Load(AdRequest::Default());
    EXPECT_EQ(ad->mediationAdapterClassName(), "");
    // 30 frames are exactly the 0.5 seconds of the load.
    Frames(30);
    EXPECT_EQ(ad->mediationAdapterClassName(), TestAdNetwork::kAdapterClassName);
}

TEST_F(AdTest, ASceneRebuiltUnderTheAdvertEndsItAsClosed) {
    TestAdNetwork& network = Install("fill=1,load=0,length=5");
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
    AdReports reports(*ad);
    ad->Load(AdRequest::Default());
    Frames(1);
    ad->Show();
    Frames(60);
    // The rebuild comes after frame 1 + 60 = 61, with the advert open since frame 2. The close is
    // reported at 63, two frames later, and no reward comes with it.
    scene.Reload();
    Frames(2);
    EXPECT_FALSE(network.advertShowing());
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"loaded@1", "opening@2", "closed@63"}));
}

TEST_F(AdTest, AnAdOutlivingItsNetworkDoesNothingMore) {
    std::unique_ptr<RewardedAd> ad = Install("fill=1,load=0").CreateRewardedAd("unit");
    AdReports reports(*ad);
    ad->Load(AdRequest::Default());
    // The network goes while the load is still pending, before the frame that would have filled
    // it. The test still owns the ad, and its later calls must neither throw nor report.
    AdNetwork::Reset();
    Frames(5);
    ad->Show();
    ad->Load(AdRequest::Default());
    EXPECT_TRUE(reports.lines.empty());
    EXPECT_TRUE(log.Logged("network that is gone"));
}

TEST_F(AdTest, TheTestSuiteListsTheUnitSettingsAndLastResultsAndCloses) {
    TestAdNetwork& network = Install("fill=1,load=0.5,length=5,showFail=1");
    const std::string unit = "test-unit-0000000000000000/1111111111";
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd(unit);
    ad->Load(AdRequest::Default());
    Frames(30);
    ad->Show();
    // The failed show is reported in the next frame, so this step is needed before the test screen
    // can list it as the last result.
    Frames(1);

    network.ShowMediationTestSuite();
    Frames(1);
    ASSERT_NE(network.testSuite(), nullptr);
    const std::vector<std::string> values = network.testSuite()->values();
    // Looks for a part of any value, so the wording around the checked piece may change freely.
    const auto lists = [&values](const std::string& part) {
        for (const std::string& value : values)
            if (value.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(lists(unit));
    EXPECT_TRUE(lists("filled after 0.5 s"));
    EXPECT_TRUE(lists("failed to show"));
    EXPECT_TRUE(lists("100% fill"));
    EXPECT_TRUE(lists("100% reported"));
    // The unit is a key: shown to the developer, never written to the log.
    EXPECT_FALSE(log.Logged(unit));

    Tap(CentreOf(*network.testSuite()->closeButton()));
    EXPECT_FALSE(network.testSuiteShowing());
    // The test screen stops showing at the tap itself, but its object is only required to be gone
    // from the scene a frame later.
    Frames(1);
    EXPECT_EQ(scene.Find("Mediation Test Suite"), nullptr);

    // Opened a second time to check the other way out, the Back key.
    network.ShowMediationTestSuite();
    Frames(2);
    Input::scripted()->KeyDown(Key::Back);
    Frames(1);
    EXPECT_FALSE(network.testSuiteShowing());
}

}  // namespace
}  // namespace ws::test
