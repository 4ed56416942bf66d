#include "platform/gdiplus/TextLayout.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// Wrap widths beyond this many pixels do not wrap anything and would overflow
// Pango's fixed-point units.
constexpr double kMaxWrapPixels = 1.0e6;
constexpr double kMaxEmPixels = 100000.0;
// A line that fits but for this fraction of a line counts as fitting.
constexpr double kFitTolerance = 1.0e-3;

enum HintKind { HintUnhinted = 0, HintGridFit = 1, HintBilevel = 2, HintKindCount = 3 };

// Text rendering hints to font options:
//   AntiAlias (4): grey anti-aliasing, unhinted outlines, fractional advances.
//   AntiAliasGridFit (3), ClearTypeGridFit (5) and SystemDefault (0): grey
//   anti-aliasing with hinted outlines and whole-pixel advances (there is no
//   sub-pixel colour on ARGB surfaces).
//   SingleBitPerPixel (1, 2): hinted, drawn aliased.
HintKind KindOf(TextRenderingHint hint)
{
    switch (hint) {
    case TextRenderingHintAntiAlias:
        return HintUnhinted;
    case TextRenderingHintSingleBitPerPixel:
    case TextRenderingHintSingleBitPerPixelGridFit:
        return HintBilevel;
    default:
        return HintGridFit;
    }
}

// Every thread has its own font map and contexts: Pango objects are not safe to
// share between threads, and canvases render on worker threads.
struct ThreadText {
    PangoFontMap* map = nullptr;
    PangoContext* contexts[HintKindCount] = {};

    ~ThreadText()
    {
        for (PangoContext* c : contexts)
            if (c)
                g_object_unref(c);
        if (map)
            g_object_unref(map);
    }
};

PangoContext* ContextFor(TextRenderingHint hint)
{
    thread_local ThreadText text;
    if (!text.map) {
        text.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!text.map)
            return nullptr;
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(text.map), TextFontConfig());
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(text.map), 96.0);
    }
    HintKind kind = KindOf(hint);
    PangoContext*& context = text.contexts[kind];
    if (!context) {
        context = pango_font_map_create_context(text.map);
        if (!context)
            return nullptr;
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, kind == HintBilevel ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, kind == HintUnhinted ? CAIRO_HINT_STYLE_NONE
                                                                        : CAIRO_HINT_STYLE_FULL);
        cairo_font_options_set_hint_metrics(options, kind == HintUnhinted ? CAIRO_HINT_METRICS_OFF
                                                                          : CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, kind != HintUnhinted);
        // The user interface is Chinese: Han characters take the simplified
        // Chinese forms.
        pango_context_set_language(context, pango_language_from_string("zh-cn"));
    }
    return context;
}

void AppendUtf8(std::string& out, std::vector<int>& index, uint32_t cp, int source)
{
    char buf[4];
    int n;
    if (cp < 0x80) {
        buf[0] = char(cp);
        n = 1;
    } else if (cp < 0x800) {
        buf[0] = char(0xC0 | (cp >> 6));
        buf[1] = char(0x80 | (cp & 0x3F));
        n = 2;
    } else if (cp < 0x10000) {
        buf[0] = char(0xE0 | (cp >> 12));
        buf[1] = char(0x80 | ((cp >> 6) & 0x3F));
        buf[2] = char(0x80 | (cp & 0x3F));
        n = 3;
    } else {
        buf[0] = char(0xF0 | (cp >> 18));
        buf[1] = char(0x80 | ((cp >> 12) & 0x3F));
        buf[2] = char(0x80 | ((cp >> 6) & 0x3F));
        buf[3] = char(0x80 | (cp & 0x3F));
        n = 4;
    }
    out.append(buf, size_t(n));
    index.insert(index.end(), size_t(n), source);
}

int PangoUnits(double px) { return static_cast<int>(std::lround(px * PANGO_SCALE)); }

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

double AlignFactor(StringAlignment a)
{
    return a == StringAlignmentCenter ? 0.5 : a == StringAlignmentFar ? 1.0 : 0.0;
}

PangoFontDescription* DescriptionFor(const Font* font)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font->InternalFamily().InternalData()->pangoName.c_str());
    pango_font_description_set_absolute_size(desc, font->InternalEmPixels() * PANGO_SCALE);
    INT style = font->GetStyle();
    pango_font_description_set_weight(desc, (style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, (style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

PangoAttrList* AttributesFor(const Font* font, int underlineByte, int underlineEnd)
{
    PangoAttrList* attrs = pango_attr_list_new();
    INT style = font->GetStyle();
    if (style & FontStyleUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style & FontStyleStrikeout)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (underlineByte >= 0) {
        PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = guint(underlineByte);
        a->end_index = guint(underlineEnd);
        pango_attr_list_insert(attrs, a);
    }
    return attrs;
}

PangoLayout* NewLayout(PangoContext* context, const Font* font, const std::string& text, int underlineByte,
                       int underlineEnd)
{
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = DescriptionFor(font);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    PangoAttrList* attrs = AttributesFor(font, underlineByte, underlineEnd);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
}

// The advance width of a line in pixels, without trailing white space unless
// asked to keep it.
double LineWidth(PangoLayoutLine* line, const char* text, bool keepTrailing, bool ellipsized, double* logicalX)
{
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    *logicalX = double(logical.x) / PANGO_SCALE;
    double width = double(logical.width) / PANGO_SCALE;
    if (keepTrailing || ellipsized || line->length <= 0)
        return width;
    int end = line->start_index + line->length;
    int last = end;
    while (last > line->start_index && IsTrailingSpace(text[last - 1]))
        --last;
    if (last == end)
        return width;
    if (last == line->start_index)
        return 0;
    int x = 0;
    pango_layout_line_index_to_x(line, last, FALSE, &x);
    return std::max(0.0, double(x - logical.x) / PANGO_SCALE);
}

} // namespace

bool TextHintAntialiased(TextRenderingHint hint) { return KindOf(hint) != HintBilevel; }

Utf8Text ConvertLayoutText(const WCHAR* text, INT length, HotkeyPrefix hotkey)
{
    Utf8Text out;
    if (!text)
        return out;
    size_t n = 0;
    if (length < 0) {
        while (text[n] != 0)
            ++n;
    } else {
        while (n < size_t(length) && text[n] != 0)
            ++n;
    }
    out.bytes.reserve(n);
    out.sourceIndex.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = static_cast<uint32_t>(text[i]);
        if (hotkey != HotkeyPrefixNone && cp == '&') {
            if (i + 1 >= n)
                break;
            ++i;
            cp = static_cast<uint32_t>(text[i]);
            if (cp != '&' && hotkey == HotkeyPrefixShow && out.underlineByte < 0)
                out.underlineByte = static_cast<int>(out.bytes.size());
        }
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            cp = 0xFFFD;
        AppendUtf8(out.bytes, out.sourceIndex, cp, static_cast<int>(i));
    }
    out.sourceIndex.push_back(static_cast<int>(n));
    return out;
}

TextLayout::~TextLayout() { Reset(); }

void TextLayout::Reset()
{
    lines_.clear();
    if (lastLayout_)
        g_object_unref(lastLayout_);
    if (layout_)
        g_object_unref(layout_);
    lastLayout_ = layout_ = nullptr;
    box_ = RectF();
    clip_ = RectF();
    clipped_ = false;
    gridFit_ = false;
    codepointsFitted_ = 0;
}

Status TextLayout::Build(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                         const StringFormat* format, TextRenderingHint hint)
{
    Reset();
    if (!text || !font)
        return InvalidParameter;
    if (!font->IsAvailable() || !font->InternalFamily().InternalData())
        return InvalidParameter;
    if (!std::isfinite(layout.X) || !std::isfinite(layout.Y) || !std::isfinite(layout.Width) ||
        !std::isfinite(layout.Height))
        return InvalidParameter;
    const double em = font->InternalEmPixels();
    const double spacing = font->InternalLineSpacingPixels();
    const double ascent = font->InternalAscentPixels();
    if (!(em > 0) || em > kMaxEmPixels || !(spacing > 0))
        return InvalidParameter;

    const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
    const INT flags = f.GetFormatFlags();
    Utf8Text t = ConvertLayoutText(text, length, f.GetHotkeyPrefix());
    box_ = RectF(layout.X, layout.Y, 0, 0);
    if (t.bytes.empty())
        return Ok;

    PangoContext* context = ContextFor(hint);
    if (!context)
        return GenericError;

    const double pad = f.InternalPadded() ? em / 6.0 : 0.0;
    const bool boundedW = layout.Width > 0;
    const bool boundedH = layout.Height > 0;
    const bool noWrap = (flags & StringFormatFlagsNoWrap) != 0;
    const StringTrimming trimming = f.GetTrimming();
    const bool ellipsis = trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
                          trimming == StringTrimmingEllipsisPath;
    const double avail = boundedW ? std::max(0.0, double(layout.Width) - 2 * pad) : 0.0;
    const bool widthLimits = boundedW && avail < kMaxWrapPixels;
    const int wrapUnits = widthLimits ? std::max(1, PangoUnits(avail)) : 0;
    int underlineEnd = t.underlineByte;
    if (t.underlineByte >= 0) {
        underlineEnd = t.underlineByte + 1;
        while (size_t(underlineEnd) < t.bytes.size() && (t.bytes[size_t(underlineEnd)] & 0xC0) == 0x80)
            ++underlineEnd;
    }

    layout_ = NewLayout(context, font, t.bytes, t.underlineByte, underlineEnd);
    if (widthLimits) {
        if (!noWrap) {
            pango_layout_set_width(layout_, wrapUnits);
            pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        } else if (ellipsis) {
            pango_layout_set_width(layout_, wrapUnits);
            pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
        }
    }

    const int total = pango_layout_get_line_count(layout_);
    int shown = total;
    if (boundedH) {
        // Bounded before the conversions below: a huge rectangle holds them all.
        double fit = std::min(double(layout.Height) / spacing, double(total) + 1.0);
        int full = static_cast<int>(std::floor(fit + kFitTolerance));
        int partial = static_cast<int>(std::ceil(fit - kFitTolerance));
        if (flags & StringFormatFlagsLineLimit)
            shown = std::min(total, full);
        else if (ellipsis)
            shown = std::min(total, std::max(1, full));
        else
            shown = std::min(total, std::max(1, partial));
    }
    if (shown <= 0)
        return Ok;

    // Line breaking, then the ellipsis on the last shown line when text remains.
    struct Laid {
        PangoLayoutLine* line;
        const char* text;
        bool ellipsized;
    };
    std::vector<Laid> laid;
    const bool mainEllipsized = pango_layout_is_ellipsized(layout_);
    for (int i = 0; i < shown; ++i)
        laid.push_back({pango_layout_get_line_readonly(layout_, i), t.bytes.data(), mainEllipsized});
    PangoLayoutLine* lastShown = laid.back().line;
    int fittedEnd = lastShown->start_index + lastShown->length;
    if (shown < total && ellipsis && widthLimits) {
        // The rest of the last shown line's paragraph, cut with an ellipsis
        // where it overflows. When the paragraph ends on that line, the
        // ellipsis follows it to say that more text is hidden.
        std::string rest = t.bytes.substr(size_t(lastShown->start_index));
        size_t hardBreak = rest.find_first_of("\r\n");
        if (hardBreak != std::string::npos)
            rest = rest.substr(0, hardBreak) + "\xE2\x80\xA6";
        for (char& c : rest)
            if (c == '\t')
                c = ' ';
        lastLayout_ = NewLayout(context, font, rest, -1, -1);
        pango_layout_set_width(lastLayout_, wrapUnits);
        pango_layout_set_ellipsize(lastLayout_, PANGO_ELLIPSIZE_END);
        laid.back() = {pango_layout_get_line_readonly(lastLayout_, 0), pango_layout_get_text(lastLayout_), true};
    }
    if (shown == total)
        fittedEnd = static_cast<int>(t.bytes.size());
    codepointsFitted_ = t.sourceIndex[size_t(std::clamp<int>(fittedEnd, 0, int(t.bytes.size())))];

    // Placement: line boxes of the family's line spacing, padded at both ends.
    const bool keepTrailing = (flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
    const double hAlign = AlignFactor(f.GetAlignment());
    const double vAlign = AlignFactor(f.GetLineAlignment());
    std::vector<double> widths, logicalXs;
    double widest = 0;
    for (const Laid& l : laid) {
        double lx = 0;
        double w = LineWidth(l.line, l.text, keepTrailing, l.ellipsized, &lx);
        widths.push_back(w);
        logicalXs.push_back(lx);
        widest = std::max(widest, w);
    }
    const double boxW = widest + 2 * pad;
    const double boxH = shown * spacing;
    double top = boundedH ? layout.Y + (layout.Height - boxH) * vAlign : layout.Y - boxH * vAlign;
    gridFit_ = KindOf(hint) != HintUnhinted;

    for (size_t i = 0; i < laid.size(); ++i) {
        double start;
        if (boundedW)
            start = layout.X + pad + (avail - widths[i]) * hAlign;
        else
            start = layout.X + pad - (widths[i] + 2 * pad) * hAlign;
        Line line;
        line.line = laid[i].line;
        line.x = start - logicalXs[i];
        line.baseline = top + double(i) * spacing + ascent;
        lines_.push_back(line);
    }

    double bx, bw = boxW, by = top, bh = boxH;
    if (boundedW) {
        bw = std::min(bw, double(layout.Width));
        bx = layout.X + (layout.Width - bw) * hAlign;
    } else {
        bx = layout.X - bw * hAlign;
    }
    if (boundedH && bh > layout.Height) {
        by = layout.Y;
        bh = layout.Height;
    }
    box_ = RectF(REAL(bx), REAL(by), REAL(bw), REAL(bh));

    if (!(flags & StringFormatFlagsNoClip) && boundedW && boundedH) {
        clipped_ = true;
        clip_ = layout;
    }
    return Ok;
}

void TextLayout::AddPath(cairo_t* cr) const
{
    for (const Line& line : lines_) {
        double x = line.x, y = line.baseline;
        if (gridFit_) {
            // Hinted outlines are fitted to whole device pixels from the pen
            // position, so the pen must sit on a pixel boundary of the device.
            cairo_user_to_device(cr, &x, &y);
            x = std::round(x);
            y = std::round(y);
            cairo_device_to_user(cr, &x, &y);
        }
        cairo_move_to(cr, x, y);
        pango_cairo_layout_line_path(cr, line.line);
    }
}

} // namespace Gdiplus
