#pragma once
// Brushes: solid colour, linear gradient, path gradient and texture.
//
// A brush turns into a Cairo source pattern in device space when a Graphics
// paints with it (InternalCreatePattern); the brush itself holds only its own
// state, so one brush may serve several graphics.
//
// Gradients interpolate in straight (not premultiplied) ARGB, as the platform
// does: where neighbouring stops differ in alpha, extra stops are inserted so
// that Cairo's premultiplied interpolation cannot darken or tint the fade.

#include "platform/gdiplus/GdiplusTypes.h"
#include "platform/gdiplus/Matrix.h"

#include <cairo.h>

#include <memory>
#include <vector>

namespace Gdiplus {

class GraphicsPath;
class Image;

// What a Graphics tells a brush when it paints with it. Device space is Cairo's
// (pixel i spans [i, i + 1]); deviceFromWorld includes the graphics' pixel
// centre offset. The extents bound what the paint can reach.
struct BrushPaintContext {
    cairo_matrix_t deviceFromWorld;
    cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
    cairo_antialias_t antialias = CAIRO_ANTIALIAS_NONE;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The path being filled, when there is one: a path gradient filling its
    // own outline needs no mask of its own.
    const GraphicsPath* targetPath = nullptr;
};

class Brush : public GdiplusBase {
public:
    virtual ~Brush() = default;
    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return type_; }
    Status GetLastStatus() const
    {
        Status s = lastStatus_;
        lastStatus_ = Ok;
        return s;
    }

    // A new pattern (the caller destroys it) in device space, or null when the
    // brush cannot paint (its status says why).
    virtual cairo_pattern_t* InternalCreatePattern(const BrushPaintContext& context) const = 0;
    // The brush's status for the drawing code, without clearing it.
    Status InternalStatus() const { return constructionStatus_; }

protected:
    explicit Brush(BrushType type) : type_(type) {}
    Brush(const Brush&) = default;
    Status SetStatus(Status s) const
    {
        if (s != Ok)
            lastStatus_ = s;
        return s;
    }

    BrushType type_;
    Status constructionStatus_ = Ok;
    mutable Status lastStatus_ = Ok;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), color_(color) {}
    Brush* Clone() const override { return new SolidBrush(*this); }
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);
    cairo_pattern_t* InternalCreatePattern(const BrushPaintContext& context) const override;

private:
    Color color_;
};

// A transform owned by a brush: the brush's space to world space.
class BrushTransform {
public:
    Status Get(Matrix* matrix) const;
    Status Set(const Matrix* matrix);
    Status Reset() { matrix_.Reset(); return Ok; }
    Status Multiply(const Matrix* matrix, MatrixOrder order);
    Status Translate(REAL dx, REAL dy, MatrixOrder order);
    Status Scale(REAL sx, REAL sy, MatrixOrder order);
    Status Rotate(REAL angle, MatrixOrder order);
    const Matrix& matrix() const { return matrix_; }

private:
    Matrix matrix_;
};

// A ramp from color1 to color2 along a line; beyond the box the ramp repeats
// (WrapModeTile, the default: repeat without reflection) or mirrors (the flip
// modes). The diagonal modes run corner to corner: a 45° gradient in a square
// that is then scaled to the box, so the isolines are parallel to the other
// diagonal. An angle is measured clockwise from the x axis; the ramp then
// spans the box's extent along that direction.
class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    Brush* Clone() const override { return new LinearGradientBrush(*this); }

    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;

    // factors[i] is the share of color2 at positions[i]; positions run from 0
    // to 1 inclusive and do not decrease.
    Status SetBlend(const REAL* factors, const REAL* positions, INT count);
    INT GetBlendCount() const;
    Status GetBlend(REAL* factors, REAL* positions, INT count) const;
    // 0 at both ends rising linearly to scale at focus.
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
    // 0 at both ends rising along a normal-distribution curve to scale at focus.
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    // Replaces the two colours by a preset ramp (positions 0 ... 1).
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    INT GetInterpolationColorCount() const;
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const;

    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const { return gamma_; }
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return wrap_; }

    Status GetTransform(Matrix* matrix) const { return SetStatus(transform_.Get(matrix)); }
    Status SetTransform(const Matrix* matrix) { return SetStatus(transform_.Set(matrix)); }
    Status ResetTransform() { return transform_.Reset(); }
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Multiply(matrix, order));
    }
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Translate(dx, dy, order));
    }
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Scale(sx, sy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Rotate(angle, order));
    }

    cairo_pattern_t* InternalCreatePattern(const BrushPaintContext& context) const override;

private:
    void InitFromRect(const RectF& rect, const Color& c1, const Color& c2, double angle, bool scalable);
    void InitFromPoints(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);

    RectF rect_;
    // Brush space to ramp space (t along x), as a Cairo pattern matrix.
    cairo_matrix_t rampFromBrush_;
    Color colors_[2];
    std::vector<REAL> blendFactors_, blendPositions_;
    std::vector<Color> presetColors_;
    std::vector<REAL> presetPositions_;
    BOOL gamma_ = FALSE;
    WrapMode wrap_ = WrapModeTile;
    BrushTransform transform_;
};

// Colour interpolated linearly along every ray from the centre point to the
// path's outline; nothing is painted outside the path (its own fill rule).
//
// With several figures, or an outline a ray crosses more than once, the ray
// runs to its outermost crossing: a ring of two circles about the centre shades
// from the centre to the outer circle and shows only inside the ring. The
// surround colours belong to the outline's points in order (the last one
// repeats); the focus scales shrink the outline about the centre into the
// region painted in the centre colour; the blend maps the distance from the
// outline (0) to the centre (1).
class PathGradientBrush : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);
    PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp);
    PathGradientBrush(const Point* points, INT count, WrapMode wrapMode = WrapModeClamp);
    ~PathGradientBrush() override;
    PathGradientBrush(const PathGradientBrush& other);
    Brush* Clone() const override { return new PathGradientBrush(*this); }

    Status SetCenterColor(const Color& color);
    Status GetCenterColor(Color* color) const;
    // Defaults to the centre of the outline's bounds.
    Status SetCenterPoint(const PointF& point);
    Status SetCenterPoint(const Point& point);
    Status GetCenterPoint(PointF* point) const;
    INT GetPointCount() const { return INT(outlinePoints_.size()); }
    INT GetSurroundColorCount() const { return INT(surround_.size()); }
    // *count colours; more than the outline has points is InvalidParameter.
    Status SetSurroundColors(const Color* colors, INT* count);
    Status GetSurroundColors(Color* colors, INT* count) const;
    Status SetFocusScales(REAL xScale, REAL yScale);
    Status GetFocusScales(REAL* xScale, REAL* yScale) const;
    Status SetBlend(const REAL* factors, const REAL* positions, INT count);
    INT GetBlendCount() const { return INT(blendFactors_.size()); }
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return wrap_; }
    Status GetRectangle(RectF* rect) const;

    Status GetTransform(Matrix* matrix) const { return SetStatus(transform_.Get(matrix)); }
    Status SetTransform(const Matrix* matrix) { return SetStatus(transform_.Set(matrix)); }
    Status ResetTransform() { return transform_.Reset(); }
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Translate(dx, dy, order));
    }
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Scale(sx, sy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Rotate(angle, order));
    }
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Multiply(matrix, order));
    }

    cairo_pattern_t* InternalCreatePattern(const BrushPaintContext& context) const override;

private:
    void InitOutline(const std::vector<PointF>& points, const std::vector<BYTE>& types, FillMode mode);

    std::unique_ptr<GraphicsPath> path_;
    std::vector<PointF> outlinePoints_;
    PointF center_;
    Color centerColor_ = Color(0xFFFFFFFF);
    std::vector<Color> surround_{Color(0xFFFFFFFF)};
    REAL focusX_ = 0, focusY_ = 0;
    std::vector<REAL> blendFactors_{1.0f}, blendPositions_{1.0f};
    WrapMode wrap_ = WrapModeClamp;
    BrushTransform transform_;
};

// Tiles of an image (or a rectangle of it, in pixels). Tiles start at the world
// origin: tile pixel (i, j) is centred on world (i, j), so filling the tile's
// own rectangle at the origin reproduces it exactly. WrapModeTileFlipXY mirrors
// neighbouring tiles in x and y; WrapModeClamp paints one tile and nothing
// around it.
class TextureBrush : public Brush {
public:
    explicit TextureBrush(Image* image, WrapMode wrapMode = WrapModeTile);
    TextureBrush(Image* image, WrapMode wrapMode, const RectF& dstRect);
    TextureBrush(Image* image, WrapMode wrapMode, REAL x, REAL y, REAL width, REAL height);
    TextureBrush(Image* image, WrapMode wrapMode, const Rect& dstRect);
    ~TextureBrush() override;
    TextureBrush(const TextureBrush& other);
    Brush* Clone() const override { return new TextureBrush(*this); }

    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return wrap_; }
    // A copy of the tile image; the caller deletes it.
    Image* GetImage() const;

    Status GetTransform(Matrix* matrix) const { return SetStatus(transform_.Get(matrix)); }
    Status SetTransform(const Matrix* matrix) { return SetStatus(transform_.Set(matrix)); }
    Status ResetTransform() { return transform_.Reset(); }
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Translate(dx, dy, order));
    }
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Scale(sx, sy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Rotate(angle, order));
    }
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend)
    {
        return SetStatus(transform_.Multiply(matrix, order));
    }

    cairo_pattern_t* InternalCreatePattern(const BrushPaintContext& context) const override;

private:
    void Init(Image* image, WrapMode wrapMode, double x, double y, double w, double h, bool whole);

    cairo_surface_t* tile_ = nullptr; // the tile, mirrored copies included for FlipX / FlipY
    WrapMode wrap_ = WrapModeTile;
    int tileWidth_ = 0, tileHeight_ = 0;
    BrushTransform transform_;
};

} // namespace Gdiplus
