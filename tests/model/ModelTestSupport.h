#pragma once
// Small elements for the model and engine tests: a box of one colour placed
// in grid units of its layer's rectangle, with an optional shadow (the box
// moved by one grid unit), a rectangular hit region, the dial mapping for
// pointer input, and a log of every draw call. Below them, what the element
// tests share: byte blocks stored and loaded, a gauge of one layer, a
// picture of one colour and the dial's geometry.

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/gdiplus/Graphics.h"
#include "rendering/GPictureHolder.h"
#include "rendering/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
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

// ---- byte blocks -------------------------------------------------------------

// The block a node (element, layer, root or setting block) stores.
template <class Node>
std::vector<uint8_t> Store(Node& node)
{
    GArchive ar;
    ar.m_storing = 1;
    node.Serialize(ar);
    return ar.m_bytes;
}

// Loads the node from a block; `left`, when given, receives how many bytes
// the node did not read.
template <class Node>
void Load(Node& node, const std::vector<uint8_t>& bytes, size_t* left = nullptr)
{
    GArchive ar;
    ar.m_bytes = bytes;
    node.Serialize(ar);
    if (left)
        *left = ar.Remaining();
}

// Appends the value's bytes as they lie in memory.
template <class T>
void Append(std::vector<uint8_t>& out, T v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// Every cut of a block (its first n bytes, for every step-th n) is refused and
// leaves the target as it was.
template <class Node>
void ExpectCutsChangeNothing(Node& target, const std::vector<uint8_t>& bytes, size_t step = 1)
{
    const std::vector<uint8_t> untouched = Store(target);
    for (size_t n = 0; n < bytes.size(); n += step) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        EXPECT_THROW(Load(target, cut), GArchiveException) << n;
        ASSERT_EQ(Store(target), untouched) << n;
    }
}

// ---- gauges and pictures -----------------------------------------------------

// A root of w x h pixels whose one layer covers `rect`, in grid units of the
// root's design grid.
struct Gauge {
    std::unique_ptr<GGauge::GDataRoot> root;
    GGauge::GGroupLayer* layer = nullptr;

    explicit Gauge(float w = 200, float h = 200, Gdiplus::RectF rect = Gdiplus::RectF(0, 0, 100, 100))
    {
        root = RootWithLayer(&layer);
        root->SetBounds(0, 0, w, h);
        layer->m_rect = rect;
    }
    // Adds the element at the back of the layer and hands it back.
    template <class T>
    T* Add(T* member)
    {
        root->AddMember(layer, member);
        return member;
    }
};

// The layer rectangle, in grid units, that covers the whole of a w x h root
// (the grid is the centred square of the shorter side).
inline Gdiplus::RectF WholeRoot(float w, float h)
{
    const float u = std::min(w, h) / 100;
    return Gdiplus::RectF((std::min(w, h) - w) / 2 / u, (std::min(w, h) - h) / 2 / u, w / u, h / u);
}

// A holder owning a w x h bitmap of one colour.
inline GPictureHolder Picture(int w, int h, ARGB colour = 0xFF00FF00)
{
    GPictureHolder holder;
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(bitmap);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.FillRectangle(&brush, 0, 0, w, h);
    holder.Attach(bitmap);
    return holder;
}

// The point at dial angle a (degrees, 0 straight down, growing clockwise)
// and distance d from (cx, cy).
inline Gdiplus::PointF DialPoint(double a, double d, double cx = 100, double cy = 100)
{
    const double r = a * std::numbers::pi / 180;
    return Gdiplus::PointF(float(cx - std::sin(r) * d), float(cy + std::cos(r) * d));
}

// A path's bounds; empty for no path.
inline Gdiplus::RectF Bounds(Gdiplus::GraphicsPath* path)
{
    Gdiplus::RectF r;
    if (path)
        path->GetBounds(&r);
    return r;
}

// An element's outline (CreatePath) and hit region (CreateRegion): whether
// the bounds of both are finite numbers, and whether each is empty (none, or
// one without points or area). A hit test on the region is made on the way.
struct Outline {
    bool finite = true;
    bool pathEmpty = true;
    bool regionEmpty = true;
};

inline Outline OutlineOf(GGauge::GDataSystem& element)
{
    auto finite = [](const Gdiplus::RectF& r) {
        return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
    };
    Outline out;
    std::unique_ptr<Gdiplus::GraphicsPath> path(element.CreatePath());
    if (path) {
        out.finite = finite(Bounds(path.get()));
        out.pathEmpty = path->GetPointCount() == 0;
    }
    std::unique_ptr<Gdiplus::Region> region(element.CreateRegion());
    if (region) {
        Gdiplus::RectF bounds;
        region->GetBounds(&bounds);
        out.finite = out.finite && finite(bounds);
        out.regionEmpty = region->IsEmpty();
        region->IsVisible(10, 10);
    }
    return out;
}

// What an element set to an absurd size must leave, given whether drawing it
// left its canvas empty: finite bounds for its outline and region at every
// size; nothing drawn at size 0 (where `zeroDrawsNothing`); nothing drawn and
// no outline or region at a size past single precision.
inline void ExpectHarmless(GGauge::GDataSystem& element, double size, bool drewNothing, bool zeroDrawsNothing = true)
{
    const bool pastFloat = size > double(std::numeric_limits<float>::max());
    const Outline outline = OutlineOf(element);
    EXPECT_TRUE(outline.finite);
    if ((size == 0 && zeroDrawsNothing) || pastFloat) {
        EXPECT_TRUE(drewNothing);
    }
    if (pastFloat) {
        EXPECT_TRUE(outline.pathEmpty);
        EXPECT_TRUE(outline.regionEmpty);
    }
}

} // namespace model_test
