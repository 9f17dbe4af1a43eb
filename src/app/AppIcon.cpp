#include "app/AppIcon.h"

#include <algorithm>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"

namespace ws {

std::shared_ptr<Texture> AppIcon::Paint(int size) {
    size = std::max(size, 16);
    SpritePainter painter(size, size);
    // Drawn on a 512 grid and scaled, so both sizes show the same picture.
    const float k = static_cast<float>(size) / 512.0f;
    const auto at = [k](float x, float y) { return Vec2(x * k, y * k); };

    painter.Fill(Shape::Box(at(256, 256), at(512, 512)), Color::FromRgb(0x1d2330));
    // The wheel, low and to the left, with its hub.
    painter.Fill(Shape::Circle(at(200, 190), 150 * k), Color::FromRgb(0x5b6478));
    painter.Fill(Shape::Ring(at(200, 190), 118 * k, 14 * k), Color::FromRgb(0x7d879c));
    painter.Fill(Shape::Circle(at(200, 190), 34 * k), Color::FromRgb(0x343c4f));
    // The blade across it from the top right, its edge bright where it meets the stone.
    const std::vector<Vec2> blade = {at(130, 250), at(395, 440), at(430, 430), at(420, 395), at(165, 215)};
    painter.Fill(Shape::Polygon(blade), Color::FromRgb(0xd9dee8));
    painter.Fill(Shape::Capsule(at(150, 230), at(410, 415), 7 * k), Color::FromRgb(0xffffff));
    painter.Fill(Shape::Capsule(at(385, 385), at(455, 455), 26 * k), Color::FromRgb(0x8a5a2b));
    // Sparks off the grind.
    painter.Fill(Shape::Star(at(118, 300), 4, 30 * k, 8 * k), Color::FromRgb(0xf2b23a));
    painter.Fill(Shape::Star(at(80, 250), 4, 18 * k, 5 * k), Color::FromRgb(0xf2b23a));
    return painter.PaintCoverage();
}

}  // namespace ws
