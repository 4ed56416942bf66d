/*
 * Places and draws one string per position, around a dial or along a straight track. Each Draw
 * creates the font's GDI objects once, then measures, places and draws text by text, and deletes
 * the objects after the loop. On the dial, TextAngle gives the turn and TextRadius the distance
 * from the centre, both chosen by the rotation mode; on the tracks, half the measured box shifts
 * the text off the centre line.
 */
#include "rendering/GPaintString.h"

#include "rendering/GFont.h"
#include "rendering/ScaleMath.h"

#include <algorithm>
#include <cmath>

namespace GaugeV3 {

using namespace Gdiplus;

namespace {

constexpr float kPi = 3.1415927f; // pi rounded to float, as the dial geometry uses it

// The quarter of the dial the angle lies in, for any angle: 0 from straight
// down to 9 o'clock, 1 up to 12, 2 down to 3 o'clock, 3 back to 6.
int QuarterOf(double angle) { return static_cast<int>(std::trunc(NormalizeAngle(angle))) / 90; }

// A slightly negative radicand from rounding, or a clearly negative one from an oversized text,
// becomes 0 and so gives a root of 0.
float SqrtNonNegative(float v) { return std::sqrt(std::max(v, 0.0f)); }

} // namespace

GPaintStringCircular::GPaintStringCircular() : m_angles{0.0}, m_rect(50.0f, 50.0f, 50.0f) {}

double GPaintStringCircular::TextAngle(double angle) const
{
    switch (m_rotationMode) {
    case 1: {
        // Texts in the upper half would read upside down: they get a half turn.
        const int quarter = QuarterOf(angle);
        // Dial angle 120 lies in quarter 1 and becomes 300, while 30 lies in quarter 0 and stays.
        // The sum is not folded back into one turn, so 200 becomes 380.
        return (quarter == 1 || quarter == 2) ? angle + 180.0 : angle;
    }
    case 2:
        return angle + 180.0;
    case 3:
        return angle;
    default:
        return 0.0;
    }
}

float GPaintStringCircular::TextRadius(int placement, float angle, float radius, float textWidth,
                                       float textHeight) const
{
    const float r = radius, w = textWidth, h = textHeight;
    // Turned texts have their width along the rim, so the angle does not matter here. For
    // placement 0 the outer corners lie w/2 sideways and h/2 further out than the centre: radius
    // 50 with a 60 x 20 text gives sqrt(2500 - 900) - 10 = 30.
    if (m_rotationMode >= 1 && m_rotationMode <= 3) {
        switch (placement) {
        case 0:
            // A text wider than the dial's diameter has no corner position on
            // the rim; its root counts as 0 rather than becoming NaN.
            return SqrtNonNegative(r * r - w * w / 4) - h / 2;
        case 1:
            return r;
        case 2:
            return r + h / 2;
        default:
            return 0.0f;
        }
    }
    if (m_rotationMode != 0)
        return 0.0f;
    if (placement == 1)
        return r;
    // Upright text: the box corner nearest to the rim touches it. The angle
    // within its quarter decides which corner that is.
    const float a = float(NormalizeAngle(angle));
    const int n = static_cast<int>(std::trunc(a));
    const int q = n / 90;
    const float f = a - float(n);
    // Folds whole degrees into the angle between the radius and the horizontal, 0 to 90, so that
    // one formula serves all four quarters: 30 gives 60, 120 gives 30, 200 gives 70 and 300 gives
    // 30.
    const int k = (q % 2 == 0) ? (q + 1) * 90 - n : n - 90 * q;
    const float v = (float(k) + f) * kPi / 180.0f;
    // Half the box's diagonal, the distance from its centre to a corner; t below is that
    // diagonal's angle to the horizontal.
    const float s = std::sqrt(w * w + h * h) / 2;
    const float t = std::atan2(h, w);
    const float phi = placement == 0 ? v - t : kPi - v + t;
    // Law of cosines for the triangle of dial centre, rim point and box centre, with the box
    // corner on the rim point. With radius 50, a 30 x 40 box and placement 0, s is 25: at 9
    // o'clock the cosine is 0.6 and the result sqrt(1625), about 40.3; straight down it is 0.8 and
    // about 33.5.
    return SqrtNonNegative(r * r + s * s - 2 * r * s * std::cos(phi));
}

void GPaintStringCircular::Draw(Graphics* g, GFont* font)
{
    if (!g || !font)
        return;
    const float r = m_rect.GetRadius();
    const float cx = m_rect.X + m_rect.Width / 2;
    const float cy = m_rect.Y + m_rect.Height / 2;
    font->CreateGdiObjects(g);
    const size_t count = std::min(m_angles.size(), m_texts.size());
    for (size_t i = 0; i < count; ++i) {
        const double a = m_angles[i];
        // Skipping by index keeps the later angles paired with their own texts.
        if (!std::isfinite(a))
            continue;
        const wchar_t* text = m_texts[i];
        const double textAngle = TextAngle(a);
        RectF box;
        font->MeasureCentered(text, g, box, PointF(cx, cy), textAngle);
        const float d = TextRadius(m_placement, float(a), r, box.Width, box.Height);
        const float rad = float(a) * kPi / 180.0f;
        // Pixel y grows downwards, so angle 0 lands at (cx, cy + d), and angle 90 at (cx - d, cy),
        // which is 9 o'clock.
        const PointF at(cx - std::sin(rad) * d, cy + std::cos(rad) * d);
        font->DrawAligned(text, g, 4, at, textAngle);
    }
    font->DeleteGdiObjects();
}

GPaintStringH::GPaintStringH() : m_positions{0.0}, m_rect(50.0f, 50.0f, 50.0f) {}

void GPaintStringH::Draw(Graphics* g, GFont* font)
{
    if (!g || !font)
        return;
    const SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    font->CreateGdiObjects(g);
    const float cy = m_rect.Y + m_rect.Height / 2;
    const size_t count = std::min(m_positions.size(), m_texts.size());
    for (size_t i = 0; i < count; ++i) {
        const double v = m_positions[i];
        if (!std::isfinite(v))
            continue;
        const wchar_t* text = m_texts[i];
        const float x = float(m_rect.X + v * m_rect.Width / 360.0);
        RectF box;
        font->MeasureCentered(text, g, box, PointF(x, cy), 0.0);
        float y = cy;
        // Half the box height down puts the text's top edge on the centre line; placement 2 does
        // the same with its bottom edge.
        if (m_placement == 0)
            y += box.Height / 2;
        else if (m_placement == 2)
            y -= box.Height / 2;
        y -= m_offset;
        font->DrawAligned(text, g, 4, PointF(x, y), 0.0);
    }
    font->DeleteGdiObjects();
    g->SetSmoothingMode(saved);
}

void GPaintStringV::Draw(Graphics* g, GFont* font)
{
    if (!g || !font)
        return;
    const SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    font->CreateGdiObjects(g);
    const float cx = m_rect.X + m_rect.Width / 2;
    const float bottom = m_rect.Y + m_rect.Height;
    const size_t count = std::min(m_positions.size(), m_texts.size());
    for (size_t i = 0; i < count; ++i) {
        const double v = m_positions[i];
        if (!std::isfinite(v))
            continue;
        const wchar_t* text = m_texts[i];
        // Position 0 is the bottom edge, so larger positions subtract more: with Y 10 and Height
        // 200, position 90 gives 210 - 50 = 160.
        const float y = float(bottom - v * m_rect.Height / 360.0);
        RectF box;
        font->MeasureCentered(text, g, box, PointF(cx, y), 0.0);
        float x = cx;
        if (m_placement == 0)
            x += box.Width / 2;
        else if (m_placement == 2)
            x -= box.Width / 2;
        x -= m_offset;
        font->DrawAligned(text, g, 4, PointF(x, y), 0.0);
    }
    font->DeleteGdiObjects();
    g->SetSmoothingMode(saved);
}

} // namespace GaugeV3
