#pragma once
// The one light of every gauge picture: a soft key light from the top left,
// seen by a viewer straight in front. Surfaces give their normal; the light
// never turns with a knob's grip.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

struct Vec3 {
    double x, y, z;
};

inline Vec3 Normalize(Vec3 v)
{
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{0, 0, 1};
}
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Screen axes: x right, y down, z toward the viewer.
inline Vec3 KeyLight() { return Normalize({-0.55, -0.7, 0.55}); }

struct Material {
    Rgba base;
    double ambient = 0.35;
    double diffuse = 0.75;
    double specular = 0.5;
    double shininess = 24;
};

inline Rgba Lit(const Material& m, Vec3 n)
{
    Vec3 l = KeyLight();
    Vec3 h = Normalize({l.x, l.y, l.z + 1});
    double d = std::max(0.0, Dot(n, l));
    double s = std::pow(std::max(0.0, Dot(n, h)), m.shininess) * m.specular;
    double k = m.ambient + m.diffuse * d;
    return {Clamp01(m.base.r * k + s), Clamp01(m.base.g * k + s), Clamp01(m.base.b * k + s), m.base.a};
}

// Normal of a surface that slopes radially at screen direction (ux, uy) from
// the centre: slope > 0 falls away outward (a dome), slope < 0 rises (a dish).
inline Vec3 RadialNormal(double ux, double uy, double slope) { return Normalize({ux * slope, uy * slope, 1}); }

// Light falling on a brushed, turned face: two soft streaks along the axis of
// the light, as a lathe-turned metal top shows them.
inline double TurnedSheen(double ux, double uy)
{
    Vec3 l = KeyLight();
    double la = std::atan2(l.y, l.x);
    double a = std::atan2(uy, ux) - la;
    double c = std::cos(a);
    return 0.55 * std::pow(std::abs(c), 6) + 0.25 * std::pow(std::abs(std::sin(a)), 30);
}

// Polished chrome: the studio seen in the surface, a bright ceiling above a
// dark floor with a soft horizon, plus the key light's hot spot.
inline Rgba Chrome(Vec3 n, Rgba tint)
{
    double up = -n.y; // faces the ceiling
    double env = 0.28 + 0.62 * SmoothStep(-0.55, 0.45, up) - 0.18 * SmoothStep(0.6, 1.0, up);
    env += 0.12 * (0.5 - 0.5 * n.x) * n.z;
    Material hot{{0, 0, 0, 1}, 0, 0, 0.9, 40};
    Rgba s = Lit(hot, n);
    return {Clamp01(tint.r * env + s.r), Clamp01(tint.g * env + s.g), Clamp01(tint.b * env + s.b), tint.a};
}

// Normal of a rounded ring (torus profile) at fraction t across it, 0 at the
// inner edge, 1 at the outer edge, pointing along (ux, uy).
inline Vec3 RingNormal(double ux, double uy, double t, double height = 1.2)
{
    double slope = -std::cos(kPi * Clamp01(t)) * height;
    return Normalize({ux * slope, uy * slope, 1});
}

} // namespace artwork
