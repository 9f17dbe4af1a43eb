#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace ws {

/// Events as JSON lines appended to one file. Lines gather in a buffer that reaches the file on
/// `Flush`, when it grows past `kFlushBytes`, and on destruction. A file that would pass its size
/// limit is moved to `previousPath()` (replacing the one there) and a new one begun. The first
/// failure to open or write is logged once; from then on events are dropped and the game goes on.
class AnalyticsFile final : public AnalyticsSink {
public:
    static constexpr std::uintmax_t kRotateBytes = 10u * 1024u * 1024u;
    static constexpr std::size_t kFlushBytes = 16u * 1024u;

    /// Nothing is opened until the first flush. `rotateBytes` is the size a file may reach.
    explicit AnalyticsFile(std::filesystem::path file, std::uintmax_t rotateBytes = kRotateBytes);
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void Write(const AnalyticsEvent& event) override;
    void Flush() override;

    const std::filesystem::path& path() const { return path_; }
    /// The one earlier file rotation keeps: the path with ".1" appended.
    std::filesystem::path previousPath() const;
    /// True once a write failed; the file takes nothing more.
    bool failed() const { return failed_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool Open();
    void Rotate();
    void Fail(const std::string& what);

    std::filesystem::path path_;
    std::uintmax_t rotateBytes_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::uintmax_t size_ = 0;  // bytes in the file now
    std::string pending_;      // lines not yet handed to the file
    std::string line_;         // reused for each event's line
    bool failed_ = false;
};

}  // namespace ws
