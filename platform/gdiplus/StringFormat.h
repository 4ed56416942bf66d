#pragma once
// How a string is laid out in its layout rectangle or at its origin point.
//
// A format made by the constructor behaves as the platform's default format:
// words wrap within a rectangle of non-zero width, text is clipped to a
// rectangle of non-zero size, and every line gets a padding of 1/6 em at each
// end, both in layout and in measurement. GenericTypographic has no padding,
// no clipping (NoClip) and whole lines only (LineLimit); its copies keep that.
//
// Line alignment places the line boxes (each line is the family's line
// spacing high), never the ink. With a zero width (or height) the alignment
// places the text relative to the origin: near starts at it, centre centres
// on it, far ends at it.

#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Graphics;
class Font;
class Brush;

class StringFormat : public GdiplusBase {
public:
    explicit StringFormat(INT formatFlags = 0, LANGID language = 0);
    StringFormat(const StringFormat* format);
    StringFormat(const StringFormat& other) = default;
    StringFormat& operator=(const StringFormat& other) = default;
    ~StringFormat() = default;

    StringFormat* Clone() const;

    // Immortal shared instances; callers clone them to change anything.
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const { return flags_; }
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const { return align_; }
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const { return lineAlign_; }
    // StringTrimmingEllipsisCharacter (and the other ellipsis forms): only lines
    // that fit entirely are shown, and the last one ends in U+2026 when text
    // remains. The other trimmings show a partly visible last line, clipped.
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const { return trimming_; }
    // None draws '&' as it stands; Hide and Show drop a single '&' and turn
    // "&&" into "&" (Show draws the prefixed character underlined).
    Status SetHotkeyPrefix(HotkeyPrefix prefix);
    HotkeyPrefix GetHotkeyPrefix() const { return hotkey_; }
    LANGID GetLanguage() const { return language_; }
    Status GetLastStatus() const;

    // Layer-internal: whether lines get the 1/6 em padding.
    bool InternalPadded() const { return padded_; }

private:
    INT flags_ = 0;
    LANGID language_ = 0;
    StringAlignment align_ = StringAlignmentNear;
    StringAlignment lineAlign_ = StringAlignmentNear;
    StringTrimming trimming_ = StringTrimmingCharacter;
    HotkeyPrefix hotkey_ = HotkeyPrefixNone;
    bool padded_ = true;
    mutable Status lastStatus_ = Ok;
};

// Flat calls over Graphics::DrawString and Graphics::MeasureString.
Status GdipDrawString(Graphics* graphics, const WCHAR* text, INT length, const Font* font, const RectF* layout,
                      const StringFormat* format, const Brush* brush);
Status GdipMeasureString(Graphics* graphics, const WCHAR* text, INT length, const Font* font, const RectF* layout,
                         const StringFormat* format, RectF* box, INT* codepointsFitted, INT* linesFilled);

} // namespace Gdiplus
