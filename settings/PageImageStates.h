#pragma once
// The pages of the picture-per-state elements: the picture button (its
// preset: built-in button pictures or the user's own) and the picture
// indicator (up to six states, each a built-in lamp picture or the user's
// own). Both show the states in a row of cells, selected and dragged into
// another order there, and place the selected state's picture (fit or
// stretch) in a background panel held in picture mode.
//
// A handler does not build its command: it notes what the user did in the
// page's pending change and applies; Apply performs that change on the copy
// it records. Selecting a cell only shows that state in the designer and
// records nothing.

#include "app/StateList.h"
#include "model/ImageState.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

#include <memory>

// The nine button presets and the user-picture cell.
class CFuncImageBtnStyle : public CFuncElementOptions {
public:
    CFuncImageBtnStyle();
};

// The four lamp pictures and the user-picture cell.
class CFuncImageStateStyle : public CFuncElementOptions {
public:
    CFuncImageStateStyle();
};

inline constexpr int kImageStatesMax = 6;

enum class StateChange {
    None = 0,
    Add = 1,         // a state after the selected one
    Delete = 2,      // the selected state
    Move = 3,        // a state dragged from one place to another
    UserPicture = 4, // the picture the user chose
    Style = 5,       // a picker option: a state's picture, or a button's preset
    Placement = 6,   // the selected state's picture placement
};

// What the user did, until Apply performs it on the copy it records.
struct PendingStateChange {
    StateChange kind = StateChange::None;
    int state = 0;        // the selected state
    int style = 0;        // the picker's option (Style; UserPicture)
    int placement = 100;  // Placement
    int to = 0, from = 0; // Move
    // UserPicture: the chosen file, read once; every state it goes to takes
    // a copy sharing its pixels.
    std::unique_ptr<GPictureHolder> picture;

    // Performs the change on the element; the changed state (or the one
    // selected) becomes the one the element shows. A picture button's style
    // is its preset, and the user's picture chosen in its picker goes to both
    // of its states.
    void PerformOn(GGauge::GMbImageState& element) const;
    void Clear();
};

// The state a page shows as selected: the element's current index kept
// inside its states (0 when it has none).
int ImageSelectedState(const GGauge::GMbImageState& element);

template <class T>
class CImageStatesPage : public CBoundPage<T> {
public:
    CImageStatesPage(const PageTable<T>& table, int visibleCells);

    CIndicatorStateControl m_states;
    CDlgHelper_Background m_background;
    PendingStateChange m_change;

protected:
    BOOL OnInitDialog() override;
    void LoadMore(T& element) override;
    void StoreMore(T& element) override;
    LRESULT OnSelectOneChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBackgroundChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCustomPicture(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Whether the page adds and deletes states.
    virtual bool EditsStateCount() const = 0;
    // Whether the panel is enabled, and its "自定义图片..." button.
    virtual bool PanelEnabled(T& element) const = 0;
    virtual bool OwnPictureEnabled(T& element) const = 0;

private:
    void Perform(StateChange kind);
    CBtnSelectOne* StylePicker();
    T* Selected() const;

    int m_visibleCells;
};

class CDlgSetting_ImageBtn : public CImageStatesPage<GGauge::GMbImageBtnEx> {
public:
    static constexpr UINT kTemplate = 279;
    CDlgSetting_ImageBtn();

protected:
    // A button has the states its preset gives.
    bool EditsStateCount() const override { return false; }
    bool PanelEnabled(GGauge::GMbImageBtnEx& button) const override;
    bool OwnPictureEnabled(GGauge::GMbImageBtnEx& button) const override;
};

class CDlgSetting_ImageState : public CImageStatesPage<GGauge::GMbImageState> {
public:
    static constexpr UINT kTemplate = 278;
    CDlgSetting_ImageState();

protected:
    bool EditsStateCount() const override { return true; }
    bool PanelEnabled(GGauge::GMbImageState&) const override { return true; }
    bool OwnPictureEnabled(GGauge::GMbImageState& element) const override;
};
