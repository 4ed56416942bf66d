#pragma once
// The designer's layer tree: the gauge being edited as a two-level list, one
// group row per layer and, under each unfolded group, one member row per
// element. It shows, selects, folds and scrolls the rows and tells its parent
// about every change of selection. The rows hold no gauge data; each names the
// node it stands for, and the commands keep rows and model in step through
// the list operations below.
//
// A row is reordered by dragging it: a floating image follows the pointer,
// the other rows close up around its landing place, and the list scrolls by
// itself near its edges. Each new landing place is reported with
// WM_LAYER_ITEM_DRAGGING (wParam the dragged row's node, lParam the node now
// before it or 0); the end of a drag that changed the row's predecessor with
// WM_LAYER_ITEM_MOVED (wParam the node before it at the start, lParam the one
// before it now, each 0 for none). A drag ends on the release or on any loss
// of the mouse capture, the same way. Elements go only into unfolded layers
// that may hold them; a layer always lands between layers.

#include "app/ShellLinks.h"
#include "platform/mfc/Afx.h"
#include "rendering/Pictures.h"
#include "widgets/HelperPicture.h"

#include <vector>

namespace GGauge {
class GObject;
class GGroup;
class GMember;
class GDataSystem;
class GDataRoot;
} // namespace GGauge
namespace HelperSpace {
class CSrollBarCtrl;
}

inline constexpr UINT IDC_LAYER_TREE = 10003;
inline constexpr UINT WM_LAYER_ITEM_PRESSED = WM_USER + 1978;
inline constexpr UINT WM_LAYER_SELECTION_CHANGED = WM_USER + 1983;
inline constexpr UINT WM_LAYER_ITEM_MOVED = WM_USER + 2004;
inline constexpr UINT WM_LAYER_ITEM_DRAGGING = WM_USER + 2005;
// Scrolls the list while a pressed pointer rests near its top or bottom edge.
inline constexpr UINT_PTR IDT_LAYER_AUTOSCROLL = 10;
inline constexpr UINT kLayerAutoScrollMs = 30;

class LayerObj {
public:
    LayerObj() = default;
    LayerObj(const LayerObj&) = delete;
    LayerObj& operator=(const LayerObj&) = delete;
    virtual ~LayerObj() = default;

    CString m_strName;
    CString m_strTypeName;
    GCanvas m_icon;
    CRect m_rect;
    int m_bSeparator = 0;
    CRect m_sepRect;
    GGauge::GObject* m_pData = nullptr;
    int m_nKind = 0; // 0 group row, 1 member row
};

class LayerDataMember : public LayerObj {
public:
    LayerDataMember() { m_nKind = 1; }
};

class LayerDataGroup : public LayerObj {
public:
    LayerDataGroup() { m_nKind = 0; }
    // The group row owns its member rows.
    ~LayerDataGroup() override { DeleteChildItems(); }
    // Deletes every member row and empties the children.
    void DeleteChildItems();

    std::vector<LayerDataMember*> m_children;
    int m_bFolded = 0;
};

// Row construction; icons come from the data manager's icon strip. A row is
// null for a null node.
// Each returns a new object; the list owns it once inserted.
LayerDataGroup* CreateLayerDataGroup(GGauge::GGroup* layer);
LayerDataMember* CreateLayerDataMember(GGauge::GMember* member);
// A group row with its member rows for a layer, a member row for an element,
// null for anything else.
// Returns a new object; the list owns it once inserted.
LayerObj* CreateLayerItem(GGauge::GDataSystem* node);
// Appends a group row (with its member rows) per layer of the root. Each is a
// new object; the caller owns it until the list takes it.
void CreateLayerItems(GGauge::GDataRoot* root, std::vector<LayerDataGroup*>& out);
// The x offset of a type's icon in the icon strip.
int LayerIconOffset(int typeId, bool group);

class CMultiLayerControl : public CWnd, public ILayerTreeLink {
    DECLARE_DYNAMIC(CMultiLayerControl)
public:
    CMultiLayerControl();
    ~CMultiLayerControl() override;

    BOOL Create(CWnd* pParent, const RECT& rect);

    // List operations.
    void DeleteAllItems();
    // Lists the group row at the index and takes it over; null (and the row
    // still the caller's) for a null row or an index past the end.
    LayerDataGroup* InsertGroup(int index, LayerDataGroup* group);
    void SelectFirstItem();
    void SetSelection(LayerObj* row);
    int SelectItemById(GGauge::GObject* object);
    LayerObj* FindItem(GGauge::GObject* object) const;
    LayerObj* PreviousItem(LayerObj* row) const;
    LayerObj* NextItem(LayerObj* row) const;
    void DetachItem(LayerObj* row);
    // True when the row found a place (the list owns it then).
    bool InsertItemAfter(LayerObj* row, LayerObj* previous);
    void RemoveItem(GGauge::GObject* object);
    void MoveItem(GGauge::GObject* object, GGauge::GObject* previous);
    void InsertAtomItems(GGauge::GObject* anchor, std::vector<LayerDataGroup*>& groups, int addsLayer);
    void UpdateLayout(BOOL clamp);

    bool IsScrollBarShown() const;
    LayerObj* GetSelectedItem() const { return m_pSelected; }

    // ILayerTreeLink
    bool HasItem(GGauge::GDataSystem* node) override;
    GGauge::GDataSystem* GetSelectedNode() override;
    void InsertTreeItems(GGauge::GDataSystem* anchor, GGauge::GDataRoot* source, bool asLayers) override;
    void RemoveItem(GGauge::GDataSystem* node, bool selectNeighbour) override;
    void InsertItemAfter(GGauge::GDataSystem* node, GGauge::GDataSystem* previous) override;
    void MoveItem(GGauge::GDataSystem* node, GGauge::GDataSystem* anchor) override;
    void SelectItem(GGauge::GDataSystem* node) override;
    void Layout() override;

    helper::YPicture m_cache;
    std::vector<LayerDataGroup*> m_groups;
    int m_nGroupHeight = 42;
    int m_nGroupDragHeight = 60;
    int m_nMemberHeight = 42;
    int m_nMemberDragHeight = 60;
    int m_nScrollWidth = 16;
    int m_nBottomMargin = 40;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    CRect m_listRect;
    CRect m_scrollRect;
    int m_bPressed = 0;
    int m_bDragging = 0;
    CPoint m_pressPoint;
    CPoint m_grabOffset;
    LayerObj* m_pPressed = nullptr;
    LayerObj* m_pSelected = nullptr;
    GGauge::GObject* m_pSelectedData = nullptr;
    CPoint m_pointer;
    int m_bSavedFolded = 0;
    int m_bAutoScrollArmed = 0;
    int m_nAutoScroll = 0; // 0 none, 1 up, 2 down
    int m_bAutoScrollTimer = 0;
    int m_nAutoScrollSpeed = 0;
    CRect m_contentRect;
    HelperSpace::CSrollBarCtrl* m_pScrollBar = nullptr;
    GCanvas m_skinGroup, m_skinGroupDrag, m_skinGroupSel, m_skinFolded, m_skinUnfolded;
    GCanvas m_skinMember, m_skinMemberDrag, m_skinMemberSel, m_frameNormal, m_frameSelected;
    CRect m_foldBox{40, 9, 51, 20};
    int m_bFirstNotify = 1;
    LayerObj* m_pDragPrevStart = nullptr;
    LayerObj* m_pDragged = nullptr;
    LayerObj* m_pDragPrevLast = nullptr;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    void NormalLayout();
    void DragLayout();
    void PlaceDraggedMember(LayerDataMember* row, int newTop, int newBottom, bool up);
    void PlaceDraggedGroup(LayerDataGroup* row, int newTop, int newBottom, bool up);
    // The group is unfolded and its layer may take the dragged element.
    bool ReceivesMember(const LayerDataGroup* group, const LayerDataMember* row) const;
    bool MayStartDrag(int dy) const;
    void StartDrag();
    void ReportLandingPlace();
    void CheckAutoScroll(CPoint client);
    void StopAutoScroll();
    // The release: ends the press and a drag under way, reporting the drag.
    void EndPress();
    // Ends the press and a drag under way without a report.
    void CancelPress();
    // Called for every row about to be deleted.
    void ForgetRow(LayerObj* row);
    void Notify(UINT message, GGauge::GObject* object, GGauge::GObject* second = nullptr);
    void PressRow(LayerObj* row, CPoint client, CPoint content);
    void ClearSelectionAndReport();
    std::vector<LayerObj*> VisibleRows() const;
    void DrawRow(Gdiplus::Graphics& g, LayerObj* row, int x, int y, int textWidth);
    LayerDataGroup* GroupOf(LayerObj* row) const;
};
