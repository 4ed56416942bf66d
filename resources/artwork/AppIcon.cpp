#include "resources/artwork/AppIcon.h"

#include <cmath>

namespace artwork {

namespace {

// The dial's angle of a scale value 0..100: 0 at the lower left, 100 at the
// lower right, clockwise over 270 degrees (screen angles, y down).
double AngleOf(double value) { return (135.0 + 2.7 * value) * kPi / 180.0; }

// The scale value under a screen angle, or a negative number in the gap at
// the bottom.
double ValueAt(double angle)
{
    double deg = angle * 180.0 / kPi - 135.0;
    while (deg < 0)
        deg += 360.0;
    return deg <= 270.0 ? deg / 2.7 : -1.0;
}

} // namespace

void DrawAppIcon(ArtCanvas& c)
{
    const double S = c.Width();
    const double cx = S / 2, cy = S / 2, R = S / 2 - 0.5;
    const bool ticks = S >= 32;
    const Rgba rim = FromArgb(0xFF1E1E20), faceCentre = FromArgb(0xFFFFFFFF), faceEdge = FromArgb(0xFFDCDCDE);
    const Rgba orange = FromArgb(0xFFFF9A1E), red = FromArgb(0xFFE4321E), ink = FromArgb(0xFF101010);
    const Rgba hubLight = FromArgb(0xFFD8D8DA), hubDark = FromArgb(0xFF6E6E72);
    const double needleAngle = AngleOf(65), needleLength = 0.8 * R, needleBase = std::max(1.2, 0.1 * R);
    const double tail = 0.16 * R;
    const double ux = std::cos(needleAngle), uy = std::sin(needleAngle);
    c.Paint([&](double px, double py) {
        const double dx = px - cx, dy = py - cy;
        const double r = std::hypot(dx, dy);
        const double outside = Coverage(r - R);
        if (outside <= 0)
            return Rgba{};
        // Rim, with a light sheen toward the upper left.
        const double sheen = r > 0 ? 0.5 - 0.5 * (dx * 0.7 + dy * 0.7) / r : 0.5;
        Rgba col = Shade(rim, 1 + 0.5 * sheen);
        // Face.
        const double faceR = 0.86 * R;
        const double t = Clamp01(r / faceR);
        col = Mix(col, Mix(faceCentre, faceEdge, t * t), Coverage(r - faceR));
        // The band over the top of the scale, orange turning red.
        const double value = ValueAt(std::atan2(dy, dx));
        if (value >= 60) {
            const double inner = 0.58 * R, outer = 0.76 * R;
            const double across = std::max(inner - r, r - outer);
            const double along = std::min(value - 60, 100 - value) * 2.7 * kPi / 180.0 * r;
            const double cover = Coverage(across) * Clamp01(along + 0.5);
            col = Mix(col, Mix(orange, red, (value - 60) / 40), cover);
        }
        // Ticks every ten units on the larger sizes.
        if (ticks && value >= 0 && r > 0.62 * R && r < 0.8 * R) {
            const double nearest = std::round(value / 10) * 10;
            const double off = std::fabs(value - nearest) * 2.7 * kPi / 180.0 * r;
            const double width = std::max(0.6, 0.022 * R);
            col = Mix(col, ink, Coverage(off - width) * Coverage(std::max(0.66 * R - r, r - 0.79 * R)));
        }
        // The wedge needle: wide at the hub, pointed at the tip, a short tail.
        const double u = dx * ux + dy * uy, w = std::fabs(-dx * uy + dy * ux);
        const double half = u >= 0 ? needleBase * (1 - u / needleLength) : needleBase;
        const double needle = std::max({w - half, u - needleLength, -tail - u});
        col = Mix(col, ink, Coverage(needle));
        // Hub.
        const double hubR = std::max(1.0, 0.13 * R);
        const double lit = Clamp01(0.5 - 0.5 * (dx + dy) / std::max(1.0, hubR * 1.4));
        col = Mix(col, Mix(hubDark, hubLight, lit), Coverage(r - hubR));
        col.a = outside;
        return col;
    });
}

} // namespace artwork
