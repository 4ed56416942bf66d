#pragma once
// The option thumbnails of the plot pages. Grid styles, axis placements and
// line styles are each shown as a small plot of their own, drawn into the
// whole cell; the move directions are the two halves of the move-direction
// picture.

#include "settings/ElementOptions.h"
#include "widgets/OptionPicker.h"

#include <vector>

// The seven grid styles of a plot and "none" (7).
class CFuncPlotGridStyle : public CFuncElementOptions {
public:
    CFuncPlotGridStyle();
};

// Which way the curves of a time plot move: 1 (the picture's left half) and
// 0 (its right half), on a transparent cell.
class CFuncPlotMove : public CSelectOnePicture {
public:
    CFuncPlotMove();
    void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                     int key) override;

    const std::vector<int> m_ids{1, 0};
};

// Where an axis lies: 2 (top or left), 1 (centre line), 0 (bottom or right),
// shown on the X axis or, with the flag 1, on the Y axis.
class CFuncPlotAxesPlacement : public CFuncElementOptions {
public:
    explicit CFuncPlotAxesPlacement(int yAxis);
};

// A curve's line style: straight segments (0) and steps (1), each over the
// demonstration curve of its own style.
class CFuncPlotChannelStyle : public CFuncElementOptions {
public:
    CFuncPlotChannelStyle();
};
