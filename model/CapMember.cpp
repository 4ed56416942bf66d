/*
 * Draws a gauge cap centred on its layer, as layered discs, a single outline or a picture, and
 * supplies its shadow, hit path, storage and presets. Drawing, shadow and hit path all start from
 * FrameOf, which turns the stored radius into pixels, so they follow the layer's size together.
 * The style number picks the recipe in Draw and the outline in OutlineOf, and the two switches
 * must be kept in step. Picture styles rely on SetStyle having put the image into the fill before
 * Draw runs.
 */
#include "model/CapMember.h"

#include "model/GGroup.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/Pictures.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"
#include "resources/PictureIds.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// Pixel geometry of one draw or hit test; unit is a hundredth of the layer's shorter side.
struct CapFrame {
    float unit = 0;
    float cx = 0, cy = 0;
    float r = 0; // the cap radius in pixels
};

// The radius counts in hundredths of the shorter side. For a 300 by 200 layer at the origin, unit
// is 2, the centre is (150, 100) and a radius of 10 becomes 20 pixels.
CapFrame FrameOf(GGroup& layer, double radius)
{
    Gdiplus::RectF rect;
    layer.GetPixelRect(&rect);
    CapFrame f;
    f.unit = std::min(rect.Width, rect.Height) / 100.0f;
    f.cx = rect.X + rect.Width / 2;
    f.cy = rect.Y + rect.Height / 2;
    f.r = float(f.unit * radius);
    return f;
}

// The square around the disc of k times the cap radius.
Position Square(const CapFrame& f, float k) { return Position(k * f.r, f.cx, f.cy); }

// Anything but solid or none counts as a gradient, and a null fill does not. Draw uses this to
// decide whether the inner layers are painted.
bool IsGradient(const GFill* fill) { return fill && fill->m_type != FILL_SOLID && fill->m_type != FILL_NONE; }

// Fills the shape's outline with the fill over the shape's own square.
void FillOutline(Gdiplus::Graphics* g, GFill* fill, const GShape& shape)
{
    if (!fill)
        return;
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
    if (path)
        fill->FillPath(g, path.get(), Gdiplus::RectF(shape.X, shape.Y, shape.Width, shape.Height));
}

// Fills with the fill's colours changed for this one fill.
void FillWithColours(Gdiplus::Graphics* g, GFill* fill, const GShape& shape, Gdiplus::ARGB c1, Gdiplus::ARGB c2)
{
    if (!fill)
        return;
    // The same fill object serves every layer of a cap, so its own colours must be back before the
    // next layer is painted.
    const Gdiplus::ARGB saved1 = fill->m_color1, saved2 = fill->m_color2;
    fill->m_color1 = c1;
    fill->m_color2 = c2;
    FillOutline(g, fill, shape);
    fill->m_color1 = saved1;
    fill->m_color2 = saved2;
}

// Centres the line on the cap's edge, so half its width lies outside the radius. No border or no
// pen means no rim.
void StrokeCircle(Gdiplus::Graphics* g, GBorder* border, const CapFrame& f)
{
    if (!border)
        return;
    std::unique_ptr<Gdiplus::Pen> pen(border->CreatePen());
    if (pen)
        g->DrawEllipse(pen.get(), Gdiplus::RectF(Square(f, 1)));
}

// The light spot up and to the left: a radial gradient about a point offset
// from the centre, over a circle large enough to cover the whole cap.
void FillGloss(Gdiplus::Graphics* g, const CapFrame& f, Gdiplus::ARGB centre, Gdiplus::ARGB rim)
{
    const float d = 0.4f * f.r;
    // A path gradient paints nothing outside its path, so the circle must reach the cap's far
    // edge. The light point lies sqrt(2) * d from the centre: with r = 100, d is 40 and the circle
    // needs a radius of about 156.6.
    const float big = f.r + std::sqrt(2.0f) * d;
    Gdiplus::GraphicsPath path;
    path.AddEllipse(f.cx - d - big, f.cy - d - big, 2 * big, 2 * big);
    Gdiplus::PathGradientBrush brush(&path);
    brush.SetCenterColor(Gdiplus::Color(centre));
    brush.SetCenterPoint(Gdiplus::PointF(f.cx - d, f.cy - d));
    Gdiplus::Color surround(rim);
    INT count = 1;
    brush.SetSurroundColors(&surround, &count);
    g->FillEllipse(&brush, Gdiplus::RectF(Square(f, 1)));
}

// A thin bright rim on the lower right: the cap's disc less a larger disc
// shifted up and to the left.
void FillCrescent(Gdiplus::Graphics* g, const CapFrame& f, Gdiplus::ARGB c1, Gdiplus::ARGB c2)
{
    Gdiplus::GraphicsPath disc;
    disc.AddEllipse(Gdiplus::RectF(Square(f, 1)));
    Gdiplus::GraphicsPath cut;
    // With r = 100 the cutting disc has radius 110 and its centre moves about 28.3 along the
    // diagonal. It reaches only 81.7 to the lower right, which leaves a crescent about 18.3 wide
    // at its thickest.
    const float k = 1.1f * f.r;
    cut.AddEllipse(f.cx - 0.2f * f.r - k, f.cy - 0.2f * f.r - k, 2 * k, 2 * k);
    Gdiplus::Region region(&disc);
    region.Exclude(&cut);
    Gdiplus::SolidBrush brush{Gdiplus::Color(InterpolateColor(c1, c2, 1.0, 0.8))};
    const Gdiplus::SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    g->FillRegion(&brush, &region);
    g->SetSmoothingMode(saved);
}

// The outline of the drawn shape of a style on a square: the hit outline and
// the shadow's shape.
GShape* OutlineOf(int style, const Position& square)
{
    // The caller owns the result, which is never null. Styles 0 to 10 take the ellipse, so the
    // picture styles 9 and 10 are hit as discs although Draw fills a square.
    switch (style) {
    case STYLE_USER_PICTURE: return new GShapeRect(square);
    case 11: return new GShapeCircle(square, 0.26);
    case 12: return new GShapeCircle(square, 0.4);
    case 13: return new GShapeCircle(square, 0.6);
    case 14: return new GShapeDiamond(square);
    case 15: return new GShapeOctagon(square, 0.42f);
    case 16: return new GShapeOctagon(square, 0.35f);
    case 17: return new GShapeOctagon(square, 0.13f);
    default: return new GShapeEllipse(square);
    }
}

// Border and fill values that ApplyPreset copies for indexes 0 to 6; 7 and 8 select picture styles
// and have no row.
struct CapPreset {
    int borderStyle;
    Gdiplus::ARGB borderColour;
    int fillType;
    Gdiplus::ARGB colour1, colour2;
};

constexpr CapPreset kPresets[7] = {
    {4, 0x40000000, 5, 0xFFF5F5F5, 0xFFDCDCDC}, {4, 0x40000000, 5, 0xFFBCCDD7, 0xFFA9A9A9},
    {4, 0x40000000, 5, 0xFF808080, 0xFF696969}, {4, 0x40000000, 5, 0xFFF1F4F9, 0xFFB1CBEA},
    {4, 0xFF000000, 3, 0xFFFFFFFF, 0xFFC0C0C0}, {4, 0xFF000000, 5, 0xFFDCDCDC, 0xFF696969},
    {5, 0xFF000000, 0, 0xFFC0C0C0, 0xFF696969},
};

} // namespace

GMemberCap::GMemberCap()
{
    m_typeId = GT_CAP;
    m_baseName = L"Cap";
    m_style = 0;
}

GMemberCap* GMemberCap::Clone() const { return new GMemberCap(*this); }

// Kind 2 is the user's picture, 1 a built-in picture and 0 a drawn shape. HasShadow accepts only
// kind 0.
int GMemberCap::GetStyleKind(int style)
{
    if (style == STYLE_USER_PICTURE)
        return 2;
    return style == 9 || style == 10 ? 1 : 0;
}

// Choosing the user picture leaves the fill alone, so an image already set survives. Any other
// style first drops the old picture, or it would go on showing in a drawn shape.
void GMemberCap::SetStyle(int style)
{
    m_style = style;
    if (style == STYLE_USER_PICTURE)
        return;
    m_fill.m_pictureFlag = 0;
    m_fill.m_picture.Clear();
    if (style != 9 && style != 10)
        return;
    GPictureHolder holder;
    if (!LoadPngResourceInto(style == 9 ? IDB_CAP_CHROME_DOME : IDB_CAP_SCREW_HEAD, holder) ||
        holder.IsEmpty())
        return;
    // Reached only with a loaded image. If loading fails, the style is already changed but the
    // picture flag stays 0.
    m_fill.m_pictureMode = FILL_PICTURE_FIT;
    m_fill.m_picture.SetImage(holder);
    m_fill.m_pictureFlag = 1;
}

bool GMemberCap::HasShadow() { return GetStyleKind(m_style) == 0 && m_shadow.m_enabled != 0; }

void GMemberCap::Serialize(GArchive& ar)
{
    // Loading must read mask, shadow and radius in the order they are stored.
    SerializeStyleThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_mask.Serialize(ar);
            m_shadow.Serialize(ar);
            ar.WriteValue(m_radius);
            return;
        }
        // Values are read into locals and assigned only after the last read and the radius check,
        // so the member never holds a partly loaded mix.
        MaskHelper mask;
        ShadowHelper shadow;
        double radius = 0;
        mask.Serialize(ar);
        shadow.Serialize(ar);
        ar.ReadValue(radius);
        RequireFinite(radius);
        m_mask.TakeStored(mask);
        m_shadow = shadow;
        m_radius = radius;
    });
}

// Paints layers from back to front, with the border last in the layered styles so that no fill
// covers it. Without a graphics object or a layer nothing is drawn.
void GMemberCap::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const bool masked = m_mask.ClipMember(*this, g);
    const CapFrame f = FrameOf(*m_layer, m_radius);
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    GFill* F = fill.get();
    const bool gradient = IsGradient(F);
    // Copies of the colours are taken up front because the mixes need the original pair while
    // FillWithColours swaps the fill's own.
    const Gdiplus::ARGB c1 = F ? F->m_color1 : 0, c2 = F ? F->m_color2 : 0;
    auto mix = [&](double t) { return InterpolateColor(c1, c2, t, -1.0); };
    auto disc = [&](float k) { return GShapeEllipse(Square(f, k)); };

    switch (m_style) {
    case 0:
    case 1: {
        GShapeEllipse outer = disc(1);
        DrawShape(&outer, F, g, border.get());
        // Only a gradient gets the inner solid disc, at 55 percent of the radius.
        if (m_style == 1 && gradient) {
            GFill solid(FILL_SOLID, nullptr);
            solid.m_color1 = solid.m_color2 = mix(0.5);
            FillOutline(g, &solid, disc(0.55f));
        }
        break;
    }
    case 2:
        // The gloss is built from two colours, so with a solid fill only the rim is drawn.
        if (gradient)
            FillGloss(g, f, c1, c2);
        StrokeCircle(g, border.get(), f);
        break;
    case 3:
    case 4:
        FillOutline(g, F, disc(1));
        if (gradient) {
            // Style 3 gets a wide inner disc with its own gradient, style 4 a small one in a
            // single mixed colour.
            if (m_style == 3)
                FillWithColours(g, F, disc(0.55f), mix(0.8), mix(0.2));
            else
                FillWithColours(g, F, disc(0.3f), mix(0.8), mix(0.8));
            FillWithColours(g, F, GShapeCircle(Square(f, 1), 0.15), InterpolateColor(c1, c2, 0.2, 0.2), c2);
        }
        StrokeCircle(g, border.get(), f);
        break;
    case 5:
        FillOutline(g, F, disc(1));
        if (gradient) {
            FillWithColours(g, F, disc(0.42f), mix(0.9), mix(0.1));
            FillWithColours(g, F, GShapeCircle(Square(f, 0.85f), 0.4), mix(0.5), c2);
        }
        StrokeCircle(g, border.get(), f);
        break;
    case 6:
        FillOutline(g, F, disc(1));
        if (gradient) {
            FillCrescent(g, f, c1, c2);
            // The reversed disc is mostly covered by the next one, which leaves a ring from 0.55
            // to 0.65 of the radius: 10 pixels wide when r = 100.
            FillWithColours(g, F, disc(0.65f), c2, c1);
            FillWithColours(g, F, disc(0.55f), c1, c2);
        }
        StrokeCircle(g, border.get(), f);
        break;
    case 7:
    case 8:
        if (gradient) {
            FillGloss(g, f, c1, c2);
            if (m_style == 7) {
                FillWithColours(g, F, disc(0.65f), c2, c1);
                FillWithColours(g, F, disc(0.55f), c1, c2);
            } else {
                FillWithColours(g, F, disc(0.65f), mix(0.2), c2);
                FillWithColours(g, F, disc(0.52f), c2, c1);
            }
        }
        StrokeCircle(g, border.get(), f);
        break;
    case 9:
    case 10:
    case STYLE_USER_PICTURE:
        // Pictures fill the whole square around the cap and get no border.
        FillOutline(g, F, GShapeRect(Square(f, 1)));
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: {
        // Uses the same outline as the shadow and the hit path, so these styles cannot drift apart
        // from them.
        std::unique_ptr<GShape> shape(OutlineOf(m_style, Square(f, 1)));
        DrawShape(shape.get(), F, g, border.get());
        break;
    }
    default:
        break;
    }
    // Clipping is undone only if the mask set it; ResetClip removes the whole clip, not just the
    // mask's part.
    if (masked)
        g->ResetClip();
}

void GMemberCap::DrawShadow(Gdiplus::Graphics* g)
{
    if (!g || !m_layer || !HasShadow())
        return;
    const bool masked = m_mask.ClipMember(*this, g);
    CapFrame f = FrameOf(*m_layer, m_radius);
    const Gdiplus::PointF off = m_shadow.GetOffset(f.unit);
    // Moves the local frame only, so the cap itself stays where it is.
    f.cx += off.X;
    f.cy += off.Y;
    std::unique_ptr<GShape> shape(OutlineOf(m_style, Square(f, 1)));
    std::unique_ptr<GFill> fill(m_shadow.CreateFill());
    FillOutline(g, fill.get(), *shape);
    if (masked)
        g->ResetClip();
}

// The caller owns the path. It is null while the cap has no layer, and it ignores the mask, which
// CreateRegion brings in.
Gdiplus::GraphicsPath* GMemberCap::CreatePath()
{
    if (!m_layer)
        return nullptr;
    const CapFrame f = FrameOf(*m_layer, m_radius);
    std::unique_ptr<GShape> shape(OutlineOf(m_style, Square(f, 1)));
    return shape->CreatePath();
}

Gdiplus::Region* GMemberCap::CreateRegion()
{
    std::unique_ptr<Gdiplus::GraphicsPath> path(CreatePath());
    return m_mask.MemberRegion(*this, path.get());
}

void GMemberCap::ApplyPreset(int index)
{
    if (index < 0 || index > 8)
        return;
    m_border.m_width = 0.1f;
    // Presets 7 and 8 map to picture styles 9 and 10. Returning here also keeps them from indexing
    // past the seven rows.
    if (index == 7 || index == 8) {
        SetStyle(index == 7 ? 9 : 10);
        return;
    }
    // Presets 0 to 6 change border and fill but leave the style as it is.
    const CapPreset& row = kPresets[index];
    m_border.m_style = row.borderStyle;
    m_border.m_color = row.borderColour;
    m_fill.m_fillType = row.fillType;
    m_fill.m_color1 = row.colour1;
    m_fill.m_color2 = row.colour2;
}

} // namespace GGauge
