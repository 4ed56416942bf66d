/*
 * Checks what GPlotControl paints by drawing into a bitmap in memory and reading pixels back. A
 * test sets fields of the control, axes and channels, calls Lay() so that Layout() computes the
 * plot rectangle and the lines, then calls Draw methods and probes coordinates that follow from
 * the default 200 x 200 layout. The control, axes and channels keep their values for the whole
 * test, while SetUp() and Resize() replace only the bitmap. Further tests feed extreme geometry
 * and samples, or write PNG files of complete plots.
 */
#include "rendering/GFont.h"
#include "rendering/GPlotControl.h"

#include "PicturesTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GaugeV3;
using namespace pictures_test;
using Gdiplus::PointF;

constexpr ARGB kBlack = 0xFF000000;
constexpr ARGB kBack = 0xFF202040;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// A plot on a w x h bitmap; on 200 x 200 the plot rectangle is (26, 50, 130,
// 100) with unit 1, vertical lines every 13 px and horizontal ones every 10.
class PlotCanvas : public ::testing::Test {
protected:
    // GoogleTest runs this before each test, and tests call it again for an empty bitmap. Settings
    // are not reset: a later part of a test starts from the fields that the earlier part left
    // behind.
    void SetUp() override { Resize(200, 200); }
    void Resize(int w, int h)
    {
        width = w;
        height = h;
        // The Graphics draws into the bitmap, so it has to go before the bitmap it refers to is
        // replaced.
        g.reset();
        bitmap.reset(NewBitmap(w, h));
        g = std::make_unique<Gdiplus::Graphics>(bitmap.get());
    }
    // Must run after the settings are changed and before drawing, because the Draw methods use the
    // rectangle and lines computed here. The control rectangle is the whole bitmap.
    void Lay() { control.Layout(&xAxis, &yAxis, &channels, 0, 0, float(width), float(height)); }

    ARGB At(int x, int y) { return PixelAt(bitmap.get(), x, y); }
    // Looks at red and green only, so antialiased red text still counts, while white is rejected
    // for its green of 255 and an untouched pixel for its red of 0.
    static bool Reddish(ARGB c) { return ((c >> 16) & 0xFF) > 100 && ((c >> 8) & 0xFF) < 80; }

    // Pixels of `colour` in column x over the rows between horizontal lines.
    int ColumnCount(int x, ARGB colour)
    {
        int n = 0;
        // Rows 51 to 149 are 99 pixels; leaving out the 9 rows 60, 70 ... 140, where horizontal
        // lines cross, gives at most 90. That is the total the grid test passes to Classify().
        for (int y = 51; y < 150; ++y)
            if (y % 10 != 0 && At(x, y) == colour)
                ++n;
        return n;
    }
    // Pixels of `colour` in row y over the columns between vertical lines.
    int RowCount(int y, ARGB colour)
    {
        int n = 0;
        // Columns 27 to 155 are 129 pixels, less the 9 vertical lines at 39, 52 ... 143, which
        // gives at most 120.
        for (int x = 27; x < 156; ++x)
            if ((x - 26) % 13 != 0 && At(x, y) == colour)
                ++n;
        return n;
    }

    // Bounding box of reddish ink inside a window.
    struct Box {
        // Starts inverted, so the first pixel found sets all four sides and right stays -1 when
        // there is none. The bounds are inclusive, hence the + 1 in Width(); test Empty() before
        // using the other results.
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        bool Empty() const { return right < 0; }
        double CentreX() const { return (left + right) / 2.0; }
        double CentreY() const { return (top + bottom) / 2.0; }
        int Width() const { return right - left + 1; }
    };
    Box Ink(int x0, int y0, int x1, int y1)
    {
        Box b;
        // The window may reach beyond the bitmap, as with the labels near its edges, so it is cut
        // to valid pixels before any is read.
        for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x)
                if (Reddish(At(x, y))) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    int width = 0, height = 0;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    // Declared after the bitmap, so it is destroyed before it when the fixture goes away.
    std::unique_ptr<Gdiplus::Graphics> g;
    GPlotControl control;
    GPlotAxisSettings xAxis, yAxis;
    GPlotChannelList channels;
};

TEST_F(PlotCanvas, BackgroundFillsTheControlAndThePlot)
{
    control.m_backColor1 = kBack;
    control.m_plotColor1 = kBlue;
    Lay();
    control.DrawBackground(g.get());
    EXPECT_EQ(At(0, 0), kBack);
    EXPECT_EQ(At(199, 199), kBack);
    // The filled rectangle includes its left and top edge but not its right and bottom one:
    // columns 26 to 155 and rows 50 to 149 are plot, while 156 (26 + 130) and 150 (50 + 100) are
    // still background.
    EXPECT_EQ(At(25, 100), kBack);
    EXPECT_EQ(At(26, 50), kBlue);
    EXPECT_EQ(At(155, 149), kBlue);
    EXPECT_EQ(At(156, 100), kBack);
    EXPECT_EQ(At(100, 150), kBack);

    // The fill types are those of every element: a vertical gradient runs
    // from colour 1 at the top to colour 2 at the bottom; type 11 fills nothing.
    SetUp();
    control.m_plotFillType = 3;
    control.m_plotColor1 = kRed;
    control.m_plotColor2 = kBlue;
    control.m_backFillType = 11;
    Lay();
    control.DrawBackground(g.get());
    EXPECT_TRUE(ColourNear(At(90, 50), kRed, 8));
    EXPECT_TRUE(ColourNear(At(90, 149), kBlue, 8));
    // m_backColor1 still holds kBack from the first part, so the 0 of a fresh bitmap shows that
    // the fill type alone suppressed the painting.
    EXPECT_EQ(At(10, 10), 0u);
}

enum Look { None, Dotted, Solid };

// Turns a pixel count into a look with wide margins, so the exact dot pattern does not matter. Out
// of 90, more than 81 is solid and 31 to 59 is dotted; out of 120 the limits are more than 108 and
// 41 to 79.
Look Classify(int count, int total)
{
    if (count == 0)
        return None;
    if (count > total * 9 / 10)
        return Solid;
    return count > total / 3 && count < total * 2 / 3 ? Dotted : Look(-1);
}

TEST_F(PlotCanvas, GridStyles)
{
    // Each row lists the expected look of the outer vertical edges, then of major and minor lines
    // in both directions. Styles 0 and 3 keep the edges although they draw no inner vertical
    // lines, and the values 7 and -1 draw no grid at all.
    struct Case {
        int style;
        Look edges, verticalMajor, verticalMinor, horizontalMajor, horizontalMinor;
    } cases[] = {
        {0, Dotted, None, None, Dotted, None},     {1, Dotted, Dotted, None, Dotted, None},
        {2, Dotted, Dotted, Dotted, Dotted, Dotted}, {3, Solid, None, None, Solid, None},
        {4, Solid, Solid, None, Solid, None},      {5, Solid, Solid, Solid, Solid, Solid},
        {6, Solid, Solid, Dotted, Solid, Dotted},  {7, None, None, None, None, None},
        {-1, None, None, None, None, None},
    };
    for (const Case& tc : cases) {
        SetUp();
        control.m_backColor1 = control.m_plotColor1 = kBlack;
        control.m_gridColor = kGreen;
        control.m_gridStyle = tc.style;
        Lay();
        control.DrawBackground(g.get());
        control.DrawGrid(g.get());
        const std::string name = "style " + std::to_string(tc.style);
        EXPECT_EQ(Classify(ColumnCount(26, kGreen), 90), tc.edges) << name << " left edge";
        EXPECT_EQ(Classify(ColumnCount(156, kGreen), 90), tc.edges) << name << " right edge";
        // Lines are 13 px apart and alternate between major and minor: 52 = 26 + 2 * 13 is major
        // and 39 = 26 + 13 is minor. Likewise, rows 70 and 60 are the second and first line below
        // the top edge.
        EXPECT_EQ(Classify(ColumnCount(52, kGreen), 90), tc.verticalMajor) << name;
        EXPECT_EQ(Classify(ColumnCount(39, kGreen), 90), tc.verticalMinor) << name;
        EXPECT_EQ(Classify(RowCount(70, kGreen), 120), tc.horizontalMajor) << name;
        EXPECT_EQ(Classify(RowCount(60, kGreen), 120), tc.horizontalMinor) << name;
        // The top and bottom edges are the first and last horizontal lines.
        EXPECT_EQ(Classify(RowCount(50, kGreen), 120), tc.horizontalMajor) << name;
        EXPECT_EQ(Classify(RowCount(150, kGreen), 120), tc.horizontalMajor) << name;
        if (tc.style == 0)
            WriteBitmapPng(*bitmap, "plot-grid-style-0");
    }
}

TEST_F(PlotCanvas, EachPlotEdgeIsDrawnExactlyOnce)
{
    // A half-transparent grid shows a line drawn twice as brighter and a
    // missing one as black.
    struct Case {
        const char* name;
        int style;
        bool scrolled; // minor lines on both edges
        int mirrored;
        int majorColumn;
    } cases[] = {
        {"majors on the edges", 4, false, 0, 52},
        {"majors on the edges, mirrored", 4, false, 1, 52},
        {"skipped minors on the edges", 4, true, 0, 39},
        {"skipped minors on the edges, mirrored", 4, true, 1, 39},
        {"drawn minors on the edges", 5, true, 0, 39},
        {"edges only", 3, true, 1, 26},
    };
    GPlotChannelSettings c;
    // The newest x of 150 passes the range end of 100 by 50, which scrolls the plot by 65 px.
    // Value 50, a minor line, then falls on the left edge and value 150 on the right one.
    c.m_samples = {PointF(0, 0), PointF(150, 0)};
    for (const Case& tc : cases) {
        SetUp();
        // The list keeps pointers between cases, so it is emptied before the channel is added
        // again.
        channels.clear();
        if (tc.scrolled)
            channels.push_back(&c);
        control.m_backColor1 = control.m_plotColor1 = kBlack;
        // Alpha 0x80 over black gives a green of about 128 for one pass. A second pass would raise
        // it to about 128 + 127 * 0.5 = 192, far outside the tolerance of 2 below.
        control.m_gridColor = 0x8000FF00;
        control.m_gridStyle = tc.style;
        control.m_mirrored = tc.mirrored;
        Lay();
        ASSERT_EQ(control.m_scrolling, tc.scrolled);
        if (tc.scrolled) {
            ASSERT_EQ(control.m_xMajor.front(), 0);
        }
        control.DrawBackground(g.get());
        control.DrawGrid(g.get());
        // Row 55 lies between the horizontal lines at 50 and 60, so no crossing adds a second
        // layer. A major line inside the plot serves as the reference for one pass; the edges must
        // equal it exactly.
        const ARGB once = At(tc.majorColumn, 55);
        EXPECT_TRUE(ColourNear(once, 0xFF008000, 2)) << tc.name;
        EXPECT_EQ(At(26, 55), once) << tc.name;
        EXPECT_EQ(At(156, 55), once) << tc.name;
    }
}

TEST_F(PlotCanvas, AxisLinesAndTicksSitOutsideThePlot)
{
    // Labels are switched off so that no text can cover the pixels probed below.
    xAxis.m_showLabels = yAxis.m_showLabels = 0;
    control.m_backColor1 = control.m_plotColor1 = kBlack;
    Lay();
    control.DrawBackground(g.get());
    control.DrawXAxis(g.get());
    control.DrawYAxis(g.get());
    // x axis: 2 px below the plot (offset -2), ticks hanging from it.
    EXPECT_EQ(At(32, 152), kWhite);
    // The pixels on both sides show that the line is one pixel thick. Column 32 is between the
    // grid lines at 26 and 39, so no tick interferes there.
    EXPECT_EQ(At(32, 151), kBlack);
    EXPECT_EQ(At(32, 153), kBlack);
    EXPECT_EQ(At(52, 153), kWhite); // major tick, 2 long
    EXPECT_EQ(At(45, 153), kBlack);
    // y axis: placement 0, 2 px right of the plot.
    EXPECT_EQ(At(158, 55), kWhite);
    EXPECT_EQ(At(157, 55), kBlack);
    EXPECT_EQ(At(159, 55), kBlack);
    // Row 70 holds a major line, so its tick continues outward from the axis line at 158; row 55
    // above has none.
    EXPECT_EQ(At(159, 70), kWhite);

    // Hidden axes draw nothing.
    SetUp();
    xAxis.m_showAxis = yAxis.m_showAxis = 0;
    Lay();
    control.DrawXAxis(g.get());
    control.DrawYAxis(g.get());
    EXPECT_TRUE(Ink(0, 0, 199, 199).Empty());
    // The axis lines were white, which Ink() does not count, so their former places are probed
    // directly.
    EXPECT_EQ(At(32, 152), 0u);
    EXPECT_EQ(At(158, 55), 0u);
}

TEST_F(PlotCanvas, XLabelsSitUnderTheirLinesAndFollowMirroring)
{
    xAxis.m_fontSize = 12;
    xAxis.m_fontColor = kRed;
    // Black ticks keep the red ink that Ink() looks for limited to the label text.
    xAxis.m_tickColor = kBlack;
    for (int mirrored : {0, 1}) {
        SetUp();
        control.m_mirrored = mirrored;
        Lay();
        control.DrawXAxis(g.get());

        GFont font;
        font.SetFaceName(xAxis.m_fontFace);
        font.m_size = 12;
        // The GDI objects have to exist while the text is measured, so creation and deletion
        // enclose the call.
        font.CreateGdiObjects(g.get());
        Gdiplus::RectF box;
        font.MeasureCentered(L"40", g.get(), box, PointF(78, 0), 0);
        font.DeleteGdiObjects();
        // Plot bottom plus half the text height, plus 2 px each for the axis offset, the major
        // tick length and the label offset. The height is measured instead of fixed because it
        // depends on the font.
        const double expectedY = 150 + box.Height / 2 + 2 + 2 + 2;

        // These are the six major lines, 26 px apart, so windows of 12 px to either side do not
        // overlap and each holds the ink of one label. Starting at row 153 leaves out the axis
        // line at 152.
        for (int line : {26, 52, 78, 104, 130, 156}) {
            const Box ink = Ink(line - 12, 153, line + 12, 199);
            ASSERT_FALSE(ink.Empty()) << line;
            EXPECT_NEAR(ink.CentreX(), line, 1.5) << line;
            EXPECT_NEAR(ink.CentreY(), expectedY, 3) << line;
        }
        // "0" is narrower than "100": the value 0 is at the left unless mirrored.
        const int zeroAt = mirrored ? 156 : 26, hundredAt = mirrored ? 26 : 156;
        EXPECT_LT(Ink(zeroAt - 12, 153, zeroAt + 12, 199).Width(), Ink(hundredAt - 12, 153, hundredAt + 12, 199).Width())
            << mirrored;
    }
}

TEST_F(PlotCanvas, YLabelsReadFromTheBottomUp)
{
    // The y axis as the plot's y element makes it: on the left, offsets +2.
    yAxis.m_placement = 2;
    yAxis.m_axisOffset = yAxis.m_labelOffset = 2;
    yAxis.m_fontSize = 12;
    yAxis.m_fontColor = kRed;
    yAxis.m_tickColor = kBlack;
    // Gives labels of different widths: rows 50, 70 ... 150 stand for 1000, 800 ... 0, so swapped
    // ends would show as a wide label at the bottom.
    yAxis.m_rangeSpan = 1000;
    Lay();
    control.DrawYAxis(g.get());
    WriteBitmapPng(*bitmap, "plot-y-labels");

    // All three windows stop at column 25, just left of the plot. The outer two are centred on the
    // first and last major line, the middle one on row 100 between the labels 600 and 400.
    const Box top = Ink(0, 44, 25, 56), bottom = Ink(0, 144, 25, 156), middle = Ink(0, 94, 25, 106);
    ASSERT_FALSE(top.Empty() || bottom.Empty() || middle.Empty());
    EXPECT_GT(top.Width(), bottom.Width()); // "1000" above, "0" below
    EXPECT_GT(middle.Width(), bottom.Width());
    EXPECT_NEAR(top.CentreY(), 50, 2);
    EXPECT_NEAR(bottom.CentreY(), 150, 2);
    // Right edge of each label: X - major length - axis offset - label offset.
    EXPECT_NEAR(top.right, 26 - 2 - 2 - 2, 1.5);
    EXPECT_NEAR(bottom.right, 26 - 2 - 2 - 2, 1.5);
}

TEST_F(PlotCanvas, LegendRowsAreWholePixelsApart)
{
    GPlotChannelSettings a, b, c;
    a.m_color = kRed;
    b.m_color = kGreen;
    c.m_color = kBlue;
    // DrawLegend() receives its own list, so the fixture's channel list can stay empty and the
    // layout does not scroll.
    GPlotChannelList list = {&a, &b, &c};
    GPlotLegendSettings legend;
    legend.m_fontColor = 0; // only the swatches show
    Lay();
    control.DrawLegend(g.get(), &legend, &list);
    // Left = 156 + 3, top = 50; rows trunc(5.5 + 1) = 6 apart; swatches
    // 5.5 x 2.5 at 1.25 below each row's top.
    const ARGB colours[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        // For i = 0 the swatch spans rows 51.25 to 53.75 and columns 159 to 164.5, so rows 52 and
        // 53 are coloured while row 55 and column 165 stay empty. The next two swatches repeat
        // this at rows 58 and 64.
        EXPECT_EQ(At(161, 52 + 6 * i), colours[i]) << i;
        EXPECT_EQ(At(161, 53 + 6 * i), colours[i]) << i;
        EXPECT_EQ(At(161, 55 + 6 * i), 0u) << i;
        EXPECT_EQ(At(159, 52 + 6 * i), colours[i]) << i;
        EXPECT_EQ(At(165, 52 + 6 * i), 0u) << i;
    }
    EXPECT_EQ(At(161, 51), 0u);

    SetUp();
    legend.m_show = 0;
    Lay();
    control.DrawLegend(g.get(), &legend, &list);
    // A hidden legend, a null legend and a null channel list must each draw nothing; the last call
    // uses default settings, which are shown, so only the missing list can stop it.
    control.DrawLegend(g.get(), nullptr, &list);
    const GPlotLegendSettings shown;
    control.DrawLegend(g.get(), &shown, nullptr);
    EXPECT_EQ(At(161, 52), 0u);
}

TEST_F(PlotCanvas, CurvesAreClippedAndTheFirstChannelIsOnTop)
{
    GPlotChannelSettings first, second;
    first.m_color = kRed;
    first.m_width = 3;
    // Runs from pixel -39 to 221 (26 + 1.3 * x), past both sides of the plot, so whatever ends it
    // at the edges is the clip.
    first.m_samples = {PointF(-50, 50), PointF(150, 50)};
    second.m_color = kBlue;
    second.m_width = 5;
    second.m_samples = {PointF(0, 50), PointF(100, 50)};
    channels = {&first, &second};
    control.m_xyMode = 1; // no scrolling, so the clip does the cutting
    control.m_backColor1 = control.m_plotColor1 = kBlack;
    Lay();
    control.DrawBackground(g.get());
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    control.DrawChannels(g.get(), &channels);
    // DrawChannels() may change the mode for its curves but has to hand the Graphics back as it
    // got it.
    EXPECT_EQ(g->GetSmoothingMode(), Gdiplus::SmoothingModeHighSpeed);
    EXPECT_TRUE(g->IsVisible(0, 0)); // the clip is gone

    // Both curves run along y = 50, row 100. Red is 3 px wide and blue 5, so blue hides red
    // completely unless the first channel is painted last.
    EXPECT_EQ(At(91, 100), kRed);
    EXPECT_EQ(At(91, 102), kBlue); // the wider second curve shows below
    // The clip is one column narrower than the plot fill at the left: column 26, where the edge
    // line of the grid runs, stays free of curve ink, as does 156 on the right.
    EXPECT_EQ(At(26, 100), kBlack);
    EXPECT_EQ(At(27, 100), kRed);
    EXPECT_EQ(At(155, 100), kRed);
    EXPECT_EQ(At(156, 100), kBlack);
    EXPECT_EQ(At(170, 100), kBlack);
}

TEST_F(PlotCanvas, EveryOperationRestoresTheSmoothingMode)
{
    GPlotChannelSettings c;
    c.m_samples = {PointF(0, 0), PointF(150, 50)};
    c.m_lineStyle = 1;
    channels = {&c};
    GPlotLegendSettings legend;
    Lay();
    // Two modes are needed: a method that merely ended by setting one fixed mode would pass with
    // that mode and fail with the other.
    for (auto mode : {Gdiplus::SmoothingModeHighSpeed, Gdiplus::SmoothingModeAntiAlias}) {
        g->SetSmoothingMode(mode);
        control.DrawBackground(g.get());
        control.DrawGrid(g.get());
        control.DrawXAxis(g.get());
        control.DrawYAxis(g.get());
        control.DrawLegend(g.get(), &legend, &channels);
        control.DrawChannels(g.get(), &channels);
        EXPECT_EQ(g->GetSmoothingMode(), mode);
        EXPECT_EQ(g->GetTextRenderingHint(), Gdiplus::TextRenderingHintSystemDefault);
    }
}

TEST_F(PlotCanvas, NothingIsDrawnWithoutALayout)
{
    // Lay() is left out on purpose, so the control has neither axes nor lines. The Draw methods
    // must return without painting, accept a null list and leave the samples alone.
    GPlotChannelSettings c;
    c.m_samples = {PointF(0, 0), PointF(150, 50)};
    channels = {&c};
    control.DrawGrid(g.get());
    control.DrawXAxis(g.get());
    control.DrawYAxis(g.get());
    control.DrawChannels(g.get(), &channels);
    control.DrawChannels(g.get(), nullptr);
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ(At(x, y), 0u);
    EXPECT_EQ(c.m_samples.size(), 2u);
}

TEST_F(PlotCanvas, DegeneratePlotsDrawSafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row drives one input out of its normal range and keeps the others ordinary. Passing
    // means that the calls return and leave the Graphics state and the samples as they were; what
    // is painted is not checked.
    struct Case {
        const char* name;
        float x, y, w, h;
        int placement;
        double span, fontSize, width;
        std::vector<PointF> samples;
    } cases[] = {
        {"empty rectangle", 0, 0, 0, 0, 0, 100, 4, 1, {{0, 0}, {150, 5}}},
        {"a few pixels", 0, 0, 4, 3, 1, 100, 4, 1, {{0, 0}, {150, 5}}},
        {"negative size", 50, 50, -80, -40, 2, 100, 4, 1, {{0, 0}, {150, 5}}},
        {"not a number", nan, 0, 200, 200, 0, 100, 4, 1, {{0, 0}, {150, 5}}},
        {"far off the bitmap", -1e7f, 3e7f, 1e8f, 1e8f, 0, 100, 4, 1, {{0, 0}, {150, 5}}},
        {"placement 7", 0, 0, 200, 200, 7, 100, 4, 1, {{0, 0}, {150, 5}}},
        {"zero span", 0, 0, 200, 200, 0, 0, 4, 1, {{0, 0}, {150, 5}}},
        {"odd samples", 0, 0, 200, 200, 0, 100, 4, 1, {{nan, 0}, {inf, -inf}, {1e30f, nan}, {150, 5}}},
        {"absurd font and pen", 0, 0, 200, 200, 0, 100, 1e12, -3, {{0, 0}, {150, 5}}},
    };
    for (const Case& tc : cases) {
        // Runs each row both as a scrolling plot with straight segments and as an XY plot with
        // steps.
        for (int xy : {0, 1}) {
            SetUp();
            GPlotChannelSettings c;
            // A fresh copy for each pass, because drawing may remove old samples from a channel.
            c.m_samples.assign(tc.samples.begin(), tc.samples.end());
            c.m_width = tc.width;
            c.m_lineStyle = xy;
            channels = {&c};
            xAxis.m_placement = yAxis.m_placement = tc.placement;
            xAxis.m_rangeSpan = tc.span;
            xAxis.m_fontSize = yAxis.m_fontSize = tc.fontSize;
            GPlotLegendSettings legend;
            legend.m_fontSize = tc.fontSize;
            control.m_xyMode = xy;
            control.Layout(&xAxis, &yAxis, &channels, tc.x, tc.y, tc.w, tc.h);
            g->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
            control.DrawBackground(g.get());
            control.DrawGrid(g.get());
            control.DrawXAxis(g.get());
            control.DrawYAxis(g.get());
            control.DrawLegend(g.get(), &legend, &channels);
            control.DrawChannels(g.get(), &channels);
            control.ClearGrid();
            EXPECT_EQ(g->GetSmoothingMode(), Gdiplus::SmoothingModeHighSpeed) << tc.name;
            // The origin lies outside the normal plot rectangle, so it is visible only if the clip
            // of DrawChannels() has been removed.
            EXPECT_TRUE(g->IsVisible(0, 0)) << tc.name;
            EXPECT_EQ(c.m_samples.size(), tc.samples.size()) << tc.name;
        }
    }
}

// The two looks of a plot, written out for a person to look at.
void DrawWhole(GPlotControl& control, Gdiplus::Graphics* g, GPlotAxisSettings& x, GPlotAxisSettings& y,
               GPlotLegendSettings& legend, GPlotChannelList& channels, float w, float h)
{
    // Layout comes first because everything after it uses its results. Then each layer paints over
    // the one before: background, grid, axes, legend and finally the curves. ClearGrid() at the
    // end drops the axis pointers and the line lists.
    control.Layout(&x, &y, &channels, 0, 0, w, h);
    control.DrawBackground(g);
    control.DrawGrid(g);
    control.DrawXAxis(g);
    control.DrawYAxis(g);
    control.DrawLegend(g, &legend, &channels);
    control.DrawChannels(g, &channels);
    control.ClearGrid();
}

TEST_F(PlotCanvas, StripChartAndXYPlot)
{
    Resize(400, 300);
    yAxis.m_placement = 2;
    yAxis.m_axisOffset = yAxis.m_labelOffset = 2;
    GPlotLegendSettings legend;
    GPlotChannelSettings a, b, c;
    a.m_name = L"温度";
    b.m_name = L"Pressure";
    b.m_color = 0xFF00C0FF;
    b.m_lineStyle = 1;
    c.m_name = L"Flow";
    c.m_color = 0xFFFFD700;
    c.m_width = 2;
    // Only the first curve reaches x = 250; the others end inside the
    // scrolled window and must stay under their x labels.
    for (int i = 0; i <= 500; ++i) {
        // Steps of 0.5 are exact in float, so a sample falls exactly on 150, the left end of the
        // window, and the counts below are reliable.
        const float x = i * 0.5f;
        a.m_samples.push_back(PointF(x, 50 + 35 * std::sin(x / 9)));
        // Integer division turns i into a staircase of 20, 30, 40, 50 that repeats; with 47
        // samples this channel is too short for pruning.
        if (x <= 230 && i % 10 == 0)
            b.m_samples.push_back(PointF(x, 20 + (i / 10 % 4) * 10));
        if (x <= 190)
            c.m_samples.push_back(PointF(x, 70 + 15 * std::cos(x / 5)));
    }
    GPlotChannelList list = {&a, &b, &c};
    control.m_plotFillType = 3; // a vertical gradient behind the curves
    control.m_plotColor1 = 0xFF101830;
    control.m_plotColor2 = 0xFF000000;
    DrawWhole(control, g.get(), xAxis, yAxis, legend, list, 400, 300);
    EXPECT_TRUE(WriteBitmapPng(*bitmap, "plot-strip-chart"));
    // Pruned to the samples in view (x 150..250) and two beyond the edge.
    EXPECT_EQ(a.m_samples.size(), 203u);
    // Of the 501 samples of the first channel, 201 lie in 150..250, and two more make 203. This
    // channel ends at 190, so 81 are in view and 83 remain.
    EXPECT_EQ(c.m_samples.size(), 83u);

    // The second picture is drawn from the samples already pruned by the first, which is enough
    // because the window has not moved.
    Resize(400, 300);
    control.m_mirrored = 1; // the curves run from right to left
    DrawWhole(control, g.get(), xAxis, yAxis, legend, list, 400, 300);
    EXPECT_TRUE(WriteBitmapPng(*bitmap, "plot-strip-chart-mirrored"));

    Resize(400, 300);
    GPlotControl xy;
    xy.m_xyMode = 1;
    xy.m_gridStyle = 6;
    xy.m_mirrored = 0;
    GPlotChannelSettings loop;
    loop.m_name = L"X-Y";
    loop.m_color = 0xFF40FF80;
    loop.m_width = 1.5;
    for (int i = 0; i <= 400; ++i) {
        const double t = i * 2 * 3.14159265358979 / 400;
        // x swings from -10 to 110, beyond the range of 0 to 100, so the clip cuts the loop at
        // both sides, while y stays within 10 to 90. The curve closes at i = 400.
        loop.m_samples.push_back(PointF(float(50 + 60 * std::sin(3 * t)), float(50 + 40 * std::sin(2 * t))));
    }
    GPlotChannelList xyList = {&loop};
    DrawWhole(xy, g.get(), xAxis, yAxis, legend, xyList, 400, 300);
    EXPECT_TRUE(WriteBitmapPng(*bitmap, "plot-xy"));
    // XY mode does not prune: old points are as much a part of the figure as new ones.
    EXPECT_EQ(loop.m_samples.size(), 401u);
}

} // namespace
