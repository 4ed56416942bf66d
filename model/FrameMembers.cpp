/*
 * Turns a frame's style number into drawing calls and a hit outline, and fills its settings from a
 * shared table of colour schemes. In the round family both Draw and CreatePath start from RowOf,
 * so what is shown and what is hit come from the same row. Plates are drawn through a short-lived
 * FramePaint built from the layer, border, fill and rim; the fan and the half disc pass it their
 * style number directly as the form. Scheme presets set the style first and the colours after it.
 * Loads read into locals and assign the members last.
 */
#include "model/FrameMembers.h"

#include "model/FramePainters.h"
#include "model/GGroup.h"
#include "rendering/GShape.h"
#include "rendering/ShapesDial.h"
#include "rendering/ShapesPlain.h"
#include "resources/PictureIds.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// What a frame style draws and what its outline is.
enum class Pattern { None, Flat, Rim, Ring3, Ring5, Glass, Picture, Fan, FanRim, FanRing3, FanRing5, Fan2, Thermo,
                     ThermoRight, Dial36, Dial0 };

struct StyleRow {
    Pattern pattern;
    PlateOutline outline;
};

// A style without a case gets Pattern::None, which draws nothing and has no path, so a new style
// needs a row here. Fans and thermometers ignore the outline; pictures, glass and dials use it
// only for the hit path.
StyleRow RowOf(int style)
{
    using P = Pattern;
    using O = PlateOutline;
    switch (style) {
    case FS_ROUND: return {P::Flat, O::Round};
    case FS_ROUND_RIM: return {P::Rim, O::Round};
    case FS_ROUND_RING3: return {P::Ring3, O::Round};
    case FS_ELLIPSE: return {P::Glass, O::Round};
    case FS_RECT: return {P::Flat, O::Rect};
    case FS_RECT_RIM: return {P::Rim, O::Rect};
    case FS_RECT_RING3: return {P::Ring3, O::Rect};
    case FS_ROUND_RECT: return {P::Flat, O::RoundRect};
    case FS_ROUND_RECT_RIM: return {P::Rim, O::RoundRect};
    case FS_ROUND_RECT_RING3: return {P::Ring3, O::RoundRect};
    case FS_CAPSULE: return {P::Flat, O::Capsule};
    case FS_CAPSULE_RIM: return {P::Rim, O::Capsule};
    case FS_CAPSULE_RING3: return {P::Ring3, O::Capsule};
    case FS_PICTURE_1:
    case FS_PICTURE_2:
    case FS_PICTURE_3:
    case FS_PICTURE_4: return {P::Picture, O::Round};
    case FS_ROUND_RING5: return {P::Ring5, O::Round};
    case FS_RECT_RING5: return {P::Ring5, O::Rect};
    case FS_ROUND_RECT_RING5: return {P::Ring5, O::RoundRect};
    case FS_CAPSULE_RING5: return {P::Ring5, O::Capsule};
    case FS_FAN: return {P::Fan, O::Round};
    case FS_FAN_RING: return {P::FanRim, O::Round};
    case FS_FAN_RING3: return {P::FanRing3, O::Round};
    case FS_FAN_RING5: return {P::FanRing5, O::Round};
    case FS_FAN2: return {P::Fan2, O::Round};
    case FS_ROUND_RECT2: return {P::Flat, O::RoundRect2};
    case FS_ROUND_RECT2_RIM: return {P::Rim, O::RoundRect2};
    case FS_ROUND_RECT2_RING5: return {P::Ring5, O::RoundRect2};
    case FS_ROUND_RECT2_RING3: return {P::Ring3, O::RoundRect2};
    case FS_THERMOMETER: return {P::Thermo, O::Rect};
    case FS_THERMOMETER_RIGHT: return {P::ThermoRight, O::Rect};
    case FS_ROUND_RECT_DIAL: return {P::Dial36, O::RoundRect};
    case FS_RECT_DIAL: return {P::Dial0, O::RoundRect};
    case PS_USER_PICTURE: return {P::Picture, O::Rect};
    default: return {P::None, O::Rect};
    }
}

// The shared colour schemes of the plates with a rim. A fill type of -1
// leaves the type as it is.
struct Scheme {
    int fillType;
    Gdiplus::ARGB colour1, colour2;
    int rimType;
    Gdiplus::ARGB rim1, rim2;
    double rimWidth;
    // Each column uses the numbering of its own class: fanStyle 3 is the fan's 0.5 ring, while
    // roundStyle 3 is FS_ELLIPSE, the glass plate.
    int roundStyle, rectStyle, capsuleStyle, fanStyle;
};

// Preset numbers 0..11 index this table directly, so moving a row changes what a preset means, and
// the bounds tests below repeat its length.
constexpr Scheme kSchemes[12] = {
    {-1, 0xFFFFFFFF, 0xFFFFFFFF, -1, 0x6483B8FF, 0x640051BE, 6.5, 3, 9, 12, 3},
    {5, 0xFFFFFFFF, 0xFFCDDCE4, 5, 0xFFF5F5F5, 0xFFBCCDD7, 6.5, 3, 6, 12, 3},
    {5, 0xFF696969, 0xFF808080, 5, 0xFF696969, 0xFF505050, 6.5, 2, 6, 12, 2},
    {0, 0xFF000000, 0xFF808080, 5, 0xFF696969, 0xFF505050, 4.5, 1, 5, 11, 1},
    {5, 0xFFF0F2F5, 0xFFFFFFFF, 5, 0xFFFFFFFF, 0xFFF1F4F9, 6.5, 3, 6, 12, 3},
    {5, 0xFFDDDDDD, 0xFFFFFFFF, 0, 0xFFDCDCDC, 0xFFFFFFFF, 6.5, 3, 6, 12, 3},
    {5, 0xFF969600, 0xFFB4B400, 5, 0xFFDCDCDC, 0xFF808080, 6.5, 1, 5, 11, 1},
    {5, 0xFFFFD700, 0xFFFFEB00, 5, 0xFF696969, 0xFF808080, 6.5, 3, 6, 12, 3},
    {5, 0xFF056492, 0xFF1A3B69, 5, 0xFFE6E6E6, 0xFF808080, 4.5, 2, 6, 12, 2},
    {0, 0xFF000000, 0xFFFFFFFF, 5, 0xFFA9A9A9, 0xFF808080, 2.0, 2, 6, 12, 2},
    {0, 0xFFFFFFFF, 0xFFFFFFFF, 5, 0xFFDCDCDC, 0xFF696969, 2.0, 2, 6, 12, 2},
    {5, 0xFFC0C0C0, 0xFFDCDCDC, 5, 0xFFDCDCDC, 0xFF808080, 6.5, 2, 9, 12, 2},
};

// Writes a scheme's colours into the settings (the style is the caller's).
void WriteScheme(const Scheme& s, GBorderSetting& border, FillHelper& fill, FillHelperEx& rim)
{
    border.m_style = 5;
    if (s.fillType >= 0)
        fill.m_fillType = s.fillType;
    fill.m_color1 = s.colour1;
    fill.m_color2 = s.colour2;
    if (s.rimType >= 0)
        rim.m_fillType = s.rimType;
    // The rim width is not written here; each caller decides between the scheme's width, one of
    // its own and the present one.
    rim.m_color1 = s.rim1;
    rim.m_color2 = s.rim2;
}

// Reads a rim block into `rim`, refusing non-finite sizes.
void ReadRim(GArchive& ar, FillHelperEx& rim)
{
    rim.Serialize(ar);
    RequireFinite(rim.m_rimWidth);
    RequireFinite(rim.m_ringProportion);
}

// The rim block; a load takes it into `rim` only when it is whole and its
// sizes are finite.
void SerializeRim(GArchive& ar, FillHelperEx& rim)
{
    if (ar.IsStoring()) {
        rim.Serialize(ar);
        return;
    }
    FillHelperEx loaded;
    ReadRim(ar, loaded);
    rim = loaded;
}

} // namespace

// ---------------------------------------------------------------------------
// Round family

GMemberFrameRound::GMemberFrameRound()
{
    m_typeId = GT_FRAME_ROUND;
    m_baseName = L"背景";
    m_style = FS_ROUND_RING3;
    m_border.m_style = 5;
}

GMemberFrameRound* GMemberFrameRound::Clone() const { return new GMemberFrameRound(*this); }

int GMemberFrameRound::GetStyleKind(int style)
{
    if (style == STYLE_USER_PICTURE)
        return 2;
    return style >= FS_PICTURE_1 && style <= FS_PICTURE_4 ? 1 : 0;
}

void GMemberFrameRound::SetStyle(int style)
{
    m_style = style;
    if (style == STYLE_USER_PICTURE)
        return;
    // Clearing before the load keeps the former picture from surviving under the new style if the
    // load fails. The resource numbers must run in the order of the styles: style 15 loads
    // IDB_DIAL_FIRST + 2.
    m_fill.m_pictureFlag = 0;
    m_fill.m_picture.Clear();
    if (style < FS_PICTURE_1 || style > FS_PICTURE_4)
        return;
    if (m_fill.LoadPictureResource(IDB_DIAL_FIRST + style - FS_PICTURE_1))
        m_fill.m_pictureFlag = 1;
    else
        m_fill.m_picture.Clear();
}

namespace {

void DrawRoundFamily(Gdiplus::Graphics* g, IMbV3Update& e, FillHelperEx& rim)
{
    if (!g || !e.m_layer)
        return;
    const StyleRow row = RowOf(e.m_style);
    if (row.pattern == Pattern::None)
        return;
    if (row.pattern == Pattern::Picture) {
        e.FillLayerRect(g);
        return;
    }
    const FramePaint paint(g, *e.m_layer, e.m_border, e.m_fill, rim);
    switch (row.pattern) {
    case Pattern::Flat: paint.Flat(row.outline); break;
    case Pattern::Rim: paint.Rim(row.outline); break;
    // The style fixes the ring's share of the rim; m_ringProportion is not consulted here, unlike
    // in the half disc.
    case Pattern::Ring3: paint.Ring(row.outline, 0.3); break;
    case Pattern::Ring5: paint.Ring(row.outline, 0.5); break;
    case Pattern::Glass: paint.GlassEllipse(); break;
    case Pattern::Fan: paint.Fan(0, false); break;
    case Pattern::FanRim: paint.Fan(1, false); break;
    case Pattern::FanRing3: paint.Fan(2, false); break;
    case Pattern::FanRing5: paint.Fan(3, false); break;
    case Pattern::Fan2: paint.Fan(0, true); break;
    case Pattern::Thermo: paint.HighQualityThermometer(false); break;
    case Pattern::ThermoRight: paint.HighQualityThermometer(true); break;
    case Pattern::Dial36: paint.DialInRoundRect(3.6); break;
    case Pattern::Dial0: paint.DialInRoundRect(0); break;
    default: break;
    }
}

} // namespace

void GMemberFrameRound::Draw(Gdiplus::Graphics* g) { DrawRoundFamily(g, *this, m_rim); }

Gdiplus::GraphicsPath* GMemberFrameRound::CreatePath()
{
    if (!m_layer)
        return nullptr;
    const StyleRow row = RowOf(m_style);
    Gdiplus::RectF rect;
    m_layer->GetPixelRect(&rect);
    std::unique_ptr<GShape> shape;
    switch (row.pattern) {
    case Pattern::None: return nullptr;
    case Pattern::Fan:
    case Pattern::FanRim:
    case Pattern::FanRing3:
    case Pattern::FanRing5: shape = NewFanShape(*m_layer, 0, false); break;
    case Pattern::Fan2: shape = NewFanShape(*m_layer, 0, true); break;
    // 160 and 30 must match the figures in FramePaint::HighQualityThermometer, or the hit outline
    // would part from the drawn shape.
    case Pattern::Thermo: shape.reset(new GShapeThermometerEx2(rect, 160.0f, 30.0f)); break;
    case Pattern::ThermoRight: shape.reset(new GShapeThermometerEx2Right(rect, 160.0f, 30.0f)); break;
    // This takes in the dials: their hit outline is the full rounded rectangle, even for Dial36,
    // whose drawn plate is inset by 3.6 grid units.
    default: shape = NewPlateShape(row.outline, rect); break;
    }
    return shape ? shape->CreatePath() : nullptr;
}

bool GMemberFrameRound::ApplyScheme(int index, int style, bool writeRimWidth)
{
    if (index < 0 || index > 11)
        return false;
    // Going through SetStyle instead of writing m_style also clears the picture and its flag left
    // by an earlier style.
    SetStyle(style);
    WriteScheme(kSchemes[index], m_border, m_fill, m_rim);
    // The round plate asks for the table's width, so going from scheme 0 to 9 narrows its rim from
    // 6.5 to 2.0; rectangle and capsule keep the width they had.
    if (writeRimWidth)
        m_rim.m_rimWidth = kSchemes[index].rimWidth;
    return true;
}

void GMemberFrameRound::ApplyPreset(int index)
{
    // Presets 12..15 choose the bezel pictures, 14 giving style 15, and leave the colours and the
    // rim as they are.
    if (index >= 12 && index <= 15) {
        SetStyle(FS_PICTURE_1 + index - 12);
        return;
    }
    if (index >= 0 && index <= 11)
        ApplyScheme(index, kSchemes[index].roundStyle, true);
}

void GMemberFrameRound::Serialize(GArchive& ar)
{
    SerializeStyleThen(ar, [this](GArchive& ar) { SerializeRim(ar, m_rim); });
}

GMemberFrameRect::GMemberFrameRect()
{
    m_typeId = GT_FRAME_RECT;
    m_style = FS_RECT_RING3;
}

GMemberFrameRect* GMemberFrameRect::Clone() const { return new GMemberFrameRect(*this); }

void GMemberFrameRect::ApplyPreset(int index)
{
    // Preset 12 stands outside the table. It leaves the border style and both fill types alone, so
    // its look still depends on what was set before, for instance by another preset.
    if (index == 12) {
        m_rim.m_rimWidth = 3.0;
        m_rim.m_color1 = 0xFF666666;
        m_rim.m_color2 = 0xFFE2E2E2;
        m_fill.m_color1 = 0xFF101010;
        m_fill.m_color2 = 0xFF545454;
        SetStyle(FS_RECT_RING3);
        return;
    }
    // Rows 0 and 11 change the plate to a rounded rectangle, their rectStyle being 9; the other
    // rows give 5 or 6.
    if (index >= 0 && index <= 11)
        ApplyScheme(index, kSchemes[index].rectStyle, false);
}

GMbFrameCapsule::GMbFrameCapsule()
{
    m_typeId = GT_FRAME_CAPSULE;
    m_style = FS_CAPSULE_RING3;
}

GMbFrameCapsule* GMbFrameCapsule::Clone() const { return new GMbFrameCapsule(*this); }

void GMbFrameCapsule::ApplyPreset(int index)
{
    if (index >= 0 && index <= 11)
        ApplyScheme(index, kSchemes[index].capsuleStyle, false);
}

// ---------------------------------------------------------------------------
// Fan

GMbFrameFanShaped::GMbFrameFanShaped()
{
    m_typeId = GT_FRAME_FAN_SHAPED;
    m_baseName = L"背景";
    m_style = 2;
    m_border.m_style = 5;
}

GMbFrameFanShaped* GMbFrameFanShaped::Clone() const { return new GMbFrameFanShaped(*this); }

void GMbFrameFanShaped::Serialize(GArchive& ar)
{
    SerializeStyleThen(ar, [this](GArchive& ar) { SerializeRim(ar, m_rim); });
}

void GMbFrameFanShaped::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    // The picture test must come before the range test, because the picture style lies outside
    // 0..3 and would be dropped there.
    if (m_style == STYLE_USER_PICTURE) {
        FillLayerRect(g);
        return;
    }
    if (m_style < 0 || m_style > 3)
        return;
    const FramePaint paint(g, *m_layer, m_border, m_fill, m_rim);
    paint.Fan(m_style, false);
}

Gdiplus::GraphicsPath* GMbFrameFanShaped::CreatePath()
{
    if (!m_layer)
        return nullptr;
    // The style plays no part here, so even the user's picture, which fills the layer rectangle,
    // is hit only within the fan. NewFanShape returns a shape on both its paths, hence no null
    // test.
    std::unique_ptr<GShape> shape(NewFanShape(*m_layer, 0, false));
    return shape->CreatePath();
}

void GMbFrameFanShaped::ApplyPreset(int index)
{
    if (index < 0 || index > 11)
        return;
    const Scheme& s = kSchemes[index];
    SetStyle(s.fanStyle);
    WriteScheme(s, m_border, m_fill, m_rim);
    m_rim.m_rimWidth = s.rimWidth;
}

// ---------------------------------------------------------------------------
// Half disc

GMemberFrameSemiCircular::GMemberFrameSemiCircular()
{
    m_typeId = GT_FRAME_SEMI_CIRCULAR;
    m_baseName = L"背景";
    m_style = 0;
    m_border.m_style = 5;
    m_rim.m_rimWidth = 4.0;
}

GMemberFrameSemiCircular* GMemberFrameSemiCircular::Clone() const { return new GMemberFrameSemiCircular(*this); }

int GMemberFrameSemiCircular::EndRadius(float r) const
{
    // The ratio test is negated so that a NaN ratio also yields 0.
    if (!(m_endRatio > 0) || !std::isfinite(r) || r <= 0)
        return 0;
    // At the initial ratio of 8.2 a radius of 100 gives trunc(24.39) = 24. A ratio of 0.5 gives
    // 400, cut to 200. The clamp also brings an infinite quotient from a tiny ratio into range
    // before the cast.
    const double e = std::trunc(2.0 * r / m_endRatio);
    return int(std::clamp(e, 0.0, std::floor(2.0 * double(r))));
}

void GMemberFrameSemiCircular::Serialize(GArchive& ar)
{
    SerializeStyleThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_rim.Serialize(ar);
            // The orientation takes 32 bits and precedes the ratio; the load below must read in
            // this same order.
            ar.WriteValue<int32_t>(m_orientation);
            ar.WriteValue(m_endRatio);
            return;
        }
        FillHelperEx rim;
        int32_t orientation = 0;
        double endRatio = 0;
        ReadRim(ar, rim);
        ar.ReadValue(orientation);
        ar.ReadValue(endRatio);
        RequireFinite(endRatio);
        // Nothing is assigned until the last value has been read and checked, so old and new
        // settings cannot mix.
        m_rim = rim;
        m_orientation = orientation;
        m_endRatio = endRatio;
    });
}

void GMemberFrameSemiCircular::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer || m_style < 0 || m_style > 2)
        return;
    const FramePaint paint(g, *m_layer, m_border, m_fill, m_rim);
    // The painter's radius is half the layer's shorter side, the same value CreatePath works out,
    // so the drawn ends and the hit outline's ends agree.
    paint.HalfDisc(m_style, m_orientation, EndRadius(paint.radius), m_rim.m_ringProportion);
}

Gdiplus::GraphicsPath* GMemberFrameSemiCircular::CreatePath()
{
    if (!m_layer)
        return nullptr;
    Gdiplus::RectF rect;
    m_layer->GetPixelRect(&rect);
    const float r = std::min(rect.Width, rect.Height) / 2;
    std::unique_ptr<GShape> shape(
        NewHalfDisc(rect.X + rect.Width / 2, rect.Y + rect.Height / 2, r, m_orientation, EndRadius(r)));
    return shape->CreatePath();
}

void GMemberFrameSemiCircular::ApplyPreset(int index)
{
    SetStyle(2);
    if (index < 0 || index > 11)
        return;
    // Taken as a copy because scheme 6 gets a different main fill on the half disc.
    Scheme s = kSchemes[index];
    if (index == 6) {
        s.fillType = 0;
        s.colour1 = 0xFF808000;
        s.colour2 = 0xFFFFFFFF;
    }
    WriteScheme(s, m_border, m_fill, m_rim);
    // The table's widths do not apply here. On a layer whose shorter side is 200 pixels these rims
    // come to 4 and 6 pixels.
    m_rim.m_rimWidth = index == 9 || index == 10 ? 2.0 : 3.0;
}

} // namespace GGauge
