// Pictures that end up inside gauges: round dial plates, hub caps, signal
// lamps, picture buttons and the default picture of a picture element. All are
// drawn fitted and unclipped, so round ones keep transparent corners and every
// one keeps a transparent one-pixel margin.

#include "resources/artwork/GaugeArtwork.h"

#include "resources/artwork/Lighting.h"

namespace artwork {

namespace {

using namespace Gdiplus;

// A pixel seen from a centre: its distance r and the unit direction (ux, uy) pointing outward,
// with y growing downward. The shaders below take distances from r for edges and build surface
// normals from the direction.
struct Polar {
    double r, ux, uy;
};

// At the centre itself the direction is (0, 0) instead of a division by zero, so a normal built
// from it has no sideways tilt there.
Polar PolarAt(double px, double py, double cx, double cy)
{
    double dx = px - cx, dy = py - cy;
    double r = std::hypot(dx, dy);
    return {r, r > 0 ? dx / r : 0, r > 0 ? dy / r : 0};
}

// A round push button in a dark bezel: state 1 is pressed and lit.
void DrawPushButton(ArtCanvas& c, int half, bool pressed, uint32_t capColour, double cy)
{
    // The canvas holds two states side by side, so w is the width of one half and cx is the centre
    // of the chosen half, in coordinates of the whole canvas.
    const int w = c.Width() / 2, h = c.Height();
    const double cx = half * w + w / 2.0;
    const double Rb = w / 2.0 - 1.5, Rc = Rb * 0.72;
    const double lift = pressed ? 0.8 : 2.8; // the cap's visible wall
    const Rgba cap = FromArgb(capColour);
    // Layers go on from back to front: shadow, bezel, cap wall, cap top. Each gets its alpha last,
    // after its colours are mixed, so that its edge coverage alone decides how it blends over what
    // lies below.
    c.Paint(half * w, 0, w, h, [&](double px, double py) {
        Polar base = PolarAt(px, py, cx, cy);
        Rgba col{};
        // Drop shadow under the bezel.
        double sh = 1 - SmoothStep(Rb - 1, Rb + 2.5, std::hypot(px - cx - 0.8, py - cy - 1.6));
        col = Rgba{0, 0, 0, 0.5 * sh};
        if (base.r < Rb + 1) {
            Rgba bezel = Chrome(RingNormal(base.ux, base.uy, (base.r - Rc) / (Rb - Rc), 1.3), FromArgb(0xFF6A6C70));
            // The dark well reaches 1.5 pixels beyond the cap's radius, which leaves a dark gap
            // between cap and metal.
            bezel = Mix(bezel, FromArgb(0xFF101012), Coverage(base.r - Rc - 1.5));
            bezel.a = Coverage(base.r - Rb);
            col = Over(bezel, col);
        }
        // The cap's wall, then its top, raised by `lift`.
        double capCy = cy - lift;
        // The wall is a stack of discs drawn from the base upward, half a pixel apart, each
        // covering most of the one before. A lift of 2.8 gives six discs (2.8, 2.3, ... 0.3) and a
        // pressed cap's 0.8 gives two, so pressing shortens the visible wall. The shade rises from
        // 0.45 at the bottom to about 0.54 at the top of the tall wall.
        for (double k = lift; k >= 0; k -= 0.5) {
            Polar wall = PolarAt(px, py, cx, capCy + k);
            if (wall.r < Rc + 1) {
                Rgba wc = Shade(cap, 0.45 + 0.1 * (lift - k) / std::max(lift, 0.5));
                wc.a = Coverage(wall.r - Rc);
                col = Over(wc, col);
            }
        }
        Polar top = PolarAt(px, py, cx, capCy);
        // The test reaches one pixel past the radius so that the soft outer edge is still drawn;
        // the same margin is used for the other shapes.
        if (top.r < Rc + 1) {
            double s = top.r / Rc;
            Material m{pressed ? Shade(cap, 1.25) : cap, pressed ? 0.7 : 0.45, 0.6, 0.7, 30};
            Rgba tc = Lit(m, RadialNormal(top.ux, top.uy, 0.35 * s));
            // The glow of a pressed cap is strongest in the middle, 25 percent, and falls to
            // nothing at s = 1.
            if (pressed)
                tc = Mix(tc, Rgba{1, 1, 0.95, 1}, 0.25 * (1 - s * s));
            tc = Mix(tc, Shade(tc, 0.6), SmoothStep(0.85, 1.0, s));
            tc.a = Coverage(top.r - Rc);
            col = Over(tc, col);
        }
        return col;
    });
}

// A round metal button with a light ring that glows when on.
void DrawRingButton(ArtCanvas& c, int half, bool on)
{
    const int w = c.Width() / 2, h = c.Height();
    const double cx = half * w + w / 2.0, cy = h / 2.0;
    const double R = w / 2.0 - 1.5;
    const Rgba ringOn = FromArgb(0xFF3FB6FF), ringOff = FromArgb(0xFF253038);
    c.Paint(half * w, 0, w, h, [&](double px, double py) {
        Polar p = PolarAt(px, py, cx, cy);
        double sh = 1 - SmoothStep(R - 1, R + 2.5, std::hypot(px - cx - 0.8, py - cy - 1.5));
        Rgba col{0, 0, 0, 0.45 * sh};
        // Outside the button just the drop shadow remains, so the pixel is finished here.
        if (p.r > R + 1)
            return col;
        double q = p.r / R;
        Rgba body = Chrome(RingNormal(p.ux, p.uy, (q - 0.78) / 0.22, 1.2), FromArgb(0xFFB8BBC0));
        // The limits 0.8 and 0.68 lie slightly beyond the real edges at 0.78 and 0.66, which
        // leaves room for the soft blend at each edge.
        if (q < 0.8) {
            // The light ring between bezel and button face.
            Rgba ring = on ? Mix(ringOn, Rgba{0.85, 0.97, 1, 1}, 0.5 * std::exp(-std::pow((q - 0.72) / 0.03, 2)))
                           : ringOff;
            body = Mix(body, ring, Coverage((p.r - R * 0.78)));
        }
        if (q < 0.68) {
            // The negative slope dishes the face inward, growing from flat at the centre to its
            // full tilt at the edge. When on, the face is also 4 percent darker.
            double s = q / 0.66;
            double depth = on ? 0.96 : 1.0;
            Rgba face = Shade(Lit(Material{FromArgb(0xFFC8CBD0), 0.5, 0.5, 0.4, 14}, RadialNormal(p.ux, p.uy, -0.2 * s)),
                              depth * (1 + 0.22 * TurnedSheen(p.ux, p.uy)));
            body = Mix(body, face, Coverage(p.r - R * 0.66));
        }
        body = Mix(body, Shade(body, 0.55), SmoothStep(R - 1.2, R, p.r));
        body.a = Coverage(p.r - R);
        return Over(body, col);
    });
}

// A wide slide switch: the slider sits left when off, right when on.
void DrawSlideSwitch(ArtCanvas& c, int half, bool on)
{
    const int w = c.Width() / 2, h = c.Height();
    // The track keeps 1.5 pixels free at the left and right and 3.5 at the top and bottom; r is
    // half its height, so its ends are full half circles.
    const double x0 = half * w + 1.5, y0 = 3.5, tw = w - 3, th = h - 7;
    const double r = th / 2;
    const Rgba trackOff = FromArgb(0xFF2A2C30), trackOn = FromArgb(0xFF2FA84F);
    // Signed distance to a rounded rectangle: negative inside, zero on the edge, positive outside.
    // For a 40 by 20 box with radius 10, the centre has qx = -10 and qy = 0, which gives 0 + 0 -
    // 10 = -10, ten pixels inside. The radius must not exceed half the shorter side.
    auto roundBox = [](double px, double py, double bx, double by, double bw, double bh, double br) {
        double qx = std::abs(px - (bx + bw / 2)) - (bw / 2 - br), qy = std::abs(py - (by + bh / 2)) - (bh / 2 - br);
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - br;
    };
    // The slider stays 1.5 pixels inside the track at either end, the same inset it has above and
    // below.
    const double kw = th + 6, kx = on ? x0 + tw - kw - 1.5 : x0 + 1.5;
    c.Paint(half * w, 0, w, h, [&](double px, double py) {
        // Sampling at a shifted point moves the shadow 0.6 pixels right and 1.4 down from the
        // track.
        double sd = roundBox(px - 0.6, py - 1.4, x0, y0, tw, th, r);
        Rgba col{0, 0, 0, 0.45 * (1 - SmoothStep(-1, 2.5, sd))};
        double d = roundBox(px, py, x0, y0, tw, th, r);
        if (d < 1) {
            // Recessed track: dark at its upper edge where the wall shades it.
            Rgba track = on ? trackOn : trackOff;
            // The distance turns positive inside the track. The shade starts at 0.55 on the edge
            // and, from four pixels in, depends on height alone, between 0.82 at the top and 1.0
            // at the bottom.
            double inner = -d;
            track = Shade(track, 0.55 + 0.45 * SmoothStep(0, 4, inner) * (0.6 + 0.4 * (py - y0) / th));
            track.a = Coverage(d);
            col = Over(track, col);
        }
        // The slider: a raised rounded metal block with grip lines.
        double kd = roundBox(px, py, kx, y0 + 1.5, kw, th - 3, (th - 3) / 2);
        if (kd < 1) {
            // e is 0 on the slider's flat top and rises to 1 over its last three pixels, so the
            // normal tilts outward near the edge and the middle stays level.
            double e = SmoothStep(-3, 0, kd);
            double gx = (px - (kx + kw / 2)) / (kw / 2), gy = (py - (y0 + th / 2)) / (th / 2);
            Vec3 n = Normalize({gx * e * 1.2, gy * e * 1.2, 1});
            Rgba k = Chrome(n, FromArgb(0xFFD6D8DC));
            // Three grip lines, 3.2 pixels apart about the slider's middle. Multiplying the two
            // coverages limits each line both in width and in height, to 0.44 of the track's
            // height.
            for (int i = -1; i <= 1; ++i)
                k = Mix(k, Shade(k, 0.6), Coverage(std::abs(px - (kx + kw / 2 + i * 3.2)) - 0.5) *
                                              Coverage(std::abs(py - (y0 + th / 2)) - th * 0.22));
            k.a = Coverage(kd);
            col = Over(k, col);
        }
        return col;
    });
}

// A bat-handle toggle switch on a round nut: lever down (off) or up (on).
void DrawToggleSwitch(ArtCanvas& c, int half, bool up, uint32_t plate, uint32_t tip)
{
    // The lever swings straight up or down by 0.36 of the height, so its two ends differ and the
    // projection onto it further down does not divide by zero.
    const int w = c.Width() / 2, h = c.Height();
    const double cx = half * w + w / 2.0, cy = h / 2.0;
    const double Rn = w * 0.36;
    const Rgba plateC = FromArgb(plate), tipC = FromArgb(tip);
    // Lever from the nut's centre to its ball end.
    const double ex = cx, ey = up ? cy - h * 0.36 : cy + h * 0.36;
    c.Paint(half * w, 0, w, h, [&](double px, double py) {
        Rgba col{};
        // Square mounting plate with rounded corners.
        double qx = std::abs(px - cx) - (w / 2.0 - 4), qy = std::abs(py - cy) - (h / 2.0 - 4);
        double pd = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 2.5;
        if (pd < 1) {
            double e = SmoothStep(-2, 0, pd);
            Vec3 n = Normalize({(px - cx) / w * e * 3, (py - cy) / h * e * 3, 1});
            Rgba pc = Lit(Material{plateC, 0.45, 0.6, 0.35, 18}, n);
            pc.a = Coverage(pd);
            col = Over(pc, col);
        }
        // Hex nut.
        double dx = px - cx, dy = py - cy;
        double hex = 0;
        // Three side directions at 30, 90 and 150 degrees are enough, since abs covers the
        // opposite sides. The largest projection is the distance that counts, so Rn is the radius
        // to the middle of a side, not to a corner, and the nut has flat sides at top and bottom.
        for (int k = 0; k < 3; ++k) {
            double a = kPi / 3 * k + kPi / 6;
            hex = std::max(hex, std::abs(dx * std::cos(a) + dy * std::sin(a)));
        }
        double nd = hex - Rn;
        if (nd < 1) {
            Polar p = PolarAt(px, py, cx, cy);
            // The nut is level until three pixels from its sides, then slopes outward; a dark
            // bushing of 0.4 of its radius marks where the lever enters.
            Rgba nut = Chrome(RadialNormal(p.ux, p.uy, 0.5 * SmoothStep(-3, 0, nd)), FromArgb(0xFFC4C6CA));
            nut = Mix(nut, FromArgb(0xFF18191B), Coverage(p.r - Rn * 0.4));
            nut.a = Coverage(nd);
            col = Over(nut, col);
        }
        // Lever shadow, then the lever, tapering toward the ball.
        double lsd = SegmentDistance(px - 1, py - 1.5, cx, cy, ex, ey) - 2.6;
        col = Over(Rgba{0, 0, 0, 0.4 * (1 - SmoothStep(-1, 2, lsd))}, col);
        // t is the pixel's place along the lever, 0 at the nut and 1 at the ball. The half-width
        // follows it from 3.8 pixels down to 2.4.
        double t = Clamp01(((px - cx) * (ex - cx) + (py - cy) * (ey - cy)) / ((ex - cx) * (ex - cx) + (ey - cy) * (ey - cy)));
        double lw = 2.4 + 1.4 * (1 - t);
        double ld = SegmentDistance(px, py, cx, cy, ex, ey) - lw;
        if (ld < 1) {
            double across = ((px - cx) * (ey - cy) - (py - cy) * (ex - cx)) / std::hypot(ex - cx, ey - cy);
            Rgba lever = Chrome(Normalize({across / lw, 0.0, 1}), FromArgb(0xFFD8DADE));
            lever.a = Coverage(ld);
            col = Over(lever, col);
        }
        // The ball has a radius of 4 pixels whatever the canvas size, and is drawn last so that it
        // hides the lever's end.
        double bd = std::hypot(px - ex, py - ey) - 4;
        if (bd < 1) {
            Polar p = PolarAt(px, py, ex, ey);
            Rgba ball = Lit(Material{tipC, 0.4, 0.7, 0.9, 40}, RadialNormal(p.ux, p.uy, 1.1 * p.r / 4));
            ball.a = Coverage(bd);
            col = Over(ball, col);
        }
        return col;
    });
}

} // namespace

// Shades each pixel in layers: bezel metal by ring position, then the face with its shadow, then
// the glass. Both centre coordinates come from the width, so the canvas is expected to be square,
// and faceFraction must be below 1 because the bezel's width R - Rf is a divisor.
void DrawDialPlate(ArtCanvas& c, const BezelDesign& d)
{
    const double S = c.Width();
    const double cx = S / 2, cy = S / 2, R = S / 2 - 1;
    const double Rf = R * d.faceFraction;
    const Rgba tint = FromArgb(d.ring);
    const Rgba fc = FromArgb(d.faceCentre), fe = FromArgb(d.faceEdge);
    c.Paint([&](double px, double py) {
        Polar p = PolarAt(px, py, cx, cy);
        if (p.r > R + 1)
            return Rgba{};
        // Bezel: an outer rounded rim, a flat step, and an inner rounded lip.
        double t = (p.r - Rf) / (R - Rf);
        Vec3 n;
        // t runs from 0 at the face to 1 at the outer edge: above 0.45 is the rim, 0.2 to 0.45 the
        // step, below that the lip. Inside the face t is negative and the metal colour worked out
        // here is covered by the face further down.
        if (t > 0.45)
            n = RingNormal(p.ux, p.uy, (t - 0.45) / 0.55, 1.4);
        else if (t > 0.2)
            n = RadialNormal(p.ux, p.uy, -0.25);
        else
            n = RingNormal(p.ux, p.uy, t / 0.2, 0.9);
        Rgba col = Chrome(n, tint);
        // A dark seam where the rim meets the step.
        col = Shade(col, 1 - 0.35 * std::exp(-std::pow((t - 0.45) * (R - Rf) / 0.9, 2)));
        // Face with a soft vignette and, for metal faces, fine brushing.
        double ft = Clamp01(p.r / Rf);
        // Squaring keeps the centre colour wide: halfway out, the face has taken on just a quarter
        // of the edge colour.
        Rgba face = Mix(fc, fe, ft * ft);
        // The noise depends on the radius and gives fine rings; the sheen depends on the direction
        // and gives streaks from the centre.
        if (d.brushedFace)
            face = Shade(face, 1 + 0.05 * (Noise1(p.r * 1.7, 3) - 0.5) + 0.12 * TurnedSheen(p.ux, p.uy));
        // Inner shadow cast by the bezel onto the face, toward the lower right
        // it is thinner: the light comes from the upper left.
        double lift = 0.5 + 0.5 * (p.ux * 0.6 + p.uy * 0.8);
        // lift is 0 toward the upper left and 1 toward the lower right, so the shadow's width runs
        // from 0.049 R to 0.014 R. With R = 100 that is 4.9 pixels against 1.4.
        double shadow = SmoothStep(Rf - (R * 0.035) * (1.4 - lift), Rf, p.r);
        face = Shade(face, 1 - 0.45 * shadow);
        col = Mix(col, face, Coverage(p.r - Rf));
        // Glass: a broad soft reflection over the upper face.
        if (p.r < Rf) {
            // In units of the face radius, the reflection is an ellipse centred slightly left of
            // the middle and 0.42 above it. It adds at most 16 percent white and is gone by 0.3
            // below the centre.
            double gx = (px - cx) / Rf, gy = (py - cy) / Rf;
            double e = std::hypot(gx * 0.9 + 0.08, (gy + 0.42) * 1.6);
            double gloss = (1 - SmoothStep(0.55, 0.95, e)) * 0.16 * (1 - SmoothStep(-0.2, 0.3, gy));
            col = Mix(col, Rgba{1, 1, 1, 1}, gloss);
        }
        col.a = Coverage(p.r - R);
        return col;
    });
}

// A bright dome fills the inner 90 percent of the radius and a rounded rim the rest. The radius
// comes from the width and leaves one clear pixel at the sides.
void DrawChromeDomeCap(ArtCanvas& c)
{
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0, R = c.Width() / 2.0 - 1;
    c.Paint([&](double px, double py) {
        Polar p = PolarAt(px, py, cx, cy);
        if (p.r > R + 1)
            return Rgba{};
        double q = Clamp01(p.r / R);
        Rgba col;
        if (q > 0.9) {
            col = Chrome(RingNormal(p.ux, p.uy, (q - 0.9) / 0.1, 1.6), FromArgb(0xFFD0D2D6));
        } else {
            double s = q / 0.9;
            // A low dome: its slope grows toward the edge.
            Vec3 n = Normalize({p.ux * s * 0.9, p.uy * s * 0.9, std::sqrt(std::max(0.05, 1 - s * s * 0.8))});
            col = Chrome(n, FromArgb(0xFFE2E4E8));
            // The streaks are scaled by s and so fade out at the centre, where they would meet in
            // a point.
            col = Shade(col, 1 + 0.18 * TurnedSheen(p.ux, p.uy) * s);
        }
        col = Mix(col, Shade(col, 0.5), SmoothStep(R - 1.5, R, p.r));
        col.a = Coverage(p.r - R);
        return col;
    });
}

// From the outside in: a knurled collar down to 0.72 of the radius, a black dome, and a metal boss
// of 0.26 with a slot across it.
void DrawScrewHeadCap(ArtCanvas& c)
{
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0, R = c.Width() / 2.0 - 1;
    c.Paint([&](double px, double py) {
        Polar p = PolarAt(px, py, cx, cy);
        if (p.r > R + 1)
            return Rgba{};
        double q = p.r / R;
        double phi = std::atan2(p.uy, p.ux);
        Rgba col;
        if (q > 0.72) {
            // Knurled steel collar.
            Vec3 n = RingNormal(p.ux, p.uy, (q - 0.72) / 0.28, 1.2);
            // The sine gives 48 ridges, one each 7.5 degrees. The number must stay whole, or the
            // pattern would break where atan2 jumps from pi to -pi. The ridge then tilts the
            // normal along the circle, by the tangent (-uy, ux).
            double ridge = std::sin(phi * 48);
            n = Normalize({n.x - p.uy * ridge * 0.5, n.y + p.ux * ridge * 0.5, n.z});
            col = Chrome(n, FromArgb(0xFFB8BCC2));
        } else {
            // Black glossy dome with a turned steel boss and slot.
            double s = q / 0.72;
            Vec3 n = Normalize({p.ux * s * 0.8, p.uy * s * 0.8, 1});
            Material black{FromArgb(0xFF1C1D20), 0.5, 0.5, 0.9, 50};
            col = Lit(black, n);
            col = Mix(col, Shade(col, 0.4), SmoothStep(0.92, 1.0, s));
            if (q < 0.26) {
                Rgba boss = Shade(Chrome({p.ux * 0.2, p.uy * 0.2, 1}, FromArgb(0xFFC8CACE)),
                                  1 + 0.3 * TurnedSheen(p.ux, p.uy));
                double dx = px - cx, dy = py - cy;
                // The slot, at 45 degrees.
                double sd = std::abs((dx - dy) / std::sqrt(2.0)) - R * 0.035;
                // The slot follows the line dx = dy, from upper left to lower right. For R = 50 it
                // is 3.5 pixels wide, and the second coverage ends it 10 pixels from the centre,
                // inside the 13 pixel boss.
                boss = Mix(boss, FromArgb(0xFF303236), Coverage(sd) * Coverage(p.r - R * 0.2));
                col = Mix(col, boss, Coverage(p.r - R * 0.26));
            }
        }
        col = Mix(col, Shade(col, 0.5), SmoothStep(R - 1.5, R, p.r));
        col.a = Coverage(p.r - R);
        return col;
    });
}

void DrawSignalLamp(ArtCanvas& c, uint32_t glow, bool lit)
{
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0;
    // The lamp takes 0.45 of the width as its radius, so its clear margin grows with the picture:
    // 5 pixels at a width of 100.
    const double R = c.Width() * 0.45, Rl = R * 0.8;
    const Rgba g = FromArgb(glow);
    c.Paint([&](double px, double py) {
        Polar p = PolarAt(px, py, cx, cy);
        if (p.r > R + 1)
            return Rgba{};
        Rgba col = Chrome(RingNormal(p.ux, p.uy, (p.r - Rl) / (R - Rl), 1.5), FromArgb(0xFFC4C6CA));
        if (p.r < Rl + 1) {
            double s = Clamp01(p.r / Rl);
            // Lit and dark lamps differ in their base colour and in the strength of the
            // reflection; the rings, seat and bezel are the same for both. The ring pattern has
            // about four waves (26 / 2 pi) and grows stronger toward the rim.
            Rgba lens;
            if (lit) {
                // Bright core fading to the saturated colour at the rim.
                Rgba core = Mix(g, Rgba{1, 1, 0.92, 1}, 0.75);
                lens = Mix(core, Shade(g, 0.75), SmoothStep(0.0, 1.0, s));
            } else {
                lens = Mix(FromArgb(0xFF4A4E4C), FromArgb(0xFF1A1C1B), SmoothStep(0.0, 1.0, s));
            }
            // Fresnel rings of the lens.
            lens = Shade(lens, 1 - 0.06 * (0.5 + 0.5 * std::cos(s * 26)) * s);
            // Dark seat of the lens inside the bezel.
            lens = Mix(lens, Shade(lens, 0.45), SmoothStep(0.9, 1.0, s));
            // Specular window reflection at the upper left.
            double hx = (px - cx) / Rl + 0.34, hy = (py - cy) / Rl + 0.4;
            // The reflection is wider than tall, because the vertical offset is scaled more: it
            // ends about 0.34 of the lens radius to either side and 0.22 above and below.
            double h = std::hypot(hx * 1.25, hy * 1.9);
            lens = Mix(lens, Rgba{1, 1, 1, 1}, (1 - SmoothStep(0.18, 0.42, h)) * (lit ? 0.8 : 0.6));
            col = Mix(col, lens, Coverage(p.r - Rl));
        }
        col = Mix(col, Shade(col, 0.55), SmoothStep(R - 1.5, R, p.r));
        col.a = Coverage(p.r - R);
        return col;
    });
}

void DrawLandscape(ArtCanvas& c)
{
    const int W = c.Width(), H = c.Height();
    Graphics& g = c.G();
    GraphicsPath frame;
    AddRoundRect(frame, RectF(1, 1, REAL(W - 2), REAL(H - 2)), 10);
    // The clip keeps the sky, sun and hills inside the rounded frame, so they can be drawn past
    // its corners.
    g.SetClip(&frame);
    LinearGradientBrush sky(PointF(0, 1), PointF(0, REAL(H * 0.7)), Color(0xFF5A9BE0), Color(0xFFCFE6F7));
    g.FillRectangle(&sky, 0, 0, W, H);
    SolidBrush sun{Color(0xFFFFF1B8)};
    // Both sizes come from the width, so the sun stays round in a picture of any proportions.
    g.FillEllipse(&sun, REAL(W * 0.68), REAL(H * 0.14), REAL(W * 0.14), REAL(W * 0.14));
    // Draws one ridge down to the bottom edge. base and amp are fractions of the height, and a
    // larger sine lifts the crest because y grows downward. The waves are measured in pixels,
    // about 300 for the long one, so a wider picture shows more of them.
    auto hill = [&](double base, double amp, double phase, uint32_t top, uint32_t bottom) {
        GraphicsPath p;
        std::vector<PointF> pts;
        for (int x = 0; x <= W; x += 4)
            pts.emplace_back(REAL(x), REAL(H * base - amp * H * std::sin(x * 0.021 + phase) -
                                           amp * 0.4 * H * std::sin(x * 0.057 + phase * 2)));
        pts.emplace_back(REAL(W), REAL(H));
        pts.emplace_back(0.0f, REAL(H));
        p.AddPolygon(pts.data(), INT(pts.size()));
        // The two sines together rise at most 1.4 amp above the base, so the gradient starts at
        // the highest point a crest can reach: 0.508 of the height for the far mountains.
        LinearGradientBrush b(PointF(0, REAL(H * (base - amp * 1.4))), PointF(0, REAL(H)), Color(top), Color(bottom));
        g.FillPath(&b, &p);
    };
    // Order matters: the ridges go from far to near, and each nearer one hides the lower part of
    // those behind it.
    hill(0.62, 0.08, 1.0, 0xFF8FB8D8, 0xFFB9D3E6); // far mountains in haze
    hill(0.72, 0.06, 2.6, 0xFF6FB04E, 0xFF3F7F31);
    hill(0.84, 0.04, 4.1, 0xFF4E9A3A, 0xFF2C5E22);
    // The clip belongs to the canvas's graphics object and would also cut the outline and later
    // drawing if it were left set.
    g.ResetClip();
    Pen edge(Color(0x40000000), 1);
    DrawRoundRect(g, edge, RectF(1.5f, 1.5f, REAL(W - 3), REAL(H - 3)), 9.5);
}

// Both halves use the same centre height, so the bezel stays in place when the state changes and
// just the cap moves.
void DrawPushButtonPair(ArtCanvas& c, uint32_t capColour)
{
    DrawPushButton(c, 0, false, capColour, 25);
    DrawPushButton(c, 1, true, capColour, 25);
}

void DrawRingButtonPair(ArtCanvas& c)
{
    DrawRingButton(c, 0, false);
    DrawRingButton(c, 1, true);
}

void DrawSlideSwitchPair(ArtCanvas& c)
{
    DrawSlideSwitch(c, 0, false);
    DrawSlideSwitch(c, 1, true);
}

void DrawToggleSwitchPair(ArtCanvas& c, uint32_t plate, uint32_t tip)
{
    DrawToggleSwitch(c, 0, false, plate, tip);
    DrawToggleSwitch(c, 1, true, plate, tip);
}

} // namespace artwork
