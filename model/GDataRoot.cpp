/*
 * Keeps a gauge's layers in drawing order and edits the two-level tree of layers and their
 * elements. The public operations check for null nodes and duplicates, then end in InsertLayer or
 * GGroup::InsertChild, which list the node and take it over. Removal asks for the owner first: an
 * owned node is released to the caller, a lent one is only unlinked. The renaming moves fill
 * m_names from this tree, rename the source's nodes against it, empty it again and then move.
 * InsertTreeAt and InsertTreeRenamedAt share PlaceTree, which turns an anchor into a target list
 * and position.
 */
#include "model/GDataRoot.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

GDataRoot::GDataRoot()
{
    m_typeId = GT_DATA_ROOT;
    m_kind = GK_ROOT;
    m_version = 2;
    m_loadedVersion = 2;
}

// The layer list and the name cache start empty. Copying the layer pointers would leave two roots
// listing the same layers, so Clone adds cloned layers afterwards.
GDataRoot::GDataRoot(const GDataRoot& other)
    : GDataSystem(other),
      m_x(other.m_x),
      m_y(other.m_y),
      m_width(other.m_width),
      m_height(other.m_height),
      m_mode(other.m_mode)
{
}

// The layers go while the object is still a GDataRoot. In the base destructor m_layers would be
// gone and a ForgetListed call would no longer reach this class.
GDataRoot::~GDataRoot() { DeleteChildren(); }

GDataRoot* GDataRoot::Clone() const
{
    // The unique_ptr deletes the half-built copy, with the layers it already took over, if cloning
    // a later layer throws.
    std::unique_ptr<GDataRoot> copy(new GDataRoot(*this));
    copy->m_layers.reserve(m_layers.size());
    for (GGroup* layer : m_layers) {
        GGroup* layerCopy = layer->Clone();
        // InsertLayer rather than AddLayer, because AddLayer would give the clone a newly numbered
        // name.
        if (layerCopy)
            copy->InsertLayer(copy->m_layers.size(), layerCopy);
    }
    return copy.release();
}

void GDataRoot::Serialize(GArchive& ar)
{
    SerializeBlockThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteValue(m_x);
            ar.WriteValue(m_y);
            ar.WriteValue(m_width);
            ar.WriteValue(m_height);
            // The width is fixed at 32 bits to match the int32_t read back below.
            ar.WriteValue<int32_t>(m_mode);
            return;
        }
        // Everything is read into locals first, so bounds that RequireFinite refuses do not reach
        // the members and the old bounds and mode stay together.
        float x = 0, y = 0, w = 0, h = 0;
        ar.ReadValue(x);
        ar.ReadValue(y);
        ar.ReadValue(w);
        ar.ReadValue(h);
        int32_t mode = 0;
        // A version 1 block holds no mode. Reading one would consume bytes that belong to whatever
        // follows, so the mode stays 0.
        if (m_loadedVersion > 1)
            ar.ReadValue(mode);
        for (float v : {x, y, w, h})
            RequireFinite(v);
        m_x = x;
        m_y = y;
        m_width = w;
        m_height = h;
        m_mode = mode;
    });
}

void GDataRoot::Draw(Gdiplus::Graphics* g)
{
    // The index is unsigned, so it is tested before it is decremented: three layers give 2, 1, 0,
    // and an empty list draws nothing.
    for (size_t i = m_layers.size(); i-- > 0;)
        m_layers[i]->Draw(g);
}

void GDataRoot::SetBounds(float x, float y, float width, float height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

// ---- lists ------------------------------------------------------------------

void GDataRoot::InsertLayer(size_t index, GGroup* layer)
{
    // Callers have already ruled out null and layers listed here. The index is clamped: 7 in a
    // list of 3 becomes 3, the end.
    index = std::min(index, m_layers.size());
    m_layers.insert(m_layers.begin() + std::ptrdiff_t(index), layer);
    TakeOwnership(this, layer);
    // A plain group takes its pixel rectangle from this root's bounds, so the reference has to
    // follow the layer to its new root.
    layer->m_root = this;
}

// Drops only the list entry; ownership is not touched, and a node that is not listed changes
// nothing.
void GDataRoot::ForgetListed(GDataSystem* node)
{
    auto it = std::find(m_layers.begin(), m_layers.end(), node);
    if (it != m_layers.end())
        m_layers.erase(it);
}

void GDataRoot::DeleteChildren()
{
    // The list is emptied before the first layer is disposed of, so a ForgetListed call during the
    // loop finds nothing to erase and cannot upset the iteration.
    std::vector<GGroup*> layers;
    layers.swap(m_layers);
    for (GGroup* layer : layers)
        DisposeListed(this, layer);
}

void GDataRoot::ReleaseLayers()
{
    std::vector<GGroup*> layers;
    layers.swap(m_layers);
    for (GGroup* layer : layers) {
        if (layer->GetOwner() == this)
            Release(layer);
        else
            DisposeListed(this, layer);
    }
}

bool GDataRoot::Contains(const GDataSystem* node) const
{
    if (!node)
        return false;
    if (node == this)
        return true;
    for (GGroup* layer : m_layers) {
        if (layer == node || layer->FindChild(node) >= 0)
            return true;
    }
    return false;
}

size_t GDataRoot::FindLayerPosition(const GDataSystem* layer) const
{
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    return size_t(it - m_layers.begin());
}

GMemberPosition GDataRoot::FindMemberPosition(const GDataSystem* member) const
{
    GMemberPosition position;
    for (GGroup* layer : m_layers) {
        position.layer = layer;
        const int index = layer->FindChild(member);
        if (index >= 0) {
            position.index = size_t(index);
            position.found = true;
            return position;
        }
        // A miss leaves a layer that is not null and an index at its end, so callers must test
        // `found` and not the layer.
        position.index = layer->m_children.size();
    }
    return position;
}

// ---- adding, inserting, removing --------------------------------------------

void GDataRoot::AddLayer(GGroup* layer)
{
    if (!layer || Contains(layer))
        return;
    // The name is unique only against m_names, which is not refilled here. Elements already in the
    // layer keep their names.
    layer->m_uniqueName = MakeUniqueName(layer->m_baseName);
    InsertLayer(m_layers.size(), layer);
}

void GDataRoot::AddMember(GGroup* layer, GMember* member)
{
    // Contains searches only the layers of this root; the extra FindChild catches a duplicate when
    // the target layer lies outside it.
    if (!layer || !member || Contains(member) || layer->FindChild(member) >= 0)
        return;
    member->m_uniqueName = MakeUniqueName(member->m_baseName);
    layer->InsertChild(layer->m_children.size(), member);
}

void GDataRoot::InsertNode(GDataSystem* node, GDataSystem* anchor)
{
    if (!node || node == this || Contains(node))
        return;
    if (!anchor) {
        if (node->m_kind == GK_GROUP)
            InsertLayer(0, static_cast<GGroup*>(node));
        return;
    }
    for (size_t i = 0; i < m_layers.size(); ++i) {
        GGroup* layer = m_layers[i];
        if (node->m_kind == GK_MEMBER) {
            auto* member = static_cast<GMember*>(node);
            if (anchor == layer) {
                layer->InsertChild(0, member);
                return;
            }
            const int index = layer->FindChild(anchor);
            if (index >= 0) {
                layer->InsertChild(size_t(index) + 1, member);
                return;
            }
        } else if (node->m_kind == GK_GROUP) {
            const bool afterLayer = anchor == layer;
            // FindPreviousNode reports the last element of the layer above as a layer's
            // predecessor. Accepting that element as anchor lets a removed layer return to its old
            // place: if layer 0 ends with the anchor, the node goes back in at index 1.
            const bool afterLastChild = !layer->m_children.empty() && layer->m_children.back() == anchor;
            if (afterLayer || afterLastChild) {
                InsertLayer(i + 1, static_cast<GGroup*>(node));
                return;
            }
        }
    }
}

void GDataRoot::RemoveNode(GDataSystem* node)
{
    if (!node)
        return;
    auto it = std::find(m_layers.begin(), m_layers.end(), node);
    if (it != m_layers.end()) {
        m_layers.erase(it);
        if (node->GetOwner() == this)
            Release(node);
        else
            DisposeListed(this, node);
        return;
    }
    // The kind check makes the cast below valid, and a layer that was not in the list stops here.
    if (node->m_kind != GK_MEMBER)
        return;
    for (GGroup* layer : m_layers) {
        if (layer->RemoveChild(static_cast<GMember*>(node)))
            return;
    }
}

// Call this before RemoveNode, since a removed node is no longer found. The result can serve as
// the anchor for InsertNode; null for the top layer fits too, as InsertNode then puts a layer at
// index 0.
GDataSystem* GDataRoot::FindPreviousNode(GDataSystem* node) const
{
    if (!node)
        return nullptr;
    GDataSystem* previous = nullptr;
    for (GGroup* layer : m_layers) {
        if (layer == node)
            return previous;
        previous = layer;
        for (GMember* member : layer->m_children) {
            if (member == node)
                return previous;
            previous = member;
        }
    }
    return nullptr;
}

// ---- moves ------------------------------------------------------------------

void GDataRoot::MoveLayersFrom(GDataRoot* source, size_t position)
{
    if (!source || source == this)
        return;
    position = std::min(position, m_layers.size());
    // Copy first: a layer lent before leaves its earlier lender's list while
    // it is taken over.
    const std::vector<GGroup*> layers = source->m_layers;
    for (GGroup* layer : layers) {
        if (Contains(layer))
            continue;
        // Advancing the position keeps the source order: two layers moved to position 1 land at 1
        // and 2. Skipped layers do not advance it.
        InsertLayer(position++, layer);
    }
}

void GDataRoot::RenameSourceLayers(GDataRoot* source)
{
    for (GGroup* layer : source->m_layers) {
        layer->m_uniqueName = MakeUniqueName(layer->m_baseName);
        for (GMember* member : layer->m_children)
            member->m_uniqueName = MakeUniqueName(member->m_baseName);
    }
}

void GDataRoot::RenameSourceMembers(GDataRoot* source)
{
    if (source->m_layers.empty())
        return;
    // Only the first layer's elements are renamed, because MoveMembersFrom takes no others. The
    // layer itself stays behind and keeps its name.
    for (GMember* member : source->m_layers.front()->m_children)
        member->m_uniqueName = MakeUniqueName(member->m_baseName);
}

void GDataRoot::MoveLayersRenamedFrom(GDataRoot* source, size_t position)
{
    if (!source || source == this)
        return;
    // Names are collected before the move, so the old names of the incoming nodes do not count as
    // taken.
    CollectNames();
    RenameSourceLayers(source);
    m_names.clear();
    MoveLayersFrom(source, position);
}

void GDataRoot::MoveMembersFrom(GDataRoot* source, GGroup* layer, size_t position)
{
    if (!source || source == this || source->m_layers.empty() || !layer ||
        FindLayerPosition(layer) == m_layers.size())
        return;
    position = std::min(position, layer->m_children.size());
    // Copied because taking a member over can change the list it came from, which would invalidate
    // the iteration.
    const std::vector<GMember*> members = source->m_layers.front()->m_children;
    for (GMember* member : members) {
        if (Contains(member))
            continue;
        layer->InsertChild(position++, member);
    }
}

void GDataRoot::MoveMembersRenamedFrom(GDataRoot* source, GGroup* layer, size_t position)
{
    if (!source || source == this || source->m_layers.empty() || !layer ||
        FindLayerPosition(layer) == m_layers.size())
        return;
    CollectNames();
    RenameSourceMembers(source);
    m_names.clear();
    MoveMembersFrom(source, layer, position);
}

namespace {

// Where a factory's tree goes: what to move and where, or nothing.
struct TreePlace {
    enum What { Nothing, Layers, Members } what = Nothing;
    GGroup* layer = nullptr; // Members: the target layer
    // Layers: index in the root's list. Members: index among the target layer's children.
    size_t position = 0;
};

} // namespace

static TreePlace PlaceTree(const GDataRoot& root, GDataSystem* anchor, bool asLayers)
{
    TreePlace place;
    // Without an anchor there is no layer to receive elements, so whole layers move to position 0
    // whatever asLayers says.
    if (!anchor) {
        place.what = TreePlace::Layers;
        return place;
    }
    if (asLayers) {
        const GDataSystem* layer = nullptr;
        if (anchor->m_kind == GK_GROUP) {
            layer = anchor;
        } else if (anchor->m_kind == GK_MEMBER) {
            const GMemberPosition at = root.FindMemberPosition(anchor);
            if (at.found)
                layer = at.layer;
        }
        // A layer still null here, from an anchor of another kind or an element not found, leaves
        // the place at Nothing.
        const size_t index = root.FindLayerPosition(layer);
        if (layer && index < root.Layers().size()) {
            place.what = TreePlace::Layers;
            // The anchor layer's own index puts the tree above it: with the anchor at 2, a single
            // new layer takes 2 and the anchor moves to 3.
            place.position = index;
        }
        return place;
    }
    if (anchor->m_kind == GK_GROUP) {
        const size_t index = root.FindLayerPosition(anchor);
        if (index < root.Layers().size()) {
            place.what = TreePlace::Members;
            place.layer = root.Layers()[index];
            place.position = 0;
        }
    } else if (anchor->m_kind == GK_MEMBER) {
        const GMemberPosition at = root.FindMemberPosition(anchor);
        if (at.found) {
            place.what = TreePlace::Members;
            place.layer = at.layer;
            // The element's own index, not the one after it, so the new elements lie above the
            // anchor, unlike in InsertNode.
            place.position = at.index;
        }
    }
    return place;
}

void GDataRoot::InsertTreeAt(GDataSystem* anchor, GDataRoot* source, bool asLayers)
{
    if (!source || source == this)
        return;
    const TreePlace place = PlaceTree(*this, anchor, asLayers);
    if (place.what == TreePlace::Layers)
        MoveLayersFrom(source, place.position);
    else if (place.what == TreePlace::Members)
        MoveMembersFrom(source, place.layer, place.position);
}

void GDataRoot::InsertTreeRenamedAt(GDataSystem* anchor, GDataRoot* source, bool asLayers)
{
    if (!source || source == this)
        return;
    const TreePlace place = PlaceTree(*this, anchor, asLayers);
    if (place.what == TreePlace::Layers)
        MoveLayersRenamedFrom(source, place.position);
    else if (place.what == TreePlace::Members)
        MoveMembersRenamedFrom(source, place.layer, place.position);
}

// ---- names ------------------------------------------------------------------

void GDataRoot::CollectNames()
{
    for (GGroup* layer : m_layers) {
        m_names.insert(layer->m_uniqueName);
        for (GMember* member : layer->m_children)
            m_names.insert(member->m_uniqueName);
    }
}

CString GDataRoot::MakeUniqueName(const CString& baseName)
{
    // Among size + 1 counters at least one is free, so the search ends.
    for (size_t counter = 1;; ++counter) {
        CString name;
        name.Format(L"%s%d", baseName, int(counter));
        // The insertion doubles as the test: it fails for a name already taken. With Bar1 and Bar3
        // in the cache, the base Bar gives Bar2.
        if (m_names.insert(name).second)
            return name;
    }
}

} // namespace GGauge
