#pragma once
// Small elements for the model and engine tests: a box of one colour placed
// in grid units of its layer's rectangle, with an optional shadow (the box
// moved by one grid unit), a rectangular hit region, the dial mapping for
// pointer input, and a log of every draw call.

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "rendering/Position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace model_test {

using Gdiplus::ARGB;

class TestElement : public GGauge::GMember {
public:
    TestElement(int typeId, const wchar_t* baseName, ARGB colour = 0xFFFF0000,
                Gdiplus::RectF box = Gdiplus::RectF(0, 0, 100, 100))
        : m_colour(colour), m_box(box)
    {
        m_typeId = typeId;
        m_baseName = baseName;
    }

    TestElement* Clone() const override { return new TestElement(*this); }

    // The box in pixels: grid units of the layer's pixel rectangle.
    Gdiplus::RectF PixelBox() const
    {
        Gdiplus::RectF frame, out;
        if (m_layer)
            m_layer->GetPixelRect(&frame);
        GaugeV3::MapGridRect(frame, m_box, out);
        return out;
    }

    void Draw(Gdiplus::Graphics* g) override
    {
        Log("draw ");
        Fill(g, m_colour, 0);
    }
    void DrawShadow(Gdiplus::Graphics* g) override
    {
        Log("shadow ");
        Fill(g, 0xFF000000, 1);
    }
    bool HasShadow() override { return m_hasShadow; }
    Gdiplus::GraphicsPath* CreatePath() override
    {
        auto* path = new Gdiplus::GraphicsPath();
        path->AddRectangle(PixelBox());
        return path;
    }
    bool ValueFromPoint(int x, int y, double* value) override { return ValueFromDialPoint(value, -1, x, y); }
    // With m_bounded, the box's pixels (the shadow's moved by one grid unit).
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override
    {
        if (!m_bounded)
            return false;
        Gdiplus::RectF box = PixelBox(), frame;
        if (m_layer)
            m_layer->GetPixelRect(&frame);
        const float unit = (frame.Width < frame.Height ? frame.Width : frame.Height) / 100;
        const float shift = shadow ? unit : 0;
        box.Offset(shift + float(m_value) * m_movePerValue * unit, shift);
        const int x0 = int(std::floor(box.X)) - 1, y0 = int(std::floor(box.Y)) - 1;
        *bounds = Gdiplus::Rect(x0, y0, int(std::ceil(box.X + box.Width)) + 1 - x0,
                                int(std::ceil(box.Y + box.Height)) + 1 - y0);
        return true;
    }

    ARGB m_colour;
    Gdiplus::RectF m_box;
    bool m_hasShadow = false;
    // Moves the box right by this many grid units per unit of value.
    float m_movePerValue = 0;
    bool m_bounded = false;
    std::vector<std::string>* m_log = nullptr;

private:
    void Log(const char* what)
    {
        if (m_log)
            m_log->push_back(what + m_uniqueName.ToUtf8());
    }
    void Fill(Gdiplus::Graphics* g, ARGB colour, float shift)
    {
        Gdiplus::RectF box = PixelBox();
        Gdiplus::RectF frame;
        if (m_layer)
            m_layer->GetPixelRect(&frame);
        const float unit = (frame.Width < frame.Height ? frame.Width : frame.Height) / 100;
        box.Offset(shift * unit + float(m_value) * m_movePerValue * unit, shift * unit);
        Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
        g->FillRectangle(&brush, box);
    }
};

// Type ids of the tests' element kinds.
constexpr int kStatic = GGauge::GT_FRAME_ROUND;     // static
constexpr int kScale = GGauge::GT_SCALES_ROUND;     // static
constexpr int kNeedle = GGauge::GT_NEEDLE_ROUND;    // live, shadow type
constexpr int kCap = GGauge::GT_CAP;                // static, shadow type
constexpr int kKnob = GGauge::GT_KNOB;              // live
constexpr int kReadout = GGauge::GT_NUMERICAL_LED;  // live

inline TestElement* Element(int typeId, const wchar_t* baseName, ARGB colour = 0xFFFF0000,
                            Gdiplus::RectF box = Gdiplus::RectF(0, 0, 100, 100))
{
    return new TestElement(typeId, baseName, colour, box);
}

// A root with one default layer.
inline std::unique_ptr<GGauge::GDataRoot> RootWithLayer(GGauge::GGroupLayer** layer = nullptr)
{
    auto root = std::make_unique<GGauge::GDataRoot>();
    auto* l = new GGauge::GGroupLayer();
    root->AddLayer(l);
    if (layer)
        *layer = l;
    return root;
}

// The unique names of a layer's elements, front first.
inline std::vector<std::string> Names(const GGauge::GGroup& layer)
{
    std::vector<std::string> names;
    for (GGauge::GMember* m : layer.Children())
        names.push_back(m->m_uniqueName.ToUtf8());
    return names;
}

// The whole tree as text: "layer[a,b] layer[c]".
inline std::string Shape(const GGauge::GDataRoot& root)
{
    std::string out;
    for (GGauge::GGroup* layer : root.Layers()) {
        if (!out.empty())
            out += ' ';
        out += layer->m_uniqueName.ToUtf8() + "[";
        bool first = true;
        for (GGauge::GMember* m : layer->Children()) {
            if (!first)
                out += ',';
            out += m->m_uniqueName.ToUtf8();
            first = false;
        }
        out += "]";
    }
    return out;
}

} // namespace model_test
