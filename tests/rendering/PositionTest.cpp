/*
 * Checks how a rectangle maps a 0..100 grid onto itself, how it is built from a radius or one of
 * nine anchor points, and how it travels through a byte archive. Two small helpers carry the
 * cases: one fills a Position, the other compares four floats with numbers worked out by hand. The
 * grid cases go through the member and the free function alike, so both must give the same
 * rectangle.
 */
#include "rendering/Position.h"

#include "rendering/GArchive.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using GaugeV3::Position;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Takes a RectF reference, so a Position can be passed as it is. EXPECT_FLOAT_EQ accepts equal
// infinities, which the size test relies on.
void ExpectRect(const RectF& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
}

// Fills the members one by one because the constructors that take numbers expect a radius with a
// centre, or an anchor with a point and a size.
Position Rect(float x, float y, float w, float h)
{
    Position p;
    p.X = x, p.Y = y, p.Width = w, p.Height = h;
    return p;
}

} // namespace

TEST(PositionGrid, CentresTheGridSquareOnTheShorterSide)
{
    // The unit u is the shorter side / 100, and grid point (50, 50) lies on the frame centre. The
    // 400 x 600 frame has its centre at (300, 300), so grid x 25 gives 300 + (25 - 50) * 4 = 200.
    struct Case {
        Position frame;
        RectF grid;
        RectF expected;
    };
    const Case cases[] = {
        // Wide: the grid covers the middle 100 of 200.
        {Rect(0, 0, 200, 100), RectF(0, 0, 100, 100), RectF(50, 0, 100, 100)},
        // Tall and offset: u = 1, the grid starts 100 below the top.
        {Rect(10, 20, 100, 300), RectF(0, 0, 10, 20), RectF(10, 120, 10, 20)},
        // u = 4: grid (25, 50, 10, 5) in a 400 x 600 frame at (100, 0).
        {Rect(100, 0, 400, 600), RectF(25, 50, 10, 5), RectF(200, 300, 40, 20)},
        // Coordinates outside 0..100 reach into the margins of the longer side.
        {Rect(0, 0, 200, 100), RectF(-50, 0, 300, 1), RectF(0, 0, 300, 1)},
    };
    for (const Case& c : cases) {
        RectF out;
        c.frame.MapGridRect(out, c.grid);
        ExpectRect(out, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
        RectF free;
        GaugeV3::MapGridRect(c.frame, c.grid, free);
        ExpectRect(free, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
        PointF pt;
        c.frame.MapGridPoint(pt, PointF(c.grid.X, c.grid.Y));
        EXPECT_FLOAT_EQ(pt.X, c.expected.X);
        EXPECT_FLOAT_EQ(pt.Y, c.expected.Y);
    }
}

TEST(PositionGrid, GridCentreIsTheFrameCentreAndOutputMayAliasInput)
{
    const Position frame = Rect(3, 7, 123, 45);
    PointF centre;
    frame.MapGridPoint(centre, PointF(50, 50));
    EXPECT_FLOAT_EQ(centre.X, 3 + 123 / 2.0f);
    EXPECT_FLOAT_EQ(centre.Y, 7 + 45 / 2.0f);

    RectF r(0, 0, 100, 100);
    // Source and target are one object, so the mapping must finish reading its input before it
    // overwrites it.
    GaugeV3::MapGridRect(frame, r, r);
    ExpectRect(r, 3 + 61.5f - 22.5f, 7, 45, 45);
}

TEST(PositionGrid, DegenerateFramesCollapseOrMirrorWithoutFailing)
{
    RectF out;
    // A zero side makes the unit 0, so the whole grid falls onto the frame centre (10, 35) and its
    // sizes vanish.
    Rect(10, 10, 0, 50).MapGridRect(out, RectF(20, 20, 30, 30));
    ExpectRect(out, 10, 35, 0, 0);
    // A negative side gives a negative unit: the grid is mirrored about the centre.
    Rect(0, 0, -100, 100).MapGridRect(out, RectF(0, 0, 10, 10));
    // With unit -1 and centre (-50, 50), grid x 0 maps to -50 + (0 - 50) * -1 = 0.
    ExpectRect(out, -50 + 50, 50 + 50, -10, -10);
}

TEST(PositionRadius, SetByRadiusRadiusAndUnit)
{
    Position p;
    p.SetByRadius(10, 50, 50);
    ExpectRect(p, 40, 40, 20, 20);
    EXPECT_FLOAT_EQ(p.GetRadius(), 10);
    EXPECT_FLOAT_EQ(p.GetGridUnit(), 0.2f);
    ExpectRect(Position(5, 0, 0), -5, -5, 10, 10);
    EXPECT_FLOAT_EQ(Rect(0, 0, 30, 8).GetRadius(), 4);
    EXPECT_FLOAT_EQ(Rect(0, 0, 30, 8).GetGridUnit(), 0.08f);
}

TEST(PositionAnchor, NineAnchorsPlaceTheBoxPoint)
{
    // Box 20 x 10 with its anchor point on (100, 100).
    struct Case {
        int anchor;
        float x, y;
    };
    // Anchors run row by row from the top left. The box moves left by anchor % 3 half widths and
    // up by anchor / 3 half heights: anchor 5 gives 100 - 2 * 10 = 80 and 100 - 1 * 5 = 95.
    const Case cases[] = {
        {0, 100, 100}, {1, 90, 100}, {2, 80, 100}, {3, 100, 95}, {4, 90, 95},
        {5, 80, 95},   {6, 100, 90}, {7, 90, 90},  {8, 80, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        ExpectRect(Position(c.anchor, 100, 100, 20, 10), c.x, c.y, 20, 10);

        Position set = Rect(1, 2, 3, 4);
        set.SetAnchored(c.anchor, 100, 100, 20, 10);
        ExpectRect(set, c.x, c.y, 20, 10);

        // Placement moves the box but keeps its own size.
        Position placed = Rect(1, 2, 3, 4);
        // Here the size comes before the point, the reverse of SetAnchored, and serves only to
        // work out the offset.
        placed.PlaceAtAnchor(c.anchor, 20, 10, 100, 100);
        ExpectRect(placed, c.x, c.y, 3, 4);
    }
}

TEST(PositionAnchor, AnchorsOutsideTheTableOnlySetTheSize)
{
    for (int anchor : {9, -1, 12, 1 << 30}) {
        SCOPED_TRACE(anchor);
        ExpectRect(Position(anchor, 100, 100, 20, 10), 0, 0, 20, 10);

        Position set = Rect(7, 8, 1, 1);
        set.SetAnchored(anchor, 100, 100, 20, 10);
        ExpectRect(set, 7, 8, 20, 10);

        Position placed = Rect(7, 8, 1, 1);
        placed.PlaceAtAnchor(anchor, 20, 10, 100, 100);
        ExpectRect(placed, 7, 8, 1, 1);
    }
}

TEST(PositionBasics, ConstructionCopyAndSizeAtOrigin)
{
    ExpectRect(Position(), 0, 0, 0, 0);
    const Position a = Rect(1.5f, -2, 100, 50);
    const Position b(a);
    ExpectRect(b, 1.5f, -2, 100, 50);

    Position p = Rect(9, 9, 9, 9);
    p.SetSizeAtOrigin(0.1, 1e300);
    ExpectRect(p, 0, 0, 0.1f, std::numeric_limits<float>::infinity());

    // Deleted through the base of a derived class without leaking (checked by ASan).
    struct Derived : Position {
        std::unique_ptr<int> payload = std::make_unique<int>(1);
    };
    // The pointer deletes through Position, so payload is freed only if Position has a virtual
    // destructor.
    std::unique_ptr<Position> owned = std::make_unique<Derived>();
    owned.reset();
}

TEST(PositionArchive, SixteenLittleEndianFloatBytesBothWays)
{
    GArchive out;
    out.m_storing = 1;
    Position stored = Rect(1.5f, -2, 100, 50);
    stored.Serialize(out);
    // The members go out in the order X, Y, Width, Height, four bytes each.
    const std::vector<uint8_t> expected = {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0,
                                           0x00, 0x00, 0xC8, 0x42, 0x00, 0x00, 0x48, 0x42};
    EXPECT_EQ(out.m_bytes, expected);

    GArchive in;
    in.m_bytes = expected;
    in.m_bytes.push_back(0x7F); // whatever follows stays for the next reader
    Position loaded;
    loaded.Serialize(in);
    ExpectRect(loaded, 1.5f, -2, 100, 50);
    EXPECT_EQ(in.m_readPos, 16u);
}

TEST(PositionArchive, ShortBlockFailsAndChangesNothing)
{
    GArchive in;
    // Fifteen bytes, one short of a block. Three floats are complete, yet neither p nor the read
    // position may change, so no member may be stored until the whole block is known to be there.
    in.m_bytes = {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0xC8, 0x42, 0x00, 0x00, 0x48};
    Position p = Rect(7, 8, 9, 10);
    EXPECT_THROW(p.Serialize(in), GArchiveException);
    ExpectRect(p, 7, 8, 9, 10);
    EXPECT_EQ(in.m_readPos, 0u);
}
