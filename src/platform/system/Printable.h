#pragma once

#include <string>
#include <string_view>

namespace ws {

/// `text` with control characters shown as \xNN, so that outside input echoed in a message stays one readable line.
std::string Printable(std::string_view text);

}  // namespace ws
