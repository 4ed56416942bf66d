#pragma once
// The seven-segment readout: a number shown as a row of LED-style character
// cells. The value is formatted into exactly the configured number of cells
// (padded in front, the rightmost characters kept), the row is fitted into a
// rectangle at a fixed aspect ratio, and every cell is drawn from one set of
// eight segment outlines: unlit segments first, then lit ones, in one colour up
// to and including the decimal point and another after it.

#include "platform/base/CString.h"
#include "platform/gdiplus/Gdiplus.h"
#include "rendering/Position.h"

#include <array>
#include <cstdint>
#include <memory>

namespace GaugeV3 {

// Segment path indexes.
enum : int {
    LED_SEG_TOP = 0,
    LED_SEG_UPPER_RIGHT = 1,
    LED_SEG_LOWER_RIGHT = 2,
    LED_SEG_BOTTOM = 3,
    LED_SEG_LOWER_LEFT = 4,
    LED_SEG_UPPER_LEFT = 5,
    LED_SEG_MIDDLE = 6,
    LED_SEG_POINT = 7,
    LED_SEG_COUNT = 8,
};

// Per segment: unlit, lit, or (the decimal point outside a '.' cell) not drawn.
enum : std::uint8_t {
    LED_UNLIT = 0,
    LED_LIT = 1,
    LED_HIDDEN = 2,
};

// The most cells a readout draws; a larger count is refused as an empty text.
constexpr int kMaxLedCells = 256;

using LedSegmentPaths = std::array<std::unique_ptr<Gdiplus::GraphicsPath>, LED_SEG_COUNT>;
using LedSegmentPattern = std::array<std::uint8_t, LED_SEG_COUNT>;

class GLedDisplay {
public:
    // The defaults: 6 cells, 1 decimal, space padding, the rectangle
    // (0, 0, 200, 200), black digits, crimson fraction, light grey unlit
    // segments, upright.
    GLedDisplay();

    // Draws the readout into the graphics. Nothing is drawn for a null
    // graphics, an empty text, or a rectangle that is not finite and of
    // positive size.
    void Draw(Gdiplus::Graphics* g) const;

    double m_value = 0;
    int m_zeroPadding = 0; // nonzero pads with '0', zero with spaces
    int m_digitCount = 6;  // the point and the minus sign take a cell each
    int m_decimals = 1;    // 0 shows the integer part only
    Position m_rect;
    Gdiplus::ARGB m_integerColour = 0xFF000000;  // lit cells up to and including the point
    Gdiplus::ARGB m_fractionColour = 0xFFDC143C; // lit cells after the point
    Gdiplus::ARGB m_unlitColour = 0xFFAFAFAF;    // fully transparent hides unlit segments
    int m_italic = 0;
};

// The text of the cells: the value with `decimals` digits (0 or below: the
// value truncated toward zero, written in full whatever its size), padded in
// front with `pad` up to digitCount characters (in front of a minus sign too),
// then cut to its rightmost digitCount characters. Empty when digitCount is 0
// or below, or above kMaxLedCells.
CString FormatLedText(double value, int digitCount, int decimals, WCHAR pad);

struct LedLayout {
    Position area;          // the cells' area: top left of the first cell, n cells wide
    float cellWidth = 0;    // the advance from one cell to the next
    float digitHeight = 0;
    LedSegmentPaths paths;
};

// Fits n cells into the rectangle at the aspect ratio (42 n + 6) / 70,
// centred along the free direction, and builds the segment paths for the
// resulting digit height.
LedLayout LayoutLedDigits(const Gdiplus::RectF& rect, int cellCount, int italic);

// Builds the eight paths of a digit of the given height and returns the cell
// advance.
float BuildDigitPaths(LedSegmentPaths& paths, float digitHeight, int italic);

// Replaces the eight paths with the outlines of one digit: W x H with segment
// thickness T, gap m between neighbouring segments and a fraction k of T cut
// off at the segment ends, at (xOffset, yOffset); slanted by x' = x - 0.1 y
// when italic is set. Measures that are not finite leave all eight paths null.
void BuildSegmentPaths(LedSegmentPaths& paths, float xOffset, float yOffset, float W, float H, float T, float m,
                       float k, int italic);

// The flags of paths 0..7 for a character (case-sensitive; characters without
// a pattern have all seven segments unlit).
LedSegmentPattern GetSegmentPattern(WCHAR ch);

// Draws one cell with its top-left corner at (x, y): unlit segments with the
// unlit brush, then lit ones with the lit brush; a null brush skips its pass.
// The graphics' smoothing mode is left as it was found.
void DrawLedChar(Gdiplus::Graphics* g, const LedSegmentPaths& paths, float x, float y, WCHAR ch,
                 const Gdiplus::Brush* litBrush, const Gdiplus::Brush* unlitBrush);

} // namespace GaugeV3
