#pragma once
// The base of the elements whose value picks one of their states (the picture
// states and the drawn lamp): the index rules of StateValue.h over the
// element's own list of states, and the rectangle a state is drawn in.

#include "model/GMember.h"
#include "rendering/Position.h"

namespace GGauge {

class GStateListMember : public GMember {
public:
    // How many states the element holds.
    virtual int GetStateCount() const = 0;

    // The value truncated toward zero becomes the index.
    void SetValue(double v) override;
    double GetValue() override { return m_current; }
    // 0, the last state's index (0 without states) and the current index.
    void GetIntRange(int* first, int* last, int* current) override;
    // The index, and the value with it; an index outside the states is kept
    // and draws nothing.
    void SetIntValue(int index) override;
    bool IsInRange(double v, double* clamped = nullptr) override;
    // Jumps to the target's index at once.
    bool StepValue(double target, double* now = nullptr) override;

    // The rectangle the state is drawn in, in pixels: the layer rectangle, or
    // the placement on the layer's design grid; false without a layer.
    bool GetTargetRect(Gdiplus::RectF& out);

    GaugeV3::Position m_placement; // design grid of the layer
    int m_current = 0;
    int m_wholeLayer = 1; // 1: the whole layer rectangle; 0: the placement

protected:
    GStateListMember() = default;
    explicit GStateListMember(const GaugeV3::Position& placement) : m_placement(placement) {}
    GStateListMember(const GStateListMember& other) = default;
    GStateListMember& operator=(const GStateListMember& other) = default;
};

} // namespace GGauge
