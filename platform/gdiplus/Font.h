#pragma once
// Font families and fonts of the drawing layer.
//
// Face names are resolved through fontconfig with the program's own
// configuration (resources/fonts/fonts.conf), which maps the Windows face names
// the program uses ("Tahoma", "Verdana", "MS Shell Dlg", ...) to installed
// faces. Fontconfig always substitutes something; a family exists only when the
// face it matches carries the requested name, or the name is one of those
// mapped names, so that a made-up family fails with FontFamilyNotFound as it
// does on the platform.
//
// Metrics follow the platform's rules, read from the face actually used:
//   em height    = units per em
//   cell ascent  = OS/2 usWinAscent, cell descent = OS/2 usWinDescent
//   line spacing = hhea ascender - descender + line gap
// A font's size is its em height; its line spacing (GetHeight, one line of
// MeasureString) is em size x line spacing / em height.

#include "platform/gdiplus/GdiplusTypes.h"

#include <memory>
#include <string>

namespace Gdiplus {

typedef uint16_t UINT16;

class Graphics;
class FontCollection;
struct FontFamilyData;

class FontFamily : public GdiplusBase {
public:
    // An empty family: not available.
    FontFamily();
    // The collection is accepted for the platform's signature; every family
    // comes from the installed collection.
    explicit FontFamily(const WCHAR* name, const FontCollection* collection = nullptr);
    FontFamily(const FontFamily& other);
    FontFamily& operator=(const FontFamily& other);
    ~FontFamily();

    FontFamily* Clone() const;

    // Families that always exist; the pointers are immortal. Their names are
    // the platform's ("Microsoft Sans Serif", "Times New Roman", "Courier New"),
    // mapped to installed faces.
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    // Writes at most LF_FACESIZE - 1 characters and the terminator.
    Status GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language = LANG_NEUTRAL) const;
    BOOL IsAvailable() const;
    BOOL IsStyleAvailable(INT style) const;

    // Design units of the face used for the style (bold and italic bits count).
    UINT16 GetEmHeight(INT style) const;
    UINT16 GetCellAscent(INT style) const;
    UINT16 GetCellDescent(INT style) const;
    UINT16 GetLineSpacing(INT style) const;

    // Returns the last failure and clears it, as on the platform.
    Status GetLastStatus() const;

    // Layer-internal: the resolved family (null when not available).
    const FontFamilyData* InternalData() const { return data_.get(); }

private:
    friend class FontCollection;
    explicit FontFamily(std::shared_ptr<const FontFamilyData> data);

    std::shared_ptr<const FontFamilyData> data_;
    mutable Status lastStatus_ = Ok;
};

class FontCollection : public GdiplusBase {
public:
    FontCollection() = default;
    virtual ~FontCollection() = default;

    INT GetFamilyCount() const;
    // Fills up to numSought families, sorted by name (ASCII case folded).
    Status GetFamilies(INT numSought, FontFamily* families, INT* numFound) const;
    Status GetLastStatus() const;

protected:
    mutable Status lastStatus_ = Ok;
};

// The installed families: every family fontconfig lists under the program's
// configuration whose name fits a LOGFONT (at most 31 UTF-16 units), together
// with the mapped Windows names, sorted case-insensitively.
class InstalledFontCollection : public FontCollection {
public:
    InstalledFontCollection() = default;
};

class Font : public GdiplusBase {
public:
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* collection = nullptr);
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    // The device context is not consulted: every device is 96 dpi. A positive
    // lfHeight is the cell height (ascent + descent) in device units, giving an
    // em size of lfHeight x em height / (win ascent + win descent) of the face
    // used; a negative lfHeight is minus the em size; 0 means the default em
    // size of 12 px. A weight of 600 or more is bold. A face that is not
    // installed falls back to the sans-serif family, as it does on the
    // platform. The font is in world units, so it scales and turns with the
    // world transform.
    Font(HDC hdc, const LOGFONTW* logfont);
    Font(const Font& other);
    Font& operator=(const Font&) = delete;
    ~Font();

    Font* Clone() const;

    Status GetFamily(FontFamily* family) const;
    REAL GetSize() const { return emSize_; }
    INT GetStyle() const { return style_; }
    Unit GetUnit() const { return unit_; }
    // Line spacing in the graphics' units (pixels: every graphics is 96 dpi).
    REAL GetHeight(const Graphics* graphics) const;
    // Line spacing in pixels at the given resolution.
    REAL GetHeight(REAL dpi) const;
    // lfHeight = minus the em size in pixels, rounded; weight 400 or 700.
    Status GetLogFontW(const Graphics* graphics, LOGFONTW* logfont) const;
    BOOL IsAvailable() const;
    Status GetLastStatus() const;

    // Layer-internal.
    const FontFamily& InternalFamily() const { return family_; }
    // The em size in world units (96 dpi pixels).
    REAL InternalEmPixels() const;
    // Line spacing and cell ascent in world units.
    REAL InternalLineSpacingPixels() const;
    REAL InternalAscentPixels() const;

private:
    void Init(const FontFamily& family, REAL emSize, INT style, Unit unit);

    FontFamily family_;
    REAL emSize_ = 0;
    INT style_ = FontStyleRegular;
    Unit unit_ = UnitPoint;
    Status status_ = Ok;
    mutable Status lastStatus_ = Ok;
};

// Pixels per unit at 96 dpi (UnitWorld and UnitDisplay are pixels here); 0 for
// an unknown unit.
REAL PixelsPerUnit(Unit unit);

// Flat calls. The font is created with new and released with GdipDeleteFont
// (or delete). A missing face falls back as with the LOGFONT constructor.
Status GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, Font** font);
Status GdipDeleteFont(Font* font);

} // namespace Gdiplus
