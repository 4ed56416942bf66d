// Graphics::DrawString and Graphics::MeasureString. Both lay the string out with
// the graphics' text rendering hint through the same TextLayout, so the box
// MeasureString reports is the one DrawString fills, whatever the hint.

#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/StringFormat.h"
#include "platform/gdiplus/TextLayout.h"

namespace Gdiplus {

namespace {

// The point overloads pass a rectangle of zero width and height at the origin, so they go through
// the same checks and layout as the rectangle overloads.
RectF AtPoint(const PointF& origin) { return RectF(origin.X, origin.Y, 0, 0); }

} // namespace

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush)
{
    return DrawString(text, length, font, AtPoint(origin), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush)
{
    return DrawString(text, length, font, AtPoint(origin), format, brush);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush)
{
    if (!brush)
        return InternalSetStatus(InvalidParameter);
    Status usable = InternalCheckUsable();
    if (usable != Ok)
        return InternalSetStatus(usable);
    // Read once, so that the layout and the antialiasing mode chosen further down follow the same
    // hint.
    const TextRenderingHint hint = GetTextRenderingHint();
    TextLayout laid;
    Status s = laid.Build(text, length, font, layout, format, hint);
    if (s != Ok)
        return InternalSetStatus(s);
    // Text that fills no line is a success that draws nothing, and the brush is not looked at.
    if (laid.LinesFilled() == 0)
        return Ok;
    const bool antialias = TextHintAntialiased(hint);
    // Run inside both draw callbacks, because the clip has to be set on the cairo context that the
    // callback receives. It does nothing when the layout asks for no clipping.
    auto clipToLayout = [&laid](cairo_t* cr) {
        if (!laid.Clipped())
            return;
        // Clipped to the layout rectangle in world space; the graphics resets
        // its clip before every draw, so this one ends here.
        const RectF& r = laid.ClipRect();
        // The antialias mode also governs how cairo rasterises a clip. Without antialiasing the
        // clip edge covers whole pixels instead of fading the glyphs along it, and the saved mode
        // is put back for the text itself.
        cairo_antialias_t saved = cairo_get_antialias(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_new_path(cr);
        cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
        cairo_clip(cr);
        cairo_set_antialias(cr, saved);
    };
    // A solid colour paints cached glyph masks; any other brush (or text the
    // masks cannot show) fills the outlines.
    Color solid;
    if (InternalSolidOver(brush, &solid)) {
        // Stays false when ShowGlyphs declines the text. The call then falls through to the
        // outline fill below, while an error status returns at once and no second attempt is made.
        bool shown = false;
        Status st = InternalShowCairo(
            solid,
            [&](cairo_t* cr) {
                clipToLayout(cr);
                shown = laid.ShowGlyphs(cr, antialias);
            },
            antialias);
        if (st != Ok || shown)
            return st;
    }
    return InternalFillCairoPath(
        brush,
        [&](cairo_t* cr) {
            // The clip has to come before AddPath: clipToLayout starts a new path and cairo_clip
            // consumes it, so an outline added earlier would be lost.
            clipToLayout(cr);
            laid.AddPath(cr);
        },
        antialias);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               RectF* box) const
{
    return MeasureString(text, length, font, AtPoint(origin), nullptr, box);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* box) const
{
    return MeasureString(text, length, font, AtPoint(origin), format, box);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* box, INT* codepointsFitted,
                               INT* linesFilled) const
{
    // The box is required, while the two counts are optional and are skipped when null. Nothing is
    // written to the three outputs unless the layout succeeds.
    if (!box)
        return InternalSetStatus(InvalidParameter);
    Status usable = InternalCheckUsable();
    if (usable != Ok)
        return InternalSetStatus(usable);
    TextLayout laid;
    Status s = laid.Build(text, length, font, layout, format, GetTextRenderingHint());
    if (s != Ok)
        return InternalSetStatus(s);
    *box = laid.Box();
    if (codepointsFitted)
        *codepointsFitted = laid.CodepointsFitted();
    if (linesFilled)
        *linesFilled = laid.LinesFilled();
    return Ok;
}

Status GdipDrawString(Graphics* graphics, const WCHAR* text, INT length, const Font* font, const RectF* layout,
                      const StringFormat* format, const Brush* brush)
{
    // The layout is dereferenced below, so null is refused here. With no graphics there is no
    // object to record the status on, so it is just returned.
    if (!graphics || !layout)
        return InvalidParameter;
    return graphics->DrawString(text, length, font, *layout, format, brush);
}

Status GdipMeasureString(Graphics* graphics, const WCHAR* text, INT length, const Font* font, const RectF* layout,
                         const StringFormat* format, RectF* box, INT* codepointsFitted, INT* linesFilled)
{
    if (!graphics || !layout)
        return InvalidParameter;
    return graphics->MeasureString(text, length, font, *layout, format, box, codepointsFitted, linesFilled);
}

} // namespace Gdiplus
