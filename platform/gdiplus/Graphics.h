#pragma once
// A drawing surface: one Cairo context over an image's pixels (or a device
// context's surface), with the drawing layer's state kept here rather than in
// Cairo, so that a call refused for bad input leaves the rest of a frame
// intact. Every call returns a Status and records it; nothing throws.
//
// Pixel centres: as on the platform by default, pixel centres lie on integer
// coordinates, so pixel (i, j) covers [i - 0.5, i + 0.5] x [j - 0.5, j + 0.5]
// in device units. Cairo puts them at +0.5, so every path, line, rectangle and
// clip passes through a +0.5 device offset applied after (outside) the world
// transform; replacing the transform never loses it. Under an aliased
// smoothing mode (Default, HighSpeed, None) a pixel is covered when its centre
// is inside, so FillRectangle(0, 0, 10, 10) covers pixels 0..9 exactly; under
// HighQuality and AntiAlias edges are grey anti-aliased.
//
// Images: a destination rectangle is a set of pixel areas. DrawImage into
// (x, y, w, h) paints exactly the pixels FillRectangle(x, y, w, h) covers at
// smoothing 0, and the source rectangle's edges meet the destination's edges,
// so scaling is symmetric and an untransformed natural-size draw at an integer
// position is an exact pixel copy under every smoothing and interpolation mode.
// (In device terms an image sits half a pixel up and left of a vector shape
// with the same coordinates, as the platform's images do.) Samples beyond the
// image are transparent.
//
// Clips are aliased and fixed in device space when set; ResetClip returns to no
// clip within the device clip of a device context.

#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/GdiplusTypes.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Pen.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

namespace Gdiplus {

class Font;
class StringFormat;
class GraphicsPath;
class Region;
class ImageAttributes;

typedef UINT GraphicsState;
typedef UINT GraphicsContainer;
typedef BOOL (*DrawImageAbort)(void*);

enum FlushIntention { FlushIntentionFlush = 0, FlushIntentionSync = 1 };

// Where a device context draws: the window layer registers a provider that
// answers for its HDCs. The surface is referenced by the graphics for its
// lifetime; the clip (device pixels of the surface, null for all of it) is
// copied.
struct DeviceContextTarget {
    cairo_surface_t* surface = nullptr;
    int originX = 0, originY = 0;
    const cairo_region_t* clip = nullptr;
};
typedef bool (*DeviceContextTargetProvider)(HDC hdc, DeviceContextTarget* target);
// Installs `provider` (nullptr for none) and returns the one it replaces.
DeviceContextTargetProvider SetDeviceContextTargetProvider(DeviceContextTargetProvider provider);

namespace detail {
// Whether turned and scaled images go through the drawing layer's own
// compositor where it applies (on by default); off sends every image through
// Cairo, for comparing the two.
void SetDirectImageDrawing(bool on);
} // namespace detail

class Graphics : public GdiplusBase {
public:
    static Graphics* FromImage(Image* image);
    static Graphics* FromHDC(HDC hdc);
    // A "model" graphics, not drawn on the screen: a tiny 96-dpi ARGB surface
    // that exists only to make compatible bitmaps. It needs no display.
    static Graphics* FromHWND(HWND hwnd, BOOL icm = FALSE);

    explicit Graphics(Image* image);
    explicit Graphics(HDC hdc);
    explicit Graphics(HWND hwnd, BOOL icm = FALSE);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status GetLastStatus() const
    {
        Status s = lastStatus_;
        lastStatus_ = Ok;
        return s;
    }

    // State.
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return state_.smoothing; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return state_.textHint; }
    // Sticky. Default, LowQuality and Bilinear sample bilinearly; the high
    // quality and bicubic modes use Cairo's best filter; NearestNeighbor nearest.
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return state_.interpolation; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return state_.compositingMode; }
    Status SetCompositingQuality(CompositingQuality quality);
    CompositingQuality GetCompositingQuality() const { return state_.compositingQuality; }
    // Kept as state; drawing always uses the pixel-centre convention above.
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return state_.pixelOffset; }
    // Kept as state; a world unit is always a device pixel.
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return state_.pageUnit; }
    Status SetPageScale(REAL scale);
    REAL GetPageScale() const { return state_.pageScale; }
    REAL GetDpiX() const { return 96.0f; }
    REAL GetDpiY() const { return 96.0f; }

    // World transform.
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    // Clip. Shapes are taken through the world transform at the time of the
    // call and then stay fixed in device space.
    Status SetClip(const Graphics* g, CombineMode mode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
    Status ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Rect& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }
    Status ResetClip();
    // Bounds of the visible clip (the clip within the surface), in world units.
    Status GetClipBounds(RectF* rect) const;
    Status GetClipBounds(Rect* rect) const;
    BOOL IsClipEmpty() const;
    // Whether the point is inside the surface and the clip.
    BOOL IsVisible(const PointF& point) const;
    BOOL IsVisible(REAL x, REAL y) const { return IsVisible(PointF(x, y)); }
    BOOL IsVisible(const Point& point) const { return IsVisible(PointF(REAL(point.X), REAL(point.Y))); }
    BOOL IsVisible(INT x, INT y) const { return IsVisible(PointF(REAL(x), REAL(y))); }
    BOOL IsVisible(const RectF& rect) const;

    GraphicsState Save();
    Status Restore(GraphicsState state);

    // Fills the clip with the colour, replacing what is there.
    Status Clear(const Color& color);
    Status Flush(FlushIntention intention = FlushIntentionFlush);

    // A token HDC bound to this graphics (96 dpi). While it is held every other
    // call fails with ObjectBusy.
    HDC GetHDC();
    Status ReleaseHDC(HDC hdc);

    // Filling. Open figures are filled as if closed; the fill rule is the
    // path's fill mode. Sizes below zero are InvalidParameter; zero draws nothing.
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
    Status FillRectangles(const Brush* brush, const Rect* rects, INT count);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, const Rect& rect);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
    Status FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    // Region fills follow the smoothing mode like any other fill.
    Status FillRegion(const Brush* brush, const Region* region);

    // Stroking. The pen is centred on the outline, so DrawRectangle of width w
    // covers w + 1 columns with a one-pixel pen. Open figures stay open.
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const PointF& p1, const PointF& p2);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, const Point& p1, const Point& p2);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, const Rect& rect);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawRectangles(const Pen* pen, const RectF* rects, INT count);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, const Rect& rect);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);

    // Images. Natural size means one image pixel per world unit; the image's
    // own resolution is ignored.
    Status DrawImage(Image* image, const PointF& point);
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const Point& point);
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, const RectF& rect);
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, const Rect& rect);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    // Three points: where the image's top-left, top-right and bottom-left
    // corners go.
    Status DrawImage(Image* image, const PointF* destPoints, INT count);
    Status DrawImage(Image* image, const Point* destPoints, INT count);
    // A source rectangle at natural size (pixels beyond the image show nothing).
    Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit);
    Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit);
    // A source rectangle (fractional and negative origins allowed) scaled into
    // the destination; the attributes' colour matrix recolours it.
    Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                     const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const RectF& destRect, const RectF& sourceRect, Unit srcUnit,
                     const ImageAttributes* imageAttributes = nullptr);
    Status DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, void* callbackData = nullptr);

    // Text, defined by the text code (GraphicsText.cpp).
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                      const Brush* brush);
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* box) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                         const StringFormat* format, RectF* box) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* box, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;

    // Entry points for the text code.
    //
    // Runs addPath with a context in world coordinates (world transform, device
    // pixel-centre offset and clip applied) and fills what it added with brush
    // (non-zero winding); antialias selects grey anti-aliased edges.
    Status InternalFillCairoPath(const Brush* brush, const std::function<void(cairo_t*)>& addPath, bool antialias);
    // Whether a brush can be drawn through InternalShowCairo: a valid solid
    // colour composited over (the common case for text); *color receives it.
    bool InternalSolidOver(const Brush* brush, Color* color) const;
    // Runs draw with a context in world coordinates (world transform, device
    // pixel-centre offset and clip applied) whose source is the solid colour
    // and whose operator is over; draw paints with it (masks, glyphs), and is
    // free to change the matrix and to clip further. antialias sets the
    // context's antialias for anything draw fills.
    Status InternalShowCairo(const Color& color, const std::function<void(cairo_t*)>& draw, bool antialias);
    // The world transform as a cairo matrix (for measurement).
    cairo_matrix_t InternalWorldMatrix() const;
    // Confines all later drawing to the device pixels of `rect` (null: the
    // whole surface again), the way a device context's own clip does: SetClip
    // and ResetClip work within it. For redrawing part of a kept frame with
    // elements that set clips of their own.
    Status InternalSetDeviceClip(const Rect* rect);
    // Tells the transformed-image draws that follow that the caller will
    // paint every pixel whose centre lies within `radius` of `centre` fully
    // opaque before anything looks at the surface, so they may leave those
    // pixels alone (null: no such promise). The disc is placed on the device
    // with the world transform as it is now, and only when that transform
    // just moves. A promise only ever spares work: draws that cannot use it
    // ignore it.
    void InternalSetCovered(const PointF* centre, REAL radius);
    // Records a status from the text code and returns it.
    Status InternalSetStatus(Status s) const { return lastStatus_ = s; }
    // Ok when the graphics can be drawn on now (not busy, has a surface).
    Status InternalCheckUsable() const;

private:
    struct ClipShape;
    struct Clip {
        bool infinite = true;
        std::vector<std::shared_ptr<const ClipShape>> shapes; // intersected
        std::shared_ptr<cairo_surface_t> mask;                 // A8, intersected
    };
    struct State {
        SmoothingMode smoothing = SmoothingModeDefault;
        TextRenderingHint textHint = TextRenderingHintSystemDefault;
        InterpolationMode interpolation = InterpolationModeDefault;
        CompositingMode compositingMode = CompositingModeSourceOver;
        CompositingQuality compositingQuality = CompositingQualityDefault;
        PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
        Unit pageUnit = UnitDisplay;
        REAL pageScale = 1.0f;
        Matrix world;
        Clip clip;
    };
    struct Saved {
        GraphicsState id;
        State state;
    };

    void InitOnSurface(cairo_surface_t* surface, int originX, int originY, const cairo_region_t* deviceClip);
    Status SetStatus(Status s) const { return lastStatus_ = s; }
    Status Usable() const;
    cairo_t* Context();
    bool Antialiased() const;
    cairo_filter_t Filter() const;
    // World to Cairo device space (pixel-centre offset and device origin).
    cairo_matrix_t DeviceFromWorld() const;
    // Resets and applies the clip; true when a mask clip needs a group.
    bool ApplyClip(cairo_t* cr) const;
    void ApplyClipShapes(cairo_t* cr, const Clip& clip) const;
    void FinishMaskedDraw(cairo_t* cr, bool masked) const;
    Status CheckContext();

    Status Fill(const Brush* brush, const std::function<void(cairo_t*)>& addPath, cairo_fill_rule_t rule,
                bool antialias, const GraphicsPath* targetPath = nullptr);
    Status Stroke(const Pen* pen, const std::function<void(cairo_t*)>& addPath);
    Status DrawImageCore(Image* image, const double dest[3][2], double sx, double sy, double sw, double sh,
                         const ImageAttributes* attributes);
    // An ARGB image moved by whole pixels (copied or composited over), or
    // transformed and bilinearly sampled (composited over), without the
    // rasteriser, when this graphics' state allows it (ImageTransform.h);
    // false when it does not, with nothing drawn.
    bool DrawTransformedImageDirect(cairo_surface_t* source, const cairo_matrix_t& deviceFromSource, double sx,
                                    double sy, double sw, double sh, const double cornersX[4],
                                    const double cornersY[4], const detail::InkOutline* outline);
    // The device pixels a direct draw may touch (surface, device clip and a
    // clip of pixel rectangles); false for a clip of any other shape.
    bool DirectDrawBox(int* x0, int* y0, int* x1, int* y1) const;
    Status CombineClip(std::shared_ptr<const ClipShape> shape, std::shared_ptr<cairo_surface_t> shapeMask,
                       CombineMode mode);
    std::shared_ptr<cairo_surface_t> ClipToMask(const Clip& clip) const;
    std::shared_ptr<const ClipShape> ShapeFromPath(const std::function<void(cairo_t*)>& addPath,
                                                   cairo_fill_rule_t rule) const;

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    int originX_ = 0, originY_ = 0;
    cairo_region_t* deviceClip_ = nullptr;
    bool covered_ = false;
    double coveredX_ = 0, coveredY_ = 0, coveredR_ = 0;
    State state_;
    std::vector<Saved> saved_;
    GraphicsState nextStateId_ = 1;
    bool hdcHeld_ = false;
    int hdcToken_ = 0;
    Status initStatus_ = Ok;
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus
