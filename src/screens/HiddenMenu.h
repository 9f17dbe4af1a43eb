#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace ws {

/// The developer menu's live pages, on its panel: the latest analytics events (all that
/// `AnalyticsOutput` keeps, a page at a time) and the ad network's state, written afresh when
/// the menu opens and twice a second while it is open.
class HiddenMenu : public Behaviour<HiddenMenu> {
public:
    /// The latest events, newest first.
    Ref<Text> events;
    /// Says which of them the page shows.
    Ref<Text> eventsHeading;
    /// The ad network, one "name: value" line per row.
    Ref<Text> adState;
    /// Events on one page.
    int eventsPerPage = 25;

    /// Seconds of real time between refreshes while open.
    static constexpr float kRefreshPeriod = 0.5f;

    /// The events page as it reads now: one line per event, newest first, or a line saying there is none.
    std::string EventsPage() const;
    /// "Analytics 1-25 of 50, newest first".
    std::string EventsHeading() const;
    /// On to the older events, and from the oldest page back to the newest.
    void NextPage();
    int page() const { return page_; }
    /// The ad page as it reads now.
    static std::string AdPage();
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    int pageCount() const;

    float sinceRefresh_ = 0.0f;
    int page_ = 0;
};

}  // namespace ws
