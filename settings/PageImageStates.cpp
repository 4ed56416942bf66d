/*
 * Edits elements that show one picture per state, through a page template shared by the picture
 * button and the picture indicator. A handler fills in the details of m_change and calls Perform,
 * which adds the kind and the selected index and then applies; StoreMore carries the change out on
 * the element it is given, and the pending change is cleared afterwards. LoadMore goes the other
 * way and rebuilds the state cells and the placement panel from the element. Selecting a cell
 * bypasses this path and sets the live element directly. The two derived pages differ in their
 * tables, in whether states can be added, and in when the panel is enabled.
 */
#include "settings/PageImageStates.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/IV3Update.h"
#include "model/PictureMember.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"
#include "settings/PageMakers.h"

#include <algorithm>

namespace {

using GGauge::GMbImageBtnEx;
using GGauge::GMbImageState;
using GGauge::STYLE_USER_PICTURE;

constexpr int kStylePicker = 232;
constexpr int kStateList = 261;
constexpr int kPicturePanel = 245;
// The placement the panel shows when there is no state to read one from.
constexpr int kFit = 100;

// The style of the selected state (-1, no built-in picture, without one).
int SelectedStyle(GMbImageState& element)
{
    const GGauge::GOneImageState* state = element.GetState(ImageSelectedState(element));
    return state ? state->m_style : -1;
}

// A state's style after which an added state starts again at the first
// picture: the last lamp picture and the user's own.
int StyleAfter(int style)
{
    // Styles 0, 1 and 2 give 1, 2 and 3; 3 and the -1 of a missing state give 0.
    return style >= 0 && style < 3 ? style + 1 : 0;
}

// --- picture button --------------------------------------------------------------

using ButtonRow = Rows<GMbImageBtnEx>;

GGauge::GObject* SampleButton(GGauge::GDataRoot& root, int)
{
    auto* button = AddInOwnLayer<GMbImageBtnEx>(root);
    button->ApplyPreset(4);
    button->SetIntValue(1);
    return button;
}

const PageTable<GMbImageBtnEx> kButtonPage = {
    .templateId = CDlgSetting_ImageBtn::kTemplate,
    .rows =
        {
            // The preset goes with the states it makes.
            ButtonRow::OwnStylePicker(
                kStylePicker, [](GMbImageBtnEx& b) { return b.m_presetNumber; },
                [](GMbImageBtnEx& to, GMbImageBtnEx& from) {
                    to.m_presetNumber = from.m_presetNumber;
                    GMbImageState::AssignStates(to.m_states, from.m_states);
                },
                [](GMbImageBtnEx&, const PageContext&) { return new CFuncImageBtnStyle; }),
        },
    .sample = &SampleButton,
    .reloadAfterEdit = true,
};

// --- picture indicator -------------------------------------------------------------

using StateRow = Rows<GMbImageState>;

// Ends with three states: picture 1, the user's picture with placement 101, and picture 2. The
// added picture 3 is overwritten at index 1, and index 2 is selected.
GGauge::GObject* SampleImageState(GGauge::GDataRoot& root, int)
{
    auto* element = AddInOwnLayer<GMbImageState>(root);
    element->AddState(1);
    element->AddState(3);
    element->AddState(2);
    GPictureHolder picture;
    LoadPngResourceInto(IDB_PICTURE_LANDSCAPE, picture);
    element->ReplaceState(1, STYLE_USER_PICTURE, picture);
    element->GetState(1)->m_fillType = 101;
    element->SetIntValue(2);
    return element;
}

const PageTable<GMbImageState> kImageStatePage = {
    .templateId = CDlgSetting_ImageState::kTemplate,
    .rows =
        {
            // A style comes with its picture and placement: the row's field
            // is the states.
            StateRow::OwnStylePicker(
                kStylePicker, [](GMbImageState& e) { return SelectedStyle(e); },
                [](GMbImageState& to, GMbImageState& from) { GMbImageState::AssignStates(to.m_states, from.m_states); },
                [](GMbImageState&, const PageContext&) { return new CFuncImageStateStyle; }),
        },
    .sample = &SampleImageState,
    .reloadAfterEdit = true,
};

} // namespace

int ImageSelectedState(const GGauge::GMbImageState& element)
{
    // The inner max keeps the upper bound from falling to -1 without states, since clamp requires
    // a range that is not reversed. A current index of 5 with three states gives 2.
    return std::clamp(element.m_current, 0, std::max(0, element.GetStateCount() - 1));
}

// Works from the recorded index, not from the element's current one. Each case either returns
// early and leaves the element untouched, or makes its edit and sets shown to the index to be
// displayed.
void PendingStateChange::PerformOn(GGauge::GMbImageState& element) const
{
    const int count = element.GetStateCount();
    int shown = std::clamp(state, 0, std::max(0, count - 1));
    // Fills the picture argument of ReplaceState when a style is set by number and no chosen file
    // is involved.
    GPictureHolder none;
    switch (kind) {
    case StateChange::None: return;
    case StateChange::Add: {
        // The limit is tested here as well as on the add button, so a request that arrives anyway
        // changes nothing.
        if (count >= kImageStatesMax)
            return;
        // Null when the element has no states; the new state then takes style 0.
        const GGauge::GOneImageState* selected = element.GetState(state);
        element.InsertState(StyleAfter(selected ? selected->m_style : -1), state + 1);
        // count is the number before the insertion, and so the last valid index after it. With two
        // states and index 1 selected the new state is shown at 2; with none, min(1, 0) shows
        // index 0.
        shown = std::min(state + 1, count);
        break;
    }
    case StateChange::Delete:
        // The last remaining state cannot be deleted.
        if (count <= 1 || !element.GetState(state))
            return;
        element.RemoveState(state);
        // The state before the deleted one is shown; deleting the first keeps index 0.
        shown = std::max(0, state - 1);
        break;
    case StateChange::Move:
        // GetState serves as the range check for both ends. Note the argument order of MoveState:
        // target first, then source.
        if (!element.GetState(to) || !element.GetState(from))
            return;
        element.MoveState(to, from);
        shown = to;
        break;
    case StateChange::UserPicture: {
        if (!picture || picture->IsEmpty())
            return;
        auto* button = dynamic_cast<GGauge::GMbImageBtnEx*>(&element);
        // style holds what the picker showed when the file was chosen. If it differs from the
        // preset, the user has just picked the user-picture cell; if it is the same, the button
        // already uses own pictures and only the shown state is replaced below.
        if (button && style != button->m_presetNumber) {
            // Chosen in the picker of a button with built-in pictures: both
            // of its states show the user's picture from now on, a state it
            // lacks being added.
            button->ApplyPreset(STYLE_USER_PICTURE);
            // Tops the button up to two states, whatever number the preset left, so both indices
            // in the next loop exist.
            while (button->GetStateCount() < 2)
                button->AddState(STYLE_USER_PICTURE);
            for (int i = 0; i < 2; ++i)
                button->ReplaceState(i, STYLE_USER_PICTURE, *picture);
            // The button may have had more states before, so the index is brought into the two
            // just filled.
            shown = std::clamp(shown, 0, 1);
        } else {
            element.ReplaceState(shown, STYLE_USER_PICTURE, *picture);
        }
        break;
    }
    case StateChange::Style:
        if (auto* button = dynamic_cast<GGauge::GMbImageBtnEx*>(&element))
            button->ApplyPreset(style);
        else
            element.ReplaceState(shown, style, none);
        break;
    case StateChange::Placement:
        // An element without states has nothing to place, and the change passes without effect.
        if (GGauge::GOneImageState* selected = element.GetState(shown))
            selected->m_fillType = placement;
        break;
    }
    // Compared with the index the element holds after the edit, so it is set only when it is not
    // already right.
    if (element.m_current != shown)
        element.SetIntValue(shown);
}

// Drops the chosen picture. The remaining fields may keep old values, because the handlers write
// the ones their kind uses before each Perform.
void PendingStateChange::Clear()
{
    kind = StateChange::None;
    picture.reset();
}

// Each thumbnail is a button with the cell's preset, shown in its first state, with a tenth of the
// cell left free on every side.
CFuncImageBtnStyle::CFuncImageBtnStyle()
    : CFuncElementOptions(
          Grid{10, 4, 76, 68, 60, 60}, {0, 1, 2, 3, 4, 5, 6, 7, 8, CFuncElementOptions::kUserPictureOption},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              layer.m_pixelRect = Gdiplus::RectF(0.1f * float(w), 0.1f * float(h), 0.8f * float(w), 0.8f * float(h));
          },
          [](int preset) -> GGauge::GMember* {
              auto* button = new GMbImageBtnEx;
              button->ApplyPreset(preset);
              button->SetIntValue(0);
              return button;
          })
{
}

// The sample element receives states 0 to 3 in order, so a style number is also the index of the
// state showing it, and SetIntValue can select by style.
CFuncImageStateStyle::CFuncImageStateStyle()
    : CFuncElementOptions(
          Grid{10, 3, 76, 68, 60, 60}, {0, 1, 2, 3, CFuncElementOptions::kUserPictureOption},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              layer.m_pixelRect = Gdiplus::RectF(0, 0.06f * float(h), float(w), 0.88f * float(h));
          },
          [](int style) -> GGauge::GMember* {
              auto* element = new GMbImageState;
              for (int s = 0; s <= 3; ++s)
                  element->AddState(s);
              element->SetIntValue(style);
              return element;
          })
{
}

// --- the shared page ---------------------------------------------------------------

template <class T>
CImageStatesPage<T>::CImageStatesPage(const PageTable<T>& table, int visibleCells)
    : CBoundPage<T>(table), m_visibleCells(visibleCells)
{
}

// Looks the selection up afresh on each call. The result is null when nothing is selected or the
// selection is of another type, so every caller tests it.
template <class T>
T* CImageStatesPage<T>::Selected() const
{
    return dynamic_cast<T*>(page_binding::RegistrySelection());
}

template <class T>
CBtnSelectOne* CImageStatesPage<T>::StylePicker()
{
    RowControl* row = this->ControlOf(kStylePicker);
    return row ? row->picker : nullptr;
}

// The base goes first, since the extra controls are created as children of the finished dialog.
// The state row starts empty and is filled by LoadMore.
template <class T>
BOOL CImageStatesPage<T>::OnInitDialog()
{
    CBoundPage<T>::OnInitDialog();
    m_states.Create(this, this->PlaceholderRect(kStateList), m_visibleCells);
    m_states.SetStates({}, {}, 0);
    // Where the state count is fixed the two buttons are disabled once, here; LoadMore leaves them
    // alone on such a page.
    if (!EditsStateCount()) {
        m_states.m_btnAdd.SetDisabled(TRUE);
        m_states.m_btnDelete.SetDisabled(TRUE);
    }
    if (m_background.Create(CDlgHelper_Background::kTemplate, this)) {
        const RECT r = this->PlaceholderRect(kPicturePanel);
        m_background.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
        m_background.ShowWindow(SW_SHOW);
        m_background.ShowPictureMode(true, true);
    }
    this->m_repaintList.insert(this->m_repaintList.begin(), &m_states);
    this->m_panelList.push_back(&m_background);
    return TRUE;
}

// Cells, ids and states run in parallel: the id of a cell is its state's index, and the message
// handlers use the indices they receive in the same sense.
template <class T>
void CImageStatesPage<T>::LoadMore(T& element)
{
    std::vector<GPictureHolder*> cells;
    element.RenderStateThumbnails(cells);
    std::vector<int> ids;
    for (int i = 0; i < int(cells.size()); ++i)
        ids.push_back(i);
    const int selected = ImageSelectedState(element);
    m_states.SetStates(cells, ids, selected);
    if (EditsStateCount()) {
        // At six states nothing can be added, and at one nothing deleted, matching the limits in
        // PerformOn.
        m_states.m_btnAdd.SetDisabled(element.GetStateCount() >= kImageStatesMax ? TRUE : FALSE);
        m_states.m_btnDelete.SetDisabled(element.GetStateCount() <= 1 ? TRUE : FALSE);
    }
    // The state row works without the panel, so if the panel's window was not created only this
    // last part is skipped.
    if (!m_background.m_hWnd)
        return;
    m_background.ShowPictureMode(true, OwnPictureEnabled(element));
    m_background.EnableWindow(PanelEnabled(element) ? TRUE : FALSE);
    const GGauge::GOneImageState* state = element.GetState(selected);
    m_background.m_placement.m_selectedId = state ? state->m_fillType : kFit;
    m_background.m_placement.UpdatePictures(FALSE);
    ::SetWindowTextW(::GetDlgItem(m_background.m_hWnd, CDlgHelper_Background::kFirstCaption), L"位置");
    m_background.Refresh();
}

template <class T>
void CImageStatesPage<T>::StoreMore(T& element)
{
    // Without a pending change the kind is None and the element stays as the rows left it.
    m_change.PerformOn(element);
}

// The caller must have filled in style, placement, picture or move indices beforehand. Clearing
// after Apply matters: a later Apply started by another control would otherwise repeat the change.
template <class T>
void CImageStatesPage<T>::Perform(StateChange kind)
{
    T* element = Selected();
    if (!element)
        return;
    m_change.kind = kind;
    m_change.state = ImageSelectedState(*element);
    this->Apply();
    m_change.Clear();
}

// Takes over the style picker alone; another picker's message goes to the base. The user-picture
// cell needs a file first, so it continues in OnCustomPicture.
template <class T>
LRESULT CImageStatesPage<T>::OnSelectOneChanged(WPARAM wParam, LPARAM lParam)
{
    CBtnSelectOne* picker = StylePicker();
    if (!picker || reinterpret_cast<CBtnSelectOne*>(wParam) != picker)
        return CBoundPage<T>::OnSelectOneChanged(wParam, lParam);
    if (picker->m_selectedId == STYLE_USER_PICTURE)
        return OnCustomPicture(0, 0);
    m_change.style = picker->m_selectedId;
    Perform(StateChange::Style);
    return 0;
}

template <class T>
LRESULT CImageStatesPage<T>::OnBackgroundChanged(WPARAM, LPARAM)
{
    m_change.placement = m_background.PicturePlacement();
    Perform(StateChange::Placement);
    return 0;
}

// Reached from the panel's button and from the picker's user-picture cell. The file is read before
// anything is noted in m_change, so a cancelled dialog leaves no half-filled change behind.
template <class T>
LRESULT CImageStatesPage<T>::OnCustomPicture(WPARAM, LPARAM)
{
    T* element = Selected();
    if (!element)
        return 0;
    auto picture = std::make_unique<GPictureHolder>();
    if (!ChooseUserPicture(picture.get(), this)) {
        // Cancelled or unreadable: nothing changes, and the picker shows the
        // element's style again.
        this->Load(element);
        this->Refresh();
        return 0;
    }
    m_change.picture = std::move(picture);
    CBtnSelectOne* picker = StylePicker();
    // Lets PerformOn tell the two ways in apart: only after a click on the picker's cell can this
    // differ from the button's preset.
    m_change.style = picker ? picker->m_selectedId : STYLE_USER_PICTURE;
    Perform(StateChange::UserPicture);
    return 0;
}

// Handles the state row's messages for both page types; a handled message gives result 0 and TRUE,
// the rest go to the base. Add and delete are swallowed without effect where the state count is
// fixed.
template <class T>
BOOL CImageStatesPage<T>::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_STATE_ADD:
    case WM_STATE_DELETE:
        if (EditsStateCount())
            Perform(message == WM_STATE_ADD ? StateChange::Add : StateChange::Delete);
        break;
    case WM_STATE_MOVED:
        m_change.to = static_cast<int>(wParam);
        m_change.from = static_cast<int>(lParam);
        Perform(StateChange::Move);
        break;
    case WM_STATE_SELECTED:
        // Shown in the designer at once; nothing is recorded.
        if (T* element = Selected(); element && element->GetState(static_cast<int>(wParam))) {
            // Acts on the live element, not on a recorded copy; the page is then loaded again so
            // picker and panel follow the new state. An index without a state is ignored.
            element->SetIntValue(static_cast<int>(wParam));
            this->Load(element);
            this->Refresh();
            page_binding::RefreshPreviews();
        }
        break;
    default: return CBoundPage<T>::OnWndMsg(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = 0;
    return TRUE;
}

// The template's members are defined here and not in the header, so each element type that gets
// such a page must be instantiated here for other units to link.
template class CImageStatesPage<GMbImageBtnEx>;
template class CImageStatesPage<GMbImageState>;

CDlgSetting_ImageBtn::CDlgSetting_ImageBtn() : CImageStatesPage(kButtonPage, 5) {}

// With a built-in preset the placement cannot be changed; it opens up once the button uses the
// user's own picture.
bool CDlgSetting_ImageBtn::PanelEnabled(GGauge::GMbImageBtnEx& button) const
{
    return button.m_presetNumber == STYLE_USER_PICTURE;
}

bool CDlgSetting_ImageBtn::OwnPictureEnabled(GGauge::GMbImageBtnEx& button) const
{
    return button.m_presetNumber == STYLE_USER_PICTURE;
}

CDlgSetting_ImageState::CDlgSetting_ImageState() : CImageStatesPage(kImageStatePage, 6) {}

// Decided by the selected state alone, so it can change with each cell the user selects.
bool CDlgSetting_ImageState::OwnPictureEnabled(GGauge::GMbImageState& element) const
{
    return SelectedStyle(element) == STYLE_USER_PICTURE;
}

CDlgSettingBase* NewImageBtnPage()
{
    return new CDlgSetting_ImageBtn;
}

CDlgSettingBase* NewImageStatePage()
{
    return new CDlgSetting_ImageState;
}
