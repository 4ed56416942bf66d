/*
 * Does the part of a bound page's work that does not depend on the element class, so CBoundPage's
 * templates can call it with plain row shapes and controls. A row's control passes through three
 * steps in order: AllocateControl makes or borrows the object in the page's constructor,
 * ExchangeControl attaches template edits, and CreateControl builds the remaining windows and
 * lists them for repainting. ApplyRuleTo then shows or enables them after loads and edits. The
 * byte comparisons let Apply tell a real edit from none.
 */
#include "settings/BoundPage.h"

#include "model/GGroup.h"
#include "model/GMember.h"
#include "rendering/GArchive.h"
#include "rendering/ImageCodec.h"

namespace page_binding {

std::vector<uint8_t> ByteForm(GGauge::GObject& object)
{
    // Storing mode makes Serialize write into the archive; the bytes are a member of a local, so
    // without the move they would be copied.
    GArchive ar;
    ar.m_storing = 1;
    object.Serialize(ar);
    return std::move(ar.m_bytes);
}

bool SameByteForm(GGauge::GObject& a, GGauge::GObject& b)
{
    std::vector<Gdiplus::Image*> picturesA, picturesB;
    GArchive arA, arB;
    arA.m_storing = arB.m_storing = 1;
    // With a picture list set, pictures are gathered here and compared separately below instead of
    // through the bytes.
    arA.m_images = &picturesA;
    arB.m_images = &picturesB;
    a.Serialize(arA);
    b.Serialize(arB);
    // The counts must match before the loop, which indexes both lists by the first one's size.
    if (arA.m_bytes != arB.m_bytes || picturesA.size() != picturesB.size())
        return false;
    for (size_t i = 0; i < picturesA.size(); ++i)
        if (!SamePicture(picturesA[i], picturesB[i]))
            return false;
    return true;
}

namespace {

template <class W>
W* Own(RowControl& control)
{
    // RowControl keeps its owned object as a plain CWnd, so the typed pointer is returned for the
    // field of the row's kind.
    auto* made = new W;
    control.owned.reset(made);
    return made;
}

constexpr int kFixedPanelWidth = 500;
constexpr int kFixedPanelHeight = 42;

// True for the kinds whose window is a CDlgSettingBase; CreateControl relies on this for its
// downcast, so a new panel kind must be added here too.
bool IsPanel(RowKind kind)
{
    return kind == RowKind::Background || kind == RowKind::Border || kind == RowKind::Font ||
           kind == RowKind::Frame || kind == RowKind::Mask || kind == RowKind::Shadow;
}

} // namespace

// The four flags belong to the caller and last for the whole table, so each member of the page is
// lent to one row at most. With two background rows on a picture-style page, the first gets
// m_background and the second owns a new panel. A null userImage makes every row own its control.
void AllocateControl(const RowShape& row, RowControl& c, CDlgSettingUserImage* userImage, bool& backgroundTaken,
                     bool& borderTaken, bool& styleTaken, bool& placementTaken)
{
    switch (row.kind) {
    case RowKind::Number: c.window = c.number = Own<CFloatEdit>(c); break;
    case RowKind::Text: c.window = c.text = Own<CTextEdit>(c); break;
    case RowKind::Check:
    case RowKind::InvertedCheck: break; // the template's own box
    case RowKind::Picker:
        if (userImage && row.stylePicker && !styleTaken) {
            styleTaken = true;
            c.picker = &userImage->m_stylePicker;
        } else if (userImage && !row.stylePicker && !placementTaken) {
            placementTaken = true;
            c.picker = &userImage->m_placementPicker;
        } else {
            c.picker = Own<CBtnSelectOne>(c);
        }
        c.window = c.picker;
        break;
    case RowKind::Color: c.window = c.color = Own<CPopColorCtrl_Button>(c); break;
    case RowKind::Background:
        if (userImage && !backgroundTaken) {
            backgroundTaken = true;
            c.background = &userImage->m_background;
        } else {
            c.background = Own<CDlgHelper_Background>(c);
        }
        c.background->m_noFillOffered = row.noFill ? 1 : 0;
        c.window = c.background;
        break;
    case RowKind::Border:
        if (userImage && !borderTaken) {
            borderTaken = true;
            c.border = &userImage->m_border;
        } else {
            c.border = Own<CDlgHelper_Border>(c);
        }
        c.window = c.border;
        break;
    case RowKind::Font: c.window = c.font = Own<CDlgHelper_Font>(c); break;
    case RowKind::Frame: c.window = c.frame = Own<CDlgHelper_Frame>(c); break;
    case RowKind::Mask: c.window = c.mask = Own<CDlgHelper_Mask>(c); break;
    case RowKind::Shadow: c.window = c.shadow = Own<CDlgHelper_Shadow>(c); break;
    }
}

void ExchangeControl(CDataExchange* pDX, const RowShape& row, RowControl& c)
{
    // Only number and text rows wrap an edit that the template already contains; DDX_Control
    // subclasses it on the first exchange and leaves it attached on later ones.
    if (row.kind == RowKind::Number && c.number)
        DDX_Control(pDX, row.id, *c.number);
    else if (row.kind == RowKind::Text && c.text)
        DDX_Control(pDX, row.id, *c.text);
}

void CreateControl(CDlgSettingBase& page, const RECT& r, const RowShape& row, RowControl& c)
{
    // A placeholder at left 10, top 20 gives 10, 20, 510, 62, whatever its own size.
    const RECT fixed{r.left, r.top, r.left + kFixedPanelWidth, r.top + kFixedPanelHeight};
    auto placePanel = [&](CDlgSettingBase* panel, UINT templateId, const RECT& where) {
        if (!panel->Create(templateId, &page))
            return;
        panel->MoveWindow(where.left, where.top, where.right - where.left, where.bottom - where.top);
        panel->ShowWindow(SW_SHOW);
    };
    switch (row.kind) {
    case RowKind::Number:
        if (c.number)
            SetEditLimits(*c.number, row.limits);
        break;
    case RowKind::Text: break;
    case RowKind::Check:
    // The box exists only once the dialog does, so its pointer is looked up here rather than in
    // AllocateControl.
    case RowKind::InvertedCheck: c.window = page.GetDlgItem(row.id); break;
    case RowKind::Picker:
        if (c.picker)
            c.picker->Create(r, nullptr, &page, FALSE);
        break;
    case RowKind::Color:
        if (c.color) {
            c.color->Create(r, &page, row.createdId ? row.createdId : row.id);
            // Opaque black until Load sets the element's colour.
            c.color->m_color = 0xFF000000;
        }
        break;
    case RowKind::Background: placePanel(c.background, CDlgHelper_Background::kTemplate, r); break;
    case RowKind::Border: placePanel(c.border, CDlgHelper_Border::kTemplate, r); break;
    case RowKind::Font: placePanel(c.font, CDlgHelper_Font::kTemplate, r); break;
    case RowKind::Frame: placePanel(c.frame, CDlgHelper_Frame::kTemplate, r); break;
    case RowKind::Mask: placePanel(c.mask, CDlgHelper_Mask::kTemplate, fixed); break;
    case RowKind::Shadow: placePanel(c.shadow, CDlgHelper_Shadow::kTemplate, fixed); break;
    }
    if (IsPanel(row.kind)) {
        page.m_panelList.push_back(static_cast<CDlgSettingBase*>(c.window));
    } else if (c.window) {
        page.m_repaintList.push_back(c.window);
        // A slider button is repainted with its edit's state.
        if (c.number && c.number->m_pSlider)
            page.m_repaintList.push_back(c.number->m_pSlider);
    }
}

void ApplyRuleTo(CWnd& page, int id, RowControl* control, bool shown, bool on)
{
    // A number row's slider follows its edit. An id without a row, or whose row has no window yet,
    // is looked up among the page's children instead.
    std::vector<CWnd*> windows;
    if (control && control->window) {
        windows.push_back(control->window);
        if (control->number && control->number->m_pSlider)
            windows.push_back(control->number->m_pSlider);
    } else if (CWnd* child = page.GetDlgItem(id)) {
        windows.push_back(child);
    }
    for (CWnd* w : windows) {
        if (!w->m_hWnd)
            continue;
        if (shown) {
            // Shown rules leave the enabled state alone, and enabled rules leave visibility alone.
            w->ShowWindow(on ? SW_SHOW : SW_HIDE);
        } else if (w->IsWindowEnabled() != (on ? TRUE : FALSE)) {
            // Reached only when the state changes, so rules run after every edit do not repaint
            // unchanged controls.
            w->EnableWindow(on ? TRUE : FALSE);
            w->InvalidateRect(nullptr, TRUE);
        }
    }
    if (!shown && control && control->number)
        EnableFloatEdit(*control->number, on ? TRUE : FALSE);
}

bool IsVerticalLayer(const GGauge::GObject& element)
{
    // A member answers for the layer it sits in, a group for itself; anything else, or a member
    // without a layer, counts as not vertical.
    const GGauge::GGroup* layer = nullptr;
    if (auto* member = dynamic_cast<const GGauge::GMember*>(&element))
        layer = member->m_layer;
    else
        layer = dynamic_cast<const GGauge::GGroup*>(&element);
    if (!layer)
        return false;
    const int orientation = layer->GetOrientation();
    return orientation != 0 && orientation != 1;
}

void RefreshPreviews()
{
    // Does nothing while the manager or its designer is absent, so a live mask drag can call it
    // unconditionally.
    if (g_pDataMgr && g_pDataMgr->m_pDeveloper)
        g_pDataMgr->m_pDeveloper->RefreshPreviews();
}

GGauge::GObject* RegistrySelection()
{
    // Null without a manager, a registry or a selection; Apply then drops the pending picture and
    // records nothing.
    return g_pDataMgr && g_pDataMgr->m_pDevDataMgr ? g_pDataMgr->m_pDevDataMgr->m_pSelected : nullptr;
}

} // namespace page_binding
