#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace ws {

/// Analytics in the browser: each event goes to the console as a JSON line and into one
/// local-storage item holding the latest `kKeptLines` lines (newline-separated), rewritten on `Flush`
/// and every `kFlushEvery` events. A page without storage keeps the console only. Main thread only.
class WebAnalyticsLog final : public AnalyticsSink {
public:
    static constexpr const char* kItem = "whetstone-analytics";
    static constexpr std::size_t kKeptLines = 1000;
    static constexpr int kFlushEvery = 20;

    /// Starts from the lines an earlier visit left.
    WebAnalyticsLog();
    ~WebAnalyticsLog() override;
    void Write(const AnalyticsEvent& event) override;
    void Flush() override;

private:
    std::deque<std::string> lines_;
    int unsaved_ = 0;
};

}  // namespace ws
