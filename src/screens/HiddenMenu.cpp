#include "screens/HiddenMenu.h"

#include <cstdio>

#include "platform/ads/TestAdNetwork.h"  // the test network lists its own state
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/time/Time.h"

namespace ws {

namespace {

// "12.3 s  game design  Ad:Rewarded:Load:0004  = 1.5": the time, who and what.
std::string EventLine(const AnalyticsEvent& event) {
    char time[24];
    std::snprintf(time, sizeof time, "%7.1f s  ", static_cast<double>(event.t));
    std::string line = time;
    line += AnalyticsEvent::Name(event.service);
    line += ' ';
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

std::string HiddenMenu::EventsPage() const {
    const auto& recent = AnalyticsOutput::recent();
    if (recent.empty()) return "No analytics events sent yet.";
    std::string page;
    int listed = 0;
    for (auto it = recent.rbegin(); it != recent.rend() && listed < shownEvents; ++it, ++listed) {
        if (!page.empty()) page += '\n';
        page += EventLine(*it);
    }
    return page;
}

std::string HiddenMenu::AdPage() {
    const TestAdNetwork* network = TestAdNetwork::installed();
    if (!network) return "An outside ad network is in use: its own test screen tells its state.";
    std::string page;
    for (const auto& [name, value] : network->StatusRows()) {
        if (!page.empty()) page += '\n';
        page += name + ": " + value;
    }
    return page;
}

void HiddenMenu::Refresh() {
    sinceRefresh_ = 0.0f;
    if (Text* list = events.get()) list->text(EventsPage());
    if (Text* page = adState.get()) page->text(AdPage());
}

void HiddenMenu::OnEnable() { Refresh(); }

void HiddenMenu::Update() {
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ >= kRefreshPeriod) Refresh();
}

}  // namespace ws
