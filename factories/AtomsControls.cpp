/*
 * Builds single-element gauge trees for readouts, lamps, picture elements and knobs. Four of the
 * factories share a template that applies the preset before the element joins its layer; the
 * readout and the lamp are written out because they join first and are styled afterwards. Keep
 * each order when editing, as a preset may depend on whether the element already has a parent.
 */
#include "factories/AtomsControls.h"

#include "model/ImageState.h"
#include "model/Knobs.h"
#include "model/ReadoutMember.h"
#include "model/StateIndicator.h"

using namespace GGauge;
using namespace atom_build;

namespace {

// The element's look is chosen before it joins the layer.
template <class Element>
GDataRoot* BuildStyledFirst(int width, int height, int style, Gdiplus::RectF rect)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), rect.X, rect.Y, rect.Width, rect.Height);
    auto* element = new Element();
    // The style goes through unchanged as the preset number, and the root's ownership of the
    // element starts only with AddMember below.
    element->ApplyPreset(style);
    root->AddMember(layer, element);
    return Finish(std::move(root));
}

} // namespace

CAtomNumericalLed::CAtomNumericalLed()
{
    m_caption = L"Temp";
    m_styleCount = 7;
}

GDataRoot* CAtomNumericalLed::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94);
    auto* readout = new GMbNumericalLed();
    root->AddMember(layer, readout);
    // Styles 0 and 5 trade presets while the others pass through: 0 gives 5, 5 gives 0, 3 gives 3.
    // With seven styles the results stay within 0 to 6.
    readout->ApplyPreset(Swap(style, 0, 5));
    return Finish(std::move(root));
}

void CAtomNumericalLed::PrepareThumbnail(GDataRoot* root)
{
    // Goes straight to the first element of the first layer without checking its type, unlike the
    // base version, which visits all elements. A missing root, layer or element leaves nothing to
    // set.
    GGroup* layer = root ? root->GetLayer(0) : nullptr;
    if (GMember* member = layer ? layer->GetChild(0) : nullptr)
        member->SetValue(1980.2);
}

CAtomIndicatorState::CAtomIndicatorState()
{
    m_caption = L"Temp";
    m_styleCount = 16;
}

GDataRoot* CAtomIndicatorState::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 25, 25, 50, 50);
    auto* lamp = new GMbIndicatorState();
    // The placement is set before the lamp joins the layer, the preset after it.
    lamp->m_placement = GaugeV3::Position(15.0f, 50.0f, 50.0f);
    root->AddMember(layer, lamp);
    lamp->ApplyPreset(style);
    return Finish(std::move(root));
}

CAtomImageState::CAtomImageState()
{
    m_styleCount = 3;
}

GDataRoot* CAtomImageState::Create(int width, int height, int style)
{
    // The layer is centred on a 100-unit grid, 15 + 70 + 15 both ways.
    return BuildStyledFirst<GMbImageState>(width, height, style, {15, 15, 70, 70});
}

CAtomImageBtn::CAtomImageBtn()
{
    m_styleCount = 9;
}

GDataRoot* CAtomImageBtn::Create(int width, int height, int style)
{
    return BuildStyledFirst<GMbImageBtnEx>(width, height, style, {15, 15, 70, 70});
}

CAtomKnob::CAtomKnob()
{
    m_styleCount = 3;
}

GDataRoot* CAtomKnob::Create(int width, int height, int style)
{
    return BuildStyledFirst<GMbKnob>(width, height, style, {10, 10, 80, 80});
}

CAtomImageKnob::CAtomImageKnob()
{
    // Styles 0 to 15 reach the element directly as presets, with no swap in between.
    m_styleCount = 16;
}

GDataRoot* CAtomImageKnob::Create(int width, int height, int style)
{
    return BuildStyledFirst<GMbImageKnob>(width, height, style, {10, 10, 80, 80});
}
