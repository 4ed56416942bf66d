/*
 * Keeps a list of lamp looks in three parallel vectors and paints the one at m_current. Presets
 * and loading replace the whole list, and the index may then point past its end, in which case
 * Draw paints nothing. GetLiveBounds works from the same target rectangle as Draw, so the box
 * follows the lamp's placement.
 */
#include "model/StateIndicator.h"

#include "rendering/LampStates.h"

#include <algorithm>
#include <cmath>

namespace GGauge {

namespace {

constexpr Gdiplus::ARGB kGrey1 = 0xFFA3A3A3, kGrey2 = 0xFF3C3C3C;

struct LitColours {
    Gdiplus::ARGB colour1, colour2;
};
// In the order that index % 4 picks them in ApplyPreset: green, red, yellow.
constexpr LitColours kLit[3] = {{0xFF7CFC00, 0xFF006400}, {0xFFFF0000, 0xFF8B0000}, {0xFFFFFF00, 0xFFEAC401}};

} // namespace

GMbIndicatorState::GMbIndicatorState() : GStateListMember(GaugeV3::Position(8.0f, 50.0f, 50.0f))
{
    m_typeId = GT_INDICATOR_STATE;
    m_kind = GK_MEMBER;
    m_baseName = L"StateIndicator";
    m_state = MEMBER_STATE_DISPLAY;
    AddState(GaugeV3::STATE_SIGNAL_LAMP, kLit[0].colour1, kLit[0].colour2);
    AddState(GaugeV3::STATE_SIGNAL_LAMP, kGrey1, kGrey2);
}

GMbIndicatorState* GMbIndicatorState::Clone() const { return new GMbIndicatorState(*this); }

// The only place that adds a single state; one push to each vector keeps their lengths equal,
// which Draw requires.
void GMbIndicatorState::AddState(int style, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2)
{
    m_styles.push_back(style);
    m_colours1.push_back(colour1);
    m_colours2.push_back(colour2);
}

void GMbIndicatorState::ClearStates()
{
    m_styles.clear();
    m_colours1.clear();
    m_colours2.clear();
}

void GMbIndicatorState::ApplyPreset(int index)
{
    ClearStates();
    if (index < 0 || index > 15)
        return;
    // Preset 6 gives style 1 with yellow at index 0 and grey at index 1; preset 7 gives style 1
    // with grey alone at index 0. m_current is not touched, so an index of 1 shows nothing after
    // preset 7.
    const int style = index / 4, colours = index % 4;
    if (colours < 3)
        AddState(style, kLit[colours].colour1, kLit[colours].colour2);
    AddState(style, kGrey1, kGrey2);
}

void GMbIndicatorState::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::RectF rect;
    if (!g || !GetTargetRect(rect))
        return;
    const size_t n = m_styles.size();
    // The vectors are public and can differ in length, so their sizes are compared before the
    // painter indexes them.
    if (m_current < 0 || size_t(m_current) >= n || m_colours1.size() != n || m_colours2.size() != n)
        return;
    GaugeV3::GPaintIndicatorState painter;
    painter.m_styles = m_styles;
    painter.m_colours1 = m_colours1;
    painter.m_colours2 = m_colours2;
    painter.m_current = m_current;
    // Assigns just the RectF part of the painter's rectangle.
    static_cast<Gdiplus::RectF&>(painter.m_rect) = rect;
    painter.Draw(g);
}

bool GMbIndicatorState::GetLiveBounds(bool shadow, Gdiplus::Rect* bounds)
{
    Gdiplus::RectF rect;
    if (shadow || !bounds || !GetTargetRect(rect))
        return false;
    // Every look stays inside the rectangle but for half of its outline,
    // whose pen is at most a quarter of the lamp's radius wide.
    const float grow = 0.125f * std::fabs(std::min(rect.Width, rect.Height)) + 2.0f;
    // A width or height may be negative, so the edges are sorted first. A 100 x 40 rectangle at
    // (10, 20) grows by 7 and gives the box (3, 13, 114, 54).
    const float x0 = std::min(rect.X, rect.X + rect.Width) - grow, x1 = std::max(rect.X, rect.X + rect.Width) + grow;
    const float y0 = std::min(rect.Y, rect.Y + rect.Height) - grow, y1 = std::max(rect.Y, rect.Y + rect.Height) + grow;
    // Checked before the casts below, since converting a non-finite or too large float to int is
    // undefined. On failure the caller's box stays unwritten.
    for (float v : {x0, y0, x1, y1})
        if (!std::isfinite(v) || std::fabs(v) > 1e7f)
            return false;
    const int ix0 = int(std::floor(x0)), iy0 = int(std::floor(y0));
    *bounds = Gdiplus::Rect(ix0, iy0, int(std::ceil(x1)) - ix0, int(std::ceil(y1)) - iy0);
    return true;
}

void GMbIndicatorState::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_placement.Serialize(ar);
            const size_t n = m_styles.size();
            ar.WriteValue<int32_t>(int32_t(n));
            for (size_t i = 0; i < n; ++i) {
                ar.WriteValue<int32_t>(m_styles[i]);
                // A missing colour is written as 0, so each record holds three values as the
                // loader expects.
                ar.WriteValue<uint32_t>(i < m_colours1.size() ? m_colours1[i] : 0);
                ar.WriteValue<uint32_t>(i < m_colours2.size() ? m_colours2[i] : 0);
            }
            ar.WriteValue<int32_t>(m_current);
            ar.WriteValue<int32_t>(m_wholeLayer);
            return;
        }
        GaugeV3::Position placement;
        placement.Serialize(ar);
        int32_t count = 0;
        ar.ReadValue(count);
        if (count < 0)
            throw GBadValueException();
        // States are gathered in locals and moved into the members after the last read, so a
        // failed load keeps the old list.
        std::vector<int> styles;
        std::vector<Gdiplus::ARGB> colours1, colours2;
        for (int32_t i = 0; i < count; ++i) {
            int32_t style = 0;
            uint32_t c1 = 0, c2 = 0;
            ar.ReadValue(style);
            ar.ReadValue(c1);
            ar.ReadValue(c2);
            styles.push_back(style);
            colours1.push_back(c1);
            colours2.push_back(c2);
        }
        int32_t current = 0, wholeLayer = 0;
        ar.ReadValue(current);
        ar.ReadValue(wholeLayer);
        m_placement = placement;
        m_styles = std::move(styles);
        m_colours1 = std::move(colours1);
        m_colours2 = std::move(colours2);
        // Goes through the setter so that m_value follows the index; an index outside the loaded
        // states is accepted.
        SetIntValue(current);
        m_wholeLayer = wholeLayer;
    });
}

} // namespace GGauge
