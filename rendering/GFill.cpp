/*
 * Turns a fill type and two colours into GDI+ brushes, or lays a picture into a box. FillPath
 * sends picture types to FillPicture, which needs no brush, and the others through NewBrush, whose
 * result lives for that one call. CreateBrush uses NewBrush with the same grown box, so the brush
 * it hands out matches what FillPath paints.
 */
#include "rendering/GFill.h"

#include "rendering/GPictureHolder.h"
#include "rendering/PictureSource.h"

#include <memory>
#include <new>

namespace GaugeV3 {

GFill::GFill(int type, GShapePicture* picture) : m_type(type), m_picture(IsPictureType(type) ? picture : nullptr) {}

GFill* GFill::Clone() const
{
    std::unique_ptr<GFill> copy(new (std::nothrow) GFill(m_type, m_picture));
    if (copy) {
        copy->m_color1 = m_color1;
        copy->m_color2 = m_color2;
    }
    return copy.release();
}

GFill* GFill::CloneTransposed() const
{
    std::unique_ptr<GFill> copy(Clone());
    if (!copy)
        return nullptr;
    int turned = -1;
    bool swap = false;
    switch (m_type) {
    // A horizontal gradient has colour 1 at the left. Turned a quarter counter-clockwise, the left
    // end comes to the bottom, so the vertical gradient must start with colour 2. The way back
    // needs no swap: the top end comes to the left, where colour 1 starts.
    case FILL_LINEAR_HORIZONTAL: turned = FILL_LINEAR_VERTICAL; swap = true; break;
    case FILL_LINEAR_VERTICAL: turned = FILL_LINEAR_HORIZONTAL; break;
    case FILL_LINEAR_BACKWARD_DIAGONAL: turned = FILL_LINEAR_FORWARD_DIAGONAL; swap = true; break;
    case FILL_LINEAR_FORWARD_DIAGONAL: turned = FILL_LINEAR_BACKWARD_DIAGONAL; swap = true; break;
    // Tubes have the same colour at both edges, so turning them needs no swap.
    case FILL_TUBE_HORIZONTAL: turned = FILL_TUBE_VERTICAL; break;
    case FILL_TUBE_VERTICAL: turned = FILL_TUBE_HORIZONTAL; break;
    case FILL_TUBE_BACKWARD_DIAGONAL: turned = FILL_TUBE_FORWARD_DIAGONAL; break;
    case FILL_TUBE_FORWARD_DIAGONAL: turned = FILL_TUBE_BACKWARD_DIAGONAL; break;
    // Types without a direction (solid, radial, none, pictures) stay plain clones.
    default: return copy.release();
    }
    copy->m_type = turned;
    copy->m_picture = nullptr;
    if (swap) {
        copy->m_color1 = m_color2;
        copy->m_color2 = m_color1;
    }
    return copy.release();
}

int GFill::GetPictureMode() const
{
    if (!m_picture || !IsPictureType(m_type) || m_picture->GetFrameCount() < 2)
        return 0;
    return m_picture->GetMode() == 0 ? 2 : 1;
}

Gdiplus::Brush* GFill::NewBrush(const Gdiplus::RectF& box, Gdiplus::GraphicsPath* path) const
{
    using namespace Gdiplus;
    const Color c1(m_color1), c2(m_color2);
    LinearGradientMode mode;
    bool tube = false;
    switch (m_type) {
    case FILL_SOLID: return new SolidBrush(c1);
    case FILL_RADIAL: {
        // The outline itself shapes the radial brush; the box only supplies the centre point.
        if (!path)
            return nullptr;
        auto* brush = new PathGradientBrush(path);
        if (!brush)
            return nullptr;
        brush->SetCenterColor(c2);
        brush->SetCenterPoint(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
        INT count = 1;
        brush->SetSurroundColors(&c1, &count);
        return brush;
    }
    case FILL_LINEAR_HORIZONTAL: mode = LinearGradientModeHorizontal; break;
    case FILL_LINEAR_VERTICAL: mode = LinearGradientModeVertical; break;
    case FILL_LINEAR_BACKWARD_DIAGONAL: mode = LinearGradientModeBackwardDiagonal; break;
    case FILL_LINEAR_FORWARD_DIAGONAL: mode = LinearGradientModeForwardDiagonal; break;
    case FILL_TUBE_HORIZONTAL: mode = LinearGradientModeHorizontal; tube = true; break;
    case FILL_TUBE_VERTICAL: mode = LinearGradientModeVertical; tube = true; break;
    case FILL_TUBE_BACKWARD_DIAGONAL: mode = LinearGradientModeBackwardDiagonal; tube = true; break;
    case FILL_TUBE_FORWARD_DIAGONAL: mode = LinearGradientModeForwardDiagonal; tube = true; break;
    default: return nullptr;
    }
    auto* brush = new LinearGradientBrush(box, c1, c2, mode);
    if (brush && tube) {
        // Colour 1 at both edges, colour 2 in the middle.
        static const REAL factors[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
        static const REAL positions[] = {0.0f, 0.3f, 0.5f, 0.7f, 1.0f};
        // Half of the blend is reached at 0.3 and full colour 2 at 0.5, so the change is steeper
        // near the middle than at the edges. The count must match the length of both tables.
        brush->SetBlend(factors, positions, 5);
    }
    return brush;
}

namespace {

// A GDI+ linear gradient repeats outside its box, so the extra unit keeps the outline's rim from
// picking up the opposite end's colour. It also gives an empty box an extent: (10, 20, 0, 40)
// becomes (9, 19, 2, 42). The centre stays put.
Gdiplus::RectF Grown(const Gdiplus::RectF& r)
{
    return Gdiplus::RectF(r.X - 1, r.Y - 1, r.Width + 2, r.Height + 2);
}

} // namespace

void GFill::FillPath(Gdiplus::Graphics* g, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& bounds)
{
    if (!g)
        return;
    // Pictures are placed by the bounds alone: the path neither clips them nor has to exist.
    if (IsPictureType(m_type)) {
        FillPicture(g, bounds);
        return;
    }
    if (!path)
        return;
    std::unique_ptr<Gdiplus::Brush> brush(NewBrush(Grown(bounds), path));
    if (brush)
        g->FillPath(brush.get(), path);
}

void GFill::CreateBrush(const Gdiplus::RectF& bounds, Gdiplus::GraphicsPath* path)
{
    m_brush = NewBrush(Grown(bounds), path);
    m_matrix = new Gdiplus::Matrix();
    if (!m_brush || !m_matrix)
        return;
    // The Brush base has no transform getter, hence the casts. A solid brush matches neither and
    // leaves the identity matrix.
    if (auto* linear = dynamic_cast<Gdiplus::LinearGradientBrush*>(m_brush))
        linear->GetTransform(m_matrix);
    else if (auto* radial = dynamic_cast<Gdiplus::PathGradientBrush*>(m_brush))
        radial->GetTransform(m_matrix);
}

void GFill::FillPicture(Gdiplus::Graphics* g, const Gdiplus::RectF& bounds)
{
    if (!m_picture)
        return;
    GPictureHolder* holder = m_picture->GetImage(m_frameValue);
    if (!holder || !holder->image)
        return;
    Gdiplus::Image* image = holder->image;
    const float iw = static_cast<float>(image->GetWidth());
    const float ih = static_cast<float>(image->GetHeight());
    if (iw <= 0 || ih <= 0)
        return;

    const float X = bounds.X, Y = bounds.Y, W = bounds.Width, H = bounds.Height;
    Gdiplus::RectF dest;
    switch (m_type) {
    case FILL_PICTURE_FIT: {
        // The aspect ratios tell which side limits the size. A 200 x 100 image in a 100 x 100 box
        // has a = 2 and b = 1, so the width limits: dest is 100 x 50, starting 25 down.
        const float a = iw / ih;
        const float b = W / H;
        if (b < a)
            dest = Gdiplus::RectF(X, Y + (H - W / a) / 2, W, W / a);
        else
            dest = Gdiplus::RectF(X + (W - a * H) / 2, Y, a * H, H);
        break;
    }
    case FILL_PICTURE_STRETCH: dest = bounds; break;
    case FILL_PICTURE_103:
        // The image at its natural size, centred in the bounds.
        dest = Gdiplus::RectF(X + (W - iw) / 2, Y + (H - ih) / 2, iw, ih);
        break;
    default:
        // Mode 102 would fill the bounds with a brush, which picture fills
        // never have: nothing to draw.
        return;
    }

    // The drawing layer maps image pixel i onto source [i, i + 1] and fills
    // the destination rectangle exactly, so the whole image, unshifted, puts
    // its outer edges on the destination's edges at any scale. (A shifted
    // source rectangle would leave a transparent band of the shift times the
    // scale along the top and left edges.)
    const float srcX = 0.0f, srcY = 0.0f;

    const Gdiplus::SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(Gdiplus::SmoothingModeDefault);
    g->SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    g->DrawImage(image, dest, srcX, srcY, iw, ih, Gdiplus::UnitPixel);
    g->SetSmoothingMode(saved);
}

} // namespace GaugeV3
