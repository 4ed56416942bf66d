/*
 * Shows a gauge's layers and their members as a two-level list of rows that can be selected,
 * folded, scrolled and dragged. Each row points at a model node but does not own it; the control
 * owns the rows. Changes to the list go through UpdateLayout, which assigns row rectangles in
 * content coordinates, and painting and hit testing subtract or add m_nOffsetY. A drag reorders
 * the rows live while the pointer moves. Selection, presses, landing places and drops are sent to
 * the parent window, whose handlers run before Notify returns.
 */
#include "app/LayerTree.h"

#include "app/DataMgr.h"
#include "app/StructuralCommands.h"
#include "model/GDataRoot.h"
#include "model/GGroup.h"
#include "model/GMember.h"
#include "model/RootDisplay.h"
#include "resources/PictureIds.h"
#include "widgets/HelperSpace.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace GGauge;

IMPLEMENT_DYNAMIC(CMultiLayerControl, CWnd)

BEGIN_MESSAGE_MAP(CMultiLayerControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// Side of one square icon cell; the offsets in LayerIconOffset are multiples of it.
constexpr int kIconSize = 28;
constexpr UINT kEndScroll = 8; // SB_ENDSCROLL
constexpr Gdiplus::ARGB kBackground = 0xFF5E5E5E;
constexpr Gdiplus::ARGB kSeparator = 0xFF191919;
constexpr int kDragThreshold = 5;  // vertical pixels before a press becomes a drag
constexpr int kAutoScrollBand = 5; // the bands start this far inside the list
// Limits the distance used for the auto-scroll speed, so the speed stops growing at 30 / 6 = 5
// pixels a tick.
constexpr int kAutoScrollReach = 30;

// When the resource does not load, the canvas is left as it was and the row is drawn without that
// picture.
void LoadPicture(int png, GCanvas& canvas)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(png));
    if (bitmap)
        canvas.CreateFromImage(bitmap.get());
}

// Cuts one cell out of the shared icon strip at pixel x. Without a data manager or a loaded strip
// the icon stays empty.
void CutIcon(GCanvas& icon, int x)
{
    GCanvas* strip = g_pDataMgr ? GetSkinImage(g_pDataMgr->m_images, 0) : nullptr;
    if (strip && strip->bitmap)
        icon.CreateFromPart(*strip, x, 0, kIconSize, kIconSize);
}

// The comparisons are strict, so rectangles that only share an edge do not meet: a row ending at
// 40 is not visible in a view that starts at 40.
bool Meets(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

// Frees the member rows but not the model nodes they point at. A group's owner calls this before
// deleting the group itself.
void LayerDataGroup::DeleteChildItems()
{
    for (LayerDataMember* m : m_children)
        delete m;
    m_children.clear();
}

// Gives the x position of a node's icon in the strip. Groups and members are looked up separately,
// and types without an entry share the cell at 280, which is number 10 when counting from 0 in
// steps of 28.
int LayerIconOffset(int typeId, bool group)
{
    if (group) {
        if (typeId == GT_GROUP_LAYER)
            return 140;
        if (typeId == GT_PLOT_LAYER || typeId == GT_XY_PLOT_LAYER)
            return 812;
        return 280;
    }
    switch (typeId) {
    case GT_CAP: return 0;
    case GT_NEEDLE_ROUND: return 28;
    case GT_RANGE_CIRCULAR_ADOM:
    case GT_RANGE_ROUND_ADOM: return 56;
    case GT_LABEL: return 84;
    case GT_SCALES_ROUND: return 168;
    case GT_RANGE_ROUND: return 196;
    case GT_SCALES_TEXT_ROUND: return 224;
    case GT_INDICATOR_STATE: return 252;
    case GT_NUMERICAL_LED: return 308;
    case GT_NEEDLE_MARKER_LINE: return 336;
    case GT_SCALES_LINE: return 364;
    case GT_SCALES_TEXT_LINE: return 392;
    case GT_RANGE_LINEAR_RECT: return 420;
    case GT_NEEDLE_THERMOMETER: return 448;
    case GT_NEEDLE_BAR_LINE: return 476;
    case GT_KNOB: return 616;
    case GT_IMAGE_KNOB: return 644;
    case GT_IMAGE_BTN_EX: return 672;
    case GT_IMAGE_STATE: return 700;
    case GT_MARKER_ROUND: return 728;
    case GT_RANGE_LINEAR_ADOM: return 756;
    case GT_IMAGE: return 784;
    case GT_PLOT_AXES_X: return 840;
    case GT_PLOT_AXES_Y: return 868;
    case GT_PLOT_LEGEND: return 896;
    case GT_PLOT_CHANNEL: return 924;
    case GT_FRAME_ROUND:
    case GT_FRAME_FAN_SHAPED:
    case GT_FRAME_RECT:
    case GT_FRAME_SEMI_CIRCULAR:
    case GT_FRAME_CAPSULE: return 952;
    default: return 280;
    }
}

LayerDataGroup* CreateLayerDataGroup(GGroup* layer)
{
    if (!layer)
        return nullptr;
    auto* row = new LayerDataGroup;
    row->m_strName = layer->m_uniqueName;
    row->m_strTypeName = layer->GetTypeName();
    row->m_pData = layer;
    CutIcon(row->m_icon, LayerIconOffset(layer->m_typeId, true));
    return row;
}

// The caller owns the new row. A member that is not live gets no name, and DrawRow then shows its
// type name in a dimmer colour.
LayerDataMember* CreateLayerDataMember(GMember* member)
{
    if (!member)
        return nullptr;
    auto* row = new LayerDataMember;
    row->m_strTypeName = member->GetTypeName();
    row->m_pData = member;
    if (CRootDisplay::IsLiveMember(member))
        row->m_strName = member->m_uniqueName;
    CutIcon(row->m_icon, LayerIconOffset(member->m_typeId, false));
    return row;
}

// Builds the row for a node, with all member rows when the node is a group. The caller owns the
// result, and a node of another kind gives null.
LayerObj* CreateLayerItem(GDataSystem* node)
{
    if (!node)
        return nullptr;
    if (node->m_kind == GK_GROUP) {
        auto* layer = static_cast<GGroup*>(node);
        LayerDataGroup* row = CreateLayerDataGroup(layer);
        for (GMember* m : layer->Children())
            row->m_children.push_back(CreateLayerDataMember(m));
        return row;
    }
    if (node->m_kind == GK_MEMBER)
        return CreateLayerDataMember(static_cast<GMember*>(node));
    return nullptr;
}

void CreateLayerItems(GDataRoot* root, std::vector<LayerDataGroup*>& out)
{
    if (!root)
        return;
    // The downcast relies on each layer having the kind GK_GROUP, for which CreateLayerItem
    // returns a LayerDataGroup.
    for (GGroup* layer : root->Layers())
        out.push_back(static_cast<LayerDataGroup*>(CreateLayerItem(layer)));
}

CMultiLayerControl::CMultiLayerControl() = default;

CMultiLayerControl::~CMultiLayerControl()
{
    for (LayerDataGroup* g : m_groups) {
        g->DeleteChildItems();
        delete g;
    }
    m_groups.clear();
    if (m_pScrollBar) {
        // The scroll bar's window is destroyed before its object, while the object can still
        // handle the closing messages.
        if (m_pScrollBar->m_hWnd)
            m_pScrollBar->DestroyWindow();
        delete m_pScrollBar;
    }
    // The data manager's link is cleared only when it names this tree, so a tree that has since
    // taken its place stays registered.
    if (g_pDataMgr && g_pDataMgr->m_pDevDataMgr && g_pDataMgr->m_pDevDataMgr->m_pLayerTree == this)
        g_pDataMgr->m_pDevDataMgr->m_pLayerTree = nullptr;
}

BOOL CMultiLayerControl::Create(CWnd* pParent, const RECT& rect)
{
    // CS_DBLCLKS is what makes Windows send double clicks; OnLButtonDblClk would not be called
    // without it.
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    if (!cls || !CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                          pParent, IDC_LAYER_TREE))
        return FALSE;
    LoadPicture(IDB_ROW_LAYER, m_skinGroup);
    LoadPicture(IDB_ROW_LAYER_DRAG, m_skinGroupDrag);
    LoadPicture(IDB_ROW_LAYER_SELECTED, m_skinGroupSel);
    LoadPicture(IDB_FOLD_CLOSED, m_skinFolded);
    LoadPicture(IDB_FOLD_OPEN, m_skinUnfolded);
    LoadPicture(IDB_ROW_ELEMENT, m_skinMember);
    LoadPicture(IDB_ROW_ELEMENT_DRAG, m_skinMemberDrag);
    LoadPicture(IDB_ROW_ELEMENT_SELECTED, m_skinMemberSel);
    GCanvas frames;
    LoadPicture(IDB_ICON_FRAMES, frames);
    if (frames.bitmap) {
        m_frameNormal.CreateFromPart(frames, 0, 0, kIconSize, kIconSize);
        m_frameSelected.CreateFromPart(frames, kIconSize, 0, kIconSize, kIconSize);
    }
    helper::SetArrowCursor();
    CRect client;
    GetClientRect(&client);
    // The rightmost m_nScrollWidth pixels are set aside for the scroll bar, and NormalLayout keeps
    // the same split after a resize.
    m_listRect = CRect(0, 0, client.Width() - m_nScrollWidth, client.Height());
    m_scrollRect = CRect(client.Width() - m_nScrollWidth, 0, client.Width(), client.Height());
    m_pScrollBar = new HelperSpace::CSrollBarCtrl;
    m_pScrollBar->Create(this, m_scrollRect, 1);
    return TRUE;
}

// ---- list operations ----

void CMultiLayerControl::DeleteAllItems()
{
    // Must run while the rows still exist, since it may write the fold state back into the dragged
    // group.
    CancelPress();
    for (LayerDataGroup* g : m_groups) {
        g->DeleteChildItems();
        delete g;
    }
    m_groups.clear();
    m_pSelected = nullptr;
    m_pSelectedData = nullptr;
    m_bFirstNotify = 0;
    // Reported every time, so the parent never keeps a page or a button
    // state for a node whose row is gone.
    Notify(WM_LAYER_SELECTION_CHANGED, nullptr);
}

// An index equal to the number of groups appends. On null or an index out of range nothing is
// stored and the caller keeps the row. Neither layout nor selection is touched, so the caller
// updates those.
LayerDataGroup* CMultiLayerControl::InsertGroup(int index, LayerDataGroup* group)
{
    if (!group || index < 0 || size_t(index) > m_groups.size())
        return nullptr;
    m_groups.insert(m_groups.begin() + index, group);
    return group;
}

// SendMessage returns after the parent has handled the report, so a handler can call back into
// this control in the middle of the caller. Callers therefore bring their own state into order
// first.
void CMultiLayerControl::Notify(UINT message, GObject* object, GObject* second)
{
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    if (parent)
        parent->SendMessage(message, WPARAM(object), LPARAM(second));
}

void CMultiLayerControl::ClearSelectionAndReport()
{
    // Reports only a real change, unless m_bFirstNotify demands one report even when nothing was
    // selected.
    if (m_pSelected || m_bFirstNotify) {
        m_pSelected = nullptr;
        m_pSelectedData = nullptr;
        m_bFirstNotify = 0;
        Notify(WM_LAYER_SELECTION_CHANGED, nullptr);
    }
}

void CMultiLayerControl::SelectFirstItem()
{
    if (m_groups.empty())
        ClearSelectionAndReport();
    else
        SetSelection(m_groups.front());
}

// Makes a row, or null, the selection and tells the parent. Selecting the same row again is silent
// unless m_bFirstNotify is set, and that flag is used up here. It does not repaint, so callers
// follow with Invalidate or UpdateLayout.
void CMultiLayerControl::SetSelection(LayerObj* row)
{
    if (row == m_pSelected && !m_bFirstNotify)
        return;
    m_bFirstNotify = 0;
    m_pSelected = row;
    m_pSelectedData = row ? row->m_pData : nullptr;
    Notify(WM_LAYER_SELECTION_CHANGED, m_pSelectedData);
}

// Returns 1 when the request was met and 0 when the object has no row, which leaves the selection
// alone. A null object counts as met only when the list is empty; with rows present it gives 0.
int CMultiLayerControl::SelectItemById(GObject* object)
{
    if (!object && m_groups.empty()) {
        ClearSelectionAndReport();
        return 1;
    }
    LayerObj* row = FindItem(object);
    if (!row)
        return 0;
    SetSelection(row);
    return 1;
}

// Searches folded groups too. Null never matches, not even a row whose own data is null.
LayerObj* CMultiLayerControl::FindItem(GObject* object) const
{
    if (!object)
        return nullptr;
    for (LayerDataGroup* g : m_groups) {
        if (g->m_pData == object)
            return g;
        for (LayerDataMember* m : g->m_children)
            if (m->m_pData == object)
                return m;
    }
    return nullptr;
}

// Walks the rows in tree order and ignores folding. With layer A holding a1 and a2, followed by
// layer B, the row before B is a2 and the row before a1 is A. Both the first row and an unknown
// row give null.
LayerObj* CMultiLayerControl::PreviousItem(LayerObj* row) const
{
    LayerObj* prev = nullptr;
    for (LayerDataGroup* g : m_groups) {
        if (g == row)
            return prev;
        prev = g;
        for (LayerDataMember* m : g->m_children) {
            if (m == row)
                return prev;
            prev = m;
        }
    }
    return nullptr;
}

// The flag is raised at the row itself, so the next row visited is the answer: the first member of
// an open or folded group, else the following group. The last row gives null.
LayerObj* CMultiLayerControl::NextItem(LayerObj* row) const
{
    bool found = false;
    for (LayerDataGroup* g : m_groups) {
        if (found)
            return g;
        found = g == row;
        for (LayerDataMember* m : g->m_children) {
            if (found)
                return m;
            found = m == row;
        }
    }
    return nullptr;
}

// A group row is its own group; a member gives the group that holds it. A row that has been
// detached gives null.
LayerDataGroup* CMultiLayerControl::GroupOf(LayerObj* row) const
{
    for (LayerDataGroup* g : m_groups) {
        if (g == row)
            return g;
        if (std::find(g->m_children.begin(), g->m_children.end(), row) != g->m_children.end())
            return g;
    }
    return nullptr;
}

// Only unlinks the row; the caller then owns it and must insert it again or delete it. A group
// keeps its members with it.
void CMultiLayerControl::DetachItem(LayerObj* row)
{
    if (!row)
        return;
    if (row->m_nKind == 0) {
        auto it = std::find(m_groups.begin(), m_groups.end(), row);
        if (it != m_groups.end())
            m_groups.erase(it);
        return;
    }
    for (LayerDataGroup* g : m_groups) {
        auto it = std::find(g->m_children.begin(), g->m_children.end(), row);
        if (it != g->m_children.end()) {
            g->m_children.erase(it);
            return;
        }
    }
}

// Places a detached row behind another one and returns false, leaving ownership with the caller,
// when the place does not suit its kind. A member behind a group row becomes that group's first
// child. A group may follow a group row or a group's last member, but not a member in the middle,
// since that would split the layer.
bool CMultiLayerControl::InsertItemAfter(LayerObj* row, LayerObj* previous)
{
    if (!row)
        return false;
    if (!previous) {
        // The front of the list can hold only a group, because a member needs a layer above it.
        if (row->m_nKind != 0)
            return false;
        m_groups.insert(m_groups.begin(), static_cast<LayerDataGroup*>(row));
        return true;
    }
    for (size_t i = 0; i < m_groups.size(); ++i) {
        LayerDataGroup* g = m_groups[i];
        if (row->m_nKind == 1) {
            auto* member = static_cast<LayerDataMember*>(row);
            if (g == previous) {
                g->m_children.insert(g->m_children.begin(), member);
                return true;
            }
            auto it = std::find(g->m_children.begin(), g->m_children.end(), previous);
            if (it != g->m_children.end()) {
                g->m_children.insert(it + 1, member);
                return true;
            }
        } else if (g == previous || (!g->m_children.empty() && g->m_children.back() == previous)) {
            m_groups.insert(m_groups.begin() + long(i) + 1, static_cast<LayerDataGroup*>(row));
            return true;
        }
    }
    return false;
}

// Deletes an object's row and moves the selection to the row before it. The selection moves even
// when some other row was selected.
void CMultiLayerControl::RemoveItem(GObject* object)
{
    LayerObj* row = FindItem(object);
    if (!row)
        return;
    LayerObj* next = PreviousItem(row);
    if (!next) {
        if (row->m_nKind == 1) {
            next = NextItem(row);
        } else {
            // For the first group NextItem could give its own first member, which is about to be
            // deleted, so the following group is taken instead.
            auto it = std::find(m_groups.begin(), m_groups.end(), row);
            if (it != m_groups.end() && it + 1 != m_groups.end())
                next = *(it + 1);
        }
    }
    bool lost = row == m_pSelected;
    // Done before the row is detached and freed, because ending a drag may still write to it.
    ForgetRow(row);
    DetachItem(row);
    if (row->m_nKind == 0) {
        auto* g = static_cast<LayerDataGroup*>(row);
        // A selected member inside the removed group goes with it.
        for (LayerDataMember* m : g->m_children)
            lost = lost || m == m_pSelected;
        g->DeleteChildItems();
    }
    delete row;
    if (lost) {
        // The selected row is gone: report the new selection even when it is
        // none, so the page never keeps editing a removed node.
        m_pSelected = nullptr;
        m_pSelectedData = nullptr;
        m_bFirstNotify = 1;
    }
    SetSelection(next);
    UpdateLayout(TRUE);
}

// Moves a row behind another, or to the front when previous is null, which only a group can do.
// The old position is noted first so that a refused move can be undone.
void CMultiLayerControl::MoveItem(GObject* object, GObject* previous)
{
    LayerObj* row = FindItem(object);
    if (!row)
        return;
    LayerObj* prevRow = previous ? FindItem(previous) : nullptr;
    // An unknown previous must stop here; passed on as null it would mean the front of the list.
    if (previous && !prevRow)
        return;
    if (prevRow == row)
        return;
    LayerDataGroup* oldGroup = GroupOf(row);
    size_t oldIndex = 0;
    if (row->m_nKind == 0) {
        oldIndex = size_t(std::find(m_groups.begin(), m_groups.end(), row) - m_groups.begin());
    } else if (oldGroup) {
        oldIndex = size_t(std::find(oldGroup->m_children.begin(), oldGroup->m_children.end(), row) -
                          oldGroup->m_children.begin());
    }
    DetachItem(row);
    // One refused case is a layer sent behind one of its own members: once it is detached, that
    // member is no longer in the list.
    if (!InsertItemAfter(row, prevRow)) {
        // No place for it: put it back where it was rather than lose it.
        if (row->m_nKind == 0)
            m_groups.insert(m_groups.begin() + long(std::min(oldIndex, m_groups.size())),
                            static_cast<LayerDataGroup*>(row));
        else if (oldGroup)
            oldGroup->m_children.insert(
                oldGroup->m_children.begin() + long(std::min(oldIndex, oldGroup->m_children.size())),
                static_cast<LayerDataMember*>(row));
    }
    // The moved row becomes the selection only when the selected node has no row, which includes
    // having no selection at all.
    if (row != m_pSelected && !FindItem(m_pSelectedData))
        SetSelection(row);
    UpdateLayout(TRUE);
}

// Takes over all the given rows and empties the vector. Without an anchor row, or with addsLayer
// set, they go in as whole layers; otherwise only the members of the first group are kept and join
// the anchor's layer. The first inserted row is then selected.
void CMultiLayerControl::InsertAtomItems(GObject* anchor, std::vector<LayerDataGroup*>& groups, int addsLayer)
{
    if (groups.empty())
        return;
    LayerObj* anchorRow = anchor ? FindItem(anchor) : nullptr;
    LayerObj* first = nullptr;
    if (!anchorRow || addsLayer) {
        size_t at = 0;
        if (anchorRow) {
            LayerDataGroup* holder = GroupOf(anchorRow);
            // New layers go in front of the anchor's layer: with the anchor in the layer at index
            // 2, two new groups take 2 and 3 and the anchor's layer moves to 4.
            at = size_t(std::find(m_groups.begin(), m_groups.end(), holder) - m_groups.begin());
        }
        m_groups.insert(m_groups.begin() + long(at), groups.begin(), groups.end());
        first = groups.front();
    } else {
        LayerDataGroup* source = groups.front();
        LayerDataGroup* holder = GroupOf(anchorRow);
        auto& kids = holder->m_children;
        // An anchor that is the layer itself puts the members first; a member as anchor gets them
        // in front of it.
        auto pos = anchorRow == holder ? kids.begin() : std::find(kids.begin(), kids.end(), anchorRow);
        kids.insert(pos, source->m_children.begin(), source->m_children.end());
        first = source->m_children.empty() ? nullptr : source->m_children.front();
        // The members now belong to holder, so the emptied source row can be deleted without them.
        source->m_children.clear();
        delete source;
        // Groups after the first have no place in this mode and are freed with their members.
        for (size_t i = 1; i < groups.size(); ++i) {
            groups[i]->DeleteChildItems();
            delete groups[i];
        }
    }
    groups.clear();
    if (first)
        SetSelection(first);
    UpdateLayout(TRUE);
}

// ---- layout ----

void CMultiLayerControl::NormalLayout()
{
    CRect client;
    GetClientRect(&client);
    m_listRect = CRect(client.left, client.top, client.right - m_nScrollWidth, client.bottom);
    m_scrollRect = CRect(client.right - m_nScrollWidth, client.top, client.right, client.bottom);
    int y = 0;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        LayerDataGroup* g = m_groups[i];
        // The separator is one pixel high below the last group and has no height below the others.
        const int e = i + 1 == m_groups.size() ? 1 : 0;
        g->m_rect = CRect(m_listRect.left, y, m_listRect.right, y + m_nGroupHeight);
        y += m_nGroupHeight;
        g->m_bSeparator = 0;
        // The separator belongs to the last row shown of the group: its last member when open,
        // else the group row.
        LayerObj* closer = g;
        if (!g->m_bFolded && !g->m_children.empty()) {
            for (LayerDataMember* m : g->m_children) {
                m->m_bSeparator = 0;
                m->m_rect = CRect(m_listRect.left, y, m_listRect.right, y + m_nMemberHeight);
                y += m_nMemberHeight;
            }
            closer = g->m_children.back();
        }
        closer->m_sepRect = CRect(m_listRect.left, y, m_listRect.right, y + e);
        closer->m_bSeparator = 1;
        y += e;
    }
    m_contentRect = CRect(m_listRect.left, 0, m_listRect.right, y + m_nBottomMargin);
}

bool CMultiLayerControl::IsScrollBarShown() const
{
    return m_pScrollBar && m_pScrollBar->m_hWnd && m_pScrollBar->IsWindowVisible();
}

// Recomputes all rectangles, shows or hides the scroll bar and asks for a repaint. Pass TRUE after
// rows or folds changed, so the offset is pulled back into range; pass FALSE where the caller has
// already set the offset.
void CMultiLayerControl::UpdateLayout(BOOL clamp)
{
    if (!m_hWnd)
        return;
    if (m_bDragging && m_pDragged)
        DragLayout();
    else
        NormalLayout();
    CRect client;
    GetClientRect(&client);
    const int contentH = m_contentRect.Height();
    const int listH = m_listRect.Height();
    const bool fits = contentH <= listH;
    // The bar is hidden during a drag as well, and the rows then stretch over its strip.
    if (fits || m_bDragging) {
        if (m_pScrollBar && m_pScrollBar->m_hWnd)
            m_pScrollBar->ShowWindow(SW_HIDE);
        auto widen = [&](LayerObj* r) {
            r->m_rect.right = r->m_rect.left + client.Width();
            if (r->m_bSeparator)
                r->m_sepRect.right = r->m_sepRect.left + client.Width();
        };
        for (LayerDataGroup* g : m_groups) {
            widen(g);
            if (!g->m_bFolded)
                for (LayerDataMember* m : g->m_children)
                    widen(m);
        }
    } else if (m_pScrollBar && m_pScrollBar->m_hWnd) {
        m_pScrollBar->ShowWindow(SW_SHOW);
        m_pScrollBar->SetScrollInfo(contentH, listH, m_nOffsetY);
        m_pScrollBar->Invalidate(FALSE);
    }
    if (clamp) {
        if (fits)
            m_nOffsetY = 0;
        else if (contentH - m_nOffsetY < listH)
            m_nOffsetY = contentH - listH;
        if (m_nOffsetY < 0)
            m_nOffsetY = 0;
    }
    Invalidate(FALSE);
}

// ---- painting ----

void CMultiLayerControl::DrawRow(Gdiplus::Graphics& g, LayerObj* row, int x, int y, int textWidth)
{
    const bool selected = row == m_pSelected;
    const bool dragged = row == m_pDragged && m_bDragging;
    Gdiplus::ARGB colour = 0xA0FFFFFF;
    const CString* text = &row->m_strName;
    int iconX = x + 7;
    if (row->m_nKind == 0) {
        DrawWhole(&g, (dragged ? m_skinGroupDrag : selected ? m_skinGroupSel : m_skinGroup).bitmap, x, y);
        auto* group = static_cast<LayerDataGroup*>(row);
        DrawWhole(&g, row->m_icon.bitmap, iconX, y + 7);
        DrawWhole(&g, (selected || dragged ? m_frameSelected : m_frameNormal).bitmap, iconX, y + 7);
        if (group->m_bFolded)
            DrawWhole(&g, m_skinFolded.bitmap, x + 41, y + 8);
        else
            DrawWhole(&g, m_skinUnfolded.bitmap, x + 40, y + 9);
    } else {
        DrawWhole(&g, (dragged ? m_skinMemberDrag : selected ? m_skinMemberSel : m_skinMember).bitmap, x, y);
        iconX = x + 20;
        DrawWhole(&g, row->m_icon.bitmap, iconX, y + 7);
        DrawWhole(&g, (selected || dragged ? m_frameSelected : m_frameNormal).bitmap, iconX, y + 7);
        // A named member is drawn in full white. An unnamed one falls back to its type name and
        // keeps the translucent white that group names use.
        if (!row->m_strName.IsEmpty())
            colour = 0xFFFFFFFF;
        else
            text = &row->m_strTypeName;
    }
    if (text->IsEmpty())
        return;
    Gdiplus::Font font(L"Tahoma", 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    Gdiplus::RectF box(Gdiplus::REAL(x + 55), Gdiplus::REAL(y + 6), Gdiplus::REAL(textWidth), 13.0f);
    g.DrawString(text->GetString(), text->GetLength(), &font, box, &format, &brush);
}

// Paints the background, the rows that meet the visible part, and last the floating row. All tests
// are made in content coordinates, and the offset is subtracted only when drawing.
void CMultiLayerControl::OnPaint()
{
    CCachedPaint paint(*this, m_cache, Gdiplus::SmoothingModeDefault);
    if (!paint.Face())
        return;
    const CRect& client = paint.Client();
    Gdiplus::Graphics& g = *paint.Face();
    Gdiplus::SolidBrush back{Gdiplus::Color(kBackground)};
    g.FillRectangle(&back, 0, 0, client.Width(), client.Height());
    const CRect visible(m_nOffsetX, m_nOffsetY, m_nOffsetX + m_listRect.Width() + m_nScrollWidth,
                        m_nOffsetY + m_listRect.Height());
    const int textWidth = m_listRect.Width() - (IsScrollBarShown() ? 54 : 40);
    Gdiplus::Pen line{Gdiplus::Color(kSeparator), 1.0f};
    auto drawSep = [&](LayerObj* r) {
        // The height test is needed because a separator without height can still meet the view
        // when it lies inside it.
        if (r->m_bSeparator && r->m_sepRect.Height() > 0 && Meets(r->m_sepRect, visible)) {
            const int y = r->m_sepRect.top - m_nOffsetY;
            g.DrawLine(&line, r->m_sepRect.left - m_nOffsetX, y, r->m_sepRect.right - m_nOffsetX, y);
        }
    };
    for (LayerDataGroup* grp : m_groups) {
        // A dragged group leaves only its gap; a dragged member its separator.
        const bool dragged = m_bDragging && grp == m_pDragged;
        if (Meets(grp->m_rect, visible) && !dragged)
            DrawRow(g, grp, grp->m_rect.left - m_nOffsetX, grp->m_rect.top - m_nOffsetY, textWidth);
        if (!dragged)
            drawSep(grp);
        // Hidden members still carry old rectangles and would otherwise be drawn over the rows
        // below.
        if (grp->m_bFolded)
            continue;
        for (LayerDataMember* m : grp->m_children) {
            if (Meets(m->m_rect, visible) && !(m_bDragging && m == m_pDragged))
                DrawRow(g, m, m->m_rect.left - m_nOffsetX, m->m_rect.top - m_nOffsetY, textWidth);
            drawSep(m);
        }
    }
    if (m_bDragging && m_pDragged) {
        // The floating row in its drag look, over everything else.
        const int top = m_pointer.y - m_grabOffset.y;
        const int height = m_pDragged->m_nKind == 0 ? m_nGroupDragHeight : m_nMemberDragHeight;
        if (Meets(CRect(0, top, m_pDragged->m_rect.Width(), top + height), visible))
            DrawRow(g, m_pDragged, -m_nOffsetX, top - m_nOffsetY, textWidth);
    }
    paint.Present();
}

// OnPaint fills the whole client area itself; erasing first would only cause flicker.
BOOL CMultiLayerControl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// ---- input ----

void CMultiLayerControl::PressRow(LayerObj* row, CPoint client, CPoint content)
{
    SetCapture();
    SetSelection(row);
    m_pressPoint = client;
    m_pPressed = row;
    // Remembers where inside the row it was grabbed: with the pointer at 130 and the row's top at
    // 120 the offset is 10, so a pointer at 200 later puts the floating row at 190.
    m_grabOffset = CPoint(content.x - row->m_rect.left, content.y - row->m_rect.top);
    m_bPressed = 1;
    m_bDragging = 0;
    m_bAutoScrollArmed = 1;
    Invalidate(FALSE);
    Notify(WM_LAYER_ITEM_PRESSED, row->m_pData);
}

void CMultiLayerControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (point.x < m_listRect.left || point.x > m_listRect.right) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // Row rectangles are in content coordinates, so the scroll offset is added before any hit
    // test.
    const CPoint content(point.x + m_nOffsetX - m_listRect.left, point.y + m_nOffsetY - m_listRect.top);
    for (LayerDataGroup* g : m_groups) {
        CRect fold = m_foldBox;
        fold.OffsetRect(g->m_rect.left, g->m_rect.top);
        // Tested before the row because the box is placed relative to the group row: a hit folds
        // or unfolds and starts no press, so it cannot become a drag.
        if (fold.PtInRect(content)) {
            SetSelection(g);
            g->m_bFolded = !g->m_bFolded;
            UpdateLayout(TRUE);
            Notify(WM_LAYER_ITEM_PRESSED, g->m_pData);
            return;
        }
        if (g->m_rect.PtInRect(content)) {
            PressRow(g, point, content);
            return;
        }
        if (!g->m_bFolded)
            for (LayerDataMember* m : g->m_children)
                if (m->m_rect.PtInRect(content)) {
                    PressRow(m, point, content);
                    return;
                }
    }
    // A click below the last row clears the selection.
    ClearSelectionAndReport();
    Invalidate(FALSE);
}

void CMultiLayerControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    EndPress();
    CWnd::OnLButtonUp(nFlags, point);
}

void CMultiLayerControl::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the mouse (another window took it, a menu or the window manager
    // cancelled the mode) ends a press or drag as the release would.
    if (pWnd && pWnd->m_hWnd == m_hWnd)
        return;
    EndPress();
    CWnd::OnCaptureChanged(pWnd);
}

void CMultiLayerControl::OnCancelMode()
{
    EndPress();
    CWnd::OnCancelMode();
}

// The first click of the pair has already selected the row under the pointer, so the selected
// group is the one to toggle. After a double click on a member nothing folds.
void CMultiLayerControl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_pSelected && m_pSelected->m_nKind == 0) {
        auto* g = static_cast<LayerDataGroup*>(m_pSelected);
        g->m_bFolded = !g->m_bFolded;
        UpdateLayout(TRUE);
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CMultiLayerControl::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CWnd::OnRButtonDown(nFlags, point);
}

void CMultiLayerControl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The closing notification of a scroll carries no position to use, so the offset is left
    // alone.
    if (nSBCode != kEndScroll) {
        m_nOffsetY = int(nPos);
        UpdateLayout(FALSE);
    }
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

UINT CMultiLayerControl::OnGetDlgCode()
{
    // Inside a dialog the arrow keys would move the focus to another control unless they are asked
    // for here.
    return CWnd::OnGetDlgCode() | DLGC_WANTARROWS;
}

// Lists the rows the arrow keys can reach, in screen order and without the members of folded
// groups.
std::vector<LayerObj*> CMultiLayerControl::VisibleRows() const
{
    std::vector<LayerObj*> rows;
    for (LayerDataGroup* g : m_groups) {
        rows.push_back(g);
        if (!g->m_bFolded)
            rows.insert(rows.end(), g->m_children.begin(), g->m_children.end());
    }
    return rows;
}

void CMultiLayerControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // While a row is dragged it stays the selection (the drop moves the
    // selected node) and the list is laid out around it: keys wait.
    if (m_bDragging) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int listH = m_listRect.Height();
    const int contentH = m_contentRect.Height();
    switch (nChar) {
    case VK_DOWN: {
        const std::vector<LayerObj*> rows = VisibleRows();
        if (rows.empty())
            return;
        // Without a selection the down key goes to the last row.
        LayerObj* target = rows.back();
        if (m_pSelected) {
            auto it = std::find(rows.begin(), rows.end(), m_pSelected);
            if (it == rows.end())
                return; // a hidden member of a folded group has no visible neighbour
            if (it + 1 != rows.end())
                target = *(it + 1);
            else
                target = *it;
        }
        SetSelection(target);
        // Scrolls just enough to show the row's lower edge: bottom 350 in a list 300 high gives
        // offset 50.
        if (target->m_rect.bottom - m_nOffsetY > m_listRect.bottom)
            m_nOffsetY = target->m_rect.bottom - listH;
        UpdateLayout(FALSE);
        return;
    }
    case VK_UP: {
        const std::vector<LayerObj*> rows = VisibleRows();
        if (rows.empty() || !m_pSelected)
            return;
        auto it = std::find(rows.begin(), rows.end(), m_pSelected);
        if (it == rows.end())
            return;
        LayerObj* target = it == rows.begin() ? *it : *(it - 1);
        SetSelection(target);
        // A row above the view is brought to its top edge.
        if (target->m_rect.top - m_nOffsetY < m_listRect.top)
            m_nOffsetY = target->m_rect.top;
        UpdateLayout(FALSE);
        return;
    }
    case VK_PRIOR:
        if (IsScrollBarShown() && m_nOffsetY != 0) {
            m_nOffsetY = std::max(0, m_nOffsetY - listH);
            UpdateLayout(FALSE);
        }
        return;
    case VK_NEXT:
        if (IsScrollBarShown() && m_nOffsetY != contentH - listH) {
            // Moves by one list height and stops at the end: content 1000, list 300 and offset 600
            // give min(900, 700) = 700.
            m_nOffsetY = std::min(m_nOffsetY + listH, contentH - listH);
            UpdateLayout(FALSE);
        }
        return;
    case VK_END:
        if (contentH - listH > 0 && contentH - listH != m_nOffsetY) {
            m_nOffsetY = contentH - listH;
            UpdateLayout(FALSE);
        }
        return;
    case VK_HOME:
        if (m_nOffsetY != 0) {
            m_nOffsetY = 0;
            UpdateLayout(FALSE);
        }
        return;
    // The left arrow toggles, so it opens a folded group as well as closing an open one.
    case VK_LEFT:
        if (m_pSelected && m_pSelected->m_nKind == 0) {
            auto* g = static_cast<LayerDataGroup*>(m_pSelected);
            g->m_bFolded = !g->m_bFolded;
            UpdateLayout(TRUE);
        }
        return;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// Each message moves 20 pixels whatever the size of zDelta. The bar is shown only when the content
// is taller than the list, so end is positive here.
BOOL CMultiLayerControl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (IsScrollBarShown()) {
        const int end = m_contentRect.Height() - m_listRect.Height();
        if (zDelta <= 0) {
            if (m_nOffsetY != end)
                m_nOffsetY = std::min(m_nOffsetY + 20, end);
        } else if (m_nOffsetY != 0) {
            m_nOffsetY = std::max(m_nOffsetY - 20, 0);
        }
        UpdateLayout(FALSE);
    }
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

// ---- drag and drop ----

bool CMultiLayerControl::ReceivesMember(const LayerDataGroup* group, const LayerDataMember* row) const
{
    if (group->m_bFolded)
        return false;
    // Rows standing for nodes of other kinds carry no placement rule.
    auto* layer = dynamic_cast<const GGroup*>(group->m_pData);
    auto* member = dynamic_cast<const GMember*>(row->m_pData);
    return !layer || !member || MayHoldMember(layer, member);
}

// Turns a press into a drag only after more than 5 pixels of vertical movement, and only in a
// direction with room to go. In a list of three layers, the last one with dy = 8 does not start,
// while dy = -8 does.
bool CMultiLayerControl::MayStartDrag(int dy) const
{
    if (std::abs(dy) <= kDragThreshold || !m_pPressed || m_groups.empty())
        return false;
    const bool up = dy < 0;
    const size_t last = m_groups.size() - 1;
    if (m_pPressed->m_nKind == 1) {
        for (size_t i = 0; i < m_groups.size(); ++i) {
            const LayerDataGroup* g = m_groups[i];
            if (g->m_bFolded)
                continue;
            auto it = std::find(g->m_children.begin(), g->m_children.end(), m_pPressed);
            if (it == g->m_children.end())
                continue;
            const size_t j = size_t(it - g->m_children.begin());
            // Only the very first member of the first layer has nothing above it to move to.
            if (up)
                return !(i == 0 && j == 0);
            // The last member of the last layer cannot go further down, but a lone member there
            // may still start.
            return !(i == last && j + 1 == g->m_children.size() && g->m_children.size() >= 2);
        }
        return false;
    }
    auto it = std::find(m_groups.begin(), m_groups.end(), m_pPressed);
    if (it == m_groups.end())
        return false;
    const size_t i = size_t(it - m_groups.begin());
    if (up)
        return i != 0;
    return !(i == last && m_groups.size() >= 2);
}

// Records the row's predecessor as the starting place; ReportLandingPlace and EndPress compare
// against it. UpdateLayout uses DragLayout from here on.
void CMultiLayerControl::StartDrag()
{
    m_pDragged = m_pPressed;
    m_pDragPrevStart = m_pDragPrevLast = PreviousItem(m_pDragged);
    if (m_pDragged->m_nKind == 0) {
        // A layer moves as one row.
        auto* g = static_cast<LayerDataGroup*>(m_pDragged);
        // EndPress and CancelPress both restore this value, so the layer opens again however the
        // drag ends.
        m_bSavedFolded = g->m_bFolded;
        g->m_bFolded = 1;
    }
    m_bDragging = 1;
}

// A place is named by the row before the dragged one, and it is reported only when that row
// differs from the last report. Small moves inside the same gap therefore send nothing.
void CMultiLayerControl::ReportLandingPlace()
{
    if (!m_bDragging || !m_pDragged)
        return;
    LayerObj* before = PreviousItem(m_pDragged);
    if (before == m_pDragPrevLast)
        return;
    m_pDragPrevLast = before;
    Notify(WM_LAYER_ITEM_DRAGGING, m_pDragged->m_pData, before ? before->m_pData : nullptr);
}

// Moves the dragged row to the place under the pointer and then lays the list out again. It asks
// for the cursor position instead of using a message's, so it also works from the scroll timer
// while the mouse is still.
void CMultiLayerControl::DragLayout()
{
    CRect client;
    GetClientRect(&client);
    m_listRect = CRect(client.left, client.top, client.right - m_nScrollWidth, client.bottom);
    m_scrollRect = CRect(client.right - m_nScrollWidth, client.top, client.right, client.bottom);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    m_pointer = CPoint(cursor.x + m_nOffsetX - m_listRect.left, cursor.y + m_nOffsetY - m_listRect.top);

    // The floating row's top and bottom in content coordinates, against the
    // rectangles of the previous layout.
    const int newTop = m_pointer.y - m_grabOffset.y;
    const int newBottom = newTop + m_pDragged->m_rect.Height();
    // The direction comes from the gap the row occupies now, not from the last mouse move. It
    // selects which edge is compared: the top when moving up, the bottom when moving down.
    const bool up = newTop < m_pDragged->m_rect.top;
    if (m_pDragged->m_nKind == 0)
        PlaceDraggedGroup(static_cast<LayerDataGroup*>(m_pDragged), newTop, newBottom, up);
    else
        PlaceDraggedMember(static_cast<LayerDataMember*>(m_pDragged), newTop, newBottom, up);
    NormalLayout();
}

// Finds the new place of a dragged member among the layers that accept it. The row is taken out
// first so that the search sees only the others, and it goes back to its old index when no layer
// will have it.
void CMultiLayerControl::PlaceDraggedMember(LayerDataMember* row, int newTop, int newBottom, bool up)
{
    LayerDataGroup* home = GroupOf(row);
    if (!home)
        return;
    // Kept as an index because erasing and inserting invalidate iterators.
    const auto homeAt = std::find(home->m_children.begin(), home->m_children.end(), row) - home->m_children.begin();
    DetachItem(row);
    auto receives = [&](const LayerDataGroup* g) { return ReceivesMember(g, row); };
    // Inserting invalidates the iterators of that vector, so the search loops stop right after a
    // successful call.
    auto insertAt = [&](LayerDataGroup* g, std::vector<LayerDataMember*>::iterator pos) {
        g->m_children.insert(pos, row);
        return true;
    };
    auto firstReceiving = [&]() -> LayerDataGroup* {
        for (LayerDataGroup* g : m_groups)
            if (receives(g))
                return g;
        return nullptr;
    };

    bool placed = false;
    if (up) {
        LayerDataGroup* targetGroup = nullptr;
        size_t targetIndex = 0;
        for (size_t i = 0; i < m_groups.size() && !placed && !targetGroup; ++i) {
            LayerDataGroup* g = m_groups[i];
            // Layers are searched from the top; reaching a layer row at or below newTop means no
            // member before it qualified.
            if (g->m_rect.top >= newTop) {
                targetGroup = g;
                targetIndex = i;
                break;
            }
            if (!receives(g))
                continue;
            // The row goes in front of the first member that starts below its top: with members at
            // 40 and 80, a top of 70 lands between them.
            for (auto it = g->m_children.begin(); it != g->m_children.end(); ++it)
                if ((*it)->m_rect.top > newTop) {
                    placed = insertAt(g, it);
                    break;
                }
        }
        if (!placed && targetGroup) {
            // Past a layer's row: the end of the nearest layer above that can
            // take it, else the front of the first one from there down.
            for (size_t i = targetIndex; i-- > 0 && !placed;)
                if (receives(m_groups[i]))
                    placed = insertAt(m_groups[i], m_groups[i]->m_children.end());
            for (size_t i = targetIndex; i < m_groups.size() && !placed; ++i)
                if (receives(m_groups[i]))
                    placed = insertAt(m_groups[i], m_groups[i]->m_children.begin());
        } else if (!placed) {
            // Nothing starts below the row, so it goes to the end of the last layer that accepts
            // it.
            for (size_t i = m_groups.size(); i-- > 0 && !placed;)
                if (receives(m_groups[i]))
                    placed = insertAt(m_groups[i], m_groups[i]->m_children.end());
        }
    } else {
        LayerDataGroup* targetGroup = nullptr;
        // Moving down, the search runs from the bottom so that the lowest place already passed is
        // found first.
        for (size_t i = m_groups.size(); i-- > 0 && !placed && !targetGroup;) {
            LayerDataGroup* g = m_groups[i];
            if (!g->m_children.empty() || g->m_rect.bottom > newBottom) {
                if (!receives(g))
                    continue;
                // Goes behind the last member that ends at or above the row's bottom: with bottoms
                // at 120 and 160, a bottom of 130 lands between them. The iterator steps back
                // before use because end() cannot be read.
                for (auto it = g->m_children.end(); it != g->m_children.begin();) {
                    --it;
                    if ((*it)->m_rect.bottom <= newBottom) {
                        placed = insertAt(g, it + 1);
                        break;
                    }
                }
                // The row has passed the layer's own row but none of its members, so it becomes
                // the first child.
                if (!placed && newBottom >= g->m_rect.bottom)
                    targetGroup = g;
            } else {
                targetGroup = g; // an empty layer the row has passed
            }
        }
        if (!placed && targetGroup && receives(targetGroup)) {
            placed = insertAt(targetGroup, targetGroup->m_children.begin());
        } else if (!placed && targetGroup) {
            if (LayerDataGroup* g = firstReceiving())
                placed = insertAt(g, g->m_children.end());
        } else if (!placed) {
            if (LayerDataGroup* g = firstReceiving())
                placed = insertAt(g, g->m_children.begin());
        }
    }
    if (!placed) // no layer can take it: it stays where it was
        home->m_children.insert(home->m_children.begin() + homeAt, row);
}

// Moves a whole layer between the others. Upward it goes in front of the first layer that starts
// at or below its top: with tops at 0, 120 and 240, a top of 100 lands before the second.
void CMultiLayerControl::PlaceDraggedGroup(LayerDataGroup* row, int newTop, int newBottom, bool up)
{
    DetachItem(row);
    if (up) {
        auto it = std::find_if(m_groups.begin(), m_groups.end(),
                               [&](const LayerDataGroup* g) { return g->m_rect.top >= newTop; });
        m_groups.insert(it, row);
        return;
    }
    for (size_t i = m_groups.size(); i-- > 0;) {
        const LayerDataGroup* g = m_groups[i];
        // Downward an open layer counts as passed only when its last member is: with the layer row
        // ending at 40 and its last member at 120, a bottom of 100 is not enough.
        const int lower =
            g->m_bFolded || g->m_children.empty() ? g->m_rect.bottom : g->m_children.back()->m_rect.bottom;
        if (lower <= newBottom) {
            m_groups.insert(m_groups.begin() + long(i) + 1, row);
            return;
        }
    }
    // No layer has been passed completely, so the dragged one goes first.
    m_groups.insert(m_groups.begin(), row);
}

// Starts, adjusts or stops scrolling according to how far the pointer is into a band at the top or
// bottom, or beyond the list. It is called during any press, also before the press has become a
// drag.
void CMultiLayerControl::CheckAutoScroll(CPoint client)
{
    const int cy = client.y + m_nOffsetY - m_listRect.top;
    const int listH = m_listRect.Height();
    int distance = 0;
    if (cy <= m_nOffsetY + kAutoScrollBand) {
        m_nAutoScroll = 1;
        distance = std::min(m_nOffsetY + kAutoScrollBand - cy, kAutoScrollReach);
    } else if (cy >= m_nOffsetY + listH - kAutoScrollBand) {
        m_nAutoScroll = 2;
        distance = std::min(cy - (m_nOffsetY + listH - kAutoScrollBand), kAutoScrollReach);
    } else {
        StopAutoScroll();
        return;
    }
    // Exactly on the band's edge the direction is set but no timer is started; one that already
    // runs continues.
    if (distance == 0)
        return;
    // One pixel a tick up to 11 pixels into the band, five at 30 and beyond.
    m_nAutoScrollSpeed = std::max(1, distance / 6);
    if (!m_bAutoScrollTimer) {
        SetTimer(IDT_LAYER_AUTOSCROLL, kLayerAutoScrollMs);
        m_bAutoScrollTimer = 1;
    }
}

void CMultiLayerControl::StopAutoScroll()
{
    if (m_bAutoScrollTimer && m_hWnd)
        KillTimer(IDT_LAYER_AUTOSCROLL);
    m_bAutoScrollTimer = 0;
    m_nAutoScroll = 0;
}

void CMultiLayerControl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_LAYER_AUTOSCROLL) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // KillTimer does not remove a tick already waiting in the queue, so a late one is dropped
    // here.
    if (!m_bAutoScrollTimer)
        return;
    if (m_nAutoScroll == 1)
        m_nOffsetY = std::max(0, m_nOffsetY - m_nAutoScrollSpeed);
    else if (m_nAutoScroll == 2)
        m_nOffsetY = std::min(m_nOffsetY + m_nAutoScrollSpeed,
                              std::max(0, m_contentRect.Height() - m_listRect.Height()));
    // During a drag this lays the rows out at the still pointer; the new
    // landing place is reported at the next move or at the release.
    UpdateLayout(FALSE);
}

// The layout comes before the report, because the layout is what moves the row and so changes its
// predecessor.
void CMultiLayerControl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bPressed) {
        if (m_bAutoScrollArmed || m_bAutoScrollTimer)
            CheckAutoScroll(point);
        if (!m_bDragging) {
            // Until the threshold is passed the move counts as part of a click, and the rows stay
            // where they are.
            if (!MayStartDrag(point.y - m_pressPoint.y)) {
                CWnd::OnMouseMove(nFlags, point);
                return;
            }
            StartDrag();
        }
        UpdateLayout(FALSE);
        ReportLandingPlace();
    }
    CWnd::OnMouseMove(nFlags, point);
}

// Finishes a press from a release, a lost capture or a cancelled mode. More than one of these can
// arrive for the same press, and the flag lets only the first one act.
void CMultiLayerControl::EndPress()
{
    if (!m_bPressed)
        return;
    // Cleared first: giving the capture back sends WM_CAPTURECHANGED here.
    m_bPressed = 0;
    m_bAutoScrollArmed = 0;
    if (GetCapture() == this)
        ReleaseCapture();
    StopAutoScroll();
    LayerObj* dragged = m_bDragging ? m_pDragged : nullptr;
    if (dragged && dragged->m_nKind == 0)
        static_cast<LayerDataGroup*>(dragged)->m_bFolded = m_bSavedFolded;
    m_bDragging = 0;
    m_pPressed = nullptr;
    // The drag flag is already down, so this is a normal layout: the row settles where the last
    // drag layout put it and the scroll bar can return.
    UpdateLayout(FALSE);
    if (!dragged)
        return;
    // The drag state is let go before the reports: the parent's handlers may
    // change the rows.
    LayerObj* before = PreviousItem(dragged);
    GObject* node = dragged->m_pData;
    GObject* startData = m_pDragPrevStart ? m_pDragPrevStart->m_pData : nullptr;
    GObject* beforeData = before ? before->m_pData : nullptr;
    const bool unreported = before != m_pDragPrevLast;
    const bool moved = before != m_pDragPrevStart;
    m_pDragged = m_pDragPrevStart = m_pDragPrevLast = nullptr;
    // A landing place the auto-scroll made since the last move is reported
    // before the move itself, so the gauge shows where the row was dropped.
    if (unreported)
        Notify(WM_LAYER_ITEM_DRAGGING, node, beforeData);
    // The message carries the old and the new predecessor, with null for the front of the list.
    // The node itself is not included: it is the current selection.
    if (moved)
        Notify(WM_LAYER_ITEM_MOVED, startData, beforeData);
}

// Drops a press or drag without layout or reports. The rows keep the order the drag has given them
// so far. The flags are cleared before the capture is released, so the EndPress this triggers
// finds nothing to do.
void CMultiLayerControl::CancelPress()
{
    LayerObj* dragged = m_bDragging ? m_pDragged : nullptr;
    if (dragged && dragged->m_nKind == 0)
        static_cast<LayerDataGroup*>(dragged)->m_bFolded = m_bSavedFolded;
    m_bPressed = 0;
    m_bDragging = 0;
    m_bAutoScrollArmed = 0;
    m_pPressed = nullptr;
    m_pDragged = m_pDragPrevStart = m_pDragPrevLast = nullptr;
    StopAutoScroll();
    if (m_hWnd && GetCapture() == this)
        ReleaseCapture();
}

// Call this before a row is detached or deleted. It covers the pressed and dragged rows and the
// remembered predecessors, which EndPress would otherwise read after they are gone, and it checks
// a group's members as well.
void CMultiLayerControl::ForgetRow(LayerObj* row)
{
    auto refers = [&](LayerObj* r) {
        return r == m_pPressed || r == m_pDragged || r == m_pDragPrevStart || r == m_pDragPrevLast;
    };
    bool hit = refers(row);
    if (row->m_nKind == 0)
        for (LayerDataMember* m : static_cast<LayerDataGroup*>(row)->m_children)
            hit = hit || refers(m);
    if (!hit)
        return;
    // A press or drag whose rows go away ends here, unreported: what it
    // would report names a row that no longer exists.
    CancelPress();
}

// ---- ILayerTreeLink ----

bool CMultiLayerControl::HasItem(GDataSystem* node)
{
    return FindItem(node) != nullptr;
}

// Gives null when nothing is selected or the selected object is not a GDataSystem.
GDataSystem* CMultiLayerControl::GetSelectedNode()
{
    return dynamic_cast<GDataSystem*>(m_pSelectedData);
}

// Builds rows for the layers of source and hands their ownership to InsertAtomItems. A null source
// gives no rows and changes nothing.
void CMultiLayerControl::InsertTreeItems(GDataSystem* anchor, GDataRoot* source, bool asLayers)
{
    std::vector<LayerDataGroup*> groups;
    CreateLayerItems(source, groups);
    InsertAtomItems(anchor, groups, asLayers ? 1 : 0);
}

// With selectNeighbour set, the other overload picks and reports a new selection. Without it the
// row just goes, and a lost selection is cleared without telling the parent.
void CMultiLayerControl::RemoveItem(GDataSystem* node, bool selectNeighbour)
{
    if (selectNeighbour) {
        RemoveItem(static_cast<GObject*>(node));
        return;
    }
    LayerObj* row = FindItem(node);
    if (!row)
        return;
    // Worked out before the row is detached, since GroupOf finds only groups still in the list. A
    // selected member goes down with its layer.
    const bool lostSelection = row == m_pSelected || (row->m_nKind == 0 && m_pSelected &&
                                                     GroupOf(m_pSelected) == row);
    ForgetRow(row);
    DetachItem(row);
    if (row->m_nKind == 0)
        static_cast<LayerDataGroup*>(row)->DeleteChildItems();
    delete row;
    if (lostSelection) {
        m_pSelected = nullptr;
        m_pSelectedData = nullptr;
    }
    UpdateLayout(TRUE);
}

// Adds a row for a node that has none yet; a node already shown is left where it is. The new row
// is selected.
void CMultiLayerControl::InsertItemAfter(GDataSystem* node, GDataSystem* previous)
{
    if (!node || FindItem(node))
        return;
    std::unique_ptr<LayerObj> row(CreateLayerItem(node));
    if (!row)
        return;
    LayerObj* prevRow = previous ? FindItem(previous) : nullptr;
    // The first test keeps an unknown previous from being read as the front of the list. On
    // failure the unique_ptr deletes the row.
    if ((previous && !prevRow) || !InsertItemAfter(row.get(), prevRow))
        return;
    // From here the list owns the row, so the pointer gives it up.
    SetSelection(row.release());
    UpdateLayout(TRUE);
}

void CMultiLayerControl::MoveItem(GDataSystem* node, GDataSystem* anchor)
{
    // The casts choose the overload that does the work; without them this function would call
    // itself forever.
    MoveItem(static_cast<GObject*>(node), static_cast<GObject*>(anchor));
}

void CMultiLayerControl::SelectItem(GDataSystem* node)
{
    if (!node) {
        ClearSelectionAndReport();
        return;
    }
    SelectItemById(node);
    // SelectItemById reports the change but does not repaint.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CMultiLayerControl::Layout()
{
    UpdateLayout(TRUE);
}
