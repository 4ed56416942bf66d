#include "resources/artwork/KnobStrips.h"

#include "resources/artwork/Lighting.h"

#include <thread>
#include <vector>

namespace artwork {

namespace {

struct Cell {
    const KnobDesign& d;
    double R;         // body radius in pixels
    double cosB, sinB; // turn of the grip (clockwise from up)

    // Grip coordinates: the pixel turned back so that the pointer is up.
    void ToGrip(double dx, double dy, double& gx, double& gy) const
    {
        gx = dx * cosB + dy * sinB;
        gy = -dx * sinB + dy * cosB;
    }
    // Screen direction of a grip-space direction.
    void ToScreen(double gx, double gy, double& sx, double& sy) const
    {
        sx = gx * cosB - gy * sinB;
        sy = gx * sinB + gy * cosB;
    }
};

Rgba Shadow(double dist, double R)
{
    // A soft contact shadow below and right of the knob, fixed with the light.
    double t = 1 - SmoothStep(R - 2.5, R + 3.5, dist);
    return {0, 0, 0, 0.55 * t};
}

// Skirt, bevel and top of a round knob; `ribs` ridges round the skirt that turn
// with the grip.
Rgba RoundKnob(const Cell& c, double dx, double dy, int ribs, double ribDepth, const Material& skirt,
               const Material& top, double topFraction, bool dished, double sheen)
{
    double r = std::sqrt(dx * dx + dy * dy);
    double ux = r > 0 ? dx / r : 0, uy = r > 0 ? dy / r : 0;
    double R = c.R, Rt = R * topFraction;
    double gx, gy;
    c.ToGrip(dx, dy, gx, gy);
    double phi = std::atan2(gx, -gy); // grip angle, 0 at the pointer

    // Skirt: a steep wall seen from above, ridged.
    double ridge = std::sin(ribs * phi);
    Vec3 n = RadialNormal(ux, uy, 1.6);
    Vec3 tangent{-uy, ux, 0};
    n = Normalize({n.x + tangent.x * ridge * ribDepth, n.y + tangent.y * ridge * ribDepth, n.z});
    Rgba col = Lit(skirt, n);
    // Darken the groove bottoms slightly so that the ribs read even in the shade.
    col = Shade(col, 1 - 0.12 * ribDepth * (1 - std::abs(std::cos(ribs * phi))) * (ribs > 0));

    // Chamfer between skirt and top, lit on the upper left.
    double bevelOuter = Rt + 1.6;
    if (r < bevelOuter + 1) {
        Rgba bevel = Lit(top, RadialNormal(ux, uy, 0.8));
        col = Mix(col, bevel, Coverage(r - bevelOuter));
    }
    if (r < Rt + 1) {
        Vec3 tn = dished ? RadialNormal(ux, uy, -0.35 * r / Rt) : Vec3{0, 0, 1};
        Rgba face = Lit(top, tn);
        if (sheen > 0) {
            // Fine lathe rings and the streaks of the turned face.
            double rings = 0.04 * (Noise1(r * 2.3, 7) - 0.5);
            face = Shade(face, 1 + rings + sheen * TurnedSheen(ux, uy));
        }
        col = Mix(col, face, Coverage(r - Rt));
    }
    // Rim light at the very edge and outline against the backdrop.
    col = Mix(col, Shade(col, 0.55), SmoothStep(R - 1.2, R, r));
    col.a = Coverage(r - R);
    return col;
}

// A painted or engraved line from r0 to r1 (fractions of R) along the pointer.
double PointerLine(const Cell& c, double dx, double dy, double r0, double r1, double halfWidth)
{
    double gx, gy;
    c.ToGrip(dx, dy, gx, gy);
    double d = SegmentDistance(gx, gy, 0, -c.R * r0, 0, -c.R * r1) - halfWidth;
    return Coverage(d);
}

Rgba KnurledMetal(const Cell& c, double dx, double dy)
{
    Material skirt{FromArgb(c.d.metal), 0.3, 0.8, 0.9, 30};
    Material top{FromArgb(c.d.metal), 0.45, 0.6, 0.5, 12};
    Rgba col = RoundKnob(c, dx, dy, 44, 0.9, skirt, top, 0.74, false, 0.55);
    double a = col.a;
    // Engraved line: a dark groove with a lit lower lip, then a small dot.
    double groove = PointerLine(c, dx, dy, 0.18, 0.68, 1.1);
    col = Mix(col, FromArgb(c.d.accent), groove);
    double gx, gy;
    c.ToGrip(dx, dy, gx, gy);
    double dot = Coverage(std::hypot(gx, gy + c.R * 0.86) - 1.6);
    col = Mix(col, FromArgb(c.d.accent), dot);
    col.a = a;
    return col;
}

Rgba RibbedRubber(const Cell& c, double dx, double dy)
{
    Material skirt{FromArgb(c.d.metal), 0.35, 0.7, 0.18, 10};
    Material top{Shade(FromArgb(c.d.metal), 1.15), 0.4, 0.6, 0.3, 16};
    Rgba col = RoundKnob(c, dx, dy, 18, 1.2, skirt, top, 0.72, true, 0);
    double a = col.a;
    double line = PointerLine(c, dx, dy, 0.3, 0.98, 1.15);
    Rgba paint = Lit(Material{FromArgb(c.d.accent), 0.6, 0.45, 0.25, 20}, {0, 0, 1});
    col = Mix(col, paint, line);
    col.a = a;
    return col;
}

Rgba CappedAlloy(const Cell& c, double dx, double dy)
{
    Material skirt{FromArgb(c.d.metal), 0.3, 0.8, 0.7, 26};
    Material top{FromArgb(c.d.metal), 0.45, 0.6, 0.45, 12};
    Rgba col = RoundKnob(c, dx, dy, 30, 0.6, skirt, top, 0.8, false, 0.5);
    double a = col.a;
    double r = std::hypot(dx, dy);
    // The coloured cap: a glossy low dome with a fixed highlight.
    double capR = c.R * 0.46;
    if (r < capR + 1.5) {
        double ux = r > 0 ? dx / r : 0, uy = r > 0 ? dy / r : 0;
        Material cap{FromArgb(c.d.accent), 0.4, 0.7, 0.8, 40};
        Rgba capCol = Lit(cap, RadialNormal(ux, uy, 0.9 * r / capR));
        Rgba seam = Shade(FromArgb(c.d.metal), 0.35);
        col = Mix(col, seam, Coverage(r - capR - 1));
        col = Mix(col, capCol, Coverage(r - capR));
    }
    // Pointer notch in the aluminium ring: a white-filled line.
    double line = PointerLine(c, dx, dy, 0.56, 0.95, 1.0);
    col = Mix(col, Rgba{0.97, 0.97, 0.97, 1}, line);
    col.a = a;
    return col;
}

// Signed distance of the pointer-bar knob in grip space (pointer up).
double PointerBarDistance(double gx, double gy, double R)
{
    double hub = std::hypot(gx, gy) - R * 0.5;
    // A bar widest over the hub, tapering to the rounded tip (up) and, less,
    // to a short tail (down).
    const double tipY = -R, tailY = R * 0.8;
    double halfW = gy < 0 ? R * (0.44 - 0.3 * Clamp01(-gy / R)) : R * (0.44 - 0.12 * Clamp01(gy / tailY));
    double bar = std::max(std::abs(gx) - halfW, std::max(tipY + R * 0.14 - gy, gy - tailY));
    double tip = std::hypot(gx, gy - (tipY + R * 0.14)) - R * 0.14;
    if (gy < tipY + R * 0.14)
        bar = tip;
    return std::min(hub, bar);
}

Rgba PointerBar(const Cell& c, double dx, double dy)
{
    double gx, gy;
    c.ToGrip(dx, dy, gx, gy);
    double d = PointerBarDistance(gx, gy, c.R);
    if (d > 1)
        return {0, 0, 0, 0};
    // Normal from the shape's distance field: a rounded edge 4 px wide.
    const double e = 0.5;
    double ddx = PointerBarDistance(gx + e, gy, c.R) - PointerBarDistance(gx - e, gy, c.R);
    double ddy = PointerBarDistance(gx, gy + e, c.R) - PointerBarDistance(gx, gy - e, c.R);
    double sx, sy;
    c.ToScreen(ddx, ddy, sx, sy);
    double gl = std::hypot(sx, sy);
    double edge = SmoothStep(-4.5, 0, d);
    Vec3 n = gl > 0 ? Normalize({sx / gl * edge * 1.8, sy / gl * edge * 1.8, 1}) : Vec3{0, 0, 1};
    Material body{FromArgb(c.d.metal), 0.35, 0.65, 0.8, 36};
    Rgba col = Lit(body, n);
    // Inlaid white line along the bar and a turned centre boss.
    double line = Coverage(SegmentDistance(gx, gy, 0, -c.R * 0.9, 0, -c.R * 0.35) - 0.9);
    col = Mix(col, FromArgb(c.d.accent), line);
    double r = std::hypot(dx, dy);
    double boss = Coverage(r - c.R * 0.22);
    if (boss > 0) {
        Material metal{FromArgb(0xFFB8B8B4), 0.45, 0.6, 0.6, 20};
        Rgba b = Shade(Lit(metal, {0, 0, 1}), 1 + 0.5 * TurnedSheen(r > 0 ? dx / r : 0, r > 0 ? dy / r : 0));
        col = Mix(col, b, boss);
    }
    col.a = Coverage(d);
    return col;
}

Rgba KnobPixel(const Cell& c, double dx, double dy)
{
    switch (c.d.body) {
    case KnobBody::KnurledMetal: return KnurledMetal(c, dx, dy);
    case KnobBody::RibbedRubber: return RibbedRubber(c, dx, dy);
    case KnobBody::CappedAlloy: return CappedAlloy(c, dx, dy);
    case KnobBody::PointerBar: return PointerBar(c, dx, dy);
    }
    return {};
}

} // namespace

void DrawKnobStrip(ArtCanvas& canvas, const KnobDesign& design)
{
    const double R = design.radius * kKnobCell;
    // The shadow is that of the round hub for the pointer-bar knob.
    const double shadowR = design.body == KnobBody::PointerBar ? R * 0.7 : R;
    auto drawCells = [&](int first, int step) {
        for (int i = first; i < kKnobCells; i += step) {
            double beta = (90.0 - 3.0 * i) * kPi / 180.0;
            Cell cell{design, R, std::cos(beta), std::sin(beta)};
            const int x0 = 1 + (kKnobCell + 1) * i, y0 = 1;
            const double cx = x0 + kKnobCell / 2.0, cy = y0 + kKnobCell / 2.0;
            for (int py = y0; py < y0 + kKnobCell; ++py)
                for (int px = x0; px < x0 + kKnobCell; ++px) {
                    double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
                    Rgba shadow = Shadow(std::hypot(dx - 1.2, dy - 2.2), shadowR);
                    Rgba c = Over(KnobPixel(cell, dx, dy), shadow);
                    if (c.a > 0)
                        canvas.Put(px, py, c);
                }
        }
    };
    // Cells are independent and touch only their own pixels, so they are
    // shaded on a few threads; the drawing layer is not called meanwhile.
    canvas.BeginPixels();
    std::vector<std::thread> workers;
    const int n = 4;
    for (int t = 1; t < n; ++t)
        workers.emplace_back(drawCells, t, n);
    drawCells(0, n);
    for (std::thread& w : workers)
        w.join();
    canvas.EndPixels();
}

} // namespace artwork
