/*
 * Draws an indicator lamp in one of four looks. The indicator uses its current index to pick a
 * style and two colours from parallel lists, has CreateState build the matching look for that
 * single call, and passes it the colours and its rectangle. A look checks its input, raises the
 * smoothing mode for the duration of the draw, derives radius and centre from the rectangle, and
 * hands a shape, a fill and a border to DrawShape. CreatePath follows the same route but returns
 * an outline instead of drawing.
 */
#include "rendering/LampStates.h"

#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"

#include <cmath>
#include <memory>
#include <new>

namespace GaugeV3 {

namespace {

// The fill colours of the gradient looks: colour 2 at the top, colour 1 at the
// bottom; the radial fill's colour 2 is its centre, so it gets colour 1.
GFill MakeFill(int type, Gdiplus::ARGB first, Gdiplus::ARGB second)
{
    GFill fill(type, nullptr);
    fill.m_color1 = first;
    fill.m_color2 = second;
    return fill;
}

struct LampGeometry {
    float radius;
    float cx, cy;
};

LampGeometry GeometryOf(const Gdiplus::RectF& rect)
{
    // The rectangle is copied into the base part of a Position just to use GetRadius. The centre
    // is the middle of the rectangle: X = 10 and Width = 80 give cx = 50.
    Position box;
    static_cast<Gdiplus::RectF&>(box) = rect;
    return {box.GetRadius(), rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f};
}

GShapeEllipse Disc(float radius, float cx, float cy)
{
    GShapeEllipse disc;
    disc.SetByRadius(radius, cx, cy);
    return disc;
}

// Smoothing is set to high quality for one lamp and put back afterwards.
class HighQualitySmoothing {
public:
    // The old mode is read in the initializer list, before the body overwrites it. The pointer is
    // used unchecked, so the looks create this object only after CanDraw has passed.
    explicit HighQualitySmoothing(Gdiplus::Graphics* g) : m_g(g), m_saved(g->GetSmoothingMode())
    {
        m_g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    }
    ~HighQualitySmoothing() { m_g->SetSmoothingMode(m_saved); }
    // A copy would put the mode back a second time, perhaps in the middle of another draw.
    HighQualitySmoothing(const HighQualitySmoothing&) = delete;
    HighQualitySmoothing& operator=(const HighQualitySmoothing&) = delete;

private:
    Gdiplus::Graphics* m_g;
    Gdiplus::SmoothingMode m_saved;
};

// A lamp needs a finite rectangle of positive size; anything else draws
// nothing rather than an inverted or poisoned outline.
bool CanDraw(const Gdiplus::Graphics* g, const Gdiplus::RectF* rect)
{
    return g && rect && std::isfinite(rect->X) && std::isfinite(rect->Y) && std::isfinite(rect->Width) &&
           std::isfinite(rect->Height) && rect->Width > 0 && rect->Height > 0;
}

Gdiplus::GraphicsPath* PathOf(const GShape& shape) { return shape.CreatePath(); }

} // namespace

Gdiplus::ARGB GState::Average(Gdiplus::ARGB colour1, Gdiplus::ARGB colour2)
{
    Gdiplus::ARGB mean = 0;
    // Works on each byte by itself, alpha included. The bytes are shifted down before adding, so a
    // sum of up to 510 cannot carry into its neighbour, and halves are cut off. 0xFF7CFC00 and
    // 0xFF006400 give 0xFF3EB000.
    for (int shift = 0; shift < 32; shift += 8) {
        const Gdiplus::ARGB a = (colour1 >> shift) & 0xFF;
        const Gdiplus::ARGB b = (colour2 >> shift) & 0xFF;
        mean |= ((a + b) / 2) << shift;
    }
    return mean;
}

void GState::DrawDefault(Gdiplus::Graphics* g, const Gdiplus::RectF* rect) { Draw(g, 0xFF7CFC00, 0xFF006400, rect); }

Gdiplus::GraphicsPath* GState::CreatePath(const Gdiplus::RectF* rect)
{
    if (!rect)
        return nullptr;
    // A look that does not override this gets a disc of the full lamp radius; the border width is
    // not part of the outline.
    const LampGeometry lamp = GeometryOf(*rect);
    return PathOf(Disc(lamp.radius, lamp.cx, lamp.cy));
}

void GStateCircular::Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2,
                          const Gdiplus::RectF* rect)
{
    if (!CanDraw(g, rect))
        return;
    HighQualitySmoothing smoothing(g);
    const LampGeometry lamp = GeometryOf(*rect);
    GShapeEllipse disc = Disc(lamp.radius, lamp.cx, lamp.cy);
    // The colours are passed in reverse, which makes colour1 the centre and colour2 the rim. The
    // default lamp is therefore bright in the middle and dark at the edge.
    GFill fill = MakeFill(FILL_RADIAL, colour2, colour1);
    GBorder border(BORDER_SOLID, lamp.radius * 0.01f, colour2);
    DrawShape(&disc, &fill, g, &border);
}

void GStateCircular2::Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2,
                           const Gdiplus::RectF* rect)
{
    if (!CanDraw(g, rect))
        return;
    HighQualitySmoothing smoothing(g);
    const LampGeometry lamp = GeometryOf(*rect);
    GShapeEllipse disc = Disc(lamp.radius, lamp.cx, lamp.cy);
    GFill fill = MakeFill(FILL_LINEAR_VERTICAL, colour2, colour1);
    // A wide ring in the mean of both colours: a radius of 50 gives a border of 12.5, against 0.5
    // in GStateCircular.
    GBorder border(BORDER_SOLID, lamp.radius * 0.25f, Average(colour1, colour2));
    DrawShape(&disc, &fill, g, &border);
}

void GStateCircularSignalLamp::Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2,
                                    const Gdiplus::RectF* rect)
{
    if (!CanDraw(g, rect))
        return;
    HighQualitySmoothing smoothing(g);
    const LampGeometry lamp = GeometryOf(*rect);

    // The grey housing has to be painted first, since the smaller disc goes on top of it and
    // leaves grey showing around it. With a radius of 50 the disc gets 40 and its border 8.
    const Position housing(lamp.radius, lamp.cx, lamp.cy);
    Gdiplus::SolidBrush grey(Gdiplus::Color(0xFF808080));
    g->FillEllipse(&grey, housing);

    const float inner = lamp.radius * 0.8f;
    GShapeEllipse disc = Disc(inner, lamp.cx, lamp.cy);
    GFill fill = MakeFill(FILL_LINEAR_VERTICAL, colour2, colour1);
    GBorder border(BORDER_SOLID, inner * 0.2f, 0xFF323232);
    DrawShape(&disc, &fill, g, &border);
}

void GStateRect::Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, const Gdiplus::RectF* rect)
{
    if (!CanDraw(g, rect))
        return;
    HighQualitySmoothing smoothing(g);
    const LampGeometry lamp = GeometryOf(*rect);
    // The body fills the whole rectangle, also when it is not square; the radius only sets the
    // border width.
    GShapeRect body(*rect);
    GFill fill = MakeFill(FILL_LINEAR_VERTICAL, colour2, colour1);
    GBorder border(BORDER_SOLID, lamp.radius * 0.25f, Average(colour1, colour2));
    DrawShape(&body, &fill, g, &border);
}

Gdiplus::GraphicsPath* GStateRect::CreatePath(const Gdiplus::RectF* rect)
{
    if (!rect)
        return nullptr;
    return PathOf(GShapeRect(*rect));
}

GState* CreateState(int style)
{
    // The caller owns the result and must test it: an unknown style gives null, as does running
    // out of memory.
    switch (style) {
    case STATE_CIRCULAR: return new (std::nothrow) GStateCircular;
    case STATE_CIRCULAR2: return new (std::nothrow) GStateCircular2;
    case STATE_SIGNAL_LAMP: return new (std::nothrow) GStateCircularSignalLamp;
    case STATE_RECT: return new (std::nothrow) GStateRect;
    default: return nullptr;
    }
}

GPaintIndicatorState::GPaintIndicatorState() { m_rect.SetByRadius(10, 50, 50); }

bool GPaintIndicatorState::HasCurrentState() const
{
    // The owner keeps the lists equally long; a shorter list still must not be
    // read past its end.
    const size_t i = static_cast<size_t>(m_current);
    // With lists of 3, 3 and 2 entries, index 2 is refused because the third list ends at 1. A
    // negative index counts as no state.
    return m_current >= 0 && i < m_styles.size() && i < m_colours1.size() && i < m_colours2.size();
}

void GPaintIndicatorState::Draw(Gdiplus::Graphics* g)
{
    if (!g || !HasCurrentState())
        return;
    // Built anew for each draw, so a changed style or index shows the next time without anything
    // to refresh.
    std::unique_ptr<GState> look(CreateState(m_styles[m_current]));
    if (look)
        look->Draw(g, m_colours1[m_current], m_colours2[m_current], &m_rect);
}

Gdiplus::GraphicsPath* GPaintIndicatorState::CreatePath()
{
    if (!HasCurrentState())
        return nullptr;
    std::unique_ptr<GState> look(CreateState(m_styles[m_current]));
    // The path outlives the look that made it and belongs to the caller; an unknown style gives
    // null.
    return look ? look->CreatePath(&m_rect) : nullptr;
}

} // namespace GaugeV3
