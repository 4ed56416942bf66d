#pragma once
// The only child of the main frame. It paints the skinned title and bottom
// bars with the window title, carries the toolbar (page tabs, undo and redo,
// minimise, close, about, web link), owns the three pages and switches
// between them. The frame has no caption, so pressing on the host's own
// surface drags the whole window.

#include "app/HostPages.h"
#include "app/PreviewPage.h"
#include "app/ShellLinks.h"
#include "app/SkinPieces.h"
#include "platform/mfc/Afx.h"
#include "widgets/HelperPicture.h"
#include "widgets/PictureButton.h"

#include <memory>

inline constexpr UINT IDC_TAB_STYLE = 10001;
inline constexpr UINT IDC_TAB_DESIGN = 10002;
inline constexpr UINT IDC_TAB_PREVIEW = 10003;
inline constexpr UINT IDC_PAGE_STYLE = 10004;
inline constexpr UINT IDC_PAGE_DESIGN = 10005;
inline constexpr UINT IDC_PAGE_PREVIEW = 10006;
inline constexpr UINT IDC_BTN_MINIMIZE = 10009;
inline constexpr UINT IDC_BTN_CLOSE = 10010;
inline constexpr UINT IDC_BTN_ABOUT = 10011;
inline constexpr UINT IDC_BTN_WEBLINK = 10015;

inline constexpr const wchar_t* kWebAddress = L"https://www.veltrano.example/";

// The stand-in for a page nobody registered: a plain button-face panel.
class CEmptyPage : public CWnd {
protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CWndHost : public CWnd, public IHostLink {
    DECLARE_DYNAMIC(CWndHost)
public:
    // Makes the style and design pages through the registered makers; they
    // exist as objects (not windows) from here on.
    CWndHost();
    ~CWndHost() override;

    void SetUndoRedoDisabled(bool undoDisabled, bool redoDisabled) override;

    void ShowPage(CCartoonButton* tab);
    void OnUndo();
    void OnRedo();
    void PaintBars(Gdiplus::Graphics* g, float x, float y, float w, float h);

    // The design page when one is registered (the data manager's designer).
    IDesignPage* DesignPage() const { return m_pDesign.get(); }
    CWnd* StylePageWnd();
    CWnd* DesignPageWnd();

    GCanvas m_cache;
    CSkinFrame m_barSkin;
    helper::YPicture m_tabSkins[3];
    helper::YPicture m_undoSkin, m_redoSkin, m_windowSkin, m_aboutSkin, m_webSkin;
    CCartoonButton m_tabStyle, m_tabDesign, m_tabPreview;
    std::unique_ptr<IStylePage> m_pStyle;
    std::unique_ptr<IDesignPage> m_pDesign;
    // Stand-ins while no style or design page is registered.
    CEmptyPage m_emptyStyle, m_emptyDesign;
    CWndView m_view;
    CCartoonButton m_btnRedo, m_btnUndo, m_btnWebLink, m_btnMinimize, m_btnClose, m_btnAbout;
    int m_bStylePageShown = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnButtonClicked(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void BuildBarSkin();
    void CreateWindowButtons();
    void CreateTabButtons();
    void CreatePages();
    void CreateUndoRedoButtons();
    void UpdateUndoRedoFromHistory();
    CWnd* MainWindow();
};
