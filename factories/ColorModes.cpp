/*
 * Recolours a finished gauge tree to one of thirteen modes. ApplyToRoot walks the layers and their
 * children, ApplyToMember picks a handler by type id, and the handler looks up a preset in a row
 * indexed by the mode, writes colours and sizes directly, or does both. The handlers share the
 * current mode and a counter of scale background bands that runs on through the whole walk. Two
 * subclasses replace only the handler for round frames.
 */
#include "factories/ColorModes.h"

#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/GDataRoot.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"

namespace GGauge {

namespace {

// The size factors are single-precision constants of the design.
constexpr double kFactor07 = double(0.7f);
// The float literal is widened, not rounded to the nearest double: a radius of 8 becomes about
// 6.4000001 instead of 6.4. Writing 0.8 directly would shift results slightly.
constexpr double kFactor08 = double(0.8f);
constexpr double kFactor085 = double(0.85f);

// Guards the row lookups: each row has kModeCount entries, and m_mode can hold any int because
// SetMode does not check it.
bool InTable(int mode)
{
    return mode >= 0 && mode < CColorModes::kModeCount;
}

void SetBorder(GBorderSetting& border, int style, float width, Gdiplus::ARGB colour)
{
    border.m_style = style;
    border.m_width = width;
    border.m_color = colour;
}

void SetFill(FillHelper& fill, int type, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2)
{
    fill.m_fillType = type;
    fill.m_color1 = colour1;
    fill.m_color2 = colour2;
}

// Geometry kept, nothing drawn.
void SetHidden(GBorderSetting& border, FillHelper& fill)
{
    SetBorder(border, 5, 1.0f, 0xFF000000);
    SetFill(fill, 11, 0xFFFFFFFF, 0xFFC0C0C0);
}

// The preset of the row for the mode; -1 for no preset.
int RowPreset(const int (&row)[CColorModes::kModeCount], int mode)
{
    return InTable(mode) ? row[mode] : -1;
}

// A mode outside the table and a kNone entry both arrive as -1, so either way the member keeps its
// look. A caller that must tell the two apart has to test the mode itself.
void ApplyRow(GMember* member, const int (&row)[CColorModes::kModeCount], int mode)
{
    const int preset = RowPreset(row, mode);
    if (preset >= 0)
        member->ApplyPreset(preset);
}

constexpr int kNone = -1;
// Shared by the two colour-band kinds; the hidden look where kNone.
constexpr int kColourBandRow[13] = {0, kNone, 6, 1, 1, 1, 2, 3, 4, 5, kNone, kNone, 7};
// Used by the marker, bar and thermometer needles. Modes share presets freely: 0, 1, 3 and 5 all
// give preset 0.
constexpr int kLinearNeedleRow[13] = {0, 0, 1, 0, 1, 0, 2, 3, 4, 4, 5, 3, 7};

template <class Band>
void ApplyColourBandRow(Band* band, GBorderSetting& border, FillHelper& fill, int mode)
{
    // This test has to come before the lookup, both to stay inside the row and because kNone here
    // means hidden, while a mode outside the table must change nothing. Modes 1, 10 and 11 are the
    // hidden ones.
    if (!InTable(mode))
        return;
    if (kColourBandRow[mode] == kNone)
        SetHidden(border, fill);
    else
        band->ApplyPreset(kColourBandRow[mode]);
}

} // namespace

void CColorModes::ApplyToCap(GMemberCap* m)
{
    if (!m)
        return;
    static constexpr int kRow[13] = {0, 0, 1, 2, 2, 3, 4, kNone, 5, 5, 6, 6, 5};
    // Returns before the row is read, so mode 7 gets no preset on top of the hidden look.
    if (m_mode == 7) {
        SetHidden(m->m_border, m->m_fill);
        return;
    }
    // The radius is multiplied, not set, so a second run over the same tree would shrink the cap
    // again, to about 0.64 of its built size.
    if (m_mode == 8)
        m->m_radius *= kFactor08;
    ApplyRow(m, kRow, m_mode);
    // Follows the preset so that these two greys win over the fill of preset 0, which mode 1 has
    // just applied.
    if (m_mode == 1)
        SetFill(m->m_fill, 5, 0xFFC4C4C4, 0xFF7F7F7F);
}

void CColorModes::ApplyToNeedleRound(GMemberNeedleRound* m)
{
    if (!m)
        return;
    static constexpr int kRow[13] = {0, kNone, 1, 0, 1, 0, 2, 3, 4, 4, 5, 3, 7};
    // The widths scale from the built value, so each tree should be visited once. Mode 1 has
    // neither a factor nor a preset and leaves the needle as built.
    switch (m_mode) {
    case 7: m->m_width *= kFactor07; break;
    case 10:
    case 11: m->m_width *= kFactor08; break;
    case 12: m->m_width *= kFactor085; break;
    default: break;
    }
    ApplyRow(m, kRow, m_mode);
}

void CColorModes::ApplyToMarkerRound(GMemberMarkerRound* m)
{
    if (!m)
        return;
    // Close to the needle's row but not the same: mode 1 applies preset 0 here, and mode 12 has no
    // width factor.
    static constexpr int kRow[13] = {0, 0, 1, 0, 1, 0, 2, 3, 4, 4, 5, 3, 7};
    switch (m_mode) {
    case 7: m->m_width *= kFactor07; break;
    case 10:
    case 11: m->m_width *= kFactor08; break;
    default: break;
    }
    ApplyRow(m, kRow, m_mode);
}

void CColorModes::ApplyToRangeRound(GMemberRangeRound* m)
{
    if (!m)
        return;
    // Counted before the mode is looked at, though only mode 1 reads the count. Neither SetMode
    // nor ApplyToRoot resets it, so a visitor reused for another tree would go on from the old
    // number.
    ++m_rangeCounter;
    static constexpr int kRow[13] = {0, kNone, 0, 1, kNone, 0, 2, 3, 3, 4, kNone, kNone, 5};
    if (m_mode == 1) {
        m->m_fill.m_fillType = 0;
        m->m_border.m_width = 0.0f;
        // The second band of the whole tree, not of each layer, turns yellow; the first, third and
        // later ones are blue.
        m->m_fill.m_color1 = m_rangeCounter == 2 ? 0xFFFFEF00 : 0xFF6495ED;
    } else if (m_mode == 4 || m_mode == 10 || m_mode == 11) {
        SetHidden(m->m_border, m->m_fill);
    } else {
        ApplyRow(m, kRow, m_mode);
    }
}

void CColorModes::ApplyToRangeCircularAdom(GMbRangeCircularAdom* m)
{
    if (m)
        ApplyColourBandRow(m, m->m_border, m->m_fill, m_mode);
}

void CColorModes::ApplyToScalesRound(GMemberScalesRound* m)
{
    if (!m)
        return;
    static constexpr int kRow[13] = {0, kNone, 0, 1, 2, 3, 4, 5, 5, 6, kNone, kNone, 7};
    // The preset goes first so that the direct writes in the switch below are the last word on
    // width, length and colours.
    ApplyRow(m, kRow, m_mode);
    // Minor rings (tick set other than 0) as the preset left them.
    const bool minor = m->m_tick.m_tickSet != 0;
    switch (m_mode) {
    case 1: SetFill(m->m_fill, 5, 0xFFFFFFFF, 0xFFCADAFF); break;
    case 7: m->m_tickWidth = minor ? 1.0 : 3.5; break;
    case 8: m->m_tickWidth = minor ? 1.0 : 1.5; break;
    case 9:
        // Minor rings in mode 9 get both width 1 and length 2.3, while the main ring changes only
        // its width and keeps the length it had after the preset.
        if (minor) {
            m->m_tickWidth = 1.0;
            m->m_tickLength = 2.3;
        } else {
            m->m_tickWidth = 1.5;
        }
        break;
    case 10:
    case 11:
        SetBorder(m->m_border, 5, 1.0f, 0xFF696969);
        // Modes 10 and 11 have no preset and differ in the first colour: opaque white for 10,
        // opaque black for 11.
        SetFill(m->m_fill, 0, m_mode == 10 ? 0xFFFFFFFF : 0xFF000000, 0x80000000);
        if (m_mode == 10)
            m->m_tickWidth = 1.0;
        break;
    case 12:
        if (minor)
            m->m_tickLength = 2.8;
        break;
    default: break;
    }
}

void CColorModes::ApplyToFrameRound(GMemberFrameRound* m)
{
    if (!m || !InTable(m_mode))
        return;
    // Mode 1 has no preset of its own for this frame, so its rim, fill and style are written by
    // hand.
    if (m_mode == 1) {
        m->m_rim.m_rimWidth = 3.0;
        m->m_rim.m_color1 = 0xFF666666;
        m->m_rim.m_color2 = 0xFFE2E2E2;
        m->m_fill.m_color1 = 0xFF101010;
        m->m_fill.m_color2 = 0xFF545454;
        m->SetStyle(FS_ROUND_RING3);
        return;
    }
    // Since mode 1 is handled above, later modes move down by one: mode 2 takes preset 1 and mode
    // 12 takes preset 11.
    m->ApplyPreset(m_mode == 0 ? 0 : m_mode - 1);
}

void CColorModes::ApplyToFrameRect(GMemberFrameRect* m)
{
    if (!m || !InTable(m_mode))
        return;
    // Here mode 1 does have a preset, the last one, so the thirteen modes use presets 0 to 12 once
    // each.
    m->ApplyPreset(m_mode == 0 ? 0 : m_mode == 1 ? 12 : m_mode - 1);
}

void CColorModes::ApplyToFrameSemiCircular(GMemberFrameSemiCircular* m)
{
    // Mode 1 leaves this frame exactly as it was built.
    if (!m || !InTable(m_mode) || m_mode == 1)
        return;
    m->ApplyPreset(m_mode == 0 ? 0 : m_mode - 1);
}

// Outside the table the labels take preset 0.
void CColorModes::ApplyToScalesTextRound(GMemberScalesTextRound* m)
{
    if (!m)
        return;
    // Mode 1 changes the text colour alone and applies no preset; mode 10 takes preset 1.
    if (m_mode == 1)
        m->m_font.m_color = 0xFFC8C8C8;
    else
        m->ApplyPreset(m_mode == 10 ? 1 : 0);
}

void CColorModes::ApplyToRangeLinearRect(GMemberRangeLinearRect* m)
{
    if (!m)
        return;
    static constexpr int kRow[13] = {0, kNone, 0, 1, kNone, 0, 2, 3, 3, 4, kNone, kNone, 5};
    // Unlike the round band, this one does not use the counter, so in mode 1 the straight bands
    // all get the same blue.
    if (m_mode == 1) {
        m->m_fill.m_color1 = 0xFF6495ED;
        m->m_border.m_width = 0.0f;
        m->m_fill.m_fillType = 0;
    } else if (m_mode == 4 || m_mode == 10 || m_mode == 11) {
        SetHidden(m->m_border, m->m_fill);
    } else {
        // The width is set before the preset of the same mode: preset 3 for mode 7 and preset 4
        // for mode 9.
        if (m_mode == 7 || m_mode == 9)
            m->m_startWidth = 2.2;
        ApplyRow(m, kRow, m_mode);
    }
}

void CColorModes::ApplyToRangeLinearAdom(GMemberRangeLinearAdom* m)
{
    if (m)
        ApplyColourBandRow(m, m->m_border, m->m_fill, m_mode);
}

void CColorModes::ApplyToScalesLine(GMemberScalesLine* m)
{
    if (!m)
        return;
    static constexpr int kRow[13] = {0, kNone, 0, 1, 2, 3, 4, 5, 5, 6, kNone, kNone, 7};
    // The direct modes replace the preset instead of refining it: 1, 10 and 11 have kNone in the
    // row and never reach ApplyRow.
    switch (m_mode) {
    case 1:
        SetBorder(m->m_border, 4, 0.1f, 0x50000000);
        SetFill(m->m_fill, 5, 0xFFFFFFFF, 0xFFCADAFF);
        break;
    case 10:
    case 11:
        SetBorder(m->m_border, 5, 1.0f, 0xFF696969);
        SetFill(m->m_fill, 0, m_mode == 10 ? 0xFFFFFFFF : 0xFF000000, 0x80000000);
        m->m_length = 1.2;
        break;
    default: ApplyRow(m, kRow, m_mode); break;
    }
}

// Outside the table the labels take preset 2.
void CColorModes::ApplyToScalesTextLine(GMemberScalesTextLine* m)
{
    if (!m)
        return;
    if (m_mode == 1)
        m->m_font.m_color = 0xFFC8C8C8;
    else
        m->ApplyPreset(m_mode == 10 ? 1 : m_mode == 11 ? 0 : 2);
}

// Takes the base class so that three unrelated needle types can share it. The null test here also
// serves the three callers, which pass their pointer on unchecked.
void CColorModes::ApplyLinearNeedleRow(GMember* m)
{
    if (m)
        ApplyRow(m, kLinearNeedleRow, m_mode);
}

void CColorModes::ApplyToNeedleMarkerLine(GMemberNeedleMarkerLine* m)
{
    ApplyLinearNeedleRow(m);
}

void CColorModes::ApplyToNeedleBarLine(GMemberNeedleBarLine* m)
{
    ApplyLinearNeedleRow(m);
}

void CColorModes::ApplyToNeedleThermometer(GMbNeedleThermometer* m)
{
    ApplyLinearNeedleRow(m);
}

// Preset 0 in every mode, also outside the table, then the mode's own.
void CColorModes::ApplyToNumericalLed(GMbNumericalLed* m)
{
    if (!m)
        return;
    static constexpr int kRow[13] = {0, kNone, 1, 2, 3, 4, 5, 6, 5, 7, 7, 6, 0};
    // The base look for modes without a row entry: mode 1 stays at preset 0, while mode 4 gets
    // preset 0 and then preset 3.
    m->ApplyPreset(0);
    ApplyRow(m, kRow, m_mode);
}

void CColorModes::ApplyToRoot(GDataRoot* root)
{
    if (!root)
        return;
    // The order is part of the result, because in mode 1 the colour of a round background band
    // depends on how many came before it.
    for (GGroup* layer : root->Layers())
        for (GMember* member : layer->Children())
            ApplyToMember(member);
}

void CColorModes::ApplyToMember(GMember* m)
{
    if (!m)
        return;
    // A class that does not match its type id makes the cast give null, which the handlers ignore.
    // The handlers are virtual, so a subclass changes one kind of element without touching this
    // switch; a new kind needs a case here.
    switch (m->m_typeId) {
    case GT_NEEDLE_BAR_LINE: ApplyToNeedleBarLine(dynamic_cast<GMemberNeedleBarLine*>(m)); break;
    case GT_CAP: ApplyToCap(dynamic_cast<GMemberCap*>(m)); break;
    case GT_FRAME_ROUND:
    case GT_FRAME_CAPSULE: ApplyToFrameRound(dynamic_cast<GMemberFrameRound*>(m)); break;
    case GT_FRAME_RECT: ApplyToFrameRect(dynamic_cast<GMemberFrameRect*>(m)); break;
    case GT_FRAME_SEMI_CIRCULAR: ApplyToFrameSemiCircular(dynamic_cast<GMemberFrameSemiCircular*>(m)); break;
    case GT_NEEDLE_MARKER_LINE: ApplyToNeedleMarkerLine(dynamic_cast<GMemberNeedleMarkerLine*>(m)); break;
    case GT_NEEDLE_ROUND: ApplyToNeedleRound(dynamic_cast<GMemberNeedleRound*>(m)); break;
    case GT_MARKER_ROUND: ApplyToMarkerRound(dynamic_cast<GMemberMarkerRound*>(m)); break;
    case GT_NEEDLE_THERMOMETER: ApplyToNeedleThermometer(dynamic_cast<GMbNeedleThermometer*>(m)); break;
    case GT_SCALES_ROUND: ApplyToScalesRound(dynamic_cast<GMemberScalesRound*>(m)); break;
    case GT_SCALES_LINE: ApplyToScalesLine(dynamic_cast<GMemberScalesLine*>(m)); break;
    case GT_SCALES_TEXT_ROUND: ApplyToScalesTextRound(dynamic_cast<GMemberScalesTextRound*>(m)); break;
    case GT_SCALES_TEXT_LINE: ApplyToScalesTextLine(dynamic_cast<GMemberScalesTextLine*>(m)); break;
    case GT_RANGE_CIRCULAR_ADOM: ApplyToRangeCircularAdom(dynamic_cast<GMbRangeCircularAdom*>(m)); break;
    case GT_RANGE_ROUND: ApplyToRangeRound(dynamic_cast<GMemberRangeRound*>(m)); break;
    case GT_RANGE_LINEAR_ADOM: ApplyToRangeLinearAdom(dynamic_cast<GMemberRangeLinearAdom*>(m)); break;
    case GT_RANGE_LINEAR_RECT: ApplyToRangeLinearRect(dynamic_cast<GMemberRangeLinearRect*>(m)); break;
    case GT_NUMERICAL_LED: ApplyToNumericalLed(dynamic_cast<GMbNumericalLed*>(m)); break;
    default: break;
    }
}

namespace {

// Modes 1, 4, 9, 10 and 11 keep the rim width they already have, as does any mode outside the
// table.
bool WideRimMode(int mode)
{
    switch (mode) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 12: return true;
    default: return false;
    }
}

} // namespace

// Style 9 in every mode, also outside the table.
void CColorModes_RectBg::ApplyToFrameRound(GMemberFrameRound* m)
{
    // The qualified call runs the base handler first, since its preset or its mode 1 values would
    // otherwise come after the rim width and style set below. It accepts null, but the pointer
    // must be tested again before it is used here.
    CColorModes::ApplyToFrameRound(m);
    if (!m)
        return;
    if (WideRimMode(m_mode))
        m->m_rim.m_rimWidth = 4.0;
    // Being last, this replaces the ring style that the base handler sets in mode 1.
    m->SetStyle(FS_ROUND_RECT_RING3);
}

void CColorModes_DoubleScales::ApplyToFrameRound(GMemberFrameRound* m)
{
    // Only the rim width is changed after the base handler, so the plate keeps its shape; in mode
    // 1 the rim stays at the 3.0 set there.
    CColorModes::ApplyToFrameRound(m);
    if (m && WideRimMode(m_mode))
        m->m_rim.m_rimWidth = 4.0;
}

} // namespace GGauge
