/*
 * Two tables list the editable rows of the picture knob and the drawn knob, and each page class
 * hands its table to CBoundPage. The drawn knob's page adds nothing to its table. The picture
 * knob's page overrides the style pick, because a user picture has to be chosen before the style
 * can be applied; a cancelled or refused pick puts the picker back on the knob's stored style. The
 * style pickers build small sample knobs as their thumbnails.
 */
#include "settings/PageKnobs.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMbImageKnob;
using GGauge::GMbKnob;

// Both page tables use these three ids, so the dialog templates 280 and 272 must agree on them.
constexpr int kStylePicker = 232;
constexpr int kRadius = 230;
constexpr int kFill = 245;

// The radius in percent of the layer's size unit.
constexpr NumberLimits kRadiusLimits = Limits(1).Clamp(0, 500).Slider(105, 10, 50);

// Leaves a tenth of the height free above and below. A 60 by 60 thumbnail gets a layer at y 6, 60
// wide and 48 high.
void KnobThumbnailLayer(GGauge::GGroupLayerEx& layer, int, int w, int h)
{
    layer.m_pixelRect = Gdiplus::RectF(0, 0.1f * float(h), float(w), 0.8f * float(h));
}

// Seventeen ids: the built-in styles 0 to 15, then the user's picture as the last one.
std::vector<int> ImageKnobStyleIds()
{
    std::vector<int> ids;
    for (int style = 0; style <= 15; ++style)
        ids.push_back(style);
    ids.push_back(CFuncElementOptions::kUserPictureOption);
    return ids;
}

// --- picture knob ----------------------------------------------------------

using ImageKnobRow = Rows<GMbImageKnob>;

GGauge::GObject* SampleImageKnob(GGauge::GDataRoot& root, int)
{
    auto* knob = AddInOwnLayer<GMbImageKnob>(root);
    knob->SetStyle(5);
    knob->m_size = 38.5;
    knob->m_fill.m_fillType = 4;
    knob->m_fill.m_color1 = 0xFF2A6F3C;
    knob->m_fill.m_color2 = 0xFFE0C080;
    knob->m_fill.m_pictureMode = 101;
    return knob;
}

// LoadMore is what enables or disables the fill panel, so the reload after an edit lets the panel
// follow a pick that switches between a built-in style and the user's picture. The designated
// initialisers have to stay in the member order of PageTable.
const PageTable<GMbImageKnob> kImageKnobPage = {
    .templateId = CDlgSetting_ImageKnob::kTemplate,
    // Apply hands a chosen picture over with the picked style; the page's
    // own pick dispatch stands in for the style-picked switch.
    .pictureStyle = PictureStyle::Plain,
    .styleKindOnLoad = false,
    .rows =
        {
            ImageKnobRow::StylePicker(kStylePicker, [](GMbImageKnob&, const PageContext&) { return new CFuncImageKnobStyle; }),
            ImageKnobRow::Number(kRadius, &GMbImageKnob::m_size, kRadiusLimits),
            ImageKnobRow::Background(kFill, &GMbImageKnob::m_fill),
        },
    .sample = &SampleImageKnob,
    // The panel is enabled for the user's picture only.
    .reloadAfterEdit = true,
};

// --- drawn knob --------------------------------------------------------------

using KnobRow = Rows<GMbKnob>;

// The preset comes first so that the assignments after it win over whatever it wrote.
GGauge::GObject* SampleKnob(GGauge::GDataRoot& root, int)
{
    auto* knob = AddInOwnLayer<GMbKnob>(root);
    knob->ApplyPreset(1);
    knob->SetStyle(2); // the blue parts with the light style's shapes
    knob->m_size = 41.5;
    knob->m_body.m_border.m_style = 2;
    knob->m_body.m_border.m_width = 1.5f;
    knob->m_body.m_border.m_color = 0xFF803020;
    knob->m_body.m_fill.m_fillType = 6;
    knob->m_handle.m_fill.m_color2 = 0xFF20A040;
    knob->m_inner.m_fill.m_fillType = 5;
    return knob;
}

// The part fills show their second colour first.
const KnobRow::BackgroundOptions kPartFill = {.colorOrder = 2, .writesPlacement = false};

// The border and the fills sit inside the knob's parts, where a plain member pointer cannot reach,
// so these rows use lambdas that return a reference to the part's own setting. Fill ids 245, 246
// and 247 stand for the body, the handle and the inner part.
const PageTable<GMbKnob> kKnobPage = {
    .templateId = CDlgSetting_Knob::kTemplate,
    // A pick stores the style number only: the parts keep their colours.
    .pictureStyle = PictureStyle::None,
    .rows =
        {
            KnobRow::StylePicker(kStylePicker, [](GMbKnob&, const PageContext&) { return new CFuncKnobStyle; }),
            KnobRow::Number(kRadius, &GMbKnob::m_size, kRadiusLimits),
            KnobRow::Border(254, [](GMbKnob& k) -> GGauge::GBorderSetting& { return k.m_body.m_border; }),
            KnobRow::Background(kFill, [](GMbKnob& k) -> GGauge::FillHelper& { return k.m_body.m_fill; }, kPartFill),
            KnobRow::Background(246, [](GMbKnob& k) -> GGauge::FillHelper& { return k.m_handle.m_fill; }, kPartFill),
            KnobRow::Background(247, [](GMbKnob& k) -> GGauge::FillHelper& { return k.m_inner.m_fill; }, kPartFill),
        },
    .sample = &SampleKnob,
};

} // namespace

// Takes the kind of a style as GetStyleKind reports it, not the style id. Any kind other than 1 or
// 2, 0 and negatives included, is refused.
KnobStylePick KnobStylePickFor(int styleKind)
{
    switch (styleKind) {
    case 1: return KnobStylePick::Apply;
    case 2: return KnobStylePick::ChoosePicture;
    default: return KnobStylePick::Refuse;
    }
}

// The maker runs with a style id and returns a newly allocated knob, which it does not keep. The
// size 45 is a radius in percent, so the knob spans 90 percent of the size unit.
CFuncImageKnobStyle::CFuncImageKnobStyle()
    : CFuncElementOptions(Grid{10, 5, 76, 68, 60, 60}, ImageKnobStyleIds(), &KnobThumbnailLayer,
                          [](int style) -> GGauge::GMember* {
                              auto* knob = new GMbImageKnob;
                              knob->SetStyle(style);
                              knob->m_size = 45;
                              return knob;
                          })
{
}

// The maker uses ApplyPreset, so a thumbnail shows a style in its preset's colours, while a pick
// on the page changes the number and leaves the knob's own colours alone.
CFuncKnobStyle::CFuncKnobStyle()
    : CFuncElementOptions(Grid{10, 3, 116, 102, 96, 96}, {0, 1, 2}, &KnobThumbnailLayer,
                          [](int style) -> GGauge::GMember* {
                              auto* knob = new GMbKnob;
                              knob->ApplyPreset(style);
                              knob->m_size = 45;
                              return knob;
                          })
{
}

CDlgSetting_ImageKnob::CDlgSetting_ImageKnob() : CBoundPage(kImageKnobPage) {}

BOOL CDlgSetting_ImageKnob::OnInitDialog()
{
    CBoundPage::OnInitDialog();
    ShowPictureMode(true, true);
    return TRUE;
}

void CDlgSetting_ImageKnob::LoadMore(GGauge::GMbImageKnob& knob)
{
    // EnableWindow and the caption change need an existing window, so nothing is done until the
    // panel has one.
    if (!m_background.m_hWnd)
        return;
    // This one test decides both the picture mode's second argument and whether the panel accepts
    // input.
    const bool own = knob.m_style == GGauge::STYLE_USER_PICTURE;
    m_background.ShowPictureMode(true, own);
    m_background.EnableWindow(own ? TRUE : FALSE);
    ::SetWindowTextW(::GetDlgItem(m_background.m_hWnd, CDlgHelper_Background::kFirstCaption), L"位置");
    m_background.Refresh();
}

// Reads the style back from the selected knob, which undoes a pick that was not applied. Without a
// selected picture knob the picker keeps its id and is only repainted.
void CDlgSetting_ImageKnob::ShowKnobStyle()
{
    if (auto* knob = dynamic_cast<GGauge::GMbImageKnob*>(page_binding::RegistrySelection())) {
        m_stylePicker.m_selectedId = knob->m_style;
        m_stylePicker.UpdatePictures(FALSE);
    }
    if (m_stylePicker.m_hWnd)
        m_stylePicker.InvalidateRect(nullptr, TRUE);
}

LRESULT CDlgSetting_ImageKnob::OnSelectOneChanged(WPARAM wParam, LPARAM lParam)
{
    auto* picker = reinterpret_cast<CBtnSelectOne*>(wParam);
    auto* knob = dynamic_cast<GGauge::GMbImageKnob*>(page_binding::RegistrySelection());
    // Messages from another picker, or with no picture knob selected, take the base page's usual
    // route.
    if (picker != &m_stylePicker || !knob)
        return CBoundPage::OnSelectOneChanged(wParam, lParam);
    // The knob still holds its old style here; only the picker's id has moved. That is why
    // ShowKnobStyle can restore the picker from the knob.
    switch (KnobStylePickFor(knob->GetStyleKind(picker->m_selectedId))) {
    case KnobStylePick::Apply: Apply(); break;
    case KnobStylePick::ChoosePicture: {
        auto* holder = new GPictureHolder;
        // The page gets the holder before the chooser fills it, so that Apply finds the picture
        // there. Nothing in this method deletes the holder.
        SetPendingPicture(holder);
        if (ChooseUserPicture(holder, this)) {
            Apply(); // the picture becomes the style, the holder goes
        } else {
            // Cancelled or unreadable: the picker must not keep the user's
            // cell, or the next edit would make this a user-picture knob.
            SetPendingPicture(nullptr);
            ShowKnobStyle();
        }
        break;
    }
    case KnobStylePick::Refuse: ShowKnobStyle(); break;
    }
    return 0;
}

CDlgSetting_Knob::CDlgSetting_Knob() : CBoundPage(kKnobPage) {}

CDlgSettingBase* NewImageKnobPage()
{
    return new CDlgSetting_ImageKnob;
}

CDlgSettingBase* NewKnobPage()
{
    return new CDlgSetting_Knob;
}
