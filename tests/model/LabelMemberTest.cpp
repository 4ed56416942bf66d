// The label: where its text lands in the layer's design grid, its size and
// turn, the plot-area frame, and its byte block and copies.

#include "ModelTestSupport.h"

#include "model/LabelMember.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::ExpectCutsChangeNothing;
using model_test::Load;
using model_test::Store;

namespace {

// A layer of its own pixel rectangle that answers like a plot layer: its
// label frame is a rectangle in the grid of that pixel rectangle.
class FramedLayer : public GGroupLayerEx {
public:
    // Passes m_area through the same grid mapping the layers use. For a 200 x 200 pixel rectangle
    // the unit is 2, so the area 10, 10, 40, 40 becomes the pixels 20, 20, 80, 80. The result goes
    // into the caller's rectangle, and the same pointer is returned.
    Gdiplus::RectF* GetLabelFrame(Gdiplus::RectF* out) override
    {
        Gdiplus::RectF rect;
        GetPixelRect(&rect);
        GaugeV3::MapGridRect(rect, m_area, *out);
        return out;
    }
    // Grid units, not pixels, so the frame grows and moves with the layer's pixel rectangle.
    Gdiplus::RectF m_area{10, 10, 40, 40};
};

// One label in one layer, ready to draw without a root or a display. The label is handed to the
// layer by AppendChild, so the destructor deletes just the layer, including one passed in by the
// caller.
struct Sheet {
    GGroupLayerEx* layer;
    GMemberLabel* label = new GMemberLabel();
    explicit Sheet(Gdiplus::RectF rect, GGroupLayerEx* l = new GGroupLayerEx()) : layer(l)
    {
        layer->m_pixelRect = rect;
        layer->AppendChild(label);
    }
    ~Sheet() { delete layer; }
};

} // namespace

TEST(LabelMember, TextIsCentredOnItsGridPoint)
{
    struct Case {
        Gdiplus::RectF rect;
        double x, y;
        float cx, cy;
    };
    // Worked for the last row: the shorter side is 100, so the unit is 1 and the square starts at
    // 20, 40. Grid point 30, 70 then lands on 20 + 30 = 50 and 40 + 70 = 110.
    const Case cases[] = {
        {{0, 0, 200, 200}, 50, 50, 100, 100},
        {{0, 0, 300, 200}, 50, 50, 150, 100}, // the centred 200 x 200 grid square, unit 2
        {{0, 0, 300, 200}, 0, 50, 50, 100},   // the left edge of that square
        {{20, 40, 100, 100}, 30, 70, 50, 110},
    };
    for (const Case& c : cases) {
        Sheet sheet(c.rect);
        sheet.label->m_x = c.x;
        sheet.label->m_y = c.y;
        // Larger than each case's rectangle, so the ink is measured in absolute pixels and an
        // offset layer such as the one at 20, 40 shows up in the centre.
        Canvas canvas(400, 300);
        sheet.label->Draw(canvas.g.get());
        const auto ink = InkOf(canvas, 60);
        // Without ink there is no centre to compare, so the test stops here.
        ASSERT_FALSE(ink.Empty());
        // The centre of the ink is compared, not that of the text's layout box. Glyphs do not fill
        // that box evenly, which is why a few pixels of play are allowed.
        EXPECT_NEAR(ink.CentreX(), c.cx, 2.5) << c.rect.Width << " " << c.x;
        EXPECT_NEAR(ink.CentreY(), c.cy, 3.5) << c.rect.Width << " " << c.y;
    }
}

TEST(LabelMember, FontScalesWithTheUnitAndTurnsAboutTheCentre)
{
    // The units are 2 and 4, so the same font size must give ink twice as wide and twice as high.
    Sheet small({0, 0, 200, 200}), large({0, 0, 400, 400});
    Canvas a(200, 200), b(400, 400);
    small.label->Draw(a.g.get());
    large.label->Draw(b.g.get());
    const auto inkA = InkOf(a), inkB = InkOf(b);
    EXPECT_NEAR(double(inkB.Width()) / inkA.Width(), 2.0, 0.25);
    EXPECT_NEAR(double(inkB.Height()) / inkA.Height(), 2.0, 0.3);
    EXPECT_GT(inkA.Width(), inkA.Height()) << "\"Label\" lies along the x axis";

    // A quarter turn swaps the ink's width and height. The centre has to stay at 100, 100, which
    // shows that the text turns about its own point and not about a corner of the layer.
    small.label->m_angle = 90;
    Canvas turned(200, 200);
    small.label->Draw(turned.g.get());
    const auto inkT = InkOf(turned);
    EXPECT_NEAR(inkT.Width(), inkA.Height(), 2);
    EXPECT_NEAR(inkT.Height(), inkA.Width(), 2);
    EXPECT_NEAR(inkT.CentreX(), 100, 3);
    EXPECT_NEAR(inkT.CentreY(), 100, 3);

    // The label is the one drawn on canvas a with nothing but the angle changed, so a serves as
    // the reference and the pixels must match exactly.
    small.label->m_angle = 0.00001;
    Canvas barely(200, 200);
    small.label->Draw(barely.g.get());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(barely.Raw(x, y), a.Raw(x, y)) << "a turn below 0.0001 degrees draws unturned";

    small.label->m_font.m_color = 0xFFFF0000;
    // Height is compared and width is not, because bold type changes the width as well. The angle
    // goes back to 0 so that height again means the height of the letters.
    small.label->m_font.m_size = 20;
    small.label->m_font.m_bold = 1;
    small.label->m_angle = 0;
    Canvas red(200, 200);
    small.label->Draw(red.g.get());
    const auto inkR = InkOf(red);
    EXPECT_NEAR(double(inkR.Height()) / inkA.Height(), 2.0, 0.3);
    // Walks the middle row of the ink until one pixel is close to pure red. One is enough, since
    // antialiased edges mix the colour with the ground.
    bool sawRed = false;
    for (int x = inkR.minX; x <= inkR.maxX && !sawRed; ++x)
        sawRed = red.Is(x, int(inkR.CentreY()), 0xFFFF0000, 30);
    EXPECT_TRUE(sawRed);
}

TEST(LabelMember, PlotLayerFrameAndMissingLayer)
{
    Sheet sheet({0, 0, 200, 200}, new FramedLayer());
    Canvas canvas(200, 200);
    sheet.label->Draw(canvas.g.get());
    const auto ink = InkOf(canvas);
    // Area 10, 10, 40, 40 of the grid: pixels 20, 20, 80, 80; unit 0.8.
    EXPECT_NEAR(ink.CentreX(), 60, 2.5);
    EXPECT_NEAR(ink.CentreY(), 60, 2.5);
    // The same label in a plain layer has unit 2. The frame's unit is 0.8, so its text must be 0.8
    // / 2 = 0.4 times as high.
    Sheet plain({0, 0, 200, 200});
    Canvas reference(200, 200);
    plain.label->Draw(reference.g.get());
    EXPECT_NEAR(ink.Height(), InkOf(reference).Height() * 0.4, 2.5);

    // A label outside a layer has no frame to place its text in: drawing leaves the canvas empty,
    // and the path and region are null.
    GMemberLabel loose;
    Canvas nothing(50, 50);
    loose.Draw(nothing.g.get());
    EXPECT_TRUE(InkOf(nothing).Empty());
    EXPECT_EQ(loose.CreatePath(), nullptr);
    EXPECT_EQ(loose.CreateRegion(), nullptr);
}

TEST(LabelMember, ByteBlockVersionsAndCopies)
{
    GMemberLabel label;
    EXPECT_EQ(label.m_typeId, GT_LABEL);
    EXPECT_EQ(label.m_version, 2);
    label.m_text = L"转速 rpm";
    label.m_x = 12.5;
    label.m_y = 80;
    label.m_angle = -30;
    label.m_font.m_faceName = L"Sans";
    label.m_font.m_size = 7;

    // The expected block is built with the archive's own calls, so this pins the order of the
    // parts: base element, font, text, x, y, angle.
    GArchive expected;
    expected.m_storing = 1;
    // The qualified call bypasses the label's override and writes the base element's part alone.
    label.GMember::Serialize(expected);
    label.m_font.Serialize(expected);
    expected.WriteString(label.m_text);
    expected.WriteValue(12.5);
    expected.WriteValue(80.0);
    expected.WriteValue(-30.0);
    const std::vector<uint8_t> bytes = Store(label);
    EXPECT_EQ(bytes, expected.m_bytes);

    GMemberLabel loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.m_text, label.m_text);
    EXPECT_EQ(loaded.m_angle, -30);
    EXPECT_EQ(loaded.m_font.m_faceName, CString(L"Sans"));
    EXPECT_EQ(Store(loaded), bytes);

    // A version-1 block ends before the angle, which then is 0.
    GMemberLabel old;
    old.m_version = 1;
    old.m_angle = 45;
    std::vector<uint8_t> v1 = Store(old);
    // The angle is the last value of the block and takes 8 bytes, so dropping them gives the
    // version-1 layout.
    v1.resize(v1.size() - 8);
    GMemberLabel fromOld;
    // Starts at 10 so that the 0 expected below must have been set by loading.
    fromOld.m_angle = 10;
    Load(fromOld, v1);
    EXPECT_EQ(fromOld.m_angle, 0);
    EXPECT_EQ(fromOld.m_loadedVersion, 1);

    GMemberLabel target;
    // One of these cuts lacks just the angle. It is refused too, because the block states version
    // 2 and the angle is therefore due.
    ExpectCutsChangeNothing(target, bytes);

    // Clone hands over a new object that the caller must delete. Comparing stored blocks covers
    // each field that is saved.
    std::unique_ptr<GMemberLabel> clone(label.Clone());
    EXPECT_EQ(Store(*clone), bytes);
    GMemberLabel assigned;
    assigned = label;
    EXPECT_EQ(Store(assigned), bytes);
}

TEST(LabelMember, ContactSheet)
{
    // Each look in a 200 x 100 cell of its own.
    Canvas canvas(400, 200);
    // The ground has to be the colour given to CellsInkedAndDistinct below, which tells ink from
    // ground by it.
    canvas.g->Clear(Gdiplus::Color(0xFFFFFFFF));
    struct Look {
        const wchar_t* text;
        double x, y, angle;
        Gdiplus::ARGB colour;
        int bold;
    };
    const Look looks[] = {{L"Label", 50, 20, 0, 0xFF000000, 0},
                          {L"km/h", 50, 50, 0, 0xFFCC2020, 1},
                          {L"转速 x1000", 50, 80, 0, 0xFF2040A0, 0},
                          {L"45°", 85, 50, 45, 0xFF208020, 0}};
    std::vector<painter_test::SheetCell> cells;
    for (const Look& l : looks) {
        // Taken before push_back, the number of cells is the index of this look. Index 3 gives
        // column 1 and row 1, so the cell starts at 200, 100.
        const Gdiplus::Rect cell(int(cells.size() % 2 * 200), int(cells.size() / 2 * 100), 200, 100);
        cells.push_back({cell, CString(l.text).ToUtf8()});
        // In a 200 x 100 cell the unit is 1 and the grid square starts 50 pixels in, so the look
        // at x 85 is centred 135 pixels from the cell's left edge.
        Sheet sheet({float(cell.X), float(cell.Y), float(cell.Width), float(cell.Height)});
        sheet.label->m_text = l.text;
        sheet.label->m_x = l.x;
        sheet.label->m_y = l.y;
        sheet.label->m_angle = l.angle;
        sheet.label->m_font.m_color = l.colour;
        sheet.label->m_font.m_bold = l.bold;
        sheet.label->Draw(canvas.g.get());
    }
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFFFFFFF));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-labels"));
}
