#pragma once
// The grid of large thumbnails that both gauge-choosing windows show in their
// upper half: labelled groups of pictures in a vertically scrolling view on a
// dark background. A click on a picture selects it and tells the parent with
// WM_TYPE_SELECTED (the item's id in wParam).

#include "platform/mfc/Afx.h"
#include "rendering/Pictures.h"

#include <list>
#include <map>
#include <memory>

namespace HelperSpace {
class CSrollBarCtrl;
}

inline constexpr UINT WM_TYPE_SELECTED = WM_USER + 1996;
inline constexpr UINT IDC_TYPE_GRID = 10002;

// One cell of the grid.
struct CTypeItem {
    GCanvas* picture = nullptr; // owned; an owner may replace it, the item then owns the new one
    CString caption;            // empty for none
    RECT cell{};                // the picture's rectangle in content coordinates
    int selected = 0;
    UINT_PTR id = 0; // the owner's key, unique within the control

    CTypeItem() = default;
    CTypeItem(const CTypeItem&) = delete;
    CTypeItem& operator=(const CTypeItem&) = delete;
    ~CTypeItem() { delete picture; }
};

// One header of the grid with its items.
struct CTypeGroup {
    std::list<std::unique_ptr<CTypeItem>> items; // insertion order
    CString caption;
    int index = 0;
    RECT header{}; // content coordinates
    std::unique_ptr<GCanvas> icon;
};

class CTypeControl : public CWnd {
    DECLARE_DYNAMIC(CTypeControl)
public:
    CTypeControl();
    ~CTypeControl() override;

    // The window (id 10002) and its scroll bar; the control keeps copies of
    // the two frame pictures. 1 on success.
    BOOL Create(CWnd* pParent, const RECT& rect, GCanvas* frame, GCanvas* selectedFrame);
    // Appends a group; the control owns the icon (also when the index exists
    // already and nothing is added).
    void AddGroup(const CString& caption, int index, GCanvas* icon);
    // A new item whose picture holds the source fitted inside the thumbnail
    // size and centred. Nothing when the group does not exist or the id is
    // taken. The source stays the caller's.
    CTypeItem* AddItem(const CString& caption, int groupIndex, GCanvas* source, UINT_PTR id);
    CTypeGroup* FindGroup(int index) const;
    CTypeItem* FindItem(UINT_PTR id) const;
    // Moves the selection mark; requests no repaint.
    void SelectItem(CTypeItem* item);
    // Lays everything out; toTop returns the view to the top, else the
    // position stays, clamped to the new content.
    void Relayout(BOOL toTop);
    // Deletes every group, item, picture and icon.
    void Clear();

    void Paint(Gdiplus::Graphics* g, const RECT& rect);

    int VerticalOffset() const { return m_nOffsetY; }
    int ContentHeight() const { return m_nContentHeight; }
    CTypeItem* SelectedItem() const { return m_pSelected; }
    const std::list<CTypeGroup*>& Groups() const { return m_order; }
    HelperSpace::CSrollBarCtrl* ScrollBar() const { return m_pScrollBar; }

    int m_nThumbWidth = 128;
    int m_nThumbHeight = 128;
    int m_nScrollBarWidth = 15;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()

private:
    void UpdateView();

    GCanvas m_backBuffer;
    RECT m_client{};
    RECT m_view{};
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nContentHeight = 0;
    CTypeItem* m_pSelected = nullptr;
    std::map<int, std::unique_ptr<CTypeGroup>> m_groups;
    std::list<CTypeGroup*> m_order;
    std::map<UINT_PTR, CTypeItem*> m_items;
    HelperSpace::CSrollBarCtrl* m_pScrollBar = nullptr;
    GCanvas m_frame;
    GCanvas m_selectedFrame;
    GCanvas m_iconFrame;
};
