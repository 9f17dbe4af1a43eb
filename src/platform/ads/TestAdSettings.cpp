/*
 * Turns text into the test ad network's settings and back, with one table of keys behind the
 * lookup, the range checks, the messages and the output. Flag text goes through `Apply`, and file
 * text through `FromFile` into `ApplyJson`. Both check each number against its key's limits and
 * write it through a member pointer into a copy of the settings. The copy replaces the object only
 * after the last entry passes, so a refused entry changes nothing and leaves its reason in
 * `error`.
 */
#include "platform/ads/TestAdSettings.h"

#include <cstdio>   // std::snprintf for the shortest readable number
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>  // ads.json

#include "platform/system/Log.h"
#include "platform/system/Printable.h"

namespace ws {
namespace {

// One row of the table. `field` is a pointer to member, so one loop can read or write any setting;
// `min` and `max` are themselves accepted values.
struct Key {
    std::string_view name;
    double TestAdSettings::*field;
    double min;
    double max;
    std::string_view needs;  // a good value, for messages
};

// Long enough to try any behaviour, short enough that a typo (a load of 150 s) is caught.
const std::vector<Key>& KeyTable() {
    // The row order is the order of `ToString` and `Keys`. The table is static because `Find`
    // returns pointers into it, which must outlive the call.
    static const std::vector<Key> keys = {
        {"fill", &TestAdSettings::fill, 0, 1, "a share from 0 to 1"},
        {"load", &TestAdSettings::load, 0, 60, "seconds from 0 to 60"},
        {"length", &TestAdSettings::length, 1, 120, "seconds from 1 to 120"},
        {"showFail", &TestAdSettings::showFail, 0, 1, "a share from 0 to 1"},
        {"throw", &TestAdSettings::throwAtShow, 0, 1, "a share from 0 to 1"},
        {"late", &TestAdSettings::late, 0, 1, "a share from 0 to 1"},
        {"lateDelay", &TestAdSettings::lateDelay, 0, 5, "seconds from 0 to 5"},
    };
    return keys;
}

const Key* Find(std::string_view name) {
    for (const Key& key : KeyTable())
        if (key.name == name) return &key;
    return nullptr;
}

// A plain decimal ("0.25", "3", "-1", ".5"): no exponent, no locale, nothing after it.
std::optional<double> ParseDecimal(std::string_view text) {
    // Digits before the point shift `value` up by ten; digits after it add shrinking shares, so
    // "0.25" is 0 + 2 * 0.1 + 5 * 0.01.
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    double value = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits, scale *= 0.1)
            value += (text[i] - '0') * scale;
    }
    // At least one digit is required, which refuses "", "-" and "."; "3." passes. Stopping short
    // of the end means a stray character, as in "1e3" or "5s".
    if (digits == 0 || i != text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string UnknownKey(std::string_view name) {
    return "unknown key '" + Printable(name) + "' (the keys are " + TestAdSettings::Keys() + ")";
}

std::string BadValue(const Key& key, std::string_view shown) {
    return std::string(key.name) + " needs " + std::string(key.needs) + ", got " + std::string(shown);
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

bool TestAdSettings::Apply(std::string_view text, std::string& error) {
    // Entries land in this copy, so a good first entry is not kept when a later one fails. A key
    // given twice takes its last value.
    TestAdSettings changed = *this;
    if (text.empty()) {
        error = "needs KEY=VALUE,... with the keys " + Keys();
        return false;
    }
    size_t start = 0;
    // `<=` lets a trailing comma be seen: in "fill=1," the next start equals the size, the entry
    // is empty, and it is refused as not KEY=VALUE.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string_view entry = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            error = "'" + Printable(entry) + "' is not KEY=VALUE (the keys are " + Keys() + ")";
            return false;
        }
        const Key* key = Find(entry.substr(0, equals));
        if (!key) {
            error = UnknownKey(entry.substr(0, equals));
            return false;
        }
        // Only the first '=' splits the entry; a second one stays in the value, where the number
        // parser refuses it.
        const std::string_view valueText = entry.substr(equals + 1);
        const std::optional<double> value = ParseDecimal(valueText);
        if (!value || *value < key->min || *value > key->max) {
            error = BadValue(*key, "'" + Printable(valueText) + "'");
            return false;
        }
        changed.*(key->field) = *value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    *this = changed;
    return true;
}

bool TestAdSettings::ApplyJson(std::string_view json, std::string& error) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const nlohmann::json document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "is not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        error = "is not a JSON object of KEY: number";
        return false;
    }
    TestAdSettings changed = *this;
    for (const auto& [name, value] : document.items()) {
        const Key* key = Find(name);
        if (!key) {
            error = UnknownKey(name);
            return false;
        }
        // `get<double>` throws on a value that is not a number, so 0 stands in until the type test
        // below refuses it.
        const double number = value.is_number() ? value.get<double>() : 0;
        if (!value.is_number() || number < key->min || number > key->max) {
            std::string shown = value.dump();
            // Keeps a long value, such as a nested object, from flooding the message: 37
            // characters plus the dots make 40.
            if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
            error = BadValue(*key, Printable(shown));
            return false;
        }
        changed.*(key->field) = number;
    }
    *this = changed;
    return true;
}

TestAdSettings TestAdSettings::FromFile(const std::filesystem::path& file) {
    TestAdSettings settings;
    std::error_code missing;
    // The overload with an error code does not throw; a path that cannot be checked counts as
    // missing and gives the defaults without a log line.
    if (!std::filesystem::exists(file, missing)) return settings;
    std::string error;
    std::ifstream in(file, std::ios::binary);
    // Tested before the stream, because on some platforms a directory opens as a stream and fails
    // only when read.
    if (!std::filesystem::is_regular_file(file, missing)) {
        error = "is not a file";
    } else if (!in.is_open()) {
        error = "cannot be read";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (settings.ApplyJson(text.str(), error)) return settings;
    }
    Log::Warning("ads: " + file.string() + " " + error + "; the test ad network uses its defaults");
    return TestAdSettings{};
}

std::string TestAdSettings::ToString() const {
    std::string text;
    for (const Key& key : KeyTable()) {
        if (!text.empty()) text += ',';
        text += std::string(key.name) + "=" + Number(this->*(key.field));
    }
    return text;
}

std::string TestAdSettings::Keys() {
    std::string keys;
    for (const Key& key : KeyTable()) {
        if (!keys.empty()) keys += ", ";
        keys += key.name;
    }
    return keys;
}

}  // namespace ws
