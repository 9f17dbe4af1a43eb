/*
 * Tests the form of service keys by length and ASCII character class; whether a service accepts
 * the key is not tested.
 */
#include "core/ServiceKeys.h"

#include <algorithm>

namespace ws {
namespace {

// Plain ASCII tests: the locale must not widen what a key may hold.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

template <class Test>
bool All(std::string_view text, Test test) {
    // True for empty text, so it is the callers' length tests that turn an empty key down.
    return std::all_of(text.begin(), text.end(), test);
}

}  // namespace

bool ServiceKeys::IsEventLogKey(std::string_view key) {
    return key.size() == 20 && All(key, [](char c) { return IsUpper(c) || IsDigit(c); });
}

bool ServiceKeys::IsAttributionKey(std::string_view key) {
    return key.size() == 22 && All(key, [](char c) { return IsUpper(c) || IsLower(c) || IsDigit(c); });
}

bool ServiceKeys::IsRewardedId(std::string_view id) {
    constexpr std::size_t kPrefix = 11, kPublisher = 16, kUnit = 10;
    // The length comes first because the fixed offsets below rely on it: 11 + 16 puts the slash at
    // index 27, and the last ten digits start at 28.
    if (id.size() != kPrefix + kPublisher + 1 + kUnit) return false;
    return All(id.substr(0, kPrefix), [](char c) { return IsLower(c) || c == '-'; }) &&
           All(id.substr(kPrefix, kPublisher), IsDigit) && id[kPrefix + kPublisher] == '/' &&
           All(id.substr(kPrefix + kPublisher + 1), IsDigit);
}

}  // namespace ws
