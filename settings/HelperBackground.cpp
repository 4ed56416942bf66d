/*
 * Draws the fill and placement thumbnails and moves a fill between its settings block and the
 * panel's controls. Loading fills the controls without telling the parent; a user's change sends
 * the parent a message, and the edited values are then read back from the controls. The colour and
 * picture controls share the same places on the panel, so one set is hidden while the other shows.
 * In colour order 2 the two colours are exchanged on loading and exchanged back on reading, so the
 * block keeps its own order.
 */
#include "settings/HelperBackground.h"

#include "factories/ShellServices.h"
#include "model/SettingBlocks.h"
#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/StringFormat.h"
#include "rendering/GFill.h"
#include "rendering/ShapesPlain.h"
#include "resources/PictureIds.h"

#include <memory>

namespace {

constexpr int kCustomButtonId = 11001;
constexpr int kCaptionColor = 1002;
constexpr int kCaptionGradient = 1003;

// A new w x h option picture (null when none can be made) and a graphics on it.
std::unique_ptr<GPictureHolder> NewOptionPicture(int w, int h, std::unique_ptr<Gdiplus::Graphics>& g)
{
    // On failure the half-made holder is freed here and the caller's g, passed in empty, stays
    // empty, so a caller only has to skip the option.
    auto holder = std::make_unique<GPictureHolder>();
    if (!holder->CreateBitmap(nullptr, w, h))
        return nullptr;
    g.reset(holder->CreateGraphics(0));
    if (!g)
        return nullptr;
    return holder;
}

void SetCaption(CWnd* panel, const wchar_t* text)
{
    // Before the panel has a window this does nothing.
    if (panel->m_hWnd)
        ::SetWindowTextW(::GetDlgItem(panel->m_hWnd, kCaptionColor), text);
}

void ShowChild(CWnd* panel, int id, bool show)
{
    if (HWND child = ::GetDlgItem(panel->m_hWnd, id))
        ::ShowWindow(child, show ? SW_SHOW : SW_HIDE);
}

void ShowWnd(CWnd& wnd, bool show)
{
    // A control that has not been created yet is passed over.
    if (wnd.m_hWnd)
        wnd.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

// --- CFuncGraduatedFill ---------------------------------------------------------------

CFuncGraduatedFill::CFuncGraduatedFill(Gdiplus::ARGB colorA, Gdiplus::ARGB colorB, int colorOrder, int noFillOffered)
    : m_colorOrder(colorOrder), m_noFillOffered(noFillOffered), m_colorA(colorA), m_colorB(colorB)
{
    m_margin = 6;
    m_columns = 4;
    m_cellWidth = 56;
    m_cellHeight = 50;
    m_pictureWidth = 36;
    m_pictureHeight = 36;
}

void CFuncGraduatedFill::RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int w, int h, int)
{
    IFactoryShell* shell = GetFactoryShell();
    // With no shell or no texture the tiling is skipped and the fill is drawn straight onto the
    // new bitmap.
    Gdiplus::Image* checker = shell ? shell->GetThumbnailTexture() : nullptr;
    for (int type : kFillTypes) {
        std::unique_ptr<Gdiplus::Graphics> g;
        std::unique_ptr<GPictureHolder> picture = NewOptionPicture(w, h, g);
        if (!picture)
            continue;
        // Transparent colours show the checkerboard.
        if (checker) {
            Gdiplus::TextureBrush tiles(checker, Gdiplus::WrapModeTile);
            g->FillRectangle(&tiles, 0, 0, w, h);
        }
        Gdiplus::ARGB first = m_colorA, second = m_colorB;
        // In colour order 2 the linear kinds are drawn with their colours exchanged, the others as
        // stored. With red and blue stored, type 1 runs from m_color1 blue to m_color2 red, while
        // type 0 keeps red as m_color1.
        const bool linear = type == 1 || type == 3 || type == 4 || type == 5;
        if (m_colorOrder == 2 && linear)
            std::swap(first, second);
        GaugeV3::GFill fill(type, nullptr);
        fill.m_color1 = first;
        fill.m_color2 = second;
        // Colour order 1 draws with a transposed copy, which must live until FillPath is done. If
        // no copy comes back, the untransposed fill is used.
        std::unique_ptr<GaugeV3::GFill> turned(m_colorOrder == 1 ? fill.CloneTransposed() : nullptr);
        GaugeV3::GFill& used = turned ? *turned : fill;
        Gdiplus::RectF box(0, 0, float(w), float(h));
        GaugeV3::GShapeRect shape(box);
        Gdiplus::GraphicsPath path;
        shape.AddToPath(&path);
        used.FillPath(g.get(), &path, box);
        pictures.push_back(picture.release());
        ids.push_back(type);
    }
    // The no-fill cell comes last and lies on plain white, without the checkerboard.
    if (m_noFillOffered) {
        std::unique_ptr<Gdiplus::Graphics> g;
        if (std::unique_ptr<GPictureHolder> picture = NewOptionPicture(w, h, g)) {
            Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
            g->FillRectangle(&white, 0, 0, w, h);
            DrawEmptyOptionPicture(g.get(), w, h);
            pictures.push_back(picture.release());
            ids.push_back(kNoFill);
        }
    }
}

// --- CFuncPicturePos ------------------------------------------------------------------

CFuncPicturePos::CFuncPicturePos()
{
    m_margin = 10;
    m_columns = 2;
    m_cellWidth = 196;
    m_cellHeight = 81;
    m_pictureWidth = 180;
    m_pictureHeight = 71;
}

void CFuncPicturePos::RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int w, int h, int key)
{
    for (int id : m_ids) {
        if (key != SELECT_ONE_ALL && key != id)
            continue;
        std::unique_ptr<Gdiplus::Graphics> g;
        std::unique_ptr<GPictureHolder> picture = NewOptionPicture(w, h, g);
        if (!picture)
            continue;
        Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
        g->FillRectangle(&white, 0, 0, w, h);
        g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        // Any id other than 100 is drawn as stretch. A picture that fails to load still leaves a
        // cell with its caption.
        std::unique_ptr<Gdiplus::Bitmap> sample(
            LoadPngResourceChecked(id == 100 ? IDB_PLACEMENT_FIT : IDB_PLACEMENT_STRETCH));
        const wchar_t* caption = id == 100 ? L"适应" : L"拉伸";
        Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
        Gdiplus::StringFormat centred;
        centred.SetAlignment(Gdiplus::StringAlignmentCenter);
        centred.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        // Without a sample, 97 x 67 stands in for its size, so the caption keeps its place. The
        // height is a divisor below and must not be zero.
        int sw = sample ? int(sample->GetWidth()) : 97, sh = sample ? int(sample->GetHeight()) : 67;
        if (sh <= 0)
            sh = 67;
        // The height alone selects the layout: this class's own picture height of 71 takes the
        // first branch, a cell of 49 or less the second.
        if (h > 49) {
            // The pop-up grid's cell: the sample at its own size, caption beside it.
            if (sample)
                g->DrawImage(sample.get(), 2, 2, sw, sh);
            Gdiplus::Font font(L"Tahoma", 12);
            // The text box is centred on the space right of the sample. With w 180 and sw 97 the
            // centre is 138.5, midway between 97 and 180, so the box starts at 38.5.
            Gdiplus::RectF around(float(w + sw) / 2 - 100, float(h) / 2 - 50, 200, 100);
            g->DrawString(caption, -1, &font, around, &centred, &black);
        } else {
            // The button: the sample scaled to the cell's height.
            int dh = h - 4, dw = sw * dh / sh;
            // Two pixels stay free above and below. For h 28 and a 97 x 67 sample, dh is 24 and dw
            // is 97 * 24 / 67 = 34; multiplying first keeps the integer division from losing the
            // ratio.
            if (sample) {
                auto mode = g->GetSmoothingMode();
                g->SetSmoothingMode(Gdiplus::SmoothingModeDefault);
                g->SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
                g->DrawImage(sample.get(), 3, 2, dw, dh);
                g->SetSmoothingMode(mode);
            }
            Gdiplus::Font font(L"Tahoma", 9);
            Gdiplus::RectF around(float(w + dw) / 2 - 100, float(h) / 2 - 50, 200, 100);
            g->DrawString(caption, -1, &font, around, &centred, &black);
        }
        pictures.push_back(picture.release());
        ids.push_back(id);
    }
}

// --- CDlgHelper_Background ------------------------------------------------------------

CDlgHelper_Background::CDlgHelper_Background() : CDlgSettingBase(kTemplate) {}

// Both pickers arrive at one handler, while a colour change comes through the virtual
// OnColorChanged declared by the base class.
BEGIN_MESSAGE_MAP(CDlgHelper_Background, CDlgSettingBase)
ON_MESSAGE(WM_SELECT_ONE_CHANGED, &CDlgHelper_Background::OnPickerChanged)
ON_MESSAGE(WM_BUTTON_CLICKED, &CDlgHelper_Background::OnButtonClicked)
END_MESSAGE_MAP()

BOOL CDlgHelper_Background::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    RECT r1 = PlaceholderRect(242), r2 = PlaceholderRect(243), r3 = PlaceholderRect(244);
    m_color1.Create(r1, this, 1002);
    m_color1.m_color = 0xFF000000;
    m_color2.Create(r2, this, 1003);
    m_color2.m_color = 0xFF000000;
    // The gradient picker starts without a provider because its thumbnails depend on the colours,
    // which come with the first load. The placement thumbnails do not, so that picker gets its
    // provider at once.
    m_gradient.Create(RECT{r3.left, r3.top, r3.left + 28, r3.top + 28}, nullptr, this, TRUE);
    m_placement.Create(RECT{r1.left, r1.top, r1.left + 80, r1.top + 28}, new CFuncPicturePos, this, FALSE);
    CreateTextCartoonButton(m_custom, L"自定义图片...", this, RECT{r3.left, r3.top + 3, r3.left + 110, r3.top + 26});
    // Colour mode to start with.
    ShowColorControls(true);
    m_custom.SetDisabled(TRUE);
    SetCaption(this, L"颜色");
    // These flags must agree with the controls shown above, because ShowPictureMode compares
    // against them to decide whether anything has to change.
    m_pictureMode = 0;
    m_userPicture = 0;
    m_repaintList = {&m_color1, &m_color2, &m_gradient, &m_placement};
    return TRUE;
}

void CDlgHelper_Background::ShowColorControls(bool show)
{
    // Only the visibility and the first caption change here; m_pictureMode is kept by
    // ShowPictureMode. The first caption serves both modes with a different text, the second
    // belongs to the gradient alone and is hidden with it.
    ShowWnd(m_color1, show);
    ShowWnd(m_color2, show);
    ShowWnd(m_gradient, show);
    ShowChild(this, kCaptionGradient, show);
    ShowWnd(m_placement, !show);
    ShowWnd(m_custom, !show);
    SetCaption(this, show ? L"颜色" : L"位置");
}

void CDlgHelper_Background::NewGradientProvider(Gdiplus::ARGB a, Gdiplus::ARGB b)
{
    // The provider holds its own copies of the colours and of m_colorOrder, so each colour change
    // needs a new one, and the order must be set before this call. Callers then set the selected
    // id and update the pictures again.
    m_gradient.SetProvider(new CFuncGraduatedFill(a, b, m_colorOrder, m_noFillOffered));
    m_gradient.UpdatePictures(TRUE);
}

void CDlgHelper_Background::LoadFill(const GGauge::FillHelper& fill, int colorOrder)
{
    // Every control is loaded whatever the mode: a later Apply reads them
    // all, and a control skipped here would hand a value left over from the
    // element shown before to this one. Only the caption follows the mode.
    m_colorOrder = colorOrder;
    // In order 2, a block with red and blue shows blue in m_color1 and red in m_color2; FillColor1
    // then reads m_color2 and returns red. The provider gets the colours unexchanged because it
    // does its own exchange.
    m_color1.m_color = colorOrder == 2 ? fill.m_color2 : fill.m_color1;
    m_color2.m_color = colorOrder == 2 ? fill.m_color1 : fill.m_color2;
    NewGradientProvider(fill.m_color1, fill.m_color2);
    m_gradient.m_selectedId = fill.m_fillType;
    m_placement.m_selectedId = fill.m_pictureMode;
    // Both faces, so that a style switch shows the right one at once.
    m_gradient.UpdatePictures(FALSE);
    m_placement.UpdatePictures(FALSE);
    SetCaption(this, fill.m_pictureFlag ? L"位置" : L"颜色");
}

void CDlgHelper_Background::StoreFill(GGauge::FillHelper& fill, bool withPlacement) const
{
    fill.m_color1 = FillColor1();
    fill.m_color2 = FillColor2();
    fill.m_fillType = FillType();
    // Without placement, the block's m_pictureMode keeps the value it had.
    if (withPlacement)
        fill.m_pictureMode = PicturePlacement();
}

void CDlgHelper_Background::LoadColors(Gdiplus::ARGB color1, Gdiplus::ARGB color2, int fillType)
{
    // An order of 2 left by an earlier LoadFill would make the getters return these colours
    // exchanged.
    m_colorOrder = 0;
    m_color1.m_color = color1;
    m_color2.m_color = color2;
    NewGradientProvider(color1, color2);
    m_gradient.m_selectedId = fillType;
    m_gradient.UpdatePictures(FALSE);
    SetCaption(this, L"颜色");
}

void CDlgHelper_Background::ShowPictureMode(bool picture, bool customEnabled)
{
    // A change of mode swaps the control sets and sets the button outright. Within picture mode
    // only a changed customEnabled touches the button: after (true, false), a call with (true,
    // true) just enables it.
    if (picture != (m_pictureMode != 0)) {
        ShowColorControls(!picture);
        m_custom.SetDisabled(picture && customEnabled ? FALSE : TRUE);
    } else if (picture && customEnabled != (m_userPicture != 0)) {
        m_custom.SetDisabled(customEnabled ? FALSE : TRUE);
    }
    // Both are recorded in colour mode too, where the button stays disabled whatever customEnabled
    // says.
    m_pictureMode = picture ? 1 : 0;
    m_userPicture = customEnabled ? 1 : 0;
}

// SendMessage returns only after the parent has handled the message, so the controls must already
// hold the new values. The panel's pointer tells the parent which panel changed.
void CDlgHelper_Background::NotifyParent()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_BACKGROUND_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CDlgHelper_Background::OnColorChanged(WPARAM, LPARAM)
{
    const Gdiplus::ARGB c1 = FillColor1(), c2 = FillColor2();
    // The picked kind is read before the provider is replaced and set again afterwards, so it
    // survives a colour change. The parent is told last, once the thumbnails match the colours.
    const int selected = m_gradient.m_selectedId;
    NewGradientProvider(c1, c2);
    m_gradient.m_selectedId = selected;
    m_gradient.UpdatePictures(FALSE);
    if (m_gradient.m_hWnd)
        m_gradient.InvalidateRect(nullptr, TRUE);
    SetCaption(this, L"颜色");
    NotifyParent();
    return 0;
}

LRESULT CDlgHelper_Background::OnPickerChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}

LRESULT CDlgHelper_Background::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CWnd*>(wParam);
    // The message carries a window pointer, not an id, so the id is taken from its window.
    // Choosing the file is left to the parent, which gets a message of its own instead of the
    // change notice.
    if (button && button->m_hWnd && ::GetDlgCtrlID(button->m_hWnd) == kCustomButtonId)
        ::SendMessageW(::GetParent(m_hWnd), WM_CUSTOM_PICTURE, 0, 0);
    return 0;
}
