#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Log.h"

namespace ws::test {

/// Records every line logged while it lives, and keeps warnings off the test output.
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
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some line contains `part`.
    bool Logged(std::string_view part) const {
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    static void Record(Log::Level, std::string_view line, void* context) {
        static_cast<LogCapture*>(context)->lines_.emplace_back(line);
    }

    std::vector<std::string> lines_;
};

}  // namespace ws::test
