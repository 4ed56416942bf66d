/*
 * Draws a pointer, its shadow, its hit path and its live box from one shape and one painter that
 * the element supplies. Each call builds these objects anew and frees them on return; only the two
 * stamp caches outlive it. GetLiveBounds has to pick the same fill and border as Draw and
 * DrawShadow, or its box would not match what they paint.
 */
#include "model/StampedPointer.h"

#include "model/GGroup.h"
#include "model/LayerFrame.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GPaintCircular.h"
#include "rendering/GShape.h"

#include <memory>

namespace GGauge {

using namespace GaugeV3;

void IMbStampedPointer::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const bool masked = BeginMask(g);
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePainter(false));
    if (shape && painter) {
        // The painter only borrows the cache, so the stamp outlives it and serves the next frame.
        painter->m_stampCache = &m_stamp;
        painter->Draw(g, shape.get(), fill.get(), GetStyleKind(m_style) != 0 ? nullptr : border.get());
    }
    if (masked)
        g->ResetClip();
}

// DrawShadow and GetLiveBounds both ask this first, so a style of another kind than 0 gets neither
// a shadow nor a shadow box, even with the switch on.
bool IMbStampedPointer::HasShadow() { return GetStyleKind(m_style) == 0 && m_shadow.m_enabled != 0; }

void IMbStampedPointer::DrawShadow(Gdiplus::Graphics* g)
{
    if (!g || !m_layer || !HasShadow())
        return;
    const bool masked = BeginMask(g);
    std::unique_ptr<GFill> fill(m_shadow.CreateFill());
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    // The painter made with true already carries the shadow offset; adding it here would move the
    // shadow twice.
    std::unique_ptr<GPaintCircular> painter(CreatePainter(true));
    if (shape && painter) {
        painter->m_stampCache = &m_shadowStamp;
        painter->Draw(g, shape.get(), fill.get(), nullptr);
    }
    if (masked)
        g->ResetClip();
}

bool IMbStampedPointer::GetLiveBounds(bool shadow, Gdiplus::Rect* bounds)
{
    if (!m_layer || (shadow && !HasShadow()))
        return false;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(shadow || GetStyleKind(m_style) != 0 ? nullptr : m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(shadow ? m_shadow.CreateFill() : m_fill.CreateFill());
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePainter(shadow));
    return shape && painter && painter->StampBounds(shape.get(), fill.get(), border.get(), bounds);
}

Gdiplus::GraphicsPath* IMbStampedPointer::CreatePath()
{
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePainter(false));
    if (!shape || !painter)
        return nullptr;
    return painter->CreatePath(shape.get());
}

// Scales the width it is given, so the caller sets the base width first: 10 becomes about 8, and a
// second call makes it 6.4. The picture flag is left as it is, and while it is set CreateFill
// ignores the type and colours written here.
void ApplyPointerPreset(const PointerPresetRow& row, GBorderSetting& border, FillHelper& fill, double& width)
{
    border.m_style = row.borderStyle;
    border.m_width = 0.1f;
    border.m_color = row.borderColour;
    fill.m_fillType = row.fillType;
    fill.m_color1 = row.colour1;
    fill.m_color2 = row.colour2;
    if (row.narrower)
        width *= double(0.8f);
}

} // namespace GGauge
