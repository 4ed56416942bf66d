#pragma once
// The text style of every gauge text (scale numbers, labels, plot texts): a
// face name, a colour, a cell height and a weight. A GFont makes its drawing
// font and brush for one graphics at a time and draws strings anchored at a
// point by one of the nine anchors of Position (0..8 row by row), optionally
// turned about that point.
//
// Callers that draw many strings call CreateGdiObjects once, then DrawAligned
// and MeasureCentered as often as they like, then DeleteGdiObjects.
// DrawCentered does all three for one string.

#include "platform/base/CString.h"
#include "platform/gdiplus/Gdiplus.h"

namespace GaugeV3 {

class GFont {
public:
    // "Verdana", opaque black, cell height 30, weight 400.
    GFont();
    // Copies the four settings; the copy has no font or brush of its own yet.
    GFont(const GFont& other);
    GFont& operator=(const GFont& other);
    // Also releases a font and brush still held.
    virtual ~GFont();

    // A copy of the settings.
    // Returns a new object; the caller owns it.
    virtual GFont* Clone() const;

    // A null name gives the empty name (the fallback face). Names longer than a
    // font record holds are kept here and cut when the font is made.
    void SetFaceName(const wchar_t* name);

    // Makes the brush (solid, the colour) and the font (cell height = size,
    // the weight, the face name cut to 31 characters) for drawing on g. Any
    // font and brush still held are released first. Nothing is made for a
    // null graphics; the font stays null when it cannot be made.
    void CreateGdiObjects(Gdiplus::Graphics* g);
    // Releases the font and brush and clears both fields.
    void DeleteGdiObjects();

    // Draws the text with its anchor point `alignment` on `at`, turned by
    // `angle` degrees (clockwise) about `at` when |angle| >= 0.0001. Needs the
    // font and brush of CreateGdiObjects for the same graphics; nothing is drawn
    // without them or for a null text. The graphics' text rendering hint and
    // world transform are as before afterwards.
    void DrawAligned(const wchar_t* text, Gdiplus::Graphics* g, int alignment, Gdiplus::PointF at, double angle);
    // The box the text fills when centred on `at` (alignment 4), measured
    // under the same hint and turned transform DrawAligned uses. `box` is left
    // as it is for a null text or without a font.
    void MeasureCentered(const wchar_t* text, Gdiplus::Graphics* g, Gdiplus::RectF& box, Gdiplus::PointF at,
                         double angle);
    // CreateGdiObjects, DrawAligned centred on (x, y), DeleteGdiObjects.
    void DrawCentered(Gdiplus::Graphics* g, const wchar_t* text, float x, float y, double angle);

    CString m_faceName;
    Gdiplus::ARGB m_color = 0xFF000000;
    int m_size = 30;   // cell height in device units
    int m_weight = 400; // 400 normal, 700 bold
    Gdiplus::Font* m_font = nullptr;        // from CreateGdiObjects
    Gdiplus::SolidBrush* m_brush = nullptr; // from CreateGdiObjects

private:
    // Runs `step` with the anti-aliased text hint and, for a turned text, the
    // world transform turned about `at`; both restored afterwards.
    template <typename Step>
    void WithTextState(Gdiplus::Graphics* g, Gdiplus::PointF at, double angle, Step step);
};

// Sets the format's line alignment and alignment for the anchor (0..8 row by
// row: top, middle, bottom lines; near, centre, far within a line). Any other
// anchor, or a null format, changes nothing.
void SetStringFormatAlignment(int alignment, Gdiplus::StringFormat* format);

} // namespace GaugeV3
