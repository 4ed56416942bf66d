#pragma once
// The bases of the library's colour-mode presets. A preset builds its tree
// once in its native look (Build) and lets a visitor recolour it for the
// style (ApplyColorMode). The bases differ only in the visitor class and in
// how a style turns into a mode:
//
// - CLibBaseT<T>: style s is mode s;
// - CLibBaseTAddOne<T>: style 0 keeps the native look, style s >= 1 is mode
//   s - 1;
// - the shifted bases with their native mode k: style 0 is mode k, styles
//   1..k are modes 0..k-1, and any later style is its own mode.

#include "factories/AtomBase.h"
#include "factories/ColorModes.h"

// The mode a style gives under the shifted rule with native mode k.
inline int ShiftedColorMode(int style, int k)
{
    if (style == 0)
        return k;
    if (style >= 1 && style <= k)
        return style - 1;
    return style;
}

// Recolours the tree with a fresh visitor of class T in the mode.
template <class T>
void RunColorModes(GGauge::GDataRoot* root, int mode)
{
    T visitor;
    visitor.SetMode(mode);
    visitor.ApplyToRoot(root);
}

template <class T>
class CLibBaseT : public CAtomBase {
public:
    // The library offers one style per mode; a preset may say otherwise.
    CLibBaseT() { m_styleCount = T().m_modeCount; }

    // Build, then ApplyColorMode on what it built.
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        std::unique_ptr<GGauge::GDataRoot> root(Build(width, height, style));
        ApplyColorMode(root.get(), width, height, style);
        return root.release();
    }
    // The tree in its native look.
    // Returns a new object; the caller owns it.
    virtual GGauge::GDataRoot* Build(int width, int height, int style) = 0;
    virtual void ApplyColorMode(GGauge::GDataRoot* root, int, int, int style) { RunColorModes<T>(root, style); }
};

template <class T>
class CLibBaseTAddOne : public CLibBaseT<T> {
public:
    CLibBaseTAddOne() { this->m_styleCount += 1; }

    void ApplyColorMode(GGauge::GDataRoot* root, int, int, int style) override
    {
        if (style != 0)
            RunColorModes<T>(root, style - 1);
    }
};

// Shifted bases: T the visitor, K the native mode, Base the base instance.
template <class T, int K, class Base = CLibBaseT<T>>
class CLibBaseShifted : public Base {
public:
    void ApplyColorMode(GGauge::GDataRoot* root, int, int, int style) override
    {
        RunColorModes<T>(root, ShiftedColorMode(style, K));
    }
};

class CLibBaseForCircular2 : public CLibBaseShifted<GGauge::CColorModes_DoubleScales, 1> {};
// Built on the plain base, recoloured by the two-scale visitor.
class CLibBaseForCircularDoubleScales3
    : public CLibBaseShifted<GGauge::CColorModes_DoubleScales, 1, CLibBaseT<GGauge::CColorModes>> {};
class CLibBaseForCDS5 : public CLibBaseShifted<GGauge::CColorModes_RectBg, 11> {};
class CLibBaseForQuarterCircular : public CLibBaseShifted<GGauge::CColorModes_RectBg, 10> {};
class CLibBaseForCircularSemi : public CLibBaseShifted<GGauge::CColorModes_RectBg, 2> {};

// A colour-mode preset whose native tree comes from one builder function,
// recoloured by Base (one of the bases above, style s as mode s unless
// given); each preset is a class of its own deriving from this.
template <GGauge::GDataRoot* (*Builder)(int width, int height), class Base = CLibBaseT<GGauge::CColorModes>>
class CBuiltColourPreset : public Base {
public:
    GGauge::GDataRoot* Build(int width, int height, int) override { return Builder(width, height); }
};
