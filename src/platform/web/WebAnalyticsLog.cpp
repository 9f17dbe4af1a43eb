/*
 * Keeps a rolling window of JSON lines in memory, echoes each new one to the console and saves the
 * whole window as a single string. The constructor splits that string back into lines, so a line
 * must not contain a newline itself.
 */
#include "platform/web/WebAnalyticsLog.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace ws {
namespace {

EM_JS(char*, ws_log_load, (const char* item), {
    try {
        // A missing item reads as null and becomes an empty string, so null is returned only when
        // storage throws.
        const value = localStorage.getItem(UTF8ToString(item)) || String();
        const size = lengthBytesUTF8(value) + 1;
        // Allocated on the C heap; the caller must free it.
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) { return 0; }
});

EM_JS(void, ws_log_save, (const char* item, const char* text), {
    try { localStorage.setItem(UTF8ToString(item), UTF8ToString(text)); } catch (e) {}
});

EM_JS(void, ws_log_console, (const char* line), { console.log('analytics ' + UTF8ToString(line)); });

}  // namespace

WebAnalyticsLog::WebAnalyticsLog() {
    char* saved = ws_log_load(kItem);
    if (!saved) return;
    std::string_view text(saved);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Copies each line out, because the view points into the buffer freed below. Empty lines
        // are skipped.
        if (end != 0) lines_.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    std::free(saved);
    while (lines_.size() > kKeptLines) lines_.pop_front();
}

WebAnalyticsLog::~WebAnalyticsLog() { Flush(); }

void WebAnalyticsLog::Write(const AnalyticsEvent& event) {
    lines_.push_back(event.Json());
    ws_log_console(lines_.back().c_str());
    if (lines_.size() > kKeptLines) lines_.pop_front();
    // At most 19 events wait unsaved between writes.
    if (++unsaved_ >= kFlushEvery) Flush();
}

void WebAnalyticsLog::Flush() {
    // A visit that wrote no events leaves the stored item untouched.
    if (unsaved_ == 0) return;
    std::string text;
    for (const std::string& line : lines_) text.append(line).push_back('\n');
    ws_log_save(kItem, text.c_str());
    unsaved_ = 0;
}

}  // namespace ws
