#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace ws {

/// The developer menu's live pages, on its panel: the latest analytics events and the ad
/// network's state, written afresh when the menu opens and twice a second while it is open.
class HiddenMenu : public Behaviour<HiddenMenu> {
public:
    /// The latest events, newest first.
    Ref<Text> events;
    /// The ad network, one "name: value" line per row.
    Ref<Text> adState;
    /// How many of the latest events the page lists; the rest scroll off the bottom.
    int shownEvents = 50;

    /// Seconds of real time between refreshes while open.
    static constexpr float kRefreshPeriod = 0.5f;

    /// The events page as it reads now: one line per event, newest first, or a line saying there is none.
    std::string EventsPage() const;
    /// The ad page as it reads now.
    static std::string AdPage();
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float sinceRefresh_ = 0.0f;
};

}  // namespace ws
