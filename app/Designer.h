#pragma once
// The design page: the gauge being edited as a layer tree on the left, the
// selected element's setting page in the middle and two live canvases on the
// right (the whole gauge, and the selected layer or element alone). A strip
// above the tree adds ("+") and deletes ("-") elements; "+" opens the
// new-element palette over the whole page. The page turns the tree's
// notifications into commands run through the data manager and reloads its
// canvases after every change.

#include "app/HostPages.h"
#include "app/LayerTree.h"
#include "app/LiveCanvas.h"
#include "platform/mfc/Afx.h"
#include "widgets/HelperPicture.h"
#include "widgets/PictureButton.h"

#include <functional>
#include <memory>

class CAtomBase;
class CDevDataMgr;

inline constexpr UINT WM_DESIGNER_NEW_ELEMENT = WM_USER + 1979;
inline constexpr UINT WM_DESIGNER_DELETE_ELEMENT = WM_USER + 1980;
inline constexpr UINT WM_DESIGNER_NEW_CANCEL = WM_USER + 1981;
inline constexpr UINT WM_DESIGNER_NEW_CONFIRM = WM_USER + 1982;

inline constexpr UINT IDC_DESIGNER = 10005;
inline constexpr UINT IDC_DESIGNER_ADD = 10001;
inline constexpr UINT IDC_DESIGNER_DELETE = 10002;
inline constexpr UINT IDC_DESIGNER_STRIP = 10004;
inline constexpr UINT IDC_DESIGNER_PALETTE = 10005;
inline constexpr UINT IDC_DESIGNER_PAGE_HOST = 10006;
inline constexpr UINT IDC_DESIGNER_GAUGE_CANVAS = 10007;
inline constexpr UINT IDC_DESIGNER_PART_CANVAS = 10008;

// What the designer needs of the new-element palette.
class INewElementPalette {
public:
    virtual ~INewElementPalette() = default;
    // Creates the palette window over the rectangle of the parent.
    virtual BOOL CreatePalette(CWnd* parent, const RECT& rect) = 0;
    virtual CWnd* Window() = 0;
    // Fills the grid and strip with the atoms the current selection allows.
    virtual void Fill() = 0;
    // Deletes the atoms and clears the grid and the strip; no atom is chosen
    // afterwards.
    virtual void Empty() = 0;
    // The chosen atom (its style and is-layer fields as chosen), or null.
    virtual CAtomBase* ChosenAtom() = 0;
};

// Makers the setting pages and the palette register at start-up; the
// designer works without them (a plain page host, stand-in pages that only
// track the selection, no palette).
struct DesignerMakers {
    // The page host (id 10006) created as a child of the designer, which
    // deletes it.
    std::function<CWnd*(CWnd* parent, const RECT& rect)> makePageHost;
    // Creates every setting page under the host, hidden, registered in the
    // registry under its type id.
    std::function<void(CWnd* pageHost, CDevDataMgr& registry)> makePages;
    std::function<std::unique_ptr<INewElementPalette>()> makePalette;
};
DesignerMakers& GetDesignerMakers();

// The type ids that get a setting page, in creation order (0: no selection).
extern const int kDesignerPageTypeIds[35];

// The "+"/"-" strip.
class CWndDeveloperButsCtrl : public CWnd {
    DECLARE_DYNAMIC(CWndDeveloperButsCtrl)
public:
    CWndDeveloperButsCtrl() = default;
    ~CWndDeveloperButsCtrl() override = default;

    BOOL CreateCtrl(CWnd* pParent, const RECT& rect);

    helper::YPicture m_cache;
    CCartoonButton m_btnAdd;
    CCartoonButton m_btnDelete;
    helper::YPicture m_addSkin;
    helper::YPicture m_deleteSkin;
    CWnd* m_pNotify = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnButtonClicked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CWndDeveloper : public CWnd, public IDesignPage {
    DECLARE_DYNAMIC(CWndDeveloper)
public:
    CWndDeveloper();
    ~CWndDeveloper() override;

    // IDesignPage
    CWnd* Window() override { return this; }
    void RefreshPreviews() override;
    void RebuildLayerList() override;
    ILayerTreeLink* GetLayerTree() override { return &m_layerTree; }
    void OnNewElementCancel() override;
    void ApplyPendingRoot() override;

    bool IsNewElementMode() const { return m_bNewElementMode != 0; }

    CWndDeveloperButsCtrl m_butsCtrl;
    CMultiLayerControl m_layerTree;
    CWnd* m_pPageHost = nullptr;
    CPreviewPartControl m_gaugeCanvas;
    CPreviewPartControl m_partCanvas;
    std::unique_ptr<INewElementPalette> m_pPalette;
    int m_bNewElementMode = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNewElement(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteElement(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNewElementCancelMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNewElementConfirm(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayerSelectionChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayerMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayerDragging(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreatePages();
    void LeaveNewElementMode();
    CWnd m_plainPageHost;
};

// Registers the designer as the host's design page.
void RegisterDesignerPage();
