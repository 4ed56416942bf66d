/*
 * Turns a number into a row of cells made of filled polygons. A draw formats the value to a
 * fixed-length text, derives one layout from the rectangle and the text length, then walks the
 * characters from left to right. The layout holds a single set of segment outlines in digit
 * coordinates, and DrawLedChar fills moved copies of them, so the same set serves each cell.
 * GetSegmentPattern links characters to outlines: its flags and the paths share the same indexes.
 */
#include "rendering/SevenSegment.h"

#include "rendering/FormatNumber.h"

#include <cmath>
#include <initializer_list>

namespace GaugeV3 {

namespace {

// Lit segments as a bit set over paths 0..6.
constexpr unsigned Bits(std::initializer_list<int> segments)
{
    unsigned bits = 0;
    for (int s : segments)
        bits |= 1u << s;
    return bits;
}

// Bit s stands for path s, so L'1' gives (1 << 1) | (1 << 2) = 6. A space and L'.' fall to the
// default; the point is added by GetSegmentPattern, not here.
unsigned LitSegments(WCHAR ch)
{
    enum { t = LED_SEG_TOP, ur = LED_SEG_UPPER_RIGHT, lr = LED_SEG_LOWER_RIGHT, b = LED_SEG_BOTTOM,
           ll = LED_SEG_LOWER_LEFT, ul = LED_SEG_UPPER_LEFT, mid = LED_SEG_MIDDLE };
    switch (ch) {
    case L'0': case L'D': case L'O': return Bits({t, ur, lr, b, ll, ul});
    case L'1': case L'I': return Bits({ur, lr});
    case L'2': case L'Z': return Bits({t, ur, b, ll, mid});
    case L'3': return Bits({t, ur, lr, b, mid});
    case L'4': return Bits({ur, lr, ul, mid});
    case L'5': case L'S': return Bits({t, lr, b, ul, mid});
    case L'6': return Bits({t, lr, b, ll, ul, mid});
    case L'7': return Bits({t, ur, lr});
    case L'8': case L'B': return Bits({t, ur, lr, b, ll, ul, mid});
    case L'9': return Bits({t, ur, lr, b, ul, mid});
    case L'A': case L'R': return Bits({t, ur, lr, ll, ul, mid});
    case L'C': case L'(': return Bits({t, b, ll, ul});
    case L')': return Bits({t, ur, lr, b});
    case L'E': return Bits({t, b, ll, ul, mid});
    case L'F': return Bits({t, ll, ul, mid});
    case L'G': return Bits({t, lr, b, ll, ul});
    case L'H': return Bits({ur, lr, ll, ul, mid});
    case L'J': return Bits({ur, lr, b});
    case L'L': return Bits({b, ll, ul});
    case L'N': return Bits({t, ur, lr, ll, ul});
    case L'P': return Bits({t, ur, ll, ul, mid});
    case L'T': return Bits({t, ll, ul});
    case L'U': case L'V': return Bits({ur, lr, b, ll, ul});
    case L'Y': return Bits({ur, lr, b, ul, mid});
    case L'_': return Bits({b});
    case L'-': return Bits({mid});
    default: return 0;
    }
}

// The scratch array holds six points, so count must not exceed 6.
std::unique_ptr<Gdiplus::GraphicsPath> Polygon(const Gdiplus::PointF* points, int count, float dx, float dy)
{
    Gdiplus::PointF moved[6];
    for (int i = 0; i < count; ++i)
        moved[i] = Gdiplus::PointF(points[i].X + dx, points[i].Y + dy);
    auto path = std::unique_ptr<Gdiplus::GraphicsPath>(new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate));
    if (path)
        path->AddPolygon(moved, count);
    return path;
}

// LayoutLedDigits divides by the height and by the width-to-height ratio, so Draw needs this check
// before it asks for a layout. A NaN or infinite member fails it.
bool IsDrawableRect(const Gdiplus::RectF& r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height) &&
           r.Width > 0 && r.Height > 0;
}

} // namespace

// Assigns only the RectF part of m_rect; whatever else Position holds keeps the state its own
// constructor gave it.
GLedDisplay::GLedDisplay() { static_cast<Gdiplus::RectF&>(m_rect) = Gdiplus::RectF(0, 0, 200, 200); }

CString FormatLedText(double value, int digitCount, int decimals, WCHAR pad)
{
    if (digitCount <= 0 || digitCount > kMaxLedCells)
        return CString();
    CString text;
    helper::FormatNumber(value, text, decimals);
    // With 6 cells and 1 decimal, 12.5 has 4 characters and gets two pad characters in front.
    if (text.GetLength() < digitCount)
        text = CString(pad, digitCount - text.GetLength()) + text;
    // A text that is too long loses its leading characters: 1234.5 in 4 cells becomes "34.5".
    return text.Right(digitCount);
}

LedLayout LayoutLedDigits(const Gdiplus::RectF& rect, int cellCount, int italic)
{
    const float n = static_cast<float>(cellCount);
    const float x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;
    // In units of 1/70 of the row height, a cell is 42 wide and the row has 3 spare at either end.
    // Six cells give 258 / 70, about 3.69, so a 200 x 200 rectangle is limited by its width and
    // the row becomes about 54.3 high, starting about 72.9 below the top.
    const float aspect = (42 * n + 6) / 70;
    Gdiplus::RectF box;
    if (aspect < w / h)
        box = Gdiplus::RectF(x + (w - aspect * h) / 2, y, aspect * h, h);
    else
        box = Gdiplus::RectF(x, y + (h - w / aspect) / 2, w, w / aspect);
    const float u = box.Height / 70;

    LedLayout layout;
    // The 60-unit digit sits 5 units below the top of the 70-unit row, which leaves 5 below it as
    // well.
    layout.area.SetAnchored(0, box.X + 3 * u, box.Y + 5 * u, 42 * n * u, 60 * u);
    layout.cellWidth = 42 * u;
    layout.digitHeight = 60 * u;
    BuildDigitPaths(layout.paths, layout.digitHeight, italic);
    return layout;
}

float BuildDigitPaths(LedSegmentPaths& paths, float digitHeight, int italic)
{
    const float b = digitHeight / 60;
    // m, the gap between segments, and k, the share of the thickness cut off
    // at the segment ends, are 1.15 px and 0.4 for a 60-pixel digit and change
    // slowly with the size.
    const float growth = (36 * b - 36) / 36;
    // A 120-pixel digit has b = 2 and growth = 1, which gives a gap of 1.35 and a cut share of
    // 0.35.
    const float m = 0.2f * growth + 1.15f;
    const float k = 0.4f - 0.05f * growth;
    // Upright, the 36-unit digit is centred in its 42-unit advance by an offset of 3. The slant
    // moves the bottom left by a tenth of 60, that is 6 units, so the italic offset of 6 keeps the
    // bottom left corner at 0 while the top right reaches 42.
    BuildSegmentPaths(paths, italic ? 6 * b : 3 * b, 0, 36 * b, 60 * b, 6 * b, m, k, italic);
    return 6 * b + 36 * b;
}

void BuildSegmentPaths(LedSegmentPaths& paths, float xOffset, float yOffset, float W, float H, float T, float m,
                       float k, int italic)
{
    using Gdiplus::PointF;
    // Clearing comes first so that the early return below leaves null paths, which DrawLedChar
    // skips, and not the outlines of an earlier size.
    for (auto& path : paths)
        path.reset();
    // Outlines from measures that are not finite would only poison the fills;
    // such a digit has no segments.
    for (float v : {xOffset, yOffset, W, H, T, m, k})
        if (!std::isfinite(v))
            return;
    // The length cut off at the segment ends: 6 * 0.4 = 2.4 for a 60-pixel digit.
    const float l = T * k;
    const float h2 = H / 2, t2 = T / 2;
    const PointF top[] = {{m + l, l},         {m + 2 * l, 0},     {W - m - 2 * l, 0},
                          {W - m - l, l},     {W - T - m, T},     {T + m, T}};
    // The right-hand segments are inset by one pixel at their outer ends.
    const PointF upperRight[] = {{W - T, T + m},           {W - l, m + l},        {W, m + 2 * l + 1},
                                 {W, h2 - t2 - m - 1},     {W - t2, h2 - m},      {W - T, h2 - t2 - m}};
    const PointF lowerRight[] = {{W - T, h2 + t2 + m},     {W - t2, h2 + m},      {W, h2 + t2 + m + 1},
                                 {W, H - m - 2 * l - 1},   {W - l, H - m - l},    {W - T, H - T - m}};
    const PointF bottom[] = {{m + l, H - l},     {T + m, H - T},     {W - T - m, H - T},
                             {W - m - l, H - l}, {W - m - 2 * l, H}, {m + 2 * l, H}};
    const PointF lowerLeft[] = {{0, h2 + t2 + m}, {t2, h2 + m},     {T, h2 + t2 + m},
                                {T, H - T - m},   {l, H - m - l},   {0, H - m - 2 * l}};
    const PointF upperLeft[] = {{0, m + 2 * l},    {l, m + l},       {T, T + m},
                                {T, h2 - t2 - m},  {t2, h2 - m},     {0, h2 - t2 - m}};
    // The middle segment straddles half the height, and its pointed ends stop m short of the line
    // through the tips of the vertical segments at x = T / 2.
    const PointF middle[] = {{t2 + m, h2},       {T + m, h2 - t2},  {W - T - m, h2 - t2},
                             {W - t2 - m, h2},   {W - T - m, h2 + t2}, {T + m, h2 + t2}};
    // A T x T square in the bottom left corner of the cell. It overlaps the places of the bottom
    // and lower left segments, which a point cell shows unlit, so the unlit pass has to come
    // before the lit one.
    const PointF point[] = {{0, H}, {T, H}, {T, H - T}, {0, H - T}};

    paths[LED_SEG_TOP] = Polygon(top, 6, xOffset, yOffset);
    paths[LED_SEG_UPPER_RIGHT] = Polygon(upperRight, 6, xOffset, yOffset);
    paths[LED_SEG_LOWER_RIGHT] = Polygon(lowerRight, 6, xOffset, yOffset);
    paths[LED_SEG_BOTTOM] = Polygon(bottom, 6, xOffset, yOffset);
    paths[LED_SEG_LOWER_LEFT] = Polygon(lowerLeft, 6, xOffset, yOffset);
    paths[LED_SEG_UPPER_LEFT] = Polygon(upperLeft, 6, xOffset, yOffset);
    paths[LED_SEG_MIDDLE] = Polygon(middle, 6, xOffset, yOffset);
    paths[LED_SEG_POINT] = Polygon(point, 4, xOffset, yOffset);

    if (italic) {
        // The tops stay and the bottoms lean left by a tenth of the height.
        Gdiplus::Matrix shear;
        // Shearing happens in digit coordinates, before DrawLedChar moves a copy into place, so
        // the slant does not shift a cell according to its y position.
        shear.Shear(-0.1f, 0);
        for (auto& path : paths)
            if (path)
                path->Transform(&shear);
    }
}

LedSegmentPattern GetSegmentPattern(WCHAR ch)
{
    const unsigned lit = LitSegments(ch);
    LedSegmentPattern pattern{};
    // Stops before the point, for which LitSegments has no bit.
    for (int s = 0; s < LED_SEG_POINT; ++s)
        pattern[s] = (lit >> s) & 1u ? LED_LIT : LED_UNLIT;
    // Outside its own cell the point is hidden, not unlit; otherwise the unlit brush would put a
    // square into the corner of each digit.
    pattern[LED_SEG_POINT] = ch == L'.' ? LED_LIT : LED_HIDDEN;
    return pattern;
}

void DrawLedChar(Gdiplus::Graphics* g, const LedSegmentPaths& paths, float x, float y, WCHAR ch,
                 const Gdiplus::Brush* litBrush, const Gdiplus::Brush* unlitBrush)
{
    if (!g)
        return;
    const Gdiplus::SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);

    const LedSegmentPattern pattern = GetSegmentPattern(ch);
    Gdiplus::Matrix offset;
    offset.Translate(x, y);
    auto fillPass = [&](std::uint8_t flag, const Gdiplus::Brush* brush) {
        if (!brush)
            return;
        // LED_HIDDEN matches neither pass, so such a path is left out of both.
        for (int s = 0; s < LED_SEG_COUNT; ++s) {
            if (pattern[s] != flag || !paths[s])
                continue;
            // The outlines are shared by the whole row. Moving them in place would add up the
            // offsets from cell to cell, so a copy is moved instead.
            std::unique_ptr<Gdiplus::GraphicsPath> placed(paths[s]->Clone());
            if (!placed || placed->Transform(&offset) != Gdiplus::Ok)
                continue;
            g->FillPath(brush, placed.get());
        }
    };
    fillPass(LED_UNLIT, unlitBrush);
    // A space has no lit segments, so skipping the pass changes nothing on screen; its unlit
    // segments are already drawn.
    if (ch != L' ')
        fillPass(LED_LIT, litBrush);

    g->SetSmoothingMode(saved);
}

void GLedDisplay::Draw(Gdiplus::Graphics* g) const
{
    if (!g || !IsDrawableRect(m_rect))
        return;
    const CString text = FormatLedText(m_value, m_digitCount, m_decimals, m_zeroPadding ? L'0' : L' ');
    const int n = text.GetLength();
    if (n == 0)
        return;
    const LedLayout layout = LayoutLedDigits(m_rect, n, m_italic);

    Gdiplus::SolidBrush integerBrush{Gdiplus::Color(m_integerColour)};
    Gdiplus::SolidBrush fractionBrush{Gdiplus::Color(m_fractionColour)};
    Gdiplus::SolidBrush unlitBrush{Gdiplus::Color(m_unlitColour)};
    const Gdiplus::Brush* lit = &integerBrush;
    for (int i = 0; i < n; ++i) {
        const WCHAR ch = text[i];
        DrawLedChar(g, layout.paths, layout.area.X + i * layout.cellWidth, layout.area.Y, ch, lit, &unlitBrush);
        // The switch follows the drawing, so the point still has the integer colour: in "12.5"
        // only the 5 gets the fraction colour. Without a point the whole row keeps the integer
        // colour.
        if (ch == L'.')
            lit = &fractionBrush;
    }
}

} // namespace GaugeV3
