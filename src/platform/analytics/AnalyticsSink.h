#pragma once

#include "platform/analytics/AnalyticsEvent.h"

namespace ws {

/// Where the analytics services' events end up. A sink never throws and never stops the game:
/// what it cannot keep, it drops. Main thread only.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// Takes one event; it may be held in a buffer until `Flush`.
    virtual void Write(const AnalyticsEvent& event) = 0;
    /// Hands what is buffered on to where it is kept.
    virtual void Flush() {}
};

}  // namespace ws
