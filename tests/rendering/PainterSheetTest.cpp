// A sheet of complete scales drawn with the painters, written as a PNG for a
// person to look at: a dial with major and minor ticks and its numbers in the
// four rotation modes, straight scales both ways, bars and a thermometer.

#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GFont.h"
#include "rendering/GPaintCircular.h"
#include "rendering/GPaintLinearBar.h"
#include "rendering/GPaintString.h"
#include "rendering/GPaintThermometerT.h"
#include "rendering/ScaleMath.h"
#include "rendering/ShapesPlain.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GaugeV3;
using Gdiplus::RectF;
using painter_test::Canvas;

namespace {

// The null second argument is where a picture fill would take its source; a plain colour needs
// just m_color1.
GFill Solid(Gdiplus::ARGB colour)
{
    GFill fill(FILL_SOLID, nullptr);
    fill.m_color1 = colour;
    return fill;
}

struct Ticks {
    std::vector<double> majors, minors;
    std::vector<CString> labels;
};

// Positions and labels come from two calls given the same major count, so labels[i] belongs to
// majors[i]. The from and to arguments are dial angles or track positions, while vmin and vmax
// bound the numbers printed: a dial spreads 0 to 100 over its 300 degrees.
Ticks MakeTicks(double from, double to, int majors, int minors, double vmin, double vmax)
{
    Ticks t;
    ComputeTickValues(majors, t.majors, minors, t.minors, 1, 1, from, to);
    FormatTickLabels(t.labels, 1, 1, majors, 0, vmin, vmax);
    return t;
}

// Draws three layers about one centre. The ticks hang inward from a rim of radius 90, so the 12
// long majors end at radius 78; the numbers sit inside a second ring of radius 76, which leaves a
// gap of 2.
void DrawDial(Gdiplus::Graphics* g, float cx, float cy, int rotation, double start, double sweep)
{
    const Ticks t = MakeTicks(start, start + sweep, 11, 4, 0, 100);
    GFill dark = Solid(0xFF202020), accent = Solid(0xFFC03020);

    GPaintCircular minors;
    minors.m_rect = Position(90.0f, cx, cy);
    minors.m_angles = t.minors;
    GShapeRect minor(RectF(0, 0, 1.5f, 6));
    minors.Draw(g, &minor, &dark, nullptr);

    GPaintCircular majors;
    majors.m_rect = minors.m_rect;
    majors.m_angles = t.majors;
    GShapeTriangle major(RectF(0, 0, 6, 12), 1);
    // The majors go through DrawCached and the minors through Draw, so both ways of stamping
    // appear on each dial.
    majors.DrawCached(g, &major, &accent, nullptr);

    GFont font;
    font.m_size = 15;
    font.m_color = 0xFF102040;
    GPaintStringCircular labels;
    labels.m_rect = Position(76.0f, cx, cy);
    labels.m_angles = t.majors;
    labels.m_texts = t.labels;
    labels.m_rotationMode = rotation;
    labels.m_placement = 0;
    labels.Draw(g, &font);
}

} // namespace

TEST(PainterSheetTest, ScalesSheet)
{
    Canvas c(880, 700);
    Gdiplus::SolidBrush paper(Gdiplus::Color(0xFFF4F1E8));
    // The canvas starts out transparent, so the paper has to go down before anything else is
    // drawn.
    c.g->FillRectangle(&paper, 0, 0, 880, 700);

    // Dials: the default 30..330 in the four rotation modes, and one whose
    // angles run negative (-150..150).
    const float row = 110;
    // The centres lie at x = 110, 330, 550 and 770; with radius 90 that leaves 40 pixels between
    // neighbouring rims.
    for (int rotation = 0; rotation < 4; ++rotation)
        DrawDial(c.g.get(), 110 + 220.0f * rotation, row, rotation, 30, 300);
    // These angles run through 0, which is 6 o'clock, so the gap in the scale is at the top
    // instead of the bottom.
    DrawDial(c.g.get(), 110, 330, 0, -150, 300);
    DrawDial(c.g.get(), 330, 330, 1, -150, 300);

    // A horizontal scale: ticks below the line, numbers above it.
    GFill dark = Solid(0xFF202020);
    // One tick set serves both straight scales, because positions 0 to 360 span a track of any
    // length: 180 falls 180 pixels along the 360 wide track and 120 pixels up the 240 high one.
    const Ticks t = MakeTicks(0, 360, 6, 4, 0, 50);
    GShapeRect tick(RectF(0, 0, 2, 10)), minor(RectF(0, 0, 1, 5));
    GPaintLinearH hMajors, hMinors;
    // The middle line is at y = 260 + 40 / 2 = 280. The numbers above it are lifted 2 pixels
    // further by their offset.
    hMajors.m_rect = hMinors.m_rect = Position(0, 480, 260, 360, 40);
    hMajors.m_angles = t.majors;
    hMinors.m_angles = t.minors;
    hMajors.Draw(c.g.get(), &tick, &dark, nullptr);
    hMinors.Draw(c.g.get(), &minor, &dark, nullptr);
    GFont font;
    font.m_size = 14;
    GPaintStringH hLabels;
    hLabels.m_rect = hMajors.m_rect;
    hLabels.m_positions = t.majors;
    hLabels.m_texts = t.labels;
    hLabels.m_placement = 2;
    hLabels.m_offset = 2;
    hLabels.Draw(c.g.get(), &font);

    // A bar on the same track.
    GPaintLinearBarH bar;
    bar.m_rect = Position(0, 480, 320, 360, 20);
    bar.m_values = {250};
    bar.m_anchorMode = 1;
    GFill tube(FILL_TUBE_VERTICAL, nullptr);
    tube.m_color1 = 0xFF204080;
    tube.m_color2 = 0xFF80C0FF;
    GBorder outline(BORDER_SOLID, 1, 0xFF102040);
    bar.Draw(c.g.get(), &tube, &outline);

    // A vertical scale with ticks right of the line and numbers left of it,
    // beside a thermometer.
    GPaintLinearV vMajors, vMinors;
    // The middle line is at x = 580 and position 0 is at the bottom, y = 660. The thermometer and
    // the last bar repeat the top 420 and height 240, so the three can be compared side by side.
    vMajors.m_rect = vMinors.m_rect = Position(0, 560, 420, 40, 240);
    vMajors.m_angles = t.majors;
    vMinors.m_angles = t.minors;
    vMajors.Draw(c.g.get(), &tick, &dark, nullptr);
    vMinors.Draw(c.g.get(), &minor, &dark, nullptr);
    GPaintStringV vLabels;
    vLabels.m_rect = vMajors.m_rect;
    vLabels.m_positions = t.majors;
    vLabels.m_texts = t.labels;
    vLabels.m_placement = 2;
    vLabels.m_offset = 4;
    vLabels.Draw(c.g.get(), &font);

    GPaintThermometerT thermometer;
    thermometer.m_rect = Position(0, 620, 420, 40, 240);
    thermometer.m_anchorMode = 1;
    thermometer.m_value = 200;
    thermometer.m_topExtension = 8;
    thermometer.m_tubeBelow = 6;
    thermometer.m_tubeWidth = 12;
    thermometer.m_bulbDiameter = 26;
    GFill glass = Solid(0xFFFFFFFF), mercury = Solid(0xFFD02020);
    thermometer.Draw(c.g.get(), &glass, &mercury, &outline);

    GPaintLinearBarV vBar;
    vBar.m_rect = Position(0, 700, 420, 40, 240);
    vBar.m_values = {120};
    vBar.m_anchorMode = 1;
    vBar.m_thickness = 14;
    GFill across(FILL_LINEAR_HORIZONTAL, nullptr);
    across.m_color1 = 0xFF208040;
    across.m_color2 = 0xFFA0FFA0;
    vBar.Draw(c.g.get(), &across, &outline);

    // The test passes once the PNG is written; how the scales look is left to the eye.
    EXPECT_TRUE(WriteBitmapPng(*c.bitmap, "painter_scales"));
}
