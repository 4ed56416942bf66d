/*
 * Draws the picker thumbnails for plot settings. The grid, axis and channel pickers build a
 * temporary SamplePlot for each option, adjust its settings and call the layer's own Draw, so a
 * cell shows what the plot code really renders. Settings and children must be in place before that
 * call. The move picker has no plot to draw; it overrides RenderItems and cuts its cells from the
 * two halves of one picture.
 */
#include "settings/PlotOptions.h"

#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "platform/gdiplus/Graphics.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"

#include <memory>

using GGauge::VNGlotLayerEx;
using GGauge::VNMbPlotAxesX;
using GGauge::VNMbPlotAxesY;
using GGauge::VNMbPlotChannel;

namespace {

// The grids differ only in their column count; the eight grid styles fill two rows of four.
constexpr CFuncElementOptions::Grid kPlotGrid4{10, 4, 86, 78, 70, 70};
constexpr CFuncElementOptions::Grid kPlotGrid3{10, 3, 86, 78, 70, 70};
constexpr CFuncElementOptions::Grid kPlotGrid2{10, 2, 86, 78, 70, 70};

// A thumbnail plot filling the w x h cell on a white background, with an X
// and a Y axis over 0..100.
struct SamplePlot {
    // The struct never deletes the axes. They are handed to the layer in the constructor, and x
    // and y remain only as shortcuts to their settings, to be used while the layer lives.
    VNGlotLayerEx layer;
    VNMbPlotAxesX* x = new VNMbPlotAxesX;
    VNMbPlotAxesY* y = new VNMbPlotAxesY;

    SamplePlot(int w, int h, const Gdiplus::RectF& plotArea)
    {
        layer.m_pixelRect = Gdiplus::RectF(0, 0, float(w), float(h));
        GaugeV3::GPlotControl& c = layer.Control();
        // The cast assigns just the rectangle part of m_plotArea. The callers' values count on a
        // scale of 100, not in pixels: 6 + 88 + 6 = 100, whatever the cell's size.
        static_cast<Gdiplus::RectF&>(c.m_plotArea) = plotArea;
        c.m_backColor1 = 0xFFFFFFFF;
        c.m_backFillType = 0;
        for (GaugeV3::GPlotAxisSettings* axis : {&x->m_settings, &y->m_settings}) {
            axis->m_rangeStart = 0;
            axis->m_rangeSpan = 100;
        }
        layer.AppendChild(x);
        layer.AppendChild(y);
    }
    // Gives both axes the same division; call it before Draw.
    void Divide(int majors, int minors)
    {
        for (GaugeV3::GPlotAxisSettings* axis : {&x->m_settings, &y->m_settings}) {
            axis->m_majorCount = majors;
            axis->m_minorCount = minors;
        }
    }
};

} // namespace

CFuncPlotGridStyle::CFuncPlotGridStyle()
    : CFuncElementOptions(kPlotGrid4, {0, 1, 2, 3, 4, 5, 6, 7}, [](Gdiplus::Graphics* g, int id, int w, int h) {
          SamplePlot plot(w, h, Gdiplus::RectF(6, 6, 88, 88));
          GaugeV3::GPlotControl& c = plot.layer.Control();
          c.m_plotFillType = 3;
          c.m_plotColor1 = 0xFFFFFFFF;
          c.m_plotColor2 = 0xFFFFFFBE;
          c.m_gridStyle = id;
          plot.Divide(3, 1);
          plot.layer.Draw(g);
      })
{
    // Style 7 is the choice without a grid; the axis and channel thumbnails below set it to keep
    // grid lines out of their pictures.
    WithNoneOption(7);
}

// Sets the layout fields itself and passes no drawing callback, since RenderItems makes the cells.
CFuncPlotMove::CFuncPlotMove()
{
    m_margin = 10;
    m_columns = 2;
    m_cellWidth = 88;
    m_cellHeight = 45;
    m_pictureWidth = 70;
    m_pictureHeight = 40;
}

// Renders all options for SELECT_ONE_ALL, otherwise just the one equal to key. Pictures and ids
// grow together, so equal indexes belong together; an option whose bitmap or graphics fails is
// left out of both lists.
void CFuncPlotMove::RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int w, int h, int key)
{
    std::unique_ptr<Gdiplus::Bitmap> strip(LoadPngResourceChecked(IDB_PLOT_MOVE_DIRECTION));
    // Without the strip both sizes are 0 and the cells are still delivered, only without a
    // drawing. An odd width loses its last column: 141 gives halves of 70.
    const int halfWidth = strip ? int(strip->GetWidth()) / 2 : 0;
    const int stripHeight = strip ? int(strip->GetHeight()) : 0;
    for (int id : m_ids) {
        if (key != SELECT_ONE_ALL && key != id)
            continue;
        auto picture = std::make_unique<GPictureHolder>();
        if (!picture->CreateBitmap(nullptr, w, h))
            continue;
        std::unique_ptr<Gdiplus::Graphics> g(picture->CreateGraphics(Gdiplus::SmoothingModeHighQuality));
        if (!g)
            continue;
        g->SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
        if (halfWidth > 0 && stripHeight > 0) {
            // Option 1 is the left half, option 0 the right one.
            Gdiplus::Bitmap half(halfWidth, stripHeight, Gdiplus::PixelFormat32bppARGB);
            {
                // The inner block ends this Graphics before the half is used as a source image, so
                // the copy is complete and the bitmap is no longer held for drawing.
                Gdiplus::Graphics cut(&half);
                cut.DrawImage(strip.get(), 0, 0, id == 1 ? 0 : halfWidth, 0, halfWidth, stripHeight,
                              Gdiplus::UnitPixel);
            }
            DrawImageKeepAspect(0, 0, w, h, g.get(), &half);
        }
        // The Graphics draws on the holder's bitmap, so it must go before the holder is released
        // into the list as a raw pointer.
        g.reset();
        pictures.push_back(picture.release());
        ids.push_back(id);
    }
}

CFuncPlotAxesPlacement::CFuncPlotAxesPlacement(int yAxis)
    : CFuncElementOptions(kPlotGrid3, {2, 1, 0}, [yAxis](Gdiplus::Graphics* g, int id, int w, int h) {
          // The free space lies across the shown axis: a Y axis has 25 on its left and right, an X
          // axis 25 above and below, leaving room for the ticks at any of the three placements.
          SamplePlot plot(w, h, yAxis ? Gdiplus::RectF(25, 10, 50, 80) : Gdiplus::RectF(10, 25, 80, 50));
          GaugeV3::GPlotControl& c = plot.layer.Control();
          c.m_plotColor1 = 0xA062A0F3;
          c.m_plotFillType = 0;
          c.m_gridStyle = 7;
          plot.Divide(3, 1);
          for (GaugeV3::GPlotAxisSettings* axis : {&plot.x->m_settings, &plot.y->m_settings}) {
              axis->m_majorTickLength = 8;
              axis->m_minorTickLength = 4;
              axis->m_axisOffset = 0;
              axis->m_tickColor = 0xFF000000;
              axis->m_fontColor = 0xFF000000;
              axis->m_showLabels = 0;
          }
          // Only the page's own axis, at the option's place.
          GaugeV3::GPlotAxisSettings& own = yAxis ? plot.y->m_settings : plot.x->m_settings;
          // References, not copies: the changes below must reach the axes that the layer draws.
          GaugeV3::GPlotAxisSettings& other = yAxis ? plot.x->m_settings : plot.y->m_settings;
          own.m_placement = id;
          other.m_showAxis = 0;
          plot.layer.Draw(g);
      })
{
}

CFuncPlotChannelStyle::CFuncPlotChannelStyle()
    : CFuncElementOptions(kPlotGrid2, {0, 1}, [](Gdiplus::Graphics* g, int id, int w, int h) {
          SamplePlot plot(w, h, Gdiplus::RectF(8, 8, 84, 84));
          GaugeV3::GPlotControl& c = plot.layer.Control();
          c.m_plotFillType = 11;
          c.m_gridStyle = 7;
          // The axes are only hidden; they stay in the layer with their range of 0 to 100.
          plot.x->m_settings.m_showAxis = 0;
          plot.y->m_settings.m_showAxis = 0;
          auto* channel = new VNMbPlotChannel;
          channel->m_settings.m_color = 0xB4408CF0;
          channel->m_settings.m_width = 2.0;
          channel->m_settings.m_name = L"Channel1";
          channel->m_settings.m_lineStyle = id;
          // The option selects the demo data as well as the line style, so both must handle a
          // newly added id.
          channel->FillDemoData(id);
          plot.layer.AppendChild(channel);
          plot.layer.Draw(g);
      })
{
}
