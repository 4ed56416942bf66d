// The designer's layer tree (row backgrounds, drag looks, fold arrows, icon
// frame, element-type icons), its add and delete buttons, and those of the
// state list.

#include "resources/artwork/DesignerArtwork.h"
#include "resources/artwork/Palette.h"
#include "resources/artwork/TypeIcons.h"

namespace artwork {

namespace {

using namespace Gdiplus;

struct RowLook {
    uint32_t top, bottom, highlight, shade;
};

constexpr RowLook kLayerRow{0xFF4D5055, 0xFF43464A, 0xFF5F6267, 0xFF2E3033};
constexpr RowLook kElementRow{0xFF5A5A5A, 0xFF525252, 0xFF686868, 0xFF424242};
constexpr RowLook kLayerSelected{0xFF3B7BC8, 0xFF2C60A2, 0xFF5E98DC, 0xFF1F4A80};
constexpr RowLook kElementSelected{0xFF4A87CC, 0xFF3A70B0, 0xFF6BA4E0, 0xFF2A5A92};

const RowLook& LookOf(TreeRow row)
{
    switch (row) {
    case TreeRow::Layer: return kLayerRow;
    case TreeRow::Element: return kElementRow;
    case TreeRow::LayerSelected: return kLayerSelected;
    case TreeRow::ElementSelected: return kElementSelected;
    }
    return kLayerRow;
}

void DrawRow(ArtCanvas& c, const RowLook& look, int y0 = 0)
{
    const int W = c.Width();
    c.FillVertical(0, y0, W, 42, look.top, look.bottom);
    c.Fill(0, y0, W, 1, look.highlight);
    c.Fill(0, y0 + 41, W, 1, look.shade);
}

// The floating row of a drag: the row with an orange edge, a soft shadow
// fading out below it.
void DrawDragRow(ArtCanvas& c, const RowLook& look)
{
    DrawRow(c, look);
    Pen edge{Color(palette::kAccent), 1};
    c.G().DrawRectangle(&edge, 0.5f, 0.5f, REAL(c.Width() - 1), 40.0f);
    const int shadowRows = c.Height() - 42;
    c.Paint(0, 42, c.Width(), shadowRows, [&](double, double py) {
        double t = (py - 42) / shadowRows;
        return Rgba{0, 0, 0, 0.5 * (1 - t) * (1 - t)};
    });
}

} // namespace

void DrawFoldArrow(ArtCanvas& c, bool open)
{
    if (open)
        FillPolygon(c.G(), palette::kGlyph, {PointF(0.5f, 1.5f), PointF(10.5f, 1.5f), PointF(5.5f, 7.5f)});
    else
        FillPolygon(c.G(), palette::kGlyph, {PointF(1.5f, 0.5f), PointF(7.5f, 5.5f), PointF(1.5f, 10.5f)});
}

// Frame over the 28 x 28 type icon: normal on the left, highlighted on the right.
void DrawIconFrames(ArtCanvas& c)
{
    Pen normal{Color(0x80FFFFFF), 1};
    DrawRoundRect(c.G(), normal, RectF(0.5f, 0.5f, 27, 27), 3);
    Pen inner{Color(0x60000000), 1};
    DrawRoundRect(c.G(), inner, RectF(1.5f, 1.5f, 25, 25), 2);
    Pen hot{Color(palette::kAccent), 2};
    DrawRoundRect(c.G(), hot, RectF(29, 1, 26, 26), 3);
}

// A small dark push button with a plus or minus, on the designer strip:
// frames disabled, normal, pressed.
void DrawStripButtons(ArtCanvas& c, int frameW, bool plus)
{
    c.Fill(0, 0, c.Width(), c.Height(), palette::kLayerTree);
    for (int f = 0; f < 3; ++f) {
        REAL x = REAL(frameW * f);
        uint32_t top = f == 2 ? 0xFF3A3A3A : 0xFF6E6E6E, bottom = f == 2 ? 0xFF4A4A4A : 0xFF4A4A4A;
        LinearGradientBrush b(PointF(0, 0), PointF(0, 20), Color(top), Color(bottom));
        FillRoundRect(c.G(), b, RectF(x + 1, 1, REAL(frameW - 2), 18), 4);
        Pen edge{Color(0xFF333333), 1};
        DrawRoundRect(c.G(), edge, RectF(x + 1.5f, 1.5f, REAL(frameW - 3), 17), 3.5);
        if (f != 2) {
            Pen lip{Color(0x40FFFFFF), 1};
            c.G().DrawLine(&lip, x + 4, 2.5f, x + frameW - 4, 2.5f);
        }
        uint32_t ink = f == 0 ? 0xFF8A8A8A : f == 1 ? 0xFFFFFFFF : 0xFFD0D0D0;
        SolidBrush g{Color(ink)};
        REAL cx = x + frameW / 2.0f;
        c.G().FillRectangle(&g, cx - 5, 9.0f, 10.0f, 2.0f);
        if (plus)
            c.G().FillRectangle(&g, cx - 1, 5.0f, 2.0f, 10.0f);
    }
}

// The state list's "+" and "-": frame 0 normal, frame 1 dim, on black.
void DrawStateListButtons(ArtCanvas& c)
{
    c.Fill(0, 0, 72, 18, palette::kStateList);
    for (int f = 0; f < 4; ++f) {
        REAL x = REAL(18 * f);
        bool dim = f % 2 == 1, plus = f < 2;
        Pen ring{Color(dim ? 0xFF505050 : 0xFF9A9A9A), 1.2f};
        c.G().DrawEllipse(&ring, x + 1.5f, 1.5f, 15.0f, 15.0f);
        SolidBrush g{Color(dim ? 0xFF606060 : (plus ? 0xFF5CCB6E : 0xFFF0604A))};
        c.G().FillRectangle(&g, x + 5, 8.0f, 8.0f, 2.0f);
        if (plus)
            c.G().FillRectangle(&g, x + 8, 5.0f, 2.0f, 8.0f);
    }
}

void DrawTreeRow(ArtCanvas& c, TreeRow row) { DrawRow(c, LookOf(row)); }

void DrawTreeDragRow(ArtCanvas& c, TreeRow row) { DrawDragRow(c, LookOf(row)); }

} // namespace artwork
