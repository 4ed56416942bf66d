#pragma once
// What the shell's core needs of the windows that sit above it: the designer
// (its canvases and its layer list), the host window (its undo and redo
// buttons) and the designer's layer tree (its rows). The windows implement
// these; the data manager, the page registry and the structural commands
// reach them only through here, and tests put recording fakes in their place.

namespace GGauge {
class GDataRoot;
class GDataSystem;
} // namespace GGauge

class ILayerTreeLink;

class IDesignerLink {
public:
    virtual ~IDesignerLink() = default;
    // Redraws the designer's live canvases from the current gauge.
    virtual void RefreshPreviews() = 0;
    // Rebuilds the layer tree from the current gauge.
    virtual void RebuildLayerList() = 0;
    // The designer's layer tree, or null.
    virtual ILayerTreeLink* GetLayerTree() { return nullptr; }
};

class IHostLink {
public:
    virtual ~IHostLink() = default;
    // The undo button (10007) and the redo button (10008), each disabled or
    // enabled.
    virtual void SetUndoRedoDisabled(bool undoDisabled, bool redoDisabled) = 0;
};

// The layer tree's rows, addressed by the model node each row stands for. A
// layer's row carries one row per element of the layer.
class ILayerTreeLink {
public:
    virtual ~ILayerTreeLink() = default;
    virtual bool HasItem(GGauge::GDataSystem* node) = 0;
    // The node of the selected row, or null.
    virtual GGauge::GDataSystem* GetSelectedNode() = 0;
    // Builds rows for the source's content (its layers, or the elements of its
    // first layer when asLayers is false and there is an anchor) and inserts
    // them at the anchor's row; selects the first inserted row.
    virtual void InsertTreeItems(GGauge::GDataSystem* anchor, GGauge::GDataRoot* source, bool asLayers) = 0;
    // Removes and deletes the node's row (a layer's row with its element
    // rows); with selectNeighbour the neighbouring row becomes selected.
    virtual void RemoveItem(GGauge::GDataSystem* node, bool selectNeighbour) = 0;
    // Builds the node's row and inserts it just after the previous node's row
    // (at the front when previous is null), then selects it.
    virtual void InsertItemAfter(GGauge::GDataSystem* node, GGauge::GDataSystem* previous) = 0;
    // Moves the node's row to the place the anchor describes (as
    // GDataRoot::InsertNode does for the node).
    virtual void MoveItem(GGauge::GDataSystem* node, GGauge::GDataSystem* anchor) = 0;
    // Selects the node's row; null clears the selection.
    virtual void SelectItem(GGauge::GDataSystem* node) = 0;
    virtual void Layout() = 0;
};
