// Text on a DC: metrics, extents, TextOut, ExtTextOut and DrawText, laid out
// and drawn by the drawing layer's text code with the selected font, so that
// what is measured is what is drawn.

#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/StringFormat.h"
#include "platform/gdiplus/TextLayout.h"
#include "platform/win32/GdiInternal.h"
#include "platform/win32/User.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace veltrano::gdi;

namespace {

// Measures and draws text on device contexts through the drawing layer's layout code. OpenText
// fills this record from an HDC, and its shared pointers keep the DC and font object alive while
// the raw font pointer is in use. Widths come from a TextLayout and heights from the font's cell
// metrics. The drawing calls fill the background first if the mode asks for it, then draw the text
// through a Graphics made on the same HDC, all while holding the recursive Lock().
struct TextState {
    std::shared_ptr<DcObject> dc;
    std::shared_ptr<FontObject> fontObject;
    const Gdiplus::Font* font = nullptr;
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintAntiAliasGridFit;
};

// Fails for a handle that is not a live DC, a DC without a font, or a font that could not be made.
// The record may be partly filled by then, so callers must not use it after a false result.
bool OpenText(HDC hdc, TextState* t)
{
    t->dc = FindDc(hdc);
    if (!t->dc || !t->dc->state.font.object)
        return false;
    t->fontObject = t->dc->state.font.object;
    t->font = GdiplusFontOf(*t->fontObject);
    if (!t->font || t->font->GetLastStatus() != Gdiplus::Ok)
        return false;
    // The one quality setting that changes the hint; other values keep the antialiased default.
    if (t->fontObject->logfont.lfQuality == NONANTIALIASED_QUALITY)
        t->hint = Gdiplus::TextRenderingHintSingleBitPerPixelGridFit;
    return true;
}

struct CellMetrics {
    LONG ascent = 0, descent = 0, height = 0, internalLeading = 0, externalLeading = 0;
};

// Scales the face's design units to whole pixels. With 2048 units per em and a 16 pixel em, an
// ascent of 1854 becomes 14 and a descent of 434 becomes 3, so the cell is 17 high and the
// internal leading is 1. A line spacing of 2355 rounds to 18 and leaves an external leading of 1.
CellMetrics CellOf(const Gdiplus::Font& font)
{
    CellMetrics c;
    const Gdiplus::FontFamilyData* data = font.InternalFamily().InternalData();
    const double em = font.InternalEmPixels();
    if (!data)
        return c;
    // Keeps the bold and italic bits, so underline and strikeout use the metrics of the same face.
    const Gdiplus::FontFaceMetrics& m = data->metrics[font.GetStyle() & 3];
    const double unit = m.emHeight > 0 ? em / m.emHeight : 0;
    c.ascent = LONG(std::lround(m.cellAscent * unit));
    c.descent = LONG(std::lround(m.cellDescent * unit));
    // The sum of the rounded parts, not a rounded sum, so that ascent and descent add up exactly
    // to the height.
    c.height = c.ascent + c.descent;
    c.internalLeading = std::max<LONG>(0, c.height - LONG(std::lround(em)));
    c.externalLeading = std::max<LONG>(0, LONG(std::lround(m.lineSpacing * unit)) - c.height);
    return c;
}

// Shared by LineWidth and DrawLine; a change here alters measuring and drawing together, which
// keeps background cells matched to their text. Trailing spaces count towards the width.
Gdiplus::StringFormat LineFormat()
{
    Gdiplus::StringFormat f(Gdiplus::StringFormat::GenericTypographic());
    f.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip |
                     Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    return f;
}

// The advance width of a single line, in whole pixels.
bool LineWidth(const TextState& t, const WCHAR* text, int count, LONG* width)
{
    *width = 0;
    if (count == 0)
        return true;
    // The width is rounded up after taking off 0.001, which absorbs floating-point noise: 42.0004
    // gives 42, while 42.3 gives 43.
    Gdiplus::StringFormat format = LineFormat();
    Gdiplus::TextLayout laid;
    if (laid.Build(text, count, t.font, Gdiplus::RectF(0, 0, 0, 0), &format, t.hint) != Gdiplus::Ok)
        return false;
    *width = LONG(std::ceil(laid.Box().Width - 1e-3));
    return true;
}

Gdiplus::Color ArgbOf(COLORREF c) { return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)); }

// Fills a logical rectangle with the background colour, within the DC's clip.
void FillBackground(const DcObject& dc, const RECT& r)
{
    cairo_surface_t* s = dc.Surface();
    if (!s || r.right <= r.left || r.bottom <= r.top)
        return;
    // The rectangle is logical, but both the clip and the fill work in surface pixels, so it is
    // shifted first.
    POINT o = SurfaceOffset(dc);
    cairo_rectangle_int_t box{r.left + o.x, r.top + o.y, r.right - r.left, r.bottom - r.top};
    cairo_region_t* region = cairo_region_create_rectangle(&box);
    // Asked for after the surface check above, because a DC without a surface has no effective
    // clip.
    RegionBox clip = EffectiveClip(dc);
    cairo_region_intersect(region, clip.get());
    FillSurfaceRegion(s, region, dc.state.bkColor);
    cairo_region_destroy(region);
}

// Draws one line with its top left corner at (x, y). The optional clip is in logical coordinates;
// null adds no further limit.
bool DrawLine(HDC hdc, const TextState& t, int x, int y, const WCHAR* text, int count, const RECT* clip)
{
    if (count == 0)
        return true;
    Gdiplus::Graphics g(hdc);
    if (g.GetLastStatus() != Gdiplus::Ok)
        return false;
    g.SetTextRenderingHint(t.hint);
    if (clip)
        g.SetClip(Gdiplus::Rect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
    Gdiplus::StringFormat format = LineFormat();
    Gdiplus::SolidBrush brush(ArgbOf(t.dc->state.textColor));
    return g.DrawString(text, count, t.font, Gdiplus::RectF(Gdiplus::REAL(x), Gdiplus::REAL(y), 0, 0), &format,
                        &brush) == Gdiplus::Ok;
}

// The height of laid out lines: they are stacked at the font's line pitch and
// the last one ends at its cell's bottom, so one line is tmHeight high.
LONG LinesHeight(const Gdiplus::TextLayout& laid, const Gdiplus::Font& font)
{
    const int lines = laid.LinesFilled();
    if (lines == 0)
        return 0;
    // Three lines with a pitch of 18 and a cell of 17 give 2 * 18 + 17 = 53.
    return LONG(std::lround((lines - 1) * double(font.InternalLineSpacingPixels()))) + CellOf(font).height;
}

// A negative count means the text is null-terminated. Null text then gives -1, which DrawTextW
// rejects.
int TextLength(LPCWSTR text, int count)
{
    if (count >= 0)
        return count;
    return text ? int(std::wcslen(text)) : -1;
}

} // namespace

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics)
{
    std::lock_guard lock(Lock());
    TextState t;
    if (!metrics || !OpenText(hdc, &t))
        return FALSE;
    const LOGFONTW& lf = t.fontObject->logfont;
    CellMetrics c = CellOf(*t.font);
    TEXTMETRICW tm{};
    tm.tmHeight = c.height;
    tm.tmAscent = c.ascent;
    tm.tmDescent = c.descent;
    tm.tmInternalLeading = c.internalLeading;
    tm.tmExternalLeading = c.externalLeading;
    static const WCHAR kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Both start at 0 and keep that value if the layout fails, so the call still succeeds with
    // zero widths.
    LONG letters = 0, wide = 0;
    LineWidth(t, kLetters, 52, &letters);
    LineWidth(t, L"W", 1, &wide);
    // The mean over the 52 letters laid out as one line: 364 pixels give 7.
    tm.tmAveCharWidth = LONG(std::lround(letters / 52.0));
    // The width of W stands in for the widest character, but is never reported below the average.
    tm.tmMaxCharWidth = std::max(wide, tm.tmAveCharWidth);
    // A weight of 0 means "don't care" in a LOGFONT and is reported as normal.
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmPitchAndFamily = 0x06 | 0x01; // TrueType vector face of variable pitch
    tm.tmCharSet = lf.lfCharSet;
    *metrics = tm;
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size)
{
    std::lock_guard lock(Lock());
    TextState t;
    // The count must be explicit; a negative one is refused here. Empty text is valid and gives
    // width 0 with the height of one cell.
    if (!size || count < 0 || (count > 0 && !text) || !OpenText(hdc, &t))
        return FALSE;
    LONG width = 0;
    if (!LineWidth(t, text, count, &width))
        return FALSE;
    *size = SIZE{width, CellOf(*t.font).height};
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count)
{
    // A negative count is turned into a value above 0x7FFFFFFF, which ExtTextOutW refuses, rather
    // than being read as null-terminated.
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, count < 0 ? UINT(0xFFFFFFFF) : UINT(count), nullptr);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx)
{
    std::lock_guard lock(Lock());
    TextState t;
    // Per-character spacing is not supported, so a call that passes dx fails instead of drawing
    // with other advances.
    if (dx || count > 0x7FFFFFFF || (count > 0 && !text) || !OpenText(hdc, &t) || !t.dc->Surface())
        return FALSE;
    if ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect)
        return FALSE;
    const int n = int(count);
    LONG width = 0;
    // Measured before anything is painted, so a layout failure leaves the surface untouched.
    if (!LineWidth(t, text, n, &width))
        return FALSE;
    // Happens even with no text, so a call with count 0 can serve as a plain rectangle fill.
    if (options & ETO_OPAQUE)
        FillBackground(*t.dc, *rect);
    // Separate from ETO_OPAQUE: the background mode fills just the cell behind the text. It has to
    // come before DrawLine or it would cover the glyphs.
    if (t.dc->state.bkMode == OPAQUE && n > 0) {
        RECT cell{x, y, x + width, y + CellOf(*t.font).height};
        // Without an overlap the cell becomes empty, and FillBackground then does nothing.
        if (options & ETO_CLIPPED)
            IntersectRect(&cell, &cell, rect);
        FillBackground(*t.dc, cell);
    }
    return DrawLine(hdc, t, x, y, text, n, (options & ETO_CLIPPED) ? rect : nullptr) ? TRUE : FALSE;
}

// Returns the height of the laid out text, or 0 on failure. With DT_CALCRECT it changes the
// rectangle and draws nothing.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    std::lock_guard lock(Lock());
    TextState t;
    const int n = TextLength(text, count);
    if (!rect || n < 0 || (n > 0 && !text) || !OpenText(hdc, &t))
        return 0;

    // A private copy, since line break characters are removed from it below. In single-line mode
    // "a\r\nb" becomes "ab"; otherwise it becomes "a\nb" and the line feed still breaks the line.
    std::wstring line(text ? text : L"", size_t(n));
    if (format & DT_SINGLELINE)
        line.erase(std::remove_if(line.begin(), line.end(), [](WCHAR c) { return c == L'\r' || c == L'\n'; }),
                   line.end());
    else
        line.erase(std::remove(line.begin(), line.end(), L'\r'), line.end());

    Gdiplus::StringFormat f(Gdiplus::StringFormat::GenericTypographic());
    INT flags = Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
    if (!(format & DT_WORDBREAK))
        flags |= Gdiplus::StringFormatFlagsNoWrap;
    if (format & DT_NOCLIP)
        flags |= Gdiplus::StringFormatFlagsNoClip;
    f.SetFormatFlags(flags);
    f.SetTrimming((format & DT_END_ELLIPSIS) ? Gdiplus::StringTrimmingEllipsisCharacter : Gdiplus::StringTrimmingNone);
    // DT_NOPREFIX wins over DT_HIDEPREFIX. With neither, an ampersand marks the next character as
    // a hotkey.
    f.SetHotkeyPrefix((format & DT_NOPREFIX)     ? Gdiplus::HotkeyPrefixNone
                      : (format & DT_HIDEPREFIX) ? Gdiplus::HotkeyPrefixHide
                                                 : Gdiplus::HotkeyPrefixShow);
    // DT_CENTER wins if DT_RIGHT is set as well.
    f.SetAlignment((format & DT_CENTER)  ? Gdiplus::StringAlignmentCenter
                   : (format & DT_RIGHT) ? Gdiplus::StringAlignmentFar
                                         : Gdiplus::StringAlignmentNear);
    // Vertical placement applies to single-line text; with several lines the DT_VCENTER and
    // DT_BOTTOM flags have no effect.
    if (format & DT_SINGLELINE)
        f.SetLineAlignment((format & DT_VCENTER)  ? Gdiplus::StringAlignmentCenter
                           : (format & DT_BOTTOM) ? Gdiplus::StringAlignmentFar
                                                  : Gdiplus::StringAlignmentNear);

    // A rectangle with reversed edges counts as having no width or height.
    const Gdiplus::REAL w = Gdiplus::REAL(std::max<LONG>(0, rect->right - rect->left));
    const Gdiplus::REAL h = Gdiplus::REAL(std::max<LONG>(0, rect->bottom - rect->top));
    const int len = int(line.size());

    if (format & DT_CALCRECT) {
        if (len == 0) {
            rect->right = rect->left;
            rect->bottom = rect->top;
            return 0;
        }
        // Alignment and trimming are reset so that the result depends on the text and not on the
        // size of the incoming rectangle, whose width matters just for word breaking.
        Gdiplus::StringFormat measure(f);
        measure.SetAlignment(Gdiplus::StringAlignmentNear);
        measure.SetLineAlignment(Gdiplus::StringAlignmentNear);
        measure.SetTrimming(Gdiplus::StringTrimmingNone);
        Gdiplus::TextLayout laid;
        Gdiplus::RectF layout(Gdiplus::REAL(rect->left), Gdiplus::REAL(rect->top),
                              (format & DT_WORDBREAK) ? w : 0, 0);
        if (laid.Build(line.c_str(), len, t.font, layout, &measure, t.hint) != Gdiplus::Ok)
            return 0;
        LONG height = LinesHeight(laid, *t.font);
        // The left and top edges stay where they are. The width is rounded as in LineWidth.
        rect->right = rect->left + LONG(std::ceil(laid.Box().Width - 1e-3));
        rect->bottom = rect->top + height;
        return height;
    }

    const Gdiplus::RectF layout(Gdiplus::REAL(rect->left), Gdiplus::REAL(rect->top), w, h);
    Gdiplus::TextLayout laid;
    if (len > 0 && laid.Build(line.c_str(), len, t.font, layout, &f, t.hint) != Gdiplus::Ok)
        return 0;
    const LONG height = len > 0 ? LinesHeight(laid, *t.font) : 0;
    const bool clipped = !(format & DT_NOCLIP);
    // With clipping, an empty rectangle can show nothing, so the height is returned without
    // drawing. DT_NOCLIP still draws there.
    if (len == 0 || (clipped && (w <= 0 || h <= 0)))
        return height;

    if (t.dc->state.bkMode == OPAQUE) {
        const Gdiplus::RectF& b = laid.Box();
        // Rounded outwards to cover partly touched pixels: X 10.4 with width 20.3 fills from 10 to
        // 31.
        RECT box{LONG(std::floor(b.X)), LONG(std::floor(b.Y)), LONG(std::ceil(b.X + b.Width)),
                 LONG(std::ceil(b.Y + b.Height))};
        if (clipped)
            IntersectRect(&box, &box, rect);
        FillBackground(*t.dc, box);
    }
    Gdiplus::Graphics g(hdc);
    if (g.GetLastStatus() != Gdiplus::Ok)
        return 0;
    g.SetTextRenderingHint(t.hint);
    if (clipped)
        g.SetClip(Gdiplus::Rect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    Gdiplus::SolidBrush brush(ArgbOf(t.dc->state.textColor));
    // Uses the same string, layout rectangle and format as the Build call above, so the glyphs
    // land on the box that was just filled.
    if (g.DrawString(line.c_str(), len, t.font, layout, &f, &brush) != Gdiplus::Ok)
        return 0;
    return height;
}
