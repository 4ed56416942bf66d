#pragma once
// The four commands that change the structure of the gauge being edited:
// elements or a layer added from the palette, a node deleted, a node dragged
// to a new place in the layer tree, and a preset becoming the whole gauge.
// Each works on the data manager's current gauge and keeps the designer's
// layer tree in step with it; its flag records which side of the change is in
// force, so that its destructor frees exactly what nothing else holds.

#include "app/CommandHistory.h"

#include <vector>

namespace GGauge {
class GDataRoot;
class GDataSystem;
class GGroup;
class GMember;
} // namespace GGauge

class IDesignerLink;

// Which layers an element may be moved into. Axes and legends stay in the
// plot layer that holds them; a plot channel lives only in plot layers; a
// plot layer takes in labels and channels and nothing else. Null arguments
// give false.
bool MayHoldMember(const GGauge::GGroup* layer, const GGauge::GMember* member);
// Whether the node may be put just after the anchor in the gauge, in the
// sense of GDataRoot::InsertNode: both are in the gauge (tested before either
// is looked into), they differ, and an element's landing layer (the anchor
// layer, or the anchor element's layer) may hold it. Layers go anywhere.
bool MayPlaceNode(const GGauge::GDataRoot* gauge, GGauge::GDataSystem* node, GGauge::GDataSystem* anchor);

class CCommandAddAtom : public CCommand {
public:
    CCommandAddAtom() = default;
    ~CCommandAddAtom() override;

    // Takes the atom's root over. The nodes inserted are the root's layers
    // when there is no anchor or the layers flag is set, else the elements of
    // its first layer (they go into the anchor's layer).
    void SetMembers(GGauge::GDataSystem* anchor, bool addsLayer, GGauge::GDataRoot* atomRoot);

    BOOL Execute() override;
    BOOL Apply(BOOL undo) override;

    GGauge::GDataRoot* m_pAtomRoot = nullptr;
    int m_bAddsLayer = 0;
    GGauge::GDataSystem* m_pAnchor = nullptr;
    std::vector<GGauge::GDataSystem*> m_nodes;
    int m_bInserted = 0;

private:
    bool InsertsLayers() const { return !m_pAnchor || m_bAddsLayer; }
};

class CCommandDelete : public CCommand {
public:
    // The node's predecessor in the walk layer, its elements, next layer, ...
    // is taken from the current gauge now.
    explicit CCommandDelete(GGauge::GDataSystem* node);
    ~CCommandDelete() override;

    BOOL Execute() override;
    BOOL Apply(BOOL undo) override;

    GGauge::GDataSystem* m_pNode = nullptr;
    GGauge::GDataSystem* m_pPrevious = nullptr;
    int m_bRemoved = 0;
};

class CCommandMoved : public CCommand {
public:
    CCommandMoved(GGauge::GDataSystem* oldAnchor, GGauge::GDataSystem* newAnchor, GGauge::GDataSystem* node)
        : m_pOldAnchor(oldAnchor), m_pNewAnchor(newAnchor), m_pNode(node)
    {
    }

    // The layer tree already shows the move the user made in it. A place the
    // node may not take (MayPlaceNode) fails the command and changes nothing.
    BOOL Execute() override;
    BOOL Apply(BOOL undo) override;

    GGauge::GDataSystem* m_pOldAnchor = nullptr;
    GGauge::GDataSystem* m_pNewAnchor = nullptr;
    GGauge::GDataSystem* m_pNode = nullptr;
};

class CCommandNewRoot : public CCommand {
public:
    // Takes the new root over; the old root is the current gauge now.
    CCommandNewRoot(GGauge::GDataRoot* newRoot, IDesignerLink* designer);
    ~CCommandNewRoot() override;

    BOOL Execute() override;
    BOOL Apply(BOOL undo) override;

    GGauge::GDataRoot* m_pNewRoot = nullptr;
    GGauge::GDataRoot* m_pOldRoot = nullptr;
    // Set until the first execution, too: the old root is current then, so a
    // command that never ran frees only its new root.
    int m_bUndone = 1;
    IDesignerLink* m_pDeveloper = nullptr;

private:
    void MakeCurrent(GGauge::GDataRoot* root);
};
