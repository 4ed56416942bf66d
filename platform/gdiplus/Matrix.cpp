/*
 * Implements an affine 2D matrix held as six floats m_[0..5], where a point maps to x' = m0·x +
 * m2·y + m4 and y' = m1·x + m3·y + m5. The operations that multiply a transform in build a
 * six-element operand and hand it to Combine, which multiplies in double, checks the result and
 * stores it as floats. A change that would leave the matrix non-finite or singular is refused with
 * InvalidParameter, and the old elements stay. The point and vector transforms likewise check the
 * whole array before writing to it.
 */
#include "platform/gdiplus/Matrix.h"

#include <cmath>

namespace Gdiplus {

namespace {

// Double to float without the undefined conversion of out-of-range values:
// those become infinities, which the callers refuse.
float Narrow(double v)
{
    // NaN fails both comparisons and passes through as NaN, so callers must test with isfinite
    // rather than only for infinity.
    if (v > 3.4028234663852886e38)
        return INFINITY;
    if (v < -3.4028234663852886e38)
        return -INFINITY;
    return float(v);
}

constexpr double kPi = 3.14159265358979323846;

bool AllFinite(const double* m)
{
    // The bound lies just under the largest float, so a value that passes can be narrowed without
    // becoming infinite.
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(m[i]) || std::fabs(m[i]) > 3.4e38)
            return false;
    return true;
}

// Singular when the determinant vanishes at float precision.
bool Invertible(const double* m)
{
    double det = m[0] * m[3] - m[1] * m[2];
    // The cut-off is absolute, so tiny scales count as singular: a uniform scale of 1e-16 has
    // determinant 1e-32 and is refused, while 1e-14 gives 1e-28 and passes.
    return std::isfinite(det) && det != 0.0 && std::fabs(det) > 1e-30;
}

} // namespace

Matrix::Matrix() : m_{1, 0, 0, 1, 0, 0} {}

// A constructor has no status to return, so the identity set first is what remains when
// SetElements refuses the values.
Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_{1, 0, 0, 1, 0, 0}
{
    SetElements(m11, m12, m21, m22, dx, dy);
}

Matrix* Matrix::Clone() const
{
    // The copy is allocated with new and belongs to the caller.
    return new Matrix(*this);
}

Status Matrix::GetElements(REAL* m) const
{
    if (!m)
        return Record(InvalidParameter);
    for (int i = 0; i < 6; ++i)
        m[i] = m_[i];
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    double d[6] = {m11, m12, m21, m22, dx, dy};
    if (!AllFinite(d) || !Invertible(d))
        return Record(InvalidParameter);
    m_[0] = m11, m_[1] = m12, m_[2] = m21, m_[3] = m22, m_[4] = dx, m_[5] = dy;
    return Ok;
}

Status Matrix::Reset()
{
    m_[0] = 1, m_[1] = 0, m_[2] = 0, m_[3] = 1, m_[4] = 0, m_[5] = 0;
    return Ok;
}

// `out` must not overlap `a` or `b`, since out[0] is written before a[0] is read again. Order
// matters: scaling by 2 then moving by 10 gives out[4] = 10, but moving first gives 10 · 2 = 20.
void Matrix::Compose(const double* a, const double* b, double* out)
{
    // Row vectors: applying a then b is the product a · b.
    out[0] = a[0] * b[0] + a[1] * b[2];
    out[1] = a[0] * b[1] + a[1] * b[3];
    out[2] = a[2] * b[0] + a[3] * b[2];
    out[3] = a[2] * b[1] + a[3] * b[3];
    out[4] = a[4] * b[0] + a[5] * b[2] + b[4];
    out[5] = a[4] * b[1] + a[5] * b[3] + b[5];
}

Status Matrix::Combine(const double* op, MatrixOrder order)
{
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend)
        return Record(InvalidParameter);
    if (!AllFinite(op) || !Invertible(op))
        return Record(InvalidParameter);
    double cur[6];
    for (int i = 0; i < 6; ++i)
        cur[i] = m_[i];
    double out[6];
    // Prepend makes the new operation act on points before the existing transform, append after
    // it.
    if (order == MatrixOrderPrepend)
        Compose(op, cur, out);
    else
        Compose(cur, op, out);
    if (!AllFinite(out) || !Invertible(out))
        return Record(InvalidParameter);
    float f[6];
    for (int i = 0; i < 6; ++i)
        f[i] = Narrow(out[i]);
    // Checked again after narrowing, because rounding to float can make a small determinant
    // vanish. m_ is written only once this passes.
    double fd[6] = {f[0], f[1], f[2], f[3], f[4], f[5]};
    if (!AllFinite(fd) || !Invertible(fd))
        return Record(InvalidParameter);
    for (int i = 0; i < 6; ++i)
        m_[i] = f[i];
    return Ok;
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return Record(InvalidParameter);
    double op[6];
    // Working from a copy lets a matrix be multiplied by itself.
    for (int i = 0; i < 6; ++i)
        op[i] = matrix->m_[i];
    return Combine(op, order);
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order)
{
    double op[6] = {1, 0, 0, 1, offsetX, offsetY};
    return Combine(op, order);
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order)
{
    // A zero factor makes the determinant 0, so Combine refuses it; negative factors mirror and
    // are accepted.
    double op[6] = {scaleX, 0, 0, scaleY, 0, 0};
    return Combine(op, order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    if (!std::isfinite(angle))
        return Record(InvalidParameter);
    double r = double(angle) * kPi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    // Exact values on the quarter turns keep rotated rectangles axis-aligned.
    double q = std::fmod(double(angle), 90.0);
    // In double, cos of 90 degrees comes out near 6e-17 instead of 0. For negative quarter turns
    // fmod gives -0.0, which also compares equal.
    if (q == 0.0) {
        c = std::round(c);
        s = std::round(s);
    }
    double op[6] = {c, s, -s, c, 0, 0};
    return Combine(op, order);
}

Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order)
{
    if (!std::isfinite(angle) || !std::isfinite(center.X) || !std::isfinite(center.Y))
        return Record(InvalidParameter);
    double r = double(angle) * kPi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    if (std::fmod(double(angle), 90.0) == 0.0) {
        c = std::round(c);
        s = std::round(s);
    }
    // Translate(-c), rotate, translate(c), as one operation.
    double cx = center.X, cy = center.Y;
    // The offsets make the centre map to itself. For 90 degrees about (10, 0), c = 0 and s = 1
    // give offsets (10, -10), and (10, 0) goes to (0 + 10, 10 - 10) = (10, 0).
    double op[6] = {c, s, -s, c, cx - (cx * c - cy * s), cy - (cx * s + cy * c)};
    return Combine(op, order);
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    // shearX adds a share of y to x, and shearY a share of x to y. The determinant is 1 - shearX ·
    // shearY, so shearing by (1, 1) is refused.
    double op[6] = {1, shearY, shearX, 1, 0, 0};
    return Combine(op, order);
}

Status Matrix::Invert()
{
    double a = m_[0], b = m_[1], c = m_[2], d = m_[3], e = m_[4], f = m_[5];
    double det = a * d - b * c;
    double cur[6] = {a, b, c, d, e, f};
    if (!Invertible(cur))
        return Record(InvalidParameter);
    // The adjugate over the determinant, with the translation carried back through it. Scale 2
    // with offset 10 has determinant 4 and becomes scale 0.5 with offset -20 / 4 = -5.
    double out[6] = {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    if (!AllFinite(out))
        return Record(InvalidParameter);
    double fd[6];
    for (int i = 0; i < 6; ++i)
        fd[i] = Narrow(out[i]);
    // An invertible matrix can still fail here: a uniform scale of 1e16 inverts to 1e-16, whose
    // determinant is below the cut-off.
    if (!AllFinite(fd) || !Invertible(fd))
        return Record(InvalidParameter);
    for (int i = 0; i < 6; ++i)
        m_[i] = Narrow(out[i]);
    return Ok;
}

BOOL Matrix::IsIdentity() const
{
    return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}

BOOL Matrix::IsInvertible() const
{
    double cur[6] = {m_[0], m_[1], m_[2], m_[3], m_[4], m_[5]};
    return Invertible(cur);
}

BOOL Matrix::Equals(const Matrix* matrix) const
{
    if (!matrix)
        return FALSE;
    // Exact comparison without tolerance, so matrices that differ only by rounding are unequal.
    for (int i = 0; i < 6; ++i)
        if (m_[i] != matrix->m_[i])
            return FALSE;
    return TRUE;
}

Status Matrix::TransformPoints(PointF* pts, INT count) const
{
    if (!pts || count <= 0)
        return Record(InvalidParameter);
    // A first pass that only tests, so one overflowing point leaves the whole array untouched. The
    // second pass must use the same formula for this to hold.
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        float nx = Narrow(m_[0] * x + m_[2] * y + m_[4]);
        float ny = Narrow(m_[1] * x + m_[3] * y + m_[5]);
        if (!std::isfinite(nx) || !std::isfinite(ny))
            return Record(InvalidParameter);
    }
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        pts[i].X = Narrow(m_[0] * x + m_[2] * y + m_[4]);
        pts[i].Y = Narrow(m_[1] * x + m_[3] * y + m_[5]);
    }
    return Ok;
}

Status Matrix::TransformPoints(Point* pts, INT count) const
{
    if (!pts || count <= 0)
        return Record(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        double nx = std::round(m_[0] * x + m_[2] * y + m_[4]);
        double ny = std::round(m_[1] * x + m_[3] * y + m_[5]);
        // Written as a negated less-than so that NaN is refused too; what passes fits the INT
        // conversion below.
        if (!(std::fabs(nx) < 2147483647.0) || !(std::fabs(ny) < 2147483647.0))
            return Record(InvalidParameter);
    }
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        pts[i].X = INT(std::round(m_[0] * x + m_[2] * y + m_[4]));
        pts[i].Y = INT(std::round(m_[1] * x + m_[3] * y + m_[5]));
    }
    return Ok;
}

Status Matrix::TransformVectors(PointF* pts, INT count) const
{
    if (!pts || count <= 0)
        return Record(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        // Vectors are directions, so m_[4] and m_[5] are left out: under a pure translation (3, 4)
        // stays (3, 4).
        if (!std::isfinite(Narrow(m_[0] * x + m_[2] * y)) || !std::isfinite(Narrow(m_[1] * x + m_[3] * y)))
            return Record(InvalidParameter);
    }
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        pts[i].X = Narrow(m_[0] * x + m_[2] * y);
        pts[i].Y = Narrow(m_[1] * x + m_[3] * y);
    }
    return Ok;
}

} // namespace Gdiplus
