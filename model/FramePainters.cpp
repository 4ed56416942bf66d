/*
 * Builds the plate shapes and paints them. A rimmed plate is painted from the outside in: the
 * whole plate in the rim fill with the border, for ring forms a band in the reversed rim fill,
 * then the face in the main fill, each covering the middle of what lies below. The FramePaint
 * constructor works out the geometry and creates the fills and the border once, and the drawing
 * methods reuse them. Grid units become pixels through unit, a hundredth of the layer's shorter
 * side. The shape builders also serve the frames' hit outlines, so changing one moves both.
 */
#include "model/FramePainters.h"

#include "model/GGroup.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesDial.h"
#include "rendering/ShapesPlain.h"

#include <algorithm>
#include <cmath>

namespace GGauge {

using namespace GaugeV3;

namespace {

// The fan outline's parameters, in the order of the fan shapes.
constexpr double kFanCornerAngle = 10, kFanEdgePoint = 200, kFanInnerRadius = 40;
constexpr double kFan2Extension = 8, kFan2InnerAngle = 24, kFan2InnerRadius = 40;

// A shape can be passed as its own rectangle. A face inset down to nothing has a side of 0 and is
// refused; so is NaN.
bool HasArea(const Gdiplus::RectF& r) { return r.Width > 0 && r.Height > 0; }

// Truncation toward zero, kept far inside the int range.
int TruncInt(double v)
{
    // This test comes first because clamp lets a NaN through, and casting one to int is undefined.
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), -1e9, 1e9));
}

// The highlight of the glass ellipse: a diagonal gradient over the square
// inscribed in the circle of the given square, faded in by the blend.
void GlassHighlight(Gdiplus::Graphics* g, Gdiplus::GraphicsPath* path, Gdiplus::ARGB c1, Gdiplus::ARGB c2,
                    const Gdiplus::RectF& square)
{
    const float cx = square.X + square.Width / 2, cy = square.Y + square.Height / 2;
    // Half the side of the inscribed square: a circle of radius 50 gives 50 * 0.707 = 35.4. The
    // extra pixel on each side below keeps the brush rectangle from being empty when the circle
    // has shrunk to nothing.
    const float l = float(square.Width / 2 * std::sin(M_PI / 4));
    Gdiplus::LinearGradientBrush brush(Gdiplus::RectF(cx - l - 1, cy - l - 1, 2 * l + 2, 2 * l + 2), Gdiplus::Color(c1),
                                       Gdiplus::Color(c2), Gdiplus::LinearGradientModeForwardDiagonal);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    // The blend is uneven: the second colour has a share of 0.3 at 40% of the way and 0.5 at 80%,
    // and gains the other half in the last fifth.
    const Gdiplus::REAL factors[4] = {0.0f, 0.3f, 0.5f, 1.0f};
    const Gdiplus::REAL positions[4] = {0.0f, 0.4f, 0.8f, 1.0f};
    brush.SetBlend(factors, positions, 4);
    g->FillPath(&brush, path);
}

} // namespace

std::unique_ptr<GShape> NewPlateShape(PlateOutline outline, const Gdiplus::RectF& rect)
{
    switch (outline) {
    case PlateOutline::Round: return std::make_unique<GShapeRound>(rect);
    case PlateOutline::Rect: return std::make_unique<GShapeRect>(rect);
    case PlateOutline::RoundRect: return std::make_unique<GShapeRoundRect>(rect, 12.0f);
    case PlateOutline::Capsule: return std::make_unique<GShapeCapsule>(rect);
    case PlateOutline::RoundRect2: return std::make_unique<GShapeRoundRect2>(rect, 10.0f);
    }
    return nullptr;
}

// A 100 x 40 rectangle inset by 25 becomes 50 wide and 0 high, which FillOnly then skips.
Gdiplus::RectF InsetRect(const Gdiplus::RectF& rect, double d)
{
    const float k = float(d);
    return Gdiplus::RectF(rect.X + k, rect.Y + k, std::max(0.0f, rect.Width - 2 * k),
                          std::max(0.0f, rect.Height - 2 * k));
}

std::unique_ptr<GShape> NewFanShape(const GGroup& layer, double offset, bool second)
{
    Gdiplus::RectF rect;
    const_cast<GGroup&>(layer).GetPixelRect(&rect);
    const Position square(std::min(rect.Width, rect.Height) / 2, rect.X + rect.Width / 2, rect.Y + rect.Height / 2);
    // The second fan takes no inset: offset is ignored and 0 passed instead.
    if (second)
        return std::make_unique<GShapeFanShaped2>(square, kFan2Extension, kFan2InnerAngle, kFan2InnerRadius, 0,
                                                  layer.GetStartAngle(), layer.GetSweepAngle());
    return std::make_unique<GShapeFanShaped>(square, kFanCornerAngle, kFanEdgePoint, kFanInnerRadius, offset,
                                             layer.GetStartAngle(), layer.GetSweepAngle());
}

std::unique_ptr<GShape> NewHalfDisc(float cx, float cy, float r, int orientation, int endRadius)
{
    return std::make_unique<GShapeSemiCircular2>(Position(std::max(0.0f, r), cx, cy), orientation,
                                                 std::max(0, endRadius));
}

FramePaint::FramePaint(Gdiplus::Graphics* graphics, GGroup& layer, const GBorderSetting& borderSetting,
                       FillHelper& main, FillHelperEx& rim)
    : g(graphics)
{
    layer.GetPixelRect(&rect);
    cx = rect.X + rect.Width / 2;
    cy = rect.Y + rect.Height / 2;
    radius = std::min(rect.Width, rect.Height) / 2;
    // On a 300 x 200 layer unit is 2 and radius 100, so a rim width of 6.5 comes to 13 pixels.
    unit = std::min(rect.Width, rect.Height) / 100;
    rimWidth = rim.m_rimWidth;
    startAngle = layer.GetStartAngle();
    sweep = layer.GetSweepAngle();
    border.reset(borderSetting.CreateBorder(unit));
    mainFill.reset(main.CreateFill());
    rimFill.reset(rim.CreateFill());
    // A separate fill object, so that swapping its colours leaves rimFill as it was. It may be
    // null, which FillOnly passes over.
    rimReversed.reset(rim.CreateFill());
    if (rimReversed)
        std::swap(rimReversed->m_color1, rimReversed->m_color2);
}

void FramePaint::Draw(GShape& shape, GFill* fill, GBorder* b) const { DrawShape(&shape, fill, g, b); }

void FramePaint::FillOnly(GShape& shape, GFill* fill) const
{
    if (!fill || !HasArea(shape))
        return;
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
    if (path)
        fill->FillPath(g, path.get(), Gdiplus::RectF(shape.X, shape.Y, shape.Width, shape.Height));
}

void FramePaint::Flat(PlateOutline outline) const
{
    std::unique_ptr<GShape> plate(NewPlateShape(outline, rect));
    Draw(*plate, mainFill.get(), border.get());
}

void FramePaint::Rim(PlateOutline outline) const
{
    std::unique_ptr<GShape> plate(NewPlateShape(outline, rect));
    Draw(*plate, rimFill.get(), border.get());
    std::unique_ptr<GShape> face(NewPlateShape(outline, InsetRect(rect, rimWidth * unit)));
    FillOnly(*face, mainFill.get());
}

void FramePaint::Ring(PlateOutline outline, double p) const
{
    std::unique_ptr<GShape> plate(NewPlateShape(outline, rect));
    Draw(*plate, rimFill.get(), border.get());
    // With a rim of 13 pixels and p = 0.3 the band starts 9.1 pixels in and the face 13, leaving
    // 3.9 pixels of reversed gradient beside the face.
    std::unique_ptr<GShape> band(NewPlateShape(outline, InsetRect(rect, (1 - p) * rimWidth * unit)));
    FillOnly(*band, rimReversed.get());
    std::unique_ptr<GShape> face(NewPlateShape(outline, InsetRect(rect, rimWidth * unit)));
    FillOnly(*face, mainFill.get());
}

void FramePaint::GlassEllipse() const
{
    const float w = float(rimWidth * unit);
    const float r = radius;
    auto circle = [&](float q, float x, float y) { return GShapeEllipse(Position(std::max(0.0f, q), x, y)); };

    GShapeEllipse outer = circle(r, cx, cy);
    Draw(outer, rimFill.get(), border.get());
    GShapeEllipse face = circle(r - w, cx, cy);
    FillOnly(face, mainFill.get());

    // The figures are proportions of a rim 8.5 wide. At that width the offset circle is 3.5
    // smaller than the outer one and moved 1.8 left and up, about 2.5 along the diagonal, so it
    // stays inside the outer circle and still encloses the face.
    const float t = 1.8f * w / 8.5f;
    GShapeEllipse offset = circle(r - 3.5f * w / 8.5f, cx - t, cy - t);
    GShapeEllipse inner = circle(r - 9.7f * w / 8.5f, cx, cy);

    // Alternate filling cancels the area both circles cover and leaves the strip between them.
    auto band = [&](const GShapeEllipse& a, const GShapeEllipse& b) {
        auto path = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        a.AddToPath(path.get());
        b.AddToPath(path.get());
        return path;
    };
    auto pathA = band(outer, offset);
    GlassHighlight(g, pathA.get(), 0x64D7D7D7, 0x64828282, outer);
    auto pathB = band(offset, face);
    GlassHighlight(g, pathB.get(), 0x00000000, 0x78B9B9B9, offset);
    auto pathC = band(face, inner);
    GlassHighlight(g, pathC.get(), 0x64A5A5A5, 0xA0EFEFEF, face);
}

void FramePaint::DialInRoundRect(double inset) const
{
    // Only the plate is inset. At 3.6 and a unit of 2 it lies 7.2 pixels inside the layer, and the
    // dial, which keeps the full rectangle and is drawn on top, reaches past its sides.
    GShapeRoundRect plate(InsetRect(rect, inset * unit), 12.0f);
    Draw(plate, rimFill.get(), border.get());
    GShapeRound dial(rect);
    Draw(dial, rimReversed.get(), border.get());
    GShapeRound face(InsetRect(rect, rimWidth * unit));
    FillOnly(face, mainFill.get());
}

void FramePaint::HighQualityThermometer(bool lying) const
{
    std::unique_ptr<GShape> shape;
    if (lying)
        shape.reset(new GShapeThermometerEx2Right(rect, 160.0f, 30.0f));
    else
        shape.reset(new GShapeThermometerEx2(rect, 160.0f, 30.0f));
    // The Graphics is the caller's, so its smoothing mode is put back after drawing.
    const Gdiplus::SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    DrawShapeInBounds(mainFill.get(), shape.get(), border.get(), g);
    g->SetSmoothingMode(saved);
}

void FramePaint::Fan(int form, bool second) const
{
    const Position square(radius, cx, cy);
    // A temporary fan lives to the end of the statement that draws it. With second set the offset
    // has no effect, so rim, band and face would coincide; that fan suits form 0 only.
    auto fan = [&](double offset) -> std::unique_ptr<GShape> {
        if (second)
            return std::make_unique<GShapeFanShaped2>(square, kFan2Extension, kFan2InnerAngle, kFan2InnerRadius, 0,
                                                      startAngle, sweep);
        return std::make_unique<GShapeFanShaped>(square, kFanCornerAngle, kFanEdgePoint, kFanInnerRadius, offset,
                                                 startAngle, sweep);
    };
    const double w = rimWidth * unit;
    if (form == 0) {
        Draw(*fan(0), mainFill.get(), border.get());
        return;
    }
    Draw(*fan(0), rimFill.get(), border.get());
    if (form == 2 || form == 3) {
        const double p = form == 2 ? 0.3 : 0.5;
        FillOnly(*fan((1 - p) * w), rimReversed.get());
    }
    FillOnly(*fan(w), mainFill.get());
}

void FramePaint::HalfDisc(int form, int orientation, int e0, double ringProportion) const
{
    const double w1 = rimWidth * unit;
    // The rounded ends shrink with the rim. For radius 100, e0 = 24 and w1 = 8 the face has radius
    // 92 and ends of 16; a ring proportion of 0.5 gives a band of radius 96 with ends of 20.
    const int e2 = std::max(0, e0 - TruncInt(w1));
    std::unique_ptr<GShape> plate(NewHalfDisc(cx, cy, radius, orientation, e0));
    if (form == 0) {
        Draw(*plate, mainFill.get(), border.get());
        return;
    }
    Draw(*plate, rimFill.get(), border.get());
    if (form == 2) {
        const double p = w1 * ringProportion;
        const float r = float(radius - w1 + p);
        if (r > 0) {
            std::unique_ptr<GShape> band(NewHalfDisc(cx, cy, r, orientation, std::max(0, TruncInt(p) + e2)));
            FillOnly(*band, rimReversed.get());
        }
    }
    const float r = float(radius - w1);
    // A rim as wide as the radius leaves no room for a face, so none is drawn.
    if (r > 0) {
        std::unique_ptr<GShape> face(NewHalfDisc(cx, cy, r, orientation, e2));
        FillOnly(*face, mainFill.get());
    }
}

} // namespace GGauge
