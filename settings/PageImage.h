#pragma once
// The page of a picture element: the picture the user chose (the panel's
// "自定义图片..." button), how it is placed (fit or stretch) and its mask.
// The background panel stays in picture mode; there is no style picker and
// no border.

#include "model/PictureMember.h"
#include "settings/BoundPage.h"

class CDlgSetting_Image : public CBoundPage<GGauge::GMbImage, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 283;
    CDlgSetting_Image();

protected:
    BOOL OnInitDialog() override;
    void LoadMore(GGauge::GMbImage& image) override;
};
