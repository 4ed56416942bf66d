#pragma once
// Layer-internal: resolved font families, the per-thread Pango context, and the
// line layout shared by DrawString and MeasureString, so that what is measured
// is exactly what is drawn.
//
// Lines are broken by Pango, but placed by this layout: line i of a text has
// its box at top + i x line spacing, with the baseline at the family's cell
// ascent below it, whatever fallback face (a CJK face for Chinese) draws the
// glyphs. That is how the platform stacks lines.

#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/StringFormat.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

// Pango and fontconfig are the drawing layer's own: their types are only
// named here, so that the parts above need neither library.
typedef struct _FcConfig FcConfig;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;

namespace Gdiplus {

struct FontFaceMetrics {
    UINT16 emHeight = 2048;
    UINT16 cellAscent = 0;
    UINT16 cellDescent = 0;
    UINT16 lineSpacing = 0;
};

struct FontFamilyData {
    std::wstring name;    // as reported by GetFamilyName
    std::string pangoName; // the name handed to Pango (fontconfig maps it)
    FontFaceMetrics metrics[4]; // by style & (bold | italic)
};

// Resolves a family name; null when no such family exists. Results are cached
// (behind a lock) and immutable.
std::shared_ptr<const FontFamilyData> ResolveFontFamily(const std::wstring& name);

// The program's fontconfig configuration (system configuration plus the
// shipped fonts.conf). Immortal; created on first use.
FcConfig* TextFontConfig();

// Names the shipped configuration maps to installed faces.
const std::vector<std::wstring>& MappedFontNames();

// The text as UTF-8, with, for every byte, the index of the source unit it
// came from (one extra entry at the end for the length).
struct Utf8Text {
    std::string bytes;
    std::vector<int> sourceIndex;
    int underlineByte = -1; // the hotkey character under HotkeyPrefixShow
};
// length < 0: up to the terminator. Invalid code points become U+FFFD.
Utf8Text ConvertLayoutText(const WCHAR* text, INT length, HotkeyPrefix hotkey);

// One laid out string. Coordinates are world units.
class TextLayout {
public:
    TextLayout() = default;
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // origin: layout.Width and layout.Height of 0 mean "unbounded" in that
    // direction, aligned about layout.X / layout.Y. format may be null (the
    // default format).
    Status Build(const WCHAR* text, INT length, const Font* font, const RectF& layout, const StringFormat* format,
                 TextRenderingHint hint);

    // The measured box: line boxes (with padding), union over shown lines.
    const RectF& Box() const { return box_; }
    INT CodepointsFitted() const { return codepointsFitted_; }
    INT LinesFilled() const { return static_cast<INT>(lines_.size()); }
    // Whether the drawing is clipped to ClipRect.
    bool Clipped() const { return clipped_; }
    const RectF& ClipRect() const { return clip_; }
    // Appends the outlines of every shown line to the current path of cr.
    void AddPath(cairo_t* cr) const;
    // Paints every shown line with the current source of cr, whose matrix maps
    // world units to the device: the same outlines AddPath gives, rasterized
    // once per glyph, placement phase (1/256 px) and device scale, and kept
    // per thread, so a string drawn again costs no rasterizing. Draws nothing
    // and returns false when the text needs the outline route (underlines,
    // strike-outs, missing glyphs, very large glyphs, glyphs spread over a
    // large area); antialias false rasterizes aliased, as the one-bit hints do.
    bool ShowGlyphs(cairo_t* cr, bool antialias) const;

private:
    struct Line {
        PangoLayoutLine* line = nullptr; // owned through its layout
        double x = 0;                    // pen position of the line's logical start
        double baseline = 0;
    };
    void Reset();

    PangoLayout* layout_ = nullptr;
    PangoLayout* lastLayout_ = nullptr; // the ellipsized last line, when any
    std::vector<Line> lines_;
    RectF box_;
    RectF clip_;
    bool clipped_ = false;
    bool gridFit_ = false;
    bool decorated_ = false; // underline or strike-out lines
    double emPixels_ = 0;
    INT codepointsFitted_ = 0;
};

// Antialiasing of the outlines for a hint: the 1-bit hints draw aliased.
bool TextHintAntialiased(TextRenderingHint hint);

} // namespace Gdiplus
