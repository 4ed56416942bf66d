#pragma once
// The preview page: the gauge alive in a live canvas on a dark background,
// fed by the simulated data of the bar below it. It shows the preset picked
// on the style page when one waits to be applied, else the gauge being
// edited.

#include "app/LiveCanvas.h"
#include "app/PreviewBar.h"
#include "platform/mfc/Afx.h"

inline constexpr UINT IDC_PREVIEW_CANVAS = 10003;
inline constexpr int kPreviewBarHeight = 30;

class CWndView : public CWnd {
    DECLARE_DYNAMIC(CWndView)
public:
    CWndView() = default;
    ~CWndView() override;

    // Sizes the canvas to the gauge's aspect, gives it a fresh copy of the
    // gauge and starts new data sources. Called each time the page is chosen.
    void StartPreview();

    CPreviewPartControl m_canvas;
    CWndViewBtnBox m_bar;
    int m_previewWidth = 0;
    int m_previewHeight = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

// The canvas rectangle inside a preview area of areaWidth x areaHeight for a
// gauge of gaugeWidth x gaugeHeight: the aspect is kept in the width only and
// the height is scaled by 0.65.
CRect PreviewCanvasRect(int areaWidth, int areaHeight, int gaugeWidth, int gaugeHeight);
