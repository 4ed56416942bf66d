/*
 * Edits a mask rectangle through two cooperating windows, a panel with an on/off box and the
 * pop-up editor it opens. Both keep a committed rectangle, the state before a change, and a
 * current one. A drag or a typed number updates the editor's pair first; the editor then messages
 * the panel, which copies what it needs and sends its own message to its parent. The messages are
 * synchronous and carry the sender's pointer, so each receiver reads the values straight from the
 * sender. StoreMask finally writes the two rectangles to two different masks.
 */
#include "settings/HelperMask.h"

#include "model/GDataRoot.h"
#include "model/GGroup.h"
#include "model/MaskHelper.h"
#include "settings/EditLimits.h"
#include "widgets/PopWnd.h"

#include <cmath>
#include <memory>

namespace {

// Expects four floats in the order x, y, width, height. It does not check for null; the message
// handlers do that before they call it.
Gdiplus::RectF FromFloats(const float* r)
{
    return Gdiplus::RectF(r[0], r[1], r[2], r[3]);
}

// The editor the pop-up host shows for a mask panel.
// Returns a new object; the pop-up host owns it.
CWnd* MakeMaskEditor(CPopWnd& host, CWnd* panel)
{
    auto* mask = dynamic_cast<CDlgHelper_Mask*>(panel);
    if (!mask)
        return nullptr;
    // The unique_ptr deletes the editor if its window cannot be created; release() hands it over
    // only once it is set up.
    auto editor = std::make_unique<CDlgPop_Mask>();
    if (!editor->Create(CDlgPop_Mask::kTemplate, &host))
        return nullptr;
    editor->MoveWindow(3, 21, 483, 286);
    editor->ShowWindow(SW_SHOW);
    // Must follow Create, since the position control and the edits get their windows during it.
    // The panel is passed as the owner that receives the rectangle messages.
    editor->SetMaskRect(mask->m_area, mask->m_committed, mask);
    return editor.release();
}

} // namespace

// --- CDlgHelper_Mask -------------------------------------------------------------------

CDlgHelper_Mask::CDlgHelper_Mask() : CDlgSettingBase(kTemplate) {}

BEGIN_MESSAGE_MAP(CDlgHelper_Mask, CDlgSettingBase)
ON_BN_CLICKED(CDlgHelper_Mask::kOnBox, &CDlgHelper_Mask::OnBoxClicked)
ON_MESSAGE(WM_BUTTON_CLICKED, &CDlgHelper_Mask::OnButtonClicked)
ON_MESSAGE(WM_MASK_RECT_CHANGED, &CDlgHelper_Mask::OnRectChanged)
ON_MESSAGE(WM_MASK_RECT_CHANGING, &CDlgHelper_Mask::OnRectChanging)
END_MESSAGE_MAP()

BOOL CDlgHelper_Mask::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    RECT r = PlaceholderRect(1006);
    CreateTextCartoonButton(m_settings, L"设置", this, RECT{r.left, r.top + 3, r.left + 110, r.top + 26});
    if (CWnd* box = GetDlgItem(kOnBox))
        m_repaintList.push_back(box);
    m_repaintList.push_back(&m_settings);
    return TRUE;
}

void CDlgHelper_Mask::LoadMask(const GGauge::MaskHelper& mask, GGauge::GGroup* layer)
{
    SetBoxChecked(this, kOnBox, mask.m_enabled != 0);
    GGauge::GDataRoot* root = layer ? layer->GetRoot() : nullptr;
    m_area = root ? root->GetBounds() : Gdiplus::RectF();
    // Both start equal, so a change of the on/off box alone makes StoreMask write the same
    // rectangle to both masks.
    m_committed = m_current = mask.m_maskRect;
    m_settings.SetDisabled(mask.m_enabled ? FALSE : TRUE);
}

void CDlgHelper_Mask::StoreMask(GGauge::MaskHelper& selected, GGauge::MaskHelper& edited, GGauge::GGroup* layer)
{
    // Only the RectF part of the mask's rectangle is assigned. If a drag moved X from 10 to 15,
    // the selected mask gets 10 back and the edited one gets 15; the reload then sets both of the
    // panel's rectangles to 15.
    static_cast<Gdiplus::RectF&>(selected.m_maskRect) = m_committed;
    static_cast<Gdiplus::RectF&>(edited.m_maskRect) = m_current;
    edited.m_enabled = MaskOn();
    LoadMask(edited, layer);
}

void CDlgHelper_Mask::EnableControls(BOOL enable)
{
    enable = enable ? 1 : 0;
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    EnableWindow(enable);
    // The button needs both the panel and the box: enabling the panel while the box is clear
    // leaves it disabled.
    m_settings.SetDisabled(enable && IsBoxChecked(this, kOnBox) ? FALSE : TRUE);
    RepaintChild(this, 0xFFFF);
}

void CDlgHelper_Mask::OnBoxClicked()
{
    bool on = FlipBoxOnClick(this, kOnBox);
    m_settings.SetDisabled(on ? FALSE : TRUE);
    ::SendMessageW(::GetParent(m_hWnd), WM_MASK_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CDlgHelper_Mask::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CWnd*>(wParam);
    // Clicks from other buttons, and clicks while the mask's button is disabled, open nothing.
    if (button != &m_settings || m_settings.m_bDisabled)
        return 0;
    // The factory is a static setting of CPopWnd and not one of this panel, so it is set before
    // each Open.
    CPopWnd::SetHostedFactory(&MakeMaskEditor);
    CPopWnd::Open(this, L"挡板");
    return 0;
}

LRESULT CDlgHelper_Mask::OnRectChanging(WPARAM wParam, LPARAM)
{
    // Only the current rectangle is taken during a drag; the committed one comes with
    // WM_MASK_RECT_CHANGED at its end.
    if (auto* editor = reinterpret_cast<CDlgPop_Mask*>(wParam))
        m_current = editor->m_current;
    ::SendMessageW(::GetParent(m_hWnd), WM_MASK_CHANGING, reinterpret_cast<WPARAM>(this), 0);
    return 0;
}

LRESULT CDlgHelper_Mask::OnRectChanged(WPARAM wParam, LPARAM)
{
    if (auto* editor = reinterpret_cast<CDlgPop_Mask*>(wParam)) {
        m_committed = editor->m_committed;
        m_current = editor->m_current;
    }
    ::SendMessageW(::GetParent(m_hWnd), WM_MASK_CHANGED, reinterpret_cast<WPARAM>(this), 0);
    return 0;
}

// --- CDlgPop_Mask ----------------------------------------------------------------------

CDlgPop_Mask::CDlgPop_Mask() : CDlgSettingBase(kTemplate) {}

BEGIN_MESSAGE_MAP(CDlgPop_Mask, CDlgSettingBase)
ON_MESSAGE(WM_POSITION_DRAG_START, &CDlgPop_Mask::OnDragStart)
ON_MESSAGE(WM_POSITION_CHANGING, &CDlgPop_Mask::OnPositionChanging)
ON_MESSAGE(WM_POSITION_CHANGED, &CDlgPop_Mask::OnPositionChanged)
END_MESSAGE_MAP()

void CDlgPop_Mask::DoDataExchange(CDataExchange* pDX)
{
    CDlgSettingBase::DoDataExchange(pDX);
    DDX_Control(pDX, 257, m_x);
    DDX_Control(pDX, 258, m_y);
    DDX_Control(pDX, 259, m_w);
    DDX_Control(pDX, 260, m_h);
}

BOOL CDlgPop_Mask::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    m_position.Create(this, PlaceholderRect(206), kPositionId);
    for (CFloatEdit* edit : {&m_x, &m_y, &m_w, &m_h})
        SetEditLimits(*edit, Limits(1));
    m_repaintList = {&m_position, &m_x, &m_y, &m_w, &m_h};
    return TRUE;
}

void CDlgPop_Mask::ShowRect(const Gdiplus::RectF& r)
{
    LoadRectToFloatEdits({&m_x, &m_y, &m_w, &m_h}, r);
}

void CDlgPop_Mask::SetMaskRect(const Gdiplus::RectF& area, const Gdiplus::RectF& mask, CWnd* owner)
{
    // Cuts a size to whole units, so 199.9 becomes 199. An infinite or NaN size becomes 0, because
    // converting one to int is undefined behaviour.
    auto whole = [](float v) { return std::isfinite(v) ? static_cast<int>(v) : 0; };
    m_position.m_nRefWidth = whole(area.Width);
    m_position.m_nRefHeight = whole(area.Height);
    m_position.SetPosition(mask.X, mask.Y, mask.Width, mask.Height);
    m_position.UpdateLayout();
    ShowRect(mask);
    m_committed = m_current = mask;
    m_pOwner = owner;
}

void CDlgPop_Mask::TellOwner(UINT message)
{
    // Nothing is sent before SetMaskRect has given an owner, or while that owner has no window.
    if (m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->SendMessage(message, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CDlgPop_Mask::OnDragStart(WPARAM wParam, LPARAM)
{
    // The rectangle at the start of the drag becomes the old state, which later moves leave
    // untouched because they write m_current only.
    if (wParam)
        m_committed = m_current = FromFloats(reinterpret_cast<const float*>(wParam));
    return 0;
}

LRESULT CDlgPop_Mask::OnPositionChanging(WPARAM wParam, LPARAM)
{
    if (!wParam)
        return 0;
    m_current = FromFloats(reinterpret_cast<const float*>(wParam));
    ShowRect(m_current);
    TellOwner(WM_MASK_RECT_CHANGING);
    return 0;
}

LRESULT CDlgPop_Mask::OnPositionChanged(WPARAM wParam, LPARAM)
{
    if (!wParam)
        return 0;
    // The committed rectangle stays the one from the drag's start.
    m_current = FromFloats(reinterpret_cast<const float*>(wParam));
    ShowRect(m_current);
    TellOwner(WM_MASK_RECT_CHANGED);
    return 0;
}

LRESULT CDlgPop_Mask::OnFloatValueChanged(WPARAM wParam, LPARAM lParam)
{
    auto* edit = reinterpret_cast<CWnd*>(lParam);
    // The index serves twice: it tells which edit sent the value, and it is that edit's place in
    // the x, y, width, height array below.
    int index = edit == &m_x ? 0 : edit == &m_y ? 1 : edit == &m_w ? 2 : edit == &m_h ? 3 : -1;
    if (index < 0)
        return 0;
    const auto* sent = reinterpret_cast<const double*>(wParam);
    if (!sent || !std::isfinite(*sent))
        return 0;
    const double value = *sent;
    // The position control supplies the rectangle before the edit. With 10, 20, 60, 70 there and
    // 50 typed as the width, the committed rectangle is 10, 20, 60, 70 and the current one 10, 20,
    // 50, 70.
    float r[4] = {m_position.m_rect[0], m_position.m_rect[1], m_position.m_rect[2], m_position.m_rect[3]};
    m_committed = FromFloats(r);
    r[index] = static_cast<float>(value);
    m_position.SetPosition(r[0], r[1], r[2], r[3]);
    m_current = FromFloats(r);
    // A typed number is a finished change, so it is reported as committed at once, with no
    // changing message before it.
    TellOwner(WM_MASK_RECT_CHANGED);
    return 0;
}
