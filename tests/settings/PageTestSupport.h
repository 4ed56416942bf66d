#pragma once
// A setting page from the page table, running on the headless backend as the
// designer runs it: created under a page host, registered for its sample's
// type id in the data manager's registry, with its sample element (from its
// table) in the current gauge and loaded. What a user does to a row's control
// (type a number and press Enter, pick an option, click a box, change a
// colour) is done the way the control itself reports it.

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "model/GDataRoot.h"
#include "platform/backend/Headless.h"
#include "platform/mfc/AfxCtrl.h"
#include "platform/win32/Shell.h"
#include "resources/dialogs/ProgramTables.h"
#include "settings/BoundPage.h"
#include "settings/SettingPages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Test names and messages say which page.
inline void PrintTo(const SettingPageEntry& entry, std::ostream* os)
{
    *os << "type id " << entry.typeId;
}

namespace page_test {

class RecordingDesigner : public IDesignerLink {
public:
    void RefreshPreviews() override { ++refreshes; }
    void RebuildLayerList() override {}
    int refreshes = 0;
};

// The pages of the table that are built, one entry per type id.
inline std::vector<SettingPageEntry> BuiltPages()
{
    std::vector<SettingPageEntry> out;
    for (const SettingPageEntry& e : SettingPageTable())
        if (e.make)
            out.push_back(e);
    return out;
}

inline std::string PageName(const ::testing::TestParamInfo<SettingPageEntry>& info)
{
    return "type" + std::to_string(info.param.typeId);
}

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

// A page of the table, its sample loaded. Needs a Headless session alive.
class PageHarness {
public:
    PageHarness(veltrano::backend::Headless& headless, const SettingPageEntry& entry) : m_headless(headless)
    {
        veltrano::shell::ResetForTesting();
        veltrano::resources::RegisterProgramTables();
        AfxInstallDialogManager();
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        g_pDataMgr->Attach(&designer, nullptr);
        top = m_recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 560, 560});
        host.CreateCtrl(CWnd::FromHandle(top), RECT{0, 0, 538, 530});
        page = entry.make();
        bound = dynamic_cast<IBoundPage*>(page);
        if (!page->Create(page->m_nIDTemplate, &host)) {
            delete page;
            page = nullptr;
            bound = nullptr;
            return;
        }
        page->ShowWindow(SW_HIDE);
        registry().RegisterPage(0, new CDlgSetting_None);
        auto* root = new GGauge::GDataRoot;
        root->SetBounds(0, 0, 160, 160);
        g_pDataMgr->m_pRoot = root;
        element = bound ? bound->MakeSample(*root, entry.typeId) : nullptr;
        if (!element) {
            delete page;
            page = nullptr;
            bound = nullptr;
            return;
        }
        registry().RegisterPage(element->m_typeId, page);
        registry().ShowPageFor(element);
        m_headless.RunUntilIdle();
    }
    ~PageHarness()
    {
        // The registry owns the pages.
        DeleteDataMgr();
        host.DestroyWindow();
        ::DestroyWindow(top);
        m_headless.RunUntilIdle();
        veltrano::shell::ResetForTesting();
    }

    CDevDataMgr& registry() { return *g_pDataMgr->m_pDevDataMgr; }
    size_t UndoSteps() const { return g_pDataMgr->m_history.UndoCount(); }
    std::vector<uint8_t> Bytes() { return page_binding::ByteForm(*element); }
    void Idle() { m_headless.RunUntilIdle(); }

    // The edit's text, committed as Enter commits it.
    void Type(CSkinEdit& edit, const std::wstring& text)
    {
        edit.SetWindowText(text.c_str());
        edit.SendMessage(WM_CHAR, 13, 0);
        Idle();
    }
    void Click(CWnd& dialog, int id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
        Idle();
    }
    void Pick(CBtnSelectOne& picker, int id)
    {
        picker.SendMessage(WM_SELECT_ONE_PICKED, static_cast<WPARAM>(id), 0);
        Idle();
    }
    void SetColor(CPopColorCtrl_Button& button, Gdiplus::ARGB color)
    {
        button.m_color = color;
        if (CWnd* parent = button.GetParent())
            parent->SendMessage(WM_COLOR_CHANGED, reinterpret_cast<WPARAM>(&button), 0);
        Idle();
    }

    static std::wstring NumberText(double v, int decimals)
    {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.*f", decimals < 0 ? 0 : decimals, v);
        return text;
    }
    static double Rounded(double v, int decimals) { return page_test::Rounded(v, decimals); }
    // A number the edit accepts as it stands and that differs from `current`.
    static double OtherNumber(const CFloatEdit& edit, double current)
    {
        if (edit.m_bClamp) {
            const double lo = edit.m_dMinimum, hi = edit.m_dMaximum;
            for (double t : {0.37, 0.61, 0.83}) {
                const double v = Rounded(lo + (hi - lo) * t, edit.m_nDecimals);
                if (v != Rounded(current, edit.m_nDecimals) && v >= lo && v <= hi)
                    return v;
            }
        }
        return Rounded(current + 3, edit.m_nDecimals);
    }
    // The option ids a picker offers.
    static std::vector<int> Options(CBtnSelectOne& picker)
    {
        std::vector<GPictureHolder*> pictures;
        std::vector<int> ids;
        if (picker.m_provider)
            picker.m_provider->RenderItems(pictures, ids, 16, 16, SELECT_ONE_ALL);
        std::vector<int> offered = ids;
        FreeOptionPictures(pictures, ids);
        return offered;
    }

    // Changes row `row`'s control to a value its field does not hold and
    // commits it the way the control does. False when the row has no
    // control to change.
    bool ChangeRow(size_t row)
    {
        const RowShape& r = bound->Row(row);
        RowControl& c = bound->Control(row);
        const RowField f = bound->FieldOf(row, *element);
        switch (r.kind) {
        case RowKind::Number:
            Type(*c.number, NumberText(OtherNumber(*c.number, f.number), c.number->m_nDecimals));
            return true;
        case RowKind::Text: Type(*c.text, std::wstring(f.text.GetString()) + L"二"); return true;
        case RowKind::Check:
        case RowKind::InvertedCheck: Click(*page, r.id); return true;
        case RowKind::Picker: {
            auto* style = dynamic_cast<GGauge::IPictureStyle*>(element);
            for (int id : Options(*c.picker)) {
                // The user's picture would ask for a file.
                if (id == f.option || (r.stylePicker && (id == GGauge::STYLE_USER_PICTURE ||
                                                         (style && style->GetStyleKind(id) == 2))))
                    continue;
                Pick(*c.picker, id);
                return true;
            }
            return false;
        }
        case RowKind::Color: SetColor(*c.color, f.color ^ 0x00336699); return true;
        case RowKind::Background: SetColor(c.background->m_color1, f.fill->m_color1 ^ 0x00405060); return true;
        case RowKind::Border:
            Type(c.border->m_width, NumberText(OtherNumber(c.border->m_width, f.border->m_width), 1));
            return true;
        case RowKind::Font:
            Type(c.font->m_size, NumberText(OtherNumber(c.font->m_size, f.font->m_size), 1));
            return true;
        case RowKind::Frame:
            Type(c.frame->m_width, NumberText(OtherNumber(c.frame->m_width, f.rim->m_rimWidth), 1));
            return true;
        case RowKind::Mask: Click(*c.mask, CDlgHelper_Mask::kOnBox); return true;
        case RowKind::Shadow: Click(*c.shadow, CDlgHelper_Shadow::kOnBox); return true;
        }
        return false;
    }

    // Commits row `row`'s control again without changing it, as a slider
    // commit or a pick of the chosen option does. False for check boxes,
    // whose every click changes them.
    bool RecommitRow(size_t row)
    {
        const RowShape& r = bound->Row(row);
        RowControl& c = bound->Control(row);
        auto resend = [&](CFloatEdit& edit) {
            double v = edit.m_dValue;
            edit.GetParent()->SendMessage(WM_FLOAT_VALUE_CHANGED, reinterpret_cast<WPARAM>(&v),
                                          reinterpret_cast<LPARAM>(&edit));
            Idle();
        };
        switch (r.kind) {
        case RowKind::Number: resend(*c.number); return true;
        case RowKind::Text: {
            CString text;
            c.text->GetWindowText(text);
            page->SendMessage(WM_TEXT_CHANGED, reinterpret_cast<WPARAM>(text.GetString()),
                              reinterpret_cast<LPARAM>(c.text));
            Idle();
            return true;
        }
        case RowKind::Check:
        case RowKind::InvertedCheck: return false;
        case RowKind::Picker: Pick(*c.picker, c.picker->m_selectedId); return true;
        case RowKind::Color: SetColor(*c.color, c.color->m_color); return true;
        case RowKind::Background: SetColor(c.background->m_color1, c.background->m_color1.m_color); return true;
        case RowKind::Border: resend(c.border->m_width); return true;
        case RowKind::Font: resend(c.font->m_size); return true;
        case RowKind::Frame: resend(c.frame->m_width); return true;
        case RowKind::Mask:
            page->SendMessage(WM_MASK_CHANGED, reinterpret_cast<WPARAM>(c.mask), 0);
            Idle();
            return true;
        case RowKind::Shadow: resend(c.shadow->m_pos.m_dx); return true;
        }
        return false;
    }

    // Empty when row `row`'s control shows the element's field, else what
    // differs.
    std::string RowShows(size_t row) { return page_test::RowShows(*bound, *page, *element, row); }

    RecordingDesigner designer;
    HWND top = nullptr;
    CDlgSettingCtrl host;
    CDlgSettingBase* page = nullptr;
    IBoundPage* bound = nullptr;
    GGauge::GObject* element = nullptr;

private:
    veltrano::backend::Headless& m_headless;
    veltrano::backend::MessageRecorder m_recorder;
};

} // namespace page_test
