/*
 * Tests how matrices compose, invert and refuse bad input. Each composition test builds a matrix
 * step by step, pushes a point through it with the helpers and compares the result with
 * coordinates worked out by hand, so the order of steps decides the expected numbers. The refusal
 * test sends unusable values at one matrix and compares it with a clone taken beforehand.
 */
#include "platform/gdiplus/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gdiplus;

namespace {

// The point comes in by value, so the in-place transform changes only this copy and the caller's
// point survives.
PointF Apply(const Matrix& m, PointF p)
{
    EXPECT_EQ(m.TransformPoints(&p, 1), Ok);
    return p;
}

void ExpectPoint(PointF got, float x, float y)
{
    EXPECT_NEAR(got.X, x, 1e-4f);
    EXPECT_NEAR(got.Y, y, 1e-4f);
}

// A failed ASSERT here leaves only this helper; the calling test carries on.
void ExpectElements(const Matrix& m, std::initializer_list<float> e)
{
    REAL got[6];
    ASSERT_EQ(m.GetElements(got), Ok);
    int i = 0;
    for (float v : e) {
        EXPECT_NEAR(got[i], v, 1e-5f) << "element " << i;
        ++i;
    }
}

} // namespace

TEST(MatrixCompose, PrependIsTheDefaultAndAppliesFirst)
{
    // Prepend: the translation happens before the scale.
    Matrix pre;
    pre.Scale(2, 3);
    pre.Translate(10, 20);
    // (1, 1) moves to (11, 21), then scales by (2, 3) to (22, 63).
    ExpectPoint(Apply(pre, PointF(1, 1)), 22, 63);

    Matrix app;
    app.Scale(2, 3);
    app.Translate(10, 20, MatrixOrderAppend);
    // Appending reverses the steps: (1, 1) scales to (2, 3), then moves to (12, 23), so the stored
    // offsets stay unscaled.
    ExpectPoint(Apply(app, PointF(1, 1)), 12, 23);
    EXPECT_FLOAT_EQ(app.OffsetX(), 10);
    EXPECT_FLOAT_EQ(app.OffsetY(), 20);

    Matrix a(1, 0, 0, 1, 5, 0), b(2, 0, 0, 2, 0, 0);
    Matrix ab(a), ba(a);
    ab.Multiply(&b, MatrixOrderAppend); // a then b
    ba.Multiply(&b);                    // b then a
    // a then b gives (1 + 5)·2 = 12; b then a gives 1·2 + 5 = 7.
    ExpectPoint(Apply(ab, PointF(1, 0)), 12, 0);
    ExpectPoint(Apply(ba, PointF(1, 0)), 7, 0);
    EXPECT_EQ(ab.Multiply(nullptr), InvalidParameter);
}

TEST(MatrixCompose, RotateShearAndRowVectorElements)
{
    // Clockwise on screen: +x turns towards +y.
    Matrix r;
    r.Rotate(90);
    ExpectElements(r, {0, 1, -1, 0, 0, 0});
    ExpectPoint(Apply(r, PointF(10, 0)), 0, 10);

    Matrix r30;
    r30.Rotate(30);
    ExpectPoint(Apply(r30, PointF(10, 0)), 8.660254f, 5);

    Matrix at;
    at.RotateAt(90, PointF(50, 50));
    // Relative to the centre, (50, 0) turns to (0, 50), which is (50, 100) once the centre is
    // added back.
    ExpectPoint(Apply(at, PointF(100, 50)), 50, 100);
    ExpectPoint(Apply(at, PointF(50, 50)), 50, 50);

    // x' = x + shx·y.
    Matrix s;
    s.Shear(-0.1f, 0);
    ExpectPoint(Apply(s, PointF(10, 20)), 8, 20);
    Matrix sy;
    sy.Shear(0, 0.5f);
    ExpectPoint(Apply(sy, PointF(10, 20)), 10, 25);

    PointF v(10, 0);
    Matrix tr(1, 0, 0, 1, 100, 100);
    // Vectors are directions, so the translation by 100 must not touch them.
    ASSERT_EQ(tr.TransformVectors(&v, 1), Ok);
    ExpectPoint(v, 10, 0);

    Point ip(3, 4);
    ASSERT_EQ(tr.TransformPoints(&ip, 1), Ok);
    EXPECT_EQ(ip.X, 103);
    EXPECT_EQ(ip.Y, 104);
}

TEST(MatrixCompose, InvertUndoesAndIdentityQueries)
{
    Matrix m;
    m.Translate(5, -7);
    m.Rotate(33);
    m.Scale(2, 0.5f);
    EXPECT_FALSE(m.IsIdentity());
    Matrix inv(m);
    ASSERT_EQ(inv.Invert(), Ok);
    // The steps were prepended, so m scales, rotates, then translates; the inverse has to undo all
    // three together.
    ExpectPoint(Apply(inv, Apply(m, PointF(12, 34))), 12, 34);

    Matrix* c = m.Clone();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->Equals(&m));
    c->Reset();
    EXPECT_TRUE(c->IsIdentity());
    EXPECT_FALSE(c->Equals(&m));
    EXPECT_FALSE(c->Equals(nullptr));
    delete c;
}

// Every refused operation keeps the matrix and records InvalidParameter.
TEST(MatrixRefusal, SingularAndNonFiniteResultsAreRefused)
{
    Matrix m(2, 0, 0, 2, 1, 1);
    Matrix* before = m.Clone();
    // The initialisers run in order on the same m, so all calls are finished before the loop
    // compares it with the clone. Shear(1, 1) has determinant 1 − 1·1 = 0, and 2·3e38 exceeds the
    // float maximum of about 3.4e38.
    struct Case {
        const char* what;
        Status status;
    } cases[] = {
        {"scale by zero", m.Scale(0, 1)},
        {"NaN scale", m.Scale(NAN, 1)},
        {"NaN angle", m.Rotate(NAN)},
        {"infinite angle", m.RotateAt(INFINITY, PointF(0, 0))},
        {"NaN centre", m.RotateAt(10, PointF(NAN, 0))},
        {"infinite offset", m.Translate(INFINITY, 0)},
        {"overflowing scale", m.Scale(3e38f, 3e38f)},
        {"shear to singular", m.Shear(1, 1)},
        {"singular elements", m.SetElements(1, 2, 2, 4, 0, 0)},
        {"NaN elements", m.SetElements(1, 0, 0, 1, NAN, 0)},
        {"bad order", m.Translate(1, 1, MatrixOrder(7))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.status, InvalidParameter) << c.what;
        EXPECT_TRUE(m.Equals(before)) << c.what;
    }
    // Reading the status also resets it, hence Ok on the second call.
    EXPECT_EQ(m.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(m.GetLastStatus(), Ok);
    delete before;

    // A constructor cannot return a status, so it falls back to identity and records the error.
    Matrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_EQ(singular.GetLastStatus(), InvalidParameter);
    EXPECT_TRUE(singular.IsIdentity());

    Matrix tiny(1e-20f, 0, 0, 1e-20f, 0, 0);
    EXPECT_TRUE(tiny.IsIdentity());

    // A point that would overflow leaves the array as it was.
    Matrix big(1e30f, 0, 0, 1e30f, 0, 0);
    PointF pts[2] = {{1, 1}, {1e10f, 1}};
    // Only the second point overflows (1e10·1e30 = 1e40), so an unchanged first point shows that
    // nothing is written until all results pass.
    EXPECT_EQ(big.TransformPoints(pts, 2), InvalidParameter);
    EXPECT_EQ(pts[0].X, 1);
    EXPECT_EQ(big.TransformPoints(static_cast<PointF*>(nullptr), 1), InvalidParameter);
}
