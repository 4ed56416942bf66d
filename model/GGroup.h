#pragma once
// A node with ordered children: the base of every layer. Besides its element
// list it is the one layer interface elements see through their layer
// reference: the pixel rectangle they draw in and the dial or scale they
// share (start angle, sweep, value range, tick count, orientation). The plain
// group answers with the defaults of a layer and the whole of its root; the
// control layer and the plot layers answer with their own.

#include "model/GMember.h"

#include <vector>

namespace GGauge {

class GGroup : public GDataSystem {
public:
    GGroup();
    // Deletes the children it owns.
    ~GGroup() override;

    // The group part and a clone of every child, attached to the copy. The
    // copy's root reference is empty until it is placed in a root.
    // Returns a new object; the tree owns it once inserted.
    GGroup* Clone() const override;
    // Draws the children from the last to the first: index 0 lies on top.
    void Draw(Gdiplus::Graphics* g) override;
    GDataRoot* GetRoot() const override { return m_root; }

    // The rectangle the group's elements draw in, in pixels, written to `out`
    // and returned. The plain group covers its root's bounds (an empty
    // rectangle without a root).
    virtual Gdiplus::RectF* GetPixelRect(Gdiplus::RectF* out);
    // The frame a label of this layer centres its text in: the pixel
    // rectangle, or a plot layer's plot area.
    virtual Gdiplus::RectF* GetLabelFrame(Gdiplus::RectF* out) { return GetPixelRect(out); }

    // The shared dial and scale. Always finite.
    virtual double GetStartAngle() const { return 30.0; }
    virtual double GetSweepAngle() const { return 300.0; }
    virtual double GetValueMinimum() const { return 0.0; }
    virtual double GetValueSpan() const { return 100.0; }
    virtual int GetMajorTickCount() const { return 11; }
    virtual int GetOrientation() const { return 2; }
    // Orientations 2 and 3 lay linear elements out vertically.
    bool IsVertical() const { return GetOrientation() == 2 || GetOrientation() == 3; }

    // Where a value lies on the shared scale, as a fraction 0..1 of the range
    // from the minimum toward minimum + span (clamped). A zero span, or a
    // value that is not a number, gives 0: the start of the range.
    double ValueToFraction(double v) const;
    // The dial angle of a value: start + sweep x fraction.
    double ValueToAngle(double v) const;

    // The engine's two passes over a layer: the part drawn once into a cached
    // bitmap, and the part drawn on every frame over it. A plain group is
    // all static.
    virtual void DrawLayerPart(Gdiplus::Graphics* g, bool staticPart);

    // Deletes every child it owns, lets go of the ones it only lists, and
    // empties the list.
    void DeleteChildren();
    // The same for a group given explicitly (nothing for null).
    static void DeleteChildren(GGroup* group)
    {
        if (group)
            group->DeleteChildren();
    }
    // Empties the list without deleting anything: children it owned go to
    // the caller, children it only listed stay with their owners.
    void ReleaseChildren();

    const std::vector<GMember*>& Children() const { return m_children; }
    int GetChildCount() const { return int(m_children.size()); }
    GMember* GetChild(int index) const
    {
        return index >= 0 && index < int(m_children.size()) ? m_children[size_t(index)] : nullptr;
    }
    // Index of the child, or -1.
    int FindChild(const GDataSystem* node) const;
    // Appends an element to a group outside any root (the thumbnail layers
    // are built this way): no unique name is given. The group takes it over
    // and calls its SetLayer. A null element or one listed here already
    // changes nothing.
    void AppendChild(GMember* member);

    GDataRoot* m_root = nullptr;

protected:
    // Copies the data-system part only; the children follow through
    // CloneChildrenFrom once the copy is complete, so that their SetLayer sees
    // the copy's own class.
    GGroup(const GGroup& other);
    GGroup& operator=(const GGroup&) = delete;
    void CloneChildrenFrom(const GGroup& other);

    void ForgetListed(GDataSystem* node) override;

private:
    friend class GDataRoot;
    // Lists the member at the index (clamped) and takes it over; the caller
    // has checked that it is not listed here yet.
    void InsertChild(size_t index, GMember* member);
    // Takes the member out of the list; it goes back to its lender or to the
    // caller. False when it is not listed.
    bool RemoveChild(GMember* member);

    std::vector<GMember*> m_children;
};

} // namespace GGauge
