/*
 * Renders option thumbnails, each on a bitmap of its own, and appends pictures and ids in step.
 * The constructors and the chainable With calls store the ids and callbacks; RenderItems then
 * fills each cell in one of four ways: the user's picture, a none picture, a cell sample, or an
 * element on the sample layer. An option whose bitmap or graphics cannot be made is skipped.
 */
#include "settings/ElementOptions.h"

#include "model/GMember.h"
#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Graphics.h"

#include <algorithm>
#include <memory>

CFuncElementOptions::CFuncElementOptions(const Grid& grid, std::vector<int> ids, LayerSetup layer,
                                         SampleElement element)
    : m_ids(std::move(ids)), m_layerSetup(std::move(layer)), m_element(std::move(element))
{
    m_margin = grid.margin;
    m_columns = grid.columns;
    m_cellWidth = grid.cellWidth;
    m_cellHeight = grid.cellHeight;
    m_pictureWidth = grid.pictureWidth;
    m_pictureHeight = grid.pictureHeight;
}

CFuncElementOptions::CFuncElementOptions(const Grid& grid, std::vector<int> ids, CellSample cell)
    : CFuncElementOptions(grid, std::move(ids), nullptr, nullptr)
{
    // RenderItems tests m_cell before the element path, so the null set-up and element passed
    // above are not consulted.
    m_cell = std::move(cell);
}

CFuncElementOptions& CFuncElementOptions::WithGuide(GuideOrder order, Guide guide)
{
    // An empty guide must stay empty: wrapped in the lambda it would test as set, and calling it
    // would throw.
    if (!guide)
        return WithOptionGuide(order, nullptr);
    return WithOptionGuide(order, [guide = std::move(guide)](Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer,
                                                              int, int w, int h) { guide(g, layer, w, h); });
}

CFuncElementOptions& CFuncElementOptions::WithOptionGuide(GuideOrder order, OptionGuide guide)
{
    // One guide is kept, so a second call replaces the first together with its order.
    m_guideOrder = order;
    m_guide = std::move(guide);
    return *this;
}

CFuncElementOptions& CFuncElementOptions::WithNoneOption(int id)
{
    m_noneIds.push_back(id);
    return *this;
}

void CFuncElementOptions::RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int w, int h,
                                      int key)
{
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    // One layer serves every option of the call and keeps its state between them, so a set-up must
    // assign whatever differs from option to option.
    GGauge::GGroupLayerEx layer;
    for (int id : m_ids) {
        if (key != SELECT_ONE_ALL && key != id)
            continue;
        auto picture = std::make_unique<GPictureHolder>();
        if (!picture->CreateBitmap(nullptr, w, h))
            continue;
        std::unique_ptr<Gdiplus::Graphics> g(picture->CreateGraphics(Gdiplus::SmoothingModeDefault));
        if (!g)
            continue;
        g->FillRectangle(&white, 0, 0, w, h);
        auto guide = [&](GuideOrder when) {
            if (m_guide && m_guideOrder == when)
                m_guide(g.get(), layer, id, w, h);
        };
        guide(GuideOrder::BeforeSmoothing);
        g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        if (id == kUserPictureOption) {
            DrawCustomPictureOption(g.get(), w, h);
        } else if (std::find(m_noneIds.begin(), m_noneIds.end(), id) != m_noneIds.end()) {
            DrawEmptyOptionPicture(g.get(), w, h);
        } else if (m_cell) {
            guide(GuideOrder::BeforeElement);
            m_cell(g.get(), id, w, h);
            guide(GuideOrder::AfterElement);
        } else {
            if (m_layerSetup)
                m_layerSetup(layer, id, w, h);
            guide(GuideOrder::BeforeElement);
            std::unique_ptr<GGauge::GMember> element(m_element ? m_element(id) : nullptr);
            if (element) {
                element->SetLayer(&layer);
                element->Draw(g.get());
            }
            guide(GuideOrder::AfterElement);
        }
        g.reset();
        // Picture and id are appended together to keep the two vectors parallel; release() hands
        // the bitmap to the receiver.
        pictures.push_back(picture.release());
        ids.push_back(id);
    }
}
