#pragma once
// The base of every element: the owning layer, the value the element shows,
// how fast the shown value follows a new target (damping) and how it takes
// pointer input (state).
//
// The layer gives the value range: [lo, hi] holds the smaller and the larger
// of its minimum and minimum + span (a negative span runs the dial
// backwards). Damping d (percent, kept in 0..100) moves the value by a fixed
// (100 - d) % of the range per step, so the motion is linear and ends exactly
// on the target; 0 jumps at once and 100 holds the element where it is.
//
// State numbers. 5 is display only. 1 (interactive), 2 (interactive knob) and
// 0 (interactive button) take pointer input; the live canvas reads the same
// number, as handed on in the engine's mouse data, as when it takes the value:
// 0 at the press only, 1 only while dragging, 2 at the press and while
// dragging. A needle (1) thus follows a drag, a knob (2) also jumps to a
// press, a button (0) reacts to presses.

#include "model/GObject.h"

namespace GGauge {

class GGroup;

enum : int {
    MEMBER_STATE_BUTTON = 0,      // press only
    MEMBER_STATE_INTERACTIVE = 1, // drag only
    MEMBER_STATE_KNOB = 2,        // press and drag
    MEMBER_STATE_DISPLAY = 5,
};

class GMember : public GDataSystem {
public:
    GMember();

    // Returns a new object; the caller owns it.
    GMember* Clone() const override;
    // Block: the data-system block, damping, value, state. A non-finite
    // damping or value refuses the block; a damping outside 0..100 is
    // clamped.
    void Serialize(GArchive& ar) override;
    GDataRoot* GetRoot() const override;

    // Stores the owning layer (not owned).
    virtual void SetLayer(GGroup* layer);
    virtual int GetPresetCount();
    virtual void ApplyPreset(int index);

    virtual void SetValue(double v);
    virtual double GetValue();
    // lo, hi and the current value; each output may be null.
    virtual void GetRange(double* minimum, double* maximum, double* current);
    // The state elements' index range; nothing in the base.
    virtual void GetIntRange(int* minimum, int* maximum, int* current);
    // The numeric readout's display range; nothing in the base.
    virtual void GetDisplayRange(double* minimum, double* maximum, int* decimals, double* current);
    virtual void SetIntValue(int index);
    virtual void Reserved17(int32_t unused);
    // State 1 when on, 5 when off; returns the new state.
    virtual int SetInteractive(bool on);
    // lo <= x <= hi. Otherwise false, and `nearest` (when given) receives lo
    // for x < lo, else hi (NaN included).
    virtual bool IsInRange(double x, double* nearest = nullptr);
    // False when x is the current value or not finite; otherwise SetValue(x).
    virtual bool SetValueIfChanged(double x);
    // One damped step toward the target; true when the value changed (then
    // the new value goes to `newValue` when given). A non-finite target, a
    // damping of 100 and a value already on the target move nothing.
    virtual bool StepValue(double target, double* newValue = nullptr);
    // The value a pointer at (x, y) stands for; false in the base.
    virtual bool ValueFromPoint(int x, int y, double* value);
    virtual int GetStyleCount();
    virtual void Reserved24();
    // The device pixels outside which Draw (or, with `shadow`, DrawShadow)
    // in the element's current state changes nothing, for redrawing only
    // what a move uncovers and covers. False when the element cannot tell,
    // which is always safe: its frames are then drawn whole.
    virtual bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds);

    // The value a pointer at (x, y) in pixels stands for on the element's
    // dial: the dial angle about the layer's pixel centre mapped through the
    // layer's start, sweep and range (mode <= 0 continuously, mode > 0 to the
    // nearest quarter with the gap split between the ends), clamped to the
    // range. True only when the result differs from the current value (it
    // then goes to `value`). A point within half a pixel of the centre has no
    // angle and gives false; so does an element without a layer.
    bool ValueFromDialPoint(double* value, int mode, int x, int y);

    // Damping clamped to 0..100; NaN gives 0.
    void SetDamping(double damping);
    double GetDamping() const { return m_damping; }

    // The state copy of the setting pages: type id, kind, names, versions,
    // layer reference, damping, value and state. The target's place in a
    // tree does not change: an element a layer holds keeps that layer.
    GMember& operator=(const GMember& other);

    GGroup* m_layer = nullptr;
    double m_damping = 0;
    double m_value = 0;
    int m_state = MEMBER_STATE_DISPLAY;

protected:
    // Copies the element fields, layer reference included (a clone keeps the
    // source's layer until it is placed).
    GMember(const GMember& other);

    // The fields of the member block, for a subclass that restores them when
    // its own part of a block is cut short.
    struct MemberFields {
        BlockFields system;
        double damping, value;
        int state;
    };
    MemberFields SaveMemberFields() const;
    void RestoreMemberFields(const MemberFields& saved);

    // The member block, then the subclass's own part, written or read by
    // `part(ar)`. A load whose own part fails puts the member fields back and
    // passes the failure on; the part itself must leave its fields as they
    // were when it fails.
    template <class Part>
    void SerializeMemberThen(GArchive& ar, Part&& part)
    {
        if (ar.IsStoring()) {
            GMember::Serialize(ar);
            part(ar);
            return;
        }
        const MemberFields saved = SaveMemberFields();
        GMember::Serialize(ar);
        try {
            part(ar);
        } catch (...) {
            RestoreMemberFields(saved);
            throw;
        }
    }
};

// Damping clamped into 0..100, NaN giving 0.
double ClampDamping(double damping);

} // namespace GGauge
