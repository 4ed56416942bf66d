#pragma once
// Gauge factories. An atom (one element kind of the palette) or a preset (one
// ready-made gauge of the library) builds a complete, independent gauge tree
// for a pixel size and a colour style, which the caller owns, and draws a
// thumbnail of that tree into an off-screen canvas.
//
// Every Create follows one build frame: a root with the requested bounds and
// its names collected, the layers and their elements added in the factory's
// order (the first element added is drawn on top), and finally the root's name
// cache emptied, the names handed out staying with the nodes.
//
// Factories hold no state that a call changes, so the library's thumbnail
// worker and the user-interface thread may build from the same factory.

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/base/CString.h"
#include "rendering/Pictures.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

class CAtomBase {
public:
    CAtomBase() = default;
    CAtomBase(const CAtomBase&) = delete;
    CAtomBase& operator=(const CAtomBase&) = delete;
    // Subclasses may own what they copy from (a snapshot of a gauge); the
    // trees a factory has built belong to their callers and stay alive.
    virtual ~CAtomBase() = default;

    // Recreates the canvas as a width x height bitmap (high-quality
    // smoothing), paints the background, builds the tree, sets its
    // demonstration values, draws it and deletes it. A canvas that cannot be
    // made is left empty; a factory that builds nothing leaves the
    // background only.
    virtual void DrawThumbnail(GCanvas& canvas, int width, int height, int style);
    // The tree for the pixel size and style; null when the factory builds
    // nothing. Every override keeps this contract.
    // Returns a new object; the caller owns it.
    virtual GGauge::GDataRoot* Create(int width, int height, int style);
    // Solid white over (0, 0, width, height).
    virtual void PaintThumbnailBackground(Gdiplus::Graphics* graphics, int width, int height, int style);
    // Demonstration values for a thumbnail: bar and thermometer needles show
    // 65, 50, 35, ... in visiting order across all layers, readouts 1980.2.
    virtual void PrepareThumbnail(GGauge::GDataRoot* root);

    CString GetCaption() const { return m_caption; }

    CString m_caption;
    int m_style = 0;
    int m_isLayer = 0; // 1: the tree is one layer the designer adds as a new layer
    int m_styleCount = 1;
    // Set once by the library's thumbnail worker, read by the window.
    std::atomic<int> m_thumbnailDone{0};
};

// A library preset with one style whose whole tree comes from one builder
// function; each preset is a class of its own deriving from this.
template <GGauge::GDataRoot* (*Builder)(int width, int height)>
class CBuiltPreset : public CAtomBase {
public:
    // Returns a new object; the caller owns it.
    GGauge::GDataRoot* Create(int width, int height, int) override { return Builder(width, height); }
};

// The palette's atoms: thumbnails over the tiled texture of the shell's
// shared image set.
class CAtomBaseEx : public CAtomBase {
public:
    // The texture tiled from the origin; white when the shell offers none.
    void PaintThumbnailBackground(Gdiplus::Graphics* graphics, int width, int height, int style) override;
};

// Factories filed by section number. It owns its atoms; atoms of one section
// keep the order they were added in, which is their display order.
class CAtomMap {
public:
    using Entries = std::multimap<int, CAtomBase*>;

    CAtomMap() = default;
    CAtomMap(const CAtomMap&) = delete;
    CAtomMap& operator=(const CAtomMap&) = delete;
    ~CAtomMap() { DeleteAll(); }

    // Files the atom under the key after those already there and takes it
    // over; null is ignored.
    void Add(int key, CAtomBase* atom);
    void Add(int key, std::unique_ptr<CAtomBase> atom) { Add(key, atom.release()); }
    // Deletes every atom and empties the map.
    void DeleteAll();

    const Entries& GetEntries() const { return m_entries; }
    size_t Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    Entries m_entries;
};

void DeleteAllAtoms(CAtomMap& map);
// DeleteAllAtoms, then deletes the map itself and nulls the pointer.
void DeleteAtomMap(CAtomMap*& map);
// The atoms filed under the key, in their order (borrowed); empty for a key
// without atoms.
std::vector<CAtomBase*> CollectAtomsOfSection(const CAtomMap& map, int key);
// The atom of the first entry with key 0 (the current document's entry of
// the library); null when there is none.
CAtomBase* FindFirstAtomOfSectionZero(const CAtomMap& map);

namespace atom_build {

// Step 1 and 2 of the build frame: a root at 0, 0, width, height with its
// names collected.
// Returns a new object; the caller owns it.
GGauge::GDataRoot* NewRoot(int width, int height);
// A control layer at (x, y, w, h) of the root's design grid, added to the
// root, which owns it.
GGauge::GGroupLayer* AddLayer(GGauge::GDataRoot* root, float x, float y, float w, float h);
// The last step: the name cache emptied; returns the root.
GGauge::GDataRoot* Finish(GGauge::GDataRoot* root);
// The same for a root held while it was built; the caller owns the result.
GGauge::GDataRoot* Finish(std::unique_ptr<GGauge::GDataRoot> root);
// "swap a, b": style a gives b, style b gives a, any other style itself.
inline int Swap(int style, int a, int b) { return style == a ? b : style == b ? a : style; }

} // namespace atom_build
