/*
 * Converts between RGB and HSV by splitting the hue circle into six sectors, with hue 0 at red.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace ws {

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = std::max({rgb.r, rgb.g, rgb.b});
    const float min = std::min({rgb.r, rgb.g, rgb.b});
    const float range = max - min;
    v = max;
    s = max > 0.0f ? range / max : 0.0f;
    // Greys have no hue; 0 is reported, and the divisions by range are avoided.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Hue in sixths of the circle, measured from whichever channel is largest.
    float sixths;
    if (max == rgb.r)
        sixths = (rgb.g - rgb.b) / range;
    else if (max == rgb.g)
        sixths = 2.0f + (rgb.b - rgb.r) / range;
    else
        sixths = 4.0f + (rgb.r - rgb.g) / range;
    // Hues between magenta and red come out negative and wrap: (1, 0, 0.5) gives -0.5 sixths, so h
    // is about 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Rounding can leave exactly 6, which would reach the default sector and turn red into
    // magenta.
    if (h >= 6.0f) h = 0.0f;
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace ws
