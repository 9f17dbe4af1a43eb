/*
 * Checks the key given at start against the hash of the one set earlier, and on a match sends a
 * single init event through AnalyticsOutput. SetDeveloperKey therefore has to come before
 * Initialize.
 */
#include "platform/analytics/AttributionService.h"

#include <functional>  // std::hash
#include <utility>

#include "platform/analytics/AnalyticsOutput.h"
#include "platform/system/Log.h"

namespace ws {

void AttributionService::SetDeveloperKey(std::string_view key) {
    // Tracked apart from the hash, since an empty key has a hash value too.
    keySet_ = !key.empty();
    keyHash_ = std::hash<std::string_view>{}(key);
}

void AttributionService::Initialize(std::string_view key, std::string callbackObject) {
    if (initialized_ || key.empty()) return;
    // A mismatch leaves initialized_ false, so a later call with the right key can still start the
    // service.
    if (!keySet_ || std::hash<std::string_view>{}(key) != keyHash_) {
        Log::Warning("analytics: the attribution service was started with a key other than its developer key; left off");
        return;
    }
    initialized_ = true;
    AnalyticsEvent event;
    event.service = AnalyticsEvent::Service::Attribution;
    event.type = AnalyticsEvent::Type::Init;
    event.name = std::move(callbackObject);
    AnalyticsOutput::Send(std::move(event));
}

}  // namespace ws
