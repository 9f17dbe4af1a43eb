/*
 * Builds one JSON line per event, batches the lines in memory and appends the batch to disk. Write
 * decides when to rotate, Flush opens the file if needed and writes, and Open and Rotate keep
 * size_ in step with what is on disk, since the limit check adds size_ to the pending bytes. An
 * error in opening, writing or moving goes through Fail, whose failed_ flag makes later Write and
 * Flush calls return at once.
 */
#include "platform/analytics/AnalyticsFile.h"

#include <cerrno>
#include <cstring>  // strerror
#include <system_error>
#include <utility>

#include "platform/system/Log.h"

namespace ws {

namespace fs = std::filesystem;

AnalyticsFile::AnalyticsFile(fs::path file, std::uintmax_t rotateBytes)
    : path_(std::move(file)), rotateBytes_(rotateBytes) {
    pending_.reserve(kFlushBytes);
}

AnalyticsFile::~AnalyticsFile() { Flush(); }

fs::path AnalyticsFile::previousPath() const {
    fs::path previous = path_;
    previous += ".1";
    return previous;
}

void AnalyticsFile::Write(const AnalyticsEvent& event) {
    if (failed_) return;
    line_.clear();
    event.AppendJson(line_);
    line_ += '\n';
    // Only a file that already holds something is moved aside, so an oversized line still lands.
    const std::uintmax_t held = size_ + pending_.size();
    // With a limit of 100 and 80 bytes held, a 20-byte line still fits, but a 30-byte one makes
    // 110 and rotates first. Flushing before the move keeps the older lines in the older file.
    if (held > 0 && held + line_.size() > rotateBytes_) {
        Flush();
        Rotate();
        if (failed_) return;
    }
    pending_ += line_;
    if (pending_.size() >= kFlushBytes) Flush();
}

void AnalyticsFile::Flush() {
    if (failed_ || pending_.empty()) return;
    if (!file_ && !Open()) return;
    // Cleared so that a stale error from an earlier call is not reported when the write fails
    // without setting errno.
    errno = 0;
    const std::size_t written = std::fwrite(pending_.data(), 1, pending_.size(), file_.get());
    if (written != pending_.size() || std::fflush(file_.get()) != 0) {
        Fail(errno ? std::strerror(errno) : "the write was cut short");
        return;
    }
    // Counted only after fflush succeeds, then dropped from pending_, so no byte is counted twice
    // in the limit check.
    size_ += pending_.size();
    pending_.clear();
}

bool AnalyticsFile::Open() {
    errno = 0;
    file_.reset(std::fopen(path_.c_str(), "ab"));
    if (!file_) {
        Fail(errno ? std::strerror(errno) : "it cannot be opened");
        return false;
    }
    std::error_code error;
    const std::uintmax_t existing = fs::file_size(path_, error);
    size_ = error ? 0 : existing;
    // A file left by an earlier run may already be at the limit.
    if (size_ > 0 && size_ + pending_.size() > rotateBytes_) Rotate();
    return !failed_;
}

void AnalyticsFile::Rotate() {
    // Closed before the rename, because some platforms refuse to move an open file.
    file_.reset();
    std::error_code error;
    fs::rename(path_, previousPath(), error);
    // A missing file leaves nothing to keep, so a new one is simply begun.
    if (error && error != std::errc::no_such_file_or_directory) {
        Fail("it cannot be moved to " + previousPath().filename().string() + ": " + error.message());
        return;
    }
    size_ = 0;
    errno = 0;
    file_.reset(std::fopen(path_.c_str(), "ab"));
    if (!file_) Fail(errno ? std::strerror(errno) : "it cannot be opened");
}

void AnalyticsFile::Fail(const std::string& what) {
    failed_ = true;
    file_.reset();
    pending_.clear();
    pending_.shrink_to_fit();
    Log::Error("analytics: cannot write " + path_.string() + " (" + what + "); events are not kept for the rest of this run");
}

}  // namespace ws
