/*
 * Simulates an ad network on the unscaled clock. Calls such as `Initialize`, `StartLoad` and
 * `StartShow` only record state or queue a report; `Pump` then moves loads, the advert, late
 * rewards and the developer screen on by one step. The steps add to one list of reports, which
 * `Deliver` hands to the ads' events at the end, once the states are settled. Reports name an ad
 * by id because its caller owns it and may drop it at any time. Outcomes come from one seeded
 * sequence, so the same seed, settings and order of calls repeat them.
 */
#include "platform/ads/TestAdNetwork.h"

#include <algorithm>
#include <cstdio>  // std::snprintf for the listed figures

#include "platform/ads/AdShowError.h"
#include "platform/input/Input.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

// The clock is a sum of frame times: a whole number of frames can land a hair short of a second.
constexpr double kSlack = 1e-4;

std::string Seconds(double seconds) {
    char text[32];
    // %g drops trailing zeros: 30 gives "30 s" and 0.5 gives "0.5 s".
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%g%%", share * 100);
    return text;
}

}  // namespace

TestAdNetwork::TestAdNetwork(TestAdSettings settings, std::uint64_t seed, bool picture)
    : settings_(settings), random_(seed), picture_(picture) {}

TestAdNetwork::~TestAdNetwork() {
    // Callers own the ads and may keep them longer than the network, so their pointers back are
    // cleared here.
    for (TestRewardedAd* ad : ads_) ad->network_ = nullptr;
}

// Null when the network in use is of another kind.
TestAdNetwork* TestAdNetwork::installed() { return dynamic_cast<TestAdNetwork*>(&AdNetwork::active()); }

double TestAdNetwork::Draw() {
    // SplitMix64: one step of state, a well-mixed 64-bit output, its top 53 bits as the fraction.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The factor is 2 to the power -53, so the result lies in [0, 1). In the `Draw() < share`
    // tests a share of 0 therefore never happens and a share of 1 always does.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void TestAdNetwork::Initialize(InitializationComplete onComplete) {
    initPending_ = true;
    // A second call before the next pump replaces the first callback, which then never runs.
    onInitialized_ = std::move(onComplete);
}

void TestAdNetwork::InitializeMediationAdapter(std::string_view partner) {
    // Naming a partner again changes nothing; the list keeps the order of first calls.
    if (std::find(partners_.begin(), partners_.end(), partner) == partners_.end()) partners_.emplace_back(partner);
}

std::unique_ptr<RewardedAd> TestAdNetwork::CreateRewardedAd(std::string_view unitId) {
    auto ad = std::make_unique<TestRewardedAd>(*this, std::string(unitId), nextId_++);
    // Only a plain pointer is kept, so an ad must be taken out through `Forget` before it is
    // destroyed.
    ads_.push_back(ad.get());
    lastUnit_ = std::string(unitId);
    return ad;
}

// Only a request: building the screen needs a scene, which `Pump` brings.
void TestAdNetwork::ShowMediationTestSuite() { testSuiteRequested_ = true; }

void TestAdNetwork::CloseMediationTestSuite() {
    // Both must go: with the request still set, the next pump would build the screen again.
    testSuiteRequested_ = false;
    testSuite_.reset();
}

void TestAdNetwork::Forget(TestRewardedAd& ad) {
    ads_.erase(std::remove(ads_.begin(), ads_.end(), &ad), ads_.end());
    // A dropped ad's advert goes with it: nobody is left to hear how it ends.
    if (showing_ && showing_->ad == ad.id()) {
        showing_.reset();
        lastShow_ = "ended: its ad was dropped while it showed";
    }
}

// Null means that the ad has been dropped, a normal case for a report or a late reward that
// outlived it.
TestRewardedAd* TestAdNetwork::Find(std::uint64_t id) const {
    for (TestRewardedAd* ad : ads_)
        if (ad->id() == id) return ad;
    return nullptr;
}

void TestAdNetwork::StartLoad(TestRewardedAd& ad) {
    ad.state_ = TestRewardedAd::State::Loading;
    ad.loadDue_ = Time::unscaledTime() + settings_.load;
    // Whether the load fills is drawn now but told only when it is due, so the draws follow the
    // order of the load calls, not of their ends.
    ad.fills_ = Draw() < settings_.fill;
}

void TestAdNetwork::StartShow(TestRewardedAd& ad) {
    using State = TestRewardedAd::State;
    if (ad.state_ == State::New || ad.state_ == State::Loading || ad.state_ == State::FailedToLoad) {
        // As real networks may: a show of an ad that is not there is dropped with no report at all.
        Log::Warning("ads: show of a rewarded ad that has not loaded; ignored, and nothing will be reported");
        lastShow_ = "ignored: the ad had not loaded";
        return;
    }
    if (ad.state_ != State::Loaded) {
        // The state is left alone here: the ad may be the one on screen, and a second show must
        // not disturb it.
        queued_.push_back({ad.id(), ReportKind::FailedToShow, {AdError::Code::AlreadyShown, "This ad has already been shown."}});
        lastShow_ = "failed: the ad had already been shown";
        return;
    }
    if (showing_) {
        // The refused ad is spent although it never appeared; showing it again gives
        // `AlreadyShown`.
        ad.state_ = State::FailedToShow;
        queued_.push_back(
            {ad.id(), ReportKind::FailedToShow, {AdError::Code::AnotherAdShowing, "Another ad is showing."}});
        lastShow_ = "failed: another ad was showing";
        return;
    }
    // Every show draws all three, so one setting's change leaves the others' outcomes as they were.
    const bool throws = Draw() < settings_.throwAtShow;
    const bool fails = Draw() < settings_.showFail;
    const bool late = Draw() < settings_.late;
    // A throw wins when both draws hit. The ad is marked as spent first, and no report is queued,
    // so the exception is all the caller gets.
    if (throws) {
        ad.state_ = State::FailedToShow;
        lastShow_ = "threw at the show call";
        Log::Warning("ads: the test network throws at this show, as its settings ask");
        throw AdShowError("the test network failed at the show call");
    }
    if (fails) {
        ad.state_ = State::FailedToShow;
        queued_.push_back({ad.id(), ReportKind::FailedToShow, {AdError::Code::Internal, "The test network failed this show."}});
        lastShow_ = "failed to show";
        Log::Info("ads: the test network fails this show, as its settings ask");
        return;
    }
    ad.state_ = State::Showing;
    // No advert exists yet; the next pump builds it, starts its clock and reports the opening.
    showing_ = std::make_unique<Showing>();
    showing_->ad = ad.id();
    showing_->late = late;
    lastShow_ = "showing";
}

void TestAdNetwork::Pump(Scene& scene) {
    const double now = Time::unscaledTime();
    // Taking the queue first means that whatever a listener queues during this pump waits for the
    // next one.
    std::vector<Report> reports = std::move(queued_);
    queued_.clear();
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        // The callback is moved out and the member cleared before it runs, so it may call
        // `Initialize` again without its new callback being wiped.
        if (InitializationComplete done = std::move(onInitialized_)) {
            onInitialized_ = nullptr;
            std::vector<AdapterStatus> adapters{{kAdapterClassName, true, "Ready"}};
            for (const std::string& partner : partners_) adapters.push_back({partner, true, "Ready"});
            done(adapters);
        }
    }
    StepLoads(now, reports);
    // Runs before the late rewards: with a delay of 0 the reward falls due in the same pump, and
    // it must follow the close in the list.
    StepAdvert(scene, now, reports);
    StepLateRewards(now, reports);
    StepTestSuite(scene);
    Deliver(reports);
}

void TestAdNetwork::StepLoads(double now, std::vector<Report>& reports) {
    for (TestRewardedAd* ad : ads_) {
        // With a load due at 12, a clock of 11.99995 counts as there, because the slack lifts it
        // to 12.00005.
        if (ad->state_ != TestRewardedAd::State::Loading || now + kSlack < ad->loadDue_) continue;
        if (ad->fills_) {
            ad->state_ = TestRewardedAd::State::Loaded;
            reports.push_back({ad->id(), ReportKind::Loaded, {}});
            lastLoad_ = "filled after " + Seconds(settings_.load);
        } else {
            ad->state_ = TestRewardedAd::State::FailedToLoad;
            reports.push_back({ad->id(), ReportKind::FailedToLoad, {AdError::Code::NoFill, "No fill."}});
            lastLoad_ = "no fill after " + Seconds(settings_.load);
        }
    }
}

void TestAdNetwork::StepAdvert(Scene& scene, double now, std::vector<Report>& reports) {
    if (!showing_) return;
    Showing& shown = *showing_;
    if (!shown.advert) {
        shown.advert = std::make_unique<TestAdvert>(scene, settings_.length, picture_);
        // Time counts from the pump that built the advert, not from the show call.
        shown.start = now;
        reports.push_back({shown.ad, ReportKind::Opening, {}});
        return;
    }
    if (!shown.advert->alive()) {
        Log::Warning("ads: the advert's objects went with the scene; the ad ends as closed");
        // Ending it normally still sends the close report, so the game is not left waiting for an
        // advert that has vanished.
        EndAdvert(now, reports, "ended with the scene");
        return;
    }
    shown.elapsed = now - shown.start;
    if (!shown.earned && shown.elapsed + kSlack >= settings_.length) {
        // Set once, so the reward is reported at most once. A late one is held back here and
        // scheduled by `EndAdvert`.
        shown.earned = true;
        if (!shown.late) reports.push_back({shown.ad, ReportKind::Earned, {}});
    }
    const bool closable = TestAdvert::CloseVisible(settings_.length, shown.elapsed);
    if (shown.advert->TakeCloseClick()) shown.closeAsked = true;
    // The back key closes the advert once its close button shows, unless the test screen lies over it.
    if (closable && !testSuite_ && Input::GetKeyDown(Key::Back)) shown.closeAsked = true;
    // A request to close stays set until closing is allowed. The reward is settled above, so a
    // close in the very pump that reaches the full length still counts as rewarded.
    if (shown.closeAsked && closable) {
        EndAdvert(now, reports, !shown.earned ? "closed before the reward"
                           : shown.late  ? "rewarded, reported " + Seconds(settings_.lateDelay) + " after the close"
                                         : "rewarded");
        return;
    }
    shown.advert->Refresh(shown.elapsed);
}

void TestAdNetwork::EndAdvert(double now, std::vector<Report>& reports, const std::string& result) {
    // Emptying the member first lets another show start from here on; the advert itself is
    // destroyed when this method returns.
    const std::unique_ptr<Showing> shown = std::move(showing_);
    if (TestRewardedAd* ad = Find(shown->ad)) ad->state_ = TestRewardedAd::State::Closed;
    reports.push_back({shown->ad, ReportKind::Closed, {}});
    // The delay counts from the close: closed at 31 with a delay of 2, the reward is due at 33.
    if (shown->earned && shown->late) lateRewards_.push_back({shown->ad, now + settings_.lateDelay});
    lastShow_ = result;
    Log::Info("ads: advert over: " + result);
}

void TestAdNetwork::StepLateRewards(double now, std::vector<Report>& reports) {
    // Reporting and erasing share this one test, so the entries removed are exactly those
    // reported.
    const auto due = [now](const LateReward& reward) { return now + kSlack >= reward.due; };
    for (const LateReward& reward : lateRewards_)
        if (due(reward)) reports.push_back({reward.ad, ReportKind::Earned, {}});
    lateRewards_.erase(std::remove_if(lateRewards_.begin(), lateRewards_.end(), due), lateRewards_.end());
}

void TestAdNetwork::StepTestSuite(Scene& scene) {
    if (!testSuiteRequested_) return;
    if (!testSuite_) {
        testSuite_ = std::make_unique<MediationTestSuite>(scene, StatusRows());
        // Returning here keeps a back key pressed in this same frame from closing the screen at
        // once.
        return;
    }
    // The advert's step has already run and ignored the back key because this screen was up, so
    // one press closes the screen and leaves the advert.
    if (!testSuite_->alive() || testSuite_->TakeCloseClick() || Input::GetKeyDown(Key::Back)) {
        CloseMediationTestSuite();
        return;
    }
    testSuite_->Refresh(StatusRows());
}

void TestAdNetwork::Deliver(const std::vector<Report>& reports) {
    // The default reward: type "Reward", amount 1.
    static const AdReward kReward;
    for (const Report& report : reports) {
        // Looked up each time: a listener may have dropped the ad, or any other.
        TestRewardedAd* ad = Find(report.ad);
        // Reports for a dropped ad end here unheard.
        if (!ad) continue;
        switch (report.kind) {
            case ReportKind::Loaded: ad->onAdLoaded().Invoke(); break;
            case ReportKind::FailedToLoad: ad->onAdFailedToLoad().Invoke(report.error); break;
            case ReportKind::Opening: ad->onAdOpening().Invoke(); break;
            case ReportKind::Closed: ad->onAdClosed().Invoke(); break;
            case ReportKind::FailedToShow: ad->onAdFailedToShow().Invoke(report.error); break;
            case ReportKind::Earned: ad->onUserEarnedReward().Invoke(kReward); break;
        }
    }
}

// The figure is as of the last pump; it does not move between frames.
double TestAdNetwork::advertElapsed() const { return showing_ ? showing_->elapsed : 0; }

std::string TestAdNetwork::advertCountdown() const {
    return showing_ && showing_->advert ? showing_->advert->countdown() : std::string();
}

bool TestAdNetwork::advertCloseVisible() const {
    // False until a pump has built the advert, even if its length would allow closing at 0.
    return showing_ && showing_->advert && TestAdvert::CloseVisible(settings_.length, showing_->elapsed);
}

bool TestAdNetwork::CloseAdvert() {
    if (!advertCloseVisible()) return false;
    // Acts as a click would: the advert ends in the next pump, not inside this call.
    showing_->closeAsked = true;
    return true;
}

const TestAdvert* TestAdNetwork::advert() const { return showing_ ? showing_->advert.get() : nullptr; }

// The rows keep the same number and order in each call, as `MediationTestSuite::Refresh` needs.
std::vector<MediationTestSuite::Row> TestAdNetwork::StatusRows() const {
    std::string adapters = kAdapterClassName;
    for (const std::string& partner : partners_) adapters += ", " + partner;
    adapters += ": ready";
    std::string state = "no ad yet";
    if (showing_) {
        // Cut to tenths, not rounded: 12.37 becomes 123 and is shown as "12.3 s".
        state = "advert up, " + Seconds(static_cast<double>(static_cast<int>(showing_->elapsed * 10)) / 10) + " in";
    } else {
        for (const TestRewardedAd* ad : ads_) {
            // A loaded ad overrides whatever was found before, while a loading one counts only if
            // nothing was, so the order of the ads does not matter.
            if (ad->state() == TestRewardedAd::State::Loaded) state = "an ad is loaded, ready to show";
            else if (ad->state() == TestRewardedAd::State::Loading && state == "no ad yet") state = "loading an ad";
        }
    }
    return {
        {"Network", std::string("Whetstone test network, ") +
                        (initialized_ ? "initialised" : initPending_ ? "initialising" : "not initialised")},
        {"Adapters", adapters},
        {"Rewarded ad unit", lastUnit_.empty() ? "none made yet" : lastUnit_},
        {"Loads", Percent(settings_.fill) + " fill, each after " + Seconds(settings_.load)},
        {"Advert", Seconds(settings_.length) + " to the reward, close button after " +
                       Seconds(std::min(TestAdvert::kCloseDelay, settings_.length))},
        {"Failed shows", Percent(settings_.showFail) + " reported, " + Percent(settings_.throwAtShow) + " thrown at the call"},
        {"Late rewards", Percent(settings_.late) + ", " + Seconds(settings_.lateDelay) + " after the close"},
        {"Now", state},
        {"Last load", lastLoad_},
        {"Last show", lastShow_},
    };
}

}  // namespace ws
