/*
 * Draws the tick marks and value texts of circular and straight gauge scales and stores their
 * settings. The positions are worked out again from the layer whenever a painter is made:
 * ComputeScalePositions caps the count and yields majors and minors, which a tick scale hands to a
 * painter that stamps one shape, while a scale text pairs the majors with strings from LabelsOf.
 * Sizes are kept in grid units and multiplied by the unit of the layer's frame at drawing time.
 * Without a layer nothing is drawn. Loading reads a class's own settings into locals first, so a
 * read that throws leaves those settings as they were.
 */
#include "model/Scales.h"

#include "model/GGroup.h"
#include "model/LayerFrame.h"
#include "model/NeedlesRound.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GFont.h"
#include "rendering/GPaintCircular.h"
#include "rendering/GPaintString.h"
#include "rendering/GShape.h"
#include "rendering/ScaleMath.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// Sizes, angles and values beyond a thousand million are no gauge's: such a
// block is refused like one holding a number that is not finite, so that no
// later conversion to single precision leaves the float range.
void ReadFinite(GArchive& ar, double& v)
{
    // The value lands in v before it is tested, so callers pass a local and copy it to the member
    // only after all reads have passed.
    ar.ReadValue(v);
    RequireFinite(v);
    if (std::fabs(v) > 1e9)
        throw GBadValueException();
}

// More ticks than this could never be told apart on any screen; a layer or
// block asking for more (bad input) gets no ticks and no labels instead of
// an allocation of gigabytes.
constexpr long long kMaxTicks = 100000;

// The layer's major count, or 0 when it is beyond any usable scale.
int UsableMajors(const GGroup& layer)
{
    // A negative count passes through unchanged; only counts above the cap turn into 0.
    const int majors = layer.GetMajorTickCount();
    return majors > kMaxTicks ? 0 : majors;
}

// One column of the tick-scale presets. `style` -1 leaves the tick kind;
// `majorStyle` -2 stands for "3 on the circular scale, 0 on the line scale".
struct TickPreset {
    int style;
    int borderStyle;
    Gdiplus::ARGB borderColour;
    int fillType;
    Gdiplus::ARGB colour1, colour2;
};

// Kept apart from -1 because both are negative: ApplyTickPreset has to test for this value before
// its check for a style of 0 or more.
constexpr int kCircularOrLine = -2;

// The row number is the preset index. Colours are ARGB with the alpha in the top byte, so
// 0x80FFFFFF is white at 128 of 255. Rows with border style 5 get no outline, because
// GBorderSetting::CreateBorder returns null for that style; their border colour is stored all the
// same.
constexpr TickPreset kMajorPresets[8] = {
    {-1, 4, 0x50000000, 5, 0x80418CF0, 0x20000000},
    {-1, 4, 0x80FFFFFF, 0, 0xFF418CF0, 0x80000000},
    {-1, 4, 0xFFFCB441, 0, 0xFFFF8000, 0x80000000},
    {-1, 5, 0x40000000, 0, 0x401A3B69, 0xD2000000},
    {kCircularOrLine, 4, 0xFF9B9B9B, 0, 0xFF000000, 0x80000000},
    {0, 5, 0xFF696969, 0, 0xFF000000, 0x80000000},
    {0, 4, 0xFF696969, 0, 0xFFFFFFFF, 0x80000000},
    {-1, 7, 0xFF696969, 0, 0xFFFFFFFF, 0x80808080},
};

// Minor preset 7 takes the colours of 6 but keeps the tick kind, like every
// preset but 4 to 6.
constexpr TickPreset kMinorPresets[8] = {
    {-1, 4, 0x50000000, 5, 0x80418CF0, 0x20000000},
    {-1, 5, 0x40000000, 0, 0x80FFFFFF, 0x80000000},
    {-1, 5, 0x40000000, 0, 0xFF418CF0, 0x80000000},
    {-1, 5, 0x40000000, 0, 0x401A3B69, 0x80000000},
    {-1, 4, 0xFF696969, 0, 0xFFFEFEFE, 0x80000000},
    {0, 5, 0xFF696969, 0, 0xFF000000, 0x80000000},
    {0, 4, 0xFF696969, 0, 0xFFFFFFFF, 0x80000000},
    {-1, 4, 0xFF696969, 0, 0xFFFFFFFF, 0x80000000},
};

// Applies a tick-scale preset to the style part; false outside 0..7.
bool ApplyTickPreset(IV3Update& part, int tickSet, int index, int circularOrLineStyle)
{
    // Tested before the tables are indexed and before anything is written, so an index out of
    // range leaves the part exactly as it was.
    if (index < 0 || index > 7)
        return false;
    // Tick set 0 selects the major table and every other value the minor one, the same split that
    // the painters use.
    const TickPreset& row = tickSet == 0 ? kMajorPresets[index] : kMinorPresets[index];
    part.m_border.m_width = 0.1f;
    part.m_border.m_style = row.borderStyle;
    part.m_border.m_color = row.borderColour;
    part.m_fill.m_fillType = row.fillType;
    part.m_fill.m_color1 = row.colour1;
    part.m_fill.m_color2 = row.colour2;
    // A row with style -1 matches neither branch, so the part keeps its tick kind and takes only
    // the border and fill. Major row 4 is the one that takes the caller's style.
    if (row.style == kCircularOrLine)
        part.SetStyle(circularOrLineStyle);
    else if (row.style >= 0)
        part.SetStyle(row.style);
    return true;
}

// The label texts of the layer's majors from its minimum to its maximum.
std::vector<CString> LabelsOf(const GGroup& layer, int includeFirst, int includeLast, int decimals)
{
    std::vector<CString> texts;
    const double lo = layer.GetValueMinimum();
    // The maximum is not read from the layer but formed as minimum plus span: a minimum of -20
    // with a span of 140 gives labels from -20 to 120. A negative decimals count is raised to 0
    // first.
    FormatTickLabels(texts, includeFirst, includeLast, UsableMajors(layer), std::max(decimals, 0), lo,
                     lo + layer.GetValueSpan());
    return texts;
}

} // namespace

TickPositions ComputeScalePositions(const GGroup& layer, int minorsPerMajor, int includeFirst, int includeLast,
                                    double a, double b)
{
    TickPositions out;
    // A negative minors count stamps no minors, like the count 0.
    const int majors = UsableMajors(layer), minors = std::max(minorsPerMajor, 0);
    // Counts the ticks before any are made: each gap between majors holds its minors plus one
    // major, and the last major is added. 11 majors with 4 minors give 10 * 5 + 1 = 51. The casts
    // come before the sum and the product, so a minors count near the int limit cannot overflow.
    // Below two majors there is no gap, so the formula is skipped. The include flags do not lower
    // the count.
    if (majors >= 2 && (long long)(majors - 1) * ((long long)minors + 1) + 1 > kMaxTicks)
        return out;
    // Majors and minors are computed together in one call, whichever of the two the caller goes on
    // to use.
    ComputeTickValues(majors, out.majors, minors, out.minors, includeFirst, includeLast, a, b);
    return out;
}

// ---- circular tick scale ----------------------------------------------------

GMemberScalesRound::GMemberScalesRound()
{
    m_style = MS_TRAPEZOID_1;
    // The border and the two fill colours equal row 0 of the major presets, so a new scale starts
    // with the colours of preset 0.
    m_border.m_style = 4;
    m_border.m_width = 0.1f;
    m_border.m_color = 0x50000000;
    m_fill.m_fillType = FILL_LINEAR_FORWARD_DIAGONAL;
    m_fill.m_color1 = 0x80418CF0;
    m_fill.m_color2 = 0x20000000;
    m_typeId = GT_SCALES_ROUND;
    m_baseName = L"圆表刻度";
}

GMemberScalesRound* GMemberScalesRound::Clone() const { return new GMemberScalesRound(*this); }

GShape* GMemberScalesRound::CreateTickShape(int kind)
{
    return CreateSizedShape(m_layer, CreateMarkerKindShape, kind, m_tickWidth, m_tickLength);
}

GPaintCircular* GMemberScalesRound::CreatePainter()
{
    if (!m_layer)
        return nullptr;
    // FrameOf takes the layer by reference, so the null test has to come first.
    const LayerFrame f = FrameOf(*m_layer);
    const double start = m_layer->GetStartAngle();
    // The scale runs from the start angle to start plus sweep: a start of 45 with a sweep of 270
    // ends at 315.
    TickPositions ticks = ComputeScalePositions(*m_layer, m_tick.m_minorsPerMajor, m_includeFirst, m_includeLast,
                                                start, start + m_layer->GetSweepAngle());
    auto* painter = new GPaintCircular();
    // The radius is in grid units: 50 at a unit of 2 gives a circle of radius 200 / 2 = 100 about
    // the layer centre.
    painter->m_rect.SetByRadius(float(m_radius * f.unit), f.cx, f.cy);
    // Only one of the two lists goes to the painter. To show majors and minors together, a gauge
    // needs two scale members with different tick sets.
    painter->m_angles = m_tick.m_tickSet == 0 ? std::move(ticks.majors) : std::move(ticks.minors);
    painter->m_offset = 0;
    painter->m_anchorMode = m_anchorMode;
    return painter;
}

void GMemberScalesRound::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const LayerFrame f = FrameOf(*m_layer);
    // Border, fill, shape and painter are new objects made for this one call. The unique_ptrs own
    // them, and the painter gets plain pointers that it must not delete.
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    std::unique_ptr<GShape> shape(CreateTickShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePainter());
    // Style kinds 1 and 2 are drawn without a border even when the settings would give one.
    const int kind = GetStyleKind(m_style);
    // Only a missing shape or painter stops the drawing. A null fill or border is passed on as it
    // is, since CreateFill and CreateBorder use null for "none".
    if (shape && painter)
        painter->Draw(g, shape.get(), fill.get(), kind == 1 || kind == 2 ? nullptr : border.get());
}

// The current tick set picks the table, so set m_tickSet before applying a preset. An index
// outside 0..7 is ignored, because the returned false is not used.
void GMemberScalesRound::ApplyPreset(int index) { ApplyTickPreset(*this, m_tick.m_tickSet, index, MS_TRIANGLE_DOWN); }

void GMemberScalesRound::Serialize(GArchive& ar)
{
    // The lambda handles only what follows the member block. Its writes and reads must keep the
    // same order and the same types, as the values carry no names.
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            SerializeSettings(ar);
            m_tick.Serialize(ar);
            ar.WriteValue(m_tickWidth);
            ar.WriteValue(m_tickLength);
            ar.WriteValue(m_radius);
            ar.WriteValue<int32_t>(m_anchorMode);
            ar.WriteValue<int32_t>(m_includeFirst);
            ar.WriteValue<int32_t>(m_includeLast);
            return;
        }
        // Everything is read into locals, and the members are assigned only after the last read,
        // so a block that breaks off halfway never leaves a mix of old and new settings.
        IV3Update style;
        GTickSetting tick;
        double width = 0, length = 0, radius = 0;
        int32_t anchor = 0, first = 0, last = 0;
        style.SerializeSettings(ar);
        tick.Serialize(ar);
        ReadFinite(ar, width);
        ReadFinite(ar, length);
        ReadFinite(ar, radius);
        ar.ReadValue(anchor);
        ar.ReadValue(first);
        ar.ReadValue(last);
        // The cast limits the assignment to the style part; the GMember fields of this object are
        // not touched by it.
        static_cast<IV3Update&>(*this) = style;
        m_tick = tick;
        m_tickWidth = width;
        m_tickLength = length;
        m_radius = radius;
        m_anchorMode = anchor;
        m_includeFirst = first;
        m_includeLast = last;
    });
}

// ---- straight tick scale ----------------------------------------------------

GMemberScalesLine::GMemberScalesLine()
{
    // The marker's constructor has already run, so these lines replace its defaults in the
    // inherited fields, the type id and base name included.
    m_style = MS_RECT;
    m_width = 5.0;
    m_length = 8.0;
    m_offset = 0.0;
    m_anchorMode = 1;
    m_typeId = GT_SCALES_LINE;
    m_baseName = L"直表刻度";
}

GMemberScalesLine* GMemberScalesLine::Clone() const { return new GMemberScalesLine(*this); }

GPaintCircular* GMemberScalesLine::CreateLinearPainter(bool shadow)
{
    if (!m_layer)
        return nullptr;
    // The straight scale uses the same routine as the dial with a fixed range of 0 to 360, so 180
    // is the middle of the track whatever its length.
    TickPositions ticks =
        ComputeScalePositions(*m_layer, m_tick.m_minorsPerMajor, m_includeFirst, m_includeLast, 0, 360);
    // This class declares no Draw of its own; overriding this factory is how its ticks reach the
    // painter. Orientation and shadow offset are left to CreateTrackPainter.
    return CreateTrackPainter(m_tick.m_tickSet == 0 ? std::move(ticks.majors) : std::move(ticks.minors), shadow);
}

// Differs from the circular scale only in the kind given to major preset 4, here a rectangle.
void GMemberScalesLine::ApplyPreset(int index) { ApplyTickPreset(*this, m_tick.m_tickSet, index, MS_RECT); }

void GMemberScalesLine::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        GMemberNeedleMarkerLine::Serialize(ar);
        m_tick.Serialize(ar);
        ar.WriteValue<int32_t>(m_includeFirst);
        ar.WriteValue<int32_t>(m_includeLast);
        return;
    }
    // The marker's block restores itself when it is cut short; after it, a
    // failure puts back the whole marker part.
    const GMemberNeedleMarkerLine savedMarker(*this);
    // The GMember fields are saved on their own, since the catch block below puts the marker back
    // piece by piece and not by one assignment.
    const MemberFields savedMember = SaveMemberFields();
    GMemberNeedleMarkerLine::Serialize(ar);
    try {
        // The tick block and both flags go through locals and are assigned after the last read, so
        // the catch block has no need to restore them.
        GTickSetting tick;
        int32_t first = 0, last = 0;
        tick.Serialize(ar);
        ar.ReadValue(first);
        ar.ReadValue(last);
        m_tick = tick;
        m_includeFirst = first;
        m_includeLast = last;
    } catch (...) {
        // The marker's block was already loaded in full at this point, so each of its fields is
        // put back here. A setting added to the marker needs its own line in this list, or a
        // failed load would keep the new value.
        static_cast<IV3Update&>(*this) = savedMarker;
        m_shadow = savedMarker.m_shadow;
        m_width = savedMarker.m_width;
        m_length = savedMarker.m_length;
        m_offset = savedMarker.m_offset;
        m_anchorMode = savedMarker.m_anchorMode;
        RestoreMemberFields(savedMember);
        // Passed on after the restore, so the caller still learns that the load failed.
        throw;
    }
}

// ---- circular scale texts ---------------------------------------------------

GMemberScalesTextRound::GMemberScalesTextRound()
{
    m_typeId = GT_SCALES_TEXT_ROUND;
    m_baseName = L"圆表刻度文字";
}

GMemberScalesTextRound* GMemberScalesTextRound::Clone() const { return new GMemberScalesTextRound(*this); }

void GMemberScalesTextRound::GetLabels(std::vector<CString>& texts, std::vector<double>& angles) const
{
    // Cleared before the layer test, so a caller that reuses its vectors gets no labels left from
    // an earlier call.
    texts.clear();
    angles.clear();
    if (!m_layer)
        return;
    texts = LabelsOf(*m_layer, m_includeFirst, m_includeLast, m_decimals);
    const double start = m_layer->GetStartAngle();
    // Only the majors are used; the minors count of 1 has no effect on where they lie. The include
    // flags are the ones given to LabelsOf, so an end major left out of the texts is left out of
    // the angles too.
    angles = ComputeScalePositions(*m_layer, 1, m_includeFirst, m_includeLast, start, start + m_layer->GetSweepAngle())
                 .majors;
}

void GMemberScalesTextRound::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const LayerFrame f = FrameOf(*m_layer);
    GPaintStringCircular painter;
    // The labels are written straight into the painter's own lists, with no copy in between.
    GetLabels(painter.m_texts, painter.m_angles);
    painter.m_rect.SetByRadius(float(m_radius * f.unit), f.cx, f.cy);
    painter.m_placement = m_textPlacement;
    painter.m_rotationMode = m_rotationMode;
    std::unique_ptr<GFont> font(m_font.CreateFont(f.unit));
    if (font)
        painter.Draw(g, font.get());
}

void GMemberScalesTextRound::ApplyPreset(int index)
{
    // Presets change only the font colour, to opaque black or opaque white. Other indexes change
    // nothing.
    if (index == 0)
        m_font.m_color = 0xFF000000;
    else if (index == 1)
        m_font.m_color = 0xFFFFFFFF;
}

void GMemberScalesTextRound::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_font.Serialize(ar);
            ar.WriteValue(m_radius);
            // This order is the stored format. The load below reads six values in the same order
            // and picks them by index, so v[2] is the count and v[3] the decimals; a setting added
            // here must be added there at the same place.
            for (int v : {m_rotationMode, m_textPlacement, m_count, m_decimals, m_includeFirst, m_includeLast})
                ar.WriteValue<int32_t>(v);
            return;
        }
        GFontSetting font;
        double radius = 0;
        int32_t v[6] = {};
        font.Serialize(ar);
        ReadFinite(ar, radius);
        for (int32_t& i : v)
            ar.ReadValue(i);
        m_font = font;
        m_radius = radius;
        m_rotationMode = v[0];
        m_textPlacement = v[1];
        m_count = v[2];
        m_decimals = v[3];
        m_includeFirst = v[4];
        m_includeLast = v[5];
    });
}

// ---- straight scale texts ---------------------------------------------------

GMemberScalesTextLine::GMemberScalesTextLine()
{
    m_typeId = GT_SCALES_TEXT_LINE;
    m_baseName = L"直表刻度文字";
}

GMemberScalesTextLine* GMemberScalesTextLine::Clone() const { return new GMemberScalesTextLine(*this); }

void GMemberScalesTextLine::GetLabels(std::vector<CString>& texts, std::vector<double>& positions) const
{
    texts.clear();
    positions.clear();
    if (!m_layer)
        return;
    texts = LabelsOf(*m_layer, m_includeFirst, m_includeLast, m_decimals);
    // Positions are 360ths of the track, not angles, so they do not depend on the layer's start
    // angle or sweep.
    positions = ComputeScalePositions(*m_layer, 1, m_includeFirst, m_includeLast, 0, 360).majors;
}

void GMemberScalesTextLine::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const LayerFrame f = FrameOf(*m_layer);
    // The vertical painter is held through a pointer to the horizontal one, so the virtual calls
    // and the deletion go through that base class.
    std::unique_ptr<GPaintStringH> painter(m_layer->IsVertical() ? new GPaintStringV() : new GPaintStringH());
    GetLabels(painter->m_texts, painter->m_positions);
    // The cast assigns only the plain rectangle part of m_rect and leaves whatever else its type
    // holds.
    static_cast<Gdiplus::RectF&>(painter->m_rect) = f.rect;
    painter->m_placement = m_textPlacement;
    painter->m_offset = float(m_offset * f.unit);
    std::unique_ptr<GFont> font(m_font.CreateFont(f.unit));
    if (font)
        painter->Draw(g, font.get());
}

void GMemberScalesTextLine::ApplyPreset(int index)
{
    // Indexes 0 and 1 match the circular texts; index 2 adds black at an alpha of 0xC8, which is
    // 200 of 255.
    if (index == 0)
        m_font.m_color = 0xFF000000;
    else if (index == 1)
        m_font.m_color = 0xFFFFFFFF;
    else if (index == 2)
        m_font.m_color = 0xC8000000;
}

void GMemberScalesTextLine::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_font.Serialize(ar);
            ar.WriteValue(m_offset);
            for (int v : {m_textPlacement, m_count, m_decimals, m_includeFirst, m_includeLast})
                ar.WriteValue<int32_t>(v);
            return;
        }
        GFontSetting font;
        double offset = 0;
        // Five values here against six for the circular texts, as a straight scale has no rotation
        // mode. The indexes below therefore start with the text placement.
        int32_t v[5] = {};
        font.Serialize(ar);
        ReadFinite(ar, offset);
        for (int32_t& i : v)
            ar.ReadValue(i);
        m_font = font;
        m_offset = offset;
        m_textPlacement = v[0];
        m_count = v[1];
        m_decimals = v[2];
        m_includeFirst = v[3];
        m_includeLast = v[4];
    });
}

} // namespace GGauge
