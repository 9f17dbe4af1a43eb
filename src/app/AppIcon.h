#pragma once

#include <memory>

namespace ws {

class Texture;

/// The game's home-screen icon, painted by the sprite painter: a blade over a grinding wheel on
/// the page's theme colour, filling the square (it survives a launcher's round or squircle mask).
class AppIcon {
public:
    /// The icon at `size` x `size` pixels (at least 16).
    static std::shared_ptr<Texture> Paint(int size);
};

}  // namespace ws
