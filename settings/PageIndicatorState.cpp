/*
 * Edits a lamp whose states live in three parallel lists: style, first colour and second colour.
 * The style picker and the two colour rows read and write the selected state's entry through
 * StateEntry. Adding, deleting and moving take another way: ApplyListEdit notes the edit and
 * applies, and StoreMore performs it on a LampStateLists copy and writes all three lists back.
 * LoadMore redraws one cell per state from the same kind of copy. Selecting a cell changes the
 * live lamp at once.
 */
#include "settings/PageIndicatorState.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "rendering/LampStates.h"
#include "settings/PageMakers.h"

#include <algorithm>
#include <memory>

namespace {

using GGauge::GMbIndicatorState;
using Row = Rows<GMbIndicatorState>;

constexpr int kStateList = 261;
constexpr int kStyle = 232;
constexpr int kColour1 = 265;
constexpr int kColour2 = 264;
constexpr int kVisibleCells = 6;

// NextLampColours compares against these exact values, alpha included.
constexpr Gdiplus::ARGB kGreen = 0xFF7CFC00, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00;

// The sign is tested before the cast, as a negative index would turn into a huge size_t.
template <class V>
bool HasState(const std::vector<V>& list, int index)
{
    return index >= 0 && size_t(index) < list.size();
}

// A row of the selected state's entry in one of the three lists.
template <class V>
struct StateEntry {
    // The lamp's list this entry works on. The lists may differ in length, so each access checks
    // the index against its own list.
    std::vector<V> GMbIndicatorState::*list;
    // What Get returns when the list has no entry for the selected state.
    V fallback;

    V Get(GMbIndicatorState& lamp) const
    {
        const int i = LampSelectedState(lamp);
        return HasState(lamp.*list, i) ? (lamp.*list)[size_t(i)] : fallback;
    }
    // Without an entry the value is dropped; the list never grows here.
    void Set(GMbIndicatorState& lamp, V v) const
    {
        const int i = LampSelectedState(lamp);
        if (HasState(lamp.*list, i))
            (lamp.*list)[size_t(i)] = v;
    }
    // The index comes from the source lamp and is used in both, so the same state is copied even
    // if the target has another one selected.
    void Copy(GMbIndicatorState& to, GMbIndicatorState& from) const
    {
        const int i = LampSelectedState(from);
        if (HasState(to.*list, i) && HasState(from.*list, i))
            (to.*list)[size_t(i)] = (from.*list)[size_t(i)];
    }
};

constexpr StateEntry<int> kStyleEntry{&GMbIndicatorState::m_styles, 0};
constexpr StateEntry<Gdiplus::ARGB> kColour1Entry{&GMbIndicatorState::m_colours1, 0xFF000000};
constexpr StateEntry<Gdiplus::ARGB> kColour2Entry{&GMbIndicatorState::m_colours2, 0xFF000000};

// The row's id and the id of its button are separate numbers. The closures capture the entry by
// value, so they do not depend on the argument outliving the call.
PageRow<GMbIndicatorState> ColourRow(int id, int buttonId, const StateEntry<Gdiplus::ARGB>& entry)
{
    return Row::ColorWith(
               id, [entry](GMbIndicatorState& l) { return entry.Get(l); },
               [entry](GMbIndicatorState& l, Gdiplus::ARGB c) { entry.Set(l, c); },
               [entry](GMbIndicatorState& to, GMbIndicatorState& from) { entry.Copy(to, from); })
        .WithControlId(buttonId);
}

// Clears the lamp's initial states first, so exactly these three remain, with the middle one
// selected.
GGauge::GObject* SampleLamp(GGauge::GDataRoot& root, int)
{
    auto* lamp = AddInOwnLayer<GMbIndicatorState>(root);
    lamp->ClearStates();
    lamp->AddState(GaugeV3::STATE_CIRCULAR, kGreen, 0xFF006400);
    lamp->AddState(GaugeV3::STATE_RECT, 0xFF3060C0, 0xFF102040);
    lamp->AddState(GaugeV3::STATE_CIRCULAR2, kRed, 0xFF8B0000);
    lamp->SetIntValue(1);
    lamp->m_placement = GaugeV3::Position(4, 37.25f, 41.75f, 18.5f, 12.25f);
    lamp->m_wholeLayer = 0;
    return lamp;
}

const PageTable<GMbIndicatorState> kLampPage = {
    .templateId = CDlgSetting_IndicatorState::kTemplate,
    .rows =
        {
            Row::PickerWith(
                kStyle, [](GMbIndicatorState& l) { return kStyleEntry.Get(l); },
                [](GMbIndicatorState& l, int style) { kStyleEntry.Set(l, style); },
                [](GMbIndicatorState& to, GMbIndicatorState& from) { kStyleEntry.Copy(to, from); },
                [](GMbIndicatorState& l, const PageContext&) {
                    // The thumbnails wear the selected state's colours, so the picker has to be
                    // rebuilt when a colour or the selection changes.
                    return new CFuncIndicatorState(kColour1Entry.Get(l), kColour2Entry.Get(l));
                }),
            ColourRow(kColour1, 10002, kColour1Entry),
            ColourRow(kColour2, 10003, kColour2Entry),
        },
    .sample = &SampleLamp,
    // The cells and the looks' thumbnails show the states as recorded.
    .reloadAfterEdit = true,
};

// One 100 x 100 cell picture per state, the lamp in the square of radius 30
// about (50, 42) above the cell's caption.
std::vector<GPictureHolder*> RenderStateCells(const LampStateLists& lists)
{
    // The cells are allocated here and handed over as bare pointers. One painter draws them all,
    // moved from state to state through m_current.
    std::vector<GPictureHolder*> cells;
    GaugeV3::GPaintIndicatorState painter;
    painter.m_styles = lists.styles;
    painter.m_colours1 = lists.colours1;
    painter.m_colours2 = lists.colours2;
    // Covers 20 to 80 across and 12 to 72 down, which leaves 28 pixels below for the caption.
    painter.m_rect = GaugeV3::Position(30.0f, 50.0f, 42.0f);
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    for (int i = 0; i < lists.Count(); ++i) {
        auto* cell = new GPictureHolder;
        if (cell->CreateBitmap(nullptr, 100, 100)) {
            std::unique_ptr<Gdiplus::Graphics> g(cell->CreateGraphics(Gdiplus::SmoothingModeDefault));
            if (g) {
                g->FillRectangle(&white, 0, 0, 100, 100);
                painter.m_current = i;
                painter.Draw(g.get());
            }
        }
        // Added even if its bitmap could not be created, so that a cell's position stays equal to
        // its state's index.
        cells.push_back(cell);
    }
    return cells;
}

} // namespace

// Steps from green to red, yellow, grey and back to green. Only the first colour decides; grey and
// any colour the user mixed fall to the default and give green.
LampColours NextLampColours(Gdiplus::ARGB first)
{
    switch (first) {
    case kGreen: return {kRed, 0xFF8B0000};
    case kRed: return {kYellow, 0xFFEAC401};
    case kYellow: return {0xFFA3A3A3, 0xFF3C3C3C};
    default: return {kGreen, 0xFF006400};
    }
}

// Brings both colour lists to the length of the style list, cutting extras and filling gaps with
// 0. The edits below index and erase in all three lists after checking only the styles, so they
// rely on this.
LampStateLists LampStateLists::Of(const GGauge::GMbIndicatorState& lamp)
{
    LampStateLists lists{lamp.m_styles, lamp.m_colours1, lamp.m_colours2};
    lists.colours1.resize(lists.styles.size(), 0);
    lists.colours2.resize(lists.styles.size(), 0);
    return lists;
}

// Replaces the lists but not the current index, which the caller must bring into line.
void LampStateLists::WriteTo(GGauge::GMbIndicatorState& lamp) const
{
    lamp.m_styles = styles;
    lamp.m_colours1 = colours1;
    lamp.m_colours2 = colours2;
}

// The new state repeats the style at the index and takes the next colours: after a green state at
// index 0 comes a red one at index 1. An empty lamp gets a signal lamp in green, since colour 0
// falls to the default. A full list is left alone and the index returned as it came.
int LampStateLists::AddAfter(int index)
{
    if (Count() >= kLampMaxStates)
        return index;
    const bool has = HasState(styles, index);
    const int style = has ? styles[size_t(index)] : GaugeV3::STATE_SIGNAL_LAMP;
    const LampColours next = NextLampColours(has ? colours1[size_t(index)] : 0);
    const int at = has ? index + 1 : Count();
    styles.insert(styles.begin() + at, style);
    colours1.insert(colours1.begin() + at, next.first);
    colours2.insert(colours2.begin() + at, next.second);
    return at;
}

// Returns the index to select next: the state before the removed one, or 0 if the first went. If
// nothing may be removed, the index is only clamped into the list.
int LampStateLists::Remove(int index)
{
    if (Count() <= 1 || !HasState(styles, index))
        return std::clamp(index, 0, std::max(0, Count() - 1));
    styles.erase(styles.begin() + index);
    colours1.erase(colours1.begin() + index);
    colours2.erase(colours2.begin() + index);
    return std::max(0, index - 1);
}

// The target is the final position, counted after the removal. Moving 0 to 2 in A B C D leaves B C
// D, then inserts A at 2 to give B C A D. Since the target was valid before the removal, it is at
// most the end of the shortened list.
int LampStateLists::Move(int to, int from)
{
    if (!HasState(styles, to) || !HasState(styles, from))
        return from;
    auto move = [&](auto& list) {
        // Copied out before the erase, which would destroy the element.
        auto entry = list[size_t(from)];
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, entry);
    };
    move(styles);
    move(colours1);
    move(colours2);
    return to;
}

// The inner max keeps the range valid for a lamp without states, which gives 0.
int LampSelectedState(const GGauge::GMbIndicatorState& lamp)
{
    return std::clamp(lamp.m_current, 0, std::max(0, lamp.GetStateCount() - 1));
}

// The sample lamp gets one state per look, all in the given colours, so the style number doubles
// as the index passed to SetIntValue. The layer takes the middle 60 percent of the cell.
CFuncIndicatorState::CFuncIndicatorState(Gdiplus::ARGB colour1, Gdiplus::ARGB colour2)
    : CFuncElementOptions(
          Grid{10, 4, 76, 68, 60, 60}, {0, 1, 2, 3},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              layer.m_pixelRect = Gdiplus::RectF(0.2f * float(w), 0.2f * float(h), 0.6f * float(w), 0.6f * float(h));
          },
          [colour1, colour2](int style) -> GGauge::GMember* {
              auto* lamp = new GMbIndicatorState;
              lamp->m_placement = GaugeV3::Position(25.0f, 50.0f, 50.0f);
              lamp->ClearStates();
              for (int look = 0; look < GaugeV3::STATE_STYLE_COUNT; ++look)
                  lamp->AddState(look, colour1, colour2);
              lamp->SetIntValue(style);
              return lamp;
          })
{
}

BEGIN_MESSAGE_MAP(CDlgSetting_IndicatorState, CBoundPage<GGauge::GMbIndicatorState>)
ON_MESSAGE(WM_STATE_ADD, &CDlgSetting_IndicatorState::OnStateAdd)
ON_MESSAGE(WM_STATE_DELETE, &CDlgSetting_IndicatorState::OnStateDelete)
ON_MESSAGE(WM_STATE_MOVED, &CDlgSetting_IndicatorState::OnStateMoved)
ON_MESSAGE(WM_STATE_SELECTED, &CDlgSetting_IndicatorState::OnStateSelected)
END_MESSAGE_MAP()

CDlgSetting_IndicatorState::CDlgSetting_IndicatorState() : CBoundPage(kLampPage) {}

// The state row is created after the base has set up the dialog, and starts empty until LoadMore
// fills it.
BOOL CDlgSetting_IndicatorState::OnInitDialog()
{
    CBoundPage::OnInitDialog();
    m_states.Create(this, PlaceholderRect(kStateList), kVisibleCells);
    m_states.SetStates({}, {}, 0);
    m_repaintList.insert(m_repaintList.begin(), &m_states);
    return TRUE;
}

// Counts and draws from the evened-out lists, so every cell has a style and both colours. The
// buttons follow the limits that AddAfter and Remove enforce themselves.
void CDlgSetting_IndicatorState::LoadMore(GGauge::GMbIndicatorState& lamp)
{
    const LampStateLists lists = LampStateLists::Of(lamp);
    std::vector<int> ids;
    for (int i = 0; i < lists.Count(); ++i)
        ids.push_back(i);
    m_states.SetStates(RenderStateCells(lists), ids, LampSelectedState(lamp));
    m_states.m_btnAdd.SetDisabled(lists.Count() >= kLampMaxStates ? TRUE : FALSE);
    m_states.m_btnDelete.SetDisabled(lists.Count() <= 1 ? TRUE : FALSE);
}

void CDlgSetting_IndicatorState::StoreMore(GGauge::GMbIndicatorState& lamp)
{
    // The rows have written the selected state; a list edit comes after.
    LampStateLists lists = LampStateLists::Of(lamp);
    int selected = LampSelectedState(lamp);
    switch (m_listEdit) {
    case ListEdit::None: break;
    case ListEdit::Add: selected = lists.AddAfter(selected); break;
    case ListEdit::Delete: selected = lists.Remove(selected); break;
    case ListEdit::Move: selected = lists.Move(m_moveTo, m_moveFrom); break;
    }
    // Written back even without a list edit, which also evens out the lamp's lists. It has to
    // precede SetIntValue, because after an addition the selected index may not exist in the old
    // lists.
    lists.WriteTo(lamp);
    // The edited state becomes the one the lamp shows.
    if (lamp.m_current != selected)
        lamp.SetIntValue(selected);
}

// The edit is held in members only while Apply runs, for StoreMore to find. Resetting it keeps the
// next colour or style change from repeating the addition or deletion.
void CDlgSetting_IndicatorState::ApplyListEdit(ListEdit edit, int to, int from)
{
    m_listEdit = edit;
    m_moveTo = to;
    m_moveFrom = from;
    Apply();
    m_listEdit = ListEdit::None;
}

LRESULT CDlgSetting_IndicatorState::OnStateAdd(WPARAM, LPARAM)
{
    ApplyListEdit(ListEdit::Add);
    return 0;
}

LRESULT CDlgSetting_IndicatorState::OnStateDelete(WPARAM, LPARAM)
{
    ApplyListEdit(ListEdit::Delete);
    return 0;
}

// wParam carries the target position and lParam the source.
LRESULT CDlgSetting_IndicatorState::OnStateMoved(WPARAM wParam, LPARAM lParam)
{
    ApplyListEdit(ListEdit::Move, static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

// Ignored when the selection is not a lamp or the index has no state.
LRESULT CDlgSetting_IndicatorState::OnStateSelected(WPARAM wParam, LPARAM)
{
    // Shown in the designer at once; nothing is recorded.
    auto* lamp = dynamic_cast<GGauge::GMbIndicatorState*>(page_binding::RegistrySelection());
    const int index = static_cast<int>(wParam);
    if (!lamp || index < 0 || index >= lamp->GetStateCount())
        return 0;
    // Sets the live lamp; Load then brings picker, colours and cells to the new state.
    lamp->SetIntValue(index);
    Load(lamp);
    Refresh();
    page_binding::RefreshPreviews();
    return 0;
}

CDlgSettingBase* NewIndicatorStatePage()
{
    return new CDlgSetting_IndicatorState;
}
