#pragma once
// Pens: a colour or a brush, a width in world units, dashes, caps and joins.
//
// Defaults are the platform's: flat caps (start, end and dash), miter joins
// with a miter limit of 10, centred alignment, solid.
//
// Dash lengths are multiples of the width: dash 3-1, dot 1-1, dash-dot 3-1-1-1,
// dash-dot-dot 3-1-1-1-1-1; the dash offset is in widths too.
//
// Thin pens: a pen narrower than one device pixel after the world transform
// (width 0 included) is drawn one device pixel wide in its full colour, as the
// platform draws hairlines; its dashes then scale with that one-pixel width, so
// a thin dotted pen shows one pixel on, one off. A negative width is refused
// with InvalidParameter, and a pen holding one draws nothing.

#include "platform/gdiplus/GdiplusTypes.h"
#include "platform/gdiplus/Matrix.h"

#include <memory>
#include <vector>

namespace Gdiplus {

class Brush;

class Pen : public GdiplusBase {
public:
    explicit Pen(const Color& color, REAL width = 1.0f);
    Pen(const Brush* brush, REAL width = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Pen* Clone() const;

    Status SetWidth(REAL width);
    REAL GetWidth() const { return width_; }
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetBrush(const Brush* brush);
    // The pen's brush (a solid brush for a colour pen); owned by the pen.
    Brush* GetBrush() const;

    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return dashStyle_; }
    Status SetDashOffset(REAL offset);
    REAL GetDashOffset() const { return dashOffset_; }
    // Custom pattern, in widths; makes the style DashStyleCustom.
    Status SetDashPattern(const REAL* dashArray, INT count);
    INT GetDashPatternCount() const;
    Status GetDashPattern(REAL* dashArray, INT count) const;
    Status SetDashCap(DashCap cap);
    DashCap GetDashCap() const { return dashCap_; }

    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    LineCap GetStartCap() const { return startCap_; }
    LineCap GetEndCap() const { return endCap_; }
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const { return lineJoin_; }
    Status SetMiterLimit(REAL limit);
    REAL GetMiterLimit() const { return miterLimit_; }
    Status SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const { return alignment_; }

    Status GetTransform(Matrix* matrix) const;
    Status SetTransform(const Matrix* matrix);
    Status ResetTransform();

    Status GetLastStatus() const
    {
        Status s = lastStatus_;
        lastStatus_ = Ok;
        return s;
    }

    // The dash lengths in widths for the current style (empty when solid).
    std::vector<double> InternalDashes() const;
    // Ok when the pen can draw.
    Status InternalStatus() const { return usable_; }

private:
    Status SetStatus(Status s) const
    {
        if (s != Ok)
            lastStatus_ = s;
        return s;
    }

    REAL width_ = 1.0f;
    std::unique_ptr<Brush> brush_;
    DashStyle dashStyle_ = DashStyleSolid;
    std::vector<REAL> customDashes_;
    REAL dashOffset_ = 0;
    DashCap dashCap_ = DashCapFlat;
    LineCap startCap_ = LineCapFlat, endCap_ = LineCapFlat;
    LineJoin lineJoin_ = LineJoinMiter;
    REAL miterLimit_ = 10.0f;
    PenAlignment alignment_ = PenAlignmentCenter;
    Matrix transform_;
    Status usable_ = Ok;
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus
