/*
 * Writes one analytics event as a single line of JSON, built by hand so that the field order stays
 * fixed. `AppendJson` adds to the caller's string, sending numbers through `AppendNumber` and the
 * event's name through `AppendEscaped`; `Json` wraps it for a caller that wants a fresh string.
 */
#include "platform/analytics/AnalyticsEvent.h"

#include <cmath>
#include <cstdio>  // snprintf: numbers without the locale's say

#include "platform/system/Utf8.h"

namespace ws {
namespace {

// A name is passed on as it came; bytes that are not UTF-8 become U+FFFD so the line stays JSON.
void AppendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Plain `char` may be signed, and then bytes from 0x80 up would be negative and fail the
        // test below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = Utf8::SequenceLength(text, i);
            // Each bad byte gets its own replacement and the loop moves on by one, so valid text
            // after it is kept.
            if (length == 0) {
                out += "\\ufffd";
            } else {
                out.append(text, i, length);
                // The loop adds the last step itself: a three byte character moves `i` by 2 here
                // and 1 there.
                i += length - 1;
            }
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(byte));
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

// JSON has no NaN or infinity: such a value is written as null so the line stays valid.
void AppendNumber(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Nine significant digits are enough to read any `float` back unchanged; 0.1f is written as
    // 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", number);
    out += buffer;
}

}  // namespace

const char* AnalyticsEvent::Name(Service service) {
    switch (service) {
        case Service::Game: return "game";
        case Service::Events: return "events";
        case Service::Attribution: return "attribution";
    }
    // Reached only by a value outside the enum; the line still gets a valid word.
    return "game";
}

const char* AnalyticsEvent::Name(Type type) {
    switch (type) {
        case Type::Progression: return "progression";
        case Type::Design: return "design";
        case Type::Event: return "event";
        case Type::Init: return "init";
    }
    return "design";
}

const char* AnalyticsEvent::Name(Status status) {
    switch (status) {
        case Status::Start: return "start";
        case Status::Complete: return "complete";
        case Status::Fail: return "fail";
    }
    return "start";
}

void AnalyticsEvent::AppendJson(std::string& out) const {
    out += "{\"t\": ";
    AppendNumber(out, t);
    out += ", \"frame\": ";
    out += std::to_string(frame);
    out += ", \"service\": \"";
    out += Name(service);
    out += "\", \"type\": \"";
    out += Name(type);
    out += '"';
    // Tests whether the optional is set, not its value, so Start is written too; likewise a score
    // or value of 0 below stays in the line.
    if (status) {
        out += ", \"status\": \"";
        out += Name(*status);
        out += '"';
    }
    if (!name.empty()) {
        out += ", \"name\": ";
        AppendEscaped(out, name);
    }
    if (score) {
        out += ", \"score\": ";
        out += std::to_string(*score);
    }
    if (value) {
        out += ", \"value\": ";
        AppendNumber(out, *value);
    }
    out += '}';
}

std::string AnalyticsEvent::Json() const {
    std::string out;
    AppendJson(out);
    return out;
}

}  // namespace ws
