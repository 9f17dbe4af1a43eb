// The rewarded ads in the real scene over the test network: what each way an ad can go runs,
// when, what reaches analytics, and that a new ad is always on its way afterwards.

#include "services/Ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestRewardedAd.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

constexpr const char* kUnit = "qx-unit-ab-4444333322221111/5555666677";
constexpr float kFrame = FrameLoop::kHeadlessFrameTime;

// One thing that happened: a callback of the request or a report of the shown ad.
struct Moment {
    std::string what;
    int frame;
    float time;
};

TestAdNetwork& Install(const std::string& settings) {
    TestAdSettings parsed;
    std::string error;
    EXPECT_TRUE(parsed.Apply(settings, error)) << error;
    auto network = std::make_unique<TestAdNetwork>(parsed, 7, false);
    TestAdNetwork& installed = *network;
    AdNetwork::use(std::move(network));
    return installed;
}

// The ad events sent so far, each as its name without the "Ad:Rewarded:" in front.
std::vector<std::string> AdEvents() {
    const std::string prefix = "Ad:Rewarded:";
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : AnalyticsOutput::recent())
        if (event.type == AnalyticsEvent::Type::Design && event.name.rfind(prefix, 0) == 0)
            names.push_back(event.name.substr(prefix.size()));
    return names;
}

std::uint64_t AdNumber(const Ads& ads) {
    const auto* ad = dynamic_cast<const TestRewardedAd*>(ads.rewarded());
    return ad ? ad->id() : 0;
}

class AdsTest : public test::GameFixture {
protected:
    void Start(const std::string& settings, const std::string& unit = kUnit) {
        network = &Install(settings);
        content = SmallContent(1, 3);
        content.services.rewardedId = unit;
        GameFixture::Start(content);
        ASSERT_NE(game().ads.get(), nullptr);
    }
    Ads& ads() { return *game().ads; }

    // Asks for an ad, recording the callbacks and every report of the ad it asked. Listeners on
    // both sides of the component's own catch a callback run inside the report itself.
    void Request(const std::string& button) {
        RewardedAd* ad = ads().rewarded();
        if (ad) {
            ad->onUserEarnedReward().AddListener([this](const AdReward&) { Report("earned"); });
            ad->onAdClosed().AddListener([this] { Report("closed"); });
            ad->onAdFailedToShow().AddListener([this](const AdError&) { Report("failed to show"); });
        }
        inRequest = true;
        ads().Rewarded([this] { Note(callbacks, inRequest ? "earned at once" : "earned"); },
                       [this] { Note(callbacks, inRequest ? "closed at once" : "closed"); }, button);
        inRequest = false;
        if (ad && ads().rewarded() == ad) {
            const auto check = [this] { ranInReport = ranInReport || callbacks.size() != reportedBefore; };
            ad->onUserEarnedReward().AddListener([check](const AdReward&) { check(); });
            ad->onAdClosed().AddListener(check);
            ad->onAdFailedToShow().AddListener([check](const AdError&) { check(); });
        }
    }
    void Report(const std::string& what) {
        Note(reports, what);
        reportedBefore = callbacks.size();
    }
    static void Note(std::vector<Moment>& into, const std::string& what) {
        into.push_back({what, Time::frameCount(), Time::time()});
    }
    const Moment* Find(const std::vector<Moment>& in, const std::string& what) const {
        for (const Moment& moment : in)
            if (moment.what == what) return &moment;
        return nullptr;
    }
    std::vector<std::string> Names(const std::vector<Moment>& moments) const {
        std::vector<std::string> names;
        for (const Moment& moment : moments) names.push_back(moment.what);
        return names;
    }

    TestAdNetwork* network = nullptr;
    GameContent content;
    std::vector<Moment> callbacks;
    std::vector<Moment> reports;
    bool inRequest = false;
    std::size_t reportedBefore = 0;
    bool ranInReport = false;
};

// How the network and the viewer treat one request, and what the game must make of it.
struct NetworkCase {
    const char* name;
    const char* settings;
    bool askBeforeLoaded;  // the screen asks while the ad is still loading
    std::vector<std::string> callbacks;
    // When a callback runs: this long after the end of the frame of that report.
    struct Timing {
        std::string callback, report;
        float delay;
    };
    std::vector<Timing> after;
    std::vector<std::string> events;  // the ad's analytics, from the first load on
};

class AdsNetworkTest : public AdsTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(AdsNetworkTest, RunsTheCallbacksAsTheReportsSayAndLoadsTheNextAd) {
    const NetworkCase& c = GetParam();
    test::LogCapture log;
    Start(std::string("load=0.5,length=3,fill=1") + c.settings);
    Run(1);  // the start step has made the first ad
    if (!c.askBeforeLoaded) {
        ASSERT_TRUE(RunUntil([&] { return ads().IsRewardedReady(); }, 120));
    }
    const std::uint64_t asked = AdNumber(ads());
    Request("Test");
    // The viewer watches to the end and closes the advert.
    RunUntil([&] { return network->advertCountdown() == "Reward earned"; }, 400);
    network->CloseAdvert();
    Run(90);

    EXPECT_EQ(Names(callbacks), c.callbacks);
    EXPECT_FALSE(ranInReport) << "a report never runs a callback itself";
    for (const NetworkCase::Timing& timing : c.after) {
        const Moment* callback = Find(callbacks, timing.callback);
        const Moment* reported = Find(reports, timing.report);
        ASSERT_TRUE(callback && reported) << timing.callback << " after " << timing.report;
        if (timing.delay == 0) {
            EXPECT_EQ(callback->frame, reported->frame) << timing.callback << " runs at the end of the report's frame";
        } else {
            EXPECT_GE(callback->time - reported->time, timing.delay - 1e-4f) << timing.callback;
            EXPECT_LT(callback->time - reported->time, timing.delay + 1.5f * kFrame) << timing.callback;
        }
    }
    for (const std::string& event : AdEvents()) EXPECT_EQ(event.substr(event.size() - 5), ":0001") << event;
    std::vector<std::string> events = AdEvents();
    for (std::string& event : events) event.resize(event.size() - 5);
    EXPECT_EQ(events, c.events);

    ASSERT_TRUE(RunUntil([&] { return ads().IsRewardedReady(); }, 120)) << "the next ad loads";
    if (!c.askBeforeLoaded) {
        EXPECT_NE(AdNumber(ads()), asked) << "a shown ad is replaced by a new one";
    }
    EXPECT_FALSE(log.Logged(kUnit));
}

const std::string kError = std::string("Error") + TestAdNetwork::kAdapterClassName + "Test";

INSTANTIATE_TEST_SUITE_P(
    Network, AdsNetworkTest,
    ::testing::Values(
        NetworkCase{"WatchedToTheEnd", "", false, {"earned", "closed"},
                    {{"earned", "earned", 0}, {"closed", "closed", 0.5f}}, {"Load", "Test", "Open", "Close", "Load"}},
        // The network reports the reward 0.3 s after the close: `earned` still runs first.
        NetworkCase{"RewardReportedAfterTheClose", ",late=1,lateDelay=0.3", false, {"earned", "closed"},
                    {{"earned", "earned", 0}, {"closed", "closed", 0.5f}, {"earned", "closed", 0.3f}},
                    {"Load", "Test", "Open", "Close", "Load"}},
        NetworkCase{"FailedToShow", ",showFail=1", false, {"closed"}, {{"closed", "failed to show", 0}},
                    {"Load", "Test", "FailShow", "Load"}},
        NetworkCase{"ThrowsAtTheShow", ",throw=1", false, {"earned at once", "closed at once"}, {},
                    {"Load", "Test", kError, "Load"}},
        NetworkCase{"NoReportWhileLoading", "", true, {}, {}, {"Test", "Load"}}),
    [](const ::testing::TestParamInfo<NetworkCase>& info) { return std::string(info.param.name); });

TEST_F(AdsTest, LoadFailuresAreReportedOncePerLevelAndRetriedUntilOneLoads) {
    Start("fill=0,load=0.1");
    Run(150);  // 2.5 s: a failure and a retry about every 0.6 s
    const std::uint64_t triedInLevelOne = AdNumber(ads());
    EXPECT_GE(triedInLevelOne, 3u);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"FailLoad:0001"}));
    EXPECT_EQ(ads().rewardedFailLevel(), 1);

    Data::weapon(Data::weapon() + 1);
    Run(150);
    EXPECT_GE(AdNumber(ads()), triedInLevelOne + 3);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"FailLoad:0001", "FailLoad:0002"}));

    // The network fills again, and a load asked while a retry waits takes its place.
    ASSERT_TRUE(RunUntil([&] { return ads().IsInvoking(Ads::kLoadRewarded); }, 60));
    Install("fill=1,load=0.1");
    ads().LoadRewarded();
    EXPECT_FALSE(ads().IsInvoking(Ads::kLoadRewarded));
    ASSERT_TRUE(RunUntil([&] { return ads().IsRewardedReady(); }, 60));
    Run(60);
    EXPECT_TRUE(ads().IsRewardedReady());
    EXPECT_EQ(AdNumber(ads()), 1u) << "the loaded ad is the only one made";
    EXPECT_EQ(AdEvents().back(), "Load:0002");
}

TEST_F(AdsTest, AMalformedUnitTurnsTheAdsOffWithOneLineAndAShowStillGrants) {
    test::LogCapture log;
    const std::string bad = "QX-UNIT-AB-4444333322221111/5555666677";
    Start("fill=1,load=0.1", bad);
    Run(30);
    EXPECT_FALSE(ads().IsRewardedReady());
    EXPECT_EQ(ads().rewarded(), nullptr);
    int offLines = 0;
    for (const std::string& line : log.lines()) offLines += line.find("rewarded ads are off") != std::string::npos;
    EXPECT_EQ(offLines, 1);
    EXPECT_FALSE(log.Logged(bad));

    Request("Bonus");
    EXPECT_EQ(Names(callbacks), (std::vector<std::string>{"earned at once", "closed at once"}));
    Run(2);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Bonus:0001", "ErrorBonus:0001"}));
    Run(60);
    EXPECT_EQ(ads().rewarded(), nullptr) << "nothing is loaded for a unit that is off";
}

TEST_F(AdsTest, TheStartBringsUpTheNetworkAndItsPartnerAndTheTestSuiteOpens) {
    Start("fill=1,load=0.1");
    Run(2);
    EXPECT_TRUE(network->initialized());
    bool partner = false;
    for (const auto& [label, value] : network->StatusRows())
        partner = partner || value.find(Ads::kMediationPartner) != std::string::npos;
    EXPECT_TRUE(partner);
    ads().ShowMediationTestSuite();
    Run(1);
    EXPECT_TRUE(network->testSuiteShowing());
}

}  // namespace
}  // namespace ws
