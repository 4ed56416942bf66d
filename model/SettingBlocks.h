#pragma once
// The size-independent look of an element: border, fill, font and tick
// blocks. Sizes are in grid units (a hundredth of the shorter side of the
// rectangle the element draws in); each block turns into a drawing object
// scaled by that unit for one draw call. A factory returns null when there is
// nothing to draw.

#include "platform/base/CString.h"
#include "platform/gdiplus/Gdiplus.h"
#include "rendering/GArchive.h"
#include "rendering/PictureSource.h"

namespace GaugeV3 {
class GBorder;
class GFill;
class GFont;
} // namespace GaugeV3

namespace GGauge {

class GBorderSetting {
public:
    // A border of the dash type, width x scale and colour; null for style 5
    // or a width below 0.0001 (or not a number, or scaled to no finite
    // width).
    // Returns a new object; the caller owns it.
    GaugeV3::GBorder* CreateBorder(float scale) const;
    // Version word, style, width, colour.
    void Serialize(GArchive& ar);

    int m_version = 1;
    int m_loadedVersion = 1;
    int m_style = 4; // 0 dash, 1 dash-dot, 2 dash-dot-dot, 3 dot, 4 solid, 5 none
    float m_width = 0.1f;
    Gdiplus::ARGB m_color = 0xFF000000;
};

class FillHelper {
public:
    FillHelper() = default;
    // Copies the fields and the picture.
    FillHelper(const FillHelper& other);
    FillHelper& operator=(const FillHelper& other);
    virtual ~FillHelper() = default;

    // With the picture flag: a picture fill of the picture mode over the
    // block's picture (shared: the fill must not outlive the block).
    // Otherwise null for type 11, else a fill of the type and both colours.
    // Returns a new object; the caller owns it.
    GaugeV3::GFill* CreateFill();
    // The image as an angle strip shown unturned frame by frame (picture mode
    // 100, picture mode 0). The picture flag is the caller's to set.
    void SetPicture(GPictureHolder& image);
    // The same from a PNG resource; false when it does not load (the picture
    // is then empty).
    bool LoadPictureResource(int id);
    // Version word, picture flag, fill type, colour 1, colour 2, picture mode,
    // then the picture's block when the flag is set. A block cut short
    // changes nothing.
    void Serialize(GArchive& ar);

    int m_version = 1;
    int m_loadedVersion = 1;
    int m_fillType = 5;
    Gdiplus::ARGB m_color1 = 0xFFA9A9A9;
    Gdiplus::ARGB m_color2 = 0xFF000000;
    int m_pictureFlag = 0;
    int m_pictureMode = 100;
    GaugeV3::GShapePictureSingle m_picture;
};

// The rim fill of the round frames: a fill block with the rim's width and the
// proportion of its ring.
class FillHelperEx : public FillHelper {
public:
    FillHelperEx() = default;
    FillHelperEx(const FillHelperEx& other) = default;
    FillHelperEx& operator=(const FillHelperEx& other) = default;

    // The fill block, its own version word, rim width, ring proportion (both
    // read whatever the version).
    void Serialize(GArchive& ar);

    int m_version2 = 1;
    int m_loadedVersion2 = 1;
    double m_rimWidth = 6.0;
    double m_ringProportion = double(0.3f);
};

class GFontSetting {
public:
    // A font of the face and colour, weight 700 when bold else 400, cell
    // height scale x size truncated toward zero (kept within +-100000).
    // Returns a new object; the caller owns it.
    GaugeV3::GFont* CreateFont(double scale) const;
    // Version word, face name, colour, size, bold.
    void Serialize(GArchive& ar);

    int m_version = 1;
    int m_loadedVersion = 1;
    CString m_faceName = L"Tahoma";
    Gdiplus::ARGB m_color = 0xFF000000;
    double m_size = 10.0;
    int m_bold = 0;
};

class GTickSetting {
public:
    // Version word, count, tick set, minors per major.
    void Serialize(GArchive& ar);

    int m_version = 1;
    int m_loadedVersion = 1;
    int m_count = 10;
    int m_tickSet = 0;
    int m_minorsPerMajor = 3;
};

// A second border-and-fill pair (the adorned round range has one).
class V3FillBorderHelper {
public:
    virtual ~V3FillBorderHelper() = default;
    // The border block, then the fill block.
    void Serialize(GArchive& ar);

    GBorderSetting m_border;
    FillHelper m_fill;
};

} // namespace GGauge
