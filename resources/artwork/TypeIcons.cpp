/*
 * Draws small icons as vector shapes on a 28-unit grid and lines them up into two strips. The
 * strip functions walk a fixed list of glyphs and call DrawGlyph for each cell. That function
 * moves and scales the graphics so that the grid fills the target square, runs the glyph's case
 * through the Ink helper, and puts the graphics state back. Glyph code can therefore use plain
 * grid coordinates, with stroke widths and text scaling along. Within a glyph, later shapes cover
 * earlier ones, so the order of calls matters.
 */
#include "resources/artwork/TypeIcons.h"

#include "resources/artwork/Palette.h"

namespace artwork {

namespace {

using namespace Gdiplus;

// Colours are 0xAARRGGBB. This is the light main stroke, and kSoft below is the dimmer one for
// secondary parts.
constexpr uint32_t kLine = 0xFFDCDCDC;
constexpr uint32_t kSoft = 0xFF9A9A9A;
constexpr uint32_t kHot = palette::kAccent;
// Only the legend glyph uses this name. The band glyphs write the same blue as a literal, so a
// change here does not reach them.
constexpr uint32_t kCool = 0xFF5AA8F0;

// Thin drawing helper over a borrowed Graphics, which must outlive it. Its methods take doubles in
// grid units and convert to REAL at the GDI+ call. Line, Arc, Circle and Box go through Stroke,
// while Disc, FillBox and Poly go through Fill; text glyphs use g directly.
struct Ink {
    Graphics& g;

    // The callback adds figures to an empty path and runs before Stroke returns, so lambdas may
    // capture locals by reference. The width is in world units and scales with the glyph. Round
    // caps reach half the width beyond each end of an open line.
    void Stroke(uint32_t c, double w, const std::function<void(GraphicsPath&)>& shape, bool round = true)
    {
        GraphicsPath p;
        shape(p);
        Pen pen{Color(c), REAL(w)};
        if (round) {
            pen.SetStartCap(LineCapRound);
            pen.SetEndCap(LineCapRound);
            pen.SetLineJoin(LineJoinRound);
        }
        g.DrawPath(&pen, &p);
    }
    void Fill(uint32_t c, const std::function<void(GraphicsPath&)>& shape)
    {
        GraphicsPath p;
        shape(p);
        SolidBrush b{Color(c)};
        g.FillPath(&b, &p);
    }
    void Line(uint32_t c, double w, double x1, double y1, double x2, double y2)
    {
        Stroke(c, w, [&](GraphicsPath& p) { p.AddLine(REAL(x1), REAL(y1), REAL(x2), REAL(y2)); });
    }
    // GDI+ takes the bounding box of the full circle, so centre and radius become a corner and a
    // side of 2 r. Angles are in degrees clockwise from +x: 150 with a sweep of 240 runs from the
    // lower left over the top to the lower right.
    void Arc(uint32_t c, double w, double cx, double cy, double r, double start, double sweep)
    {
        Stroke(c, w, [&](GraphicsPath& p) {
            p.AddArc(REAL(cx - r), REAL(cy - r), REAL(2 * r), REAL(2 * r), REAL(start), REAL(sweep));
        });
    }
    void Circle(uint32_t c, double w, double cx, double cy, double r)
    {
        Stroke(c, w, [&](GraphicsPath& p) { p.AddEllipse(REAL(cx - r), REAL(cy - r), REAL(2 * r), REAL(2 * r)); });
    }
    void Disc(uint32_t c, double cx, double cy, double r)
    {
        Fill(c, [&](GraphicsPath& p) { p.AddEllipse(REAL(cx - r), REAL(cy - r), REAL(2 * r), REAL(2 * r)); });
    }
    // The stroke is centred on the rectangle's edge, so half the width lies outside it.
    void Box(uint32_t c, double w, double x, double y, double bw, double bh, double radius)
    {
        Stroke(c, w, [&](GraphicsPath& p) { AddRoundRect(p, RectF(REAL(x), REAL(y), REAL(bw), REAL(bh)), radius); });
    }
    void FillBox(uint32_t c, double x, double y, double bw, double bh, double radius)
    {
        Fill(c, [&](GraphicsPath& p) { AddRoundRect(p, RectF(REAL(x), REAL(y), REAL(bw), REAL(bh)), radius); });
    }
    // AddPolygon closes the figure, so the first corner is not repeated.
    void Poly(uint32_t c, std::initializer_list<PointF> pts)
    {
        std::vector<PointF> v(pts);
        Fill(c, [&](GraphicsPath& p) { p.AddPolygon(v.data(), INT(v.size())); });
    }
    // Ticks round a dial arc (angles in degrees, clockwise from +x).
    void Ticks(uint32_t c, double w, double cx, double cy, double r0, double r1, double start, double sweep, int n)
    {
        for (int i = 0; i < n; ++i) {
            // Both ends get a tick, hence n - 1 steps: 9 ticks over 240 degrees stand 30 apart. n
            // must be at least 2, as 1 would divide by zero.
            double a = (start + sweep * i / (n - 1)) * kPi / 180;
            Line(c, w, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        }
    }
    void Needle(uint32_t c, double cx, double cy, double len, double angle)
    {
        // (nx, ny) is the unit normal of the direction, giving a base 3.6 wide at the centre. At
        // angle 0 the tip is (cx + len, cy) and the base corners are (cx, cy + 1.8) and (cx, cy -
        // 1.8).
        double a = angle * kPi / 180, nx = -std::sin(a), ny = std::cos(a);
        Poly(c, {PointF(REAL(cx + len * std::cos(a)), REAL(cy + len * std::sin(a))),
                 PointF(REAL(cx + 1.8 * nx), REAL(cy + 1.8 * ny)), PointF(REAL(cx - 1.8 * nx), REAL(cy - 1.8 * ny))});
    }
};

// One segment: a hexagon 7 long and 2.4 thick with pointed ends. (x, y) is its left tip when h is
// set and its top tip otherwise, so the body reaches 1.2 to both sides of that point.
void Seg(Ink& k, double x, double y, bool h, uint32_t c)
{
    if (h)
        k.Poly(c, {PointF(REAL(x), REAL(y)), PointF(REAL(x + 1.2), REAL(y - 1.2)), PointF(REAL(x + 5.8), REAL(y - 1.2)),
                   PointF(REAL(x + 7), REAL(y)), PointF(REAL(x + 5.8), REAL(y + 1.2)), PointF(REAL(x + 1.2), REAL(y + 1.2))});
    else
        k.Poly(c, {PointF(REAL(x), REAL(y)), PointF(REAL(x + 1.2), REAL(y + 1.2)), PointF(REAL(x + 1.2), REAL(y + 5.8)),
                   PointF(REAL(x), REAL(y + 7)), PointF(REAL(x - 1.2), REAL(y + 5.8)), PointF(REAL(x - 1.2), REAL(y + 1.2))});
}

void SevenSegmentEight(Ink& k, double x, double y, uint32_t on)
{
    // x, y: upper-left of the digit (7 wide, 16 tall).
    Seg(k, x, y, true, on);
    // The bars lie 7.5 apart although an upright is only 7 long. Starting the uprights at 0.3 and
    // 7.8 leaves a small gap between tips, which keeps the segments distinct.
    Seg(k, x, y + 7.5, true, on);
    Seg(k, x, y + 15, true, on);
    Seg(k, x, y + 0.3, false, on);
    Seg(k, x + 7, y + 0.3, false, on);
    Seg(k, x, y + 7.8, false, on);
    Seg(k, x + 7, y + 7.8, false, on);
}

// Works in fractions of w and h, so it serves both as the full picture glyph and as the 10 x 8
// badge on the knob and lamp glyphs. The frame comes last to cover the edges of the fills.
void MiniPicture(Ink& k, double x, double y, double w, double h)
{
    k.FillBox(0xFF4A86C8, x, y, w, h, 1.5);
    k.Poly(0xFF6DBE5A, {PointF(REAL(x), REAL(y + h)), PointF(REAL(x + w * 0.35), REAL(y + h * 0.45)),
                        PointF(REAL(x + w * 0.6), REAL(y + h * 0.75)), PointF(REAL(x + w * 0.78), REAL(y + h * 0.55)),
                        PointF(REAL(x + w), REAL(y + h))});
    k.Disc(0xFFFFE27A, x + w * 0.75, y + h * 0.28, h * 0.13);
    k.Box(kLine, 1.2, x, y, w, h, 1.5);
}

// Each enumerator has its own case and there is no default, so a new Glyph value draws nothing
// until a case is added here.
void DrawGlyph28(Ink& k, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Cap:
        k.Circle(kSoft, 1.4, 14, 14, 10);
        k.Disc(kLine, 14, 14, 6);
        k.Disc(0xFF808080, 12.5, 12.5, 2.2);
        break;
    case Glyph::RoundNeedle:
        k.Arc(kSoft, 1.6, 14, 16, 10, 150, 240);
        k.Needle(kHot, 14, 16, 11, 300);
        k.Disc(kLine, 14, 16, 2.4);
        break;
    case Glyph::CircularBandsDecorated:
        k.Arc(0xFF4CC25E, 3.2, 14, 16, 9.5, 150, 80);
        // The bands leave 4-degree gaps, about 0.66 units at this radius, while the round caps
        // reach 1.6 units past each end. The colours therefore overlap slightly, and the later
        // band lies on top.
        k.Arc(0xFFF2C230, 3.2, 14, 16, 9.5, 234, 70);
        k.Arc(0xFFE8452C, 3.2, 14, 16, 9.5, 308, 82);
        k.Ticks(kLine, 1, 14, 16, 4.5, 6.5, 150, 240, 7);
        break;
    case Glyph::Label:
        k.Stroke(kLine, 2.2, [](GraphicsPath& p) {
            // The second line starts where the first ends, so the top of the letter is a rounded
            // join rather than two separate ends.
            p.AddLine(7.0f, 21.0f, 12.5f, 6.0f);
            p.AddLine(12.5f, 6.0f, 18.0f, 21.0f);
        });
        k.Line(kLine, 2, 9.2, 15.5, 15.8, 15.5);
        k.Line(kHot, 1.6, 19.5, 10, 19.5, 21);
        break;
    case Glyph::Layer:
        // Sheets go from the bottom up, each 4.5 units higher and lighter than the one before.
        k.Poly(0xFF6A6A6A, {PointF(14, 14), PointF(24, 18.5f), PointF(14, 23), PointF(4, 18.5f)});
        k.Poly(0xFF9A9A9A, {PointF(14, 9.5f), PointF(24, 14), PointF(14, 18.5f), PointF(4, 14)});
        k.Poly(kLine, {PointF(14, 5), PointF(24, 9.5f), PointF(14, 14), PointF(4, 9.5f)});
        break;
    case Glyph::CircularTicks:
        k.Ticks(kLine, 1.4, 14, 16, 7, 11, 150, 240, 9);
        // Two ticks over the same sweep fall exactly on the first and last of the nine,
        // recolouring them and extending them inwards from radius 7 to 5.
        k.Ticks(kHot, 1.4, 14, 16, 5, 11, 150, 240, 2);
        break;
    case Glyph::CircularBand:
        k.Arc(0xFF5AA8F0, 4, 14, 16, 9, 150, 170);
        k.Arc(kHot, 4, 14, 16, 9, 320, 70);
        break;
    // The braces are needed because later case labels may not jump past initialised locals such as
    // the font.
    case Glyph::CircularTexts: {
        k.Arc(kSoft, 1.2, 14, 17, 11, 150, 240);
        Font f(L"Tahoma", 7, FontStyleBold, UnitPixel);
        SolidBrush b{Color(kLine)};
        StringFormat sf;
        sf.SetAlignment(StringAlignmentCenter);
        sf.SetLineAlignment(StringAlignmentCenter);
        const wchar_t* t[3] = {L"0", L"5", L"9"};
        double a[3] = {165, 270, 15};
        for (int i = 0; i < 3; ++i) {
            double r = a[i] * kPi / 180;
            // Each digit is centred in a 10 x 10 box whose middle lies 6.5 from the arc's centre.
            // For the 5 at 270 degrees the middle is (14, 10.5), so the box starts at (9, 5.5).
            k.g.DrawString(t[i], 1, &f, RectF(REAL(14 + 6.5 * std::cos(r) - 5), REAL(17 + 6.5 * std::sin(r) - 5), 10, 10),
                           &sf, &b);
        }
        break;
    }
    case Glyph::Lamp:
        // The low alpha makes this larger disc a faint glow round the lamp body drawn next.
        k.Disc(0x5535D24A, 14, 14, 10.5);
        k.Disc(0xFF35D24A, 14, 14, 7);
        k.Disc(0xFFC8F5CF, 12, 12, 2.4);
        k.Circle(kLine, 1.2, 14, 14, 7.5);
        break;
    case Glyph::Element:
        k.Box(kLine, 1.6, 6, 6, 16, 16, 3);
        k.Disc(kHot, 14, 14, 3);
        break;
    case Glyph::SevenSegment:
        k.Box(kSoft, 1, 3.5, 4.5, 21, 19, 2);
        SevenSegmentEight(k, 6.5, 6, 0xFFFF5A3C);
        SevenSegmentEight(k, 15, 6, 0xFFFF5A3C);
        break;
    case Glyph::LinearMarker:
        k.Line(kSoft, 1.4, 11, 4, 11, 24);
        for (int i = 0; i < 5; ++i)
            k.Line(kLine, 1, 8, 5 + i * 4.5, 11, 5 + i * 4.5);
        k.Poly(kHot, {PointF(13, 12), PointF(21, 7.5f), PointF(21, 16.5f)});
        break;
    case Glyph::LinearTicks:
        k.Line(kSoft, 1.2, 3, 18, 25, 18);
        // Marks run from x 4 to 24 in steps of 2.5. Those at i = 0, 4 and 8 are accented and start
        // higher, at 9 instead of 12.5.
        for (int i = 0; i <= 8; ++i)
            k.Line(i % 4 == 0 ? kHot : kLine, 1.2, 4 + i * 2.5, i % 4 == 0 ? 9 : 12.5, 4 + i * 2.5, 18);
        break;
    case Glyph::LinearTexts: {
        k.Line(kSoft, 1.2, 3, 20, 25, 20);
        for (int i = 0; i < 3; ++i)
            k.Line(kLine, 1, 5 + i * 9, 17, 5 + i * 9, 20);
        Font f(L"Tahoma", 7.5, FontStyleBold, UnitPixel);
        SolidBrush b{Color(kLine)};
        StringFormat sf;
        sf.SetAlignment(StringAlignmentCenter);
        const wchar_t* t[3] = {L"0", L"5", L"9"};
        // Boxes 10 wide at x 0, 9 and 18 have their centres at 5, 14 and 23, right above the three
        // ticks. The 9-unit step must match in both loops.
        for (int i = 0; i < 3; ++i)
            k.g.DrawString(t[i], 1, &f, RectF(REAL(i * 9), 6, 10, 10), &sf, &b);
        break;
    }
    case Glyph::LinearBand:
        k.FillBox(0xFF5AA8F0, 3, 11, 13, 6, 1);
        k.FillBox(0xFFF2C230, 16, 11, 5, 6, 0);
        k.FillBox(0xFFE8452C, 21, 11, 4, 6, 1);
        k.Box(kLine, 1, 3, 11, 22, 6, 1);
        break;
    case Glyph::Thermometer:
        k.Box(kLine, 1.4, 11.5, 3, 5, 17, 2.5);
        k.Circle(kLine, 1.4, 14, 21.5, 4.5);
        k.Disc(0xFFE8452C, 14, 21.5, 3);
        // The column ends at y 21, inside the bulb's disc, and is drawn after the bulb's ring so
        // that it crosses it without a break.
        k.FillBox(0xFFE8452C, 13, 9, 2, 12, 0);
        for (int i = 0; i < 4; ++i)
            k.Line(kSoft, 1, 18.5, 5 + i * 3.5, 20.5, 5 + i * 3.5);
        break;
    case Glyph::LinearBar:
        k.Box(kSoft, 1.2, 9.5, 3.5, 9, 21, 1.5);
        k.FillBox(kHot, 11, 12, 6, 11, 1);
        break;
    case Glyph::Knob:
        // Seven ticks over 300 degrees stand 50 apart, from 120 to 420, leaving a 60-degree gap at
        // the bottom.
        k.Ticks(kSoft, 1.2, 14, 14, 10.5, 12.5, 120, 300, 7);
        k.Disc(0xFF8A8A8A, 14, 14, 8.5);
        k.Circle(kLine, 1.2, 14, 14, 8.5);
        k.Line(kHot, 2, 14, 14, 19, 9);
        break;
    case Glyph::PictureKnob:
        k.Disc(0xFFB8B8B8, 12, 12, 8.5);
        k.Circle(kLine, 1.2, 12, 12, 8.5);
        k.Line(0xFF303030, 2, 12, 12, 16.5, 7.5);
        MiniPicture(k, 15, 16, 10, 8);
        break;
    case Glyph::PictureButton:
        k.FillBox(0xFF3A3A3A, 4, 8, 20, 12, 3);
        k.FillBox(0xFFD8322A, 6, 9.5, 16, 8, 3);
        k.Box(kLine, 1.2, 4, 8, 20, 12, 3);
        k.Line(0x80FFFFFF, 1, 8, 11, 18, 11);
        break;
    case Glyph::PictureLamp:
        k.Disc(0xFFF03428, 11, 11, 7);
        k.Disc(0xFFFFD0C8, 9.5, 9.5, 2);
        k.Circle(kLine, 1.2, 11, 11, 7.5);
        MiniPicture(k, 15, 16, 10, 8);
        break;
    case Glyph::RoundMarker:
        k.Arc(kSoft, 1.6, 14, 16, 10, 150, 240);
        k.Poly(kHot, {PointF(20.5f, 6.5f), PointF(16.5f, 1.5f), PointF(24.8f, 3.2f)});
        k.Ticks(kLine, 1, 14, 16, 7, 9, 150, 240, 5);
        break;
    case Glyph::LinearBandDecorated:
        k.FillBox(0xFF4CC25E, 3, 12, 8, 5, 0);
        k.FillBox(0xFFF2C230, 11, 12, 7, 5, 0);
        k.FillBox(0xFFE8452C, 18, 12, 7, 5, 0);
        for (int i = 0; i <= 4; ++i)
            k.Line(kLine, 1, 3 + i * 5.5, 8, 3 + i * 5.5, 11);
        k.Line(kLine, 1, 3, 20, 25, 20);
        break;
    case Glyph::Picture:
        MiniPicture(k, 3.5, 6, 21, 16);
        break;
    case Glyph::PlotLayer:
        k.FillBox(0xFF2A2A2A, 3.5, 4.5, 21, 19, 1.5);
        k.Box(kSoft, 1, 3.5, 4.5, 21, 19, 1.5);
        // Starting at 1 skips the line that would fall on the frame; the two lines each way split
        // the plot into thirds.
        for (int i = 1; i < 3; ++i) {
            k.Line(0xFF505050, 1, 3.5 + i * 7, 5, 3.5 + i * 7, 23);
            k.Line(0xFF505050, 1, 4, 4.5 + i * 6.3, 24, 4.5 + i * 6.3);
        }
        k.Stroke(0xFF4CC25E, 1.6, [](GraphicsPath& p) {
            PointF pts[6] = {PointF(5, 18), PointF(9, 13), PointF(13, 16), PointF(17, 9), PointF(20, 12), PointF(23, 7)};
            p.AddLines(pts, 6);
        });
        break;
    case Glyph::XAxis:
        // The shaft stops at 23, inside the head that runs from 21 to 25.5, so its round cap does
        // not blunt the tip.
        k.Line(kLine, 1.6, 3, 17, 23, 17);
        k.Poly(kLine, {PointF(25.5f, 17), PointF(21, 14), PointF(21, 20)});
        for (int i = 0; i < 4; ++i)
            k.Line(kSoft, 1, 5 + i * 5, 17, 5 + i * 5, 21);
        k.Line(kHot, 1.6, 5, 10, 21, 10);
        break;
    case Glyph::YAxis:
        k.Line(kLine, 1.6, 11, 25, 11, 5);
        k.Poly(kLine, {PointF(11, 2.5f), PointF(8, 7), PointF(14, 7)});
        for (int i = 0; i < 4; ++i)
            k.Line(kSoft, 1, 7, 23 - i * 5, 11, 23 - i * 5);
        k.Line(kHot, 1.6, 18, 7, 18, 23);
        break;
    case Glyph::Legend:
        k.Box(kLine, 1.2, 4, 5, 20, 18, 2);
        k.Line(0xFF4CC25E, 2, 7, 10, 12, 10);
        k.Line(kHot, 2, 7, 14, 12, 14);
        k.Line(kCool, 2, 7, 18, 12, 18);
        for (int i = 0; i < 3; ++i)
            k.Line(kSoft, 1.2, 15, 10 + i * 4, 21, 10 + i * 4);
        break;
    case Glyph::PlotChannel:
        k.Stroke(kHot, 2, [](GraphicsPath& p) {
            // The control points on either side of (14, 14) both give the direction (2, 10), so
            // the two curves meet without a kink.
            p.AddBezier(3.0f, 18.0f, 8.0f, 4.0f, 12.0f, 4.0f, 14.0f, 14.0f);
            p.AddBezier(14.0f, 14.0f, 16.0f, 24.0f, 21.0f, 24.0f, 25.0f, 10.0f);
        });
        k.Disc(kLine, 25, 10, 2);
        break;
    case Glyph::Frame:
        k.Circle(0xFFB8B8B8, 3.4, 14, 14, 10);
        k.Circle(kLine, 1, 14, 14, 11.8);
        k.Disc(0xFF2E2E2E, 14, 14, 8);
        break;
    case Glyph::CurrentGauge:
        k.Disc(0xFF2E2E2E, 13, 15, 10);
        k.Circle(kLine, 1.6, 13, 15, 10);
        k.Ticks(kSoft, 1, 13, 15, 6.5, 8.5, 150, 240, 7);
        k.Needle(kHot, 13, 15, 8, 320);
        // A star of ten alternating outer and inner points, mirrored about x = 22. It comes last
        // so that it overlaps the gauge.
        k.Poly(0xFFFFD34A, {PointF(22, 2), PointF(23.2f, 5.2f), PointF(26.5f, 5.4f), PointF(24, 7.4f), PointF(24.8f, 10.6f),
                            PointF(22, 8.8f), PointF(19.2f, 10.6f), PointF(20, 7.4f), PointF(17.5f, 5.4f),
                            PointF(20.8f, 5.2f)});
        break;
    case Glyph::CircularGauge:
        k.Disc(0xFFF6F6F4, 14, 14, 11);
        k.Circle(0xFFB8B8B8, 2, 14, 14, 11);
        k.Arc(kHot, 2.4, 14, 14, 7.5, 300, 90);
        k.Ticks(0xFF404040, 1, 14, 14, 6, 8.5, 135, 270, 7);
        k.Needle(0xFF202020, 14, 14, 8.5, 230);
        k.Disc(0xFF202020, 14, 14, 1.8);
        break;
    case Glyph::LinearGauge:
        k.FillBox(0xFFF6F6F4, 8, 2.5, 12, 23, 2);
        k.Box(0xFFB8B8B8, 1.6, 8, 2.5, 12, 23, 2);
        // Even marks are the long ones, reaching x 14 instead of 12.5.
        for (int i = 0; i < 6; ++i)
            k.Line(0xFF404040, 1, 10, 5 + i * 3.6, i % 2 ? 12.5 : 14, 5 + i * 3.6);
        k.FillBox(kHot, 15, 11, 3, 12.5, 1);
        break;
    case Glyph::Combination:
        k.Disc(0xFFF6F6F4, 10, 11, 7.5);
        k.Circle(0xFFB8B8B8, 1.4, 10, 11, 7.5);
        k.Needle(0xFF202020, 10, 11, 6, 300);
        k.FillBox(0xFF202020, 14, 15, 11.5, 9, 1.5);
        k.Box(0xFFB8B8B8, 1.2, 14, 15, 11.5, 9, 1.5);
        for (int d = 0; d < 2; ++d) {
            double x = 16.5 + d * 4.5;
            k.Box(0xFFFF5A3C, 1, x, 16.8, 3, 5.4, 0);
            // A bar at half height, 16.8 + 5.4 / 2 = 19.5, turns the outlined box into an 8.
            k.Line(0xFFFF5A3C, 1, x, 19.5, x + 3, 19.5);
        }
        break;
    case Glyph::Buttons:
        // Both radii are half the heights, 14 / 2 and 12 / 2, which makes the boxes capsules.
        k.FillBox(0xFF3A3A3A, 3, 7, 22, 14, 7);
        k.FillBox(0xFF2FA84F, 4, 8, 20, 12, 6);
        k.Disc(0xFFE8E8E8, 18, 14, 5);
        break;
    }
}

} // namespace

void DrawGlyph(Graphics& g, Glyph glyph, double x, double y, double size)
{
    GraphicsState s = g.Save();
    // Translation first, then scale, so a grid point p lands at x + p * size / 28. At size 30 the
    // grid centre 14 falls at x + 15. The restore is essential, since strips draw many glyphs on
    // one Graphics.
    g.TranslateTransform(REAL(x), REAL(y));
    g.ScaleTransform(REAL(size / 28), REAL(size / 28));
    Ink k{g};
    DrawGlyph28(k, glyph);
    g.Restore(s);
}

void DrawElementTypeIcons(ArtCanvas& c)
{
    using G = Glyph;
    // In the order of the x offsets the layer tree uses; the five cells it
    // never reads show the generic element glyph.
    const Glyph cells[35] = {
        G::Cap, G::RoundNeedle, G::CircularBandsDecorated, G::Label, G::Element, G::Layer, G::CircularTicks,
        G::CircularBand, G::CircularTexts, G::Lamp, G::Element, G::SevenSegment, G::LinearMarker, G::LinearTicks,
        G::LinearTexts, G::LinearBand, G::Thermometer, G::LinearBar, G::Element, G::Element, G::Element, G::Element,
        G::Knob, G::PictureKnob, G::PictureButton, G::PictureLamp, G::RoundMarker, G::LinearBandDecorated,
        G::Picture, G::PlotLayer, G::XAxis, G::YAxis, G::Legend, G::PlotChannel, G::Frame,
    };
    // The list position sets the cell, not the enumerator's value: Layer is value 4 but sits in
    // cell 5, at x 140. Entries must keep their places, and a shortened list would be padded with
    // value 0, which is Cap.
    for (int k = 0; k < 35; ++k)
        DrawGlyph(c.G(), cells[k], 28.0 * k, 0, 28);
}

void DrawSectionIcons(ArtCanvas& c)
{
    using G = Glyph;
    const Glyph cells[17] = {
        G::Element, G::Element, G::Element, G::Element, G::Frame, G::Element, G::CurrentGauge, G::CircularGauge,
        G::Element, G::LinearGauge, G::SevenSegment, G::Combination, G::Lamp, G::Knob, G::Buttons, G::Picture,
        G::PlotLayer,
    };
    // Cells are 32 wide with a 30-unit glyph and a margin of 1 all round, so cell 6 draws from x
    // 193 to 223.
    for (int k = 0; k < 17; ++k)
        DrawGlyph(c.G(), cells[k], 32.0 * k + 1, 1, 30);
}

} // namespace artwork
