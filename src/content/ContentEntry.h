#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace ws {

/// One object of a content file, read field by field with its checks. Every failure is a
/// `ContentError` that names the file, the entry and the field and says what was expected.
/// Fields with a fallback may be left out; the others are required. Holds a reference to the
/// parsed value, which must outlive it.
class ContentEntry {
public:
    /// "collection 3" for index 2: entries are counted from 1 in messages, as a person counts them in the file.
    static std::string Numbered(std::string_view what, size_t index);

    /// `where` names the entry ("collection 2, set 1"; empty for a file's top level), `kind` one
    /// such entry ("a weapon"), `fields` all it may hold. A text under `nameField` joins `where`
    /// in quotes. Refuses anything but an object of those fields, suggesting the nearest for a typo.
    ContentEntry(const nlohmann::json& value, std::string file, std::string where, std::string kind,
                 std::vector<std::string_view> fields, std::string_view nameField = {});

    /// A single line of 1 to `maxLength` characters, not blank.
    std::string ReadText(std::string_view field, int maxLength) const;
    /// One of `options`, exactly as written there.
    std::string ReadChoice(std::string_view field, const std::vector<std::string_view>& options,
                           std::optional<std::string_view> fallback = std::nullopt) const;
    /// A number from `min` to `max` inclusive.
    float ReadNumber(std::string_view field, float min, float max, std::optional<float> fallback = std::nullopt) const;
    /// A whole number from `min` to `max` inclusive (2.0 counts as whole).
    int ReadInteger(std::string_view field, int min, int max, std::optional<int> fallback = std::nullopt) const;
    bool ReadFlag(std::string_view field, std::optional<bool> fallback = std::nullopt) const;
    /// "#RRGGBB" or "#RRGGBBAA", required.
    Color ReadColor(std::string_view field) const;
    /// A list [x, y, z] of numbers from `min` to `max`; with `orOneNumber` a single number
    /// stands for all three.
    Vec3 ReadVector(std::string_view field, float min, float max, std::optional<Vec3> fallback = std::nullopt,
                    bool orOneNumber = false) const;
    /// A required list of `minCount` to `maxCount` points [a, b], each number from `min` to `max`.
    std::vector<Vec2> ReadPoints(std::string_view field, size_t minCount, size_t maxCount, float min, float max) const;
    /// A required list of at least one value; `item` names one value in messages ("set").
    const nlohmann::json& ReadList(std::string_view field, std::string_view item) const;
    /// Whether the entry gives the field at all.
    bool Has(std::string_view field) const { return Find(field) != nullptr; }
    /// A required object, as an entry of its own named "<where>, <field>".
    ContentEntry ReadObject(std::string_view field, std::string kind, std::vector<std::string_view> fields) const;

    /// Throws `file: where: "field" message`.
    [[noreturn]] void Fail(std::string_view field, std::string_view message) const;
    /// Throws `file: where: message`, about the entry as a whole.
    [[noreturn]] void FailEntry(std::string_view message) const;

    const std::string& file() const { return file_; }
    /// The entry's name in messages, with its quoted name when it has one.
    const std::string& where() const { return where_; }

    /// How a message shows a value: texts quoted (long ones cut), lists and objects by kind.
    static std::string Describe(const nlohmann::json& value);
    /// `options` written out for a message: "a", "b" and "c" (or `last` in place of " and ").
    static std::string Quoted(const std::vector<std::string_view>& options, std::string_view last = " and ");
    /// The option a typo most likely meant, or empty when none is close.
    static std::string_view Nearest(std::string_view word, const std::vector<std::string_view>& options);

private:
    const nlohmann::json* Find(std::string_view field) const;
    /// The value of a required field, or the failure "is missing; it must be <requirement>".
    const nlohmann::json& Require(std::string_view field, std::string_view requirement) const;
    [[noreturn]] void FailValue(std::string_view field, std::string_view requirement, const nlohmann::json& got,
                                std::string_view hint = {}) const;

    const nlohmann::json& value_;
    std::string file_;
    std::string where_;
    std::string kind_;
};

}  // namespace ws
