#pragma once
// The page of a thermometer: where the column lies against the scale line,
// the tube width W1 and bulb diameter W2, how far the tube reaches beyond
// the scale (H1) and the bulb below it (H2), the offset, the border, the
// column's fill and the tube's background. A small fixed picture explains
// the four measures.
//
// Every change the page's controls report goes to ApplyAll, which records
// the one command; Apply, where the framework's other hooks end, does
// nothing here.

#include "model/NeedlesLinear.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"
#include "widgets/PreviewPane.h"

// The three placements of the column against the scale line.
class CFuncLinearThermometerPlacement : public CFuncElementOptions {
public:
    CFuncLinearThermometerPlacement();
};

class CDlgSetting_Needle_Line_Thermometer : public CBoundPage<GGauge::GMbNeedleThermometer> {
public:
    static constexpr UINT kTemplate = 271;
    CDlgSetting_Needle_Line_Thermometer();

    void Apply() override {}
    // Clones the thermometer, writes every control into the copy and records
    // one command (none when nothing changed).
    virtual void ApplyAll();

    CPreviewControl m_preview;

protected:
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
