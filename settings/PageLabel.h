#pragma once
// The page of a text label: its position on the layer's grid, its rotation,
// its text and its font.

#include "model/LabelMember.h"
#include "settings/BoundPage.h"

class CDlgSetting_Label : public CBoundPage<GGauge::GMemberLabel> {
public:
    static constexpr UINT kTemplate = 264;
    CDlgSetting_Label();
};
