/*
 * Turns fill brushes into Cairo patterns for a single paint operation: a flat colour, a colour
 * ramp, an image filled in pixel by pixel from an outline, or a repeated tile. Setters check their
 * arguments before storing them, and a constructor that rejects its arguments records a
 * construction status. InternalCreatePattern later reads the stored state together with the paint
 * context and returns a new pattern, or null when the brush or its matrices cannot be used.
 * Pattern matrices run from device space to pattern space, so brush and world transforms are
 * inverted along the way. Path gradient fills also share per-thread scratch tables, which hold
 * results from one fill to the next.
 */
#include "platform/gdiplus/Brush.h"

#include "platform/gdiplus/CairoGeometry.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Image.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Finite(double v) { return std::isfinite(v); }

// Straight, not premultiplied, channels in the range 0 to 1. Alpha comes first, matching the order
// in which ToRgba and Lerp list their results; Cairo's rgba calls take alpha last, so the fields
// are passed by name there.
struct Rgba {
    double a, r, g, b;
};

Rgba ToRgba(ARGB c)
{
    return {((c >> 24) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0};
}

// A plain 2.2 power curve stands for the display response. Halfway between black and white, Lerp
// with gamma on gives 0.5^(1/2.2), about 0.73, where the direct blend gives 0.5.
double ToLinear(double v) { return std::pow(v, 2.2); }
double FromLinear(double v) { return std::pow(v, 1 / 2.2); }

// Straight-colour interpolation; with gamma the colour channels blend in linear
// light.
Rgba Lerp(const Rgba& a, const Rgba& b, double t, bool gamma)
{
    auto ch = [&](double x, double y) {
        if (!gamma)
            return x + (y - x) * t;
        return FromLinear(ToLinear(x) + (ToLinear(y) - ToLinear(x)) * t);
    };
    // Alpha is blended directly even with gamma on, because it is a coverage and not a light
    // level.
    return {a.a + (b.a - a.a) * t, ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// The nearest whole number, halves away from zero (as lround, without the
// library call; v - trunc(v) is exact for every value here).
inline long RoundHalfAway(double v)
{
    // The comparison is negated so that a NaN, which fails every ordered comparison, also takes
    // the lround path instead of being cast to long, which would be undefined.
    if (!(std::fabs(v) < 1e15))
        return std::lround(v);
    // The cast truncates towards zero, so the remainder has the sign of v. For -2.5, t is -2 and f
    // is -0.5, and the result steps down to -3.
    long t = long(v);
    const double f = v - double(t);
    if (f >= 0.5)
        ++t;
    else if (f <= -0.5)
        --t;
    return t;
}

// Blends two packed colours channel by channel without premultiplying. Each channel is rounded and
// then clamped, so a factor outside 0 to 1 saturates instead of spilling into the neighbouring
// channel. From 0x00 to 0xFF at t = 0.5 the value is 127.5, which becomes 128.
ARGB LerpArgb(ARGB a, ARGB b, double t)
{
    auto ch = [t](ARGB x, ARGB y, int shift) {
        double v = double((x >> shift) & 0xFF) + (double((y >> shift) & 0xFF) - double((x >> shift) & 0xFF)) * t;
        return ARGB(std::clamp(RoundHalfAway(v), 0l, 255l)) << shift;
    };
    return ch(a, b, 24) | ch(a, b, 16) | ch(a, b, 8) | ch(a, b, 0);
}

struct Stop {
    double position;
    ARGB color;
};

// Adds the stops to the pattern. Between neighbours that differ in alpha (or
// with gamma on) the straight interpolation is sampled, since Cairo would
// otherwise interpolate premultiplied colour.
void AddStops(cairo_pattern_t* pattern, const std::vector<Stop>& stops, bool gamma)
{
    auto add = [pattern](double pos, const Rgba& c) {
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(pos, 0.0, 1.0), c.r, c.g, c.b, c.a);
    };
    for (size_t i = 0; i < stops.size(); ++i) {
        Rgba c = ToRgba(stops[i].color);
        add(stops[i].position, c);
        if (i + 1 == stops.size())
            break;
        const Stop& next = stops[i + 1];
        double span = next.position - stops[i].position;
        bool straightDiffers = (stops[i].color >> 24) != (next.color >> 24);
        // Two stops at one position form a hard colour edge, so there is nothing to sample between
        // them; Cairo keeps stops of equal offset in the order they were added. With equal alpha
        // and no gamma, Cairo's own interpolation already gives the straight blend.
        if (span <= 0 || !(straightDiffers || gamma))
            continue;
        const int steps = 16;
        Rgba n = ToRgba(next.color);
        // The loop adds the 15 inner samples only, as the outer loop adds both end stops. For a
        // span from 0 to 1 they fall at 1/16, 2/16 and so on up to 15/16.
        for (int k = 1; k < steps; ++k) {
            double t = double(k) / steps;
            add(stops[i].position + span * t, Lerp(c, n, t, gamma));
        }
    }
}

// Accepts finite factors with finite positions in 0 to 1 that never decrease; equal neighbours are
// allowed and make a step. Factors are not range checked here, so LinearGradientBrush::SetBlend
// adds that test itself.
bool ValidBlend(const REAL* factors, const REAL* positions, INT count)
{
    if (!factors || !positions || count < 1)
        return false;
    for (INT i = 0; i < count; ++i) {
        if (!Finite(factors[i]) || !Finite(positions[i]) || positions[i] < 0 || positions[i] > 1)
            return false;
        if (i > 0 && positions[i] < positions[i - 1])
            return false;
    }
    // Two or more points must span the whole ramp, from exactly 0 to exactly 1. A single point may
    // lie anywhere in the range, and the users of the blend treat that case separately.
    if (count >= 2 && (positions[0] != 0.0f || positions[count - 1] != 1.0f))
        return false;
    return true;
}

// A rising edge shaped like the normal distribution's integral, 0 at 0 and 1
// at 1.
double BellRise(double x)
{
    const double k = 2.0; // two standard deviations each side of the middle
    // The curve is cut off at two standard deviations, where the integral has not quite reached
    // its limits. Subtracting lo and dividing by the remaining height stretches it to meet 0 and 1
    // exactly. An x of 0.5 gives 0.5, and 0.25 gives about 0.14.
    double lo = std::erf(-k / std::sqrt(2.0)), hi = std::erf(k / std::sqrt(2.0));
    return (std::erf((x * 2 * k - k) / std::sqrt(2.0)) - lo) / (hi - lo);
}

bool ValidShape(REAL focus, REAL scale)
{
    return Finite(focus) && Finite(scale) && focus >= 0 && focus <= 1 && scale >= 0 && scale <= 1;
}

// Builds a blend that rises from 0 to scale at focus and falls back to 0. Focus 0.25 with scale
// 0.8 gives factors 0, 0.8, 0 at positions 0, 0.25, 1. At focus 0 or 1 one side has no width and
// is left out, leaving two points that still start at 0 and end at 1. Callers check the arguments
// with ValidShape first.
void TriangularShape(REAL focus, REAL scale, std::vector<REAL>* f, std::vector<REAL>* p)
{
    f->clear();
    p->clear();
    if (focus > 0) {
        f->push_back(0);
        p->push_back(0);
    }
    f->push_back(scale);
    p->push_back(focus);
    if (focus < 1) {
        f->push_back(0);
        p->push_back(1);
    }
    if (f->size() == 1) { // a single point needs both ends
        f->insert(f->begin(), scale);
        p->insert(p->begin(), 0);
        (*p)[1] = 1;
    }
}

// Samples the bell in 16 steps on each side of focus that has any width. Focus 0.5 gives 16 rising
// points, the peak and 16 falling points, 33 in all; focus 0 or 1 gives 17. The rising loop stops
// before the peak and the falling loop starts after it, so the peak is stored once.
void BellShape(REAL focus, REAL scale, std::vector<REAL>* f, std::vector<REAL>* p)
{
    f->clear();
    p->clear();
    const int n = 16;
    if (focus > 0)
        for (int i = 0; i < n; ++i) {
            p->push_back(REAL(focus * i / n));
            f->push_back(REAL(scale * BellRise(double(i) / n)));
        }
    p->push_back(focus);
    f->push_back(scale);
    if (focus < 1)
        for (int i = 1; i <= n; ++i) {
            p->push_back(REAL(focus + (1 - focus) * i / n));
            f->push_back(REAL(scale * BellRise(1 - double(i) / n)));
        }
    if (p->size() == 1) {
        f->insert(f->begin(), scale);
        p->insert(p->begin(), 0);
        (*p)[1] = 1;
    }
}

// Blend factor at position p: linear between the given points.
double BlendAt(const std::vector<REAL>& f, const std::vector<REAL>& p, double x)
{
    // With no blend set the factor equals the position, which is the plain linear ramp.
    if (f.empty())
        return x;
    // A lone point acts as the far end of a ramp that starts at 0: factor 1 at position 1 returns
    // x unchanged, and factor 0.5 at position 1 returns x / 2. The 1e-9 floor prevents a division
    // by zero for a point at position 0.
    if (f.size() == 1 || x <= p.front())
        return f.front() * (f.size() == 1 ? x / std::max(1e-9, double(p.front())) : 1.0);
    // The first interval whose end reaches x wins, which settles duplicate positions. With
    // positions 0, 0.5, 0.5, 1 and factors 0, 0.2, 0.8, 1, an x of 0.5 returns 0.2, while 0.6
    // already blends on from the second point and returns 0.84.
    for (size_t i = 1; i < p.size(); ++i)
        if (x <= p[i]) {
            double span = p[i] - p[i - 1];
            double t = span > 0 ? (x - p[i - 1]) / span : 1.0;
            return f[i - 1] + (f[i] - f[i - 1]) * t;
        }
    return f.back();
}

// world_from_device, then brush_from_world, then pattern_from_brush.
bool PatternFromDevice(const BrushPaintContext& ctx, const Matrix& brushToWorld, const cairo_matrix_t& patternFromBrush,
                       cairo_matrix_t* out)
{
    // cairo_matrix_invert works in place, so the inverse is made on a copy and the caller's
    // context stays as it was.
    cairo_matrix_t worldFromDevice = ctx.deviceFromWorld;
    if (cairo_matrix_invert(&worldFromDevice) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t brushFromWorld = detail::ToCairoMatrix(brushToWorld);
    if (cairo_matrix_invert(&brushFromWorld) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t t;
    // cairo_matrix_multiply applies its first operand first. Swapping the operands would apply the
    // brush transform before leaving device space and misplace the pattern under any scaled or
    // rotated world.
    cairo_matrix_multiply(&t, &worldFromDevice, &brushFromWorld);
    cairo_matrix_multiply(out, &t, &patternFromBrush);
    return detail::IsUsableCairoMatrix(*out);
}

} // namespace

// ---------------------------------------------------------------------------

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = color_;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color)
{
    color_ = color;
    return Ok;
}

// A flat colour looks the same at every point, so the paint context and its matrices play no part
// here.
cairo_pattern_t* SolidBrush::InternalCreatePattern(const BrushPaintContext&) const
{
    Rgba c = ToRgba(color_.GetValue());
    return cairo_pattern_create_rgba(c.r, c.g, c.b, c.a);
}

// ---------------------------------------------------------------------------

Status BrushTransform::Get(Matrix* matrix) const
{
    if (!matrix)
        return InvalidParameter;
    *matrix = matrix_;
    return Ok;
}

// A singular matrix is refused because painting has to invert this one to get from world space
// back to brush space. A refused matrix leaves the current one in place.
Status BrushTransform::Set(const Matrix* matrix)
{
    if (!matrix || !matrix->IsInvertible())
        return InvalidParameter;
    matrix_ = *matrix;
    return Ok;
}

// The change is made on a copy and stored only when it succeeds, so a failed call leaves the brush
// transform as it was. Translate, Scale and Rotate follow the same pattern.
Status BrushTransform::Multiply(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return InvalidParameter;
    Matrix m = matrix_;
    Status s = m.Multiply(matrix, order);
    if (s == Ok)
        matrix_ = m;
    return s;
}

Status BrushTransform::Translate(REAL dx, REAL dy, MatrixOrder order)
{
    Matrix m = matrix_;
    Status s = m.Translate(dx, dy, order);
    if (s == Ok)
        matrix_ = m;
    return s;
}

Status BrushTransform::Scale(REAL sx, REAL sy, MatrixOrder order)
{
    Matrix m = matrix_;
    Status s = m.Scale(sx, sy, order);
    if (s == Ok)
        matrix_ = m;
    return s;
}

Status BrushTransform::Rotate(REAL angle, MatrixOrder order)
{
    Matrix m = matrix_;
    Status s = m.Rotate(angle, order);
    if (s == Ok)
        matrix_ = m;
    return s;
}

// ---------------------------------------------------------------------------

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
    : Brush(BrushTypeLinearGradient)
{
    InitFromPoints(p1, p2, c1, c2);
}

LinearGradientBrush::LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2)
    : Brush(BrushTypeLinearGradient)
{
    InitFromPoints(PointF(REAL(p1.X), REAL(p1.Y)), PointF(REAL(p2.X), REAL(p2.Y)), c1, c2);
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient)
{
    // The diagonal modes are the scalable 45° and 135° gradients.
    switch (mode) {
    case LinearGradientModeHorizontal: InitFromRect(rect, c1, c2, 0, false); break;
    case LinearGradientModeVertical: InitFromRect(rect, c1, c2, 90, false); break;
    case LinearGradientModeForwardDiagonal: InitFromRect(rect, c1, c2, 45, true); break;
    case LinearGradientModeBackwardDiagonal: InitFromRect(rect, c1, c2, 135, true); break;
    // The members are still filled in for an unknown mode, so the getters have defined values to
    // return, but the failed construction status makes InternalCreatePattern return null.
    default: InitFromRect(rect, c1, c2, 0, false); constructionStatus_ = lastStatus_ = InvalidParameter; break;
    }
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode)
    : LinearGradientBrush(RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height)), c1, c2, mode)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, REAL angle,
                                         BOOL isAngleScalable)
    : Brush(BrushTypeLinearGradient)
{
    InitFromRect(rect, c1, c2, angle, isAngleScalable != FALSE);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, REAL angle,
                                         BOOL isAngleScalable)
    : LinearGradientBrush(RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height)), c1, c2, angle,
                          isAngleScalable)
{
}

// Computes the affine map from brush space to ramp space, where x runs from 0 at the first colour
// to 1 at the second. The ramp is made just long enough for the box's extreme corners along the
// gradient direction to land on 0 and 1.
void LinearGradientBrush::InitFromRect(const RectF& rect, const Color& c1, const Color& c2, double angle, bool scalable)
{
    colors_[0] = c1;
    colors_[1] = c2;
    rect_ = rect;
    cairo_matrix_init_identity(&rampFromBrush_);
    // An empty or non-finite box is stopped before the divisions below. The ramp stays the
    // identity set above, and the construction status keeps it from being painted.
    if (!Finite(rect.X) || !Finite(rect.Y) || !Finite(rect.Width) || !Finite(rect.Height) || rect.Width <= 0 ||
        rect.Height <= 0 || !Finite(angle)) {
        constructionStatus_ = lastStatus_ = InvalidParameter;
        return;
    }
    double a = angle * kPi / 180.0;
    double dx = std::cos(a), dy = std::sin(a);
    // Work in a space where the box is [0,w]x[0,h], or the unit square when
    // the angle scales with the box.
    double w = scalable ? 1.0 : rect.Width, h = scalable ? 1.0 : rect.Height;
    // Each corner is projected on the direction (dx, dy), and the extremes give the ramp's start
    // and length. A 100 x 50 box at 45 degrees without scaling projects to 0, 70.7, 35.4 and
    // 106.1, so the length is 106.1. With scaling, the unit square's two side corners both land at
    // the middle, so the halfway colour runs from corner to corner whatever the box's proportions.
    double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    double lo = 1e300, hi = -1e300;
    for (auto& c : corners) {
        double p = c[0] * dx + c[1] * dy;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    // This cannot be zero: the direction is a unit vector and both sides of the box are positive.
    // At 135 degrees lo is negative, about -0.71 for the unit square, which is why the ramp needs
    // the -lo / len offset.
    double len = hi - lo;
    // local = (brush - origin) / (scale); t = (local . d - lo) / len; s = local x d.
    double sx = scalable ? 1.0 / rect.Width : 1.0, sy = scalable ? 1.0 / rect.Height : 1.0;
    cairo_matrix_t local;
    cairo_matrix_init(&local, sx, 0, 0, sy, -rect.X * sx, -rect.Y * sy);
    cairo_matrix_t ramp;
    // The second output, s, runs across the gradient and does not affect the colour. It is kept so
    // that the matrix stays invertible.
    cairo_matrix_init(&ramp, dx / len, -dy, dy / len, dx, -lo / len, 0);
    cairo_matrix_multiply(&rampFromBrush_, &local, &ramp);
}

// Sets the ramp so that p1 maps to 0 and p2 to 1 along x. From (10, 0) to (30, 0) the vector is
// (20, 0) and its squared length 400, so x is scaled by 0.05 and shifted by -0.5: 10 gives 0 and
// 30 gives 1.
void LinearGradientBrush::InitFromPoints(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
{
    colors_[0] = c1;
    colors_[1] = c2;
    cairo_matrix_init_identity(&rampFromBrush_);
    double vx = double(p2.X) - p1.X, vy = double(p2.Y) - p1.Y;
    double len2 = vx * vx + vy * vy;
    // Coincident points leave no direction to run along. The negated comparison also catches a NaN
    // length, and the finite test an infinite one.
    if (!Finite(p1.X) || !Finite(p1.Y) || !Finite(p2.X) || !Finite(p2.Y) || !(len2 > 0) || !Finite(len2)) {
        constructionStatus_ = lastStatus_ = InvalidParameter;
        return;
    }
    // The box spanned by the two points, reported by GetRectangle. A horizontal or vertical
    // gradient gives it zero height or width, which is not an error for this form of construction.
    rect_ = RectF(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), REAL(std::fabs(vx)), REAL(std::fabs(vy)));
    // t = (P - p1) . v / |v|^2, s = (P - p1) x v / |v|^2.
    cairo_matrix_init(&rampFromBrush_, vx / len2, -vy / len2, vy / len2, vx / len2, 0, 0);
    double x0 = -(p1.X * vx + p1.Y * vy) / len2, y0 = -(-p1.X * vy + p1.Y * vx) / len2;
    rampFromBrush_.x0 = x0;
    rampFromBrush_.y0 = y0;
}

Status LinearGradientBrush::SetLinearColors(const Color& c1, const Color& c2)
{
    colors_[0] = c1;
    colors_[1] = c2;
    return Ok;
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors)
        return SetStatus(InvalidParameter);
    colors[0] = colors_[0];
    colors[1] = colors_[1];
    return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = rect_;
    return Ok;
}

Status LinearGradientBrush::GetRectangle(Rect* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = Rect(INT(std::lround(rect_.X)), INT(std::lround(rect_.Y)), INT(std::lround(rect_.Width)),
                 INT(std::lround(rect_.Height)));
    return Ok;
}

// Blend factors and preset colours exclude each other: storing one kind clears the other, here and
// in the other setters of this group. The checks come first, so a refused call leaves the previous
// setting whole.
Status LinearGradientBrush::SetBlend(const REAL* factors, const REAL* positions, INT count)
{
    if (!ValidBlend(factors, positions, count))
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (factors[i] < 0 || factors[i] > 1)
            return SetStatus(InvalidParameter);
    blendFactors_.assign(factors, factors + count);
    blendPositions_.assign(positions, positions + count);
    presetColors_.clear();
    presetPositions_.clear();
    return Ok;
}

// With no blend set this reports 1, matching the single default pair that GetBlend then writes.
// Callers can therefore size their buffers from this count in either case.
INT LinearGradientBrush::GetBlendCount() const { return blendFactors_.empty() ? 1 : INT(blendFactors_.size()); }

Status LinearGradientBrush::GetBlend(REAL* factors, REAL* positions, INT count) const
{
    if (!factors || !positions || count < GetBlendCount())
        return SetStatus(InvalidParameter);
    if (blendFactors_.empty()) {
        factors[0] = 1;
        positions[0] = 0;
        return Ok;
    }
    std::copy(blendFactors_.begin(), blendFactors_.end(), factors);
    std::copy(blendPositions_.begin(), blendPositions_.end(), positions);
    return Ok;
}

Status LinearGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    TriangularShape(focus, scale, &blendFactors_, &blendPositions_);
    presetColors_.clear();
    presetPositions_.clear();
    return Ok;
}

Status LinearGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    BellShape(focus, scale, &blendFactors_, &blendPositions_);
    presetColors_.clear();
    presetPositions_.clear();
    return Ok;
}

Status LinearGradientBrush::SetInterpolationColors(const Color* colors, const REAL* positions, INT count)
{
    // Preset colours need at least two stops, and the position rules match those of a blend:
    // within 0 to 1, never decreasing, first exactly 0 and last exactly 1.
    if (!colors || !positions || count < 2)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!Finite(positions[i]) || positions[i] < 0 || positions[i] > 1 || (i && positions[i] < positions[i - 1]))
            return SetStatus(InvalidParameter);
    if (positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return SetStatus(InvalidParameter);
    presetColors_.assign(colors, colors + count);
    presetPositions_.assign(positions, positions + count);
    blendFactors_.clear();
    blendPositions_.clear();
    return Ok;
}

INT LinearGradientBrush::GetInterpolationColorCount() const { return INT(presetColors_.size()); }

Status LinearGradientBrush::GetInterpolationColors(Color* colors, REAL* positions, INT count) const
{
    // Asking for preset colours when none are set is an error here, unlike GetBlend, which falls
    // back to a default pair.
    if (!colors || !positions || presetColors_.empty() || count < INT(presetColors_.size()))
        return SetStatus(InvalidParameter);
    std::copy(presetColors_.begin(), presetColors_.end(), colors);
    std::copy(presetPositions_.begin(), presetPositions_.end(), positions);
    return Ok;
}

Status LinearGradientBrush::SetGammaCorrection(BOOL useGammaCorrection)
{
    gamma_ = useGammaCorrection ? TRUE : FALSE;
    return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    // A linear gradient has no clamped form on the platform.
    if (wrapMode < WrapModeTile || wrapMode > WrapModeTileFlipXY)
        return SetStatus(InvalidParameter);
    wrap_ = wrapMode;
    return Ok;
}

// Builds the ramp as a pattern along the unit x axis and lets the matrix place it in device space.
// Preset colours take precedence, then blend factors mixed from the two end colours, then the two
// end colours alone.
cairo_pattern_t* LinearGradientBrush::InternalCreatePattern(const BrushPaintContext& ctx) const
{
    if (constructionStatus_ != Ok)
        return nullptr;
    cairo_matrix_t m;
    if (!PatternFromDevice(ctx, transform_.matrix(), rampFromBrush_, &m))
        return nullptr;
    // A pixel centre exactly on the box's start edge must get colour 1, not
    // wrap round to colour 2 by a rounding error: nudge the ramp forward by a
    // negligible fraction of its length.
    m.x0 += 1e-4;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 1, 0);
    std::vector<Stop> stops;
    if (!presetColors_.empty()) {
        for (size_t i = 0; i < presetColors_.size(); ++i)
            stops.push_back({presetPositions_[i], presetColors_[i].GetValue()});
    } else if (!blendFactors_.empty()) {
        for (size_t i = 0; i < blendFactors_.size(); ++i)
            stops.push_back({blendPositions_[i], LerpArgb(colors_[0].GetValue(), colors_[1].GetValue(), blendFactors_[i])});
        // One blend point means one colour everywhere: a factor of 0.25 paints the mix a quarter
        // of the way to the second colour. The added stop closes the ramp at 1 with that same
        // colour.
        if (stops.size() == 1)
            stops.push_back({1.0, stops[0].color});
    } else {
        stops = {{0.0, colors_[0].GetValue()}, {1.0, colors_[1].GetValue()}};
    }
    AddStops(pattern, stops, gamma_);
    // A ramp varies along one axis only, so the three flip modes all come down to the same
    // mirrored repeat.
    cairo_pattern_set_extend(pattern, wrap_ == WrapModeTile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_REFLECT);
    cairo_pattern_set_matrix(pattern, &m);
    return pattern;
}

// ---------------------------------------------------------------------------

PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : Brush(BrushTypePathGradient)
{
    // A null path and a path with too few points report different statuses: InvalidParameter for
    // the first, OutOfMemory for the second. The point-array constructors make the same
    // distinction.
    if (!path || path->GetPointCount() < 2) {
        constructionStatus_ = lastStatus_ = path ? OutOfMemory : InvalidParameter;
        return;
    }
    path_.reset(path->Clone());
    if (!path_) {
        constructionStatus_ = lastStatus_ = OutOfMemory;
        return;
    }
    InitOutline(path_->Points(), path_->Types(), path_->GetFillMode());
}

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode) : Brush(BrushTypePathGradient)
{
    wrap_ = wrapMode;
    if (!points || count < 2) {
        constructionStatus_ = lastStatus_ = points ? OutOfMemory : InvalidParameter;
        return;
    }
    path_.reset(new GraphicsPath());
    if (!path_ || path_->AddPolygon(points, count) != Ok || path_->GetPointCount() < 2) {
        constructionStatus_ = lastStatus_ = InvalidParameter;
        return;
    }
    InitOutline(path_->Points(), path_->Types(), path_->GetFillMode());
}

PathGradientBrush::PathGradientBrush(const Point* points, INT count, WrapMode wrapMode) : Brush(BrushTypePathGradient)
{
    wrap_ = wrapMode;
    if (!points || count < 2) {
        constructionStatus_ = lastStatus_ = points ? OutOfMemory : InvalidParameter;
        return;
    }
    std::vector<PointF> pts;
    for (INT i = 0; i < count; ++i)
        pts.emplace_back(REAL(points[i].X), REAL(points[i].Y));
    path_.reset(new GraphicsPath());
    if (!path_ || path_->AddPolygon(pts.data(), count) != Ok || path_->GetPointCount() < 2) {
        constructionStatus_ = lastStatus_ = InvalidParameter;
        return;
    }
    InitOutline(path_->Points(), path_->Types(), path_->GetFillMode());
}

PathGradientBrush::~PathGradientBrush() = default;

// The path is cloned so that each brush owns its own outline. If the clone fails while the source
// had a path, the copy is marked as failed and will not paint.
PathGradientBrush::PathGradientBrush(const PathGradientBrush& o)
    : Brush(o), path_(o.path_ ? o.path_->Clone() : nullptr), outlinePoints_(o.outlinePoints_), center_(o.center_),
      centerColor_(o.centerColor_), surround_(o.surround_), focusX_(o.focusX_), focusY_(o.focusY_),
      blendFactors_(o.blendFactors_), blendPositions_(o.blendPositions_), wrap_(o.wrap_), transform_(o.transform_)
{
    if (o.path_ && !path_)
        constructionStatus_ = OutOfMemory;
}

// Sets the default centre to the middle of the points' bounding box, not their centroid: the
// triangle (0, 0), (10, 0), (0, 10) gets (5, 5). Bezier control points count as well, since the
// stored points are used without looking at their types. The sums are made in double, so two large
// coordinates do not overflow.
void PathGradientBrush::InitOutline(const std::vector<PointF>& points, const std::vector<BYTE>&, FillMode)
{
    outlinePoints_ = points;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const PointF& p : points) {
        if (!Finite(p.X) || !Finite(p.Y)) {
            constructionStatus_ = lastStatus_ = InvalidParameter;
            return;
        }
        minX = std::min(minX, double(p.X));
        maxX = std::max(maxX, double(p.X));
        minY = std::min(minY, double(p.Y));
        maxY = std::max(maxY, double(p.Y));
    }
    center_ = PointF(REAL((minX + maxX) / 2), REAL((minY + maxY) / 2));
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    centerColor_ = color;
    return Ok;
}

Status PathGradientBrush::GetCenterColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = centerColor_;
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    if (!Finite(point.X) || !Finite(point.Y))
        return SetStatus(InvalidParameter);
    center_ = point;
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const Point& point) { return SetCenterPoint(PointF(REAL(point.X), REAL(point.Y))); }

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point)
        return SetStatus(InvalidParameter);
    *point = center_;
    return Ok;
}

// At least one colour is required because painting reads the first entry and indexes up to the
// last without testing for an empty list. Fewer colours than points is allowed; FlattenOutline
// gives the remaining points the last colour.
Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    if (!colors || !count || *count < 1 || *count > GetPointCount())
        return SetStatus(InvalidParameter);
    surround_.assign(colors, colors + *count);
    return Ok;
}

// On entry the count is the room in the caller's array, on return the number of colours written. A
// buffer that is too small is refused before anything is copied.
Status PathGradientBrush::GetSurroundColors(Color* colors, INT* count) const
{
    if (!colors || !count || *count < INT(surround_.size()))
        return SetStatus(InvalidParameter);
    std::copy(surround_.begin(), surround_.end(), colors);
    *count = INT(surround_.size());
    return Ok;
}

Status PathGradientBrush::SetFocusScales(REAL xScale, REAL yScale)
{
    if (!Finite(xScale) || !Finite(yScale) || xScale < 0 || yScale < 0 || xScale > 1 || yScale > 1)
        return SetStatus(InvalidParameter);
    focusX_ = xScale;
    focusY_ = yScale;
    return Ok;
}

Status PathGradientBrush::GetFocusScales(REAL* xScale, REAL* yScale) const
{
    if (!xScale || !yScale)
        return SetStatus(InvalidParameter);
    *xScale = focusX_;
    *yScale = focusY_;
    return Ok;
}

Status PathGradientBrush::SetBlend(const REAL* factors, const REAL* positions, INT count)
{
    if (!ValidBlend(factors, positions, count))
        return SetStatus(InvalidParameter);
    blendFactors_.assign(factors, factors + count);
    blendPositions_.assign(positions, positions + count);
    return Ok;
}

Status PathGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    TriangularShape(focus, scale, &blendFactors_, &blendPositions_);
    return Ok;
}

Status PathGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    BellShape(focus, scale, &blendFactors_, &blendPositions_);
    return Ok;
}

Status PathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    if (wrapMode < WrapModeTile || wrapMode > WrapModeClamp)
        return SetStatus(InvalidParameter);
    wrap_ = wrapMode;
    return Ok;
}

Status PathGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect || !path_)
        return SetStatus(InvalidParameter);
    return path_->GetBounds(rect);
}

namespace {

struct OutlineVertex {
    double x, y;
    ARGB color;
};

// The outline's figures flattened in device space, each vertex with its
// surround colour.
std::vector<std::vector<OutlineVertex>> FlattenOutline(const std::vector<PointF>& pts, const std::vector<BYTE>& types,
                                                       const cairo_matrix_t& m, const std::vector<Color>& surround)
{
    std::vector<std::vector<OutlineVertex>> figures;
    // Points past the end of the colour list take its last colour: two colours on four points give
    // first, second, second, second.
    auto colorAt = [&](size_t i) { return surround[std::min(i, surround.size() - 1)].GetValue(); };
    auto dev = [&](size_t i, double* x, double* y) {
        *x = pts[i].X;
        *y = pts[i].Y;
        cairo_matrix_transform_point(&m, x, y);
    };
    for (size_t i = 0; i < pts.size(); ++i) {
        BYTE kind = types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart || figures.empty())
            figures.emplace_back();
        double x, y;
        // A curve takes three points: two controls and an end. A run without all three, or without
        // a vertex to start from, falls to the branch below, which treats the point as a plain
        // corner.
        if (kind == PathPointTypeBezier && i + 2 < pts.size() && !figures.back().empty()) {
            double x0 = figures.back().back().x, y0 = figures.back().back().y, x1, y1, x2, y2, x3, y3;
            dev(i, &x1, &y1);
            dev(i + 1, &x2, &y2);
            dev(i + 2, &x3, &y3);
            double len = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x1, y2 - y1) + std::hypot(x3 - x2, y3 - y2);
            // The segment count grows with the square root of the control polygon's length in
            // device pixels: 100 pixels give 20 segments, and from 1024 pixels on the limit of 64
            // holds. Measuring in device space keeps curves smooth when the world is scaled up.
            int n = std::clamp(int(std::sqrt(len) * 2), 2, 64);
            // Colour runs from the previous vertex to the curve's end point. The two control
            // points occupy places in the colour list, but their colours are not used.
            ARGB c0 = figures.back().back().color, c3 = colorAt(i + 2);
            for (int k = 1; k <= n; ++k) {
                double t = double(k) / n, u = 1 - t;
                double bx = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
                double by = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
                figures.back().push_back({bx, by, LerpArgb(c0, c3, t)});
            }
            // Skips the other two points of the curve; the loop's own increment steps over the
            // first.
            i += 2;
        } else {
            dev(i, &x, &y);
            figures.back().push_back({x, y, colorAt(i)});
        }
    }
    return figures;
}

// What a path-gradient fill works in, kept per thread from one fill to the
// next: the polar tables of the outline and the colour table along a ray,
// and the last colour image when nothing else holds it any more (a fill of
// the same size paints every pixel of it again).
struct PathGradientScratch {
    std::vector<float> radius, pa, pb;
    std::vector<unsigned char> crossings;
    std::vector<ARGB> edgeColor;
    std::vector<uint32_t> lut;
    ARGB lutSurround = 0, lutCentre = 0;
    std::vector<REAL> lutFactors, lutPositions;
    cairo_surface_t* image = nullptr;
    PathGradientScratch() = default;
    // Copying is disabled because the destructor releases the one reference held in image; a copy
    // would release it a second time.
    PathGradientScratch(const PathGradientScratch&) = delete;
    PathGradientScratch& operator=(const PathGradientScratch&) = delete;
    ~PathGradientScratch()
    {
        if (image)
            cairo_surface_destroy(image);
    }
    // A w x h colour image of our own, the kept one when it is free.
    cairo_surface_t* Image(int w, int h)
    {
        // A count other than 1 means a pattern from an earlier fill still uses the pixels, and
        // writing to them would change that pattern. The scratch then drops its own reference and
        // starts a new image; the old one lives until its last holder lets go.
        if (image && (cairo_surface_get_reference_count(image) != 1 || cairo_image_surface_get_width(image) != w ||
                      cairo_image_surface_get_height(image) != h)) {
            cairo_surface_destroy(image);
            image = nullptr;
        }
        if (!image) {
            image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(image);
                image = nullptr;
                return nullptr;
            }
        }
        cairo_surface_flush(image);
        // The caller receives a reference of its own and must release it, while the scratch keeps
        // the first. The pixels may still hold the previous fill, so the caller has to write all
        // of them.
        return cairo_surface_reference(image);
    }
};

// One set per thread, so fills on different threads need no lock for these buffers.
thread_local PathGradientScratch tScratch;

} // namespace

cairo_pattern_t* PathGradientBrush::InternalCreatePattern(const BrushPaintContext& ctx) const
{
    if (constructionStatus_ != Ok || !path_)
        return nullptr;
    cairo_matrix_t brushToWorld = detail::ToCairoMatrix(transform_.matrix());
    cairo_matrix_t deviceFromBrush;
    // Applies the brush transform first and the world transform second, which takes outline and
    // centre straight to device pixels. Everything below, distances included, is measured in those
    // pixels.
    cairo_matrix_multiply(&deviceFromBrush, &brushToWorld, &ctx.deviceFromWorld);
    if (!detail::IsUsableCairoMatrix(deviceFromBrush))
        return nullptr;

    auto figures = FlattenOutline(path_->Points(), path_->Types(), deviceFromBrush, surround_);
    double cx = center_.X, cy = center_.Y;
    cairo_matrix_transform_point(&deviceFromBrush, &cx, &cy);
    // Device pixel (i, j) is sampled at its centre (i + 0.5, j + 0.5).

    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (auto& f : figures)
        for (auto& v : f) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    // Limits values to what an int can hold before floor and ceil are cast, since casting a larger
    // double to int is undefined.
    auto bounded = [](double v) { return std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0.0; };
    // An outline without points leaves the minimum above the maximum. Nothing to paint is not a
    // failure, so the result is a transparent pattern and not null.
    if (!std::isfinite(cx) || !std::isfinite(cy) || minX > maxX || minY > maxY)
        return cairo_pattern_create_rgba(0, 0, 0, 0);
    // The image covers only the overlap of the outline's box with the context's pixel range,
    // rounded outwards so that partly covered pixels are included. Edges at 10.3 and 20.6 give
    // pixels 10 up to but not including 21, a width of 11.
    int bx0 = std::max(ctx.x0, int(std::floor(bounded(minX)))), by0 = std::max(ctx.y0, int(std::floor(bounded(minY))));
    int bx1 = std::min(ctx.x1, int(std::ceil(bounded(maxX)))), by1 = std::min(ctx.y1, int(std::ceil(bounded(maxY))));
    int w = bx1 - bx0, h = by1 - by0;
    // The product is taken in double because w * h could overflow an int before it was compared
    // with the limit.
    if (w <= 0 || h <= 0 || double(w) * h > double(kMaxImagePixels))
        return cairo_pattern_create_rgba(0, 0, 0, 0);

    // The outline as a polar function about the centre. Directions are binned
    // by their diamond angle (monotonic in the true angle, and cheap per
    // pixel); each bin keeps the outermost crossing of its ray with the
    // outline, and the outline colour there.
    const int bins = 4096;
    const float binsPerUnit = bins / 4.0f;
    PathGradientScratch& scratch = tScratch;
    std::vector<float>& radius = scratch.radius;
    std::vector<unsigned char>& crossings = scratch.crossings;
    std::vector<ARGB>& edgeColor = scratch.edgeColor;
    radius.assign(bins, 0.0f);
    crossings.assign(bins, 0);
    // A bin whose ray never meets the outline keeps this colour and a radius of 0, which makes its
    // pixels plain edge colour further down.
    edgeColor.assign(bins, surround_.front().GetValue());
    // Diamond angle from 0 to 4, one unit per quadrant: (1, 0) gives 0, (0, 1) gives 1, (-1, 0)
    // gives 2, (0, -1) gives 3 and (1, -1) gives 3.5. It must not be called with (0, 0), which
    // would divide zero by zero.
    auto key = [](double x, double y) {
        if (y >= 0)
            return x >= 0 ? y / (x + y) : 1 - x / (-x + y);
        return x < 0 ? 2 - y / (-x - y) : 3 + x / (x - y);
    };
    // Each bin's direction (the middle of its diamond angle) and length, the
    // same for every fill.
    struct Directions {
        double x[bins], y[bins], length[bins];
        Directions()
        {
            for (int k = 0; k < bins; ++k) {
                const double at = (k + 0.5) / (bins / 4.0f);
                const int q = int(std::floor(at)) & 3;
                const double f = at - std::floor(at);
                // The inverse of key: the quadrant and the fraction give a point on the diamond
                // |x| + |y| = 1. These vectors are not of unit length, so length is needed to turn
                // a multiple of one into pixels.
                switch (q) {
                case 0: x[k] = 1 - f; y[k] = f; break;
                case 1: x[k] = -f; y[k] = 1 - f; break;
                case 2: x[k] = f - 1; y[k] = -f; break;
                default: x[k] = f; y[k] = f - 1; break;
                }
                length[k] = std::hypot(x[k], y[k]);
            }
        }
    };
    static const Directions directions;
    for (auto& f : figures) {
        size_t n = f.size();
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            const OutlineVertex& a = f[i];
            // The last vertex joins the first, so an open figure is closed just as a fill would
            // close it.
            const OutlineVertex& b = f[(i + 1) % n];
            double ax = a.x - cx, ay = a.y - cy, bx = b.x - cx, by = b.y - cy, ex = b.x - a.x, ey = b.y - a.y;
            // Edges of zero length have no direction, and an end that lies on the centre has no
            // angle, so key could not be used on it.
            if ((ex == 0 && ey == 0) || (ax == 0 && ay == 0) || (bx == 0 && by == 0) ||
                !std::isfinite(ax + ay + bx + by + ex + ey))
                continue;
            double ka = key(ax, ay), kb = key(bx, by);
            double sweep = kb - ka;
            // Seen from the centre an edge spans at most half a turn, which is 2 units, so a
            // larger difference means it crosses the 4 to 0 seam. From 3.9 to 0.1 the raw sweep is
            // -3.8, corrected to 0.2, and the range becomes 3.9 to 4.1.
            if (sweep > 2) sweep -= 4;
            if (sweep < -2) sweep += 4;
            double lo = std::min(ka, ka + sweep), hi = std::max(ka, ka + sweep);
            // A bin's ray lies at its middle, hence the -0.5. Rounding outwards may take in a bin
            // the edge does not reach; the test on s rejects it.
            int k0 = int(std::floor(lo * binsPerUnit - 0.5));
            int k1 = int(std::ceil(hi * binsPerUnit - 0.5));
            for (int k = k0; k <= k1; ++k) {
                // Brings indices past the seam back into range. The remainder of a negative number
                // is negative in C++, so bins is added before the second remainder: -1 becomes
                // 4095.
                int kk = ((k % bins) + bins) % bins;
                const double dx = directions.x[kk], dy = directions.y[kk];
                // Solves t * d = a + s * e for the point where the ray d meets the edge e. A
                // denominator near zero means that the two are parallel and have no single meeting
                // point.
                double denom = dx * ey - dy * ex;
                if (std::fabs(denom) < 1e-12)
                    continue;
                double t = (ax * ey - ay * ex) / denom; // along (dx, dy)
                double s = (ax * dy - ay * dx) / denom; // along the edge
                // The range of s includes 0 but not 1, so a corner shared by two edges is counted
                // once. Counting it twice would make a convex outline fail the star-shape test. A
                // negative t lies behind the centre, on the opposite ray.
                if (s < 0 || s >= 1 || t < 0)
                    continue;
                double r = t * directions.length[kk];
                // The count stops at 255 instead of wrapping round, since a wrapped count could
                // come out as 1 and pass for a single crossing.
                if (crossings[kk] < 255)
                    ++crossings[kk];
                if (r > radius[kk]) {
                    radius[kk] = float(r);
                    edgeColor[kk] = a.color == b.color ? a.color : LerpArgb(a.color, b.color, s);
                }
            }
        }
    }
    // Star-shaped about the centre: every ray leaves the outline once, so the
    // polar test alone decides inside and outside.
    bool starShaped = true;
    for (unsigned char c : crossings)
        if (c != 1) {
            starShaped = false;
            break;
        }

    // Per bin: p = a - d * b, with p 0 on the outline and 1 where the focus
    // region (the outline scaled about the centre) begins.
    std::vector<float>& pa = scratch.pa;
    std::vector<float>& pb = scratch.pb;
    pa.resize(bins);
    pb.resize(bins);
    for (int k = 0; k < bins; ++k) {
        const double dx = directions.x[k], dy = directions.y[k], len = directions.length[k];
        // q is the fraction of the radius taken up by the focus region in this direction. With
        // scales of 0.5 and 0 it is 0.5 along x and 0 along y.
        double q = focusX_ == 0 && focusY_ == 0
                       ? 0.0
                       : std::sqrt(focusX_ * focusX_ * dx * dx / (len * len) + focusY_ * focusY_ * dy * dy / (len * len));
        double inv = radius[k] > 0 ? 1.0 / radius[k] : 0.0;
        // Stretches the ramp so that it reaches 1 at the focus region's edge. With radius 80 and q
        // = 0.5, scale is 2, pa is 2 and pb is 0.025: distance 80 gives 0, 40 gives 1, and 20
        // gives 1.5, clamped later. When q reaches 1 a large finite slope replaces the division by
        // zero.
        double scale = q < 1 ? 1.0 / (1 - q) : 1e6;
        pa[k] = radius[k] > 0 ? float(scale) : 0.0f;
        pb[k] = float(inv * scale);
    }

    cairo_surface_t* image = scratch.Image(w, h);
    if (!image)
        return nullptr;
    unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    const ARGB cc = centerColor_.GetValue();
    // When all surround colours are equal, a pixel's colour depends on p alone, so one table can
    // replace the per-pixel blend.
    bool oneSurround = true;
    for (const Color& c : surround_)
        oneSurround = oneSurround && c.GetValue() == surround_.front().GetValue();
    // The colour along a ray as a table over p (blend included).
    const int lutSize = 1024;
    std::vector<uint32_t>& lut = scratch.lut;
    if (oneSurround) {
        // The table of the last fill serves again for the same colours and
        // blend.
        const bool same = lut.size() == size_t(lutSize + 1) && scratch.lutSurround == surround_.front().GetValue() &&
                          scratch.lutCentre == cc && scratch.lutFactors == blendFactors_ &&
                          scratch.lutPositions == blendPositions_;
        if (!same) {
            // The extra entry gives p = 1 a place of its own: index 1024 holds the full centre
            // value.
            lut.resize(lutSize + 1);
            for (int i = 0; i <= lutSize; ++i) {
                double p = double(i) / lutSize;
                // Cairo's ARGB32 pixels are premultiplied, so the straight blend is finished first
                // and converted when it is stored.
                lut[i] = detail::PremultiplyArgb(LerpArgb(surround_.front().GetValue(), cc,
                                                          BlendAt(blendFactors_, blendPositions_, p)));
            }
            // These record what the table was built from and must change together with it;
            // otherwise a later fill would match old keys and paint with the wrong colours.
            scratch.lutSurround = surround_.front().GetValue();
            scratch.lutCentre = cc;
            scratch.lutFactors = blendFactors_;
            scratch.lutPositions = blendPositions_;
        }
    }
    // A single factor of 1 at position 1 makes BlendAt return its input, so the call can be
    // skipped for every pixel.
    const bool linearBlend = blendFactors_.size() == 1 && blendFactors_[0] == 1.0f && blendPositions_[0] == 1.0f;
    const float cA = float(cc >> 24), cR = float((cc >> 16) & 0xFF), cG = float((cc >> 8) & 0xFF), cB = float(cc & 0xFF);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may be larger than w * 4, so the row is found on the byte
        // pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        float py = float(by0 + y + 0.5 - cy);
        for (int x = 0; x < w; ++x) {
            float px = float(bx0 + x + 0.5 - cx);
            float ax = std::fabs(px), ay = std::fabs(py);
            float sum = ax + ay;
            float k;
            // The centre itself has no direction. Any bin will do there, and bin 0 avoids dividing
            // zero by zero. The branches below repeat key in float, so pixels and outline edges
            // agree on their bins.
            if (sum == 0)
                k = 0;
            else if (py >= 0)
                k = px >= 0 ? py / sum : 1 + ax / sum;
            else
                k = px < 0 ? 2 + ay / sum : 3 + px / sum;
            int bin = int(k * binsPerUnit);
            // Just below the positive x axis, float rounding can bring k up to 4.0, which would
            // index one past the last bin.
            bin = bin >= bins ? bins - 1 : bin;
            float d = std::sqrt(px * px + py * py);
            float p = pa[bin] - d * pb[bin];
            // Pixels beyond the outline come out negative and take the edge colour; pixels within
            // the focus region exceed 1 and take the centre colour.
            p = p < 0 ? 0 : p > 1 ? 1 : p;
            if (oneSurround) {
                row[x] = lut[int(p * lutSize + 0.5f)];
                continue;
            }
            float f = linearBlend ? p : float(BlendAt(blendFactors_, blendPositions_, p));
            ARGB ec = edgeColor[bin];
            // Edge and centre are blended as straight colours in 0 to 255 and multiplied by alpha
            // afterwards. Multiplying first would darken or tint the blend where the two alphas
            // differ.
            float a = float(ec >> 24) + (cA - float(ec >> 24)) * f;
            float rr = float((ec >> 16) & 0xFF) + (cR - float((ec >> 16) & 0xFF)) * f;
            float gg = float((ec >> 8) & 0xFF) + (cG - float((ec >> 8) & 0xFF)) * f;
            float bb = float(ec & 0xFF) + (cB - float(ec & 0xFF)) * f;
            float am = a / 255.0f;
            row[x] = (uint32_t(a + 0.5f) << 24) | (uint32_t(rr * am + 0.5f) << 16) | (uint32_t(gg * am + 0.5f) << 8) |
                     uint32_t(bb * am + 0.5f);
        }
    }
    // The pixels were written behind Cairo's back, so it has to be told before it draws on the
    // image or reads from it.
    cairo_surface_mark_dirty(image);

    // Nothing outside the brush's own path. When the graphics fills this very
    // outline and it is star-shaped about the centre, that fill is the mask;
    // otherwise keep the colours only under the brush path's own fill.
    bool sameOutline = ctx.targetPath && starShaped && transform_.matrix().IsIdentity() &&
                       ctx.targetPath->GetFillMode() == path_->GetFillMode() &&
                       ctx.targetPath->Points().size() == path_->Points().size() &&
                       ctx.targetPath->Types() == path_->Types() &&
                       std::equal(path_->Points().begin(), path_->Points().end(), ctx.targetPath->Points().begin(),
                                  [](const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; });
    if (!sameOutline) {
        cairo_t* cr = cairo_create(image);
        // Image pixel (0, 0) stands for device pixel (bx0, by0). The shift is set before the brush
        // transform because Cairo applies the later call first to the path: brush to device, then
        // device to image.
        cairo_translate(cr, -bx0, -by0);
        cairo_transform(cr, &deviceFromBrush);
        detail::AppendPathToCairo(cr, *path_);
        cairo_set_fill_rule(cr, detail::CairoFillRule(path_->GetFillMode()));
        cairo_set_antialias(cr, ctx.antialias);
        // DEST_IN keeps the existing colours in proportion to the source's coverage. Cairo applies
        // this operator outside the filled shape as well, which clears those pixels. Only the
        // source's alpha matters, so its black is never seen.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
    }

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    // Releases the reference returned by scratch.Image. The pattern holds one and the scratch
    // another, so the count falls back to 1 when the pattern is destroyed and the next fill can
    // use the image again.
    cairo_surface_destroy(image);
    cairo_matrix_t m;
    // Maps device pixels to image pixels one to one: with bx0 = 10, device x = 10 reads image x =
    // 0. The exact match is why nearest filtering loses nothing, and points outside the image come
    // out transparent.
    cairo_matrix_init_translate(&m, -bx0, -by0);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    return pattern;
}

// ---------------------------------------------------------------------------

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode) : Brush(BrushTypeTextureFill)
{
    Init(image, wrapMode, 0, 0, 0, 0, true);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const RectF& r) : Brush(BrushTypeTextureFill)
{
    Init(image, wrapMode, r.X, r.Y, r.Width, r.Height, false);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, REAL x, REAL y, REAL w, REAL h)
    : Brush(BrushTypeTextureFill)
{
    Init(image, wrapMode, x, y, w, h, false);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const Rect& r) : Brush(BrushTypeTextureFill)
{
    Init(image, wrapMode, r.X, r.Y, r.Width, r.Height, false);
}

TextureBrush::~TextureBrush()
{
    if (tile_)
        cairo_surface_destroy(tile_);
}

TextureBrush::TextureBrush(const TextureBrush& o)
    : Brush(o), tile_(o.tile_ ? cairo_surface_reference(o.tile_) : nullptr), wrap_(o.wrap_), tileWidth_(o.tileWidth_),
      tileHeight_(o.tileHeight_), transform_(o.transform_)
{
    // The tile is never written after construction, so copies share it.
}

namespace {

// The tile with mirrored neighbours for the single-axis flip modes (Cairo can
// only mirror both axes at once).
cairo_surface_t* MirroredTile(cairo_surface_t* tile, bool flipX, bool flipY)
{
    // The original stays in the top left and the mirrored copies follow to the right or below, so
    // a plain repeat of the larger surface alternates between the two.
    int w = cairo_image_surface_get_width(tile), h = cairo_image_surface_get_height(tile);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, flipX ? 2 * w : w, flipY ? 2 * h : h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_t* cr = cairo_create(out);
    // SOURCE replaces the destination pixels outright, so translucent tile pixels are copied with
    // their alpha unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int my = 0; my < (flipY ? 2 : 1); ++my)
        for (int mx = 0; mx < (flipX ? 2 : 1); ++mx) {
            cairo_save(cr);
            // The shift by twice the size followed by a scale of -1 maps x to 2w - x. For a tile 4
            // wide, column 3 lands on column 4 and column 0 on column 7.
            cairo_translate(cr, mx ? 2.0 * w : 0.0, my ? 2.0 * h : 0.0);
            cairo_scale(cr, mx ? -1 : 1, my ? -1 : 1);
            cairo_set_source_surface(cr, tile, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return out;
}

} // namespace

// Takes the chosen part of the image as the brush's tile. tile_ is assigned as the last step, so
// it stays null after any failure, and the other methods use that as their test for a usable
// brush.
void TextureBrush::Init(Image* image, WrapMode wrapMode, double x, double y, double w, double h, bool whole)
{
    wrap_ = wrapMode;
    if (!image || !image->InternalSurface() || wrapMode < WrapModeTile || wrapMode > WrapModeClamp) {
        constructionStatus_ = lastStatus_ = InvalidParameter;
        return;
    }
    cairo_surface_t* src = image->InternalSurface();
    int iw = cairo_image_surface_get_width(src), ih = cairo_image_surface_get_height(src);
    int ix = 0, iy = 0, cw = iw, ch = ih;
    if (!whole) {
        if (!Finite(x) || !Finite(y) || !Finite(w) || !Finite(h) || w <= 0 || h <= 0) {
            constructionStatus_ = lastStatus_ = InvalidParameter;
            return;
        }
        // Clamping first keeps the rounded values within an int, and 1e7 also leaves room for the
        // bounds arithmetic below.
        ix = int(std::lround(std::clamp(x, -1e7, 1e7)));
        iy = int(std::lround(std::clamp(y, -1e7, 1e7)));
        cw = int(std::lround(std::clamp(w, 0.0, 1e7)));
        ch = int(std::lround(std::clamp(h, 0.0, 1e7)));
        // Tested on the rounded values, so a width of 0.4 becomes 0 and is refused. In an image 64
        // wide, a start of 40 with a width of 30 fails because 40 is more than 34.
        if (ix < 0 || iy < 0 || cw <= 0 || ch <= 0 || ix > iw - cw || iy > ih - ch) {
            constructionStatus_ = lastStatus_ = OutOfMemory; // the platform's answer to a rectangle off the image
            return;
        }
    }
    cairo_surface_t* tile = detail::CopySurface(src, ix, iy, cw, ch);
    if (!tile) {
        constructionStatus_ = lastStatus_ = OutOfMemory;
        return;
    }
    // The size of a single unmirrored tile, even when tile_ becomes twice as wide or high below.
    // SetWrapMode and GetImage rely on it to find the original part again.
    tileWidth_ = cw;
    tileHeight_ = ch;
    if (wrapMode == WrapModeTileFlipX || wrapMode == WrapModeTileFlipY) {
        cairo_surface_t* m = MirroredTile(tile, wrapMode == WrapModeTileFlipX, wrapMode == WrapModeTileFlipY);
        // The plain tile is no longer needed whether or not the mirrored one could be made, so it
        // is released before the result is tested.
        cairo_surface_destroy(tile);
        tile = m;
        if (!tile) {
            constructionStatus_ = lastStatus_ = OutOfMemory;
            return;
        }
    }
    tile_ = tile;
}

Status TextureBrush::SetWrapMode(WrapMode wrapMode)
{
    if (!tile_ || wrapMode < WrapModeTile || wrapMode > WrapModeClamp)
        return SetStatus(InvalidParameter);
    bool wasMirrored = wrap_ == WrapModeTileFlipX || wrap_ == WrapModeTileFlipY;
    bool mirrored = wrapMode == WrapModeTileFlipX || wrapMode == WrapModeTileFlipY;
    // Only the single-axis flips bake mirroring into the surface. Changes among the other modes
    // keep the tile and just alter how Cairo extends it.
    if (wasMirrored || mirrored) {
        // The unmirrored original occupies the top left of a mirrored tile, so copying that area
        // recovers it. A new surface is built and swapped in at the end: brushes copied from this
        // one may share the old tile, and a failure on the way leaves both tile and mode
        // unchanged.
        cairo_surface_t* plain = detail::CopySurface(tile_, 0, 0, tileWidth_, tileHeight_);
        if (!plain)
            return SetStatus(OutOfMemory);
        if (mirrored) {
            cairo_surface_t* m = MirroredTile(plain, wrapMode == WrapModeTileFlipX, wrapMode == WrapModeTileFlipY);
            cairo_surface_destroy(plain);
            if (!m)
                return SetStatus(OutOfMemory);
            plain = m;
        }
        cairo_surface_destroy(tile_);
        tile_ = plain;
    }
    wrap_ = wrapMode;
    return Ok;
}

// Returns a new bitmap that the caller must delete, or null. It has the size of one tile, so the
// mirrored part of a doubled tile falls outside it and is cut off.
Image* TextureBrush::GetImage() const
{
    if (!tile_)
        return nullptr;
    Bitmap* b = new Bitmap(tileWidth_, tileHeight_, PixelFormat32bppARGB);
    if (!b || !b->InternalSurface()) {
        delete b;
        return nullptr;
    }
    cairo_t* cr = cairo_create(b->InternalSurface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, tile_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(b->InternalSurface());
    return b;
}

cairo_pattern_t* TextureBrush::InternalCreatePattern(const BrushPaintContext& ctx) const
{
    if (!tile_)
        return nullptr;
    // Tile pixel (i, j) is centred on brush point (i, j): pattern = brush + 0.5.
    cairo_matrix_t patternFromBrush;
    cairo_matrix_init_translate(&patternFromBrush, 0.5, 0.5);
    cairo_matrix_t m;
    if (!PatternFromDevice(ctx, transform_.matrix(), patternFromBrush, &m))
        return nullptr;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile_);
    // The single-axis flips share the plain repeat with WrapModeTile because their tile already
    // contains the mirrored half. Clamp leaves everything outside the tile transparent.
    switch (wrap_) {
    case WrapModeClamp: cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE); break;
    case WrapModeTileFlipXY: cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT); break;
    default: cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT); break;
    }
    cairo_pattern_set_filter(pattern, ctx.filter);
    cairo_pattern_set_matrix(pattern, &m);
    return pattern;
}

} // namespace Gdiplus
