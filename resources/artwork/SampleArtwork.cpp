// Option and sample pictures: the checkerboard tile, the "none" sign, the
// custom-picture and placement samples, the plot direction options, the
// control-layer thumbnails, the thermometer sketch and the about picture.

#include "resources/artwork/SampleArtwork.h"

#include "resources/artwork/ArtworkTable.h"
#include "resources/artwork/Palette.h"
#include "resources/PictureIds.h"

namespace artwork {

namespace {

using namespace Gdiplus;

// Tiles from (x0, y0) in square cells, white first, the colour switching with the parity of column
// plus row. Cells at the right and bottom are cut to the area: with cell 10 and w 35 the last
// column starts at 30 and is 5 wide. The cell size must be positive, since it is both the loop
// step and a divisor.
void DrawCheckerboard(ArtCanvas& c, int cell = 8, int x0 = 0, int y0 = 0, int w = -1, int h = -1)
{
    // A negative w means the whole canvas, and it replaces h as well, so a height passed without a
    // width has no effect.
    if (w < 0)
        w = c.Width(), h = c.Height();
    for (int y = 0; y < h; y += cell)
        for (int x = 0; x < w; x += cell)
            c.Fill(x0 + x, y0 + y, std::min(cell, w - x), std::min(cell, h - y),
                   ((x / cell + y / cell) % 2) ? 0xFFD6D6D6 : 0xFFFFFFFF);
}

// A small landscape in (x, y, w, h) of the current graphics.
void Scene(Graphics& g, RectF r)
{
    // The clip set next replaces the one in force, so the state is saved here and restored at the
    // end. The clip is needed because the near hill is drawn larger than the scene. It follows the
    // current transform, so inside DrawPhotoStack it turns with the photograph.
    GraphicsState s = g.Save();
    g.SetClip(r);
    LinearGradientBrush sky(PointF(0, r.Y), PointF(0, r.Y + r.Height), Color(0xFF5C9EE2), Color(0xFFD4E9F8));
    g.FillRectangle(&sky, r);
    SolidBrush sun{Color(0xFFFFE07A)};
    // Both diameters come from the height, which keeps the sun round whatever the proportions of
    // r.
    g.FillEllipse(&sun, r.X + r.Width * 0.66f, r.Y + r.Height * 0.14f, r.Height * 0.2f, r.Height * 0.2f);
    SolidBrush far{Color(0xFF7FA9C9)}, near{Color(0xFF4E9A3A)};
    PointF m[5] = {PointF(r.X, r.Y + r.Height * 0.75f), PointF(r.X + r.Width * 0.3f, r.Y + r.Height * 0.4f),
                   PointF(r.X + r.Width * 0.55f, r.Y + r.Height * 0.68f), PointF(r.X + r.Width * 0.75f, r.Y + r.Height * 0.5f),
                   PointF(r.X + r.Width, r.Y + r.Height * 0.78f)};
    // The five ridge points alone would close straight from the last to the first. The two bottom
    // corners, added right then left, turn the ridge into a filled mountain mass.
    std::vector<PointF> mp(m, m + 5);
    mp.emplace_back(r.X + r.Width, r.Y + r.Height);
    mp.emplace_back(r.X, r.Y + r.Height);
    g.FillPolygon(&far, mp.data(), INT(mp.size()));
    // The ellipse starts a fifth of the width outside the left edge and is 1.4 widths wide, so
    // only its flat upper curve shows within the clip.
    g.FillEllipse(&near, r.X - r.Width * 0.2f, r.Y + r.Height * 0.72f, r.Width * 1.4f, r.Height * 0.7f);
    g.Restore(s);
}

// A linear search in which the first entry with the id wins. An unknown id gives nullptr, which
// Place takes as nothing to draw.
const Artwork* Find(int id)
{
    for (const Artwork& a : ArtworkTable())
        if (a.id == id)
            return &a;
    return nullptr;
}

// Draws picture `id` of the table scaled into r (the first cell for a strip).
void Place(Graphics& g, int id, RectF r, int cellIndex = -1)
{
    const Artwork* a = Find(id);
    if (!a)
        return;
    // The entry is painted afresh at its own size on a temporary canvas for each call, and only
    // the finished bitmap is scaled into r. Its drawing code therefore needs no knowledge of the
    // target size.
    ArtCanvas pic(a->width, a->height);
    a->draw(pic);
    if (cellIndex < 0) {
        g.DrawImage(&pic.Bitmap(), r);
    } else {
        // Strip cells are squares with a one-pixel border and one-pixel separators, so the side is
        // the height less 2. With a height of 58 the cell is 56, and cell 40 starts at x = 1 + 40
        // * 57 = 2281. The index must be one the strip has.
        int cell = a->height - 2;
        g.DrawImage(&pic.Bitmap(), r, REAL(1 + cellIndex * (cell + 1)), 1.0f, REAL(cell), REAL(cell), UnitPixel);
    }
}

// Dial marks and a needle over a plate drawn into r.
void DialMarks(Graphics& g, RectF r, double valueAngle)
{
    // The radius comes from the width alone, so r should be square. Lengths and pen widths below
    // are fractions of R and follow the dial's size.
    REAL cx = r.X + r.Width / 2, cy = r.Y + r.Height / 2, R = r.Width / 2;
    Pen band{Color(palette::kAccent), R * 0.07f};
    g.DrawArc(&band, cx - R * 0.7f, cy - R * 0.7f, R * 1.4f, R * 1.4f, 330, 75);
    Pen red{Color(0xFFE03A2E), R * 0.07f};
    g.DrawArc(&red, cx - R * 0.7f, cy - R * 0.7f, R * 1.4f, R * 1.4f, 45, 0.1f + 30);
    // Angles run clockwise from +x because y points down. The 31 marks step by 9 degrees from 135
    // at the lower left, through 270 at the top (i = 15), to 405, which is 45 at the lower right.
    // Every fifth mark is longer and thicker.
    for (int i = 0; i <= 30; ++i) {
        double a = (135 + 9.0 * i) * kPi / 180;
        double r0 = i % 5 ? 0.74 : 0.66;
        Pen p{Color(0xFF202020), i % 5 ? R * 0.012f : R * 0.025f};
        g.DrawLine(&p, REAL(cx + R * r0 * std::cos(a)), REAL(cy + R * r0 * std::sin(a)),
                   REAL(cx + R * 0.78 * std::cos(a)), REAL(cy + R * 0.78 * std::sin(a)));
    }
    double a = valueAngle * kPi / 180;
    // (nx, ny) is the unit vector across the needle. It spreads the base to 0.04 R on either side
    // of the centre, and the hub of radius 0.07 R must be drawn afterwards to cover that blunt
    // end.
    double nx = -std::sin(a), ny = std::cos(a);
    FillPolygon(g, 0xFF1A1A1A, {PointF(REAL(cx + R * 0.72 * std::cos(a)), REAL(cy + R * 0.72 * std::sin(a))),
                                PointF(REAL(cx + R * 0.04 * nx), REAL(cy + R * 0.04 * ny)),
                                PointF(REAL(cx - R * 0.04 * nx), REAL(cy - R * 0.04 * ny))});
    SolidBrush hub{Color(0xFF1A1A1A)};
    g.FillEllipse(&hub, cx - R * 0.07f, cy - R * 0.07f, R * 0.14f, R * 0.14f);
}

} // namespace

void DrawNoneSign(ArtCanvas& c)
{
    Graphics& g = c.G();
    // Measures are fractions of the width, so the canvas should be square.
    const REAL S = REAL(c.Width());
    Pen ring{Color(0xFFE03A2E), S * 0.1f};
    g.DrawEllipse(&ring, S * 0.12f, S * 0.12f, S * 0.76f, S * 0.76f);
    ring.SetStartCap(LineCapFlat);
    // The bar's ends lie about 0.37 S from the centre, inside the ring's stroke of 0.33 to 0.43 S,
    // so its square ends vanish in the ring.
    g.DrawLine(&ring, S * 0.24f, S * 0.76f, S * 0.76f, S * 0.24f);
}

// A stack of three photographs in the upper part, the lower band left light
// for the caption the code writes.
void DrawPhotoStack(ArtCanvas& c)
{
    Graphics& g = c.G();
    const double angles[3] = {-14, 9, -3};
    const double dx[3] = {-8, 7, 0};
    for (int i = 0; i < 3; ++i) {
        GraphicsState s = g.Save();
        // The translation is set before the rotation, so each photograph turns about its own
        // centre and is then moved into place. The restore at the end of the pass keeps the
        // offsets from adding up.
        g.TranslateTransform(REAL(50 + dx[i]), 38.0f);
        g.RotateTransform(REAL(angles[i]));
        SolidBrush shadow{Color(0x40000000)};
        g.FillRectangle(&shadow, -31.0f, -22.0f, 64.0f, 48.0f);
        SolidBrush paper{Color(0xFFFFFFFF)};
        g.FillRectangle(&paper, -32.0f, -24.0f, 64.0f, 48.0f);
        Pen edge{Color(0xFFB8B8B8), 1};
        g.DrawRectangle(&edge, -32.0f, -24.0f, 64.0f, 48.0f);
        // The picture leaves 4 units of paper at the sides and top and 8 at the bottom, like an
        // instant print.
        Scene(g, RectF(-28, -20, 56, 36));
        g.Restore(s);
    }
}

// The placement samples: a round picture in a frame, fitted or stretched.
void DrawPlacementSample(ArtCanvas& c, bool stretch)
{
    Graphics& g = c.G();
    c.Fill(0, 0, c.Width(), c.Height(), 0xFFFFFFFF);
    RectF frame(4, 4, 89, 59);
    SolidBrush back{Color(0xFFE8ECF0)};
    g.FillRectangle(&back, frame);
    // Fitted, the picture is a 59 x 59 square centred in the 89 x 59 frame, at x = 4 + 15 = 19.
    // Stretched, it takes the whole frame, and the rim, band and needle below become oval or
    // slanted with it because they are measured from pic.
    RectF pic = stretch ? frame : RectF(frame.X + (frame.Width - frame.Height) / 2, frame.Y, frame.Height, frame.Height);
    SolidBrush face{Color(0xFFF8F8F8)};
    Pen rim{Color(0xFF8A9096), 3};
    g.FillEllipse(&face, pic);
    // The outline is moved in by half the pen width of 3 so that the stroke stays within pic.
    g.DrawEllipse(&rim, pic.X + 1.5f, pic.Y + 1.5f, pic.Width - 3, pic.Height - 3);
    Pen band{Color(palette::kAccent), 3};
    g.DrawArc(&band, pic.X + 8, pic.Y + 8, pic.Width - 16, pic.Height - 16, 300, 90);
    REAL cx = pic.X + pic.Width / 2, cy = pic.Y + pic.Height / 2;
    FillPolygon(g, 0xFF202020, {PointF(cx + pic.Width * 0.3f, cy - pic.Height * 0.22f), PointF(cx - 1.5f, cy - 1.8f),
                                PointF(cx + 1.5f, cy + 1.8f)});
    Pen border{Color(0xFF505860), 1};
    g.DrawRectangle(&border, frame.X - 0.5f, frame.Y - 0.5f, frame.Width + 1, frame.Height + 1);
}

// Plot move direction: left half curves run right (newest sample at the
// left), right half curves run left (newest at the right).
void DrawPlotMove(ArtCanvas& c)
{
    Graphics& g = c.G();
    for (int half = 0; half < 2; ++half) {
        GraphicsState s = g.Save();
        if (half == 0) {
            g.TranslateTransform(50, 0);
            // Together with the translation this maps x to 50 - x: the newest sample at 44 lands
            // at 6, while the right half puts it at 94. One set of coordinates thus serves both
            // halves, and the arrow is mirrored too.
            g.ScaleTransform(-1, 1);
        } else {
            g.TranslateTransform(50, 0);
        }
        // Drawn as the right half: newest sample (dot) at the right edge.
        Pen curve{Color(0xFF7CD68A), 2};
        curve.SetStartCap(LineCapRound);
        curve.SetEndCap(LineCapRound);
        PointF pts[7] = {PointF(18, 24), PointF(22, 17), PointF(27, 21), PointF(32, 12), PointF(37, 18),
                         PointF(41, 14), PointF(44, 15)};
        g.DrawLines(&curve, pts, 7);
        SolidBrush dot{Color(0xFFFFFFFF)};
        g.FillEllipse(&dot, 42.0f, 13.0f, 4.5f, 4.5f);
        Pen arrow{Color(0xFFE6E6E6), 1.8f};
        arrow.SetStartCap(LineCapRound);
        g.DrawLine(&arrow, 30.0f, 33.0f, 9.0f, 33.0f);
        FillPolygon(g, 0xFFE6E6E6, {PointF(5, 33), PointF(11, 29.5f), PointF(11, 36.5f)});
        Pen axis{Color(0x80E6E6E6), 1};
        g.DrawLine(&axis, 46.5f, 6.0f, 46.5f, 28.0f);
        g.Restore(s);
    }
}

// Control-layer thumbnail: stacked sheets over a checkerboard.
void DrawControlLayer(ArtCanvas& c)
{
    const REAL S = REAL(c.Width());
    DrawCheckerboard(c, c.Width() >= 128 ? 16 : 10);
    Graphics& g = c.G();
    const uint32_t fills[3] = {0xFF2C5E9C, 0xFF3B7BC8, 0xFF6FB0F5};
    for (int i = 0; i < 3; ++i) {
        // Sheets are painted from the lowest up, centred at 0.58, 0.42 and 0.26 S. Each draws its
        // shadow first, so the shadow falls on the sheet below; reversing the order would hide the
        // overlaps.
        REAL y = S * (0.58f - 0.16f * i);
        PointF d[4] = {PointF(S * 0.5f, y - S * 0.17f), PointF(S * 0.9f, y), PointF(S * 0.5f, y + S * 0.17f),
                       PointF(S * 0.1f, y)};
        SolidBrush shadow{Color(0x50000000)};
        PointF sd[4];
        for (int k = 0; k < 4; ++k)
            sd[k] = PointF(d[k].X, d[k].Y + S * 0.025f);
        g.FillPolygon(&shadow, sd, 4);
        SolidBrush b{Color(fills[i])};
        g.FillPolygon(&b, d, 4);
        Pen edge{Color(0xFFFFFFFF), S / 64};
        g.DrawPolygon(&edge, d, 4);
    }
}

// The thermometer's measures on a white pane.
void DrawThermometerSketch(ArtCanvas& c)
{
    Graphics& g = c.G();
    c.Fill(0, 0, c.Width(), c.Height(), 0xFFFFFFFF);
    const REAL cx = 26, tubeW = 8, bulbD = 16, top = 8, fullY = 16, zeroY = 42, bulbCy = 52;
    SolidBrush glass{Color(0xFFEAF2FA)};
    Pen outline{Color(0xFF404850), 1.2f};
    GraphicsPath p;
    p.AddArc(cx - tubeW / 2, top, tubeW, tubeW, 180, 180);
    p.AddLine(cx + tubeW / 2, top + tubeW / 2, cx + tubeW / 2, bulbCy - bulbD / 2 + 1.5f);
    // The bulb's arc starts at -60 degrees, where x is 26 + 8 * cos 60 = 30, exactly the tube's
    // right side, and ends at 240 degrees on the left side at 22. CloseFigure then draws the
    // tube's left wall. Changing tubeW or bulbD alone breaks this fit.
    p.AddArc(cx - bulbD / 2, bulbCy - bulbD / 2, bulbD, bulbD, -60, 300);
    p.CloseFigure();
    g.FillPath(&glass, &p);
    g.DrawPath(&outline, &p);
    SolidBrush red{Color(0xFFE0452E)};
    g.FillEllipse(&red, cx - bulbD / 2 + 2.5f, bulbCy - bulbD / 2 + 2.5f, bulbD - 5, bulbD - 5);
    // The column runs from y 28 down to the bulb's centre so that it merges with the red disc. Its
    // top lies between the full mark at 16 and the zero mark at 42.
    g.FillRectangle(&red, cx - 2, 28.0f, 4.0f, bulbCy - 28);
    Pen scale{Color(0xFF808890), 1};
    g.DrawLine(&scale, cx - 7, fullY, cx - 4, fullY);
    g.DrawLine(&scale, cx - 7, zeroY, cx - 4, zeroY);
    Pen dim{Color(0xFF2E62A8), 1};
    // W1 above the tube, W2 below the bulb.
    g.DrawLine(&dim, cx - tubeW / 2, 3.5f, cx + tubeW / 2, 3.5f);
    g.DrawLine(&dim, cx - bulbD / 2, 62.5f, cx + bulbD / 2, 62.5f);
    // H1 from the full-scale mark to the tube's top, H2 from the zero mark to
    // the bulb's bottom, on the right.
    g.DrawLine(&dim, 40.5f, top, 40.5f, fullY);
    g.DrawLine(&dim, 37.0f, top + 0.5f, 43.0f, top + 0.5f);
    g.DrawLine(&dim, 37.0f, fullY + 0.5f, 43.0f, fullY + 0.5f);
    g.DrawLine(&dim, 50.5f, zeroY, 50.5f, bulbCy + bulbD / 2);
    g.DrawLine(&dim, 47.0f, zeroY + 0.5f, 53.0f, zeroY + 0.5f);
    g.DrawLine(&dim, 47.0f, bulbCy + bulbD / 2 - 0.5f, 53.0f, bulbCy + bulbD / 2 - 0.5f);
    Pen guide{Color(0x802E62A8), 1};
    g.DrawLine(&guide, cx - 4, zeroY + 0.5f, 47.0f, zeroY + 0.5f);
    g.DrawLine(&guide, cx - 4, fullY + 0.5f, 37.0f, fullY + 0.5f);
    c.Text(L"W1", RectF(31, -1, 20, 10), 8, 0xFF2E62A8, true, StringAlignmentNear);
    c.Text(L"W2", RectF(2, 56, 20, 10), 8, 0xFF2E62A8, true, StringAlignmentNear);
    c.Text(L"H1", RectF(42, 7, 20, 10), 8, 0xFF2E62A8, true, StringAlignmentNear);
    c.Text(L"H2", RectF(53, 42, 20, 10), 8, 0xFF2E62A8, true, StringAlignmentNear);
}

// About picture: quiet light left part for the texts, instruments on the right.
void DrawAboutPicture(ArtCanvas& c)
{
    Graphics& g = c.G();
    // White where the texts go, a faint blue behind the instruments.
    c.Paint([&](double px, double) { return Mix(Rgba{1, 1, 1, 1}, Rgba{0.86, 0.91, 0.96, 1}, SmoothStep(120, 420, px)); });
    RectF big(262, 4, 137, 137);
    Place(g, IDB_DIAL_CHROME_WHITE, big);
    // Marks go on after the plate, which would otherwise paint over them. The needle at 320
    // degrees stands at 185 of the scale's 270 degrees.
    DialMarks(g, big, 320);
    RectF small(186, 62, 78, 78);
    Place(g, IDB_DIAL_CHROME_BLACK, small);
    {
        REAL cx = small.X + small.Width / 2, cy = small.Y + small.Height / 2, R = small.Width / 2;
        Pen tick{Color(0xFFE6E6E6), 1};
        // The small dial has its own plainer marks: 11 ticks of 27 degrees over the same 135 to
        // 405 sweep.
        for (int i = 0; i <= 10; ++i) {
            double a = (135 + 27.0 * i) * kPi / 180;
            g.DrawLine(&tick, REAL(cx + R * 0.6 * std::cos(a)), REAL(cy + R * 0.6 * std::sin(a)),
                       REAL(cx + R * 0.74 * std::cos(a)), REAL(cy + R * 0.74 * std::sin(a)));
        }
        double a = 200 * kPi / 180;
        Pen needle{Color(palette::kAccent), 2};
        needle.SetEndCap(LineCapRound);
        g.DrawLine(&needle, cx, cy, REAL(cx + R * 0.66 * std::cos(a)), REAL(cy + R * 0.66 * std::sin(a)));
    }
    Place(g, IDB_KNOB_STRIP_KNURLED_SILVER, RectF(134, 86, 56, 56), 40);
    Place(g, IDB_LAMP_GREEN, RectF(232, 30, 26, 26));
}

// Gives the file-local helper a form that takes only a canvas, with 8-pixel cells over the whole
// of it.
void DrawCheckerboardTile(ArtCanvas& c) { DrawCheckerboard(c); }

} // namespace artwork
