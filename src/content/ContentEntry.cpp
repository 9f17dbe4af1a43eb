/*
 * Checks one JSON object of a content file and hands out its fields as typed values, or throws an
 * error that says where the fault lies. The constructor settles the entry's name for messages and
 * refuses unknown fields; after that the readers can be called in any order, since none changes
 * the entry. A reader words its requirement, looks the field up, tests type and range, and
 * converts. Failures funnel through one function that puts the file and entry in front of the
 * message.
 */
#include "content/ContentEntry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>  // snprintf: shortest readable form of a bound

#include "content/ContentError.h"

namespace ws {

std::string ContentEntry::Numbered(std::string_view what, size_t index) {
    return std::string(what) + " " + std::to_string(index + 1);
}

namespace {

using nlohmann::json;

// Counted in code points, like the length limits, not in bytes.
constexpr size_t kShownCharacters = 40;

// "%g" drops trailing zeros and keeps six significant digits: 0.05f comes out as 0.05, where
// std::to_string would give 0.050000.
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Code points, not bytes: the files are checked UTF-8 before anyone reads a field.
size_t Characters(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: "é" is two bytes but adds one.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, and bytes of non-ASCII text
    // are negative where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Edits between two words, a swap of neighbours counting as one (the commonest typo).
size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] holds the edits that turn the first i bytes of `a` into the first j bytes of `b`;
    // the first row and column are plain insertions and deletions.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // For "naem" against "name" the last two letters are crossed, so the cost is d[2][2] +
            // 1 = 1 instead of two substitutions.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::string Hint(std::string_view word, const std::vector<std::string_view>& options) {
    const std::string_view nearest = ContentEntry::Nearest(word, options);
    return nearest.empty() ? std::string() : " (did you mean " + Quote(nearest) + "?)";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view text) {
    // The length test comes first so that an empty text is turned away before its first character
    // is read.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        // Each digit shifts the earlier ones up four bits; eight digits fill the 32 bits exactly,
        // so nothing overflows. The digit count then picks the conversion, as six digits carry no
        // alpha.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return text.size() == 7 ? Color::FromRgb(value) : Color::FromHex(value);
}

}  // namespace

// Only a reference to `value` is kept, so a temporary must not be passed. The body reads the
// members, not the parameters, because the strings have been moved from by then.
ContentEntry::ContentEntry(const json& value, std::string file, std::string where, std::string kind,
                           std::vector<std::string_view> fields, std::string_view nameField)
    : value_(value), file_(std::move(file)), where_(std::move(where)), kind_(std::move(kind)) {
    if (!value_.is_object()) FailEntry("must be an object { } with " + kind_ + "'s fields, got " + Describe(value_));
    if (!nameField.empty()) {
        // The name joins `where_` before the field check below, so that a misspelt field is
        // reported with it. A name that is missing, not a text or only spaces raises no failure
        // here.
        const json* name = Find(nameField);
        if (name != nullptr && name->is_string() &&
            name->get_ref<const std::string&>().find_first_not_of(' ') != std::string::npos)
            where_ += " (" + Describe(*name) + ")";
    }
    // Before any field is read: a misspelt field explains a "missing" one better than the miss does.
    for (const auto& [key, ignored] : value_.items()) {
        if (std::find(fields.begin(), fields.end(), key) != fields.end()) continue;
        FailEntry("unknown field " + Quote(key) + Hint(key, fields) + "; " + kind_ + "'s fields are " +
                  Quoted(fields));
    }
}

// Null means the field is absent. A field written as a JSON null is still found, so it fails its
// reader's type check and does not fall back to the default.
const json* ContentEntry::Find(std::string_view field) const {
    const auto found = value_.find(field);
    return found == value_.end() ? nullptr : &*found;
}

const json& ContentEntry::Require(std::string_view field, std::string_view requirement) const {
    const json* found = Find(field);
    if (found == nullptr) Fail(field, "is missing; it must be " + std::string(requirement));
    return *found;
}

void ContentEntry::Fail(std::string_view field, std::string_view message) const {
    FailEntry(Quote(field) + " " + std::string(message));
}

void ContentEntry::FailEntry(std::string_view message) const {
    // An empty `where_`, as at a file's top level, drops its part and its colon, leaving just the
    // file and the message.
    throw ContentError(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + std::string(message));
}

void ContentEntry::FailValue(std::string_view field, std::string_view requirement, const json& got,
                             std::string_view hint) const {
    Fail(field, "must be " + std::string(requirement) + ", got " + Describe(got) + std::string(hint));
}

std::string ContentEntry::ReadText(std::string_view field, int maxLength) const {
    const std::string requirement = "a text of 1 to " + std::to_string(maxLength) + " characters on one line";
    const json& value = Require(field, requirement);
    if (!value.is_string()) FailValue(field, requirement, value);
    const auto& text = value.get_ref<const std::string&>();
    // all_of is true for an empty text, so this also enforces the minimum of one character.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and accented
        // letters would be refused as control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
    });
    if (blank || control || Characters(text) > static_cast<size_t>(maxLength)) FailValue(field, requirement, value);
    return text;
}

std::string ContentEntry::ReadChoice(std::string_view field, const std::vector<std::string_view>& options,
                                     std::optional<std::string_view> fallback) const {
    // Spelt out only for a message: the item palette's lists are long and read often.
    const auto requirement = [&] { return "one of " + Quoted(options, " or "); };
    const json* value = Find(field);
    // Require is called for its throw alone: the field is known to be absent here. Past this line
    // a null `value` implies that a fallback was given.
    if (value == nullptr && !fallback) Require(field, requirement());
    if (value == nullptr) return std::string(*fallback);
    if (!value->is_string()) FailValue(field, requirement(), *value);
    const auto& text = value->get_ref<const std::string&>();
    // The match is case-sensitive but the hint is not: with the option "steel", the text "Steel"
    // is refused and "steel" suggested.
    if (std::find(options.begin(), options.end(), text) == options.end())
        FailValue(field, requirement(), *value, Hint(text, options));
    return text;
}

float ContentEntry::ReadNumber(std::string_view field, float min, float max, std::optional<float> fallback) const {
    const std::string requirement = "a number from " + Number(min) + " to " + Number(max);
    // Without a fallback, Require throws on a missing field, so `value` can be null only when
    // there is a fallback to return. The fallback itself is not checked against the bounds; the
    // other readers that take one work the same way.
    const json* value = fallback ? Find(field) : &Require(field, requirement);
    if (value == nullptr) return *fallback;
    if (!value->is_number()) FailValue(field, requirement, *value);
    // Compared as the float the game keeps, so that 0.6 written in the file passes a bound of 0.6f.
    const float number = static_cast<float>(value->get<double>());
    // Negated so that a NaN, which fails every comparison, is refused too.
    if (!(number >= min && number <= max)) FailValue(field, requirement, *value);
    return number;
}

int ContentEntry::ReadInteger(std::string_view field, int min, int max, std::optional<int> fallback) const {
    const std::string requirement = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    const json* value = fallback ? Find(field) : &Require(field, requirement);
    if (value == nullptr) return *fallback;
    if (!value->is_number()) FailValue(field, requirement, *value);
    // Unsigned is tested first because is_number_integer is true for unsigned values as well, and
    // a huge one read as int64_t would turn negative. The range is compared in double, before
    // narrowing: 4294967297 is refused, where a direct cast to int could wrap it to 1.
    const double number = value->is_number_unsigned()  ? static_cast<double>(value->get<uint64_t>())
                          : value->is_number_integer() ? static_cast<double>(value->get<int64_t>())
                                                       : value->get<double>();
    // 2.5 has floor 2 and is refused, while 2.0 passes. With the bounds checked too, the cast
    // below is exact.
    if (std::floor(number) != number || number < min || number > max) FailValue(field, requirement, *value);
    return static_cast<int>(number);
}

bool ContentEntry::ReadFlag(std::string_view field, std::optional<bool> fallback) const {
    const std::string_view requirement = "true or false";
    const json* value = fallback ? Find(field) : &Require(field, requirement);
    if (value == nullptr) return *fallback;
    // No conversion is tried: 0, 1 and the text "true" are all refused.
    if (!value->is_boolean()) FailValue(field, requirement, *value);
    return value->get<bool>();
}

Color ContentEntry::ReadColor(std::string_view field) const {
    const std::string_view requirement = "a colour written \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal";
    const json& value = Require(field, requirement);
    // A value of the wrong type and a malformed text both end up as nullopt, so they share one
    // message.
    const std::optional<Color> color =
        value.is_string() ? ParseColor(value.get_ref<const std::string&>()) : std::nullopt;
    if (!color) FailValue(field, requirement, value);
    return *color;
}

Vec3 ContentEntry::ReadVector(std::string_view field, float min, float max, std::optional<Vec3> fallback,
                               bool orOneNumber) const {
    const std::string range = "numbers from " + Number(min) + " to " + Number(max);
    const std::string requirement =
        orOneNumber ? "a number or a list [x, y, z] of " + range : "a list [x, y, z] of three " + range;
    const json* value = fallback ? Find(field) : &Require(field, requirement);
    if (value == nullptr) return *fallback;
    const auto inRange = [&](const json& number) {
        if (!number.is_number()) return false;
        const float f = static_cast<float>(number.get<double>());
        return f >= min && f <= max;
    };
    // Taken only when the caller allows it: 0.5 then becomes (0.5, 0.5, 0.5). Otherwise a lone
    // number falls through to the list check and is refused there.
    if (orOneNumber && value->is_number()) {
        if (!inRange(*value)) FailValue(field, requirement, *value);
        const float f = static_cast<float>(value->get<double>());
        return {f, f, f};
    }
    // The size must be settled before the elements are read by index below.
    if (!value->is_array() || value->size() != 3) FailValue(field, requirement, *value);
    // Describe shows the whole value merely as "a list", so the hint adds the first element that
    // failed.
    for (const json& number : *value)
        if (!inRange(number)) FailValue(field, requirement, *value, ", which holds " + Describe(number));
    return {static_cast<float>((*value)[0].get<double>()), static_cast<float>((*value)[1].get<double>()),
            static_cast<float>((*value)[2].get<double>())};
}

std::vector<Vec2> ContentEntry::ReadPoints(std::string_view field, size_t minCount, size_t maxCount, float min,
                                           float max) const {
    const std::string requirement = "a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                                    " points [a, b] of numbers from " + Number(min) + " to " + Number(max);
    const json& value = Require(field, requirement);
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) FailValue(field, requirement, value);
    std::vector<Vec2> points;
    for (size_t i = 0; i < value.size(); ++i) {
        const json& point = value[i];
        // `good` guards every later step: elements are indexed only in a list of two, and
        // converted only once known to be numbers, since get<double> throws on a text.
        bool good = point.is_array() && point.size() == 2;
        for (size_t k = 0; good && k < 2; ++k) {
            good = point[k].is_number();
            const float f = good ? static_cast<float>(point[k].get<double>()) : 0.0f;
            good = good && f >= min && f <= max;
        }
        // Points are counted from 1 in the message, so index 0 is "point 1". A list is dumped in
        // full, as Describe would hide the numbers at fault.
        if (!good)
            Fail(field, "must be " + requirement + ", but point " + std::to_string(i + 1) + " is " +
                            (point.is_array() ? point.dump() : Describe(point)));
        points.push_back({static_cast<float>(point[0].get<double>()), static_cast<float>(point[1].get<double>())});
    }
    return points;
}

const json& ContentEntry::ReadList(std::string_view field, std::string_view item) const {
    const std::string requirement = "a list [ ] of at least one " + std::string(item);
    const json& value = Require(field, requirement);
    if (!value.is_array() || value.empty()) FailValue(field, requirement, value);
    // The reference points into the parsed document, so it lasts as long as that does, not just as
    // long as this entry.
    return value;
}

ContentEntry ContentEntry::ReadObject(std::string_view field, std::string kind,
                                      std::vector<std::string_view> fields) const {
    const json& value = Require(field, "an object { } with " + kind + "'s fields");
    // The child refers to the same document and extends the parent's name: field "x" of
    // "collection 2, set 1" becomes "collection 2, set 1, x". Its own fields are checked at once,
    // so a misspelt one throws from here.
    return ContentEntry(value, file_, (where_.empty() ? "" : where_ + ", ") + std::string(field), std::move(kind),
                        std::move(fields));
}

std::string ContentEntry::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (Characters(text) <= kShownCharacters) return value.dump();
            size_t end = 0;
            // Stops at the first byte of character 41, so `end` falls between characters: forty
            // two-byte letters give 80. Cutting inside a character would leave invalid UTF-8, on
            // which dump() throws.
            for (size_t shown = 0; end < text.size(); ++end) {
                if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && shown++ == kShownCharacters) break;
            }
            // Wrapped as JSON again so that quotes and escapes match those of short texts; the
            // dots stand outside the quotes to show that they are not part of the value.
            return json(text.substr(0, end)).dump() + "...";
        }
        case json::value_t::array: return value.empty() ? "an empty list" : "a list";
        case json::value_t::object: return value.empty() ? "an empty object" : "an object";
        default: return value.dump();
    }
}

std::string ContentEntry::Quoted(const std::vector<std::string_view>& options, std::string_view last) {
    std::string text;
    for (size_t i = 0; i < options.size(); ++i) {
        // `last` goes before the final option only, so two options are joined by it alone and a
        // single one gets no separator.
        if (i > 0) text += i + 1 == options.size() ? last : ", ";
        text += Quote(options[i]);
    }
    return text;
}

// Case is ignored and the smallest distance wins; on a tie the earlier option stays, as the
// comparison is strict. The result is a view of the option's own characters, so it must not
// outlive them.
std::string_view ContentEntry::Nearest(std::string_view word, const std::vector<std::string_view>& options) {
    const std::string lower = Lower(word);
    std::string_view best;
    size_t bestDistance = 3;  // more edits than two is another word, not a typo
    for (const std::string_view option : options) {
        const size_t distance = Distance(lower, Lower(option));
        // The second test keeps short options from matching anything: "ax" is two edits from "up",
        // which is every letter of it, so it is not suggested. "colour" is one edit from "color"
        // and is.
        if (distance < bestDistance && distance < option.size()) {
            best = option;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace ws
