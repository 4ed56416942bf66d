#pragma once
// The pen of an element's outline: a dash type, a width in pixels and a colour.

#include "platform/gdiplus/Gdiplus.h"

namespace GaugeV3 {

// Dash types; any value not listed (4 by default) is solid.
enum : int {
    BORDER_DASH = 0,
    BORDER_DASH_DOT = 1,
    BORDER_DASH_DOT_DOT = 2,
    BORDER_DOT = 3,
    BORDER_SOLID = 4,
    BORDER_NONE = 5,
};

class GBorder {
public:
    GBorder() = default;
    GBorder(int type, float width, Gdiplus::ARGB color) : m_type(type), m_width(width), m_color(color) {}
    virtual ~GBorder() = default;

    // Returns a new object; the caller owns it.
    virtual GBorder* Clone() const;
    // A pen of the colour and width with the dash of the type; null for type
    // 5 (no border).
    // Returns a new object; the caller owns it.
    Gdiplus::Pen* CreatePen() const;

    int m_type = BORDER_SOLID;
    float m_width = 1.0f;
    Gdiplus::ARGB m_color = 0xFF000000;
};

} // namespace GaugeV3
