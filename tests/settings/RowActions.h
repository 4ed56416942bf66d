#pragma once
// What a user does to the control of a bound page's row, done the way the
// control itself reports it (type a number and press Enter, pick an option,
// click a box, change a colour, drag in a position control), and whether a
// row's control shows its element's field. The page tests drive one page on its sample with it; the
// undo property drives the designer's pages on the gauge being edited.

#include "app/PositionCtrl.h"
#include "platform/backend/Headless.h"
#include "settings/BoundPage.h"
#include "settings/SettingBase.h"
#include "widgets/FontFacePopWnd.h"
#include "widgets/OptionPicker.h"
#include "widgets/PopWnd.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace page_test {

inline const char* KindName(RowKind kind)
{
    static const char* names[] = {"number", "text", "check", "inverted check", "picker", "colour",
                                  "background", "border", "font", "frame", "mask", "shadow"};
    return names[static_cast<int>(kind)];
}

inline std::string RowName(IBoundPage& page, size_t row)
{
    return std::string(KindName(page.Row(row).kind)) + " row " + std::to_string(page.Row(row).id);
}

inline double Rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// Empty when row `row` of a bound page shows the element's field, else what
// differs.
inline std::string RowShows(IBoundPage& bound, CDlgSettingBase& dialog, GGauge::GObject& element, size_t row)
{
    const RowShape& r = bound.Row(row);
    RowControl& c = bound.Control(row);
    const RowField f = bound.FieldOf(row, element);
    auto differs = [&](const std::string& what) { return RowName(bound, row) + ": " + what; };
    switch (r.kind) {
    case RowKind::Number: {
        CString text;
        c.number->GetWindowText(text);
        const double shown = CFloatEdit::ParseNumber(text);
        if (std::fabs(shown - Rounded(f.number, c.number->m_nDecimals)) > 1e-9)
            return differs("shows " + text.ToUtf8() + " for " + std::to_string(f.number));
        return {};
    }
    case RowKind::Text: {
        CString text;
        c.text->GetWindowText(text);
        return text == f.text ? std::string() : differs("shows " + text.ToUtf8());
    }
    case RowKind::Check:
    case RowKind::InvertedCheck:
        return IsBoxChecked(&dialog, r.id) == f.checked ? std::string() : differs("box state");
    case RowKind::Picker:
        return c.picker->m_selectedId == f.option ? std::string()
                                                   : differs("selects " + std::to_string(c.picker->m_selectedId));
    case RowKind::Color: return c.color->m_color == f.color ? std::string() : differs("colour");
    case RowKind::Background: {
        const CDlgHelper_Background& b = *c.background;
        if (b.FillColor1() != f.fill->m_color1 || b.FillColor2() != f.fill->m_color2)
            return differs("colours");
        if (b.FillType() != f.fill->m_fillType || b.PicturePlacement() != f.fill->m_pictureMode)
            return differs("fill type or placement");
        return {};
    }
    case RowKind::Border: {
        const CDlgHelper_Border& b = *c.border;
        if (b.Color() != f.border->m_color || b.DashType() != f.border->m_style ||
            std::fabs(b.Width() - Rounded(f.border->m_width, 1)) > 1e-6)
            return differs("border");
        return {};
    }
    case RowKind::Font: {
        CDlgHelper_Font& b = *c.font;
        if (b.FaceName() != f.font->m_faceName || b.Color() != f.font->m_color || b.Bold() != f.font->m_bold ||
            std::fabs(b.Size() - Rounded(f.font->m_size, 1)) > 1e-9)
            return differs("font");
        return {};
    }
    case RowKind::Frame: {
        const CDlgHelper_Frame& b = *c.frame;
        if (b.Color1() != f.rim->m_color1 || b.Color2() != f.rim->m_color2 || b.FillType() != f.rim->m_fillType ||
            std::fabs(b.RimWidth() - Rounded(f.rim->m_rimWidth, 1)) > 1e-9)
            return differs("rim");
        return {};
    }
    case RowKind::Mask: {
        CDlgHelper_Mask& b = *c.mask;
        const Gdiplus::RectF& m = f.mask->m_maskRect;
        if (b.MaskOn() != f.mask->m_enabled || !b.m_current.Equals(m) || !b.m_committed.Equals(m))
            return differs("mask");
        return {};
    }
    case RowKind::Shadow: {
        CDlgHelper_Shadow& b = *c.shadow;
        if (b.ShadowEnabled() != f.shadow->m_enabled || b.ShadowColor() != f.shadow->m_color ||
            std::fabs(b.ShadowDx() - Rounded(f.shadow->m_dx, 1)) > 1e-6 ||
            std::fabs(b.ShadowDy() - Rounded(f.shadow->m_dy, 1)) > 1e-6)
            return differs("shadow");
        return {};
    }
    }
    return {};
}

// --- the controls, as the user works them ----------------------------------------------

// The edit's text, committed as Enter commits it.
inline void Type(veltrano::backend::Headless& headless, CSkinEdit& edit, const std::wstring& text)
{
    edit.SetWindowText(text.c_str());
    edit.SendMessage(WM_CHAR, 13, 0);
    headless.RunUntilIdle();
}

inline void Click(veltrano::backend::Headless& headless, CWnd& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
    headless.RunUntilIdle();
}

inline void Pick(veltrano::backend::Headless& headless, CBtnSelectOne& picker, int id)
{
    picker.SendMessage(WM_SELECT_ONE_PICKED, static_cast<WPARAM>(id), 0);
    headless.RunUntilIdle();
}

inline void SetColor(veltrano::backend::Headless& headless, CPopColorCtrl_Button& button, Gdiplus::ARGB color)
{
    button.m_color = color;
    if (CWnd* parent = button.GetParent())
        parent->SendMessage(WM_COLOR_CHANGED, reinterpret_cast<WPARAM>(&button), 0);
    headless.RunUntilIdle();
}

// Presses in the middle of a position control's rectangle and moves by
// (dx, dy), one report tick later; the caller ends the drag.
inline void PressAndMove(veltrano::backend::Headless& headless, CPositionControl& position, int dx, int dy)
{
    const CPoint c = position.m_rectBox.CenterPoint();
    POINT p{c.x, c.y};
    ::ClientToScreen(position.m_hWnd, &p);
    headless.MoveMouse(p.x, p.y);
    headless.Press();
    headless.RunUntilIdle();
    headless.MoveMouse(p.x + dx, p.y + dy);
    headless.RunUntilIdle();
    headless.Advance(70);
    headless.RunUntilIdle();
}

inline std::wstring NumberText(double v, int decimals)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.*f", decimals < 0 ? 0 : decimals, v);
    return text;
}

// A number the edit accepts as it stands and that differs from `current`;
// `choice` picks among a few.
inline double OtherNumber(const CFloatEdit& edit, double current, uint32_t choice = 0)
{
    if (edit.m_bClamp) {
        const double lo = edit.m_dMinimum, hi = edit.m_dMaximum;
        const double fractions[3] = {0.37, 0.61, 0.83};
        for (uint32_t k = 0; k < 3; ++k) {
            const double v = Rounded(lo + (hi - lo) * fractions[(choice + k) % 3], edit.m_nDecimals);
            if (v != Rounded(current, edit.m_nDecimals) && v >= lo && v <= hi)
                return v;
        }
    }
    return Rounded(current + 3 + double(choice % 4), edit.m_nDecimals);
}

// The option ids a picker offers.
inline std::vector<int> Options(CBtnSelectOne& picker)
{
    std::vector<GPictureHolder*> pictures;
    std::vector<int> ids;
    if (picker.m_provider)
        picker.m_provider->RenderItems(pictures, ids, 16, 16, SELECT_ONE_ALL);
    std::vector<int> offered = ids;
    FreeOptionPictures(pictures, ids);
    return offered;
}

// A bound page loaded with an element, worked row by row.
class RowActions {
public:
    RowActions(veltrano::backend::Headless& headless, IBoundPage& bound, CDlgSettingBase& page,
               GGauge::GObject& element)
        : m_headless(headless), m_bound(bound), m_page(page), m_element(element)
    {
    }

    // Changes row `row`'s control to a value its field does not hold and
    // commits it the way the control does; `choice` picks among the values
    // and, in a panel, among its controls (the first with 0). False when the
    // row has no control to change.
    bool ChangeRow(size_t row, uint32_t choice = 0)
    {
        const RowShape& r = m_bound.Row(row);
        RowControl& c = m_bound.Control(row);
        const RowField f = m_bound.FieldOf(row, m_element);
        switch (r.kind) {
        case RowKind::Number:
            Type(m_headless, *c.number,
                 NumberText(OtherNumber(*c.number, f.number, choice), c.number->m_nDecimals));
            return true;
        case RowKind::Text: Type(m_headless, *c.text, std::wstring(f.text.GetString()) + L"二"); return true;
        case RowKind::Check:
        case RowKind::InvertedCheck: Click(m_headless, m_page, r.id); return true;
        case RowKind::Picker: {
            auto* style = dynamic_cast<GGauge::IPictureStyle*>(&m_element);
            std::vector<int> others;
            for (int id : Options(*c.picker)) {
                // The user's picture would ask for a file.
                if (id == f.option || (r.stylePicker && (id == GGauge::STYLE_USER_PICTURE ||
                                                         (style && style->GetStyleKind(id) == 2))))
                    continue;
                others.push_back(id);
            }
            if (others.empty())
                return false;
            Pick(m_headless, *c.picker, others[choice % others.size()]);
            return true;
        }
        case RowKind::Color: SetColor(m_headless, *c.color, f.color ^ ColorMask(0x00336699, choice)); return true;
        case RowKind::Background: ChangeBackground(*c.background, *f.fill, choice); return true;
        case RowKind::Border: ChangeBorder(*c.border, *f.border, choice); return true;
        case RowKind::Font: ChangeFont(*c.font, *f.font, choice); return true;
        case RowKind::Frame: ChangeFrame(*c.frame, *f.rim, choice); return true;
        case RowKind::Mask: ChangeMask(*c.mask, choice); return true;
        case RowKind::Shadow: ChangeShadow(*c.shadow, *f.shadow, choice); return true;
        }
        return false;
    }

    // Commits row `row`'s control again without changing it, as a slider
    // commit or a pick of the chosen option does. False for check boxes,
    // whose every click changes them.
    bool RecommitRow(size_t row)
    {
        const RowShape& r = m_bound.Row(row);
        RowControl& c = m_bound.Control(row);
        auto resend = [&](CFloatEdit& edit) {
            double v = edit.m_dValue;
            edit.GetParent()->SendMessage(WM_FLOAT_VALUE_CHANGED, reinterpret_cast<WPARAM>(&v),
                                          reinterpret_cast<LPARAM>(&edit));
            m_headless.RunUntilIdle();
        };
        switch (r.kind) {
        case RowKind::Number: resend(*c.number); return true;
        case RowKind::Text: {
            CString text;
            c.text->GetWindowText(text);
            m_page.SendMessage(WM_TEXT_CHANGED, reinterpret_cast<WPARAM>(text.GetString()),
                               reinterpret_cast<LPARAM>(c.text));
            m_headless.RunUntilIdle();
            return true;
        }
        case RowKind::Check:
        case RowKind::InvertedCheck: return false;
        case RowKind::Picker: Pick(m_headless, *c.picker, c.picker->m_selectedId); return true;
        case RowKind::Color: SetColor(m_headless, *c.color, c.color->m_color); return true;
        case RowKind::Background:
            SetColor(m_headless, c.background->m_color1, c.background->m_color1.m_color);
            return true;
        case RowKind::Border: resend(c.border->m_width); return true;
        case RowKind::Font: resend(c.font->m_size); return true;
        case RowKind::Frame: resend(c.frame->m_width); return true;
        case RowKind::Mask:
            m_page.SendMessage(WM_MASK_CHANGED, reinterpret_cast<WPARAM>(c.mask), 0);
            m_headless.RunUntilIdle();
            return true;
        case RowKind::Shadow: resend(c.shadow->m_pos.m_dx); return true;
        }
        return false;
    }

    // Empty when row `row`'s control shows the element's field, else what
    // differs.
    std::string RowShows(size_t row) { return page_test::RowShows(m_bound, m_page, m_element, row); }

private:
    // The panels: `choice` picks one of the panel's controls the user can
    // reach (the first with 0) and the value it gets.

    // Colours and gradient, or in picture mode the placement.
    void ChangeBackground(CDlgHelper_Background& panel, const GGauge::FillHelper& fill, uint32_t choice)
    {
        const uint32_t v = choice / 4;
        if (panel.m_pictureMode && choice % 4 != 0) {
            Pick(m_headless, panel.m_placement, panel.PicturePlacement() == 100 ? 101 : 100);
            return;
        }
        switch (choice % 4) {
        case 1: SetColor(m_headless, panel.m_color2, panel.m_color2.m_color ^ ColorMask(0x00506070, v)); return;
        case 2:
        case 3:
            if (PickOther(panel.m_gradient, v))
                return;
            break;
        }
        SetColor(m_headless, panel.m_color1, fill.m_color1 ^ ColorMask(0x00405060, v));
    }

    // Width, colour or dash style.
    void ChangeBorder(CDlgHelper_Border& panel, const GGauge::GBorderSetting& border, uint32_t choice)
    {
        const uint32_t v = choice / 3;
        if (panel.m_enabled && choice % 3 == 1) {
            SetColor(m_headless, panel.m_color, border.m_color ^ ColorMask(0x00224466, v));
            return;
        }
        if (panel.m_enabled && choice % 3 == 2 && PickOther(panel.m_dash, v))
            return;
        Type(m_headless, panel.m_width, NumberText(OtherNumber(panel.m_width, border.m_width, v), 1));
    }

    // Size, colour, bold, or a face picked in the face list.
    void ChangeFont(CDlgHelper_Font& panel, const GGauge::GFontSetting& font, uint32_t choice)
    {
        const uint32_t v = choice / 4;
        switch (choice % 4) {
        case 1: SetColor(m_headless, panel.m_color, font.m_color ^ ColorMask(0x00603010, v)); return;
        case 2: Click(m_headless, panel, CDlgHelper_Font::kBoldBox); return;
        case 3: {
            static const wchar_t* const faces[] = {L"DejaVu Sans", L"DejaVu Serif", L"Tahoma"};
            CFontComboPopWnd picked;
            picked.m_currentText = faces[v % 3];
            if (picked.m_currentText == panel.FaceName())
                picked.m_currentText = faces[(v + 1) % 3];
            panel.SendMessage(WM_FONT_FACE_PICKED, reinterpret_cast<WPARAM>(&picked), 0);
            m_headless.RunUntilIdle();
            return;
        }
        }
        Type(m_headless, panel.m_size, NumberText(OtherNumber(panel.m_size, font.m_size, v), 1));
    }

    // Rim width, either colour or the gradient.
    void ChangeFrame(CDlgHelper_Frame& panel, const GGauge::FillHelperEx& rim, uint32_t choice)
    {
        const uint32_t v = choice / 4;
        if (panel.m_enabled) {
            switch (choice % 4) {
            case 1: SetColor(m_headless, panel.m_color1, rim.m_color1 ^ ColorMask(0x00102030, v)); return;
            case 2: SetColor(m_headless, panel.m_color2, rim.m_color2 ^ ColorMask(0x00302010, v)); return;
            case 3:
                if (PickOther(panel.m_gradient, v))
                    return;
                break;
            }
        }
        Type(m_headless, panel.m_width, NumberText(OtherNumber(panel.m_width, rim.m_rimWidth, v), 1));
    }

    // The on box, or the rectangle in the pop-up editor: dragged (released,
    // or the pop-up closed mid-drag) or typed into one of its numbers.
    void ChangeMask(CDlgHelper_Mask& panel, uint32_t choice)
    {
        if (choice % 2 == 0 || panel.m_settings.m_bDisabled) {
            Click(m_headless, panel, CDlgHelper_Mask::kOnBox);
            return;
        }
        const uint32_t v = choice / 2;
        panel.SendMessage(WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&panel.m_settings), 0);
        m_headless.RunUntilIdle();
        auto* editor = g_pOpenPopWnd ? dynamic_cast<CDlgPop_Mask*>(g_pOpenPopWnd->m_hosted) : nullptr;
        if (!editor)
            return;
        switch (v % 3) {
        case 0:
        case 1:
            PressAndMove(m_headless, editor->m_position, int(v / 3 % 31) - 15, int(v / 93 % 31) - 15);
            if (v % 3 == 1) {
                g_pOpenPopWnd->DestroyWindow();
                m_headless.RunUntilIdle();
            }
            m_headless.Release();
            m_headless.RunUntilIdle();
            break;
        default: {
            CFloatEdit* edits[4] = {&editor->m_x, &editor->m_y, &editor->m_w, &editor->m_h};
            CFloatEdit& edit = *edits[v / 3 % 4];
            Type(m_headless, edit, NumberText(OtherNumber(edit, edit.m_dValue, v / 12), edit.m_nDecimals));
            break;
        }
        }
        if (g_pOpenPopWnd) {
            g_pOpenPopWnd->DestroyWindow();
            m_headless.RunUntilIdle();
        }
    }

    // The on box, or while on the colour or an offset.
    void ChangeShadow(CDlgHelper_Shadow& panel, const GGauge::ShadowHelper& shadow, uint32_t choice)
    {
        const uint32_t v = choice / 4;
        if (panel.m_pos.m_enabled) {
            switch (choice % 4) {
            case 1: SetColor(m_headless, panel.m_pos.m_color, shadow.m_color ^ ColorMask(0x00203040, v)); return;
            case 2:
                Type(m_headless, panel.m_pos.m_dx, NumberText(OtherNumber(panel.m_pos.m_dx, shadow.m_dx, v), 1));
                return;
            case 3:
                Type(m_headless, panel.m_pos.m_dy, NumberText(OtherNumber(panel.m_pos.m_dy, shadow.m_dy, v), 1));
                return;
            }
        }
        Click(m_headless, panel, CDlgHelper_Shadow::kOnBox);
    }

    // Picks an option other than the selected one; false when there is none.
    bool PickOther(CBtnSelectOne& picker, uint32_t choice)
    {
        std::vector<int> others;
        for (int id : Options(picker))
            if (id != picker.m_selectedId)
                others.push_back(id);
        if (others.empty())
            return false;
        Pick(m_headless, picker, others[choice % others.size()]);
        return true;
    }

    // A colour change that keeps the alpha and always changes the colour.
    static Gdiplus::ARGB ColorMask(Gdiplus::ARGB mask, uint32_t choice) { return mask ^ ((choice % 16) << 12); }

    veltrano::backend::Headless& m_headless;
    IBoundPage& m_bound;
    CDlgSettingBase& m_page;
    GGauge::GObject& m_element;
};

} // namespace page_test
