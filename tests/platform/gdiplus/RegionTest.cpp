/*
 * Probes regions through IsVisible, IsEmpty, IsInfinite and GetBounds, never through how a region
 * is stored. Each test builds regions from rectangles or paths, combines or transforms them, then
 * samples points whose answer follows from the geometry. A combining call changes the region it is
 * made on, so later checks in a test depend on the calls before them. The error tests also show
 * that a refused call reports a status and keeps the earlier shape.
 */
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Gdiplus;

namespace {

// AddEllipse takes a bounding box, so centre and radius are converted: (50, 50, 20) becomes the
// box (30, 30, 40, 40).
std::unique_ptr<GraphicsPath> Circle(REAL cx, REAL cy, REAL r)
{
    auto p = std::make_unique<GraphicsPath>();
    p->AddEllipse(cx - r, cy - r, 2 * r, 2 * r);
    return p;
}

} // namespace

TEST(RegionBasics, DefaultIsInfiniteAndMakeEmptyEmpties)
{
    Region r;
    EXPECT_TRUE(r.IsInfinite());
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_TRUE(r.IsVisible(-1e6f, 1e6f));
    RectF b;
    ASSERT_EQ(r.GetBounds(&b), Ok);
    // An infinite region still reports finite bounds, running from -4194304 to 4194304 on both
    // axes.
    EXPECT_TRUE(b.Equals(RectF(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f)));

    r.MakeEmpty();
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_FALSE(r.IsInfinite());
    EXPECT_FALSE(r.IsVisible(0, 0));
    ASSERT_EQ(r.GetBounds(&b), Ok);
    EXPECT_TRUE(b.Equals(RectF(0, 0, 0, 0)));

    r.MakeInfinite();
    EXPECT_TRUE(r.IsInfinite());
}

// Two overlapping squares A = (0,0,20,20) and B = (10,10,20,20), probed in A
// only, B only, both, and neither.
struct CombineCase {
    const char* name;
    // The parameter type picks the Region overload of each operation; the rectangle and path
    // overloads do not match it.
    Status (Region::*op)(const Region*);
    BOOL aOnly, bOnly, both, neither;
};

class RegionCombine : public testing::TestWithParam<CombineCase> {};

TEST_P(RegionCombine, PointProbes)
{
    const CombineCase& c = GetParam();
    Region a(RectF(0, 0, 20, 20));
    auto bPath = std::make_unique<GraphicsPath>();
    bPath->AddRectangle(RectF(10, 10, 20, 20));
    Region b(bPath.get());
    bPath.reset(); // the region keeps its own copy
    // The left operand also receives the result, so Exclude leaves A minus B and Complement leaves
    // B minus A.
    ASSERT_EQ((a.*c.op)(&b), Ok);
    // A spans 0 to 20 and B spans 10 to 30 on both axes, which puts 5 in A only, 25 in B only and
    // 15 in both.
    EXPECT_EQ(a.IsVisible(5, 5), c.aOnly);
    EXPECT_EQ(a.IsVisible(25, 25), c.bOnly);
    EXPECT_EQ(a.IsVisible(15, 15), c.both);
    EXPECT_EQ(a.IsVisible(50, 50), c.neither);
}

INSTANTIATE_TEST_SUITE_P(Table, RegionCombine,
                         testing::Values(CombineCase{"Union", &Region::Union, TRUE, TRUE, TRUE, FALSE},
                                         CombineCase{"Intersect", &Region::Intersect, FALSE, FALSE, TRUE, FALSE},
                                         CombineCase{"Exclude", &Region::Exclude, TRUE, FALSE, FALSE, FALSE},
                                         CombineCase{"Complement", &Region::Complement, FALSE, TRUE, FALSE, FALSE},
                                         CombineCase{"Xor", &Region::Xor, TRUE, TRUE, FALSE, FALSE}),
                         [](const testing::TestParamInfo<CombineCase>& i) { return std::string(i.param.name); });

TEST(RegionCombineTrees, NestedOperationsAndEmptiness)
{
    // covered := empty; region minus covered; covered ∪ region, as a stack of
    // shapes is walked front to back.
    Region covered;
    // A default region is infinite; without this call the first Exclude would remove all of the
    // front circle.
    covered.MakeEmpty();
    auto front = Circle(50, 50, 20);
    auto back = Circle(60, 50, 20);
    Region frontR(front.get()), backR(back.get());
    frontR.Exclude(&covered);
    covered.Union(&frontR);
    backR.Exclude(&covered);
    // On y = 50 the front circle spans 30 to 70 and the back one 40 to 80, so 75 is left to the
    // back while 55 is already covered.
    EXPECT_TRUE(backR.IsVisible(75, 50));
    EXPECT_FALSE(backR.IsVisible(55, 50));
    EXPECT_TRUE(covered.IsVisible(55, 50));
    EXPECT_FALSE(backR.IsEmpty());

    // A crescent minus the circle it came from is empty.
    Region self(RectF(0, 0, 10, 10));
    self.Exclude(RectF(0, 0, 10, 10));
    EXPECT_TRUE(self.IsEmpty());
    RectF b;
    self.GetBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(0, 0, 0, 0)));

    // Identical curved edges cancel too, and a thin sliver still counts.
    auto c1 = Circle(10.3f, 20.7f, 7.1f);
    Region circle(c1.get());
    circle.Exclude(c1.get());
    EXPECT_TRUE(circle.IsEmpty());
    Region sliver(RectF(0, 0, 10, 10));
    // Leaves a strip 0.05 wide, far less than a pixel, which must not be rounded away to empty.
    sliver.Exclude(RectF(0.05f, 0, 10, 10));
    EXPECT_FALSE(sliver.IsEmpty());

    Region inf;
    inf.Intersect(RectF(1, 2, 3, 4));
    EXPECT_FALSE(inf.IsInfinite());
    inf.GetBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(1, 2, 3, 4)));

    Region outside;
    outside.Exclude(RectF(0, 0, 10, 10));
    // Cutting a hole ends the infinite state even though the region still reaches without limit
    // outside the rectangle.
    EXPECT_FALSE(outside.IsInfinite());
    EXPECT_TRUE(outside.IsVisible(-1, 5));
    EXPECT_FALSE(outside.IsVisible(5, 5));

    // Clones share nothing mutable.
    Region* c = outside.Clone();
    ASSERT_NE(c, nullptr);
    c->MakeEmpty();
    EXPECT_TRUE(outside.IsVisible(-1, 5));
    // Clone returns a heap object that the caller must delete.
    delete c;
}

TEST(RegionPaths, PathLeafFollowsFillModeAndEdgesAreHalfOpen)
{
    GraphicsPath ring;
    ring.AddEllipse(0.0f, 0.0f, 100.0f, 100.0f);
    ring.AddEllipse(25.0f, 25.0f, 50.0f, 50.0f);
    Region alt(&ring);
    // The mode changes after alt was built, yet alt keeps its hole, so a region takes the fill
    // mode at construction. Both ellipses enclose (50, 50), which alternate fill leaves out and
    // winding fill keeps.
    ring.SetFillMode(FillModeWinding);
    Region wind(&ring);
    EXPECT_FALSE(alt.IsVisible(50, 50));
    EXPECT_TRUE(wind.IsVisible(50, 50));
    EXPECT_TRUE(alt.IsVisible(10, 50));

    Region r(Rect(0, 0, 10, 10));
    EXPECT_TRUE(r.IsVisible(Point(0, 0)));
    // Left and top edges belong to the region, right and bottom edges do not, so adjoining
    // rectangles never share a point.
    EXPECT_FALSE(r.IsVisible(Point(10, 5)));
    EXPECT_FALSE(r.IsVisible(Point(5, 10)));
    EXPECT_TRUE(r.IsVisible(PointF(9.5f, 9.5f)));
}

TEST(RegionTransform, TranslateRotateAndRefusal)
{
    Region r(RectF(0, 0, 10, 10));
    ASSERT_EQ(r.Translate(100, 0), Ok);
    EXPECT_TRUE(r.IsVisible(105, 5));
    EXPECT_FALSE(r.IsVisible(5, 5));

    Matrix rot;
    rot.RotateAt(45, PointF(105, 5));
    ASSERT_EQ(r.Transform(&rot), Ok);
    // The corner (100,0) turned onto the vertical through the centre.
    EXPECT_TRUE(r.IsVisible(105.0f, -1.5f));
    // The turned square holds points whose |dx| + |dy| from (105, 5) is below about 7.07. This one
    // gives 4.5 + 4.5 = 9, the one above 0 + 6.5.
    EXPECT_FALSE(r.IsVisible(100.5f, 0.5f));

    Region inf;
    ASSERT_EQ(inf.Transform(&rot), Ok);
    EXPECT_TRUE(inf.IsInfinite());

    Matrix big(1e30f, 0, 0, 1e30f, 0, 0);
    Region far(RectF(1e10f, 0, 1e10f, 1));
    // 1e10 times 1e30 is 1e40, beyond the float maximum of about 3.4e38, so the call is refused
    // and the old shape stays.
    EXPECT_EQ(far.Transform(&big), InvalidParameter);
    EXPECT_TRUE(far.IsVisible(1.5e10f, 0.5f));
    EXPECT_EQ(far.Transform(nullptr), InvalidParameter);
    EXPECT_EQ(far.Translate(REAL(NAN), 0.0f), InvalidParameter);
}

TEST(RegionErrors, NullAndNonFiniteArgumentsChangeNothing)
{
    Region r(RectF(0, 0, 10, 10));
    // The casts choose an overload, since a bare nullptr would fit several.
    EXPECT_EQ(r.Union(static_cast<const Region*>(nullptr)), InvalidParameter);
    EXPECT_EQ(r.Intersect(static_cast<const GraphicsPath*>(nullptr)), InvalidParameter);
    EXPECT_EQ(r.Union(RectF(NAN, 0, 1, 1)), InvalidParameter);
    EXPECT_EQ(r.GetLastStatus(), InvalidParameter);
    EXPECT_TRUE(r.IsVisible(5, 5));
    EXPECT_FALSE(r.IsVisible(NAN, 5.0f));

    Region fromNull(static_cast<const GraphicsPath*>(nullptr));
    // A constructor cannot return a status, so the failure is read here; the region ends up empty,
    // not infinite.
    EXPECT_EQ(fromNull.GetLastStatus(), InvalidParameter);
    EXPECT_TRUE(fromNull.IsEmpty());

    BOOL hit = TRUE;
    EXPECT_EQ(GdipIsVisibleRegionPointI(nullptr, 1, 1, nullptr, &hit), InvalidParameter);
    EXPECT_EQ(GdipIsVisibleRegionPointI(&r, 1, 1, nullptr, nullptr), InvalidParameter);
    // The graphics argument may be null, but the region and the result pointer may not.
    ASSERT_EQ(GdipIsVisibleRegionPointI(&r, 1, 1, nullptr, &hit), Ok);
    EXPECT_TRUE(hit);
    ASSERT_EQ(GdipIsVisibleRegionPointI(&r, 10, 1, nullptr, &hit), Ok);
    EXPECT_FALSE(hit);
}

TEST(RegionErrors, UnboundedNestingIsRefusedBeforeItCanExhaustTheStack)
{
    Region acc(RectF(0, 0, 1, 1));
    Status last = Ok;
    int accepted = 0;
    for (int i = 1; i < 10000 && last == Ok; ++i) {
        last = acc.Union(RectF(REAL(i), 0, 1, 1));
        accepted += last == Ok;
    }
    EXPECT_EQ(last, OutOfMemory);
    EXPECT_GT(accepted, 1000);
    EXPECT_TRUE(acc.IsVisible(0.5f, 0.5f));
    // Square i covers x from i to i + 1, so the last accepted one ends at accepted + 1 and the
    // refused one must have left nothing beyond it.
    EXPECT_TRUE(acc.IsVisible(REAL(accepted) + 0.5f, 0.5f));
    EXPECT_FALSE(acc.IsVisible(REAL(accepted) + 1.5f, 0.5f));
}
