#pragma once

#include <string_view>

namespace ws {

/// External links in the browser: each opens in a new tab, detached from the game's page.
class WebLinks {
public:
    /// Makes Open the application's link opener.
    static void Install();
    /// False when the browser refused outright (a popup blocker may still drop it silently).
    static bool Open(std::string_view url);
};

}  // namespace ws
