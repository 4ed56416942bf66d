/*
 * Runs the design page: it lays out the button strip, layer tree, setting pages, hidden palette
 * and two canvases, and turns their messages into edits of the current gauge. Strip clicks are
 * posted to the designer, which opens the palette or runs a delete command; confirming the palette
 * runs an add command. A tree selection goes to the page registry first, and RefreshPreviews then
 * reads the registry's selection to fill the part canvas. The gauge and the registry are reached
 * through g_pDataMgr, which is tested for null before use.
 */
#include "app/Designer.h"

#include "app/AppLayout.h"
#include "app/DataMgr.h"
#include "app/StructuralCommands.h"
#include "factories/AtomBase.h"
#include "model/GDataRoot.h"
#include "model/GGroup.h"
#include "model/GMember.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "rendering/GPlotControl.h"
#include "rendering/TraceLink.h"
#include "resources/PictureIds.h"
#include "widgets/PopupFrame.h"

#include <memory>

using namespace GGauge;

IMPLEMENT_DYNAMIC(CWndDeveloperButsCtrl, CWnd)
IMPLEMENT_DYNAMIC(CWndDeveloper, CWnd)

BEGIN_MESSAGE_MAP(CWndDeveloperButsCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_BUTTON_CLICKED, &CWndDeveloperButsCtrl::OnButtonClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CWndDeveloper, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_DESIGNER_NEW_ELEMENT, &CWndDeveloper::OnNewElement)
    ON_MESSAGE(WM_DESIGNER_DELETE_ELEMENT, &CWndDeveloper::OnDeleteElement)
    ON_MESSAGE(WM_DESIGNER_NEW_CANCEL, &CWndDeveloper::OnNewElementCancelMsg)
    ON_MESSAGE(WM_DESIGNER_NEW_CONFIRM, &CWndDeveloper::OnNewElementConfirm)
    ON_MESSAGE(WM_LAYER_SELECTION_CHANGED, &CWndDeveloper::OnLayerSelectionChanged)
    ON_MESSAGE(WM_LAYER_ITEM_MOVED, &CWndDeveloper::OnLayerMoved)
    ON_MESSAGE(WM_LAYER_ITEM_DRAGGING, &CWndDeveloper::OnLayerDragging)
END_MESSAGE_MAP()

const int kDesignerPageTypeIds[35] = {1505, 1508, 1512, 1510, 1511, 1509, 1507, 1515, 1516, 1513, 1506, 1518,
                                      1519, 1520, 1522, 1527, 1526, 1521, 0,    1524, 1523, 1528, 1530, 1538,
                                      1529, 1531, 1532, 1537, 1539, 1540, 1541, 1544, 1545, 1542, 1543};

namespace {

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;

void LoadPicture(int png, helper::YPicture& canvas)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(png));
    if (bitmap)
        canvas.CreateFromImage(bitmap.get());
}

// Stands in for a setting page until the real pages are registered: it only
// lets the registry track what is selected.
class CTrackingPage : public ISettingPage {
public:
    void Load(GObject*) override {}
    void Refresh() override {}
    bool IsPageVisible() override { return m_visible; }
    void ShowPage(bool show) override { m_visible = show; }

private:
    // Starts false so that the registry's first Show of this page takes the branch that calls
    // ShowPage(true) and hides the page shown before.
    bool m_visible = false;
};

GDataRoot* CurrentRoot()
{
    return g_pDataMgr ? g_pDataMgr->m_pRoot : nullptr;
}

// Works as one range test, so the plot type ids must stay in one run with GT_PLOT_LAYER lowest and
// GT_PLOT_LEGEND highest; an id placed between them becomes undeletable too.
bool IsPlotUndeletable(int typeId)
{
    return typeId >= GT_PLOT_LAYER && typeId <= GT_PLOT_LEGEND;
}

} // namespace

DesignerMakers& GetDesignerMakers()
{
    static DesignerMakers makers;
    return makers;
}

void RegisterDesignerPage()
{
    GetHostPageMakers().makeDesign = [] { return std::unique_ptr<IDesignPage>(new CWndDeveloper); };
}

// ---- the strip ----

BOOL CWndDeveloperButsCtrl::CreateCtrl(CWnd* pParent, const RECT& rect)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    if (!cls || !CreateEx(0, cls, L"", kChildStyle, rect, pParent, IDC_DESIGNER_STRIP))
        return FALSE;
    helper::SetArrowCursor();
    return TRUE;
}

int CWndDeveloperButsCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The skins are members rather than locals because the buttons are handed their addresses, and
    // they are loaded first so that Create sees finished pictures.
    LoadPicture(IDB_STRIP_ADD, m_addSkin);
    LoadPicture(IDB_STRIP_DELETE, m_deleteSkin);
    // Frames: disabled 0; normal, state 2 and hover 1; pressed and state 5 2.
    m_btnAdd.Create(CBM_PUSH, 1, this, CRect(6, 3, 41, 23), IDC_DESIGNER_ADD, 0, 1, 1, 2, 2, &m_addSkin, 0, 0, 3,
                    FALSE);
    m_btnDelete.Create(CBM_PUSH, 1, this, CRect(41, 3, 75, 23), IDC_DESIGNER_DELETE, 0, 1, 1, 2, 2, &m_deleteSkin, 0,
                       0, 3, FALSE);
    return 0;
}

void CWndDeveloperButsCtrl::OnPaint()
{
    CCachedPaint paint(*this, m_cache, Gdiplus::SmoothingModeDefault);
    if (!paint.Face())
        return;
    const CRect& client = paint.Client();
    Gdiplus::SolidBrush fill{Gdiplus::Color(0xFF5E5E5E)};
    paint.Face()->FillRectangle(&fill, 0, 0, client.Width(), client.Height());
    Gdiplus::Pen line{Gdiplus::Color(0xFF000000), 1.0f};
    paint.Face()->DrawLine(&line, 0, client.Height() - 1, client.Width(), client.Height() - 1);
    paint.Present();
}

BOOL CWndDeveloperButsCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Both the id and the button's address must match before a message goes out. It is posted, not
// sent, so the button finishes handling its click before OnNewElement hides the strip it sits on.
LRESULT CWndDeveloperButsCtrl::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CCartoonButton*>(wParam);
    if (!button || !m_pNotify || !m_pNotify->m_hWnd)
        return 0;
    const int id = button->GetDlgCtrlID();
    if (id == int(IDC_DESIGNER_ADD) && button == &m_btnAdd)
        m_pNotify->PostMessage(WM_DESIGNER_NEW_ELEMENT, 0, 0);
    else if (id == int(IDC_DESIGNER_DELETE) && button == &m_btnDelete)
        m_pNotify->PostMessage(WM_DESIGNER_DELETE_ELEMENT, 0, 0);
    return 0;
}

// ---- the designer ----

CWndDeveloper::CWndDeveloper() = default;

CWndDeveloper::~CWndDeveloper()
{
    if (g_pDataMgr && g_pDataMgr->m_pDeveloper == this)
        g_pDataMgr->m_pDeveloper = nullptr;
    // m_plainPageHost is a member and must not be deleted; any other host came from makePageHost
    // and belongs to the designer.
    if (m_pPageHost && m_pPageHost != &m_plainPageHost)
        delete m_pPageHost;
}

int CWndDeveloper::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const CAppLayout& layout = GetAppLayout();
    const int W = client.Width(), H = client.Height();
    const int L = layout.designerLeftWidth, R = layout.designerRightWidth;

    const CRect hostRect(L, 0, W - R, H);
    if (GetDesignerMakers().makePageHost)
        m_pPageHost = GetDesignerMakers().makePageHost(this, hostRect);
    if (!m_pPageHost) {
        // It has no paint handler: its class background fills it.
        LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr,
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
        if (cls && m_plainPageHost.CreateEx(0, cls, L"", kChildStyle, hostRect, this, IDC_DESIGNER_PAGE_HOST))
            m_pPageHost = &m_plainPageHost;
    }
    CreatePages();

    GetClientRect(&client);
    m_butsCtrl.CreateCtrl(this, CRect(0, 0, L, 26));
    m_butsCtrl.m_pNotify = this;
    m_layerTree.Create(this, CRect(0, 26, L, H));

    if (GetDesignerMakers().makePalette)
        m_pPalette = GetDesignerMakers().makePalette();
    // The palette covers the whole client and waits hidden until OnNewElement. A failed
    // CreatePalette does not discard the object, so the code that shows or hides it checks
    // Window() too.
    if (m_pPalette && m_pPalette->CreatePalette(this, CRect(0, 0, W, H)) && m_pPalette->Window())
        m_pPalette->Window()->ShowWindow(SW_HIDE);

    // The gauge canvas is a square at the bottom right; the part canvas takes the height above it.
    // For a client of 1000 by 700 with R = 300, s is 285: the gauge canvas spans 705 to 990 across
    // and 405 to 690 down, the part canvas the same columns from 10 to 395, leaving a gap of 10.
    const int s = R - 15;
    m_gaugeCanvas.Create(this, CRect(W - R + 5, H - 10 - s, W - R + 5 + s, H - 10), IDC_DESIGNER_GAUGE_CANVAS);
    m_partCanvas.Create(this, CRect(W - R + 5, 10, W - R + 5 + s, H - 10 - s - 10), IDC_DESIGNER_PART_CANVAS);
    if (g_pDataMgr && g_pDataMgr->m_pDevDataMgr)
        g_pDataMgr->m_pDevDataMgr->m_pLayerTree = &m_layerTree;
    return 0;
}

void CWndDeveloper::CreatePages()
{
    CDevDataMgr* registry = g_pDataMgr ? g_pDataMgr->m_pDevDataMgr : nullptr;
    if (!registry)
        return;
    if (GetDesignerMakers().makePages && m_pPageHost) {
        GetDesignerMakers().makePages(m_pPageHost, *registry);
        return;
    }
    for (int typeId : kDesignerPageTypeIds)
        registry->RegisterPage(typeId, new CTrackingPage);
}

void CWndDeveloper::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush brush(RGB(60, 60, 60));
    dc.FillRect(&client, &brush);
}

BOOL CWndDeveloper::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The mode flag is what lets a later confirm or cancel act; both return at once while it is 0.
// Fill runs again on opening because closing the palette empties it.
LRESULT CWndDeveloper::OnNewElement(WPARAM, LPARAM)
{
    m_bNewElementMode = 1;
    m_butsCtrl.ShowWindow(SW_HIDE);
    m_layerTree.ShowWindow(SW_HIDE);
    if (m_pPageHost)
        m_pPageHost->ShowWindow(SW_HIDE);
    if (m_pPalette && m_pPalette->Window()) {
        m_pPalette->Window()->SetFocus();
        m_pPalette->Window()->ShowWindow(SW_SHOW);
        m_pPalette->Fill();
    }
    return 0;
}

// Swaps the windows back but leaves the flag and the palette's atoms to the callers: confirm still
// needs the chosen atom afterwards, while cancel has already cleared the flag.
void CWndDeveloper::LeaveNewElementMode()
{
    if (m_pPalette && m_pPalette->Window())
        m_pPalette->Window()->ShowWindow(SW_HIDE);
    m_butsCtrl.ShowWindow(SW_SHOW);
    m_layerTree.SetFocus();
    m_layerTree.ShowWindow(SW_SHOW);
    if (m_pPageHost)
        m_pPageHost->ShowWindow(SW_SHOW);
}

LRESULT CWndDeveloper::OnNewElementConfirm(WPARAM, LPARAM)
{
    // The confirm is posted: a second one (a double click on OK) arrives
    // after the palette was emptied, and must not reach its atoms.
    if (!m_bNewElementMode)
        return 0;
    LeaveNewElementMode();
    // The atom belongs to the palette and is gone after Empty, so the command is built and run
    // first and the palette emptied afterwards.
    CAtomBase* atom = m_pPalette ? m_pPalette->ChosenAtom() : nullptr;
    std::unique_ptr<GDataRoot> built(atom ? atom->Create(0, 0, atom->m_style) : nullptr);
    // Ownership moves in two steps: the built root goes to the command, then the command to the
    // data manager. With no data manager, built is freed on return.
    if (built && g_pDataMgr) {
        auto command = std::make_unique<CCommandAddAtom>();
        command->SetMembers(m_layerTree.GetSelectedNode(), atom->m_isLayer == 1, built.release());
        g_pDataMgr->ExecuteCommand(command.release());
    }
    if (m_pPalette)
        m_pPalette->Empty();
    m_bNewElementMode = 0;
    return 0;
}

LRESULT CWndDeveloper::OnNewElementCancelMsg(WPARAM, LPARAM)
{
    OnNewElementCancel();
    return 0;
}

// Clearing the flag first makes a repeated call return at once. Without a window there is nothing
// to swap back, but the palette is still emptied.
void CWndDeveloper::OnNewElementCancel()
{
    if (!m_bNewElementMode)
        return;
    m_bNewElementMode = 0;
    if (m_hWnd)
        LeaveNewElementMode();
    if (m_pPalette)
        m_pPalette->Empty();
}

LRESULT CWndDeveloper::OnDeleteElement(WPARAM, LPARAM)
{
    // The request was posted, so the selection or the gauge may have changed since the click; the
    // node must still be in the current root before a command is made for it.
    GDataSystem* node = m_layerTree.GetSelectedNode();
    if (!node || !g_pDataMgr || !CurrentRoot() || !CurrentRoot()->Contains(node))
        return 0;
    g_pDataMgr->ExecuteCommand(new CCommandDelete(node));
    return 0;
}

LRESULT CWndDeveloper::OnLayerSelectionChanged(WPARAM wParam, LPARAM)
{
    auto* object = reinterpret_cast<GObject*>(wParam);
    m_butsCtrl.m_btnDelete.SetDisabled(object && IsPlotUndeletable(object->m_typeId));
    // The page goes first because RefreshPreviews picks the part to draw from m_pSelected, which
    // ShowPageFor sets. For a type without a page that ends up null, and the part canvas is not
    // reloaded.
    if (g_pDataMgr && g_pDataMgr->m_pDevDataMgr)
        g_pDataMgr->m_pDevDataMgr->ShowPageFor(object);
    RefreshPreviews();
    return 0;
}

LRESULT CWndDeveloper::OnLayerMoved(WPARAM wParam, LPARAM lParam)
{
    GDataSystem* node = m_layerTree.GetSelectedNode();
    if (!node || !g_pDataMgr)
        return 0;
    g_pDataMgr->ExecuteCommand(new CCommandMoved(reinterpret_cast<GDataSystem*>(wParam),
                                                 reinterpret_cast<GDataSystem*>(lParam), node));
    return 0;
}

LRESULT CWndDeveloper::OnLayerDragging(WPARAM wParam, LPARAM lParam)
{
    auto* node = reinterpret_cast<GDataSystem*>(wParam);
    auto* previous = reinterpret_cast<GDataSystem*>(lParam);
    GDataRoot* root = CurrentRoot();
    // Nothing is looked into before both are known to be in the gauge, and
    // an element never goes where it may not be (an axis out of its plot).
    if (!MayPlaceNode(root, node, previous))
        return 0;
    // Read before RemoveNode, because the node's old place can be looked up only while it is still
    // there.
    GDataSystem* before = root->FindPreviousNode(node);
    root->RemoveNode(node);
    root->InsertNode(node, previous);
    // A place that does not exist (an element anchored nowhere) must not let
    // the node fall out of the gauge: it goes back where it was.
    if (!root->Contains(node))
        root->InsertNode(node, before);
    RefreshPreviews();
    return 0;
}

void CWndDeveloper::RebuildLayerList()
{
    m_layerTree.DeleteAllItems();
    if (GDataRoot* root = CurrentRoot()) {
        int index = 0;
        for (GGroup* layer : root->Layers()) {
            std::unique_ptr<LayerDataGroup> group(CreateLayerDataGroup(layer));
            for (GMember* member : layer->Children())
                group->m_children.push_back(CreateLayerDataMember(member));
            // InsertGroup takes the group over when it succeeds; if it refuses, the smart pointer
            // still owns the group and frees it at the end of the pass.
            if (m_layerTree.InsertGroup(index++, group.get()))
                group.release();
        }
    }
    m_layerTree.SelectFirstItem();
    m_layerTree.UpdateLayout(TRUE);
    // A rebuild while the palette is open (an undo of a preset from the host
    // toolbar) closes the palette too, so that the mode flag and the windows
    // never disagree.
    if (m_bNewElementMode)
        OnNewElementCancel();
    m_bNewElementMode = 0;
}

void CWndDeveloper::ApplyPendingRoot()
{
    if (g_pDataMgr && g_pDataMgr->m_pPendingRoot) {
        g_TraceLink.Send(L"SetDevModify");
        // The command gets a clone, so the pending root can be deleted afterwards; setting it to
        // null keeps a later call from applying the same preset twice. The variant without refresh
        // is enough because the tree and the canvases are reloaded below.
        auto command = std::make_unique<CCommandNewRoot>(g_pDataMgr->m_pPendingRoot->Clone(), this);
        g_pDataMgr->ExecuteCommandNoRefresh(command.release());
        delete g_pDataMgr->m_pPendingRoot;
        g_pDataMgr->m_pPendingRoot = nullptr;
        RebuildLayerList();
    }
    g_TraceLink.Send(L"InitPreviewCtrl");
    RefreshPreviews();
}

// Loads the whole gauge into one canvas, then builds a temporary root holding just the selected
// layer or member for the other. An early return leaves the part canvas as it was.
void CWndDeveloper::RefreshPreviews()
{
    g_TraceLink.Send(L"InitPreviewCtrl 内");
    GDataRoot* current = CurrentRoot();
    if (m_gaugeCanvas.m_hWnd)
        m_gaugeCanvas.SetGauge(current);
    CDevDataMgr* registry = g_pDataMgr ? g_pDataMgr->m_pDevDataMgr : nullptr;
    auto* item = registry ? dynamic_cast<GDataSystem*>(registry->m_pSelected) : nullptr;
    if (!item || !m_partCanvas.m_hWnd || !current || !current->Contains(item))
        return;
    CRect r;
    m_partCanvas.GetWindowRect(&r);
    auto part = std::make_unique<GDataRoot>();
    part->SetBounds(0, 0, float(r.Width()), float(r.Height()));

    if (item->m_kind == GK_MEMBER) {
        auto* member = static_cast<GMember*>(item);
        GGroup* layer = member->m_layer;
        if (!layer)
            return;
        // Both copies stay in smart pointers until both are known to exist, so that when one is
        // missing the return frees the other.
        std::unique_ptr<GMember> memberCopy(member->Clone());
        std::unique_ptr<GGroup> layerCopy(layer->Clone());
        if (!memberCopy || !layerCopy)
            return;
        // Drops the children that came with the layer's clone, so the part shows the selected
        // member alone.
        layerCopy->DeleteChildren();
        // The part canvas shows the nodes under their own names, not the
        // ones a new root would hand out. The part root owns both from here.
        GGroup* layerClone = layerCopy.release();
        GMember* memberClone = memberCopy.release();
        part->AddLayer(layerClone);
        part->AddMember(layerClone, memberClone);
        memberClone->SetLayer(layerClone);
        layerClone->m_uniqueName = layer->m_uniqueName;
        memberClone->m_uniqueName = member->m_uniqueName;
        part->m_mode = 0;
        const int t = member->m_typeId;
        auto* plot = dynamic_cast<VNPlotLayer*>(layer);
        auto* plotClone = dynamic_cast<VNPlotLayer*>(layerClone);
        // The stripped clone has lost the other plot members, so the settings of the axes and the
        // legend are copied over from the real layer.
        if (t >= GT_PLOT_AXES_X && t <= GT_PLOT_CHANNEL && plot && plotClone) {
            if (VNMbPlotAxesX* x = plot->FindXAxis())
                plotClone->m_xAxisCopy = x->m_settings;
            if (VNMbPlotAxesY* y = plot->FindYAxis())
                plotClone->m_yAxisCopy = y->m_settings;
            if (VNMbPlotLegend* legend = plot->FindLegend())
                plotClone->m_legendCopy = legend->m_settings;
            plotClone->Control().m_plotFillType = 11;
            if (t == GT_PLOT_CHANNEL)
                plotClone->Control().m_backFillType = 11;
            // The channels a legend lists are not in the part root either; their settings are
            // copied by value, so the legend's list does not point into the edited gauge.
            if (t == GT_PLOT_LEGEND) {
                if (auto* legendClone = dynamic_cast<VNMbPlotLegend*>(memberClone)) {
                    GaugeV3::GPlotChannelList channels;
                    plot->CollectChannelSettings(channels);
                    for (const GaugeV3::GPlotChannelSettings* c : channels)
                        if (c)
                            legendClone->m_channels.push_back(*c);
                }
            }
        }
    } else if (item->m_kind == GK_GROUP) {
        GGroup* layerClone = static_cast<GGroup*>(item)->Clone();
        if (!layerClone)
            return;
        part->AddLayer(layerClone);
        layerClone->m_uniqueName = item->m_uniqueName;
        part->m_mode = current->m_mode;
    } else {
        return;
    }
    // The part root is destroyed on return, so this pointer is good for the length of the call
    // alone.
    m_partCanvas.SetGauge(part.get());
}
