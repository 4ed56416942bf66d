/*
 * Keeps the border, fill, font and tick settings that gauge members share, and turns the first
 * three into rendering objects. Each Create method returns a new object that the caller owns; for
 * a border or fill, null means there is nothing to draw. Loading a block reads its version and
 * values into locals and assigns the members last. Blocks made of two parts also save the first
 * part, so that a failure in the second can put it back.
 */
#include "model/SettingBlocks.h"

#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GFont.h"

#include <cmath>
#include <new>

namespace GGauge {

// ---- GBorderSetting ---------------------------------------------------------

GaugeV3::GBorder* GBorderSetting::CreateBorder(float scale) const
{
    // The threshold is the single-precision 0.0001; NaN fails the test too.
    if (m_style == 5 || !(m_width >= 0.0001f))
        return nullptr;
    const float width = scale * m_width;
    // A large but finite stored width can still overflow once scaled: 3e38 times 2 is infinite in
    // single precision. Such a border is left out.
    if (!std::isfinite(width))
        return nullptr;
    return new GaugeV3::GBorder(m_style, width, m_color);
}

void GBorderSetting::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.SerializeVersion(m_version, m_loadedVersion);
        ar.WriteValue<int32_t>(m_style);
        ar.WriteValue(m_width);
        ar.WriteValue<uint32_t>(m_color);
        return;
    }
    // The version numbers go through copies too. Only the loaded one is taken over at the end, so
    // m_version is the same after a load as before it.
    int version = m_version, loaded = m_loadedVersion;
    ar.SerializeVersion(version, loaded);
    int32_t style = 0;
    float width = 0;
    uint32_t color = 0;
    ar.ReadValue(style);
    // The local is a float because the stored value is one; another type here would read a
    // different number of bytes and shift the colour after it.
    ar.ReadValue(width);
    ar.ReadValue(color);
    m_loadedVersion = loaded;
    m_style = style;
    m_width = width;
    m_color = color;
}

// ---- FillHelper -------------------------------------------------------------

FillHelper::FillHelper(const FillHelper& other)
    : m_version(other.m_version),
      m_loadedVersion(other.m_loadedVersion),
      m_fillType(other.m_fillType),
      m_color1(other.m_color1),
      m_color2(other.m_color2),
      m_pictureFlag(other.m_pictureFlag),
      m_pictureMode(other.m_pictureMode)
{
    // The picture is copied by CopyFrom, apart from the plain fields. Both copy functions are
    // written by hand, so a new field has to be added to this constructor and to the assignment
    // below.
    m_picture.CopyFrom(other.m_picture);
}

FillHelper& FillHelper::operator=(const FillHelper& other)
{
    // Assigning an object to itself is skipped, so CopyFrom is not called with its own picture as
    // the source.
    if (this != &other) {
        m_version = other.m_version;
        m_loadedVersion = other.m_loadedVersion;
        m_fillType = other.m_fillType;
        m_color1 = other.m_color1;
        m_color2 = other.m_color2;
        m_pictureFlag = other.m_pictureFlag;
        m_pictureMode = other.m_pictureMode;
        m_picture.CopyFrom(other.m_picture);
    }
    return *this;
}

GaugeV3::GFill* FillHelper::CreateFill()
{
    // The picture flag is tested first, so a picture fill is made even when the fill type is
    // FILL_NONE. The new fill gets a pointer to this object's own picture, not a copy.
    if (m_pictureFlag)
        return new GaugeV3::GFill(m_pictureMode, &m_picture);
    if (m_fillType == GaugeV3::FILL_NONE)
        return nullptr;
    auto* fill = new GaugeV3::GFill(m_fillType, nullptr);
    fill->m_color1 = m_color1;
    fill->m_color2 = m_color2;
    return fill;
}

void FillHelper::SetPicture(GPictureHolder& image)
{
    // The picture flag is left as it is, and CreateFill uses the picture only while that flag is
    // set.
    m_pictureMode = GaugeV3::FILL_PICTURE_FIT;
    m_picture.SetAngleStrip(image);
    m_picture.SetMode(0);
}

bool FillHelper::LoadPictureResource(int id)
{
    m_pictureMode = GaugeV3::FILL_PICTURE_FIT;
    // The result is kept until the mode is reset, so both modes are set whether or not the
    // resource loads; the caller learns of a failure only from the return value.
    const bool loaded = m_picture.LoadAngleStripResource(id);
    m_picture.SetMode(0);
    return loaded;
}

void FillHelper::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.SerializeVersion(m_version, m_loadedVersion);
        ar.WriteValue<int32_t>(m_pictureFlag);
        ar.WriteValue<int32_t>(m_fillType);
        ar.WriteValue<uint32_t>(m_color1);
        ar.WriteValue<uint32_t>(m_color2);
        ar.WriteValue<int32_t>(m_pictureMode);
        // Picture data follows only when the flag is set. The load tests the flag it has just
        // read, not the member, so both sides agree on whether a picture comes next.
        if (m_pictureFlag)
            m_picture.Serialize(ar);
        return;
    }
    int version = m_version, loaded = m_loadedVersion;
    ar.SerializeVersion(version, loaded);
    int32_t flag = 0, type = 0, mode = 0;
    uint32_t color1 = 0, color2 = 0;
    ar.ReadValue(flag);
    ar.ReadValue(type);
    ar.ReadValue(color1);
    ar.ReadValue(color2);
    ar.ReadValue(mode);
    // The picture's own load changes nothing when its block is cut short.
    if (flag)
        m_picture.Serialize(ar);
    // Only plain assignments remain from here on, so nothing can fail after the picture has been
    // replaced. With a flag of 0 the old picture stays in the object, unused.
    m_loadedVersion = loaded;
    m_pictureFlag = flag;
    m_fillType = type;
    m_color1 = color1;
    m_color2 = color2;
    m_pictureMode = mode;
}

// ---- FillHelperEx -----------------------------------------------------------

void FillHelperEx::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        FillHelper::Serialize(ar);
        ar.SerializeVersion(m_version2, m_loadedVersion2);
        ar.WriteValue(m_rimWidth);
        ar.WriteValue(m_ringProportion);
        return;
    }
    // A full copy, picture included, since the base load below replaces the picture as well.
    const FillHelper saved(*this);
    // Stands outside the try because the base load assigns its members last, so its own failure
    // leaves nothing to undo.
    FillHelper::Serialize(ar);
    try {
        // The extension has its own version pair, separate from the one in the base block.
        int version = m_version2, loaded = m_loadedVersion2;
        ar.SerializeVersion(version, loaded);
        double rim = 0, ring = 0;
        ar.ReadValue(rim);
        ar.ReadValue(ring);
        m_loadedVersion2 = loaded;
        m_rimWidth = rim;
        m_ringProportion = ring;
    } catch (...) {
        // The qualified call assigns only the base part. The rim width and ring proportion need no
        // restore, as they are set after the last read.
        FillHelper::operator=(saved);
        throw;
    }
}

// ---- GFontSetting -----------------------------------------------------------

GaugeV3::GFont* GFontSetting::CreateFont(double scale) const
{
    auto* font = new GaugeV3::GFont();
    font->SetFaceName(m_faceName);
    font->m_color = m_color;
    font->m_weight = m_bold ? 700 : 400;
    // The size is cut toward zero, not rounded: 9 at a scale of 1.5 is 13.5 and becomes 13.
    double size = std::trunc(scale * m_size);
    if (!std::isfinite(size))
        size = 0;
    constexpr double kLimit = 100000;
    // Clamped before the cast, because converting a double outside the int range is undefined. A
    // size of -250000 becomes -100000, so the sign is kept.
    font->m_size = int(size > kLimit ? kLimit : size < -kLimit ? -kLimit : size);
    return font;
}

void GFontSetting::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.SerializeVersion(m_version, m_loadedVersion);
        ar.WriteString(m_faceName);
        ar.WriteValue<uint32_t>(m_color);
        ar.WriteValue(m_size);
        ar.WriteValue<int32_t>(m_bold);
        return;
    }
    int version = m_version, loaded = m_loadedVersion;
    ar.SerializeVersion(version, loaded);
    // The face name comes before the numbers, as in the write above, and it too waits in a local
    // until the last read has passed.
    CString face;
    ar.ReadString(face);
    uint32_t color = 0;
    double size = 0;
    int32_t bold = 0;
    ar.ReadValue(color);
    ar.ReadValue(size);
    ar.ReadValue(bold);
    m_loadedVersion = loaded;
    m_faceName = face;
    m_color = color;
    m_size = size;
    m_bold = bold;
}

// ---- GTickSetting -----------------------------------------------------------

void GTickSetting::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.SerializeVersion(m_version, m_loadedVersion);
        // The count is only carried along with the settings; the tick scales in Scales.cpp take
        // their number of majors from the layer.
        ar.WriteValue<int32_t>(m_count);
        ar.WriteValue<int32_t>(m_tickSet);
        ar.WriteValue<int32_t>(m_minorsPerMajor);
        return;
    }
    int version = m_version, loaded = m_loadedVersion;
    ar.SerializeVersion(version, loaded);
    int32_t count = 0, set = 0, minors = 0;
    ar.ReadValue(count);
    ar.ReadValue(set);
    ar.ReadValue(minors);
    m_loadedVersion = loaded;
    m_count = count;
    m_tickSet = set;
    m_minorsPerMajor = minors;
}

// ---- V3FillBorderHelper -----------------------------------------------------

void V3FillBorderHelper::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        m_border.Serialize(ar);
        m_fill.Serialize(ar);
        return;
    }
    // Only the border needs saving: the fill undoes its own failed load, but by then the border
    // already holds the new values.
    const GBorderSetting saved = m_border;
    m_border.Serialize(ar);
    try {
        m_fill.Serialize(ar);
    } catch (...) {
        m_border = saved;
        throw;
    }
}

} // namespace GGauge
