/*
 * Draws a thermometer in up to three passes, each with a fresh shape from CreateShape at its own
 * level. Background and outline use the whole body, the column uses the value's share of the
 * track, and CreatePath repeats the body level so that path and drawing agree.
 */
#include "rendering/GPaintThermometerT.h"

#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesDial.h"

#include <memory>

namespace GaugeV3 {

using namespace Gdiplus;

GPaintThermometerT::GPaintThermometerT() : m_rect(50.0f, 50.0f, 50.0f) {}

GShapeThermometerEx* GPaintThermometerT::CreateShape(double level) const
{
    const float cx = m_rect.X + m_rect.Width / 2;
    const float bottom = m_rect.Y + m_rect.Height;
    Position box(1, cx, bottom, float(m_tubeWidth), float(m_tubeBelow));
    // Raising the top and adding the same height keeps the lower end fixed: with the bottom at
    // 200, 20 below it and level 50, the tube runs from 150 to 220.
    box.Y -= float(level);
    box.Height += float(level);
    if (m_anchorMode == 0)
        box.X += float(m_tubeWidth / 2);
    else if (m_anchorMode == 2)
        box.X -= float(m_tubeWidth / 2);
    box.X -= m_offset;
    // A tube without width has no bulb either, rather than a division by zero.
    const float bulbPercent = m_tubeWidth != 0 ? float(m_bulbDiameter / m_tubeWidth * 100.0) : 0.0f;
    return new GShapeThermometerEx(box, bulbPercent);
}

void GPaintThermometerT::Draw(Graphics* g, GFill* background, GFill* column, GBorder* border)
{
    if (!g)
        return;
    const double body = m_topExtension + m_rect.Height;
    const auto step = [this, g](double level, GFill* fill, GBorder* pen) {
        std::unique_ptr<GShapeThermometerEx> shape(CreateShape(level));
        if (!shape)
            return;
        const SmoothingMode saved = g->GetSmoothingMode();
        g->SetSmoothingMode(SmoothingModeHighQuality);
        DrawShapeInBounds(fill, shape.get(), pen, g);
        g->SetSmoothingMode(saved);
    };
    if (background)
        step(body, background, nullptr);
    // The top extension does not count here, so a value of 360 stops at the track's top.
    if (column)
        step(m_rect.Height * m_value / 360.0, column, nullptr);
    if (border)
        step(body, nullptr, border);
}

GraphicsPath* GPaintThermometerT::CreatePath()
{
    std::unique_ptr<GShapeThermometerEx> shape(CreateShape(m_topExtension + m_rect.Height));
    return shape ? shape->CreatePath() : nullptr;
}

} // namespace GaugeV3
