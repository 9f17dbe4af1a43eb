/*
 * Turns the recorded analytics events and the ad network's rows into text for the menu's labels.
 * `Refresh` writes all three labels, and opening the menu, turning the page and the half-second
 * timer in `Update` all go through it. The pages are cut afresh from the live list each time, so
 * `page_` is just a wish that is clamped to the pages there are.
 */
#include "screens/HiddenMenu.h"

#include <algorithm>
#include <cstdio>

#include "platform/ads/TestAdNetwork.h"  // the test network lists its own state
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/time/Time.h"

namespace ws {

namespace {

// "12.3 s  game design  Ad:Rewarded:Load:0004  = 1.5": the time, who and what.
std::string EventLine(const AnalyticsEvent& event) {
    char time[24];
    std::snprintf(time, sizeof time, "%.1f s  ", static_cast<double>(event.t));
    std::string line = time;
    line += AnalyticsEvent::Name(event.service);
    line += ' ';
    // A status, where the event has one, takes the place of its type.
    line += event.status ? AnalyticsEvent::Name(*event.status) : AnalyticsEvent::Name(event.type);
    if (!event.name.empty()) line += "  " + event.name;
    if (event.score) line += "  score " + std::to_string(*event.score);
    if (event.value) {
        char value[24];
        std::snprintf(value, sizeof value, "  = %g", static_cast<double>(*event.value));
        line += value;
    }
    return line;
}

}  // namespace

int HiddenMenu::pageCount() const {
    const int count = static_cast<int>(AnalyticsOutput::recent().size());
    // A page size of 0 or less set on the component would otherwise divide by zero.
    const int per = std::max(1, eventsPerPage);
    // Rounds up: at 25 a page, 50 events give 74 / 25 = 2 pages and 51 give 3. An empty list still
    // counts as one page.
    return std::max(1, (count + per - 1) / per);
}

std::string HiddenMenu::EventsPage() const {
    const auto& recent = AnalyticsOutput::recent();
    if (recent.empty()) return "No analytics events sent yet.";
    const int per = std::max(1, eventsPerPage);
    const int first = std::min(page_, pageCount() - 1) * per;
    const int count = static_cast<int>(recent.size());
    std::string page;
    for (int i = first; i < std::min(count, first + per); ++i) {
        if (!page.empty()) page += '\n';
        page += EventLine(recent[static_cast<size_t>(count - 1 - i)]);
    }
    return page;
}

std::string HiddenMenu::EventsHeading() const {
    const int count = static_cast<int>(AnalyticsOutput::recent().size());
    if (count == 0) return "Analytics";
    const int per = std::max(1, eventsPerPage);
    const int first = std::min(page_, pageCount() - 1) * per;
    // Counts from 1: the second page of 60 events reads "26-50 of 60".
    return "Analytics " + std::to_string(first + 1) + "-" + std::to_string(std::min(count, first + per)) + " of " +
           std::to_string(count) + ", newest first";
}

void HiddenMenu::NextPage() {
    page_ = (std::min(page_, pageCount() - 1) + 1) % pageCount();
    Refresh();
}

std::string HiddenMenu::AdPage() {
    const TestAdNetwork* network = TestAdNetwork::installed();
    if (!network) return "An outside ad network is in use: its own test screen tells its state.";
    std::string page;
    for (const auto& [name, value] : network->StatusRows()) {
        if (!page.empty()) page += '\n';
        // The unit is a setting kept off every screen but the network's own test screen.
        const bool unit = name.find("unit") != std::string::npos && value.find('/') != std::string::npos;
        page += name + ": " + (unit ? std::string("set (the ad test suite shows it)") : value);
    }
    return page;
}

void HiddenMenu::Refresh() {
    // Any refresh restarts the wait, including one from `NextPage`.
    sinceRefresh_ = 0.0f;
    if (Text* list = events.get()) list->text(EventsPage());
    if (Text* heading = eventsHeading.get()) heading->text(EventsHeading());
    if (Text* page = adState.get()) page->text(AdPage());
}

void HiddenMenu::OnEnable() { Refresh(); }

void HiddenMenu::Update() {
    // Unscaled time keeps the pages live while the game's time is slowed or stopped.
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ >= kRefreshPeriod) Refresh();
}

}  // namespace ws
