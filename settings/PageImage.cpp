#include "settings/PageImage.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMbImage;
using Row = Rows<GMbImage>;

constexpr int kPicturePanel = 255;
constexpr int kMaskPanel = 248;

GGauge::GObject* SampleImage(GGauge::GDataRoot& root, int)
{
    auto* image = AddInOwnLayer<GMbImage>(root);
    image->ApplyPreset(0); // the built-in landscape as the user's picture
    image->m_fill.m_pictureMode = 101;
    image->m_fill.m_color1 = 0xFF336699;
    image->m_fill.m_color2 = 0xFFCC8844;
    image->m_mask.m_enabled = 1;
    static_cast<Gdiplus::RectF&>(image->m_mask.m_maskRect) = Gdiplus::RectF(15, 25, 55, 45);
    return image;
}

const PageTable<GMbImage> kImagePage = {
    .templateId = CDlgSetting_Image::kTemplate,
    // The picture is always the user's: a chosen file becomes the style, the
    // panel never leaves picture mode.
    .pictureStyle = PictureStyle::Plain,
    .styleKindOnLoad = false,
    .maskProtocol = true,
    .rows =
        {
            Row::Background(kPicturePanel, &GMbImage::m_fill),
            Row::Mask(kMaskPanel, &GMbImage::m_mask),
        },
    .sample = &SampleImage,
};

} // namespace

CDlgSetting_Image::CDlgSetting_Image() : CBoundPage(kImagePage) {}

BOOL CDlgSetting_Image::OnInitDialog()
{
    CBoundPage::OnInitDialog();
    ShowPictureMode(true, true);
    if (RowControl* mask = ControlOf(kMaskPanel); mask && mask->mask && mask->mask->m_hWnd)
        mask->mask->EnableControls(TRUE);
    return TRUE;
}

void CDlgSetting_Image::LoadMore(GGauge::GMbImage&)
{
    // Whatever the fill says, the caption names the placement.
    if (m_background.m_hWnd)
        ::SetWindowTextW(::GetDlgItem(m_background.m_hWnd, CDlgHelper_Background::kFirstCaption), L"位置");
}

CDlgSettingBase* NewImagePage()
{
    return new CDlgSetting_Image;
}
