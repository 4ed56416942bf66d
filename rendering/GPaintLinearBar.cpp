/*
 * Turns a track value into a placed copy of an outline shape, then draws that copy or returns its
 * path. Drawing and path creation both go through PlaceShape, which converts track units to
 * pixels, anchors the box on the bar's start point and gives it to a clone, so the caller's shape
 * keeps its own rectangle. The vertical class overrides just PlaceShape and DrawShape; the
 * inherited Draw and path methods reach those versions through virtual calls.
 */
#include "rendering/GPaintLinearBar.h"

#include "rendering/GFill.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"

#include <memory>

namespace GaugeV3 {

using namespace Gdiplus;

namespace {

// The anchor of the bar box on its start point for anchor modes 0, 1, 2, taken
// from `anchors` (the three forward and then the three reverse anchors); any
// other mode leaves the box at (0, 0).
int BarAnchor(int mode, int reverse, const int (&anchors)[6])
{
    if (mode < 0 || mode > 2)
        return -1;
    // Mode 1 reversed reads index 4, which is anchor 5 in the horizontal table and 1 in the
    // vertical one.
    return anchors[(reverse != 0 ? 3 : 0) + mode];
}

void DrawSmooth(Graphics* g, GShape* shape, GFill* fill, GBorder* border)
{
    const SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    GaugeV3::DrawShape(shape, fill, g, border);
    g->SetSmoothingMode(saved);
}

} // namespace

GPaintLinearBarH::GPaintLinearBarH() : m_values{0.0}, m_rect(50.0f, 50.0f, 50.0f) {}

GShape* GPaintLinearBarH::PlaceShape(GShape* shape, double value)
{
    if (!shape)
        return nullptr;
    static const int kAnchors[6] = {0, 3, 6, 2, 5, 8};
    // A value of 90 on a track 200 pixels wide gives 50 pixels. The value is not clamped, so 720
    // gives twice the track's width.
    const float length = float(m_rect.Width * value / 360.0);
    const float x = float(m_rect.X + m_rect.Width * m_start / 360.0);
    const float y = m_rect.Y + m_rect.Height / 2;
    Position box(BarAnchor(m_anchorMode, m_reverse, kAnchors), x, y, length, float(m_thickness));
    box.Y -= m_offset;
    std::unique_ptr<GShape> copy(shape->Clone());
    if (copy)
        copy->SetRect(box);
    return copy.release();
}

void GPaintLinearBarH::DrawShape(Graphics* g, GShape* shape, GFill* fill, GBorder* border)
{
    if (m_values.empty() || !g || !shape)
        return;
    std::unique_ptr<GShape> bar(PlaceShape(shape, m_values.front()));
    if (bar)
        DrawSmooth(g, bar.get(), fill, border);
}

void GPaintLinearBarH::Draw(Graphics* g, GFill* fill, GBorder* border)
{
    GShapeRect rect;
    DrawShape(g, &rect, fill, border);
}

GraphicsPath* GPaintLinearBarH::CreateShapePath(GShape* shape)
{
    std::unique_ptr<GShape> bar(PlaceShape(shape, 360.0));
    return bar ? bar->CreatePath() : nullptr;
}

GraphicsPath* GPaintLinearBarH::CreatePath()
{
    GShapeRect rect;
    return CreateShapePath(&rect);
}

GShape* GPaintLinearBarV::PlaceShape(GShape* shape, double value)
{
    if (!shape)
        return nullptr;
    static const int kAnchors[6] = {6, 7, 8, 0, 1, 2};
    const float length = float(m_rect.Height * value / 360.0);
    const float x = m_rect.X + m_rect.Width / 2;
    // Measured up from the bottom edge: with Y 10, Height 200 and a start of 90 the bar begins at
    // 10 + 200 - 50 = 160.
    const float y = float(m_rect.Y + m_rect.Height - m_rect.Height * m_start / 360.0);
    Position box(BarAnchor(m_anchorMode, m_reverse, kAnchors), x, y, float(m_thickness), length);
    box.X -= m_offset;
    std::unique_ptr<GShape> copy(shape->CloneTransposed());
    if (copy)
        copy->SetRect(box);
    return copy.release();
}

void GPaintLinearBarV::DrawShape(Graphics* g, GShape* shape, GFill* fill, GBorder* border)
{
    if (m_values.empty() || !g || !shape)
        return;
    std::unique_ptr<GShape> bar(PlaceShape(shape, m_values.front()));
    if (!bar)
        return;
    // The turned copy has to live until DrawSmooth returns; a null fill stays null and leaves the
    // border alone to be drawn.
    std::unique_ptr<GFill> turned(fill ? fill->CloneTransposed() : nullptr);
    DrawSmooth(g, bar.get(), turned.get(), border);
}

} // namespace GaugeV3
