#pragma once

#include <cstddef>
#include <string_view>

namespace ws {

/// Reading UTF-8 as it must be: no stray continuation bytes, no overlong forms, no surrogates,
/// nothing past U+10FFFF. Stateless.
class Utf8 {
public:
    /// The length in bytes of the well-formed sequence that starts at `i` (1 for ASCII), or 0
    /// when none does (or `i` is past the end).
    static std::size_t SequenceLength(std::string_view text, std::size_t i);
    /// Whether the whole of `text` is well-formed.
    static bool IsValid(std::string_view text);
};

}  // namespace ws
