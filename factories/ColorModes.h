#pragma once
// Colour modes: one native tree recoloured into many styles. A visitor walks
// a freshly built tree, layers first to last and in each its elements first
// to last, and gives every element of a kind it knows the look of its mode:
// one of the element's own numbered presets, a few direct colour and size
// writes, or the hidden look (geometry kept, nothing drawn). Elements of other
// kinds (labels, fan frames, lamps, knobs, pictures, buttons, plots) keep
// their built look in every mode.
//
// A visitor lives on the stack for one tree; its band counter starts at 0.

namespace GGauge {

class GDataRoot;
class GMember;
class GMemberCap;
class GMemberNeedleRound;
class GMemberMarkerRound;
class GMemberRangeRound;
class GMbRangeCircularAdom;
class GMemberScalesRound;
class GMemberFrameRound;
class GMemberFrameRect;
class GMemberFrameSemiCircular;
class GMemberScalesTextRound;
class GMemberRangeLinearRect;
class GMemberRangeLinearAdom;
class GMemberScalesLine;
class GMemberScalesTextLine;
class GMemberNeedleMarkerLine;
class GMemberNeedleBarLine;
class GMbNeedleThermometer;
class GMbNumericalLed;

class CColorModes {
public:
    // Modes 0..12 are the library's colour styles.
    static constexpr int kModeCount = 13;

    explicit CColorModes(int modeCount = kModeCount) : m_modeCount(modeCount) {}
    CColorModes(const CColorModes&) = delete;
    CColorModes& operator=(const CColorModes&) = delete;
    virtual ~CColorModes() = default;

    virtual void SetMode(int mode) { m_mode = mode; }

    // Each does nothing for null. A mode outside 0..12 changes nothing
    // except where noted at the definitions.
    virtual void ApplyToCap(GMemberCap* member);
    virtual void ApplyToNeedleRound(GMemberNeedleRound* member);
    virtual void ApplyToMarkerRound(GMemberMarkerRound* member);
    // Counts every scale background band it is given, in every mode.
    virtual void ApplyToRangeRound(GMemberRangeRound* member);
    virtual void ApplyToRangeCircularAdom(GMbRangeCircularAdom* member);
    virtual void ApplyToScalesRound(GMemberScalesRound* member);
    // Round and capsule plates.
    virtual void ApplyToFrameRound(GMemberFrameRound* member);
    virtual void ApplyToFrameRect(GMemberFrameRect* member);
    virtual void ApplyToFrameSemiCircular(GMemberFrameSemiCircular* member);
    virtual void ApplyToScalesTextRound(GMemberScalesTextRound* member);
    virtual void ApplyToRangeLinearRect(GMemberRangeLinearRect* member);
    virtual void ApplyToRangeLinearAdom(GMemberRangeLinearAdom* member);
    virtual void ApplyToScalesLine(GMemberScalesLine* member);
    virtual void ApplyToScalesTextLine(GMemberScalesTextLine* member);
    // The three linear needles share one behaviour.
    virtual void ApplyToNeedleMarkerLine(GMemberNeedleMarkerLine* member);
    virtual void ApplyToNeedleBarLine(GMemberNeedleBarLine* member);
    virtual void ApplyToNeedleThermometer(GMbNeedleThermometer* member);
    virtual void ApplyToNumericalLed(GMbNumericalLed* member);

    // Every element of every layer, in order; nothing for null.
    void ApplyToRoot(GDataRoot* root);
    // Dispatch by type id. An element whose class does not match its type id
    // is left alone like an unknown kind.
    void ApplyToMember(GMember* member);

    int m_mode = 0;
    int m_modeCount;
    int m_rangeCounter = 0;

protected:
    // The linear needles' row, for any element with numbered presets.
    void ApplyLinearNeedleRow(GMember* member);
};

// Presets on rectangular or partial backgrounds: round plates become rounded
// rectangles with a ring.
class CColorModes_RectBg : public CColorModes {
public:
    void ApplyToFrameRound(GMemberFrameRound* member) override;
};

// Dials with two scales: a wider rim in the modes with a light bezel.
class CColorModes_DoubleScales : public CColorModes {
public:
    void ApplyToFrameRound(GMemberFrameRound* member) override;
};

} // namespace GGauge
