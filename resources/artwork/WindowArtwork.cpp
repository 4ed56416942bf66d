// The main window's bars and everything on them: title-bar buttons, page tabs,
// undo and redo, the web link and about buttons; the pop-up host's frame; the
// preview bar with its run, channel and value buttons and the palette buttons.
// Every button skin is opaque, its corners painted with the bar rows behind it.

#include "resources/artwork/WindowArtwork.h"
#include "resources/artwork/BarColours.h"
#include "resources/artwork/Palette.h"

namespace artwork {

namespace {

using namespace Gdiplus;

uint32_t Title26(int y) { return TitleBarRow(y, 26); }
uint32_t Title21(int y) { return TitleBarRow(y, 21); }

// Rows of the bottom bar where its buttons sit (the bar starts at y 556).
constexpr int kTabRow = 7;     // tabs at y 563
constexpr int kButtonRow = 9;  // buttons at y 565
// Rows of the preview bar where its buttons sit (y 5).
constexpr int kPreviewRow = 5;

constexpr uint32_t kSideTone[3] = {0xFF8E8E8A, 0xFFC6C6C2, 0xFFDADAD6};

// Face of a small hover/pressed highlight behind a glyph.
void HoverFace(ArtCanvas& c, RectF r, uint32_t top, uint32_t bottom, uint32_t edge, double radius)
{
    LinearGradientBrush b(PointF(0, r.Y), PointF(0, r.Y + r.Height), Color(top), Color(bottom));
    FillRoundRect(c.G(), b, r, radius);
    Pen p{Color(edge), 1};
    DrawRoundRect(c.G(), p, RectF(r.X + 0.5f, r.Y + 0.5f, r.Width - 1, r.Height - 1), radius);
}

void DrawGlobe(Graphics& g, REAL x, REAL y, REAL d, uint32_t ink)
{
    Pen p{Color(ink), 1.2f};
    g.DrawEllipse(&p, x, y, d, d);
    g.DrawEllipse(&p, x + d * 0.28f, y, d * 0.44f, d);
    g.DrawLine(&p, x, y + d / 2, x + d, y + d / 2);
    g.DrawLine(&p, x + d / 2, y, x + d / 2, y + d);
}

// A light button face for the dark bar (channel button, palette buttons).
void LightFace(ArtCanvas& c, RectF r, int state)
{
    // state 0 disabled, 1 normal, 2 pressed
    uint32_t top = state == 0 ? 0xFFB4B4B4 : state == 1 ? 0xFFF6F6F4 : 0xFFC8C8C4;
    uint32_t bottom = state == 0 ? 0xFF9C9C9C : state == 1 ? 0xFFD6D6D2 : 0xFFE0E0DC;
    // Inset by a pixel so that the bar shows round the face.
    HoverFace(c, RectF(r.X + 1, r.Y + 1, r.Width - 2, r.Height - 2), top, bottom, 0xFF1C1C1C, 3);
}

} // namespace

// The main window's eight-slice frame (title 26, bottom 44, sides 3).
void DrawMainFrame(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 60, 26, Title26, 0);
    c.Fill(3, 26, 54, 105, palette::kPageHost);
    for (int i = 0; i < 3; ++i) {
        c.Fill(i, 26, 1, 105, kSideTone[i]);
        c.Fill(59 - i, 26, 1, 105, kSideTone[i]);
    }
    FillBarRows(c, 0, 131, 60, 44, BottomBarRow, 0);
}

// The small pop-up host's frame (title 21, bottom 11, sides 3).
void DrawPopupHostFrame(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 60, 21, Title21, 0);
    c.Fill(3, 21, 54, 143, 0xFF8A8A8A);
    for (int i = 0; i < 3; ++i) {
        c.Fill(i, 21, 1, 154, kSideTone[i]);
        c.Fill(59 - i, 21, 1, 154, kSideTone[i]);
    }
    c.FillVertical(0, 164, 60, 11, 0xFFDCDCD8, 0xFFC4C4C0);
    c.Fill(0, 174, 60, 1, palette::kBarLine);
}

// Minimise and close, three frames each (normal, hover, pressed), 14 x 14.
void DrawWindowButtons(ArtCanvas& c)
{
    for (int y = 0; y < 56; ++y)
        c.Fill(0, y, 42, 1, TitleBarRow(5 + y % 28, 26));
    Graphics& g = c.G();
    for (int row = 0; row < 2; ++row)
        for (int f = 0; f < 3; ++f) {
            REAL x = REAL(14 * f), y = REAL(28 * row);
            bool close = row == 1;
            uint32_t ink = palette::kInk;
            if (f == 1)
                HoverFace(c, RectF(x, y, 14, 14), close ? 0xFFF0605A : 0xFFFFFFFF, close ? 0xFFD63A32 : 0xFFE4E4E0,
                          close ? 0xFFB02A24 : 0xFFA8A8A4, 3);
            if (f == 2)
                HoverFace(c, RectF(x, y, 14, 14), close ? 0xFFB8302A : 0xFFC4C4C0, close ? 0xFFD04A42 : 0xFFD8D8D4,
                          close ? 0xFF8E2420 : 0xFF8E8E8A, 3);
            if (close && f > 0)
                ink = 0xFFFFFFFF;
            Pen pen{Color(ink), 1.6f};
            pen.SetStartCap(LineCapRound);
            pen.SetEndCap(LineCapRound);
            if (!close) {
                g.DrawLine(&pen, x + 3.5f, y + 9.5f, x + 10.5f, y + 9.5f);
            } else {
                g.DrawLine(&pen, x + 4, y + 4, x + 10, y + 10);
                g.DrawLine(&pen, x + 10, y + 4, x + 4, y + 10);
            }
        }
}

// About: an "i" in a ring; frame 1 pressed.
void DrawAboutButton(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 48, 24, BottomBarRow, kButtonRow);
    Graphics& g = c.G();
    for (int f = 0; f < 2; ++f) {
        REAL x = REAL(24 * f);
        if (f == 1) {
            SolidBrush b{Color(0xFFC2C2BE)};
            g.FillEllipse(&b, x + 1.5f, 1.5f, 21.0f, 21.0f);
        }
        LinearGradientBrush ring(PointF(0, 3), PointF(0, 21), Color(0xFF5A8FD0), Color(0xFF2E62A8));
        Pen rp(&ring, 1.8f);
        g.DrawEllipse(&rp, x + 3.5f, 3.5f, 17.0f, 17.0f);
        SolidBrush ink{Color(0xFF2E62A8)};
        g.FillEllipse(&ink, x + 10.6f, 6.6f, 2.8f, 2.8f);
        g.FillRectangle(&ink, x + 10.8f, 10.5f, 2.4f, 7.0f);
    }
}

// Web link: two frames of the button's own 163 x 24, frame 0 normal, frame 1
// hover and pressed (blue, underlined).
void DrawWebLink(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 2 * 163, 24, BottomBarRow, kButtonRow);
    for (int f = 0; f < 2; ++f) {
        REAL x = REAL(163 * f);
        uint32_t ink = f ? 0xFF1E62C0 : 0xFF3A3A3A;
        DrawGlobe(c.G(), x + 8.5f, 5.5f, 13, ink);
        c.Text(L"访问网站", RectF(x + 27, 2, 110, 20), 12.5, ink, false, StringAlignmentNear);
        if (f) {
            Pen u{Color(ink), 1};
            c.G().DrawLine(&u, x + 27, 19.5f, x + 79, 19.5f);
        }
    }
}

// Page tab with its label: ten frames, keys at 0 (normal), 3 (hover),
// 6 (current page) and 9 (current page, hover), blended in between.
void DrawPageTab(ArtCanvas& c, const wchar_t* label)
{
    constexpr int W = 68, H = 31;
    ArtCanvas keys[4] = {ArtCanvas(W, H), ArtCanvas(W, H), ArtCanvas(W, H), ArtCanvas(W, H)};
    for (int k = 0; k < 4; ++k) {
        ArtCanvas& kc = keys[k];
        FillBarRows(kc, 0, 0, W, H, BottomBarRow, kTabRow);
        RectF pill(2, 3, W - 4, H - 6);
        uint32_t ink = 0xFF3A3A3A;
        if (k == 1)
            HoverFace(kc, pill, 0xFFFFFFFF, 0xFFEDEDEA, 0xFFB4B4B0, 5);
        if (k >= 2) {
            bool hot = k == 3;
            HoverFace(kc, pill, hot ? 0xFF5A5A5A : 0xFF4C4C4C, hot ? 0xFF3E3E3E : 0xFF323232, 0xFF262626, 5);
            SolidBrush accent{Color(palette::kAccent)};
            kc.G().FillRectangle(&accent, 12.0f, REAL(H - 6), REAL(W - 24), 2.0f);
            ink = 0xFFFFFFFF;
        }
        kc.Text(label, RectF(0, 3, W, H - 8), 13, ink, k >= 2);
    }
    for (int f = 0; f < 10; ++f) {
        int a = f / 3, b = std::min(a + 1, 3);
        c.BlendFrom(keys[a], keys[b], (f - 3 * a) / 3.0, W * f, 0);
    }
}

// Undo or redo: frames disabled, normal, pressed.
void DrawHistoryButton(ArtCanvas& c, int frameW, bool redo)
{
    FillBarRows(c, 0, 0, c.Width(), 23, BottomBarRow, kButtonRow);
    Graphics& g = c.G();
    for (int f = 0; f < 3; ++f) {
        REAL x = REAL(frameW * f);
        if (f == 2)
            HoverFace(c, RectF(x + 1, 1, REAL(frameW - 2), 21), 0xFFC4C4C0, 0xFFD8D8D4, 0xFF9A9A96, 4);
        uint32_t ink = f == 0 ? 0xFFA6A6A2 : 0xFF2F5F9E;
        Pen p{Color(ink), 2.2f};
        p.SetEndCap(LineCapRound);
        p.SetStartCap(LineCapRound);
        REAL cx = x + frameW / 2.0f, cy = 12.5f;
        // An arc of about three quarters turn with the head at its start.
        GraphicsState s = g.Save();
        g.TranslateTransform(cx, cy);
        if (redo)
            g.ScaleTransform(-1, 1);
        g.DrawArc(&p, -6.0f, -6.0f, 12.0f, 12.0f, 200, 250);
        SolidBrush head{Color(ink)};
        PointF tri[3] = {PointF(-10.2f, -4.2f), PointF(-2.6f, -5.6f), PointF(-6.8f, 1.6f)};
        g.FillPolygon(&head, tri, 3);
        g.Restore(s);
    }
}

void DrawRunPause(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 100, 22, DarkBarRow, kPreviewRow);
    Graphics& g = c.G();
    // Frames 0, 1: running (shows pause); 2 hover and 3 normal while paused
    // (shows play).
    for (int f = 0; f < 4; ++f) {
        REAL x = REAL(25 * f);
        bool hover = f == 1 || f == 2;
        HoverFace(c, RectF(x + 1, 1, 23, 20), hover ? 0xFF6A6A6A : 0xFF555555, hover ? 0xFF4A4A4A : 0xFF3A3A3A,
                  0xFF1A1A1A, 4);
        SolidBrush ink{Color(hover ? 0xFFFFFFFF : palette::kGlyph)};
        if (f < 2) {
            g.FillRectangle(&ink, x + 8.5f, 6.0f, 3.0f, 10.0f);
            g.FillRectangle(&ink, x + 13.5f, 6.0f, 3.0f, 10.0f);
        } else {
            SolidBrush play{Color(hover ? 0xFF7CE08C : 0xFF5CCB6E)};
            PointF tri[3] = {PointF(x + 9, 5.5f), PointF(x + 18, 11), PointF(x + 9, 16.5f)};
            g.FillPolygon(&play, tri, 3);
        }
    }
}

void DrawDarkBar(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 16, 30, DarkBarRow, 0);
    // The two ends: a darker outer column and a light inner one.
    for (int y = 1; y < 29; ++y) {
        c.Fill(0, y, 1, 1, 0xFF242424);
        c.Fill(15, y, 1, 1, 0xFF242424);
    }
}

void DrawChannelButton(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 408, 22, DarkBarRow, kPreviewRow);
    for (int f = 0; f < 3; ++f) {
        REAL x = REAL(136 * f);
        LightFace(c, RectF(x, 0, 136, 22), f);
        Pen sep{Color(0x50000000), 1};
        c.G().DrawLine(&sep, x + 121.5f, 4.0f, x + 121.5f, 18.0f);
        FillPolygon(c.G(), f == 0 ? 0xFF707070 : palette::kInk,
                    {PointF(x + 125, 9), PointF(x + 133, 9), PointF(x + 129, 14)});
    }
}

void DrawValueButton(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 38, 22, DarkBarRow, kPreviewRow);
    for (int f = 0; f < 2; ++f) {
        REAL x = REAL(19 * f);
        LightFace(c, RectF(x, 0, 19, 22), f);
        uint32_t ink = f == 0 ? 0xFF707070 : palette::kInk;
        FillPolygon(c.G(), ink, {PointF(x + 5.5f, 9.5f), PointF(x + 13.5f, 9.5f), PointF(x + 9.5f, 5)});
        FillPolygon(c.G(), ink, {PointF(x + 5.5f, 12.5f), PointF(x + 13.5f, 12.5f), PointF(x + 9.5f, 17)});
    }
}

void DrawPaletteButton(ArtCanvas& c)
{
    FillBarRows(c, 0, 0, 180, 22, DarkBarRow, kPreviewRow);
    LightFace(c, RectF(0, 0, 90, 22), 1);
    LightFace(c, RectF(90, 0, 90, 22), 2);
}

} // namespace artwork
