#pragma once
// The pages of the scale labels, the numbers written at the major ticks:
// along a straight scale (placement by the track's middle line, offset) and
// around a circle (rotation and placement as one choice, radius, and the
// first and last label switches). Both edit the decimals and the font.
//
// The labels' segment count is kept with their settings but never shown:
// neither page has a control for it, so it passes through every edit as it
// stands.

#include "model/Scales.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// Labels above, on or below the track's middle line (left, on, right when
// vertical), with the line over them.
class CFuncLineScalesTextPlacement : public CFuncElementOptions {
public:
    explicit CFuncLineScalesTextPlacement(bool vertical);
    int m_vertical = 0;
};

// Twelve cells, one row per placement (inside, on, outside the circle), one
// column per rotation mode: the option code of ScalesTextRoundOption.
class CFuncScalesTextCircular : public CFuncElementOptions {
public:
    CFuncScalesTextCircular();
};

// The circular labels' option: rotation mode + 4 x placement.
constexpr int ScalesTextRoundOption(int rotationMode, int placement)
{
    return rotationMode + 4 * placement;
}
// The rotation mode and placement of an option. The labels' own pair is kept
// when it already gives the option, so that an edit of something else never
// rewrites a pair the picker cannot show.
void SetScalesTextRoundOption(GGauge::GMemberScalesTextRound& labels, int option);

class CDlgSetting_ScalesText_Line : public CBoundPage<GGauge::GMemberScalesTextLine> {
public:
    static constexpr UINT kTemplate = 269;
    CDlgSetting_ScalesText_Line();
};

class CDlgSetting_ScalesText_Round : public CBoundPage<GGauge::GMemberScalesTextRound> {
public:
    static constexpr UINT kTemplate = 257;
    CDlgSetting_ScalesText_Round();
};
