#pragma once
// A whole gauge: its ordered layers (index 0 on top), the pixel bounds it
// occupies on the target surface, and the cache of names handed out so far.
// The tree operations that the factories and the designer use live here.
//
// Anchors and positions. Operations that take an anchor change nothing when
// the anchor (or the node) is not where they look for it, or is of the wrong
// kind. Positions are indexes into the list named; an index past the end
// means the end.

#include "model/GGroup.h"

#include <set>
#include <vector>

namespace GGauge {

// Where an element lies: its layer and its index there. When no layer holds
// it, `found` is false and the layer is the last one searched (null when the
// root has none) with the index at its end.
struct GMemberPosition {
    GGroup* layer = nullptr;
    size_t index = 0;
    bool found = false;
};

class GDataRoot : public GDataSystem {
public:
    GDataRoot();
    ~GDataRoot() override;

    // The root part (names not included: the copy's name cache is empty),
    // bounds, mode and a clone of every layer.
    // Returns a new object; the caller owns it.
    GDataRoot* Clone() const override;
    // Block (version 2): the data-system block, x, y, width, height, mode
    // (read only from version 2 on). Non-finite bounds refuse the block.
    void Serialize(GArchive& ar) override;
    // Draws the layers from the last to the first.
    void Draw(Gdiplus::Graphics* g) override;
    GDataRoot* GetRoot() const override { return const_cast<GDataRoot*>(this); }

    // Names the layer, makes this its root and appends it. The root takes it
    // over. A null layer, or one in this root already, changes nothing.
    void AddLayer(GGroup* layer);
    // Names the member, appends it to the layer's elements and calls its
    // SetLayer. The layer takes it over. Nothing for null arguments or a
    // member in this root already.
    void AddMember(GGroup* layer, GMember* member);
    // Puts a node (back) just after the anchor, that is just below it in the
    // drawing. Without an anchor a layer goes on top and anything else is
    // ignored. An element anchored at a layer goes to the front of it; a layer
    // anchored at an element goes after that element's layer only when the
    // element is the layer's last. Nothing when no place matches or the node
    // is in this root already.
    void InsertNode(GDataSystem* node, GDataSystem* anchor);
    // Takes a layer out of the layer list, or an element out of the layer
    // holding it. Nothing is deleted and the node's references stay; the
    // caller holds the node now (or the factory root it was lent from).
    void RemoveNode(GDataSystem* node);
    // The node before the given one in the order layer 0, its elements,
    // layer 1, ...; null for the first layer and for a node not in the tree.
    GDataSystem* FindPreviousNode(GDataSystem* node) const;
    // Index of the layer, or the layer count when absent.
    size_t FindLayerPosition(const GDataSystem* layer) const;
    GMemberPosition FindMemberPosition(const GDataSystem* member) const;
    // True when the node is this root, one of its layers or one of their
    // elements.
    bool Contains(const GDataSystem* node) const;

    // Moves all layers of the source, in their order, before the position,
    // making this their root. The nodes pass to this root; the source still
    // lists them (lent) so that the same content can be moved again after
    // it has been taken out. Names do not change. Nothing for a null source
    // or the root itself.
    void MoveLayersFrom(GDataRoot* source, size_t position);
    // As MoveLayersFrom after giving every source layer and each of its
    // elements a name unique in this root.
    void MoveLayersRenamedFrom(GDataRoot* source, size_t position);
    // Moves the elements of the source's first layer before the position of
    // the layer's list, calling SetLayer on each. Nothing when the source has
    // no layer or the layer is not in this root.
    void MoveMembersFrom(GDataRoot* source, GGroup* layer, size_t position);
    void MoveMembersRenamedFrom(GDataRoot* source, GGroup* layer, size_t position);
    // Places what a factory built in the source root at the anchor: without an
    // anchor its layers go on top; with the layers flag they go above the
    // anchor's layer; otherwise the elements of its first layer go to the front
    // of the anchor layer, or just above the anchor element. Nothing when the
    // anchor is not in this root.
    void InsertTreeAt(GDataSystem* anchor, GDataRoot* source, bool asLayers);
    void InsertTreeRenamedAt(GDataSystem* anchor, GDataRoot* source, bool asLayers);

    // Adds the name of every layer and element to the name cache.
    void CollectNames();
    // The base name with the smallest counter from 1 ("%s%d") not in the
    // cache; the name joins the cache.
    CString MakeUniqueName(const CString& baseName);

    // Deletes every layer it owns, lets go of the ones it only lists, and
    // empties the list.
    void DeleteChildren();
    // Empties the layer list without deleting: layers it owned go to the
    // caller, lent ones stay with their owners.
    void ReleaseLayers();

    const std::vector<GGroup*>& Layers() const { return m_layers; }
    int GetLayerCount() const { return int(m_layers.size()); }
    GGroup* GetLayer(int index) const
    {
        return index >= 0 && index < int(m_layers.size()) ? m_layers[size_t(index)] : nullptr;
    }
    const std::set<CString>& GetNames() const { return m_names; }
    void ClearNames() { m_names.clear(); }

    Gdiplus::RectF GetBounds() const { return Gdiplus::RectF(m_x, m_y, m_width, m_height); }
    void SetBounds(float x, float y, float width, float height);

    float m_x = 0, m_y = 0, m_width = 100, m_height = 100;
    int m_mode = 0; // 1: a root of plot layers

    // The same operations in the form that names the root explicitly.
    static GDataSystem* FindPreviousNode(const GDataRoot* root, GDataSystem* node)
    {
        return root ? root->FindPreviousNode(node) : nullptr;
    }
    static void InsertNode(GDataRoot* root, GDataSystem* node, GDataSystem* anchor)
    {
        if (root)
            root->InsertNode(node, anchor);
    }
    static void RemoveNode(GDataRoot* root, GDataSystem* node)
    {
        if (root)
            root->RemoveNode(node);
    }
    static void InsertTreeRenamedAt(GDataRoot* target, GDataSystem* anchor, GDataRoot* source, bool asLayers)
    {
        if (target)
            target->InsertTreeRenamedAt(anchor, source, asLayers);
    }

protected:
    GDataRoot(const GDataRoot& other);
    GDataRoot& operator=(const GDataRoot&) = delete;

    void ForgetListed(GDataSystem* node) override;

private:
    void InsertLayer(size_t index, GGroup* layer);
    void RenameSourceLayers(GDataRoot* source);
    void RenameSourceMembers(GDataRoot* source);

    std::vector<GGroup*> m_layers;
    std::set<CString> m_names;
};

} // namespace GGauge
