// The preset library and the new-element palette: the style strip skin, the
// item frames of the type grid and the style strip, the placeholder
// thumbnail, section icons and their frame, and the two scroll-bar skins.

#include "resources/artwork/LibraryArtwork.h"
#include "resources/artwork/Palette.h"
#include "resources/artwork/TypeIcons.h"

namespace artwork {

namespace {

using namespace Gdiplus;

uint32_t Argb(const Rgba& c)
{
    auto q = [](double v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
    return (q(c.a) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

uint32_t StripRow(int y, int h)
{
    if (y == 0)
        return 0xFF1C1C1C;
    if (y == 1)
        return 0xFF4A4A4A;
    if (y == h - 1)
        return 0xFF1A1A1A;
    return Argb(Mix(FromArgb(0xFF363636), FromArgb(0xFF282828), double(y - 2) / (h - 3)));
}

void FillStripRows(ArtCanvas& c, int x, int w, double shade = 1.0)
{
    for (int y = 0; y < c.Height(); ++y)
        c.Fill(x, y, w, 1, Argb(Shade(FromArgb(StripRow(y, c.Height())), shade)));
}

// ---- scroll bars ---------------------------------------------------------

struct ScrollLook {
    uint32_t track, trackPressed, face, faceHot, facePressed, thumb, thumbActive, thumbHot;
};

void DrawArrowFrame(ArtCanvas& k, const ScrollLook& look, int W, bool up, int state)
{
    // state 0 idle, 1 bar active, 2 hover, 3 pressed
    k.Fill(0, 0, W, 16, look.track);
    if (state >= 2) {
        SolidBrush face{Color(state == 2 ? look.faceHot : look.facePressed)};
        FillRoundRect(k.G(), face, RectF(1, 1, REAL(W - 2), 14), 2.5);
    }
    uint32_t ink = state == 0 ? 0xFF8A8A8A : state == 1 ? 0xFFC0C0C0 : 0xFFFFFFFF;
    REAL cx = W / 2.0f;
    if (up)
        FillPolygon(k.G(), ink, {PointF(cx - 4, 10), PointF(cx + 4, 10), PointF(cx, 5.5f)});
    else
        FillPolygon(k.G(), ink, {PointF(cx - 4, 6), PointF(cx + 4, 6), PointF(cx, 10.5f)});
}

void DrawThumbFrame(ArtCanvas& k, const ScrollLook& look, int W, uint32_t colour)
{
    k.Fill(0, 0, W, 8, look.track);
    SolidBrush b{Color(colour)};
    FillRoundRect(k.G(), b, RectF(3, 0.5f, REAL(W - 6), 7), 3);
}

void DrawScrollBar(ArtCanvas& c, int W, const ScrollLook& look)
{
    c.Fill(0, 0, c.Width(), c.Height(), look.track);
    for (int dir = 0; dir < 2; ++dir) {
        ArtCanvas keys[4] = {ArtCanvas(W, 16), ArtCanvas(W, 16), ArtCanvas(W, 16), ArtCanvas(W, 16)};
        for (int s = 0; s < 4; ++s)
            DrawArrowFrame(keys[s], look, W, dir == 0, s);
        const int y = 16 * dir;
        c.CopyFrom(keys[0], 0, 0, W, 16, 0, y);
        c.CopyFrom(keys[1], 0, 0, W, 16, W, y);
        // Frames 2-11 walk from the active look to the hover look.
        for (int f = 2; f <= 11; ++f)
            c.BlendFrom(keys[1], keys[2], (f - 1) / 11.0, W * f, y);
        c.CopyFrom(keys[2], 0, 0, W, 16, W * 12, y);
        c.CopyFrom(keys[3], 0, 0, W, 16, W * 13, y);
    }
    ArtCanvas idle(W, 8), active(W, 8), hot(W, 8);
    DrawThumbFrame(idle, look, W, look.thumb);
    DrawThumbFrame(active, look, W, look.thumbActive);
    DrawThumbFrame(hot, look, W, look.thumbHot);
    c.CopyFrom(idle, 0, 0, W, 8, 0, 32);
    for (int f = 1; f <= 8; ++f)
        c.BlendFrom(active, hot, (f - 1) / 8.0, W * f, 32);
    c.CopyFrom(hot, 0, 0, W, 8, W * 9, 32);
    c.Fill(0, 40, W, 1, look.track);
    c.Fill(W, 40, W, 1, look.trackPressed);
    // Grip: three short lines, drawn over the thumb.
    c.Clear(0, 41, 8, 8);
    for (int i = 0; i < 3; ++i) {
        c.Fill(1, 42 + 2 * i, 6, 1, 0x70000000);
        c.Fill(1, 43 + 2 * i, 6, 1, 0x40FFFFFF);
    }
}

} // namespace

// Style strip: arrow frames (disabled, normal, hover, pressed) for both
// directions, the two edge fades, caps and the middle tile.
void DrawStyleStrip(ArtCanvas& c)
{
    const int H = c.Height();
    FillStripRows(c, 0, c.Width());
    for (int dir = 0; dir < 2; ++dir)
        for (int f = 0; f < 4; ++f) {
            int x = 104 * dir + 26 * f;
            if (f >= 2)
                FillStripRows(c, x, 26, f == 2 ? 1.1 : 0.75);
            // A separator toward the strip.
            c.Fill(dir ? x : x + 25, 2, 1, H - 3, 0xFF1E1E1E);
            uint32_t ink = f == 0 ? 0xFF5A5A5A : f == 1 ? 0xFFC8C8C8 : 0xFFFFFFFF;
            Pen p{Color(ink), 2.4f};
            p.SetStartCap(LineCapRound);
            p.SetEndCap(LineCapRound);
            p.SetLineJoin(LineJoinRound);
            REAL cx = x + 13.0f, cy = H / 2.0f, s = dir ? 1.0f : -1.0f;
            PointF pts[3] = {PointF(cx - 3 * s, cy - 7), PointF(cx + 3 * s, cy), PointF(cx - 3 * s, cy + 7)};
            c.G().DrawLines(&p, pts, 3);
        }
    // Edge fades drawn over the scrolling thumbnails.
    c.Clear(208, 0, 12, H);
    c.Paint(208, 0, 12, H, [&](double px, double py) {
        Rgba strip = FromArgb(StripRow(int(py), H));
        double t = px < 214 ? (px - 208) / 6 : (220 - px) / 6;
        strip.a = 0.85 * (1 - t) * (1 - t);
        return strip;
    });
    // Caps: a dark end line and a light one inside it.
    c.Fill(220, 2, 1, H - 3, 0xFF1E1E1E);
    c.Fill(221, 2, 1, H - 3, 0xFF404040);
    c.Fill(263, 2, 1, H - 3, 0xFF1E1E1E);
    c.Fill(262, 2, 1, H - 3, 0xFF404040);
}

// A frame drawn centred over a thumbnail, `band` pixels wide, transparent in
// the middle.
void DrawItemFrame(ArtCanvas& c, int band, bool selected)
{
    const double S = c.Width();
    const double in0 = band, in1 = S - band;
    const Rgba glow = FromArgb(palette::kSelectLight);
    c.Paint([&](double px, double py) {
        double dx = std::max(in0 - px, px - in1), dy = std::max(in0 - py, py - in1);
        double outside = std::max(dx, dy); // > 0 in the band
        if (outside <= 0)
            return Rgba{};
        if (!selected) {
            // A dark rim with a light hairline next to the picture.
            if (outside < 1)
                return Rgba{0.42, 0.42, 0.42, 1};
            if (outside < 2)
                return Rgba{0.1, 0.1, 0.1, 0.9};
            double t = (outside - 2) / std::max(1.0, band - 2.0);
            return Rgba{0.14, 0.14, 0.14, 0.55 * (1 - t)};
        }
        if (outside < 2)
            return WithAlpha(Mix(glow, Rgba{1, 1, 1, 1}, 0.3), 1);
        double t = (outside - 2) / std::max(1.0, band - 2.0);
        return WithAlpha(glow, 0.75 * std::pow(1 - t, 1.6));
    });
}

// Placeholder thumbnail: a grey dial silhouette.
void DrawPlaceholder(ArtCanvas& c)
{
    Graphics& g = c.G();
    SolidBrush face{Color(0xFF4E4E4E)};
    g.FillEllipse(&face, 8.0f, 8.0f, 64.0f, 64.0f);
    Pen rim{Color(0xFF666666), 3};
    g.DrawEllipse(&rim, 9.5f, 9.5f, 61.0f, 61.0f);
    Pen tick{Color(0xFF6E6E6E), 2};
    for (int i = 0; i < 9; ++i) {
        double a = (135 + 270.0 * i / 8) * kPi / 180;
        g.DrawLine(&tick, REAL(40 + 22 * std::cos(a)), REAL(40 + 22 * std::sin(a)), REAL(40 + 27 * std::cos(a)),
                   REAL(40 + 27 * std::sin(a)));
    }
    FillPolygon(g, 0xFF777777, {PointF(40 + 20, 40 - 12), PointF(40 - 2, 40 - 2.5f), PointF(40 + 2, 40 + 2.5f)});
    SolidBrush hub{Color(0xFF777777)};
    g.FillEllipse(&hub, 36.0f, 36.0f, 8.0f, 8.0f);
}

void DrawSectionFrame(ArtCanvas& c)
{
    // A dark rounded band round the 32 x 32 icon at (5, 5), its centre open.
    GraphicsPath band(FillModeAlternate);
    AddRoundRect(band, RectF(0.5f, 0.5f, 41, 41), 6);
    band.AddRectangle(RectF(5, 5, 32, 32));
    SolidBrush fill{Color(0xFF262626)};
    c.G().FillPath(&fill, &band);
    Pen outer{Color(0xFF555555), 1};
    DrawRoundRect(c.G(), outer, RectF(1, 1, 40, 40), 5.5);
    Pen inner{Color(0xFF6A6A6A), 1};
    c.G().DrawRectangle(&inner, 4.5f, 4.5f, 33.0f, 33.0f);
}

void DrawScrollBarSkin(ArtCanvas& c, ScrollSkin skin)
{
    if (skin == ScrollSkin::TypeGrid)
        DrawScrollBar(c, 15, {0xFF333333, 0xFF2A2A2A, 0, 0xFF5A5A5A, 0xFF262626, 0xFF555555, 0xFF6A6A6A, 0xFF8E8E8E});
    else
        DrawScrollBar(c, 16, {0xFF4C4C4C, 0xFF424242, 0, 0xFF6E6E6E, 0xFF3A3A3A, 0xFF6A6A6A, 0xFF7E7E7E, 0xFFA0A0A0});
}

} // namespace artwork
