#pragma once
// The option thumbnails of the element pages, drawn one way: each option is a
// white cell in which a sample element of the edited kind, set up for that
// option, is drawn on a sample layer with its own pixel rectangle, with an
// optional guide line or arc before or after it; or a sample that is a whole
// layer of its own (a plot) fills the cell. The user's-own-picture cell
// (id -10) and "none" cells are the toolkit's pictures. A provider is this
// class given its grid metrics, its option ids in display order, the sample
// layer's set-up and the sample element; most pages' providers are thin
// subclasses that pass those.

#include "model/GGroupLayer.h"
#include "widgets/OptionPicker.h"

#include <functional>
#include <vector>

namespace GGauge {
class GMember;
}

class CFuncElementOptions : public CSelectOnePicture {
public:
    struct Grid {
        int margin = 10;
        int columns = 4;
        int cellWidth = 76;
        int cellHeight = 68;
        int pictureWidth = 60;
        int pictureHeight = 60;
    };
    // Sets the sample layer up for option `id` in a w x h cell (pixel
    // rectangle, orientation, angles, tick count).
    using LayerSetup = std::function<void(GGauge::GGroupLayerEx& layer, int id, int w, int h)>;
    // The sample element for option `id`.
    // Returns a new object; the caller owns it.
    using SampleElement = std::function<GGauge::GMember*(int id)>;
    // When a guide is drawn: on the white cell before high-quality smoothing
    // is switched on, just before the element, or over it.
    enum class GuideOrder { BeforeSmoothing, BeforeElement, AfterElement };
    using Guide = std::function<void(Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer, int w, int h)>;
    // A guide that depends on the option (an arc at the option's radius).
    using OptionGuide =
        std::function<void(Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer, int id, int w, int h)>;

    // Draws the sample of option `id` into the whole w x h cell, for samples
    // that are a layer of their own (a plot) rather than an element on the
    // sample layer.
    using CellSample = std::function<void(Gdiplus::Graphics* g, int id, int w, int h)>;

    static constexpr int kUserPictureOption = -10;

    CFuncElementOptions(const Grid& grid, std::vector<int> ids, LayerSetup layer, SampleElement element);
    CFuncElementOptions(const Grid& grid, std::vector<int> ids, CellSample cell);

    // Adds a guide drawn at `order` for every option.
    CFuncElementOptions& WithGuide(GuideOrder order, Guide guide);
    CFuncElementOptions& WithOptionGuide(GuideOrder order, OptionGuide guide);
    // Option `id` shows the "none" picture.
    CFuncElementOptions& WithNoneOption(int id);

    // The requested option (or all for SELECT_ONE_ALL); a key that is no
    // option appends nothing.
    void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                     int key) override;

    const std::vector<int>& OptionIds() const { return m_ids; }

private:
    std::vector<int> m_ids;
    std::vector<int> m_noneIds;
    LayerSetup m_layerSetup;
    SampleElement m_element;
    CellSample m_cell;
    GuideOrder m_guideOrder = GuideOrder::AfterElement;
    OptionGuide m_guide;
};
