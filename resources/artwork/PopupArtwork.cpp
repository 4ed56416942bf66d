// Pieces of the toolkit's layered pop-ups (frame, scroll strips, colour editor
// face and knob, value slider), the skinned check and radio boxes, and small
// glyphs. All carry per-pixel alpha.

#include "resources/artwork/PopupArtwork.h"
#include "resources/artwork/Palette.h"

namespace artwork {

namespace {

using namespace Gdiplus;

double RoundBoxDistance(double px, double py, double x0, double y0, double x1, double y1, double r)
{
    double qx = std::abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
    double qy = std::abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

const Rgba kPanel = FromArgb(palette::kPopupPanel);

void DrawTick(ArtCanvas& c, double x, double y, double s, uint32_t ink, double width)
{
    Pen p{Color(ink), REAL(width)};
    p.SetStartCap(LineCapRound);
    p.SetEndCap(LineCapRound);
    p.SetLineJoin(LineJoinRound);
    PointF pts[3] = {PointF(REAL(x + 0.2 * s), REAL(y + 0.52 * s)), PointF(REAL(x + 0.42 * s), REAL(y + 0.74 * s)),
                     PointF(REAL(x + 0.8 * s), REAL(y + 0.28 * s))};
    c.G().DrawLines(&p, pts, 3);
}

} // namespace

// Eight-slice frame of the pop-ups: the panel, exactly 0xBF000000 inside,
// with a hairline edge and a soft shadow in the rim around it.
void DrawPopupFrame(ArtCanvas& c)
{
    const double x0 = 14, y0 = 12, x1 = c.Width() - 14, y1 = c.Height() - 22, r = 8;
    c.Paint([&](double px, double py) {
        double d = RoundBoxDistance(px, py, x0, y0, x1, y1, r);
        double sd = RoundBoxDistance(px, py - 3, x0, y0, x1, y1, r);
        Rgba shadow{0, 0, 0, 0.38 * (1 - SmoothStep(-2, 11, sd))};
        Rgba panel = kPanel;
        // Hairline just inside the edge, lighter at the top.
        double edge = Coverage(std::abs(d + 0.5) - 0.5);
        if (edge > 0 && d > -2) {
            double lift = py < y0 + r ? 0.22 : 0.12;
            panel = Mix(panel, Rgba{1, 1, 1, 0.75 + 0.25 * lift}, edge * lift);
        }
        double cov = Coverage(d);
        return Rgba{panel.r * cov + shadow.r * (1 - cov), panel.g * cov + shadow.g * (1 - cov),
                    panel.b * cov + shadow.b * (1 - cov), panel.a * cov + shadow.a * (1 - cov)};
    });
}

// Scroll strips of a pop-up list: up with arrow, up plain, down with arrow,
// down plain. Columns 0-3 and rows 0-1 stay transparent.
void DrawScrollStrips(ArtCanvas& c)
{
    const int W = c.Width();
    struct Band {
        int y0, y1;
        bool arrow, up;
    } bands[4] = {{2, 21, true, true}, {23, 42, false, true}, {42, 61, true, false}, {61, 80, false, false}};
    for (const Band& b : bands) {
        c.Paint(4, b.y0, W - 4, b.y1 - b.y0, [&](double, double py) {
            double t = (py - b.y0) / (b.y1 - b.y0);
            // A faint sheen toward the list, darkest at the outer edge.
            double lift = b.up ? 0.12 * t : 0.12 * (1 - t);
            return Rgba{lift, lift, lift, kPanel.a};
        });
        if (b.arrow) {
            REAL cx = REAL(W + 4) / 2, cy = REAL(b.y0 + b.y1) / 2;
            if (b.up)
                FillPolygon(c.G(), 0xFFFFFFFF, {PointF(cx - 6, cy + 3), PointF(cx + 6, cy + 3), PointF(cx, cy - 3.5f)});
            else
                FillPolygon(c.G(), 0xFFFFFFFF, {PointF(cx - 6, cy - 3), PointF(cx + 6, cy - 3), PointF(cx, cy + 3.5f)});
        }
    }
}

// The colour editor's static face.
void DrawColourEditor(ArtCanvas& c)
{
    const double x0 = 3, y0 = 1, x1 = 424, y1 = 199;
    c.Paint([&](double px, double py) {
        double d = RoundBoxDistance(px, py, x0, y0, x1, y1, 10);
        double sd = RoundBoxDistance(px, py - 2.5, x0, y0, x1, y1, 10);
        Rgba shadow{0, 0, 0, 0.4 * (1 - SmoothStep(-2, 6, sd))};
        double t = (py - y0) / (y1 - y0);
        Rgba panel{0.16 - 0.06 * t, 0.16 - 0.06 * t, 0.16 - 0.06 * t, 0.94};
        if (d > -1.5)
            panel = Mix(panel, Rgba{0.45, 0.45, 0.45, 0.95}, Coverage(std::abs(d + 0.75) - 0.5));
        panel.a *= Coverage(d);
        return Over(panel, shadow);
    });
    Graphics& g = c.G();
    c.Text(L"颜色", RectF(14, 6, 120, 20), 13, 0xFFFFFFFF, true, StringAlignmentNear);
    Pen rule{Color(0x30FFFFFF), 1};
    g.DrawLine(&rule, 12.0f, 25.5f, 415.0f, 25.5f);

    const wchar_t* labels[4] = {L"透明度", L"红", L"绿", L"蓝"};
    const int tracks[4] = {37, 76, 100, 124};
    const uint32_t ends[4][2] = {{0x00FFFFFF, 0xFFFFFFFF}, {0xFF000000, 0xFFFF0000}, {0xFF000000, 0xFF00FF00},
                                 {0xFF000000, 0xFF0000FF}};
    for (int i = 0; i < 4; ++i) {
        REAL y = REAL(tracks[i]);
        c.Text(labels[i], RectF(14, y - 5, 56, 20), 12, 0xFFD8D8D8, false, StringAlignmentNear);
        // The track: a checkerboard under the ramp, so that opacity reads.
        for (int sx = 92; sx < 347; sx += 5)
            for (int sy = 0; sy < 2; ++sy)
                if (((sx - 92) / 5 + sy) % 2 == 0) {
                    SolidBrush chk{Color(0xFFBFBFBF)};
                    g.FillRectangle(&chk, REAL(sx), y + sy * 5, REAL(std::min(5, 347 - sx)), 5.0f);
                } else {
                    SolidBrush chk{Color(0xFFFFFFFF)};
                    g.FillRectangle(&chk, REAL(sx), y + sy * 5, REAL(std::min(5, 347 - sx)), 5.0f);
                }
        LinearGradientBrush ramp(PointF(92, 0), PointF(347, 0), Color(ends[i][0]), Color(ends[i][1]));
        g.FillRectangle(&ramp, 92.0f, y, 255.0f, 10.0f);
        Pen frame{Color(0xFF0C0C0C), 1};
        g.DrawRectangle(&frame, 91.5f, y - 0.5f, 256.0f, 11.0f);
        // Swatches at both ends of the track.
        for (int e = 0; e < 2; ++e) {
            REAL sx = e ? 354.0f : 74.0f;
            SolidBrush sw{Color(ends[i][e] | (i == 0 && e == 0 ? 0 : 0xFF000000))};
            if (i == 0 && e == 0) {
                SolidBrush w{Color(0xFFFFFFFF)}, gr{Color(0xFFBFBFBF)};
                g.FillRectangle(&w, sx, y, 10.0f, 10.0f);
                g.FillRectangle(&gr, sx, y, 5.0f, 5.0f);
                g.FillRectangle(&gr, sx + 5, y + 5, 5.0f, 5.0f);
            } else {
                g.FillRectangle(&sw, sx, y, 10.0f, 10.0f);
            }
            g.DrawRectangle(&frame, sx - 0.5f, y - 0.5f, 11.0f, 11.0f);
        }
        // The dark, empty box where the code writes the value.
        SolidBrush box{Color(0xFF121212)};
        FillRoundRect(g, box, RectF(373, y - 4, 36, 18), 3);
    }
    // Preview field, and the two buttons.
    SolidBrush white{Color(0xFFFFFFFF)};
    g.FillRectangle(&white, 20.0f, 161.0f, 24.0f, 20.0f);
    Pen pf{Color(0xFF0C0C0C), 1};
    g.DrawRectangle(&pf, 19.5f, 160.5f, 25.0f, 21.0f);
    const wchar_t* captions[2] = {L"取消", L"确定"};
    const REAL bx[2] = {276, 346};
    for (int i = 0; i < 2; ++i) {
        RectF r(bx[i], 163, 61, 22);
        LinearGradientBrush face(PointF(0, 163), PointF(0, 185), Color(i ? 0xFF4A8AD8 : 0xFF5A5A5A),
                                 Color(i ? 0xFF2E62A8 : 0xFF3A3A3A));
        FillRoundRect(g, face, r, 4);
        Pen edge{Color(0xFF101010), 1};
        DrawRoundRect(g, edge, RectF(r.X + 0.5f, r.Y + 0.5f, r.Width - 1, r.Height - 1), 4);
        c.Text(captions[i], r, 12, 0xFFFFFFFF);
    }
}

// Knob of the colour sliders: a pin whose point (column 5) marks the value.
void DrawColourSliderKnob(ArtCanvas& c)
{
    GraphicsPath p;
    PointF pts[5] = {PointF(0.5f, 0.5f), PointF(10.5f, 0.5f), PointF(10.5f, 8), PointF(5.5f, 12.5f), PointF(0.5f, 8)};
    p.AddPolygon(pts, 5);
    LinearGradientBrush b(PointF(0, 0), PointF(11, 0), Color(0xFFFFFFFF), Color(0xFFC8C8C8));
    c.G().FillPath(&b, &p);
    Pen edge{Color(0xFF202020), 1};
    c.G().DrawPath(&edge, &p);
}

// Body of the value slider: a dark rounded bar with the groove at x = 16.
void DrawValueSliderBody(ArtCanvas& c)
{
    const int W = c.Width(), H = c.Height();
    c.Paint([&](double px, double py) {
        // Three slices: top rows 0-10, a middle uniform along y, bottom 111-122.
        double d = RoundBoxDistance(px, py, 1, 1, W - 1, H - 1, 7);
        double t = (px - 1) / (W - 2);
        Rgba body{0.23 - 0.08 * t, 0.23 - 0.08 * t, 0.23 - 0.08 * t, 0.95};
        if (d > -1.5)
            body = Mix(body, Rgba{0.05, 0.05, 0.05, 1}, Coverage(std::abs(d + 0.75) - 0.5));
        // Groove from y 10 to the top of the bottom slice.
        double gd = std::max(std::abs(px - 16) - 2, std::max(10 - py, py - (H - 12)));
        if (gd < 1) {
            double inner = Clamp01((px - 14) / 4);
            Rgba groove{0.06 + 0.1 * inner, 0.06 + 0.1 * inner, 0.06 + 0.1 * inner, 1};
            body = Mix(body, groove, Coverage(gd));
        }
        body.a *= Coverage(d);
        return body;
    });
}

void DrawValueSliderThumb(ArtCanvas& c)
{
    LinearGradientBrush b(PointF(0, 0), PointF(0, 7), Color(0xFFFFFFFF), Color(0xFFA8A8A8));
    FillRoundRect(c.G(), b, RectF(0.5f, 0.5f, 14, 6), 2.5);
    Pen edge{Color(0xFF1A1A1A), 1};
    DrawRoundRect(c.G(), edge, RectF(0.5f, 0.5f, 14, 6), 2.5);
    Pen mark{Color(0xFF606060), 1};
    c.G().DrawLine(&mark, 7.5f, 2.0f, 7.5f, 5.0f);
}

void DrawCheckBox(ArtCanvas& c)
{
    for (int f = 0; f < 2; ++f) {
        REAL x = REAL(16 * f);
        SolidBrush fill{Color(f ? palette::kAccent : 0x30000000)};
        FillRoundRect(c.G(), fill, RectF(x + 2, 2, 12, 12), 2.5);
        Pen edge{Color(f ? 0xFFF6B070 : 0xFFC8C8C8), 1};
        DrawRoundRect(c.G(), edge, RectF(x + 2.5f, 2.5f, 11, 11), 2);
        if (f)
            DrawTick(c, x + 1, 1, 14, 0xFFFFFFFF, 1.9);
    }
}

void DrawRadioBox(ArtCanvas& c)
{
    for (int f = 0; f < 2; ++f) {
        REAL x = REAL(16 * f);
        SolidBrush fill{Color(0x30000000)};
        c.G().FillEllipse(&fill, x + 2, 2.0f, 12.0f, 12.0f);
        Pen edge{Color(f ? 0xFFF6B070 : 0xFFC8C8C8), 1};
        c.G().DrawEllipse(&edge, x + 2.5f, 2.5f, 11.0f, 11.0f);
        if (f) {
            SolidBrush dot{Color(palette::kAccent)};
            c.G().FillEllipse(&dot, x + 5, 5.0f, 6.0f, 6.0f);
        }
    }
}

void DrawListTick(ArtCanvas& c) { DrawTick(c, 0, 0, 16, 0xFFFFFFFF, 2.0); }

void DrawSmallDownArrow(ArtCanvas& c)
{
    FillPolygon(c.G(), 0xFFF0F0F0, {PointF(0, 0.5f), PointF(6, 0.5f), PointF(3, 4.5f)});
}

// A white triangle of about 7 x 4, centred on the face's height.
void DrawFontButtonArrow(ArtCanvas& c)
{
    FillPolygon(c.G(), 0xFFFFFFFF, {PointF(1, 9.5f), PointF(8, 9.5f), PointF(4.5f, 13.5f)});
}

} // namespace artwork
