/*
 * Edits a plot layer's rectangle, grid, backgrounds and, on a time plot, move direction, with one
 * class template for both layer classes. Most rows read and write the engine's fields directly,
 * but the rectangle is held by the position control: LoadMore fills it, the four edits mirror it,
 * and StoreMore or the drag helper writes it to the layer. Messages from the control arrive in
 * OnWndMsg and typed numbers in OnFloatValueChanged; both lead to ApplyLayout, which picks between
 * drag, end of drag and plain apply.
 */
#include "settings/PagePlotLayer.h"

#include "model/GDataRoot.h"
#include "model/PlotMembers.h"
#include "settings/PageMakers.h"
#include "settings/PlotOptions.h"

#include <cmath>

namespace {

using GGauge::VNPlotLayer;
using GGauge::VNXYPlotLayer;

// The order is x, y, width, height, the same as in m_rect, so one index serves both. The ids must
// match the RectEdit rows of the table.
constexpr int kRectEdits[4] = {257, 258, 259, 260};

template <class L>
GGauge::GObject* SamplePlotLayer(GGauge::GDataRoot& root, int)
{
    auto* layer = new L;
    root.AddLayer(layer);
    root.AddMember(layer, new GGauge::VNMbPlotAxesX);
    root.AddMember(layer, new GGauge::VNMbPlotAxesY);
    GaugeV3::GPlotControl& c = layer->Control();
    static_cast<Gdiplus::RectF&>(c.m_plotArea) = Gdiplus::RectF(10.5f, 20.5f, 70.5f, 55.5f);
    c.m_backColor1 = 0xFF203040;
    c.m_backColor2 = 0xFF506070;
    c.m_backFillType = 4;
    c.m_plotColor1 = 0xFFE0E8F0;
    c.m_plotColor2 = 0xFF90A0B0;
    c.m_plotFillType = 6;
    c.m_gridStyle = 2;
    c.m_gridColor = 0xFF3060C0;
    c.m_gridWidth = 0.7;
    c.m_mirrored = 1;
    return layer;
}

// Returns a reference, so a row accessor that hands out one of its fields lets the row write
// straight into the layer.
template <class L>
GaugeV3::GPlotControl& Engine(L& layer)
{
    return layer.Control();
}

// The rectangle is shown by its edits and written from the position
// control, which keeps it to more places than the edits show.
template <class L>
PageRow<L> RectEdit(int id, float Gdiplus::RectF::*part)
{
    // The spelled-out float& matters: a deduced return type would hand out a copy of the number
    // instead of the layer's own.
    return Rows<L>::Number(id, [part](L& l) -> float& { return Engine(l).m_plotArea.*part; }, Limits(1))
        .StoredByPage();
}

// A background panel over the engine's two colours and fill type.
template <class L>
PageRow<L> EngineFill(int id, Gdiplus::ARGB GaugeV3::GPlotControl::*color1,
                      Gdiplus::ARGB GaugeV3::GPlotControl::*color2, int GaugeV3::GPlotControl::*fillType)
{
    // The engine keeps two colours and a type rather than a FillHelper, so the row gets three
    // functions: read, write, and copy from layer to layer. They capture the member pointers by
    // value because the row outlives this call.
    return Rows<L>::BackgroundWith(
        id,
        [=](L& l) {
            // Three fields are carried over; the rest of the helper stays as constructed and is
            // not written back.
            GGauge::FillHelper fill;
            fill.m_color1 = Engine(l).*color1;
            fill.m_color2 = Engine(l).*color2;
            fill.m_fillType = Engine(l).*fillType;
            return fill;
        },
        [=](L& l, const GGauge::FillHelper& fill) {
            Engine(l).*color1 = fill.m_color1;
            Engine(l).*color2 = fill.m_color2;
            Engine(l).*fillType = fill.m_fillType;
        },
        [=](L& to, L& from) {
            Engine(to).*color1 = Engine(from).*color1;
            Engine(to).*color2 = Engine(from).*color2;
            Engine(to).*fillType = Engine(from).*fillType;
        });
}

// The rows of both layer classes; only a time plot has a move direction.
template <class L>
PageTable<L> MakePlotLayerTable(bool timePlot)
{
    using Row = Rows<L>;
    using Page = CDlgSetting_PlotLayerOf<L>;
    using GaugeV3::GPlotControl;
    PageTable<L> table{
        .templateId = Page::kTemplate,
        .rows =
            {
                RectEdit<L>(257, &Gdiplus::RectF::X),
                RectEdit<L>(258, &Gdiplus::RectF::Y),
                RectEdit<L>(259, &Gdiplus::RectF::Width),
                RectEdit<L>(260, &Gdiplus::RectF::Height),
                Row::Picker(232, [](L& l) -> int& { return Engine(l).m_gridStyle; },
                            [](L&, const PageContext&) { return new CFuncPlotGridStyle; }),
                Row::Number(1014, [](L& l) -> double& { return Engine(l).m_gridWidth; },
                            Limits(1).Clamp(0.1, 50).Slider(50, 0.1, 3)),
                Row::Color(239, [](L& l) -> Gdiplus::ARGB& { return Engine(l).m_gridColor; }).WithControlId(1002),
                EngineFill<L>(246, &GPlotControl::m_plotColor1, &GPlotControl::m_plotColor2,
                              &GPlotControl::m_plotFillType),
                EngineFill<L>(245, &GPlotControl::m_backColor1, &GPlotControl::m_backColor2,
                              &GPlotControl::m_backFillType),
            },
        // The move label and picker belong to time plots.
        .rules = {{.ids = {Page::kMoveLabel, Page::kMovePicker},
                   .effect = RuleEffect::Shown,
                   .holds = [](const RuleView<L>& v) {
                       // The element is tested first, so with none the rule simply does not hold.
                       // An XY layer has another type id and fails the second test.
                       return v.element && v.element->m_typeId == GGauge::GT_PLOT_LAYER;
                   }}},
        .sample = &SamplePlotLayer<L>,
    };
    // Index 5 lies after the four rectangle rows and the grid style row, and before the grid
    // width. Adding or moving rows ahead of that point means changing the number.
    if (timePlot)
        table.rows.insert(table.rows.begin() + 5,
                          Row::Picker(Page::kMovePicker, [](L& l) -> int& { return Engine(l).m_mirrored; },
                                      [](L&, const PageContext&) { return new CFuncPlotMove; }));
    return table;
}

// Declared without a general body, so a further layer class needs its own specialisation before
// its page can be built.
template <class L>
const PageTable<L>& PlotLayerTable();

template <>
const PageTable<VNPlotLayer>& PlotLayerTable<VNPlotLayer>()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid for every page.
    static const PageTable<VNPlotLayer> table = MakePlotLayerTable<VNPlotLayer>(true);
    return table;
}

template <>
const PageTable<VNXYPlotLayer>& PlotLayerTable<VNXYPlotLayer>()
{
    static const PageTable<VNXYPlotLayer> table = MakePlotLayerTable<VNXYPlotLayer>(false);
    return table;
}

// Serves both layer classes, as an XY layer converts to VNPlotLayer.
void WriteRect(VNPlotLayer& layer, const Gdiplus::RectF& rect)
{
    static_cast<Gdiplus::RectF&>(layer.Control().m_plotArea) = rect;
}

int WholeOrZero(float v)
{
    // Converting a float outside the range of int is undefined, so NaN, infinities and magnitudes
    // from 1e9 up give 0. Other values lose their fraction: 640.7 becomes 640.
    return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int>(v) : 0;
}

} // namespace

template <class L>
CDlgSetting_PlotLayerOf<L>::CDlgSetting_PlotLayerOf()
    : CBoundPage<L>(PlotLayerTable<L>()), m_drag([](L& layer, const Gdiplus::RectF& rect) { WriteRect(layer, rect); })
{
}

template <class L>
BOOL CDlgSetting_PlotLayerOf<L>::OnInitDialog()
{
    CBoundPage<L>::OnInitDialog();
    m_position.Create(this, this->PlaceholderRect(206), kPositionId);
    helper::SetArrowCursor();
    // The list gets the address of a member, placed ahead of whatever it already holds.
    this->m_repaintList.insert(this->m_repaintList.begin(), &m_position);
    return TRUE;
}

template <class L>
L* CDlgSetting_PlotLayerOf<L>::SelectedLayer() const
{
    // The result is null when nothing is selected or the selection is of another class, so callers
    // must test it.
    return dynamic_cast<L*>(page_binding::RegistrySelection());
}

template <class L>
Gdiplus::RectF CDlgSetting_PlotLayerOf<L>::PositionRect() const
{
    return Gdiplus::RectF(m_position.m_rect[0], m_position.m_rect[1], m_position.m_rect[2], m_position.m_rect[3]);
}

template <class L>
void CDlgSetting_PlotLayerOf<L>::ShowRect(const Gdiplus::RectF& rect)
{
    // An id without a control leaves a null in its slot, which keeps the other edits at their own
    // index.
    CFloatEdit* edits[4] = {};
    for (int i = 0; i < 4; ++i)
        if (RowControl* c = this->ControlOf(kRectEdits[i]))
            edits[i] = c->number;
    LoadRectToFloatEdits(edits, rect);
}

template <class L>
void CDlgSetting_PlotLayerOf<L>::LoadMore(L& layer)
{
    // The plot covers the whole gauge: the reference is the layer's pixel
    // rectangle.
    Gdiplus::RectF pixels;
    layer.GetPixelRect(&pixels);
    // The reference size is set before the rectangle, so the control already has it when
    // SetPosition is called.
    m_position.m_nRefWidth = WholeOrZero(pixels.Width);
    m_position.m_nRefHeight = WholeOrZero(pixels.Height);
    const Gdiplus::RectF& area = layer.Control().m_plotArea;
    m_position.SetPosition(area.X, area.Y, area.Width, area.Height);
    m_position.UpdateLayout();
}

template <class L>
void CDlgSetting_PlotLayerOf<L>::StoreMore(L& layer)
{
    // All four parts are written together from the control, even if just one of them was edited.
    WriteRect(layer, PositionRect());
}

template <class L>
void CDlgSetting_PlotLayerOf<L>::ApplyLayout(int mode)
{
    L* layer = SelectedLayer();
    // Without a matching layer nothing is written, and Apply is not reached either.
    if (!layer)
        return;
    // Mode 0 ends a drag, 1 is a step within it, and any other value, such as the 2 sent after a
    // typed number, is a plain apply.
    switch (mode) {
    case 0: m_drag.End(*layer, PositionRect()); break;
    case 1: m_drag.Drag(*layer, PositionRect()); break;
    default: this->Apply(); break;
    }
}

template <class L>
LRESULT CDlgSetting_PlotLayerOf<L>::OnFloatValueChanged(WPARAM wParam, LPARAM lParam)
{
    const auto* value = reinterpret_cast<const double*>(wParam);
    auto* edit = reinterpret_cast<CWnd*>(lParam);
    for (int i = 0; i < 4; ++i) {
        RowControl* c = this->ControlOf(kRectEdits[i]);
        // An edit outside the rectangle matches no index, leaves the position alone and still
        // reaches the apply below.
        if (c && edit && c->number == edit && value) {
            // The other three parts come from the control, not from their edits, so they keep
            // their precision: with 10.26, 20, 70, 55 and a typed width of 60, the result is
            // 10.26, 20, 60, 55.
            float r[4] = {m_position.m_rect[0], m_position.m_rect[1], m_position.m_rect[2], m_position.m_rect[3]};
            r[i] = static_cast<float>(*value);
            m_position.SetPosition(r[0], r[1], r[2], r[3]);
        }
    }
    ApplyLayout(2);
    return 0;
}

template <class L>
BOOL CDlgSetting_PlotLayerOf<L>::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_POSITION_DRAG_START && message != WM_POSITION_CHANGING && message != WM_POSITION_CHANGED)
        return CBoundPage<L>::OnWndMsg(message, wParam, lParam, pResult);
    if (message == WM_POSITION_DRAG_START) {
        // The start is recorded before any change to the rectangle; with no layer selected the
        // message is still consumed.
        if (L* layer = SelectedLayer())
            m_drag.Start(*layer);
    } else {
        // The message carries the address of four floats: x, y, width, height. If it is null the
        // edits stay as they are, but the layout is still applied from the control.
        if (const auto* r = reinterpret_cast<const float*>(wParam))
            ShowRect(Gdiplus::RectF(r[0], r[1], r[2], r[3]));
        ApplyLayout(message == WM_POSITION_CHANGED ? 0 : 1);
    }
    if (pResult)
        *pResult = 0;
    // TRUE marks the message as handled, so the base class does not see the three position
    // messages.
    return TRUE;
}

// The member bodies are defined here rather than in a header, so each layer class must be
// instantiated here, after them, for other files to link to its page.
template class CDlgSetting_PlotLayerOf<VNPlotLayer>;
template class CDlgSetting_PlotLayerOf<VNXYPlotLayer>;

CDlgSettingBase* NewPlotLayerPage()
{
    return new CDlgSetting_PlotLayer;
}

CDlgSettingBase* NewXYPlotLayerPage()
{
    return new CDlgSetting_XYPlotLayer;
}
