/*
 * Checks that opening a window fails with a readable error when the environment names no display,
 * by clearing the two display variables for the length of one test.
 */
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ws {
namespace {

// Runs with DISPLAY and WAYLAND_DISPLAY unset, then puts them back.
class NoDisplay {
public:
    NoDisplay() : x11_(Take("DISPLAY")), wayland_(Take("WAYLAND_DISPLAY")) {}
    ~NoDisplay() {
        if (x11_) setenv("DISPLAY", x11_->c_str(), 1);
        if (wayland_) setenv("WAYLAND_DISPLAY", wayland_->c_str(), 1);
    }

private:
    // The value is copied before unsetenv, which may invalidate the pointer getenv returned. A
    // variable that was not set gives nullopt, and the destructor then leaves it unset.
    static std::optional<std::string> Take(const char* name) {
        const char* value = std::getenv(name);
        std::optional<std::string> kept;
        if (value) kept = value;
        unsetenv(name);
        return kept;
    }
    std::optional<std::string> x11_, wayland_;
};

TEST(Window, WithoutADisplayItSaysSoInsteadOfOpening) {
    NoDisplay noDisplay;
    std::string error;
    EXPECT_EQ(Window::Open(Window::Settings{}, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace ws
