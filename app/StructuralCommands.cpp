#include "app/StructuralCommands.h"

#include "app/DataMgr.h"
#include "model/GDataRoot.h"
#include "model/GMember.h"

namespace {

GGauge::GDataRoot* CurrentGauge()
{
    return g_pDataMgr ? g_pDataMgr->m_pRoot : nullptr;
}

CDevDataMgr* Registry()
{
    return g_pDataMgr ? g_pDataMgr->m_pDevDataMgr : nullptr;
}

ILayerTreeLink* LayerTree()
{
    CDevDataMgr* registry = Registry();
    return registry ? registry->m_pLayerTree : nullptr;
}

// Before a node leaves the gauge, the registry lets go of it.
void ForgetSelection(GGauge::GDataSystem* node)
{
    if (CDevDataMgr* registry = Registry())
        registry->ForgetObject(node);
}

} // namespace

// --- where elements may go ----------------------------------------------------------

namespace {

bool IsPlotLayer(const GGauge::GGroup* layer)
{
    return layer->m_typeId == GGauge::GT_PLOT_LAYER || layer->m_typeId == GGauge::GT_XY_PLOT_LAYER;
}

} // namespace

bool MayHoldMember(const GGauge::GGroup* layer, const GGauge::GMember* member)
{
    if (!layer || !member)
        return false;
    switch (member->m_typeId) {
    case GGauge::GT_PLOT_AXES_X:
    case GGauge::GT_PLOT_AXES_Y:
    case GGauge::GT_PLOT_LEGEND:
        // The plot draws from them; they cannot leave it.
        return member->m_layer == layer;
    case GGauge::GT_PLOT_CHANNEL:
        return IsPlotLayer(layer);
    case GGauge::GT_LABEL:
        return true;
    default:
        return !IsPlotLayer(layer);
    }
}

bool MayPlaceNode(const GGauge::GDataRoot* gauge, GGauge::GDataSystem* node, GGauge::GDataSystem* anchor)
{
    if (!gauge || !node || node == anchor || node == gauge || !gauge->Contains(node))
        return false;
    if (anchor && (anchor == gauge || !gauge->Contains(anchor)))
        return false;
    if (node->m_kind != GGauge::GK_MEMBER)
        return node->m_kind == GGauge::GK_GROUP;
    if (!anchor)
        return false; // an element needs a layer to go into
    GGauge::GGroup* layer = nullptr;
    if (anchor->m_kind == GGauge::GK_GROUP) {
        layer = static_cast<GGauge::GGroup*>(anchor);
    } else {
        const GGauge::GMemberPosition at = gauge->FindMemberPosition(anchor);
        if (!at.found)
            return false;
        layer = at.layer;
    }
    return MayHoldMember(layer, static_cast<GGauge::GMember*>(node));
}

// --- add from the palette -----------------------------------------------------

CCommandAddAtom::~CCommandAddAtom()
{
    if (!m_pAtomRoot)
        return;
    if (m_bInserted) {
        // The gauge holds the inserted nodes; the atom root only lists them.
        if (InsertsLayers())
            m_pAtomRoot->ReleaseLayers();
        else if (GGauge::GGroup* layer = m_pAtomRoot->GetLayer(0))
            layer->ReleaseChildren();
    }
    delete m_pAtomRoot;
}

void CCommandAddAtom::SetMembers(GGauge::GDataSystem* anchor, bool addsLayer, GGauge::GDataRoot* atomRoot)
{
    m_pAnchor = anchor;
    m_bAddsLayer = addsLayer ? 1 : 0;
    if (m_pAtomRoot != atomRoot) {
        delete m_pAtomRoot;
        m_pAtomRoot = atomRoot;
    }
    m_nodes.clear();
    if (!m_pAtomRoot)
        return;
    if (InsertsLayers()) {
        for (GGauge::GGroup* layer : m_pAtomRoot->Layers())
            m_nodes.push_back(layer);
    } else if (GGauge::GGroup* layer = m_pAtomRoot->GetLayer(0)) {
        for (GGauge::GMember* member : layer->Children())
            m_nodes.push_back(member);
    }
}

BOOL CCommandAddAtom::Execute()
{
    GGauge::GDataRoot* gauge = CurrentGauge();
    if (!gauge || !m_pAtomRoot || m_nodes.empty())
        return FALSE;
    gauge->InsertTreeRenamedAt(m_pAnchor, m_pAtomRoot, m_bAddsLayer != 0);
    // The anchor may not be where the command was told it is: then nothing
    // went in, and nothing may be recorded as inserted.
    if (!gauge->Contains(m_nodes.front()))
        return FALSE;
    m_bInserted = 1;
    if (ILayerTreeLink* tree = LayerTree())
        tree->InsertTreeItems(m_pAnchor, m_pAtomRoot, InsertsLayers());
    return TRUE;
}

BOOL CCommandAddAtom::Apply(BOOL undo)
{
    GGauge::GDataRoot* gauge = CurrentGauge();
    ILayerTreeLink* tree = LayerTree();
    if (undo) {
        if (!m_bInserted)
            return TRUE;
        m_bInserted = 0;
        GGauge::GDataSystem* selected = tree ? tree->GetSelectedNode() : nullptr;
        for (GGauge::GDataSystem* node : m_nodes) {
            ForgetSelection(node);
            if (tree && tree->HasItem(node))
                tree->RemoveItem(node, false);
            if (gauge)
                gauge->RemoveNode(node);
        }
        if (tree) {
            if (selected && !tree->HasItem(selected))
                tree->SelectItem(m_pAnchor);
            tree->Layout();
        }
        return TRUE;
    }
    if (m_bInserted || !gauge)
        return TRUE;
    m_bInserted = 1;
    gauge->InsertTreeAt(m_pAnchor, m_pAtomRoot, m_bAddsLayer != 0);
    if (tree)
        tree->InsertTreeItems(m_pAnchor, m_pAtomRoot, InsertsLayers());
    return TRUE;
}

// --- delete ---------------------------------------------------------------------

CCommandDelete::CCommandDelete(GGauge::GDataSystem* node)
    : m_pNode(node), m_pPrevious(GGauge::GDataRoot::FindPreviousNode(CurrentGauge(), node))
{
}

CCommandDelete::~CCommandDelete()
{
    // While the deletion is in force nothing else holds the node.
    if (m_bRemoved)
        delete m_pNode;
}

BOOL CCommandDelete::Execute()
{
    GGauge::GDataRoot* gauge = CurrentGauge();
    if (!gauge || !m_pNode || !gauge->Contains(m_pNode) || m_pNode == gauge)
        return FALSE;
    return Apply(FALSE);
}

BOOL CCommandDelete::Apply(BOOL undo)
{
    GGauge::GDataRoot* gauge = CurrentGauge();
    ILayerTreeLink* tree = LayerTree();
    if (!undo) {
        if (m_bRemoved || !gauge)
            return TRUE;
        m_bRemoved = 1;
        ForgetSelection(m_pNode);
        gauge->RemoveNode(m_pNode);
        if (tree)
            tree->RemoveItem(m_pNode, true);
        return TRUE;
    }
    if (!m_bRemoved || !gauge)
        return TRUE;
    m_bRemoved = 0;
    gauge->InsertNode(m_pNode, m_pPrevious);
    if (!tree)
        return TRUE;
    if (m_pPrevious && !tree->HasItem(m_pPrevious))
        return TRUE; // shown again by the next rebuild of the layer list
    tree->InsertItemAfter(m_pNode, m_pPrevious);
    tree->Layout();
    return TRUE;
}

// --- move -------------------------------------------------------------------------

namespace {

// Moves the node to the anchor's place. An anchor that describes no place for
// the node puts it back where it was, so that a move never loses a node.
bool MoveNode(GGauge::GDataRoot* gauge, GGauge::GDataSystem* node, GGauge::GDataSystem* anchor)
{
    GGauge::GDataSystem* previous = gauge->FindPreviousNode(node);
    gauge->RemoveNode(node);
    gauge->InsertNode(node, anchor);
    if (gauge->Contains(node))
        return true;
    gauge->InsertNode(node, previous);
    return false;
}

} // namespace

BOOL CCommandMoved::Execute()
{
    GGauge::GDataRoot* gauge = CurrentGauge();
    if (!MayPlaceNode(gauge, m_pNode, m_pNewAnchor))
        return FALSE;
    return MoveNode(gauge, m_pNode, m_pNewAnchor) ? TRUE : FALSE;
}

BOOL CCommandMoved::Apply(BOOL undo)
{
    GGauge::GDataRoot* gauge = CurrentGauge();
    GGauge::GDataSystem* anchor = undo ? m_pOldAnchor : m_pNewAnchor;
    // Both places were checked when the move was made; a gauge changed since
    // then (a node gone) leaves the node where it is.
    if (!MayPlaceNode(gauge, m_pNode, anchor))
        return TRUE;
    MoveNode(gauge, m_pNode, anchor);
    if (ILayerTreeLink* tree = LayerTree()) {
        tree->MoveItem(m_pNode, anchor);
        tree->Layout();
    }
    return TRUE;
}

// --- new root ---------------------------------------------------------------------

CCommandNewRoot::CCommandNewRoot(GGauge::GDataRoot* newRoot, IDesignerLink* designer)
    : m_pNewRoot(newRoot), m_pOldRoot(CurrentGauge()), m_pDeveloper(designer)
{
}


CCommandNewRoot::~CCommandNewRoot()
{
    if (m_bUndone)
        delete m_pNewRoot;
    else
        delete m_pOldRoot;
}

void CCommandNewRoot::MakeCurrent(GGauge::GDataRoot* root)
{
    if (!g_pDataMgr)
        return;
    if (g_pDataMgr->m_pRoot && g_pDataMgr->m_pRoot != root)
        ForgetSelection(g_pDataMgr->m_pRoot);
    g_pDataMgr->m_pRoot = root;
}

BOOL CCommandNewRoot::Execute()
{
    if (!m_pNewRoot || !g_pDataMgr || m_pNewRoot == g_pDataMgr->m_pRoot)
        return FALSE;
    // The gauge may have changed since the command was made.
    m_pOldRoot = g_pDataMgr->m_pRoot;
    m_bUndone = 0;
    MakeCurrent(m_pNewRoot);
    return TRUE;
}

BOOL CCommandNewRoot::Apply(BOOL undo)
{
    if (undo) {
        MakeCurrent(m_pOldRoot);
        m_bUndone = 1;
    } else {
        MakeCurrent(m_pNewRoot);
        m_bUndone = 0;
    }
    if (m_pDeveloper) {
        m_pDeveloper->RebuildLayerList();
        m_pDeveloper->RefreshPreviews();
    }
    return TRUE;
}
