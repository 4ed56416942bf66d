#pragma once
// The designer's new-element palette: a type grid of the element atoms the
// current selection allows, a style strip of the chosen atom's styles and a
// bottom strip with "取消" and "确定", which post WM_DESIGNER_NEW_CANCEL or
// WM_DESIGNER_NEW_CONFIRM to the designer.

#include "app/Designer.h"
#include "app/StyleStrip.h"
#include "app/TypeGrid.h"
#include "factories/AtomBase.h"
#include "widgets/HelperPicture.h"
#include "widgets/PictureButton.h"

inline constexpr UINT IDC_NEW_BUTTONS = 10003;
inline constexpr UINT IDC_NEW_CANCEL = 10001;
inline constexpr UINT IDC_NEW_OK = 10002;

// The 30-pixel strip with the two buttons.
class CWndNewButsCtrl : public CWnd {
    DECLARE_DYNAMIC(CWndNewButsCtrl)
public:
    CWndNewButsCtrl() = default;
    ~CWndNewButsCtrl() override;

    BOOL Create(CWnd* pParent, const RECT& rect);

    CCartoonButton m_btnCancel;
    CCartoonButton m_btnOk;
    CWnd* m_pNotify = nullptr; // the designer; nothing is posted while null
    GCanvas m_face;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnButtonClicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    helper::YPicture m_buttonSkin;
};

class CWndNewAtom : public CWnd, public INewElementPalette {
    DECLARE_DYNAMIC(CWndNewAtom)
public:
    CWndNewAtom() = default;
    ~CWndNewAtom() override;

    BOOL Create(CWnd* pParent, const RECT& rect);
    // Rebuilds the atoms, the grid and the strip for the designer's current
    // selection; the first atom is chosen in style 0.
    void Fill() override;

    // INewElementPalette
    BOOL CreatePalette(CWnd* parent, const RECT& rect) override { return Create(parent, rect); }
    CWnd* Window() override { return this; }
    void Empty() override;
    CAtomBase* ChosenAtom() override { return m_pChosen; }

    void SelectAtom(CAtomBase* atom);
    void ApplyStyleToThumbnail(int style);

    CTypeControl m_typeGrid;
    CSubTypeControl m_styleStrip;
    CWndNewButsCtrl m_buttons;
    CAtomMap m_atoms;
    int m_nTypeWidth = 128;
    int m_nTypeHeight = 128;
    int m_nStyleWidth = 80;
    int m_nStyleHeight = 80;
    CAtomBase* m_pChosen = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnTypeSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSubTypeSelected(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Files the palette's maker with the designer.
void RegisterNewElementPalette();
