/*
 * Carries out the drawing calls on a Cairo image surface. Path fills arrive in Fill, pens in
 * Stroke and pictures in DrawImageCore; these check Usable first, apply the clip, draw and pass
 * the outcome to SetStatus. The world transform, clip and modes live in state_ and not in the
 * Cairo context, which is why the context can be replaced after an error and why each drawing sets
 * its clip anew. A clip is a list of device-space paths, all of which apply, plus an optional
 * coverage mask; with a mask the drawing goes into a group first and FinishMaskedDraw lays it
 * down. Between GetHDC and ReleaseHDC the drawing calls are refused with ObjectBusy.
 */
#include "platform/gdiplus/Graphics.h"

#include "platform/gdiplus/CairoGeometry.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/ImageAttributes.h"
#include "platform/gdiplus/ImageTransform.h"
#include "platform/gdiplus/Region.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Gdiplus {

namespace {

// Atomic so that it can be exchanged while another thread constructs a Graphics. While it is null,
// construction from an HDC ends in InvalidParameter.
std::atomic<DeviceContextTargetProvider> gDeviceContextProvider{nullptr};

bool Finite(double v) { return std::isfinite(v); }

// Widens each argument to double and requires that none is NaN or infinite. The public calls use
// it to refuse bad input before it reaches Cairo.
template <class... T> bool AllFinite(T... v) { return (Finite(double(v)) && ...); }

// Cairo's rasteriser works in 24.8 fixed point; coordinates beyond this would
// wrap, so they are refused like non-finite ones.
constexpr double kCoordinateLimit = 4.0e6;

// Judges the point where it lands on the device: x = 3e6 passes under the identity but fails under
// a scale of 2. A 24.8 number reaches about 8.39 million, so the limit leaves roughly half the
// range spare. The coordinates are taken by value, so the caller's are unchanged.
bool DeviceCoordinateOk(const cairo_matrix_t& m, double x, double y)
{
    cairo_matrix_transform_point(&m, &x, &y);
    return Finite(x) && Finite(y) && std::fabs(x) < kCoordinateLimit && std::fabs(y) < kCoordinateLimit;
}

// The ellipse as four Béziers, the platform's construction (control points at
// 0.5523 of the half axes).
void AddEllipse(cairo_t* cr, double x, double y, double w, double h)
{
    // This is 4/3 x (sqrt(2) - 1), the handle length with which a cubic follows a quarter circle.
    // For a width of 100 the handles are about 27.6 long.
    const double k = 0.5522847498307936;
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // Starts at the rightmost point and goes through the bottom first, which is clockwise with y
    // pointing down. The move begins a new subpath, so nothing joins it to an earlier point.
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    cairo_close_path(cr);
}

// Cairo has no triangular cap, so LineCapTriangle ends flat, like LineCapFlat.
cairo_line_cap_t CairoCap(int cap)
{
    switch (cap) {
    case LineCapSquare: return CAIRO_LINE_CAP_SQUARE;
    case LineCapRound: return CAIRO_LINE_CAP_ROUND;
    default: return CAIRO_LINE_CAP_BUTT;
    }
}

// Lets a shared_ptr own one Cairo reference; the surface goes away when the last reference is
// dropped.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// Makes a coverage mask with one alpha byte per pixel. Cairo creates image surfaces cleared, so
// without full nothing is covered. Returns null when the surface cannot be made.
std::shared_ptr<cairo_surface_t> NewMask(int w, int h, bool full)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    // Cairo reports failure through an error surface and not a null pointer, hence the status
    // test; that object is released like any other.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    if (full) {
        cairo_t* cr = cairo_create(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return std::shared_ptr<cairo_surface_t>(s, SurfaceDeleter());
}

} // namespace

// Returns the provider that was installed before, so a caller can put it back afterwards.
DeviceContextTargetProvider SetDeviceContextTargetProvider(DeviceContextTargetProvider provider)
{
    return gDeviceContextProvider.exchange(provider);
}

// A clip shape: a path in Cairo device space with its fill rule.
struct Graphics::ClipShape {
    // Owned by the shape and freed in the destructor. Clip states share shapes through shared_ptr;
    // the struct itself must not be copied, or the path would be freed twice.
    cairo_path_t* path = nullptr;
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_EVEN_ODD;
    ~ClipShape()
    {
        if (path)
            cairo_path_destroy(path);
    }
};

// ---------------------------------------------------------------------------
// Construction

Graphics* Graphics::FromImage(Image* image) { return new Graphics(image); }
// The caller deletes the object these factories return. A failed construction still yields an
// object, so look at its status as well as at the pointer.
Graphics* Graphics::FromHDC(HDC hdc) { return new Graphics(hdc); }
Graphics* Graphics::FromHWND(HWND hwnd, BOOL icm) { return new Graphics(hwnd, icm); }

Graphics::Graphics(Image* image)
{
    // Drawing into an image writes its pixels: a store shared with its
    // clones is copied out first.
    if (!image || !image->InternalWritableSurface()) {
        // An image that carries its own failure passes it on; a null image, or one that reports Ok
        // but has nothing to draw on, gives InvalidParameter.
        initStatus_ = lastStatus_ = image ? (image->GetLastStatus() != Ok ? image->GetLastStatus() : InvalidParameter)
                                          : InvalidParameter;
        return;
    }
    // Asked for after InternalWritableSurface has run, since that call may have replaced a shared
    // store.
    InitOnSurface(image->InternalSurface(), 0, 0, nullptr);
}

Graphics::Graphics(HDC hdc)
{
    // Read once into a local, so an exchange on another thread cannot fall between the null test
    // and the call.
    DeviceContextTargetProvider provider = gDeviceContextProvider.load();
    DeviceContextTarget target;
    // The tests run in order: the provider is called only with a non-null handle, and the target
    // is looked at only after it reports success. The surface must be an image surface because
    // InitOnSurface asks for its size with the image functions.
    if (!hdc || !provider || !provider(hdc, &target) || !target.surface ||
        cairo_surface_get_type(target.surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        initStatus_ = lastStatus_ = InvalidParameter;
        return;
    }
    // InitOnSurface takes its own surface reference and copies the clip region, so neither has to
    // outlive this constructor on the provider's account.
    InitOnSurface(target.surface, target.originX, target.originY, target.clip);
}

// Ignores both arguments and gives the object a private surface of one pixel, so drawing through
// it reaches no window.
Graphics::Graphics(HWND, BOOL)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    InitOnSurface(s, 0, 0, nullptr);
    // Gives up the creator's reference. InitOnSurface has taken its own, so the surface stays
    // alive for this object.
    cairo_surface_destroy(s);
}

// Shared end of the constructors. deviceClip is in surface pixels and may be null for no limit;
// the origin is the surface pixel at which world (0, 0) lies under an identity transform.
void Graphics::InitOnSurface(cairo_surface_t* surface, int originX, int originY, const cairo_region_t* deviceClip)
{
    // Leaves surface_ null on failure, and together with initStatus_ this makes every later Usable
    // call fail.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        initStatus_ = lastStatus_ = OutOfMemory;
        return;
    }
    surface_ = cairo_surface_reference(surface);
    surfaceWidth_ = cairo_image_surface_get_width(surface);
    surfaceHeight_ = cairo_image_surface_get_height(surface);
    originX_ = originX;
    originY_ = originY;
    if (deviceClip)
        deviceClip_ = cairo_region_copy(deviceClip);
    // If this fails, surface_ stays set and the destructor releases it; initStatus_ blocks drawing
    // meanwhile.
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        initStatus_ = lastStatus_ = OutOfMemory;
}

Graphics::~Graphics()
{
    // The members may be null after a failed construction, so each is tested. The context goes
    // before the flush, which then completes what was drawn through it.
    if (cr_)
        cairo_destroy(cr_);
    if (surface_) {
        cairo_surface_flush(surface_);
        cairo_surface_destroy(surface_);
    }
    if (deviceClip_)
        cairo_region_destroy(deviceClip_);
}

// The gate in front of the operations. A construction failure comes first and lasts for the
// object's life; a handed-out HDC comes after it and passes with ReleaseHDC. It records nothing
// itself: callers give the result to SetStatus.
Status Graphics::Usable() const
{
    if (initStatus_ != Ok || !surface_)
        return initStatus_ != Ok ? initStatus_ : InvalidParameter;
    if (hdcHeld_)
        return ObjectBusy;
    return Ok;
}

Status Graphics::InternalCheckUsable() const { return Usable(); }

cairo_t* Graphics::Context()
{
    // Cairo's error state is sticky; the graphics' own state is not kept in the
    // context, so a fresh one loses nothing.
    if (cr_ && cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        // The new context has Cairo's default settings, so callers set matrix, clip, source and
        // operator again for each drawing.
        cr_ = cairo_create(surface_);
    }
    return cr_;
}

// Run at the end of a drawing. Turns a Cairo error into GenericError and replaces the context at
// once, so one failed call does not spoil the next.
Status Graphics::CheckContext()
{
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        Context();
        return GenericError;
    }
    return Ok;
}

// ---------------------------------------------------------------------------
// State

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // The range test relies on the enumeration running from 0 to 4 without gaps, and it refuses
    // the -1 of SmoothingModeInvalid. A refused value leaves the old mode in place.
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return SetStatus(InvalidParameter);
    state_.smoothing = mode;
    return SetStatus(Ok);
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // Refusal happens before the store, so state_.textHint holds a value from the enumeration's
    // valid range.
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
        return SetStatus(InvalidParameter);
    state_.textHint = hint;
    return SetStatus(Ok);
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    state_.interpolation = mode;
    return SetStatus(Ok);
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // The choice matters beyond blending: in source copy mode a scaled or rotated image cannot
    // take the direct compositing route in DrawTransformedImageDirect.
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return SetStatus(InvalidParameter);
    state_.compositingMode = mode;
    return SetStatus(Ok);
}

Status Graphics::SetCompositingQuality(CompositingQuality quality)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear)
        return SetStatus(InvalidParameter);
    state_.compositingQuality = quality;
    return SetStatus(Ok);
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf)
        return SetStatus(InvalidParameter);
    state_.pixelOffset = mode;
    return SetStatus(Ok);
}

Status Graphics::SetPageUnit(Unit unit)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // UnitWorld is 0 and lies below the range, so it is refused as a page unit.
    if (unit < UnitDisplay || unit > UnitMillimeter)
        return SetStatus(InvalidParameter);
    state_.pageUnit = unit;
    return SetStatus(Ok);
}

Status Graphics::SetPageScale(REAL scale)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // NaN would pass both comparisons, hence the separate finite test. The upper bound itself,
    // 1e6, is accepted.
    if (!IsFiniteReal(scale) || scale <= 0 || scale > 1e6f)
        return SetStatus(InvalidParameter);
    state_.pageScale = scale;
    return SetStatus(Ok);
}

// Modes 2 and 4 smooth edges; the other modes decide pixel by pixel.
bool Graphics::Antialiased() const
{
    return state_.smoothing == SmoothingModeHighQuality || state_.smoothing == SmoothingModeAntiAlias;
}

// Default, low quality and plain bilinear share the bilinear filter. DrawTransformedImageDirect
// asks for exactly that result before it composites a transformed image itself.
cairo_filter_t Graphics::Filter() const
{
    switch (state_.interpolation) {
    case InterpolationModeNearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQuality:
    case InterpolationModeBicubic:
    case InterpolationModeHighQualityBilinear:
    case InterpolationModeHighQualityBicubic: return CAIRO_FILTER_BEST;
    default: return CAIRO_FILTER_BILINEAR;
    }
}

// The world transform alone, without the origin and the half pixel that DeviceFromWorld adds.
cairo_matrix_t Graphics::InternalWorldMatrix() const { return detail::ToCairoMatrix(state_.world); }

// Whole world coordinates land on pixel centres: under the identity with origin (0, 0), world (10,
// 20) becomes device (10.5, 20.5), the middle of pixel (10, 20). DrawImageCore builds its own
// matrix without the half pixel.
cairo_matrix_t Graphics::DeviceFromWorld() const
{
    cairo_matrix_t world = detail::ToCairoMatrix(state_.world);
    cairo_matrix_t offset;
    cairo_matrix_init_translate(&offset, originX_ + 0.5, originY_ + 0.5);
    cairo_matrix_t out;
    // Cairo applies the first operand first, so points go through the world transform and then the
    // shift. Swapped, the shift would be scaled and rotated along with them.
    cairo_matrix_multiply(&out, &world, &offset);
    return out;
}

// ---------------------------------------------------------------------------
// World transform

Status Graphics::SetTransform(const Matrix* matrix)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // Checked before the store, so state_.world keeps its last accepted value when the call fails.
    if (!matrix || !detail::IsUsableCairoMatrix(detail::ToCairoMatrix(*matrix)))
        return SetStatus(InvalidParameter);
    state_.world = *matrix;
    return SetStatus(Ok);
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // The status gate came first, so a held HDC is reported as ObjectBusy even if the pointer is
    // null.
    if (!matrix)
        return SetStatus(InvalidParameter);
    *matrix = state_.world;
    return SetStatus(Ok);
}

Status Graphics::ResetTransform()
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    state_.world.Reset();
    return SetStatus(Ok);
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!matrix)
        return SetStatus(InvalidParameter);
    // The product is formed in a copy and stored only if it succeeded and Cairo can use it.
    // Otherwise the current transform stays, and whatever went wrong is reported as
    // InvalidParameter.
    Matrix m = state_.world;
    Status s = m.Multiply(matrix, order);
    if (s == Ok && detail::IsUsableCairoMatrix(detail::ToCairoMatrix(m)))
        state_.world = m;
    else
        s = InvalidParameter;
    return SetStatus(s);
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    Matrix m = state_.world;
    // The order decides whether the distance is scaled: with a world scale of 2, a prepended move
    // by 10 shifts drawings by 20 pixels, an appended one by 10. As in the two methods below, a
    // copy is changed first so that a failure alters nothing.
    Status s = m.Translate(dx, dy, order);
    if (s == Ok)
        state_.world = m;
    return SetStatus(s);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    Matrix m = state_.world;
    Status s = m.Scale(sx, sy, order);
    if (s == Ok)
        state_.world = m;
    return SetStatus(s);
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    Matrix m = state_.world;
    Status s = m.Rotate(angle, order);
    if (s == Ok)
        state_.world = m;
    return SetStatus(s);
}

// ---------------------------------------------------------------------------
// Clip

void Graphics::ApplyClipShapes(cairo_t* cr, const Clip& clip) const
{
    // The shapes were stored in device coordinates, so the world transform must not be applied to
    // them again.
    cairo_identity_matrix(cr);
    // Clip edges are hard: a pixel is in or out. DirectDrawBox relies on this when it replaces
    // clip paths by whole pixel ranges.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const auto& shape : clip.shapes) {
        cairo_new_path(cr);
        cairo_append_path(cr, shape->path);
        cairo_set_fill_rule(cr, shape->rule);
        // cairo_clip intersects with the clip already set and then empties the path, so the list
        // acts as an AND of its shapes. With an empty list nothing is cut here and a mask alone
        // decides.
        cairo_clip(cr);
    }
}

// Installs the device clip and the state's clip on cr. The result says whether there is a mask
// too, which Cairo's clip cannot hold; the caller must then draw into a group and finish with
// FinishMaskedDraw. Call it between cairo_save and cairo_restore, because it drops the clip that
// was there.
bool Graphics::ApplyClip(cairo_t* cr) const
{
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    if (deviceClip_) {
        int n = cairo_region_num_rectangles(deviceClip_);
        // The rectangles are gathered into one path and clipped once. Clipping them one after the
        // other would intersect them, and separate rectangles would leave nothing. An empty region
        // gives an empty path, which hides everything.
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(deviceClip_, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
    }
    // An infinite state clip adds no limit, but the device clip set above still holds.
    if (state_.clip.infinite)
        return false;
    ApplyClipShapes(cr, state_.clip);
    return state_.clip.mask != nullptr;
}

// Counterpart of the cairo_push_group that callers issue when ApplyClip returns true. The finished
// group becomes the source and is laid down through the clip mask, so pixels with mask 0 keep
// their content. The clip shapes must still be installed at this point.
void Graphics::FinishMaskedDraw(cairo_t* cr, bool masked) const
{
    if (!masked)
        return;
    cairo_pop_group_to_source(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_mask_surface(cr, state_.clip.mask.get(), 0, 0);
}

std::shared_ptr<const Graphics::ClipShape> Graphics::ShapeFromPath(const std::function<void(cairo_t*)>& addPath,
                                                                    cairo_fill_rule_t rule) const
{
    // The drawing context is borrowed to build the path. cairo_save does not cover the current
    // path, hence the cairo_new_path calls before and after.
    cairo_t* cr = cr_;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_matrix_t m = DeviceFromWorld();
    cairo_set_matrix(cr, &m);
    addPath(cr);
    // cairo_copy_path returns coordinates in the current user space. With the identity set they
    // come out in device space, so later changes to the world transform do not move the clip.
    cairo_identity_matrix(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Cairo returns a path object with an error status when copying fails, and that object has to
    // be freed as well. The null result makes CombineClip report OutOfMemory.
    if (!path || path->status != CAIRO_STATUS_SUCCESS) {
        if (path)
            cairo_path_destroy(path);
        return nullptr;
    }
    auto shape = std::make_shared<ClipShape>();
    // Ownership passes to the shape, whose destructor frees the path.
    shape->path = path;
    shape->rule = rule;
    return shape;
}

std::shared_ptr<cairo_surface_t> Graphics::ClipToMask(const Clip& clip) const
{
    // Starts uncovered and has the size of the surface, so mask pixel (x, y) stands for surface
    // pixel (x, y). The result is a new surface, which callers may draw into without touching a
    // mask shared with saved states.
    auto mask = NewMask(surfaceWidth_, surfaceHeight_, false);
    if (!mask)
        return nullptr;
    cairo_t* cr = cairo_create(mask.get());
    // Shapes limit where the paint below lands, and an old mask modulates it, so the result is
    // covered where both allow it. An infinite clip has no shapes to apply and is painted whole.
    if (!clip.infinite)
        ApplyClipShapes(cr, clip);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    if (clip.mask)
        cairo_mask_surface(cr, clip.mask.get(), 0, 0);
    else
        cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask.get());
    return mask;
}

Status Graphics::CombineClip(std::shared_ptr<const ClipShape> shape, std::shared_ptr<cairo_surface_t> shapeMask,
                             CombineMode mode)
{
    // Callers pass either a shape or a mask. Having neither means that building it failed, and the
    // current clip is left as it is.
    if (!shape && !shapeMask)
        return OutOfMemory;
    Clip incoming;
    incoming.infinite = false;
    if (shape)
        incoming.shapes.push_back(shape);
    incoming.mask = shapeMask;
    if (mode == CombineModeReplace) {
        state_.clip = incoming;
        return Ok;
    }
    if (mode == CombineModeIntersect) {
        // Everything intersected with the new area is the new area, so it is stored directly.
        if (state_.clip.infinite) {
            state_.clip = incoming;
            return Ok;
        }
        // Intersection just extends the shape list: three nested rectangle clips end up as three
        // shapes and no mask. The change is made in a copy, so running out of memory further down
        // leaves the clip intact.
        Clip c = state_.clip;
        if (shape)
            c.shapes.push_back(shape);
        if (shapeMask) {
            if (c.mask) {
                // The old mask may be shared with a saved state, so it is copied before being
                // changed. DEST_IN then multiplies the copy by the new mask: coverage stays where
                // both have it.
                auto both = ClipToMask(Clip{false, {}, c.mask});
                if (!both)
                    return OutOfMemory;
                cairo_t* cr = cairo_create(both.get());
                cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
                cairo_set_source_surface(cr, shapeMask.get(), 0, 0);
                cairo_paint(cr);
                cairo_destroy(cr);
                c.mask = both;
            } else {
                c.mask = shapeMask;
            }
        }
        state_.clip = c;
        return Ok;
    }
    // Union, xor, exclude and complement work on coverage masks.
    Clip current = state_.clip;
    // An infinite clip becomes a fully covered mask, which lets something be cut out of it. Both
    // masks are fresh surfaces, so the drawing below may overwrite either.
    auto a = current.infinite ? NewMask(surfaceWidth_, surfaceHeight_, true) : ClipToMask(current);
    auto b = ClipToMask(incoming);
    if (!a || !b)
        return OutOfMemory;
    std::shared_ptr<cairo_surface_t> result = a;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    cairo_surface_t* dst = a.get();
    cairo_surface_t* src = b.get();
    switch (mode) {
    case CombineModeUnion: op = CAIRO_OPERATOR_OVER; break;
    case CombineModeXor: op = CAIRO_OPERATOR_XOR; break;
    // DEST_OUT keeps the destination where the source is absent. Excluding a rectangle from a full
    // mask gives 1 x (1 - 1) = 0 inside it and leaves 1 outside.
    case CombineModeExclude: op = CAIRO_OPERATOR_DEST_OUT; break;
    // The same subtraction with the roles exchanged: the current clip is removed from the incoming
    // one, so the result lives in b.
    case CombineModeComplement:
        op = CAIRO_OPERATOR_DEST_OUT;
        dst = b.get();
        src = a.get();
        result = b;
        break;
    default: return InvalidParameter;
    }
    cairo_t* cr = cairo_create(dst);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    // The shapes are already part of the mask, so the new clip starts with an empty list. Later
    // intersections can add shapes to it again.
    state_.clip = Clip{false, {}, result};
    return Ok;
}

Status Graphics::SetClip(const Graphics* g, CombineMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!g || mode < CombineModeReplace || mode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    // An infinite source needs no mask for three of the modes: replacing with it or uniting with
    // it gives an infinite clip, and intersecting with it changes nothing.
    if (g->state_.clip.infinite) {
        if (mode == CombineModeReplace || mode == CombineModeUnion) {
            state_.clip = Clip{};
            return SetStatus(Ok);
        }
        if (mode == CombineModeIntersect)
            return SetStatus(Ok);
    }
    if (g->surfaceWidth_ != surfaceWidth_ || g->surfaceHeight_ != surfaceHeight_) {
        // Shapes are in device space and carry over; a mask needs the same size.
        if (g->state_.clip.mask)
            return SetStatus(InvalidParameter);
    }
    // Copies the shape list but shares the shapes and the mask, which is cheap.
    Clip other = g->state_.clip;
    // Xor, exclude and complement still need a concrete area, so the infinite clip becomes a full
    // mask of this surface's size.
    if (other.infinite)
        other = Clip{false, {}, NewMask(surfaceWidth_, surfaceHeight_, true)};
    if (mode == CombineModeReplace) {
        state_.clip = other;
        return SetStatus(Ok);
    }
    // Shapes and mask of the other clip are flattened into one mask, since CombineClip takes a
    // single shape or a single mask.
    auto mask = ClipToMask(other);
    return SetStatus(CombineClip(nullptr, mask, mode));
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!AllFinite(rect.X, rect.Y, rect.Width, rect.Height) || mode < CombineModeReplace ||
        mode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    // A rectangle with negative extents is normalised, as the platform does.
    double x = rect.Width < 0 ? rect.X + rect.Width : rect.X, y = rect.Height < 0 ? rect.Y + rect.Height : rect.Y;
    // With X = 10 and Width = -4 this gives x = 6 and w = 4, the same area with a positive width.
    double w = std::fabs(rect.Width), h = std::fabs(rect.Height);
    // The corners go through the world transform as they stand now, so a rotated world gives a
    // rotated clip and not its bounding box.
    auto shape = ShapeFromPath([&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); }, CAIRO_FILL_RULE_WINDING);
    return SetStatus(CombineClip(shape, nullptr, mode));
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode)
{
    // The conversion to REAL is exact up to 16,777,216; the checks are made in the overload it
    // calls.
    return SetClip(RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height)), mode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!path || mode < CombineModeReplace || mode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    // The path's own fill mode travels with the shape, so holes stay holes. Capturing by reference
    // is fine because ShapeFromPath runs the function before it returns.
    auto shape = ShapeFromPath([&](cairo_t* cr) { detail::AppendPathToCairo(cr, *path); },
                               detail::CairoFillRule(path->GetFillMode()));
    return SetStatus(CombineClip(shape, nullptr, mode));
}

Status Graphics::SetClip(const Region* region, CombineMode mode)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!region || mode < CombineModeReplace || mode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    cairo_matrix_t m = DeviceFromWorld();
    // Same shortcuts as for an infinite Graphics clip. The remaining modes go on with the region's
    // geometry.
    if (region->IsInfinite()) {
        if (mode == CombineModeReplace || mode == CombineModeUnion) {
            state_.clip = Clip{};
            return SetStatus(Ok);
        }
        if (mode == CombineModeIntersect)
            return SetStatus(Ok);
    }
    RectF r;
    // A region that is one rectangle on the device is kept as a path. That avoids a mask, and
    // without one DirectDrawBox can still allow the direct image routes.
    if (detail::RegionIsSimpleRect(*region, m, &r)) {
        auto shape = std::make_shared<ClipShape>();
        cairo_t* cr = cr_;
        cairo_save(cr);
        // The rectangle is already in device coordinates, so it must not pass through the world
        // matrix.
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
        shape->path = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_restore(cr);
        shape->rule = CAIRO_FILL_RULE_WINDING;
        return SetStatus(CombineClip(shape, nullptr, mode));
    }
    // Other regions become a mask of the surface's size. The last argument is false for hard
    // edges, where FillRegion passes its antialiasing choice.
    cairo_surface_t* raw = detail::RenderRegionMask(*region, m, surfaceWidth_, surfaceHeight_, false);
    if (!raw)
        return SetStatus(InvalidParameter);
    // Takes over the reference that RenderRegionMask returned.
    std::shared_ptr<cairo_surface_t> mask(raw, SurfaceDeleter());
    return SetStatus(CombineClip(nullptr, mask, mode));
}

Status Graphics::ResetClip()
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // Removes the state's clip alone; a device clip from the provider or from
    // InternalSetDeviceClip stays in force.
    state_.clip = Clip{};
    return SetStatus(Ok);
}

// Replaces the device clip, given in surface pixels; null lifts it. It is not part of state_, so
// neither Restore nor ResetClip changes it. A rectangle of zero size is accepted and hides
// everything.
Status Graphics::InternalSetDeviceClip(const Rect* rect)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (rect && (rect->Width < 0 || rect->Height < 0))
        return SetStatus(InvalidParameter);
    // The old region is freed and the pointer cleared before a new one is made, so a call with
    // null leaves no dangling pointer.
    if (deviceClip_)
        cairo_region_destroy(deviceClip_);
    deviceClip_ = nullptr;
    if (rect) {
        const cairo_rectangle_int_t r{rect->X, rect->Y, rect->Width, rect->Height};
        deviceClip_ = cairo_region_create_rectangle(&r);
    }
    return SetStatus(Ok);
}

// Records a disc that the direct image compositor is given along with later images. A null centre,
// a non-finite value or a radius of 0 or less switches it off.
void Graphics::InternalSetCovered(const PointF* centre, REAL radius)
{
    const cairo_matrix_t world = detail::ToCairoMatrix(state_.world);
    // Accepted only while the world transform is a pure translation. Under scaling, rotation or
    // shear the radius would no longer describe the same circle on the device.
    covered_ = centre && std::isfinite(centre->X) && std::isfinite(centre->Y) && std::isfinite(radius) && radius > 0 &&
               world.xx == 1 && world.yy == 1 && world.xy == 0 && world.yx == 0;
    if (!covered_)
        return;
    // Fixed in device space now, so later transforms do not move it. No half pixel is added, which
    // matches the pixel areas of DrawImageCore: centre x 50 under a translation of 10 and origin 0
    // gives 60.
    coveredX_ = centre->X + world.x0 + originX_;
    coveredY_ = centre->Y + world.y0 + originY_;
    coveredR_ = radius;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!rect)
        return SetStatus(InvalidParameter);
    // In Cairo device space: the surface as world geometry sees it (its
    // pixels' areas, [0.5, w + 0.5]), cut by each clip shape's exact extents
    // and by the covered pixels of a mask clip.
    double x0 = 0.5, y0 = 0.5, x1 = surfaceWidth_ + 0.5, y1 = surfaceHeight_ + 0.5;
    if (deviceClip_) {
        cairo_rectangle_int_t e;
        cairo_region_get_extents(deviceClip_, &e);
        // Region pixels get the same half-pixel shift as the surface bounds above, so all limits
        // are compared in one coordinate system.
        x0 = std::max(x0, e.x + 0.5);
        y0 = std::max(y0, e.y + 0.5);
        x1 = std::min(x1, e.x + e.width + 0.5);
        y1 = std::min(y1, e.y + e.height + 0.5);
    }
    if (!state_.clip.infinite) {
        cairo_t* cr = cr_;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        // Intersects the bounding boxes of the shapes. For a rotated shape the box is larger than
        // the shape, so the result encloses the clip and need not equal it.
        for (const auto& shape : state_.clip.shapes) {
            cairo_new_path(cr);
            cairo_append_path(cr, shape->path);
            double a0, b0, a1, b1;
            cairo_path_extents(cr, &a0, &b0, &a1, &b1);
            x0 = std::max(x0, a0);
            y0 = std::max(y0, b0);
            x1 = std::min(x1, a1);
            y1 = std::min(y1, b1);
        }
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    if (state_.clip.mask && x1 > x0 && y1 > y0) {
        // Tighten to the mask's covered pixels (pixel k counts as [k + 0.5, k + 1.5]).
        cairo_surface_t* m = state_.clip.mask.get();
        // The mask bytes are read directly, so pending Cairo drawing has to be completed first.
        cairo_surface_flush(m);
        const unsigned char* d = cairo_image_surface_get_data(m);
        int stride = cairo_image_surface_get_stride(m);
        // The minimums start past the last pixel and the maximums before the first, so the first
        // covered pixel sets them all. A maximum still at -1 means that no pixel is covered.
        int mx0 = surfaceWidth_, my0 = surfaceHeight_, mx1 = -1, my1 = -1;
        for (int y = 0; y < surfaceHeight_; ++y)
            for (int x = 0; x < surfaceWidth_; ++x)
                if (d[size_t(y) * stride + x]) {
                    mx0 = std::min(mx0, x);
                    my0 = std::min(my0, y);
                    mx1 = std::max(mx1, x);
                    my1 = std::max(my1, y);
                }
        if (mx1 < 0) {
            x1 = x0;
        } else {
            x0 = std::max(x0, mx0 + 0.5);
            y0 = std::max(y0, my0 + 0.5);
            // Covered columns 10 to 19 give [10.5, 20.5]; taking off the half pixel under an
            // identity transform turns that into world 10 with width 10.
            x1 = std::min(x1, mx1 + 1.5);
            y1 = std::min(y1, my1 + 1.5);
        }
    }
    // Written as a negation so that a NaN bound also counts as empty. An empty clip is a valid
    // answer: a zero rectangle with Ok.
    if (!(x1 > x0 && y1 > y0)) {
        *rect = RectF(0, 0, 0, 0);
        return SetStatus(Ok);
    }
    // Device box to world: undo the offset and the world transform.
    cairo_matrix_t inv = DeviceFromWorld();
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS)
        return SetStatus(GenericError);
    // Under rotation any corner can be the extreme one, so all four are mapped back and the result
    // is their bounding box in world units.
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
    for (int i = 0; i < 4; ++i) {
        double x = xs[i], y = ys[i];
        cairo_matrix_transform_point(&inv, &x, &y);
        lx = std::min(lx, x);
        ly = std::min(ly, y);
        hx = std::max(hx, x);
        hy = std::max(hy, y);
    }
    *rect = RectF(REAL(lx), REAL(ly), REAL(hx - lx), REAL(hy - ly));
    return SetStatus(Ok);
}

Status Graphics::GetClipBounds(Rect* rect) const
{
    // Tested before the other overload runs, since that one would see the local rectangle and not
    // this pointer.
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF r;
    Status s = GetClipBounds(&r);
    if (s != Ok)
        return s;
    // Rounds outwards to whole units but forgives rounding noise of 1e-4: a right edge of 10.00001
    // gives 10 and not 11, and a left edge of 9.99995 gives 10 and not 9.
    INT x0 = INT(std::floor(r.X + 1e-4f)), y0 = INT(std::floor(r.Y + 1e-4f));
    INT x1 = INT(std::ceil(r.X + r.Width - 1e-4f)), y1 = INT(std::ceil(r.Y + r.Height - 1e-4f));
    *rect = Rect(x0, y0, x1 - x0, y1 - y0);
    return Ok;
}

BOOL Graphics::IsClipEmpty() const
{
    RectF r;
    // A graphics that cannot be used counts as having an empty clip, so callers skip drawing.
    if (GetClipBounds(&r) != Ok)
        return TRUE;
    return r.Width <= 0 || r.Height <= 0;
}

BOOL Graphics::IsVisible(const PointF& point) const
{
    if (Usable() != Ok || !AllFinite(point.X, point.Y))
        return FALSE;
    // Includes the half pixel, so world x 10 becomes 10.5 and the floor below picks pixel 10.
    cairo_matrix_t m = DeviceFromWorld();
    double x = point.X, y = point.Y;
    cairo_matrix_transform_point(&m, &x, &y);
    // The pixel whose area holds the point.
    double px = std::floor(x), py = std::floor(y);
    // The bounds are compared as doubles before any conversion to an index, so huge or non-finite
    // positions are refused here and the mask is read inside its data.
    if (!Finite(px) || !Finite(py) || px < 0 || py < 0 || px >= surfaceWidth_ || py >= surfaceHeight_)
        return FALSE;
    cairo_t* cr = cr_;
    cairo_save(cr);
    ApplyClip(cr);
    cairo_identity_matrix(cr);
    // Asks at the pixel's centre, the spot that decides whether a hard-edged clip includes it.
    bool inside = cairo_in_clip(cr, px + 0.5, py + 0.5);
    cairo_reset_clip(cr);
    cairo_restore(cr);
    if (inside && state_.clip.mask) {
        cairo_surface_t* mask = state_.clip.mask.get();
        cairo_surface_flush(mask);
        // Cairo's clip knows the shapes but not the mask, so the mask's coverage byte is looked up
        // as well; partial coverage counts as visible.
        inside = cairo_image_surface_get_data(mask)[size_t(py) * cairo_image_surface_get_stride(mask) + size_t(px)] != 0;
    }
    return inside ? TRUE : FALSE;
}

BOOL Graphics::IsVisible(const RectF& rect) const
{
    RectF clip;
    if (GetClipBounds(&clip) != Ok || !AllFinite(rect.X, rect.Y, rect.Width, rect.Height))
        return FALSE;
    // Compares with the bounding box of the clip, so a rectangle near the corner of a rotated clip
    // can be reported visible without touching it.
    return clip.IntersectsWith(rect);
}

// ---------------------------------------------------------------------------
// Save, clear, flush, HDC

GraphicsState Graphics::Save()
{
    if (Status s = Usable(); s != Ok) {
        // Returns 0 and saves nothing when the graphics cannot be used.
        SetStatus(s);
        return 0;
    }
    GraphicsState id = nextStateId_++;
    // The snapshot holds the transform, clip and modes by value; the clip's shapes and mask inside
    // it are shared, which is why masks are copied before being changed.
    saved_.push_back(Saved{id, state_});
    SetStatus(Ok);
    return id;
}

Status Graphics::Restore(GraphicsState id)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // Searches from the newest entry. Restoring drops that entry and the ones saved after it: with
    // states 1, 2 and 3 saved, Restore(2) leaves only 1, and a second Restore(2) changes nothing.
    for (size_t i = saved_.size(); i-- > 0;)
        if (saved_[i].id == id) {
            state_ = saved_[i].state;
            saved_.resize(i);
            return SetStatus(Ok);
        }
    // An unknown state changes nothing, as on the platform.
    return SetStatus(Ok);
}

Status Graphics::Clear(const Color& color)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    cairo_t* cr = Context();
    cairo_save(cr);
    // Clearing respects the clip. With a mask the colour is first painted into a group, because it
    // must replace the old pixels in proportion to the mask.
    bool masked = ApplyClip(cr);
    if (masked)
        cairo_push_group(cr);
    cairo_identity_matrix(cr);
    // SOURCE replaces colour and alpha, so clearing with a transparent colour erases; OVER would
    // leave the pixels as they were.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    ARGB c = color.GetValue();
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                          (c >> 24) / 255.0);
    cairo_paint(cr);
    if (masked) {
        // Replace under the mask: clear what the mask covers, then add.
        cairo_pattern_t* group = cairo_pop_group(cr);
        // The two steps add up to a weighted replacement: at mask 0.5, DEST_OUT leaves half of the
        // old pixel and ADD brings in half of the new colour. Where the mask is 0 nothing changes.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_mask_surface(cr, state_.clip.mask.get(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source(cr, group);
        cairo_mask_surface(cr, state_.clip.mask.get(), 0, 0);
        cairo_pattern_destroy(group);
    }
    cairo_reset_clip(cr);
    cairo_restore(cr);
    return SetStatus(CheckContext());
}

// The argument is ignored; either intention completes the pending drawing before returning.
Status Graphics::Flush(FlushIntention)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    cairo_surface_flush(surface_);
    return SetStatus(Ok);
}

HDC Graphics::GetHDC()
{
    if (Status s = Usable(); s != Ok) {
        SetStatus(s);
        return nullptr;
    }
    // Finishes Cairo's pending work before other code touches the pixels during the time the
    // handle is held.
    cairo_surface_flush(surface_);
    hdcHeld_ = true;
    SetStatus(Ok);
    // The handle is the address of a member, so it is unique to this object and serves ReleaseHDC
    // as proof of the matching call. A second GetHDC before the release returns null, because
    // Usable then reports ObjectBusy.
    return reinterpret_cast<HDC>(&hdcToken_);
}

Status Graphics::ReleaseHDC(HDC hdc)
{
    // Does not go through Usable, which would answer ObjectBusy as long as the handle is out. A
    // handle from another Graphics is refused and this one stays held.
    if (!hdcHeld_ || hdc != reinterpret_cast<HDC>(&hdcToken_))
        return SetStatus(InvalidParameter);
    hdcHeld_ = false;
    // Tells Cairo that the pixels may have changed behind its back, so it discards anything it
    // cached about them.
    cairo_surface_mark_dirty(surface_);
    return SetStatus(Ok);
}

// ---------------------------------------------------------------------------
// Painting core

Status Graphics::Fill(const Brush* brush, const std::function<void(cairo_t*)>& addPath, cairo_fill_rule_t rule,
                      bool antialias, const GraphicsPath* targetPath)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!brush)
        return SetStatus(InvalidParameter);
    // A brush that failed to construct reports its own status instead of a general one.
    if (brush->InternalStatus() != Ok)
        return SetStatus(brush->InternalStatus());
    cairo_t* cr = Context();
    cairo_save(cr);
    bool masked = ApplyClip(cr);
    cairo_new_path(cr);
    cairo_matrix_t dev = DeviceFromWorld();
    cairo_set_matrix(cr, &dev);
    // Cairo transforms points as they are added, so the path is fixed in device space here and the
    // matrix can be reset before painting.
    addPath(cr);
    // No cairo_restore on this way out: Context throws the failed context away together with its
    // saved state.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        Context();
        return SetStatus(GenericError);
    }
    // From here on extents, pattern and fill are in device pixels; the brush gets the world
    // mapping through ctx.deviceFromWorld.
    cairo_identity_matrix(cr);

    BrushPaintContext ctx;
    ctx.deviceFromWorld = dev;
    ctx.filter = Filter();
    ctx.antialias = antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
    ctx.targetPath = targetPath;
    // The default area is the whole surface, which costs nothing for brushes that do not compute
    // each pixel.
    ctx.x1 = surfaceWidth_;
    ctx.y1 = surfaceHeight_;
    if (brush->GetType() == BrushTypePathGradient) {
        // Only a path gradient computes colours pixel by pixel: bound it by
        // the fill and the clip.
        double ex0, ey0, ex1, ey1, cx0, cy0, cx1, cy1;
        cairo_path_extents(cr, &ex0, &ey0, &ex1, &ey1);
        cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
        // Clamped to the surface before any conversion to int.
        auto clampTo = [](double v, int hi) { return int(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, double(hi))); };
        ctx.x0 = clampTo(std::floor(std::max(ex0, cx0)), surfaceWidth_);
        ctx.y0 = clampTo(std::floor(std::max(ey0, cy0)), surfaceHeight_);
        // One extra pixel on the far side covers edge pixels that the shape touches only in part.
        // The near side needs none, as floor already rounds outwards.
        ctx.x1 = clampTo(std::ceil(std::min(ex1 + 1, cx1)), surfaceWidth_);
        ctx.y1 = clampTo(std::ceil(std::min(ey1 + 1, cy1)), surfaceHeight_);
        // Nothing of the fill is visible, which is a success and not an error.
        if (ctx.x1 <= ctx.x0 || ctx.y1 <= ctx.y0) {
            cairo_new_path(cr);
            cairo_reset_clip(cr);
            cairo_restore(cr);
            return SetStatus(Ok);
        }
    }
    // Solid colours go straight to Cairo, which keeps its own solid patterns.
    cairo_pattern_t* pattern = nullptr;
    Color solid;
    bool isSolid = brush->GetType() == BrushTypeSolidColor &&
                   static_cast<const SolidBrush*>(brush)->GetColor(&solid) == Ok;
    if (!isSolid) {
        // The caller owns the returned pattern. It is made before a group is opened, so a failure
        // here has no group to unwind.
        pattern = brush->InternalCreatePattern(ctx);
        if (!pattern) {
            cairo_new_path(cr);
            cairo_reset_clip(cr);
            cairo_restore(cr);
            return SetStatus(InvalidParameter);
        }
    }
    // The path is taken off the context and put back once the group is open, so that the fill goes
    // into the group. FinishMaskedDraw then brings it to the surface.
    if (masked) {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_push_group(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
    if (isSolid) {
        ARGB c = solid.GetValue();
        cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                              (c >> 24) / 255.0);
    } else {
        cairo_set_source(cr, pattern);
        // The context keeps its own reference to the source, so this one can be dropped before the
        // fill.
        cairo_pattern_destroy(pattern);
    }
    // Source copy replaces the pixels inside the shape, alpha included, where the default blends
    // over them.
    cairo_set_operator(cr, state_.compositingMode == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                                : CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, ctx.antialias);
    cairo_set_fill_rule(cr, rule);
    cairo_fill(cr);
    // Must come before cairo_reset_clip: the group is laid down under the clip shapes that
    // ApplyClip installed.
    FinishMaskedDraw(cr, masked);
    cairo_reset_clip(cr);
    cairo_restore(cr);
    return SetStatus(CheckContext());
}

Status Graphics::InternalFillCairoPath(const Brush* brush, const std::function<void(cairo_t*)>& addPath,
                                       bool antialias)
{
    // The antialiasing choice comes from the caller and not from the smoothing mode; everything
    // else follows Fill.
    return Fill(brush, addPath, CAIRO_FILL_RULE_WINDING, antialias);
}

// Tells a caller whether a brush amounts to one colour blended over, the case InternalShowCairo
// can draw. GetColor comes last, so it writes to *color only when the other conditions hold; a
// null brush gives false.
bool Graphics::InternalSolidOver(const Brush* brush, Color* color) const
{
    return brush && brush->InternalStatus() == Ok && brush->GetType() == BrushTypeSolidColor &&
           state_.compositingMode == CompositingModeSourceOver &&
           static_cast<const SolidBrush*>(brush)->GetColor(color) == Ok;
}

// Prepares source, operator, clip and world matrix, then lets draw do the painting itself. The
// callback must leave cairo_save and groups balanced, because the clean-up below belongs to the
// state opened here.
Status Graphics::InternalShowCairo(const Color& color, const std::function<void(cairo_t*)>& draw, bool antialias)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    cairo_t* cr = Context();
    cairo_save(cr);
    bool masked = ApplyClip(cr);
    cairo_new_path(cr);
    if (masked)
        cairo_push_group(cr);
    ARGB c = color.GetValue();
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                          (c >> 24) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_matrix_t dev = DeviceFromWorld();
    // Set after the clip and the group, which work in device space, so that just the callback sees
    // world coordinates.
    cairo_set_matrix(cr, &dev);
    draw(cr);
    // A path left behind by the callback would otherwise carry over into the next drawing, since
    // cairo_restore does not remove it.
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    FinishMaskedDraw(cr, masked);
    cairo_reset_clip(cr);
    cairo_restore(cr);
    return SetStatus(CheckContext());
}

Status Graphics::Stroke(const Pen* pen, const std::function<void(cairo_t*)>& addPath)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    // The brush is fetched from the pen and used directly; a pen without one cannot draw.
    if (!pen || pen->InternalStatus() != Ok || !pen->GetBrush())
        return SetStatus(InvalidParameter);
    const Brush* brush = pen->GetBrush();
    if (brush->InternalStatus() != Ok)
        return SetStatus(brush->InternalStatus());
    cairo_matrix_t dev = DeviceFromWorld();
    // Device pixels per world unit (geometric mean of the axes).
    double scale = std::sqrt(std::fabs(dev.xx * dev.yy - dev.xy * dev.yx));
    // A singular transform gives 0 and is refused, which also guards the division below. The
    // negated test catches NaN.
    if (!(scale > 0) || !Finite(scale))
        return SetStatus(InvalidParameter);
    double width = pen->GetWidth();
    // A width of 0.2 at scale 2 would be 0.4 pixels, so it becomes 1 / 2 = 0.5 world units, one
    // pixel again. A width of 0 ends up the same way.
    if (width * scale < 1.0)
        width = 1.0 / scale; // thin pens are one device pixel wide

    cairo_t* cr = Context();
    cairo_save(cr);
    bool masked = ApplyClip(cr);
    BrushPaintContext ctx;
    ctx.deviceFromWorld = dev;
    ctx.filter = Filter();
    ctx.antialias = Antialiased() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
    double cx0, cy0, cx1, cy1;
    cairo_identity_matrix(cr);
    // The brush area is bounded by the clip alone. The path does not exist yet, and its own
    // extents would miss the width of the pen.
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    ctx.x0 = int(std::floor(std::max(cx0, 0.0)));
    ctx.y0 = int(std::floor(std::max(cy0, 0.0)));
    ctx.x1 = int(std::ceil(std::min(cx1, double(surfaceWidth_))));
    ctx.y1 = int(std::ceil(std::min(cy1, double(surfaceHeight_))));
    cairo_pattern_t* pattern = ctx.x1 > ctx.x0 && ctx.y1 > ctx.y0 ? brush->InternalCreatePattern(ctx) : nullptr;
    if (!pattern) {
        cairo_reset_clip(cr);
        cairo_restore(cr);
        // Two reasons share this exit: an empty clip area means there is nothing to draw and is
        // Ok, while a visible area without a pattern means the brush failed.
        return SetStatus(ctx.x1 > ctx.x0 && ctx.y1 > ctx.y0 ? InvalidParameter : Ok);
    }
    if (masked)
        cairo_push_group(cr);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_new_path(cr);
    // Unlike in Fill, the matrix stays set until cairo_stroke: width and dashes are in world
    // units, so the pen scales and shears with the drawing.
    cairo_set_matrix(cr, &dev);
    addPath(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        // The failed context is replaced, along with its saved state and any open group, so there
        // is nothing to restore.
        Context();
        return SetStatus(GenericError);
    }

    std::vector<double> dashes = pen->InternalDashes();
    if (!dashes.empty()) {
        // Dash lengths are multiples of the pen width: {3, 1} with width 2 gives 6 on and 2 off.
        // The width raised to one pixel is used, so the dashes of thin pens grow with it.
        for (double& d : dashes)
            d *= width;
        cairo_set_dash(cr, dashes.data(), int(dashes.size()), pen->GetDashOffset() * width);
        // On a dashed line the dash cap serves all ends, the line's own included, since Cairo has
        // a single cap setting.
        cairo_set_line_cap(cr, pen->GetDashCap() == DashCapRound ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0);
        // Cairo cannot give the two ends different caps, so the start cap decides for both.
        cairo_set_line_cap(cr, CairoCap(pen->GetStartCap()));
    }
    switch (pen->GetLineJoin()) {
    case LineJoinBevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    case LineJoinRound: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    // A clipped miter is drawn as an ordinary one; beyond the miter limit set below, Cairo falls
    // back to a bevel.
    default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    }
    cairo_set_miter_limit(cr, pen->GetMiterLimit());
    cairo_set_line_width(cr, width);
    cairo_set_operator(cr, state_.compositingMode == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                                : CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, ctx.antialias);
    cairo_stroke(cr);
    FinishMaskedDraw(cr, masked);
    cairo_reset_clip(cr);
    cairo_restore(cr);
    return SetStatus(CheckContext());
}

// ---------------------------------------------------------------------------
// Fills

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    // This form recurs below: if the graphics itself is unusable or busy, that is reported ahead
    // of the bad argument.
    if (!path)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // The path goes along as the target as well, so the brush can see through its context which
    // shape is being filled.
    return Fill(brush, [&](cairo_t* cr) { detail::AppendPathToCairo(cr, *path); },
                detail::CairoFillRule(path->GetFillMode()), Antialiased(), path);
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& r)
{
    return FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h)
{
    // Negative extents are refused here, whereas SetClip normalises them.
    if (!AllFinite(x, y, w, h) || w < 0 || h < 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // An empty rectangle succeeds without drawing, but a missing brush is still an error.
    if (w == 0 || h == 0)
        return SetStatus(Usable() != Ok ? Usable() : brush ? Ok : InvalidParameter);
    return Fill(brush, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); }, CAIRO_FILL_RULE_WINDING, Antialiased());
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& r)
{
    return FillRectangle(brush, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT w, INT h)
{
    return FillRectangle(brush, REAL(x), REAL(y), REAL(w), REAL(h));
}

Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // All rectangles are checked before anything is drawn, so one bad entry means that none
    // appears.
    for (INT i = 0; i < count; ++i)
        if (!AllFinite(rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height) || rects[i].Width < 0 ||
            rects[i].Height < 0)
            return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return Fill(brush,
                [&](cairo_t* cr) {
                    // One path and one fill under the winding rule: where rectangles overlap, a
                    // translucent colour is applied once and not twice. Empty ones are left out.
                    for (INT i = 0; i < count; ++i)
                        if (rects[i].Width > 0 && rects[i].Height > 0)
                            cairo_rectangle(cr, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
                },
                CAIRO_FILL_RULE_WINDING, Antialiased());
}

Status Graphics::FillRectangles(const Brush* brush, const Rect* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    std::vector<RectF> f;
    // The pointer and count are tested before this loop reads anything; the sign checks are made
    // in the REAL overload.
    for (INT i = 0; i < count; ++i)
        f.emplace_back(REAL(rects[i].X), REAL(rects[i].Y), REAL(rects[i].Width), REAL(rects[i].Height));
    return FillRectangles(brush, f.data(), count);
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h)
{
    if (!AllFinite(x, y, w, h) || w < 0 || h < 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // A flat ellipse has no area, so it succeeds without drawing, as an empty rectangle does.
    if (w == 0 || h == 0)
        return SetStatus(Usable() != Ok ? Usable() : brush ? Ok : InvalidParameter);
    return Fill(brush, [&](cairo_t* cr) { AddEllipse(cr, x, y, w, h); }, CAIRO_FILL_RULE_WINDING, Antialiased());
}

Status Graphics::FillEllipse(const Brush* brush, const Rect& r)
{
    return FillEllipse(brush, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT w, INT h)
{
    return FillEllipse(brush, REAL(x), REAL(y), REAL(w), REAL(h));
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* pts, INT count, FillMode mode)
{
    // One or two points are accepted although they enclose no area.
    if (!pts || count < 1 || (mode != FillModeAlternate && mode != FillModeWinding))
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!AllFinite(pts[i].X, pts[i].Y))
            return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return Fill(brush,
                [&](cairo_t* cr) {
                    cairo_move_to(cr, pts[0].X, pts[0].Y);
                    for (INT i = 1; i < count; ++i)
                        cairo_line_to(cr, pts[i].X, pts[i].Y);
                    // Joins the last point to the first, so callers need not repeat the starting
                    // point.
                    cairo_close_path(cr);
                },
                detail::CairoFillRule(mode), Antialiased());
}

Status Graphics::FillPolygon(const Brush* brush, const Point* pts, INT count, FillMode mode)
{
    if (!pts || count < 1)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    std::vector<PointF> f;
    for (INT i = 0; i < count; ++i)
        f.emplace_back(REAL(pts[i].X), REAL(pts[i].Y));
    // The fill mode is checked in the overload called here.
    return FillPolygon(brush, f.data(), count, mode);
}

Status Graphics::FillPie(const Brush* brush, const RectF& r, REAL start, REAL sweep)
{
    return FillPie(brush, r.X, r.Y, r.Width, r.Height, start, sweep);
}

Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep)
{
    if (!AllFinite(x, y, w, h, start, sweep) || w < 0 || h < 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // A local path is enough: FillPath finishes drawing before it returns. Going through it also
    // hands the pie to the brush as the target path.
    GraphicsPath path;
    if (path.AddPie(x, y, w, h, start, sweep) != Ok)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return FillPath(brush, &path);
}

Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!brush || !region)
        return SetStatus(InvalidParameter);
    cairo_matrix_t dev = DeviceFromWorld();
    RectF r;
    // A rectangular region takes the ordinary Fill route and needs no mask.
    if (detail::RegionIsSimpleRect(*region, dev, &r)) {
        // Device-space rectangle: clamp the infinite plane to the surface.
        double x0 = std::max<double>(r.X, -1.0), y0 = std::max<double>(r.Y, -1.0);
        double x1 = std::min<double>(double(r.X) + r.Width, surfaceWidth_ + 1.0);
        double y1 = std::min<double>(double(r.Y) + r.Height, surfaceHeight_ + 1.0);
        if (x1 <= x0 || y1 <= y0)
            return SetStatus(Ok);
        return Fill(brush,
                    [&](cairo_t* cr) {
                        // Fill calls this with the world matrix set, but the rectangle is already
                        // in device space. The save and restore bring the matrix back and leave
                        // the added path in place.
                        cairo_save(cr);
                        cairo_identity_matrix(cr);
                        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
                        cairo_restore(cr);
                    },
                    CAIRO_FILL_RULE_WINDING, Antialiased());
    }
    // Region fills follow the smoothing mode like any other fill.
    if (brush->InternalStatus() != Ok)
        return SetStatus(brush->InternalStatus());
    // The mask belongs to this function and must be released on each way out below; the checks
    // that can return early are therefore made before it exists.
    cairo_surface_t* mask = detail::RenderRegionMask(*region, dev, surfaceWidth_, surfaceHeight_, Antialiased());
    if (!mask)
        return SetStatus(InvalidParameter);
    cairo_t* cr = Context();
    cairo_save(cr);
    bool masked = ApplyClip(cr);
    cairo_identity_matrix(cr);
    BrushPaintContext ctx;
    ctx.deviceFromWorld = dev;
    ctx.filter = Filter();
    ctx.antialias = Antialiased() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    // Bounds the brush area by the clip and the surface, as Stroke does.
    ctx.x0 = int(std::floor(std::max(cx0, 0.0)));
    ctx.y0 = int(std::floor(std::max(cy0, 0.0)));
    ctx.x1 = int(std::ceil(std::min(cx1, double(surfaceWidth_))));
    ctx.y1 = int(std::ceil(std::min(cy1, double(surfaceHeight_))));
    cairo_pattern_t* pattern = ctx.x1 > ctx.x0 && ctx.y1 > ctx.y0 ? brush->InternalCreatePattern(ctx) : nullptr;
    Status result = Ok;
    if (pattern) {
        if (masked)
            cairo_push_group(cr);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        cairo_set_operator(cr, state_.compositingMode == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                                    : CAIRO_OPERATOR_OVER);
        // The region's mask shapes the paint; the clip's own mask, if there is one, is applied
        // separately by FinishMaskedDraw.
        cairo_mask_surface(cr, mask, 0, 0);
        FinishMaskedDraw(cr, masked);
    } else if (ctx.x1 > ctx.x0 && ctx.y1 > ctx.y0) {
        // There was an area to paint but no pattern. The failure is held in result until the
        // context and the mask have been cleaned up; an empty area stays Ok.
        result = InvalidParameter;
    }
    cairo_reset_clip(cr);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
    if (result != Ok)
        return SetStatus(result);
    return SetStatus(CheckContext());
}

// ---------------------------------------------------------------------------
// Strokes

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    if (!path)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // The pen is checked in Stroke, so a null pen is reported there.
    return Stroke(pen, [&](cairo_t* cr) { detail::AppendPathToCairo(cr, *path); });
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    if (!AllFinite(x1, y1, x2, y2))
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return Stroke(pen, [&](cairo_t* cr) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    });
}

Status Graphics::DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
{
    return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

Status Graphics::DrawLine(const Pen* pen, const Point& a, const Point& b)
{
    return DrawLine(pen, REAL(a.X), REAL(a.Y), REAL(b.X), REAL(b.Y));
}

Status Graphics::DrawLines(const Pen* pen, const PointF* pts, INT count)
{
    // A line needs two points, where FillPolygon accepts one.
    if (!pts || count < 2)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!AllFinite(pts[i].X, pts[i].Y))
            return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return Stroke(pen, [&](cairo_t* cr) {
        // The figure stays open, so both ends get caps; DrawPolygon closes it instead.
        cairo_move_to(cr, pts[0].X, pts[0].Y);
        for (INT i = 1; i < count; ++i)
            cairo_line_to(cr, pts[i].X, pts[i].Y);
    });
}

Status Graphics::DrawLines(const Pen* pen, const Point* pts, INT count)
{
    if (!pts || count < 2)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    std::vector<PointF> f;
    for (INT i = 0; i < count; ++i)
        f.emplace_back(REAL(pts[i].X), REAL(pts[i].Y));
    // The vector lives until the call returns, which is as long as the stroke needs it.
    return DrawLines(pen, f.data(), count);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h)
{
    // Zero extents are allowed and still reach Stroke, whereas FillRectangle returns early for
    // them.
    if (!AllFinite(x, y, w, h) || w < 0 || h < 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return Stroke(pen, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& r)
{
    return DrawRectangle(pen, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT w, INT h)
{
    return DrawRectangle(pen, REAL(x), REAL(y), REAL(w), REAL(h));
}

Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, INT count)
{
    if (!rects || count <= 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!AllFinite(rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height) || rects[i].Width < 0 ||
            rects[i].Height < 0)
            return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // A single stroke for all rectangles, so a translucent pen does not darken where their
    // outlines cross.
    return Stroke(pen, [&](cairo_t* cr) {
        for (INT i = 0; i < count; ++i)
            cairo_rectangle(cr, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
    });
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h)
{
    if (!AllFinite(x, y, w, h) || w < 0 || h < 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // The same curve construction as FillEllipse, so outline and fill of equal bounds follow the
    // same line.
    return Stroke(pen, [&](cairo_t* cr) { AddEllipse(cr, x, y, w, h); });
}

Status Graphics::DrawEllipse(const Pen* pen, const Rect& r)
{
    return DrawEllipse(pen, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT w, INT h)
{
    return DrawEllipse(pen, REAL(x), REAL(y), REAL(w), REAL(h));
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* pts, INT count)
{
    if (!pts || count < 2)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!AllFinite(pts[i].X, pts[i].Y))
            return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return Stroke(pen, [&](cairo_t* cr) {
        cairo_move_to(cr, pts[0].X, pts[0].Y);
        for (INT i = 1; i < count; ++i)
            cairo_line_to(cr, pts[i].X, pts[i].Y);
        // Closing gives the first corner a join like the others; a plain line back to the start
        // would leave two caps there.
        cairo_close_path(cr);
    });
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* pts, INT count)
{
    if (!pts || count < 2)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    std::vector<PointF> f;
    for (INT i = 0; i < count; ++i)
        f.emplace_back(REAL(pts[i].X), REAL(pts[i].Y));
    return DrawPolygon(pen, f.data(), count);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& r, REAL start, REAL sweep)
{
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, start, sweep);
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep)
{
    if (!AllFinite(x, y, w, h, start, sweep) || w < 0 || h < 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // The arc is turned into path segments by GraphicsPath and stroked as an open figure.
    GraphicsPath path;
    if (path.AddArc(x, y, w, h, start, sweep) != Ok)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return DrawPath(pen, &path);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& r, REAL start, REAL sweep)
{
    // Checked here on the rectangle itself, since this overload builds its path directly.
    if (!AllFinite(r.X, r.Y, r.Width, r.Height, start, sweep) || r.Width < 0 || r.Height < 0)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    GraphicsPath path;
    if (path.AddPie(r, start, sweep) != Ok)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    return DrawPath(pen, &path);
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

Status Graphics::DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    if (!AllFinite(x1, y1, x2, y2, x3, y3, x4, y4))
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // The curve starts at the first point and ends at the fourth; the two between are control
    // points it generally does not pass through.
    return Stroke(pen, [&](cairo_t* cr) {
        cairo_move_to(cr, x1, y1);
        cairo_curve_to(cr, x2, y2, x3, y3, x4, y4);
    });
}

// ---------------------------------------------------------------------------
// Images

namespace {

// Switch for the direct image routes, on by default and set through detail::SetDirectImageDrawing.
// With it off, images are drawn by Cairo.
std::atomic<bool> gDirectImages{true};

// The pixel rows or columns [*from, *to) an aliased clip edge pair covers,
// when both edges lie on pixel centres (as rectangles given in whole world
// units under a whole-unit translation do): a pixel is inside when its centre
// is, an edge through the centre counting on the far side only.
bool ClipEdgesToPixels(double lo, double hi, int* from, int* to)
{
    if (lo > hi)
        std::swap(lo, hi);
    // Pixel centres have a fractional part of 0.5. Edges 10.5 and 20.5 give from = 10 and to = 20,
    // ten pixels, while 10.25 is refused. The limit of 1e7 keeps the conversion to int in range.
    const double fl = lo - std::floor(lo), fh = hi - std::floor(hi);
    if (std::fabs(fl - 0.5) > 1e-9 || std::fabs(fh - 0.5) > 1e-9 || std::fabs(lo) > 1e7 || std::fabs(hi) > 1e7)
        return false;
    *from = int(std::floor(lo));
    *to = int(std::floor(hi));
    return true;
}

// The device pixels a clip path covers, when it is one axis-aligned rectangle
// with its edges on pixel centres.
bool ClipPathToPixels(const cairo_path_t* path, int* x0, int* y0, int* x1, int* y1)
{
    if (!path || path->status != CAIRO_STATUS_SUCCESS)
        return false;
    double xs[4], ys[4];
    // Counts the corners collected so far; a rectangle must end with exactly four.
    int points = 0;
    // A path is an array in which each element is a header followed by its points, and
    // header.length covers both. That is why d[1] is the element's first point.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            // Cairo adds a move after a closed figure, so one is accepted as the very last element
            // after four corners. Elsewhere it would begin a second figure.
            if (points != 0 && !(points == 4 && i + d->header.length >= path->num_data))
                return false;
            if (points == 0) {
                xs[0] = d[1].point.x;
                ys[0] = d[1].point.y;
                points = 1;
            }
            break;
        case CAIRO_PATH_LINE_TO:
            if (points < 1 || points > 4)
                return false;
            if (points == 4) {
                // A closing line back to the start adds nothing.
                if (d[1].point.x != xs[0] || d[1].point.y != ys[0])
                    return false;
                break;
            }
            xs[points] = d[1].point.x;
            ys[points] = d[1].point.y;
            ++points;
            break;
        case CAIRO_PATH_CLOSE_PATH: break;
        // A curve, so the shape is not a rectangle.
        default: return false;
        }
    }
    if (points != 4)
        return false;
    // The four sides must alternate between horizontal and vertical, starting with either. The
    // comparisons are exact, so a slightly rotated rectangle is refused.
    const bool horizontalFirst = ys[0] == ys[1] && xs[1] == xs[2] && ys[2] == ys[3] && xs[3] == xs[0];
    const bool verticalFirst = xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0];
    if (!horizontalFirst && !verticalFirst)
        return false;
    // Three corners in a row already include both extremes on each axis, so the fourth is not
    // needed.
    return ClipEdgesToPixels(std::min({xs[0], xs[1], xs[2]}), std::max({xs[0], xs[1], xs[2]}), x0, x1) &&
           ClipEdgesToPixels(std::min({ys[0], ys[1], ys[2]}), std::max({ys[0], ys[1], ys[2]}), y0, y1);
}

// A view into the surface's memory without ownership. The caller must have flushed the surface and
// made sure that it holds 32-bit pixels, since the stride is converted from bytes to pixels by
// dividing by 4.
detail::PixelsArgb PixelsOf(cairo_surface_t* s)
{
    detail::PixelsArgb p;
    p.data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    p.stride = cairo_image_surface_get_stride(s) / 4;
    return p;
}

} // namespace

namespace detail {
void SetDirectImageDrawing(bool on) { gDirectImages.store(on); }
} // namespace detail

// Expresses the whole clip as one box of pixels, far edges exclusive. Returns false when that is
// impossible: a mask, several device rectangles, or a shape that is not a rectangle on pixel
// centres. The box may be empty with a true result, so callers test for that.
bool Graphics::DirectDrawBox(int* x0, int* y0, int* x1, int* y1) const
{
    if (state_.clip.mask || (deviceClip_ && cairo_region_num_rectangles(deviceClip_) > 1))
        return false;
    *x0 = 0;
    *y0 = 0;
    *x1 = surfaceWidth_;
    *y1 = surfaceHeight_;
    if (deviceClip_) {
        // Left at zero for an empty region, which makes the box empty too.
        cairo_rectangle_int_t r{0, 0, 0, 0};
        if (cairo_region_num_rectangles(deviceClip_) == 1)
            cairo_region_get_rectangle(deviceClip_, 0, &r);
        *x0 = std::max(*x0, r.x);
        *y0 = std::max(*y0, r.y);
        *x1 = std::min(*x1, r.x + r.width);
        *y1 = std::min(*y1, r.y + r.height);
    }
    if (!state_.clip.infinite) {
        for (const auto& shape : state_.clip.shapes) {
            int cx0, cy0, cx1, cy1;
            if (!ClipPathToPixels(shape->path, &cx0, &cy0, &cx1, &cy1))
                return false;
            *x0 = std::max(*x0, cx0);
            *y0 = std::max(*y0, cy0);
            *x1 = std::min(*x1, cx1);
            *y1 = std::min(*y1, cy1);
        }
    }
    return true;
}

// Draws an image by working on the pixels directly, either as a whole-pixel copy or through the
// bilinear compositor. True means the image is dealt with, even if the clip hides it; false sends
// DrawImageCore on to Cairo, which covers the general case.
bool Graphics::DrawTransformedImageDirect(cairo_surface_t* source, const cairo_matrix_t& deviceFromSource, double sx,
                                          double sy, double sw, double sh, const double cornersX[4],
                                          const double cornersY[4], const detail::InkOutline* outline)
{
    if (!gDirectImages.load(std::memory_order_relaxed))
        return false;
    // Drawing a surface onto itself is left to Cairo, as the source would change while being read.
    // Both sides must be ARGB32, because the pixel routines treat them as 32-bit words.
    if (source == surface_ || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_ARGB32)
        return false;
    const int iw = cairo_image_surface_get_width(source), ih = cairo_image_surface_get_height(source);
    int x0, y0, x1, y1;
    if (!DirectDrawBox(&x0, &y0, &x1, &y1))
        return false;

    // Whole-pixel moves of a part of the image that lies inside it: copies.
    if (deviceFromSource.xx == 1 && deviceFromSource.yy == 1 && deviceFromSource.xy == 0 &&
        deviceFromSource.yx == 0 && deviceFromSource.x0 == std::floor(deviceFromSource.x0) &&
        deviceFromSource.y0 == std::floor(deviceFromSource.y0)) {
        // A fractional source rectangle, or one reaching beyond the image, is not a plain copy.
        // The last two tests keep the offsets within int.
        if (sx != std::floor(sx) || sy != std::floor(sy) || sw != std::floor(sw) || sh != std::floor(sh) || sx < 0 ||
            sy < 0 || sx + sw > iw || sy + sh > ih || std::fabs(deviceFromSource.x0) > 1e7 ||
            std::fabs(deviceFromSource.y0) > 1e7)
            return false;
        const int dx = int(deviceFromSource.x0), dy = int(deviceFromSource.y0);
        // The offset maps source to device pixels: with source x 5 drawn at 20, dx is 15 and the
        // copy begins at 15 + 5 = 20. The box is then cut to the clip.
        x0 = std::max(x0, dx + int(sx));
        y0 = std::max(y0, dy + int(sy));
        x1 = std::min(x1, dx + int(sx + sw));
        y1 = std::min(y1, dy + int(sy + sh));
        if (x0 >= x1 || y0 >= y1)
            return true;
        // Both surfaces are accessed through memory, so Cairo's pending work on each must be
        // finished first, and the changed area is announced afterwards.
        cairo_surface_flush(source);
        cairo_surface_flush(surface_);
        detail::CopyPixels(PixelsOf(source), PixelsOf(surface_), dx, dy, x0, y0, x1, y1,
                           state_.compositingMode == CompositingModeSourceCopy);
        cairo_surface_mark_dirty_rectangle(surface_, x0, y0, x1 - x0, y1 - y0);
        return true;
    }

    // A whole-pixel copy needs no filter and handles both compositing modes; the resampling below
    // is limited to bilinear and source over.
    if (state_.compositingMode != CompositingModeSourceOver || Filter() != CAIRO_FILTER_BILINEAR)
        return false;
    // The compositor takes the whole image, so drawings of a part of it go to Cairo.
    if (sx != 0 || sy != 0 || sw != iw || sh != ih)
        return false;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        double x = cornersX[i], y = cornersY[i];
        cairo_matrix_transform_point(&deviceFromSource, &x, &y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Grows the image's bounding box by one pixel on each side, as interpolated edges can reach
    // past the exact outline, and cuts it to the clip box.
    x0 = std::max(x0, int(std::floor(minX)) - 1);
    y0 = std::max(y0, int(std::floor(minY)) - 1);
    x1 = std::min(x1, int(std::ceil(maxX)) + 1);
    y1 = std::min(y1, int(std::ceil(maxY)) + 1);
    // The compositor walks over device pixels and looks up the source for each, so it needs the
    // inverse mapping.
    cairo_matrix_t inverse = deviceFromSource;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return false;
    if (x0 >= x1 || y0 >= y1)
        return false; // nothing of it shows: the general path says so
    cairo_surface_flush(source);
    const detail::PixelsArgb image = PixelsOf(source);
    cairo_surface_flush(surface_);
    const detail::SourceFromDevice m{inverse.xx, inverse.yx, inverse.xy, inverse.yy, inverse.x0, inverse.y0};
    // Set by InternalSetCovered, in the same device coordinates; it is handed over only while
    // covered_ is true.
    const detail::CoveredDisc disc{coveredX_, coveredY_, coveredR_};
    // The compositor may decline as well, and then Cairo draws the image.
    if (!detail::CompositeBilinearOver(image, m, PixelsOf(surface_), x0, y0, x1, y1, outline,
                                       covered_ ? &disc : nullptr))
        return false;
    cairo_surface_mark_dirty_rectangle(surface_, x0, y0, x1 - x0, y1 - y0);
    return true;
}


// Common end of the DrawImage overloads. dest holds the device-independent targets of three
// corners of the source rectangle, top left, top right and bottom left; the fourth follows from
// them, so the image can be stretched, rotated or sheared.
Status Graphics::DrawImageCore(Image* image, const double dest[3][2], double sx, double sy, double sw, double sh,
                               const ImageAttributes* attributes)
{
    if (Status s = Usable(); s != Ok)
        return SetStatus(s);
    if (!image)
        return SetStatus(InvalidParameter);
    // A missing surface reports the image's own failure if it has one.
    cairo_surface_t* source = image->InternalSurface();
    if (!source)
        return SetStatus(image->GetLastStatus() != Ok ? image->GetLastStatus() : InvalidParameter);
    for (int i = 0; i < 3; ++i)
        if (!AllFinite(dest[i][0], dest[i][1]))
            return SetStatus(InvalidParameter);
    // The source extents are divisors in the mapping below, so zero and negative values are
    // refused.
    if (!AllFinite(sx, sy, sw, sh) || sw <= 0 || sh <= 0)
        return SetStatus(InvalidParameter);
    // world = p0 + (u - sx) / sw * (p1 - p0) + (v - sy) / sh * (p2 - p0), with
    // image pixel (i, j) spanning [i, i + 1] x [j, j + 1] in (u, v).
    cairo_matrix_t worldFromSource;
    cairo_matrix_init(&worldFromSource, (dest[1][0] - dest[0][0]) / sw, (dest[1][1] - dest[0][1]) / sw,
                      (dest[2][0] - dest[0][0]) / sh, (dest[2][1] - dest[0][1]) / sh, 0, 0);
    // The linear part is set first, then the source origin is sent through it to find the
    // translation. Source x 10, width 20, drawn from 100 to 140: the scale is 2, tx = -20 and x0 =
    // 80, so u = 10 lands on 2 x 10 + 80 = 100.
    double tx = -sx, ty = -sy;
    cairo_matrix_transform_distance(&worldFromSource, &tx, &ty);
    worldFromSource.x0 = dest[0][0] + tx;
    worldFromSource.y0 = dest[0][1] + ty;
    if (!detail::IsUsableCairoMatrix(worldFromSource))
        return SetStatus(InvalidParameter);
    // Destination rectangles are pixel areas: the world point (x, y) is the
    // top-left corner of pixel (x, y), so no half-pixel offset here.
    cairo_matrix_t dev = detail::ToCairoMatrix(state_.world);
    dev.x0 += originX_;
    dev.y0 += originY_;
    cairo_matrix_t deviceFromSource;
    cairo_matrix_multiply(&deviceFromSource, &worldFromSource, &dev);
    if (!detail::IsUsableCairoMatrix(deviceFromSource))
        return SetStatus(InvalidParameter);
    double fx0 = sx, fy0 = sy, fx1 = sx + sw, fy1 = sy + sh;
    double cornersX[4] = {fx0, fx1, fx1, fx0}, cornersY[4] = {fy0, fy0, fy1, fy1};
    // All four corners must lie within Cairo's range on the device; otherwise the call fails
    // before anything is drawn.
    for (int i = 0; i < 4; ++i)
        if (!DeviceCoordinateOk(deviceFromSource, cornersX[i], cornersY[i]))
            return SetStatus(InvalidParameter);

    // A colour matrix rules out the direct routes, as they take the source pixels unchanged.
    if (!(attributes && attributes->InternalHasMatrix()) &&
        DrawTransformedImageDirect(source, deviceFromSource, sx, sy, sw, sh, cornersX, cornersY,
                                   image->InternalInkOutline()))
        return SetStatus(Ok);

    cairo_surface_t* recoloured = nullptr;
    double alpha = 1.0;
    if (attributes && attributes->InternalHasMatrix()) {
        // A matrix that merely scales alpha gives a factor to paint with, which avoids copying the
        // image. A negative factor means the matrix does more, so a recoloured copy is made; it is
        // owned here and freed at the end.
        alpha = attributes->InternalAlphaOnlyFactor();
        if (alpha < 0) {
            recoloured = attributes->InternalApply(source);
            if (!recoloured)
                return SetStatus(OutOfMemory);
            alpha = 1.0;
        }
    }
    cairo_t* cr = Context();
    cairo_save(cr);
    bool masked = ApplyClip(cr);
    if (masked)
        cairo_push_group(cr);
    // Cairo's pattern matrix leads from the destination to the source, the opposite of
    // deviceFromSource.
    cairo_matrix_t pm = deviceFromSource;
    cairo_matrix_invert(&pm);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(recoloured ? recoloured : source);
    // Outside the image the source counts as transparent instead of repeating or smearing its
    // border.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    // For a shift by whole pixels each device pixel has exactly one source pixel, so the nearest
    // filter reproduces it without any blending.
    bool integerCopy = pm.xx == 1 && pm.yy == 1 && pm.xy == 0 && pm.yx == 0 && pm.x0 == std::floor(pm.x0) &&
                       pm.y0 == std::floor(pm.y0);
    cairo_pattern_set_filter(pattern, integerCopy ? CAIRO_FILTER_NEAREST : Filter());
    cairo_pattern_set_matrix(pattern, &pm);
    cairo_identity_matrix(cr);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_new_path(cr);
    // The outline is transformed by hand and added under the identity, so a rotated image is
    // bounded by its true quadrilateral.
    for (int i = 0; i < 4; ++i) {
        double x = cornersX[i], y = cornersY[i];
        cairo_matrix_transform_point(&deviceFromSource, &x, &y);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_operator(cr, state_.compositingMode == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                                : CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, Antialiased() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // cairo_fill has no opacity setting, so the outline becomes a clip and the image is painted
    // through it with the factor.
    if (alpha < 1.0) {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    } else {
        cairo_fill(cr);
    }
    FinishMaskedDraw(cr, masked);
    cairo_reset_clip(cr);
    cairo_restore(cr);
    // Released after drawing; the pattern that referred to it was already given up above.
    if (recoloured)
        cairo_surface_destroy(recoloured);
    return SetStatus(CheckContext());
}

namespace {

struct Natural {
    double w, h;
};

// Reads the size in pixels from the surface. False for a null image or one without a surface, in
// which case *n is not set and the caller picks a status with the macro below.
bool NaturalSize(Image* image, Natural* n)
{
    if (!image || !image->InternalSurface())
        return false;
    n->w = cairo_image_surface_get_width(image->InternalSurface());
    n->h = cairo_image_surface_get_height(image->InternalSurface());
    return true;
}

} // namespace

// Chooses the status for an image that cannot be drawn: the graphics' own trouble first, then the
// image's failure, then InvalidParameter. The argument is expanded several times, so pass a plain
// variable; the macro is undefined at the end of the namespace.
#define VELTRANO_NO_IMAGE_STATUS(image)                                                                                \
    SetStatus(Usable() != Ok ? Usable()                                                                                \
                             : (image && image->GetLastStatus() != Ok) ? image->GetLastStatus() : InvalidParameter)

Status Graphics::DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    Natural n;
    if (!NaturalSize(image, &n))
        return VELTRANO_NO_IMAGE_STATUS(image);
    // Natural size means that one image pixel covers one world unit, whatever resolution the image
    // may carry.
    return DrawImage(image, x, y, REAL(n.w), REAL(n.h));
}

Status Graphics::DrawImage(Image* image, const Point& p) { return DrawImage(image, REAL(p.X), REAL(p.Y)); }

Status Graphics::DrawImage(Image* image, INT x, INT y) { return DrawImage(image, REAL(x), REAL(y)); }

Status Graphics::DrawImage(Image* image, const RectF& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h)
{
    Natural n;
    if (!NaturalSize(image, &n))
        return VELTRANO_NO_IMAGE_STATUS(image);
    // Sums are formed in double, so large positions do not lose part of the width to REAL
    // rounding.
    const double dest[3][2] = {{x, y}, {double(x) + w, y}, {x, double(y) + h}};
    return DrawImageCore(image, dest, 0, 0, n.w, n.h, nullptr);
}

Status Graphics::DrawImage(Image* image, const Rect& r)
{
    return DrawImage(image, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height));
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT w, INT h)
{
    return DrawImage(image, REAL(x), REAL(y), REAL(w), REAL(h));
}

Status Graphics::DrawImage(Image* image, const PointF* pts, INT count)
{
    Natural n;
    if (!NaturalSize(image, &n))
        return VELTRANO_NO_IMAGE_STATUS(image);
    // Exactly three points are supported: the targets of the top left, top right and bottom left
    // corners, in that order.
    if (!pts || count != 3)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    const double dest[3][2] = {{pts[0].X, pts[0].Y}, {pts[1].X, pts[1].Y}, {pts[2].X, pts[2].Y}};
    return DrawImageCore(image, dest, 0, 0, n.w, n.h, nullptr);
}

Status Graphics::DrawImage(Image* image, const Point* pts, INT count)
{
    if (!pts || count != 3)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    // Converted into a local array; the image itself is checked in the overload called below.
    PointF f[3] = {PointF(REAL(pts[0].X), REAL(pts[0].Y)), PointF(REAL(pts[1].X), REAL(pts[1].Y)),
                   PointF(REAL(pts[2].X), REAL(pts[2].Y))};
    return DrawImage(image, f, 3);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL sx, REAL sy, REAL sw, REAL sh, Unit unit)
{
    if (unit != UnitPixel)
        return SetStatus(Usable() != Ok ? Usable() : NotImplemented);
    // The target has the size of the source rectangle, so this overload cuts a part out of the
    // image without scaling it, apart from the world transform.
    const double dest[3][2] = {{x, y}, {double(x) + sw, y}, {x, double(y) + sh}};
    return DrawImageCore(image, dest, sx, sy, sw, sh, nullptr);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT sx, INT sy, INT sw, INT sh, Unit unit)
{
    return DrawImage(image, REAL(x), REAL(y), REAL(sx), REAL(sy), REAL(sw), REAL(sh), unit);
}

Status Graphics::DrawImage(Image* image, const RectF& d, REAL sx, REAL sy, REAL sw, REAL sh, Unit unit,
                           const ImageAttributes* attributes, DrawImageAbort, void*)
{
    // Source rectangles are understood in pixels alone; other units give NotImplemented.
    if (unit != UnitPixel)
        return SetStatus(Usable() != Ok ? Usable() : NotImplemented);
    // Source and target sizes are independent here, so the part is stretched to fit. The abort
    // callback and its data are not used: the drawing runs to its end.
    const double dest[3][2] = {{d.X, d.Y}, {double(d.X) + d.Width, d.Y}, {d.X, double(d.Y) + d.Height}};
    return DrawImageCore(image, dest, sx, sy, sw, sh, attributes);
}

Status Graphics::DrawImage(Image* image, const Rect& d, INT sx, INT sy, INT sw, INT sh, Unit unit,
                           const ImageAttributes* attributes, DrawImageAbort callback, void* data)
{
    return DrawImage(image, RectF(REAL(d.X), REAL(d.Y), REAL(d.Width), REAL(d.Height)), REAL(sx), REAL(sy), REAL(sw),
                     REAL(sh), unit, attributes, callback, data);
}

Status Graphics::DrawImage(Image* image, const RectF& d, const RectF& s, Unit unit, const ImageAttributes* attributes)
{
    // The callback and data are left to the defaults of the overload that does the work.
    return DrawImage(image, d, s.X, s.Y, s.Width, s.Height, unit, attributes);
}

Status Graphics::DrawImage(Image* image, const PointF* pts, INT count, REAL sx, REAL sy, REAL sw, REAL sh, Unit unit,
                           const ImageAttributes* attributes, DrawImageAbort, void*)
{
    if (!pts || count != 3)
        return SetStatus(Usable() != Ok ? Usable() : InvalidParameter);
    if (unit != UnitPixel)
        return SetStatus(Usable() != Ok ? Usable() : NotImplemented);
    // Combines a parallelogram target with a source rectangle and attributes, the most general
    // form DrawImageCore accepts.
    const double dest[3][2] = {{pts[0].X, pts[0].Y}, {pts[1].X, pts[1].Y}, {pts[2].X, pts[2].Y}};
    return DrawImageCore(image, dest, sx, sy, sw, sh, attributes);
}

#undef VELTRANO_NO_IMAGE_STATUS

} // namespace Gdiplus
