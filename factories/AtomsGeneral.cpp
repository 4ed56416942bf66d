/*
 * Builds the gauge trees behind four palette items and paints thumbnails for three of them. Each
 * Create makes a root, adds a layer, puts at most one member on it, styles that member and passes
 * the tree through Finish. The label and curve thumbnails recreate the canvas, paint the
 * background and draw a temporary tree that is deleted on return, while the control layer's
 * thumbnail copies a picture resource. Only the curve's Create looks outside its own tree: it asks
 * the shell for the designer's selection to choose a colour.
 */
#include "factories/AtomsGeneral.h"

#include "factories/ColorPool.h"
#include "factories/RandomSource.h"
#include "factories/ShellServices.h"
#include "model/LabelMember.h"
#include "model/PictureMember.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "resources/PictureIds.h"

using namespace GGauge;
using namespace atom_build;

namespace {

// A fontSize of zero or less leaves the label's own size in place, which is how Create asks for
// the default; the thumbnail passes 30.
GDataRoot* BuildLabelTree(int width, int height, int style, double fontSize)
{
    GDataRoot* root = NewRoot(width, height);
    GGroupLayer* layer = AddLayer(root, 3, 3, 94, 94);
    auto* label = new GMemberLabel();
    if (fontSize > 0)
        label->m_font.m_size = fontSize;
    root->AddMember(layer, label);
    label->ApplyPreset(style);
    return Finish(root);
}

// The plot layer of the designer's selection: the selected layer, or the
// layer of the selected element.
GGroup* SelectedLayer()
{
    IFactoryShell* shell = GetFactoryShell();
    // Without a shell there is no selection either, so both cases end in the same null result.
    GDataSystem* item = shell ? shell->GetSelectedItem() : nullptr;
    if (!item)
        return nullptr;
    // The kind tag picks the branch and the cast confirms it, so an item whose class does not
    // match its tag gives null instead of a bad pointer.
    if (item->m_kind == GK_GROUP)
        return dynamic_cast<GGroup*>(item);
    if (item->m_kind == GK_MEMBER) {
        auto* member = dynamic_cast<GMember*>(item);
        return member ? member->m_layer : nullptr;
    }
    return nullptr;
}

// The pool is new on each call, so the choice rests only on the curves now in the selected layer.
// With no layer selected nothing is marked and the pool answers from its untouched state.
Gdiplus::ARGB NextChannelColour()
{
    CChannelColorPool pool;
    if (GGroup* layer = SelectedLayer()) {
        for (GMember* child : layer->Children())
            if (child->m_typeId == GT_PLOT_CHANNEL)
                if (auto* channel = dynamic_cast<VNMbPlotChannel*>(child))
                    pool.MarkUsed(channel->m_settings.m_color);
    }
    return pool.GetLeastUsed();
}

} // namespace

CAtomLabel::CAtomLabel() {}

GDataRoot* CAtomLabel::Create(int width, int height, int style)
{
    return BuildLabelTree(width, height, style, 0);
}

void CAtomLabel::DrawThumbnail(GCanvas& canvas, int width, int height, int style)
{
    // The canvas is released before the new one is made, so a failed Create does not bring the
    // former picture back.
    canvas.Free();
    if (!canvas.Create(width, height, Gdiplus::SmoothingModeHighQuality, nullptr) || !canvas.graphics)
        return;
    PaintThumbnailBackground(canvas.graphics, width, height, style);
    // The tree serves this one drawing; the unique_ptr deletes it after Draw.
    std::unique_ptr<GDataRoot> root(BuildLabelTree(width, height, style, 30.0));
    PrepareThumbnail(root.get());
    root->Draw(canvas.graphics);
}

CAtomImage::CAtomImage() {}

GDataRoot* CAtomImage::Create(int width, int height, int style)
{
    GDataRoot* root = NewRoot(width, height);
    GGroupLayer* layer = AddLayer(root, 3, 3, 94, 94);
    auto* image = new GMbImage();
    root->AddMember(layer, image);
    image->ApplyPreset(style);
    return Finish(root);
}

CAtomLayer::CAtomLayer()
{
    m_caption = L"Temp";
    m_isLayer = 1;
}

GDataRoot* CAtomLayer::Create(int width, int height, int)
{
    GDataRoot* root = NewRoot(width, height);
    AddLayer(root, 3, 3, 94, 94);
    return Finish(root);
}

void CAtomLayer::DrawThumbnail(GCanvas& canvas, int width, int, int)
{
    // The checked loader: a resource whose bytes do not decode must leave the
    // canvas alone just like a missing one.
    std::unique_ptr<Gdiplus::Bitmap> picture(
        LoadPngResourceChecked(width > 90 ? IDB_CONTROL_LAYER_LARGE : IDB_CONTROL_LAYER_SMALL));
    // Nothing has touched the canvas yet, so returning here keeps its content. A width of exactly
    // 90 asks for the small picture, 91 for the large one.
    if (!picture)
        return;
    canvas.CreateFromImage(picture.get());
}

CAtomPlotChannel::CAtomPlotChannel() {}

GDataRoot* CAtomPlotChannel::Create(int width, int height, int style)
{
    GDataRoot* root = NewRoot(width, height);
    root->m_mode = 1;
    auto* layer = new VNPlotLayer();
    layer->Control().m_percentSamples = 1;
    layer->Control().m_backColor1 = 0x00000000;
    root->AddLayer(layer);

    auto* channel = new VNMbPlotChannel();
    channel->m_settings.m_name = L"Channel1";
    root->AddMember(layer, channel);
    // Any style other than 0, negative ones included, becomes line style 1.
    channel->m_settings.m_lineStyle = style != 0 ? 1 : 0;

    // The loop gives x the values 0, 10, 20 up to 90, so 100 itself is not reached.
    CRandomEx source(0.0, 100.0);
    for (int x = 0; x < 100; x += 10)
        channel->m_settings.m_samples.push_back(Gdiplus::PointF(float(x), float(source.Next())));

    // The new curve sits in its own tree, not in the selected layer, so it does not count itself
    // when the colour is chosen.
    channel->m_settings.m_color = NextChannelColour();
    return Finish(root);
}

// Colour and data are fixed here instead of taken from the selection and the random source, so the
// thumbnail does not depend on what the designer has selected.
void CAtomPlotChannel::DrawThumbnail(GCanvas& canvas, int width, int height, int style)
{
    canvas.Free();
    if (!canvas.Create(width, height, Gdiplus::SmoothingModeHighQuality, nullptr) || !canvas.graphics)
        return;
    PaintThumbnailBackground(canvas.graphics, width, height, style);

    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    root->m_mode = 1;
    auto* layer = new VNPlotLayer();
    GaugeV3::GPlotControl& control = layer->Control();
    control.m_plotArea = GaugeV3::Position();
    control.m_plotArea.X = 10;
    control.m_plotArea.Y = 10;
    control.m_plotArea.Width = 80;
    control.m_plotArea.Height = 80;
    control.m_percentSamples = 1;
    control.m_backFillType = 11;
    control.m_plotFillType = 11;
    root->AddLayer(layer);

    // Both axes start at 0 and span 100. They join the layer but do not appear in the picture,
    // because the drawing call at the end goes to the curve alone.
    auto* xAxis = new VNMbPlotAxesX();
    xAxis->m_settings.m_rangeStart = 0.0;
    xAxis->m_settings.m_rangeSpan = 100.0;
    root->AddMember(layer, xAxis);
    auto* yAxis = new VNMbPlotAxesY();
    yAxis->m_settings.m_rangeStart = 0.0;
    yAxis->m_settings.m_rangeSpan = 100.0;
    root->AddMember(layer, yAxis);

    auto* channel = new VNMbPlotChannel();
    channel->m_settings.m_color = 0xFFFF0000;
    channel->m_settings.m_name = L"Channel1";
    root->AddMember(layer, channel);
    channel->m_settings.m_lineStyle = style != 0 ? 1 : 0;
    channel->FillDemoData(style != 0 ? 1 : 0);

    // The returned pointer is ignored because the unique_ptr still owns the tree.
    Finish(root.get());
    PrepareThumbnail(root.get());
    channel->Draw(canvas.graphics);
}
