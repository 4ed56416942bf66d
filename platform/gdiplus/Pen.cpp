/*
 * Keeps the settings of a stroke and decides whether the pen can draw. Two statuses run side by
 * side: usable_ says whether brush and width together allow drawing, while lastStatus_ holds the
 * latest failure until it is read. The constructors set both, and the setters for width, colour
 * and brush can bring an unusable pen back. Setters test their arguments before storing, so a
 * refused call leaves the earlier setting in place. The pen owns a private clone of its brush, and
 * the dash getters read their lengths through InternalDashes.
 */
#include "platform/gdiplus/Pen.h"

#include "platform/gdiplus/Brush.h"

#include <cmath>

namespace Gdiplus {

namespace {

Status CheckWidth(REAL width)
{
    // Zero passes, since it is a valid hairline width; NaN, infinities, negatives and anything
    // from 1e7 up are refused.
    return IsFiniteReal(width) && width >= 0 && width < 1e7f ? Ok : InvalidParameter;
}

} // namespace

Pen::Pen(const Color& color, REAL width) : width_(width), brush_(new SolidBrush(color))
{
    // A refused width still stays in width_, so usable_ is what tells a drawing caller to skip the
    // pen.
    usable_ = brush_ ? CheckWidth(width) : OutOfMemory;
    lastStatus_ = usable_;
}

Pen::Pen(const Brush* brush, REAL width) : width_(width)
{
    if (brush)
        brush_.reset(brush->Clone());
    // The order matters: a null argument and a failed clone both leave brush_ null, and testing
    // the argument first tells them apart.
    usable_ = !brush ? InvalidParameter : !brush_ ? OutOfMemory : CheckWidth(width);
    lastStatus_ = usable_;
}

Pen::~Pen() = default;

Pen* Pen::Clone() const
{
    Pen* p = brush_ ? new Pen(brush_.get(), width_) : new Pen(Color(), width_);
    if (!p)
        return nullptr;
    p->dashStyle_ = dashStyle_;
    p->customDashes_ = customDashes_;
    p->dashOffset_ = dashOffset_;
    p->dashCap_ = dashCap_;
    p->startCap_ = startCap_;
    p->endCap_ = endCap_;
    p->lineJoin_ = lineJoin_;
    p->miterLimit_ = miterLimit_;
    p->alignment_ = alignment_;
    p->transform_ = transform_;
    // Replaces the constructor's verdict, so the clone of an unusable pen stays unusable despite
    // its default colour brush.
    p->usable_ = usable_;
    return p;
}

Status Pen::SetWidth(REAL width)
{
    if (CheckWidth(width) != Ok)
        return SetStatus(InvalidParameter);
    width_ = width;
    // A good width cures only a bad width. A pen with no brush stays unusable until SetColor or
    // SetBrush supplies one.
    if (usable_ == InvalidParameter && brush_)
        usable_ = Ok;
    return Ok;
}

Status Pen::SetColor(const Color& color)
{
    auto* b = new SolidBrush(color);
    if (!b)
        return SetStatus(OutOfMemory);
    brush_.reset(b);
    // The stored width may still be bad: a pen made with width -1 stays InvalidParameter here
    // until SetWidth is given a valid one.
    if (usable_ != Ok)
        usable_ = CheckWidth(width_);
    return Ok;
}

Status Pen::GetColor(Color* color) const
{
    // The type test must come before the cast below, as other brush types are not SolidBrush
    // objects.
    if (!color || !brush_ || brush_->GetType() != BrushTypeSolidColor)
        return SetStatus(InvalidParameter);
    return static_cast<const SolidBrush*>(brush_.get())->GetColor(color);
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush)
        return SetStatus(InvalidParameter);
    // Cloning before the old brush is released lets a caller pass this pen's own GetBrush()
    // result.
    Brush* b = brush->Clone();
    if (!b)
        return SetStatus(OutOfMemory);
    brush_.reset(b);
    if (usable_ != Ok)
        usable_ = CheckWidth(width_);
    return Ok;
}

// The pointer dies with the next successful SetColor or SetBrush, which replace the brush object.
Brush* Pen::GetBrush() const { return brush_.get(); }

Status Pen::SetDashStyle(DashStyle style)
{
    if (style < DashStyleSolid || style > DashStyleCustom)
        return SetStatus(InvalidParameter);
    // Custom style needs a pattern, so one width on, one off is supplied. A pattern set earlier
    // survives a change to another style and is used again here.
    if (style == DashStyleCustom && customDashes_.empty())
        customDashes_ = {1, 1};
    dashStyle_ = style;
    return Ok;
}

Status Pen::SetDashOffset(REAL offset)
{
    if (!IsFiniteReal(offset))
        return SetStatus(InvalidParameter);
    dashOffset_ = offset;
    return Ok;
}

Status Pen::SetDashPattern(const REAL* dashArray, INT count)
{
    if (!dashArray || count <= 0)
        return SetStatus(InvalidParameter);
    // Every entry is tested before the assignment, so a bad one leaves the old pattern and style
    // intact.
    for (INT i = 0; i < count; ++i)
        if (!IsFiniteReal(dashArray[i]) || dashArray[i] <= 0)
            return SetStatus(InvalidParameter);
    customDashes_.assign(dashArray, dashArray + count);
    dashStyle_ = DashStyleCustom;
    return Ok;
}

INT Pen::GetDashPatternCount() const { return INT(InternalDashes().size()); }

Status Pen::GetDashPattern(REAL* dashArray, INT count) const
{
    std::vector<double> d = InternalDashes();
    // A solid pen has no pattern and is refused. A larger array is fine: dash-dot writes 4 entries
    // and leaves the rest alone.
    if (!dashArray || count < INT(d.size()) || d.empty())
        return SetStatus(InvalidParameter);
    for (size_t i = 0; i < d.size(); ++i)
        dashArray[i] = REAL(d[i]);
    return Ok;
}

Status Pen::SetDashCap(DashCap cap)
{
    if (cap != DashCapFlat && cap != DashCapRound && cap != DashCapTriangle)
        return SetStatus(InvalidParameter);
    dashCap_ = cap;
    return Ok;
}

Status Pen::SetStartCap(LineCap cap)
{
    if (cap < LineCapFlat || cap > LineCapTriangle)
        return SetStatus(InvalidParameter);
    startCap_ = cap;
    return Ok;
}

Status Pen::SetEndCap(LineCap cap)
{
    if (cap < LineCapFlat || cap > LineCapTriangle)
        return SetStatus(InvalidParameter);
    endCap_ = cap;
    return Ok;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    // All three caps are tested before any is stored, so a refusal changes none of them.
    if (startCap < LineCapFlat || startCap > LineCapTriangle || endCap < LineCapFlat || endCap > LineCapTriangle ||
        (dashCap != DashCapFlat && dashCap != DashCapRound && dashCap != DashCapTriangle))
        return SetStatus(InvalidParameter);
    startCap_ = startCap;
    endCap_ = endCap;
    dashCap_ = dashCap;
    return Ok;
}

Status Pen::SetLineJoin(LineJoin join)
{
    if (join < LineJoinMiter || join > LineJoinMiterClipped)
        return SetStatus(InvalidParameter);
    lineJoin_ = join;
    return Ok;
}

Status Pen::SetMiterLimit(REAL limit)
{
    if (!IsFiniteReal(limit))
        return SetStatus(InvalidParameter);
    // Limits below 1 are raised rather than refused: 0.25 and -3 both become 1.
    miterLimit_ = limit < 1 ? 1 : limit;
    return Ok;
}

Status Pen::SetAlignment(PenAlignment alignment)
{
    if (alignment != PenAlignmentCenter && alignment != PenAlignmentInset)
        return SetStatus(InvalidParameter);
    alignment_ = alignment;
    return Ok;
}

Status Pen::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    *matrix = transform_;
    return Ok;
}

Status Pen::SetTransform(const Matrix* matrix)
{
    // A singular matrix is refused, which keeps transform_ invertible.
    if (!matrix || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    transform_ = *matrix;
    return Ok;
}

Status Pen::ResetTransform() { return transform_.Reset(); }

std::vector<double> Pen::InternalDashes() const
{
    switch (dashStyle_) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: return std::vector<double>(customDashes_.begin(), customDashes_.end());
    default: return {};
    }
}

} // namespace Gdiplus
