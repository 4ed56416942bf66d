// The gauge tree: unique names, insertion and removal round trips, moves of a
// factory's tree into a gauge with a single owner for every node, clones,
// drawing order and the byte blocks of the core nodes.

#include "ModelTestSupport.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"

#include <gtest/gtest.h>

using namespace GGauge;
using model_test::Element;
using model_test::Shape;
using model_test::Store;

namespace {

// The new layer has no unique name or owner yet. AddLayer on a root supplies both, so a layer that
// is not placed must be freed by the test.
GGroupLayer* NewLayer(const wchar_t* base = L"L")
{
    auto* layer = new GGroupLayer();
    layer->m_baseName = base;
    return layer;
}

// A root "L1[A1,A2] L2[A3] L3[]" built the way factories build.
struct Gauge {
    // The root owns the whole tree once the constructor has run. The raw pointers beside it are
    // handles for the tests and dangle as soon as their node is deleted.
    std::unique_ptr<GDataRoot> root = std::make_unique<GDataRoot>();
    GGroupLayer* l1 = NewLayer();
    GGroupLayer* l2 = NewLayer();
    GGroupLayer* l3 = NewLayer();
    GMember* a1 = Element(model_test::kStatic, L"A");
    GMember* a2 = Element(model_test::kStatic, L"A");
    GMember* a3 = Element(model_test::kStatic, L"A");

    Gauge()
    {
        // The order of these calls fixes the names. Counters run per root and base name, not per
        // layer, so a3 becomes A3 although it is the first element of L2.
        root->AddLayer(l1);
        root->AddLayer(l2);
        root->AddLayer(l3);
        root->AddMember(l1, a1);
        root->AddMember(l1, a2);
        root->AddMember(l2, a3);
    }
};

// A factory's root "F1[N1,N2]" with element base names "N".
std::unique_ptr<GDataRoot> FactoryTree(const wchar_t* layerBase = L"F", int members = 2)
{
    // The nodes get their names from this root's own counter, so a factory tree can hold names
    // that the target gauge already uses. The renaming moves exist for that case.
    auto root = std::make_unique<GDataRoot>();
    auto* layer = NewLayer(layerBase);
    root->AddLayer(layer);
    for (int i = 0; i < members; ++i)
        root->AddMember(layer, Element(model_test::kStatic, L"N"));
    return root;
}

} // namespace

// A name is the base name plus the smallest counter missing from the root's name cache. The cache,
// not the tree, decides what is free, and the three parts below probe it empty, rebuilt and
// outdated.
TEST(GaugeTree, UniqueNamesTakeTheSmallestFreeCounter)
{
    GDataRoot root;
    // Asking for a name also reserves it, as the next line shows, although no node carries it.
    EXPECT_EQ(root.MakeUniqueName(L"Cap"), CString(L"Cap1"));
    EXPECT_TRUE(root.GetNames().count(L"Cap1"));

    // A tree holding Cap1 and Cap3: collected, the gap is filled first.
    GDataRoot holes;
    auto* layer = NewLayer();
    holes.AddLayer(layer);
    for (const wchar_t* name : {L"Cap1", L"Cap3"}) {
        auto* cap = Element(model_test::kCap, L"Cap");
        // AppendChild on the layer bypasses the naming done by AddMember, so the names written by
        // hand stand and leave a hole at Cap2.
        layer->AppendChild(cap);
        cap->m_uniqueName = name;
    }
    // The cache does not know the names assigned by hand. Emptying it and collecting again makes
    // it match the tree: Cap1 and Cap3 are taken.
    holes.ClearNames();
    holes.CollectNames();
    EXPECT_EQ(holes.MakeUniqueName(L"Cap"), CString(L"Cap2"));
    // The call before reserved Cap2 and the tree holds Cap3, so the next free counter is 4.
    EXPECT_EQ(holes.MakeUniqueName(L"Cap"), CString(L"Cap4"));

    // Removing a node leaves its name cached.
    Gauge g;
    g.root->RemoveNode(g.a2);
    // A removed node belongs to the caller. Declared after the gauge, this pointer frees it before
    // the root goes.
    std::unique_ptr<GMember> removed(g.a2);
    auto* again = Element(model_test::kStatic, L"A");
    g.root->AddMember(g.l3, again);
    // The tree now holds only A1 and A3, but A2 is still cached, so the new element gets A4 and
    // cannot clash with a2 should that be inserted again.
    EXPECT_EQ(again->m_uniqueName, CString(L"A4"));
}

TEST(GaugeTree, NamesCountPerRootAndLayersGetTheirBaseName)
{
    GDataRoot one, two;
    auto* l1 = new GGroupLayer();
    auto* l2 = new GGroupLayer();
    one.AddLayer(l1);
    two.AddLayer(l2);
    // This layer was made without NewLayer, so its name comes from the base name that GGroupLayer
    // itself sets.
    EXPECT_EQ(l1->m_uniqueName, CString(L"控制层1"));
    auto* c1 = Element(model_test::kCap, L"Cap");
    auto* c2 = Element(model_test::kCap, L"Cap");
    auto* c3 = Element(model_test::kCap, L"Cap");
    one.AddMember(l1, c1);
    one.AddMember(l1, c2);
    two.AddMember(l2, c3);
    EXPECT_EQ(c1->m_uniqueName, CString(L"Cap1"));
    EXPECT_EQ(c2->m_uniqueName, CString(L"Cap2"));
    // The second root has its own cache, so Cap1 may exist once in each tree.
    EXPECT_EQ(c3->m_uniqueName, CString(L"Cap1"));
    EXPECT_EQ(c1->m_layer, l1);
    EXPECT_EQ(l1->m_root, &one);
    EXPECT_EQ(c1->GetRoot(), &one);
}

// The front of a list is the top of the picture. Drawing therefore runs through layers and
// elements from back to front, so that earlier entries paint over later ones.
TEST(GaugeTree, FirstAddedIsDrawnLastForLayersAndElements)
{
    std::vector<std::string> log;
    GDataRoot root;
    auto* top = NewLayer(L"T");
    auto* bottom = NewLayer(L"B");
    root.AddLayer(top);
    root.AddLayer(bottom);
    for (auto [layer, base] : {std::pair{top, L"t"}, std::pair{top, L"u"}, std::pair{bottom, L"b"}}) {
        auto* e = Element(model_test::kStatic, base);
        e->m_log = &log;
        root.AddMember(layer, e);
    }
    Gdiplus::Bitmap bitmap(10, 10);
    Gdiplus::Graphics g(&bitmap);
    root.Draw(&g);
    // The bottom layer comes first with b1. Within the top layer u was added after t, so u1 is
    // drawn before t1.
    EXPECT_EQ(log, (std::vector<std::string>{"draw b1", "draw u1", "draw t1"}));
}

// This is the contract an undo relies on: the previous node alone is enough to put a removed node
// back in its exact place.
TEST(GaugeTree, RemoveThenInsertAtThePreviousNodeRestoresTheTree)
{
    // Each node of the gauge in turn: the first layer (no previous node), a
    // layer with and without elements, the first and the last element of a
    // layer.
    for (int which = 0; which < 6; ++which) {
        Gauge g;
        GDataSystem* nodes[] = {g.l1, g.l2, g.l3, g.a1, g.a2, g.a3};
        GDataSystem* node = nodes[which];
        const std::string before = Shape(*g.root);
        // The anchor has to be read while the node is still in the tree. For l1 it is null, for a1
        // it is the layer l1, and for l2 it is a2, the last element of the layer before.
        GDataSystem* previous = g.root->FindPreviousNode(node);
        g.root->RemoveNode(node);
        EXPECT_NE(Shape(*g.root), before) << which;
        EXPECT_EQ(node->GetOwner(), nullptr) << "the caller holds a removed node";
        // The insertion takes ownership back. Without it the node taken out above would leak,
        // since the root no longer frees it.
        g.root->InsertNode(node, previous);
        EXPECT_EQ(Shape(*g.root), before) << which;
        EXPECT_TRUE(g.root->Contains(node));
    }
}

TEST(GaugeTree, RemovingALayerKeepsItsElementsAndAbsentNodesChangeNothing)
{
    Gauge g;
    g.root->RemoveNode(g.l1);
    EXPECT_EQ(Shape(*g.root), "L2[A3] L3[]");
    // Removal unhooks the layer alone. A1 and A2 stay inside it and are freed with it through the
    // pointer below.
    EXPECT_EQ(g.l1->GetChildCount(), 2);
    EXPECT_EQ(g.l1->m_root, g.root.get()) << "references stay as they were";
    std::unique_ptr<GGroupLayer> removed(g.l1);

    auto stranger = std::unique_ptr<GMember>(Element(model_test::kStatic, L"X"));
    g.root->RemoveNode(stranger.get());
    g.root->RemoveNode(nullptr);
    EXPECT_EQ(Shape(*g.root), "L2[A3] L3[]");
    EXPECT_EQ(g.root->FindPreviousNode(stranger.get()), nullptr);
    // Null has two meanings here: the stranger is not in the tree, while L2 is now the first
    // layer. A caller that must tell them apart has to ask Contains.
    EXPECT_EQ(g.root->FindPreviousNode(g.l2), nullptr);
}

// InsertNode puts a node after its anchor, reading the tree as one sequence in which a layer is
// followed by its elements. Places that would break the nesting are refused, such as a layer
// between A1 and A2.
TEST(GaugeTree, InsertNodePlacesByAnchor)
{
    struct Case {
        const char* what;
        bool layerNode;
        int anchor; // -1 none, 0 l1, 1 l2, 2 l3, 3 a1, 4 a2, 5 a3, 6 stranger
        const char* expected;
    };
    const Case cases[] = {
        {"element without anchor is ignored", false, -1, "L1[A1,A2] L2[A3] L3[]"},
        {"layer without anchor goes on top", true, -1, "X1[] L1[A1,A2] L2[A3] L3[]"},
        {"element at a layer goes to its front", false, 1, "L1[A1,A2] L2[X1,A3] L3[]"},
        {"element goes just after its anchor", false, 3, "L1[A1,X1,A2] L2[A3] L3[]"},
        {"layer goes just after its anchor layer", true, 0, "L1[A1,A2] X1[] L2[A3] L3[]"},
        {"layer after the last element of a layer", true, 4, "L1[A1,A2] X1[] L2[A3] L3[]"},
        {"layer at an element that is not last", true, 3, "L1[A1,A2] L2[A3] L3[]"},
        {"element at an anchor not in the tree", false, 6, "L1[A1,A2] L2[A3] L3[]"},
        {"layer at an anchor not in the tree", true, 6, "L1[A1,A2] L2[A3] L3[]"},
    };
    for (const Case& c : cases) {
        Gauge g;
        std::unique_ptr<GMember> stranger(Element(model_test::kStatic, L"S"));
        // The order matches the anchor numbers in the table, so an index can be used directly.
        GDataSystem* anchors[] = {g.l1, g.l2, g.l3, g.a1, g.a2, g.a3, stranger.get()};
        GDataSystem* node = c.layerNode ? static_cast<GDataSystem*>(NewLayer(L"X"))
                                        : static_cast<GDataSystem*>(Element(model_test::kStatic, L"X"));
        // The name is set by hand so that the expected shapes can spell out X1 for both kinds of
        // node.
        node->m_uniqueName = L"X1";
        g.root->InsertNode(node, c.anchor < 0 ? nullptr : anchors[c.anchor]);
        EXPECT_EQ(Shape(*g.root), c.expected) << c.what;
        // A refused node is still the caller's. The tree has not taken it, so the test must delete
        // it here, whereas an accepted node is freed with the root.
        if (!g.root->Contains(node)) {
            EXPECT_EQ(node->GetOwner(), nullptr) << c.what;
            delete node;
        } else if (!c.layerNode) {
            EXPECT_NE(static_cast<GMember*>(node)->m_layer, nullptr);
        } else {
            EXPECT_EQ(static_cast<GGroup*>(node)->m_root, g.root.get());
        }
    }
}

// Listing a node twice would give it two places and one owner. All four ways in therefore leave a
// node that is already present where it is; to move one, remove it first.
TEST(GaugeTree, InsertingANodeAlreadyInTheTreeChangesNothing)
{
    Gauge g;
    g.root->InsertNode(g.a1, g.l2);
    g.root->InsertNode(g.l1, nullptr);
    g.root->AddMember(g.l3, g.a3);
    g.root->AddLayer(g.l2);
    EXPECT_EQ(Shape(*g.root), "L1[A1,A2] L2[A3] L3[]");
}

TEST(GaugeTree, FindPositions)
{
    Gauge g;
    EXPECT_EQ(g.root->FindLayerPosition(g.l2), 1u);
    // An element is not a layer, so the search runs off the end and returns the layer count, 3.
    // Check the result against the count before using it as an index.
    EXPECT_EQ(g.root->FindLayerPosition(g.a1), 3u);
    GMemberPosition at = g.root->FindMemberPosition(g.a2);
    EXPECT_TRUE(at.found);
    EXPECT_EQ(at.layer, g.l1);
    EXPECT_EQ(at.index, 1u);
    std::unique_ptr<GMember> stranger(Element(model_test::kStatic, L"S"));
    at = g.root->FindMemberPosition(stranger.get());
    EXPECT_FALSE(at.found);
    // A failed search still fills in a layer and an index, here the last layer and 0. They look
    // like a valid place, so found must be tested first.
    EXPECT_EQ(at.layer, g.l3);
    EXPECT_EQ(at.index, 0u);
    EXPECT_EQ(g.root->FindPreviousNode(g.a1), g.l1);
    // The node before a layer is the last element of the layer above it, not that layer itself.
    // InsertNode accepts such an anchor for a layer because the element is the last one.
    EXPECT_EQ(g.root->FindPreviousNode(g.l2), g.a2);
    EXPECT_EQ(g.root->FindPreviousNode(g.l3), g.a3);
}

// Unlike InsertNode, which goes after its anchor, a tree goes in before an element or layer
// anchor. The flag chooses between moving the elements into the anchor's layer and moving whole
// layers; without an anchor the layers move even when it is false.
TEST(GaugeTree, InsertTreeAtPlacesAFactoryTree)
{
    struct Case {
        const char* what;
        int anchor; // -1 none, 0 l1, 1 l2, 3 a1, 4 a2, 6 stranger
        bool asLayers;
        bool renamed;
        const char* expected;
    };
    const Case cases[] = {
        {"no anchor: layers on top", -1, false, false, "F1[N1,N2] L1[A1,A2] L2[A3] L3[]"},
        {"element anchor: elements just above it", 4, false, false, "L1[A1,N1,N2,A2] L2[A3] L3[]"},
        {"layer anchor: elements at its front", 1, false, false, "L1[A1,A2] L2[N1,N2,A3] L3[]"},
        {"layers above the anchor element's layer", 5, true, false, "L1[A1,A2] F1[N1,N2] L2[A3] L3[]"},
        {"layers above the anchor layer", 0, true, false, "F1[N1,N2] L1[A1,A2] L2[A3] L3[]"},
        {"stranger anchor inserts nothing", 6, false, false, "L1[A1,A2] L2[A3] L3[]"},
        {"stranger anchor as layers inserts nothing", 6, true, false, "L1[A1,A2] L2[A3] L3[]"},
        {"renamed elements get free names", 3, false, true, "L1[N1,N2,A1,A2] L2[A3] L3[]"},
        {"renamed layers too", -1, true, true, "F1[N1,N2] L1[A1,A2] L2[A3] L3[]"},
    };
    for (const Case& c : cases) {
        Gauge g;
        std::unique_ptr<GMember> stranger(Element(model_test::kStatic, L"S"));
        GDataSystem* anchors[] = {g.l1, g.l2, g.l3, g.a1, g.a2, g.a3, stranger.get()};
        // Declared after the gauge, the factory root is destroyed first in each pass, while the
        // gauge already owns the moved nodes.
        auto source = FactoryTree();
        GDataSystem* anchor = c.anchor < 0 ? nullptr : anchors[c.anchor];
        if (c.renamed)
            g.root->InsertTreeRenamedAt(anchor, source.get(), c.asLayers);
        else
            g.root->InsertTreeAt(anchor, source.get(), c.asLayers);
        EXPECT_EQ(Shape(*g.root), c.expected) << c.what;
        // Deleting both roots in either order frees every node once (ASan).
    }
}

TEST(GaugeTree, RenamingMovesAvoidTheTargetsNames)
{
    Gauge g;
    auto source = FactoryTree(L"L", 1); // "L1[N1]" collides with the gauge's L1
    // The new name is built from the base name, so both are set: the element then arrives as A1
    // and collides with the gauge's A1.
    source->GetLayer(0)->GetChild(0)->m_baseName = L"A";
    source->GetLayer(0)->GetChild(0)->m_uniqueName = L"A1";
    g.root->InsertTreeRenamedAt(nullptr, source.get(), true);
    // Counters 1 to 3 are taken for both L and A, so the moved layer and its element each become
    // number 4.
    EXPECT_EQ(Shape(*g.root), "L4[A4] L1[A1,A2] L2[A3] L3[]");
    EXPECT_TRUE(g.root->GetNames().empty()) << "the renaming moves empty the cache";
}

// A moved node has an owner, which frees it, and a lender, the factory layer that still lists it.
// The four orders cover insertion alone (0), with undo (1), and with undo and redo (2 and 3).
TEST(GaugeTree, MovedNodesHaveOneOwnerThroughUndoAndRedo)
{
    // The add-element command's life: insert renamed, take out again (undo),
    // insert from the same factory root (redo), and finally drop either root
    // first. Every node is freed exactly once whatever the order (ASan).
    for (int order = 0; order < 4; ++order) {
        auto gauge = std::make_unique<Gauge>();
        auto atom = FactoryTree();
        GGroup* atomLayer = atom->GetLayer(0);
        // This is a copy of the list, so the loops below do not depend on what the moves do to the
        // layer's own list.
        std::vector<GMember*> nodes = atomLayer->Children();
        gauge->root->InsertTreeRenamedAt(gauge->a1, atom.get(), false);
        for (GMember* n : nodes) {
            EXPECT_EQ(n->GetOwner(), gauge->l1);
            EXPECT_EQ(n->GetLender(), atomLayer);
        }
        if (order >= 1) { // undo
            for (GMember* n : nodes)
                gauge->root->RemoveNode(n);
            // A lent node goes back to its lender when removed, whereas a node without one ends up
            // with no owner. The test must therefore not delete these nodes itself.
            for (GMember* n : nodes)
                EXPECT_EQ(n->GetOwner(), atomLayer) << "back with the factory root";
            EXPECT_EQ(Shape(*gauge->root), "L1[A1,A2] L2[A3] L3[]");
        }
        if (order >= 2) { // redo keeps the names given the first time
            // The plain insertion is used because the nodes already carry free names, and renaming
            // again could change what the first insertion gave them.
            gauge->root->InsertTreeAt(gauge->a1, atom.get(), false);
            EXPECT_EQ(Shape(*gauge->root), "L1[N1,N2,A1,A2] L2[A3] L3[]");
        }
        EXPECT_EQ(atom->GetLayer(0)->GetChildCount(), 2) << "the factory root still lists them";
        // Even orders drop the gauge first, odd ones the factory root first.
        if (order % 2 == 0) {
            gauge.reset();
            // In orders 0 and 2 the gauge owns the nodes. Deleting them also strikes them from the
            // lender's list, so it is empty and the factory root cannot free them again.
            EXPECT_EQ(atomLayer->GetChildCount(), order == 1 ? 2 : 0);
            atom.reset();
        } else {
            atom.reset();
            // After the undo in order 1 the factory root owns the nodes and takes them with it.
            // After the redo in order 3 the gauge owns them, so they survive.
            EXPECT_EQ(Shape(*gauge->root), order == 3 ? "L1[N1,N2,A1,A2] L2[A3] L3[]" : "L1[A1,A2] L2[A3] L3[]");
            gauge.reset();
        }
    }
}

TEST(GaugeTree, MovedLayersCanBeDeletedWithEitherRootFirst)
{
    for (bool gaugeFirst : {true, false}) {
        auto gauge = std::make_unique<Gauge>();
        auto atom = FactoryTree();
        GGroup* layer = atom->GetLayer(0);
        // The second argument is the position among the target's layers; at 1 the moved layer
        // lands between L1 and L2.
        gauge->root->MoveLayersFrom(atom.get(), 1);
        EXPECT_EQ(Shape(*gauge->root), "L1[A1,A2] F1[N1,N2] L2[A3] L3[]");
        EXPECT_EQ(layer->m_root, gauge->root.get());
        // The factory root goes on listing the layer it lent, although the gauge now owns it.
        EXPECT_EQ(atom->GetLayerCount(), 1);
        if (gaugeFirst) {
            gauge.reset();
            EXPECT_EQ(atom->GetLayerCount(), 0) << "a deleted node leaves its lender's list";
        } else {
            atom.reset();
            EXPECT_EQ(gauge->root->GetLayer(1), layer);
        }
    }
}

TEST(GaugeTree, ReleasingTheFactoryListsHandsNothingTwice)
{
    // The command's own clean-up: empty the factory list that gave the nodes
    // away, then delete the factory root; later the gauge frees the nodes.
    auto gauge = std::make_unique<Gauge>();
    auto atom = FactoryTree();
    gauge->root->InsertTreeRenamedAt(nullptr, atom.get(), true);
    // Emptying the list gives up the lent layers without deleting them. The layer's link to its
    // lender is gone afterwards, so the gauge can later free it without reaching back to a deleted
    // root.
    atom->ReleaseLayers();
    atom.reset();
    EXPECT_EQ(gauge->root->GetLayer(0)->GetLender(), nullptr);
    gauge.reset();
}

TEST(GaugeTree, MovingFromAnEmptyOrTheSameRootChangesNothing)
{
    Gauge g;
    GDataRoot empty;
    g.root->MoveMembersFrom(&empty, g.l1, 0);
    g.root->InsertTreeAt(g.a1, &empty, false);
    // Here source and target are the same root. The move has to stop before it touches the list it
    // would be reading and changing at once.
    g.root->MoveLayersFrom(g.root.get(), 0);
    g.root->InsertTreeAt(nullptr, g.root.get(), true);
    auto source = FactoryTree();
    std::unique_ptr<GGroupLayer> loose(NewLayer());
    // The target layer belongs to no root, so it is not a place in this gauge. The move is refused
    // and the factory root keeps its elements.
    g.root->MoveMembersFrom(source.get(), loose.get(), 0);
    EXPECT_EQ(Shape(*g.root), "L1[A1,A2] L2[A3] L3[]");
    EXPECT_EQ(loose->GetChildCount(), 0);
}

TEST(GaugeTree, CloneIsDeepAndKeepsNames)
{
    Gauge g;
    g.root->SetBounds(1, 2, 300, 200);
    g.root->m_mode = 1;
    g.l2->m_startAngle = 45;
    std::unique_ptr<GDataRoot> copy(g.root->Clone());
    EXPECT_EQ(Shape(*copy), Shape(*g.root));
    // The name cache is not copied although the nodes keep their names. CollectNames can rebuild
    // it from the copied tree.
    EXPECT_TRUE(copy->GetNames().empty());
    EXPECT_EQ(copy->m_width, 300);
    EXPECT_EQ(copy->m_x, 1);
    EXPECT_EQ(copy->m_mode, 1);
    for (int i = 0; i < copy->GetLayerCount(); ++i) {
        GGroup* layer = copy->GetLayer(i);
        EXPECT_NE(layer, g.root->GetLayer(i));
        // The back references must point into the copy. One left over from the source would dangle
        // once the source tree is deleted.
        EXPECT_EQ(layer->m_root, copy.get());
        EXPECT_EQ(layer->GetOwner(), copy.get());
        for (GMember* m : layer->Children()) {
            EXPECT_EQ(m->m_layer, layer);
            EXPECT_EQ(m->GetOwner(), layer);
        }
    }
    // The angle is read through GGroupLayer, so the copy must have kept the layer's class and not
    // just its group part.
    EXPECT_EQ(static_cast<GGroupLayer*>(copy->GetLayer(1))->m_startAngle, 45);

    // A lone layer's clone belongs to no root until it is placed.
    std::unique_ptr<GGroupLayer> lone(g.l1->Clone());
    EXPECT_EQ(lone->m_root, nullptr);
    EXPECT_EQ(lone->GetChild(0)->m_layer, lone.get());
    // The base class returns null from Clone, so code that clones through it has to allow for
    // that.
    EXPECT_EQ(GObject().Clone(), nullptr);
}

TEST(GaugeTree, DeleteChildrenEmptiesTheList)
{
    Gauge g;
    // The elements are deleted, not handed back, so g.a1 and g.a2 dangle from here on and the test
    // does not touch them again.
    g.l1->DeleteChildren();
    EXPECT_EQ(Shape(*g.root), "L1[] L2[A3] L3[]");
    g.root->DeleteChildren();
    EXPECT_EQ(g.root->GetLayerCount(), 0);
}

// ---- byte blocks ------------------------------------------------------------

namespace {

GArchive Loading(std::vector<uint8_t> bytes)
{
    // The archive keeps its default direction, which is loading; writing needs m_storing set to 1,
    // as in the block test below.
    GArchive ar;
    ar.m_bytes = std::move(bytes);
    return ar;
}

// Appends the lowest byte first: 2000 is 0x7D0 and becomes D0 07 00 00. The cast to unsigned keeps
// the shifts well defined for negative values.
void PutInt(std::vector<uint8_t>& b, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

} // namespace

// Pins the byte layout of a member: three integers, two zero-terminated names, damping and value
// as doubles, then the state. That makes 12 + 5 + 16 + 4 = 37 bytes here, and a change in order or
// width would make stored blocks unreadable.
TEST(GaugeTreeBlocks, MemberBlockBytes)
{
    auto root = model_test::RootWithLayer();
    auto* m = Element(model_test::kNeedle, L"N");
    root->AddMember(root->GetLayer(0), m);
    m->m_damping = 50;
    m->m_value = 2.5;
    m->m_state = 1;
    std::vector<uint8_t> expected;
    PutInt(expected, model_test::kNeedle);
    PutInt(expected, 1);    // version
    PutInt(expected, 2000); // kind
    // The explicit length 5 keeps the zero bytes. Without it the string would end at the first one
    // and hold just "N".
    for (char c : std::string("N\0N1\0", 5))
        expected.push_back(uint8_t(c));
    GArchive doubles;
    doubles.m_storing = 1;
    doubles.WriteValue(50.0);
    doubles.WriteValue(2.5);
    expected.insert(expected.end(), doubles.m_bytes.begin(), doubles.m_bytes.end());
    PutInt(expected, 1);
    EXPECT_EQ(Store(*m), expected);

    model_test::TestElement back(model_test::kNeedle, L"other");
    GArchive ar = Loading(expected);
    back.Serialize(ar);
    EXPECT_EQ(back.m_baseName, CString(L"N"));
    EXPECT_EQ(back.m_uniqueName, CString(L"N1"));
    EXPECT_EQ(back.m_damping, 50);
    EXPECT_EQ(back.m_value, 2.5);
    EXPECT_EQ(back.m_state, 1);
    // Nothing may be left over, since whatever follows in the archive is read from the point where
    // this block ends.
    EXPECT_EQ(ar.Remaining(), 0u);
}

TEST(GaugeTreeBlocks, RootBlockAndItsFirstVersion)
{
    GDataRoot root;
    root.SetBounds(1, 2, 3, 4);
    root.m_mode = 1;
    std::vector<uint8_t> bytes = Store(root);
    // Type id, version and kind take 12 bytes, the two empty names one terminator each, the bounds
    // 16 and the mode 4, which gives 34.
    ASSERT_EQ(bytes.size(), 4 + 4 + 4 + 1 + 1 + 16 + 4u);
    GDataRoot back;
    GArchive ar = Loading(bytes);
    back.Serialize(ar);
    EXPECT_EQ(back.GetBounds().Width, 3);
    EXPECT_EQ(back.m_mode, 1);
    EXPECT_EQ(back.m_loadedVersion, 2);

    // Version 1: no mode field; the mode stays 0.
    bytes[4] = 1;
    bytes.resize(bytes.size() - 4);
    GDataRoot old;
    GArchive ar1 = Loading(bytes);
    old.Serialize(ar1);
    EXPECT_EQ(old.m_mode, 0);
    EXPECT_EQ(old.m_loadedVersion, 1);
    // The version read is kept apart in m_loadedVersion. The object's own m_version stays 2 even
    // after an old block.
    EXPECT_EQ(old.m_version, 2);
    EXPECT_EQ(ar1.Remaining(), 0u);
}

// A load either succeeds as a whole or leaves the object alone. The reader must therefore read and
// check all fields before it assigns the first one.
TEST(GaugeTreeBlocks, BadBlocksChangeNothing)
{
    auto root = model_test::RootWithLayer();
    auto* m = Element(model_test::kNeedle, L"N");
    root->AddMember(root->GetLayer(0), m);
    m->m_value = 7;
    const std::vector<uint8_t> good = Store(*m);

    model_test::TestElement target(model_test::kNeedle, L"keep");
    target.m_uniqueName = L"keep1";
    target.m_value = 3;
    // Every cut of the block, and a value that is not a number.
    std::vector<std::vector<uint8_t>> bad;
    // The cuts run from the empty block to one byte short, so the complete block is not among the
    // bad ones.
    for (size_t n = 0; n < good.size(); ++n)
        bad.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(n));
    bad.push_back(good);
    for (int i = 0; i < 8; ++i)
        bad.back()[good.size() - 12 + size_t(i)] = 0xFF; // value := NaN
    for (const auto& bytes : bad) {
        GArchive ar = Loading(bytes);
        EXPECT_THROW(target.Serialize(ar), GArchiveException) << bytes.size();
        // The same target serves all the bad blocks, so a field changed by an earlier one would
        // also show up here.
        EXPECT_EQ(target.m_baseName, CString(L"keep"));
        EXPECT_EQ(target.m_uniqueName, CString(L"keep1"));
        EXPECT_EQ(target.m_value, 3);
    }

    GDataRoot rootTarget;
    std::vector<uint8_t> rootBytes = Store(*root);
    // The cut falls in the mode, the last field. The bounds have already been read when the error
    // comes, and still they must not reach the root.
    rootBytes.resize(rootBytes.size() - 2);
    GArchive ar = Loading(rootBytes);
    EXPECT_THROW(rootTarget.Serialize(ar), GArchiveException);
    EXPECT_EQ(rootTarget.GetBounds().Width, 100);
}

TEST(GaugeTreeBlocks, LoadedDampingIsKeptInRange)
{
    model_test::TestElement m(model_test::kNeedle, L"N");
    m.m_damping = 250;
    std::vector<uint8_t> bytes = Store(m);
    model_test::TestElement back(model_test::kNeedle, L"N");
    GArchive ar = Loading(bytes);
    back.Serialize(ar);
    // A damping above the range is no error, unlike a NaN value: the load succeeds and 250 comes
    // back as 100.
    EXPECT_EQ(back.m_damping, 100);
}

// Assignment copies a node's state but not its place. If owner or layer were copied too, a2 would
// lose its links to L1, because the edited copy on the stack has neither.
TEST(GaugeTree, AStateCopyKeepsTheTargetsPlaceInTheTree)
{
    Gauge g;
    model_test::TestElement edited(model_test::kNeedle, L"A");
    edited.m_uniqueName = L"A2";
    edited.m_value = 42;
    edited.m_damping = 30;
    edited.m_state = 2;
    *g.a2 = edited; // the page applies its edited copy
    EXPECT_EQ(g.a2->m_value, 42);
    EXPECT_EQ(g.a2->m_damping, 30);
    EXPECT_EQ(g.a2->m_state, 2);
    // The type id is part of the copied state: a2 was made as kStatic and takes over kNeedle.
    EXPECT_EQ(g.a2->m_typeId, model_test::kNeedle);
    EXPECT_EQ(g.a2->GetOwner(), g.l1);
    EXPECT_EQ(g.a2->m_layer, g.l1) << "an element a layer holds keeps that layer";
    EXPECT_EQ(edited.GetOwner(), nullptr);
}
