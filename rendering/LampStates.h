#pragma once
// Indicator lamps: four vector looks drawn from two colours, and the painter
// that holds a lamp's list of states and draws the current one.
//
// In the radial look colour 1 is the lit centre and colour 2 the rim; in the
// three gradient looks colour 2 is at the top and colour 1 at the bottom.

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/Position.h"

#include <vector>

namespace GaugeV3 {

// Lamp looks by style number.
enum : int {
    STATE_CIRCULAR = 0,
    STATE_CIRCULAR2 = 1,
    STATE_SIGNAL_LAMP = 2,
    STATE_RECT = 3,
    STATE_STYLE_COUNT = 4,
};

// A stateless lamp look, made for one call and deleted right after it.
class GState {
public:
    virtual ~GState() = default;

    // The lit green lamp.
    virtual void DrawDefault(Gdiplus::Graphics* g, const Gdiplus::RectF* rect);
    // Draws the lamp into the rectangle with high-quality smoothing and leaves
    // the graphics' smoothing mode as it found it. A null graphics, or a
    // rectangle that is null, not finite or not of positive size, draws
    // nothing.
    virtual void Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2,
                      const Gdiplus::RectF* rect) = 0;
    // An even-odd path holding the lamp's outline (the largest disc centred
    // in the rectangle; for the signal lamp its housing); null for a null
    // rectangle or when memory runs out.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreatePath(const Gdiplus::RectF* rect);

    // The colour whose four channels are each the mean of the two colours'
    // channels, rounded down.
    static Gdiplus::ARGB Average(Gdiplus::ARGB colour1, Gdiplus::ARGB colour2);
};

// Style 0: a disc shading radially from colour 1 in the centre to colour 2 at
// the edge, with a hairline rim of colour 2.
class GStateCircular : public GState {
public:
    void Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, const Gdiplus::RectF* rect) override;
};

// Style 1: a vertical gradient disc with a broad rim in the mean colour.
class GStateCircular2 : public GState {
public:
    void Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, const Gdiplus::RectF* rect) override;
};

// Style 2: a grey housing holding a smaller vertical gradient disc with a
// dark rim.
class GStateCircularSignalLamp : public GState {
public:
    void Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, const Gdiplus::RectF* rect) override;
};

// Style 3: the whole rectangle in a vertical gradient with a rim in the mean
// colour.
class GStateRect : public GState {
public:
    void Draw(Gdiplus::Graphics* g, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, const Gdiplus::RectF* rect) override;
    Gdiplus::GraphicsPath* CreatePath(const Gdiplus::RectF* rect) override;
};

// The look of styles 0..3; null for any other style or when memory runs out.
// Returns a new object; the caller owns it.
GState* CreateState(int style);

// The lamp painter. Its owner fills the three per-state lists (of equal
// length), picks the current state and the rectangle, and draws.
class GPaintIndicatorState {
public:
    // No states, current index 0, the square of radius 10 around (50, 50).
    GPaintIndicatorState();
    virtual ~GPaintIndicatorState() = default;

    // Draws the current state in its look and colours. Nothing is drawn when
    // the current index is not a state of all three lists or its style is
    // outside 0..3.
    virtual void Draw(Gdiplus::Graphics* g);
    // The current state's outline in m_rect; null when the index or its style
    // is out of range.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreatePath();

    Position m_rect;
    std::vector<int> m_styles;
    std::vector<Gdiplus::ARGB> m_colours1;
    std::vector<Gdiplus::ARGB> m_colours2;
    int m_current = 0;

private:
    bool HasCurrentState() const;
};

} // namespace GaugeV3
