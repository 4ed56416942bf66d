#pragma once
// The bottom bar of the preview page: it animates the previewed gauge with
// simulated data. Every 15 ms it feeds one value per live element to the
// canvas; its run button pauses and resumes the feed, and while it is paused
// the channel button picks an element and the value button sets that
// element's value by hand.

#include "app/DataSources.h"
#include "platform/mfc/Afx.h"
#include "widgets/HelperPicture.h"
#include "widgets/PictureButton.h"
#include "widgets/ValueSlider.h"

inline constexpr UINT IDC_VIEW_BAR = 10011;
inline constexpr UINT IDC_VIEW_AUTORUN = 11000;
inline constexpr UINT IDC_VIEW_CHANNEL = 11001;
inline constexpr UINT IDC_VIEW_VALUE = 11002;
inline constexpr UINT_PTR IDT_PREVIEW_DATA = 2;

class CWndViewBtnBox : public CWnd {
    DECLARE_DYNAMIC(CWndViewBtnBox)
public:
    CWndViewBtnBox() = default;
    ~CWndViewBtnBox() override;

    // Creates the bar (id 10011) in the rectangle with its three buttons.
    BOOL CreateControls(CWnd* pParent, const RECT& rect);
    // Builds sources and channels for the gauge and starts the feed into the
    // sink (the live canvas, not owned).
    void CreateDataSources(const GGauge::GDataRoot* root, ILiveValueSink* canvas);
    // Stops the feed and deletes the sources; the channel list stays.
    void StopDataSources();
    // The value button's range becomes the named channel's (exact match).
    void SelectChannel(const CString& name);

    bool IsFeeding() const { return m_bTimer; }

    helper::YPicture m_cache;
    CCartoonButton m_btnRun;
    CCartoonButton m_btnChannel;
    CButtonPopValue m_btnValue;
    CPreviewDataSources m_sources;
    ILiveValueSink* m_pCanvas = nullptr;
    bool m_bTimer = false;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnButtonClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChannelChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnManualValue(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    void StartTimer();
    void StopTimer();

    helper::YPicture m_runSkin;
    helper::YPicture m_channelSkin;
};
