#include "platform/gdiplus/TextLayout.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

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

// Laid-out text kept per thread: the same string in the same font, laid
// into the same width, is shaped once and then reused (scale labels, captions
// and readouts draw the same strings again and again). A layout is never
// changed once it is kept; every user takes a reference of its own.
class LayoutCache {
public:
    struct Key {
        PangoContext* context;
        std::string family;
        double em;
        INT style;
        int underlineByte, underlineEnd;
        int widthMode; // 0 unbounded, 1 wrapped, 2 ellipsized
        int wrapUnits;
        std::string text;
        bool operator==(const Key& o) const
        {
            return context == o.context && em == o.em && style == o.style && underlineByte == o.underlineByte &&
                   underlineEnd == o.underlineEnd && widthMode == o.widthMode && wrapUnits == o.wrapUnits &&
                   family == o.family && text == o.text;
        }
    };
    ~LayoutCache()
    {
        for (Entry& e : entries_)
            g_object_unref(e.layout);
    }
    // A new reference to the kept layout of the key, or null.
    PangoLayout* Find(const Key& key)
    {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key == key) {
                // Most recently used first.
                std::rotate(entries_.begin(), entries_.begin() + i, entries_.begin() + i + 1);
                return PANGO_LAYOUT(g_object_ref(entries_.front().layout));
            }
        }
        return nullptr;
    }
    void Keep(Key key, PangoLayout* layout)
    {
        if (entries_.size() >= kEntries) {
            g_object_unref(entries_.back().layout);
            entries_.pop_back();
        }
        entries_.insert(entries_.begin(), Entry{std::move(key), PANGO_LAYOUT(g_object_ref(layout))});
    }

private:
    static constexpr size_t kEntries = 64;
    struct Entry {
        Key key;
        PangoLayout* layout;
    };
    std::vector<Entry> entries_;
};

LayoutCache& ThreadLayouts()
{
    thread_local LayoutCache cache;
    return cache;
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

// ------------------------------------------------------------ glyph masks
//
// A glyph's coverage depends only on its outline, the device scale and where
// its origin falls within a pixel. Cairo places outlines in 24.8 fixed point,
// so keying the mask on the origin's 1/256-pixel phase and rasterizing with
// Cairo's own filler gives the pixels a fill of the outline would give.

constexpr int kPhaseSteps = 256;
// Glyphs whose em is larger than this on the device take the outline route:
// their masks would be large and rarely drawn twice.
constexpr double kMaxMaskedEmPixels = 256.0;
// The largest mask a glyph may have (decorative faces reach well beyond the em).
constexpr int kMaxGlyphMaskSide = 1024;
// A string whose glyphs spread over more pixels than this takes the outline
// route, so that the coverage buffer a thread keeps stays small.
constexpr long kMaxCoveragePixels = 1L << 20;
// A thread's masks are dropped together once they hold this much.
constexpr size_t kMaxCachedMaskBytes = size_t(8) << 20;

struct GlyphKey {
    cairo_scaled_font_t* font; // referenced while cached, so never reused
    double xx, yx, xy, yy;      // the device scale
    PangoGlyph glyph;
    int phaseX, phaseY;
    bool antialias;

    bool operator==(const GlyphKey& o) const
    {
        return font == o.font && xx == o.xx && yx == o.yx && xy == o.xy && yy == o.yy && glyph == o.glyph &&
               phaseX == o.phaseX && phaseY == o.phaseY && antialias == o.antialias;
    }
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const
    {
        size_t h = std::hash<const void*>()(k.font);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        for (double d : {k.xx, k.yx, k.xy, k.yy})
            mix(std::hash<double>()(d));
        mix(k.glyph);
        mix(size_t(k.phaseX) * kPhaseSteps + size_t(k.phaseY));
        mix(k.antialias);
        return h;
    }
};

// Coverage of one glyph whose origin is at a whole device pixel plus its phase;
// (left, top) is the mask's first pixel relative to that whole pixel.
struct GlyphMask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<unsigned char> alpha; // width x height, rows packed
};

class GlyphMaskCache {
public:
    GlyphMaskCache() = default;
    GlyphMaskCache(const GlyphMaskCache&) = delete;
    GlyphMaskCache& operator=(const GlyphMaskCache&) = delete;
    ~GlyphMaskCache() { Clear(); }

    // Called before a string is drawn, so that masks found while drawing it
    // stay valid until it is done.
    void TrimIfFull()
    {
        if (bytes_ > kMaxCachedMaskBytes)
            Clear();
    }

    // The mask for the key, rasterized on first use; null when it cannot be.
    const GlyphMask* Get(const GlyphKey& key)
    {
        auto it = masks_.find(key);
        if (it != masks_.end())
            return &it->second;
        GlyphMask mask;
        if (!Rasterize(key, &mask))
            return nullptr;
        bytes_ += mask.alpha.size() + sizeof(GlyphMask) + sizeof(GlyphKey);
        cairo_scaled_font_reference(key.font);
        return &masks_.emplace(key, std::move(mask)).first->second;
    }

private:
    void Clear()
    {
        for (auto& entry : masks_)
            cairo_scaled_font_destroy(entry.first.font);
        masks_.clear();
        bytes_ = 0;
    }

    static bool Rasterize(const GlyphKey& key, GlyphMask* out)
    {
        // The outline, placed as a fill of it would place it.
        cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(probe);
        cairo_surface_destroy(probe);
        cairo_matrix_t m;
        cairo_matrix_init(&m, key.xx, key.yx, key.xy, key.yy, double(key.phaseX) / kPhaseSteps,
                          double(key.phaseY) / kPhaseSteps);
        cairo_set_matrix(cr, &m);
        cairo_set_scaled_font(cr, key.font);
        cairo_glyph_t glyph = {key.glyph, 0, 0};
        cairo_glyph_path(cr, &glyph, 1);
        cairo_identity_matrix(cr);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        cairo_path_t* path = cairo_status(cr) == CAIRO_STATUS_SUCCESS ? cairo_copy_path(cr) : nullptr;
        cairo_destroy(cr);
        if (!path || path->status != CAIRO_STATUS_SUCCESS) {
            if (path)
                cairo_path_destroy(path);
            return false;
        }
        bool ok = true;
        if (x1 > x0 && y1 > y0) { // a space has no outline and an empty mask
            if (!(std::fabs(x0) < kMaxGlyphMaskSide && std::fabs(x1) < kMaxGlyphMaskSide &&
                  std::fabs(y0) < kMaxGlyphMaskSide && std::fabs(y1) < kMaxGlyphMaskSide)) {
                cairo_path_destroy(path);
                return false;
            }
            out->left = int(std::floor(x0)) - 1;
            out->top = int(std::floor(y0)) - 1;
            out->width = int(std::ceil(x1)) + 1 - out->left;
            out->height = int(std::ceil(y1)) + 1 - out->top;
            const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, out->width);
            std::vector<unsigned char> pixels(size_t(stride) * size_t(out->height), 0);
            cairo_surface_t* s =
                cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, out->width, out->height, stride);
            cairo_t* fill = cairo_create(s);
            cairo_translate(fill, -out->left, -out->top); // whole pixels: exact in fixed point
            cairo_append_path(fill, path);
            cairo_set_fill_rule(fill, CAIRO_FILL_RULE_WINDING);
            cairo_set_antialias(fill, key.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
            cairo_fill(fill);
            ok = cairo_status(fill) == CAIRO_STATUS_SUCCESS;
            cairo_destroy(fill);
            cairo_surface_finish(s);
            cairo_surface_destroy(s);
            out->alpha.resize(size_t(out->width) * size_t(out->height));
            for (int y = 0; y < out->height; ++y)
                std::memcpy(out->alpha.data() + size_t(y) * size_t(out->width), pixels.data() + size_t(y) * stride,
                            size_t(out->width));
        }
        cairo_path_destroy(path);
        return ok;
    }

    std::unordered_map<GlyphKey, GlyphMask, GlyphKeyHash> masks_;
    size_t bytes_ = 0;
};

GlyphMaskCache& ThreadGlyphMasks()
{
    thread_local GlyphMaskCache cache;
    return cache;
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
    decorated_ = false;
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

    const int widthMode = !widthLimits ? 0 : !noWrap ? 1 : ellipsis ? 2 : 0;
    LayoutCache::Key key{context,
                         font->InternalFamily().InternalData()->pangoName,
                         font->InternalEmPixels(),
                         font->GetStyle(),
                         t.underlineByte,
                         underlineEnd,
                         widthMode,
                         widthMode ? wrapUnits : 0,
                         t.bytes};
    layout_ = ThreadLayouts().Find(key);
    if (!layout_) {
        layout_ = NewLayout(context, font, t.bytes, t.underlineByte, underlineEnd);
        if (widthMode == 1) {
            pango_layout_set_width(layout_, wrapUnits);
            pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        } else if (widthMode == 2) {
            pango_layout_set_width(layout_, wrapUnits);
            pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
        }
        ThreadLayouts().Keep(std::move(key), layout_);
    }
    decorated_ = t.underlineByte >= 0 || (font->GetStyle() & (FontStyleUnderline | FontStyleStrikeout)) != 0;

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
    emPixels_ = em;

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

bool TextLayout::ShowGlyphs(cairo_t* cr, bool antialias) const
{
    if (decorated_ || lines_.empty())
        return lines_.empty();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double det = std::fabs(m.xx * m.yy - m.xy * m.yx);
    if (!(det > 0) || !std::isfinite(det) || emPixels_ * std::sqrt(det) > kMaxMaskedEmPixels)
        return false;

    GlyphMaskCache& cache = ThreadGlyphMasks();
    cache.TrimIfFull();
    struct Placed {
        const GlyphMask* mask;
        long x, y; // the mask's first pixel on the device
    };
    thread_local std::vector<Placed> placed;
    placed.clear();
    long left = 0, top = 0, right = 0, bottom = 0; // union of the masks, [left, right)
    for (const Line& line : lines_) {
        double x = line.x, y = line.baseline;
        if (gridFit_) {
            // As AddPath: the pen on a pixel boundary of the device.
            cairo_user_to_device(cr, &x, &y);
            x = std::round(x);
            y = std::round(y);
            cairo_device_to_user(cr, &x, &y);
        }
        double runX = 0; // pango units from the line's start
        for (GSList* l = line.line->runs; l; l = l->next) {
            const PangoGlyphItem* run = static_cast<const PangoGlyphItem*>(l->data);
            if (run->y_offset != 0 || run->start_x_offset != 0 || run->end_x_offset != 0)
                return false;
            PangoFont* font = run->item->analysis.font;
            cairo_scaled_font_t* scaled =
                font && PANGO_IS_CAIRO_FONT(font) ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
            if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
                return false;
            const PangoGlyphString* glyphs = run->glyphs;
            for (int i = 0; i < glyphs->num_glyphs; ++i) {
                const PangoGlyphInfo& gi = glyphs->glyphs[i];
                const double gx = x + (runX + gi.geometry.x_offset) / PANGO_SCALE;
                const double gy = y + double(gi.geometry.y_offset) / PANGO_SCALE;
                runX += gi.geometry.width;
                if (gi.glyph == PANGO_GLYPH_EMPTY)
                    continue;
                if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                    return false; // drawn as a box of hex digits by the outline route
                double dx = gx, dy = gy;
                cairo_user_to_device(cr, &dx, &dy);
                // The origin in 24.8 fixed point, as Cairo places outlines.
                const double fx = std::round(dx * kPhaseSteps), fy = std::round(dy * kPhaseSteps);
                if (!(std::fabs(fx) < 1e12 && std::fabs(fy) < 1e12))
                    return false;
                const long ix = long(std::floor(fx / kPhaseSteps)), iy = long(std::floor(fy / kPhaseSteps));
                GlyphKey key{scaled, m.xx, m.yx, m.xy, m.yy, gi.glyph, int(long(fx) - ix * kPhaseSteps),
                             int(long(fy) - iy * kPhaseSteps), antialias};
                const GlyphMask* mask = cache.Get(key);
                if (!mask)
                    return false;
                if (mask->width == 0)
                    continue;
                Placed p{mask, ix + mask->left, iy + mask->top};
                if (placed.empty()) {
                    left = p.x, top = p.y, right = p.x + mask->width, bottom = p.y + mask->height;
                } else {
                    left = std::min(left, p.x), top = std::min(top, p.y);
                    right = std::max(right, p.x + mask->width), bottom = std::max(bottom, p.y + mask->height);
                }
                placed.push_back(p);
            }
        }
    }
    if (placed.empty())
        return true;

    // One coverage mask for the whole string, bounded by what can show: the
    // clip within the target. Coverage of neighbouring glyphs adds up, as
    // it does when their outlines are filled together.
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_restore(cr);
    if (!(cx1 > cx0 && cy1 > cy0))
        return true;
    left = std::max(left, long(std::floor(cx0)));
    top = std::max(top, long(std::floor(cy0)));
    right = std::min(right, long(std::ceil(cx1)));
    bottom = std::min(bottom, long(std::ceil(cy1)));
    if (right <= left || bottom <= top)
        return true;
    if ((right - left) * (bottom - top) > kMaxCoveragePixels)
        return false; // a long string turned across a large surface: fill the outlines
    const int width = int(right - left), height = int(bottom - top);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    thread_local std::vector<unsigned char> coverage;
    coverage.assign(size_t(stride) * size_t(height), 0);
    for (const Placed& p : placed) {
        const GlyphMask& g = *p.mask;
        const long x0 = std::max(p.x, left), x1 = std::min(p.x + g.width, right);
        const long y0 = std::max(p.y, top), y1 = std::min(p.y + g.height, bottom);
        for (long yy = y0; yy < y1; ++yy) {
            const unsigned char* src = g.alpha.data() + size_t(yy - p.y) * size_t(g.width) + size_t(x0 - p.x);
            unsigned char* dst = coverage.data() + size_t(yy - top) * size_t(stride) + size_t(x0 - left);
            for (long xx = x0; xx < x1; ++xx, ++src, ++dst) {
                const unsigned sum = unsigned(*dst) + *src;
                *dst = static_cast<unsigned char>(sum > 255 ? 255 : sum);
            }
        }
    }
    cairo_surface_t* s = cairo_image_surface_create_for_data(coverage.data(), CAIRO_FORMAT_A8, width, height, stride);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, s, double(left), double(top));
    cairo_restore(cr);
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return true;
}

} // namespace Gdiplus
