// The control layer: its pixel rectangle in the root's design grid, its byte
// block and copy, and element masks placed in grid units of the whole gauge.

#include "ModelTestSupport.h"

#include "model/MaskHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace GGauge;

namespace {

// An element that paints its root's whole bounds through its mask.
class MaskedElement : public model_test::TestElement {
public:
    // The constructor switches the mask on, so a test only has to set the mask rectangle before
    // drawing.
    MaskedElement() : TestElement(GT_CAP, L"Cap", 0xFF0000FF) { m_mask.m_enabled = 1; }
    MaskedElement* Clone() const override { return new MaskedElement(*this); }
    void Draw(Gdiplus::Graphics* g) override
    {
        // A false return means the element has no gauge to measure against. Leaving here also
        // keeps GetRoot() below from being dereferenced when it is null.
        if (!m_mask.SetOuterFromMember(*this))
            return;
        if (m_mask.m_enabled)
            m_mask.ApplyClip(g);
        Gdiplus::SolidBrush brush{Gdiplus::Color(m_colour)};
        // The fill covers the whole gauge on purpose, so whatever stays unpainted was cut away by
        // the clip and not by the shape.
        g->FillRectangle(&brush, GetRoot()->GetBounds());
        // The clip belongs to the Graphics and not to this element, so it is removed before
        // anything else draws with it.
        g->ResetClip();
    }
    // Intersects the element's own outline with its mask. The path is only needed during the call
    // and is freed here, while the returned region belongs to the caller.
    Gdiplus::Region* CreateRegion() override
    {
        m_mask.SetOuterFromMember(*this);
        std::unique_ptr<Gdiplus::GraphicsPath> path(CreatePath());
        return m_mask.ClipRegion(path.get());
    }
    MaskHelper m_mask;
};

// Returns the pixel as 0xAARRGGBB, so shifting right by 24 leaves the alpha.
Gdiplus::ARGB Pixel(Gdiplus::Bitmap& b, int x, int y)
{
    Gdiplus::Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}

} // namespace

TEST(GroupLayer, PixelRectInTheRootsGrid)
{
    struct Case {
        Gdiplus::RectF bounds, rect, expected;
    };
    // The 100 x 100 grid is laid on the largest centred square of the bounds. Bounds of 200 x 100
    // give a side of 100 starting at x = 50. Bounds of 300 x 300 at (10, 20) give 3 pixels per
    // unit, so 25 units become 75 pixels and the corner lands at (85, 95) with a side of 150.
    const Case cases[] = {
        {{0, 0, 200, 100}, {0, 0, 100, 100}, {50, 0, 100, 100}},
        {{10, 20, 300, 300}, {25, 25, 50, 50}, {85, 95, 150, 150}},
        {{0, 0, 100, 200}, {0, 0, 100, 50}, {0, 50, 100, 50}},
    };
    for (const Case& c : cases) {
        GGroupLayer* layer = nullptr;
        auto root = model_test::RootWithLayer(&layer);
        root->SetBounds(c.bounds.X, c.bounds.Y, c.bounds.Width, c.bounds.Height);
        layer->m_rect = c.rect;
        Gdiplus::RectF out;
        // The return value is the pointer that was passed in, so the call can be used inside an
        // expression.
        EXPECT_EQ(layer->GetPixelRect(&out), &out);
        EXPECT_TRUE(out.Equals(c.expected)) << out.X << "," << out.Y << "," << out.Width << "," << out.Height;
    }
    GGroupLayer loose;
    // Starting from ones shows that the call really writes zeros and does not just leave the
    // output alone.
    Gdiplus::RectF out(1, 1, 1, 1);
    loose.GetPixelRect(&out);
    EXPECT_TRUE(out.Equals(Gdiplus::RectF())) << "no root, no rectangle";

    // This layer type reports its stored pixel rectangle as it is and needs no root for it.
    GGroupLayerEx ex;
    ex.m_pixelRect = Gdiplus::RectF(3, 4, 50, 60);
    ex.GetPixelRect(&out);
    EXPECT_TRUE(out.Equals(Gdiplus::RectF(3, 4, 50, 60)));
}

TEST(GroupLayer, NonFiniteGeometryNeverReachesTheElements)
{
    GGroupLayer* layer = nullptr;
    auto root = model_test::RootWithLayer(&layer);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bad field is enough to empty the whole rectangle, although x, y and the height are still
    // finite.
    layer->m_rect.Width = std::numeric_limits<float>::infinity();
    layer->m_startAngle = nan;
    layer->m_valueSpan = std::numeric_limits<double>::infinity();
    Gdiplus::RectF out;
    layer->GetPixelRect(&out);
    EXPECT_TRUE(out.Equals(Gdiplus::RectF()));
    EXPECT_EQ(layer->GetStartAngle(), 0);
    EXPECT_EQ(layer->GetValueSpan(), 0);
    // With the span read as 0 there is nothing to divide by, so a value maps to the start angle,
    // which is itself 0 here.
    EXPECT_EQ(layer->ValueToAngle(50), layer->GetStartAngle());
}

TEST(GroupLayer, BlockRoundTripAndFirstVersion)
{
    // Each field gets a value that differs from the others, so two fields swapped in the block
    // would show up.
    GGroupLayer layer;
    layer.m_rect = Gdiplus::RectF(1, 2, 3, 4);
    layer.m_startAngle = 45;
    layer.m_sweep = 270;
    layer.m_valueMin = -5;
    layer.m_valueSpan = 50;
    layer.m_majorTickCount = 6;
    layer.m_orientation = 0;
    GArchive ar;
    // The flag selects the direction: Serialize writes with it set and reads with it left at its
    // default.
    ar.m_storing = 1;
    layer.Serialize(ar);
    std::vector<uint8_t> bytes = ar.m_bytes;

    GGroupLayer back;
    GArchive in;
    in.m_bytes = bytes;
    back.Serialize(in);
    // Nothing may be left over, or whatever follows the layer in a larger archive would be read
    // from the wrong offset.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(back.m_rect.Equals(layer.m_rect));
    EXPECT_EQ(back.m_startAngle, 45);
    EXPECT_EQ(back.m_sweep, 270);
    EXPECT_EQ(back.m_valueMin, -5);
    EXPECT_EQ(back.m_valueSpan, 50);
    EXPECT_EQ(back.m_majorTickCount, 6);
    EXPECT_EQ(back.m_orientation, 0);
    EXPECT_EQ(back.m_baseName, CString(L"控制层"));

    // Version 1 has no orientation: it stays 2.
    std::vector<uint8_t> v1 = bytes;
    // The version sits at offset 4 and the orientation takes the last four bytes. Changing the one
    // and cutting off the other turns the current block into a version 1 block.
    v1[4] = 1;
    v1.resize(v1.size() - 4);
    GGroupLayer old;
    GArchive in1;
    in1.m_bytes = v1;
    old.Serialize(in1);
    EXPECT_EQ(old.m_orientation, 2);
    EXPECT_EQ(old.m_loadedVersion, 1);
    EXPECT_EQ(old.m_majorTickCount, 6);

    // A tick count of 0 is refused and changes nothing.
    std::vector<uint8_t> zero = bytes;
    // The tick count is the second last integer, so it fills the four bytes that start 8 before
    // the end.
    for (int i = 0; i < 4; ++i)
        zero[zero.size() - 8 + size_t(i)] = 0;
    GGroupLayer target;
    GArchive in0;
    in0.m_bytes = zero;
    EXPECT_THROW(target.Serialize(in0), GArchiveException);
    // 11 and 30 are the constructor's values. The block's start angle of 45 comes before the tick
    // count, so it had already been read when the count was refused. Serialize therefore must not
    // store fields until all of them have been checked.
    EXPECT_EQ(target.m_majorTickCount, 11);
    EXPECT_EQ(target.m_startAngle, 30);
}

TEST(GroupLayer, CloneCopiesGeometryAndReparentsElements)
{
    GGroupLayer* layer = nullptr;
    auto root = model_test::RootWithLayer(&layer);
    layer->m_rect = Gdiplus::RectF(10, 10, 30, 40);
    // A negative span makes the scale run downwards from 100 to 0, which the range check below
    // relies on.
    layer->m_valueSpan = -100;
    layer->m_valueMin = 100;
    root->AddMember(layer, model_test::Element(model_test::kNeedle, L"N"));
    std::unique_ptr<GGroupLayer> copy(layer->Clone());
    EXPECT_TRUE(copy->m_rect.Equals(layer->m_rect));
    EXPECT_EQ(copy->m_valueSpan, -100);
    // The copy belongs to no gauge until it is added to one.
    EXPECT_EQ(copy->m_root, nullptr);
    ASSERT_EQ(copy->GetChildCount(), 1);
    // A child still pointing at the old layer would take its geometry from there, and would dangle
    // once that layer is deleted.
    EXPECT_EQ(copy->GetChild(0)->m_layer, copy.get());
    double lo = -1, hi = -1;
    // The element takes its range from the layer. Minimum 100 and span -100 give the ends 100 and
    // 0, which come back in ascending order. The third output may be null.
    copy->GetChild(0)->GetRange(&lo, &hi, nullptr);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);

    GGroupLayerEx ex;
    ex.m_pixelRect = Gdiplus::RectF(1, 2, 3, 4);
    // Clone must keep the derived type, or the stored pixel rectangle would be lost.
    std::unique_ptr<GGroupLayerEx> exCopy(ex.Clone());
    EXPECT_TRUE(exCopy->m_pixelRect.Equals(ex.m_pixelRect));
}

TEST(GroupLayer, MasksAreInGridUnitsOfTheWholeGauge)
{
    // A layer of 0, 0, 50, 50 holding an element masked to 0, 0, 50, 100:
    // the left half of the whole 100 x 100 gauge, not of the layer.
    GGroupLayer* layer = nullptr;
    auto root = model_test::RootWithLayer(&layer);
    layer->m_rect = Gdiplus::RectF(0, 0, 50, 50);
    auto* cap = new MaskedElement();
    cap->m_mask.m_maskRect.Width = 50;
    cap->m_mask.m_maskRect.Height = 100;
    root->AddMember(layer, cap);

    Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    root->Draw(&g);
    // The layer ends at y = 50, so paint at y = 90 proves that the mask is measured on the gauge.
    EXPECT_EQ(Pixel(bitmap, 10, 90), 0xFF0000FFu) << "below the layer, inside the mask";
    EXPECT_EQ(Pixel(bitmap, 40, 10), 0xFF0000FFu);
    EXPECT_EQ(Pixel(bitmap, 60, 10) >> 24, 0u) << "right half masked off";

    // The hit region is the element's outline (its layer's box) cut by the mask.
    cap->m_box = Gdiplus::RectF(0, 0, 200, 100); // 0..100 x 0..50 in pixels
    std::unique_ptr<Gdiplus::Region> hit(cap->CreateRegion());
    ASSERT_TRUE(hit);
    // The three points test the intersection: (40, 20) lies in both box and mask, (60, 20) is in
    // the box but right of the mask, and (40, 70) is in the mask but below the box.
    EXPECT_TRUE(hit->IsVisible(40, 20));
    EXPECT_FALSE(hit->IsVisible(60, 20));
    EXPECT_FALSE(hit->IsVisible(40, 70));

    // Without a root the element draws nothing.
    MaskedElement loose;
    // There is nothing to compare here. The test passes if Draw returns early instead of following
    // a null root.
    loose.Draw(&g);
}
