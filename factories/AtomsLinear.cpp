/*
 * Builds the trees of the straight-scale palette items, each with one layer and one member. A
 * unique_ptr holds the root while the layer and member are added, the preset is applied and Finish
 * takes the tree over. Items whose thumbnail needs a different layout share a builder between
 * Create and DrawThumbnail and vary only the layer's placement or orientation. The needle items
 * also share one PrepareThumbnail, which sets the value shown in the thumbnail.
 */
#include "factories/AtomsLinear.h"

#include "model/NeedlesLinear.h"
#include "model/RangeBands.h"
#include "model/Scales.h"

#include <tuple>

using namespace GGauge;
using namespace atom_build;

namespace {

// The straight-scale atoms share one track: 3, 10, 94, 80 with six majors.
GGroupLayer* AddScaleLayer(GDataRoot* root)
{
    GGroupLayer* layer = AddLayer(root, 3, 10, 94, 80);
    layer->m_majorTickCount = 6;
    return layer;
}

// Only layerY differs between the callers: 3 for the gauge itself and -10 for the thumbnail, so a
// change to the bar made here reaches both.
GDataRoot* BuildBarTree(int width, int height, int style, float layerY)
{
    // Until Finish takes the root, an exception in any step below deletes the unfinished tree.
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, layerY, 94, 94);
    auto* bar = new GMemberNeedleBarLine();
    root->AddMember(layer, bar);
    bar->ApplyPreset(style);
    return Finish(std::move(root));
}

// Placement and orientation are parameters so that the thumbnail can draw the same band a second
// time in another position; Create passes 3, 3 and 0.
GDataRoot* BuildLinearBandTree(int width, int height, int style, float x, float y, int orientation)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), x, y, 94, 94);
    layer->m_orientation = orientation;
    auto* band = new GMemberRangeLinearAdom();
    band->m_percentStart = 60.0;
    band->m_percentLength = 30.0;
    band->m_startWidth = 12.0;
    root->AddMember(layer, band);
    // The style goes through Swap with 0 and 5 before it is used, so style and preset numbers must
    // not be taken as equal here.
    band->ApplyPreset(Swap(style, 0, 5));
    return Finish(std::move(root));
}

// On false the canvas has no usable graphics and the caller must return without drawing. The old
// canvas content is released first, so it is not kept on failure.
bool BeginThumbnail(CAtomBase& atom, GCanvas& canvas, int width, int height, int style)
{
    canvas.Free();
    if (!canvas.Create(width, height, Gdiplus::SmoothingModeHighQuality, nullptr) || !canvas.graphics)
        return false;
    atom.PaintThumbnailBackground(canvas.graphics, width, height, style);
    return true;
}

} // namespace

// The thermometer and bar classes derive from this one and have empty constructors, so they take
// over this caption and the count of 8 styles.
CAtomNeedleLineMarker::CAtomNeedleLineMarker()
{
    m_caption = L"Temp";
    m_styleCount = 8;
}

GDataRoot* CAtomNeedleLineMarker::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94);
    auto* marker = new GMemberNeedleMarkerLine();
    root->AddMember(layer, marker);
    marker->ApplyPreset(style);
    return Finish(std::move(root));
}

void CAtomNeedleLineMarker::PrepareThumbnail(GDataRoot* root)
{
    // A null root, layer or child ends the chain quietly. Only the first child of the first layer
    // gets the value, so a builder that relies on this must add its needle first, as the marker,
    // thermometer and bar builders do.
    GGroup* layer = root ? root->GetLayer(0) : nullptr;
    if (GMember* member = layer ? layer->GetChild(0) : nullptr)
        member->SetValue(50.0);
}

CAtomNeedleLineThermometer::CAtomNeedleLineThermometer() {}

GDataRoot* CAtomNeedleLineThermometer::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 16, 94, 60);
    auto* thermometer = new GMbNeedleThermometer();
    thermometer->m_bulbDiameter = 22.0;
    root->AddMember(layer, thermometer);
    thermometer->ApplyPreset(style);
    return Finish(std::move(root));
}

CAtomNeedleLineBar::CAtomNeedleLineBar() {}

GDataRoot* CAtomNeedleLineBar::Create(int width, int height, int style)
{
    return BuildBarTree(width, height, style, 3);
}

void CAtomNeedleLineBar::DrawThumbnail(GCanvas& canvas, int width, int height, int style)
{
    if (!BeginThumbnail(*this, canvas, width, height, style))
        return;
    std::unique_ptr<GDataRoot> root(BuildBarTree(width, height, style, -10));
    // The inherited PrepareThumbnail finds the bar as the first child and sets it to 50.
    PrepareThumbnail(root.get());
    root->Draw(canvas.graphics);
}

CAtomTicksLine::CAtomTicksLine()
{
    m_caption = L"Temp";
    m_styleCount = 8;
}

GDataRoot* CAtomTicksLine::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddScaleLayer(root.get());
    // The layer comes from the helper that the tick, text and scale background items share, so a
    // change to its rectangle or its major tick count moves all three together.
    auto* ticks = new GMemberScalesLine();
    ticks->m_width = 4.0;
    ticks->m_length = 15.0;
    root->AddMember(layer, ticks);
    ticks->ApplyPreset(Swap(style, 0, 1));
    return Finish(std::move(root));
}

// No style count is set here, so the one from the base class stays.
CAtomTicksLineText::CAtomTicksLineText()
{
    m_caption = L"Temp";
}

GDataRoot* CAtomTicksLineText::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddScaleLayer(root.get());
    auto* texts = new GMemberScalesTextLine();
    texts->m_font.m_size = 15.0;
    root->AddMember(layer, texts);
    texts->ApplyPreset(style);
    return Finish(std::move(root));
}

CAtomTicksLineRange::CAtomTicksLineRange()
{
    m_caption = L"Temp";
    m_styleCount = 6;
}

GDataRoot* CAtomTicksLineRange::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddScaleLayer(root.get());
    auto* band = new GMemberRangeLinearRect();
    band->m_startWidth = 4.0;
    root->AddMember(layer, band);
    band->ApplyPreset(Swap(style, 0, 5));
    return Finish(std::move(root));
}

CAtomLinearRange::CAtomLinearRange()
{
    m_styleCount = 8;
}

GDataRoot* CAtomLinearRange::Create(int width, int height, int style)
{
    return BuildLinearBandTree(width, height, style, 3, 3, 0);
}

void CAtomLinearRange::DrawThumbnail(GCanvas& canvas, int width, int height, int style)
{
    if (!BeginThumbnail(*this, canvas, width, height, style))
        return;
    // The first pass places the band at 3, 3 with orientation 0, the second at -20, 25 with
    // orientation 2. Each tree is drawn and deleted before the next is built, and the background
    // was painted once beforehand, so the second band lands on top of the first.
    for (auto [x, y, orientation] : {std::tuple{3.0f, 3.0f, 0}, std::tuple{-20.0f, 25.0f, 2}}) {
        std::unique_ptr<GDataRoot> root(BuildLinearBandTree(width, height, style, x, y, orientation));
        PrepareThumbnail(root.get());
        root->Draw(canvas.graphics);
    }
}
