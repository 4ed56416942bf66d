/*
 * Draws the dash thumbnails and runs the panel that edits a border's colour, dash and width.
 * LoadBorder fills the three controls from a border block and StoreBorder writes them back. Each
 * change by the user goes to the parent as one and the same message, so the parent reads the
 * values from the panel rather than from the message.
 */
#include "settings/HelperBorder.h"

#include "model/SettingBlocks.h"
#include "settings/EditLimits.h"
#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Pen.h"

#include <memory>

// --- CFuncBorderStyle ------------------------------------------------------------------

CFuncBorderStyle::CFuncBorderStyle()
{
    m_margin = 6;
    m_columns = 3;
    m_cellWidth = 80;
    m_cellHeight = 50;
    m_pictureWidth = 62;
    m_pictureHeight = 36;
}

namespace {

// A new w x h white option picture (null when none can be made) and a
// graphics on it.
std::unique_ptr<GPictureHolder> WhitePicture(int w, int h, std::unique_ptr<Gdiplus::Graphics>& g)
{
    auto holder = std::make_unique<GPictureHolder>();
    // The comma expression makes the graphics only once the bitmap exists, then tests it; either
    // failure frees the holder.
    if (!holder->CreateBitmap(nullptr, w, h) || !(g.reset(holder->CreateGraphics(0)), g))
        return nullptr;
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    g->FillRectangle(&white, 0, 0, w, h);
    return holder;
}

Gdiplus::DashStyle DashOf(int id)
{
    // The ids are not GDI+ dash values and must not be cast: id 0 means dash here, but 0 is solid
    // in GDI+. An id not listed is drawn solid.
    switch (id) {
    case 0: return Gdiplus::DashStyleDash;
    case 3: return Gdiplus::DashStyleDot;
    case 2: return Gdiplus::DashStyleDashDotDot;
    case 1: return Gdiplus::DashStyleDashDot;
    default: return Gdiplus::DashStyleSolid;
    }
}

} // namespace

void CFuncBorderStyle::RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int w, int h, int key)
{
    Gdiplus::Pen pen(Gdiplus::Color(0xFF0066FF), 3);
    for (int id : kDashIds) {
        if (key != SELECT_ONE_ALL && key != id)
            continue;
        std::unique_ptr<Gdiplus::Graphics> g;
        std::unique_ptr<GPictureHolder> picture = WhitePicture(w, h, g);
        if (!picture)
            continue;
        g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        // One pen serves all options, so its dash is set anew for each.
        pen.SetDashStyle(DashOf(id));
        // The line rises slightly to the right: in a 62 x 36 picture it runs from (3, 20) to (59,
        // 13).
        g->DrawLine(&pen, 3, h / 2 + 2, w - 3, h / 2 - 5);
        pictures.push_back(picture.release());
        ids.push_back(id);
    }
    // The none cell, whatever was asked for.
    std::unique_ptr<Gdiplus::Graphics> g;
    // A matching dash comes before this cell, and a key that matches no dash still yields this one
    // picture.
    if (std::unique_ptr<GPictureHolder> picture = WhitePicture(w, h, g)) {
        DrawEmptyOptionPicture(g.get(), w, h);
        pictures.push_back(picture.release());
        ids.push_back(kNone);
    }
}

// --- CDlgHelper_Border -----------------------------------------------------------------

CDlgHelper_Border::CDlgHelper_Border() : CDlgSettingBase(kTemplate) {}

void CDlgHelper_Border::DoDataExchange(CDataExchange* pDX)
{
    CDlgSettingBase::DoDataExchange(pDX);
    // The width edit comes from the dialog template and is attached here; the colour and dash
    // buttons are created in OnInitDialog.
    DDX_Control(pDX, kWidthEdit, m_width);
}

BOOL CDlgHelper_Border::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    RECT dash = PlaceholderRect(239), colour = PlaceholderRect(238);
    m_dash.Create(RECT{dash.left, dash.top, dash.left + 28, dash.top + 28}, nullptr, this, TRUE);
    m_color.Create(colour, this, 1001);
    m_color.m_color = 0xFF000000;
    // The limits go in before LoadBorder sets a value, because a number is formatted with the
    // limits in force at that time.
    SetEditLimits(m_width, kWidthLimits);
    m_repaintList = {&m_color, &m_dash, &m_width};
    return TRUE;
}

void CDlgHelper_Border::LoadBorder(const GGauge::GBorderSetting& border)
{
    m_color.m_color = border.m_color;
    // The provider comes first, then the selection, then a second update so that the button shows
    // the loaded style.
    m_dash.SetProvider(new CFuncBorderStyle);
    m_dash.UpdatePictures(TRUE);
    m_dash.m_selectedId = border.m_style;
    m_dash.UpdatePictures(FALSE);
    m_width.SetValue(border.m_width);
}

void CDlgHelper_Border::StoreBorder(GGauge::GBorderSetting& border) const
{
    border.m_color = Color();
    border.m_style = DashType();
    border.m_width = Width();
}

void EnableFloatEdit(CFloatEdit& edit, BOOL enable)
{
    // The edit's own enabled state is not changed here, only its slider button's.
    if (edit.m_pSlider && edit.m_pSlider->m_hWnd)
        edit.m_pSlider->EnableWindow(enable);
    if (edit.m_hWnd) {
        edit.InvalidateRect(nullptr, TRUE);
        // InvalidateRect covers the client area only; WM_NCPAINT with 1 redraws the whole frame as
        // well.
        edit.SendMessage(WM_NCPAINT, 1, 0);
    }
}

void CDlgHelper_Border::EnableControls(BOOL enable)
{
    // Any nonzero value becomes 1, so that 5 and 1 count as the same state and cause no repaint.
    enable = enable ? 1 : 0;
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    // Disabling the panel blocks input to its children but does not repaint them, so each is
    // redrawn below.
    EnableWindow(enable);
    for (int id : {223, 233, 224})
        RepaintChild(this, id);
    for (CWnd* wnd : {static_cast<CWnd*>(&m_color), static_cast<CWnd*>(&m_dash)})
        if (wnd->m_hWnd)
            wnd->InvalidateRect(nullptr, TRUE);
    EnableFloatEdit(m_width, enable);
}

void CDlgHelper_Border::NotifyParent()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_BORDER_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CDlgHelper_Border::OnColorChanged(WPARAM, LPARAM)
{
    // The three change handlers only forward, since the controls already hold the new values.
    NotifyParent();
    return 0;
}
LRESULT CDlgHelper_Border::OnSelectOneChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}
LRESULT CDlgHelper_Border::OnFloatValueChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}
