#pragma once
// The page of the drawn signal lamp: its states in a row of cells (added,
// deleted, dragged into another order, selected) and the look and two
// colours of the selected state. Selecting a cell shows that state in the
// designer at once and records nothing; every other change is one command,
// which also makes the edited state the one the lamp shows. The lamp's
// placement is not on the page and passes through every edit untouched.

#include "app/StateList.h"
#include "model/StateIndicator.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The four lamp looks, drawn in the selected state's two colours.
class CFuncIndicatorState : public CFuncElementOptions {
public:
    CFuncIndicatorState(Gdiplus::ARGB colour1, Gdiplus::ARGB colour2);
};

inline constexpr int kLampMaxStates = 6;

struct LampColours {
    Gdiplus::ARGB first;
    Gdiplus::ARGB second;
};
// The colours of a state added after one whose first colour is `first`:
// green is followed by red, red by yellow, yellow by grey, anything else by
// green.
LampColours NextLampColours(Gdiplus::ARGB first);

// A lamp's states as the page edits them: three lists, parallel by state.
struct LampStateLists {
    std::vector<int> styles;
    std::vector<Gdiplus::ARGB> colours1;
    std::vector<Gdiplus::ARGB> colours2;

    // The lamp's lists, the colour lists made as long as the style list
    // (missing colours are stored as 0, as the lamp's byte form has them).
    static LampStateLists Of(const GGauge::GMbIndicatorState& lamp);
    void WriteTo(GGauge::GMbIndicatorState& lamp) const;
    int Count() const { return int(styles.size()); }

    // After `index`, a state of its look in the next colours of the cycle;
    // returns the new state's index. A full lamp (six states) is unchanged
    // and keeps `index`.
    int AddAfter(int index);
    // Removes the state; returns the one before it (0 at the front). The
    // last state is never removed.
    int Remove(int index);
    // Takes the state out at `from` and puts it in at `to`, all three lists
    // together; returns `to` (`from` when either is outside the lists).
    int Move(int to, int from);
};

// The state a lamp's current index stands for on the page: the index kept
// inside its states (0 when it has none).
int LampSelectedState(const GGauge::GMbIndicatorState& lamp);

class CDlgSetting_IndicatorState : public CBoundPage<GGauge::GMbIndicatorState> {
public:
    static constexpr UINT kTemplate = 266;
    CDlgSetting_IndicatorState();

    CIndicatorStateControl m_states;

protected:
    BOOL OnInitDialog() override;
    void LoadMore(GGauge::GMbIndicatorState& lamp) override;
    void StoreMore(GGauge::GMbIndicatorState& lamp) override;
    afx_msg LRESULT OnStateAdd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStateDelete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStateMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStateSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum class ListEdit { None, Add, Delete, Move };
    void ApplyListEdit(ListEdit edit, int to = 0, int from = 0);

    ListEdit m_listEdit = ListEdit::None;
    int m_moveTo = 0;
    int m_moveFrom = 0;
};
