#pragma once
// Picture-per-state elements: the value picks one of several pictures (a
// signal lamp lit or dark, a switch up or down). The image state is display
// only; the image button is the same element made interactive, a click in
// its layer toggling it between states 0 and 1.

#include "model/StateListMember.h"
#include "rendering/PictureSource.h"

#include <memory>
#include <vector>

struct GPictureHolder;

namespace GGauge {

// One picture state.
class GOneImageState {
public:
    GOneImageState() = default;
    virtual ~GOneImageState() = default;
    GOneImageState(const GOneImageState&) = delete;
    GOneImageState& operator=(const GOneImageState&) = delete;

    // Stores the style; 0..3 load their built-in lamp picture as the one
    // state frame (an empty picture when it does not load).
    virtual void SetStyle(int style);
    // A state of the same class with the style, fill type and a copy of the
    // picture.
    // Returns a new object; the caller owns it.
    virtual GOneImageState* Clone() const;

    // The rectangle filled by the state's fill type: its picture for the
    // picture types 100..103, else that fill in red and blue.
    void Draw(Gdiplus::Graphics* g, float x, float y, float w, float h);
    // Picture block, style, fill type. A block cut short changes nothing.
    void Serialize(GArchive& ar);

    int m_style = -1; // no built-in picture until a style is set
    int m_fillType = 100;
    GaugeV3::GShapePictureSingle m_picture;

protected:
    void CopyInto(GOneImageState& copy) const;
};

// A button state: its style is only a number, the pictures come from the
// presets.
class GOneImageBtn : public GOneImageState {
public:
    void SetStyle(int style) override { m_style = style; }
    GOneImageBtn* Clone() const override;
};

using ImageStateList = std::vector<std::unique_ptr<GOneImageState>>;

class GMbImageState : public GStateListMember {
public:
    GMbImageState();
    GMbImageState(const GMbImageState& other);
    // The state copy of the setting pages: the element fields, placement,
    // preset number, index, flag and copies of the states.
    GMbImageState& operator=(const GMbImageState& other);

    GMbImageState* Clone() const override;
    // Member block, placement, whole-layer flag, current index, preset
    // number, state count, each state's block. The states read are appended
    // to those present; a block cut short or with a negative count changes
    // nothing.
    void Serialize(GArchive& ar) override;
    // The current state over the layer rectangle or the placement; nothing
    // for an index outside the states.
    void Draw(Gdiplus::Graphics* g) override;
    // Presets 0..2: a circle of 0.9 times the layer's radius at its centre;
    // any other preset number: the layer rectangle. Null without a layer.
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 3; }
    // Stores the preset number; 0..2 make the lamp pair (green, red or amber
    // lit, then dark).
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 4; }

    // Inside the layer rectangle (half open): 0 when the index is 1, else 1.
    bool ValueFromPoint(int x, int y, double* value) override;

    // An empty state of the element's kind (fill type 100).
    // Returns a new object; the caller owns it.
    virtual GOneImageState* CreateImageState() const;

    int GetStateCount() const override { return int(m_states.size()); }
    // The state at the index (still owned by the element), or null.
    GOneImageState* GetState(int index) const;
    void ClearStates();
    void AddState(int style);
    // Before the index (kept within 0 .. count).
    void InsertState(int style, int index);
    // An index outside the states changes nothing.
    void RemoveState(int index);
    // Takes the state at oldIndex out and inserts it at newIndex, counted
    // after the removal; indices outside the list change nothing.
    void MoveState(int newIndex, int oldIndex);
    // A new state of the style in place of the one at the index; style -10
    // takes the image (copied unless borrowed) as its picture.
    void ReplaceState(int index, int style, GPictureHolder& image);
    // dst := copies of the states of src.
    static void AssignStates(ImageStateList& dst, const ImageStateList& src);
    // One new 100 x 100 picture on white per state, the element drawn into
    // the 60 x 60 square at (20, 12), appended to `out`. Each is a new
    // object; the caller owns it.
    void RenderStateThumbnails(std::vector<GPictureHolder*>& out) const;
    // A state showing half `half` of a two-state strip.
    void AddStateFromStrip(GPictureHolder& strip, int half);
    // A state showing a PNG resource (empty when it does not load).
    void AddStateFromResource(int pngId);

    int m_presetNumber = -1;
    ImageStateList m_states;
};

class GMbImageBtnEx : public GMbImageState {
public:
    GMbImageBtnEx();
    GMbImageBtnEx(const GMbImageBtnEx& other) = default;

    GMbImageBtnEx* Clone() const override;
    int GetPresetCount() override { return 9; }
    // Stores the preset number; 0..5 take the two halves of a button strip,
    // 6..8 a lit lamp picture and the dark one.
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 10; }
    GOneImageState* CreateImageState() const override;
};

} // namespace GGauge
