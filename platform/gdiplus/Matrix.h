#pragma once
// A 2D affine transform in the drawing layer's row-vector convention: a point is
// the row [x y 1] multiplied on the right by
//
//     | m11 m12 0 |
//     | m21 m22 0 |
//     | dx  dy  1 |
//
// so x' = m11·x + m21·y + dx and y' = m12·x + m22·y + dy. Prepend (the default
// order of every composing call) applies the new operation before the current
// transform: M := Op · M. Append applies it after: M := M · Op.
//
// A call that would make the matrix singular or non-finite is refused with
// InvalidParameter and the matrix keeps its value, so a transform handed to
// Cairo is always finite and invertible.

#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Matrix : public GdiplusBase {
public:
    Matrix();
    // Elements that are non-finite or singular leave the identity and record
    // InvalidParameter.
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    Matrix(const Matrix& other) = default;
    Matrix& operator=(const Matrix& other) = default;

    Matrix* Clone() const;

    // m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* m) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    Status Reset();

    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on screen (the y axis points down).
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    // x' = x + shearX·y, y' = shearY·x + y.
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();

    BOOL IsIdentity() const;
    BOOL IsInvertible() const;
    BOOL Equals(const Matrix* matrix) const;

    // Points get the translation; vectors do not. A result that is not finite
    // fails the whole call and leaves the array untouched.
    Status TransformPoints(PointF* pts, INT count = 1) const;
    Status TransformPoints(Point* pts, INT count = 1) const;
    Status TransformVectors(PointF* pts, INT count = 1) const;

    REAL OffsetX() const { return m_[4]; }
    REAL OffsetY() const { return m_[5]; }

    Status GetLastStatus() const
    {
        Status s = last_;
        last_ = Ok;
        return s;
    }

private:
    // Double-precision product of two element sets (a applied first).
    static void Compose(const double* a, const double* b, double* out);
    Status Combine(const double* op, MatrixOrder order);
    Status Record(Status s) const
    {
        if (s != Ok)
            last_ = s;
        return s;
    }

    REAL m_[6];
    mutable Status last_ = Ok;
};

} // namespace Gdiplus
