/*
 * Helpers for tests: one captures log output for the length of a scope, the others compare and
 * print vectors. The capture works through the global log sink and clears it when it ends, so
 * captures must follow one another and never overlap.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/system/Log.h"

namespace ws::test {

/// Records every line logged while it lives, and keeps the expected complaints off the test output.
class LogCapture {
public:
    LogCapture() {
        Log::sink(&Record, this);
        Log::stderrLevel(Log::Level::Error);
    }
    ~LogCapture() {
        Log::sink(nullptr, nullptr);
        Log::stderrLevel(Log::Level::Info);
    }
    // The log holds this object's address as its context, and a copy's destructor would cut the
    // original off.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Logged(std::string_view part) const {
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    // Static so that it fits a plain callback; the object comes back through context. The text is
    // copied because the view may not outlive the call.
    static void Record(Log::Level, std::string_view line, void* context) {
        static_cast<LogCapture*>(context)->lines_.emplace_back(line);
    }

    std::vector<std::string> lines_;
};

inline std::string Show(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

/// Every component within `tolerance`.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // Written as a negated <= so that a NaN component, which compares false, counts as a failure.
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << Show(actual) << " is not " << Show(expected);
    return ::testing::AssertionSuccess();
}

}  // namespace ws::test
