/*
 * Edits a layer through a table of number rows plus a position control and two orientation boxes.
 * The position control holds the working rectangle: typed values go into it first, and the layer's
 * rectangle is written from it. Typed edits and box clicks end in Apply, while drag messages go
 * through m_drag, which must be started before it gets ticks and an end. LoadMore fills the
 * controls from the layer and StoreMore writes the rectangle and orientation back.
 */
#include "settings/PageLayer.h"

#include "model/GDataRoot.h"
#include "settings/PageMakers.h"

#include <cmath>

namespace {

using GGauge::GGroupLayer;
using Row = Rows<GGroupLayer>;

// In the order X, Y, width, height. The same index is used for the position control's m_rect, so
// the two orders must stay alike.
constexpr int kRectEdits[4] = {257, 258, 259, 260};

// The scale starts at -20 and spans 120, so it ends at 100; the span is a length, not the upper
// end.
GGauge::GObject* SampleLayer(GGauge::GDataRoot& root, int)
{
    auto* layer = new GGroupLayer;
    root.AddLayer(layer);
    layer->m_rect = Gdiplus::RectF(5.5f, 10.5f, 80.5f, 70.5f);
    layer->m_startAngle = 45;
    layer->m_sweep = 270;
    layer->m_valueMin = -20;
    layer->m_valueSpan = 120;
    layer->m_majorTickCount = 7;
    layer->m_orientation = 0;
    return layer;
}

// The rectangle is shown by its edits and written from the position
// control, which keeps it to more places than the edits show.
PageRow<GGroupLayer> RectEdit(int id, float Gdiplus::RectF::*part)
{
    // The member pointer is captured by value because the row goes on using it after this function
    // has returned.
    return Row::Number(id, [part](GGroupLayer& l) -> float& { return l.m_rect.*part; }, Limits(1)).StoredByPage();
}

const PageTable<GGroupLayer> kLayerPage = {
    .templateId = CDlgSetting_Layer::kTemplate,
    .rows =
        {
            RectEdit(257, &Gdiplus::RectF::X),
            RectEdit(258, &Gdiplus::RectF::Y),
            RectEdit(259, &Gdiplus::RectF::Width),
            RectEdit(260, &Gdiplus::RectF::Height),
            Row::Number(267, &GGroupLayer::m_majorTickCount, Limits(0).Clamp(2, 360).Slider(100, 6, 16)),
            Row::Number(263, &GGroupLayer::m_startAngle, Limits(0).Clamp(-360, 360).Slider(100, 0, 360)),
            Row::Number(264, &GGroupLayer::m_sweep, Limits(0).Clamp(-360, 360).Slider(100, 90, 360)),
            Row::Number(265, &GGroupLayer::m_valueMin, Limits(1)),
            Row::Number(266, &GGroupLayer::m_valueSpan, Limits(1)),
        },
    // A span of 0 maps every value to the same place.
    .validators = {[](const GGroupLayer& layer) { return layer.m_valueSpan != 0; }},
    .sample = &SampleLayer,
};

// The setter that m_drag is built with; it touches the rectangle and nothing else in the layer.
void WriteRect(GGroupLayer& layer, const Gdiplus::RectF& rect)
{
    layer.m_rect = rect;
}

// Converting a float that does not fit an int is undefined, so NaN, infinities and sizes from 1e9
// up give 0. Other values lose their fraction: 199.9 becomes 199.
int WholeOrZero(float v)
{
    return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int>(v) : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgSetting_Layer, CBoundPage<GGauge::GGroupLayer>)
ON_MESSAGE(WM_POSITION_DRAG_START, &CDlgSetting_Layer::OnDragStart)
ON_MESSAGE(WM_POSITION_CHANGING, &CDlgSetting_Layer::OnPositionChanging)
ON_MESSAGE(WM_POSITION_CHANGED, &CDlgSetting_Layer::OnPositionChanged)
ON_BN_CLICKED(CDlgSetting_Layer::kHorizontalBox, &CDlgSetting_Layer::OnHorizontalClicked)
ON_BN_CLICKED(CDlgSetting_Layer::kVerticalBox, &CDlgSetting_Layer::OnVerticalClicked)
END_MESSAGE_MAP()

CDlgSetting_Layer::CDlgSetting_Layer() : CBoundPage(kLayerPage), m_drag(&WriteRect) {}

BOOL CDlgSetting_Layer::OnInitDialog()
{
    CBoundPage::OnInitDialog();
    m_position.Create(this, PlaceholderRect(206), kPositionId);
    helper::SetArrowCursor();
    m_repaintList.insert(m_repaintList.begin(), &m_position);
    ShowOrientation(m_horizontal);
    return TRUE;
}

// Null when nothing is selected or the selection is not a layer, so callers have to test it.
GGauge::GGroupLayer* CDlgSetting_Layer::SelectedLayer() const
{
    return dynamic_cast<GGauge::GGroupLayer*>(page_binding::RegistrySelection());
}

Gdiplus::RectF CDlgSetting_Layer::PositionRect() const
{
    return Gdiplus::RectF(m_position.m_rect[0], m_position.m_rect[1], m_position.m_rect[2], m_position.m_rect[3]);
}

void CDlgSetting_Layer::ShowRect(const Gdiplus::RectF& rect)
{
    CFloatEdit* edits[4] = {};
    for (int i = 0; i < 4; ++i)
        if (RowControl* c = ControlOf(kRectEdits[i]))
            edits[i] = c->number;
    LoadRectToFloatEdits(edits, rect);
}

// Checks exactly one of the two boxes. Callers pass 0 or 1, since the click handlers compare
// m_horizontal with those values.
void CDlgSetting_Layer::ShowOrientation(int horizontal)
{
    m_horizontal = horizontal;
    SetBoxChecked(this, kHorizontalBox, horizontal != 0);
    SetBoxChecked(this, kVerticalBox, horizontal == 0);
}

void CDlgSetting_Layer::LoadMore(GGauge::GGroupLayer& layer)
{
    // A layer without a root gives an empty rectangle, and so a reference size of 0 by 0.
    GGauge::GDataRoot* root = layer.GetRoot();
    const Gdiplus::RectF bounds = root ? root->GetBounds() : Gdiplus::RectF();
    m_position.m_nRefWidth = WholeOrZero(bounds.Width);
    m_position.m_nRefHeight = WholeOrZero(bounds.Height);
    m_position.SetPosition(layer.m_rect.X, layer.m_rect.Y, layer.m_rect.Width, layer.m_rect.Height);
    m_position.UpdateLayout();
    // Orientations 0 and 1 lay linear elements out horizontally, 2 and 3
    // vertically; any other value leaves the boxes as they are.
    if (layer.m_orientation == 0 || layer.m_orientation == 1)
        ShowOrientation(1);
    else if (layer.m_orientation == 2 || layer.m_orientation == 3)
        ShowOrientation(0);
}

void CDlgSetting_Layer::StoreMore(GGauge::GGroupLayer& layer)
{
    layer.m_rect = PositionRect();
    // The layer keeps its own orientation (1 and 3 included) unless the
    // boxes now say the other direction.
    const bool horizontal = layer.m_orientation == 0 || layer.m_orientation == 1;
    const bool vertical = layer.m_orientation == 2 || layer.m_orientation == 3;
    // Orientation 3 with the vertical box chosen fits neither branch and stays 3; with the
    // horizontal box chosen it becomes 0. A value outside 0 to 3 counts as neither direction and
    // is replaced by 0 or 2.
    if (m_horizontal && !horizontal)
        layer.m_orientation = 0;
    else if (!m_horizontal && !vertical)
        layer.m_orientation = 2;
}

// The two drag modes pass the rectangle straight to m_drag; any other mode applies the whole page.
// Without a selected layer nothing happens.
void CDlgSetting_Layer::ApplyLayout(int mode)
{
    GGauge::GGroupLayer* layer = SelectedLayer();
    if (!layer)
        return;
    switch (mode) {
    case 0: m_drag.End(*layer, PositionRect()); break;
    case 1: m_drag.Drag(*layer, PositionRect()); break;
    default: Apply(); break;
    }
}

LRESULT CDlgSetting_Layer::OnFloatValueChanged(WPARAM wParam, LPARAM lParam)
{
    const auto* value = reinterpret_cast<const double*>(wParam);
    auto* edit = reinterpret_cast<CWnd*>(lParam);
    for (int i = 0; i < 4; ++i) {
        RowControl* c = ControlOf(kRectEdits[i]);
        if (c && edit && c->number == edit && value) {
            // Only the typed part is replaced; the other three come from the position control, not
            // from their rounded edits. Typing in edit 259 changes r[2], the width.
            float r[4] = {m_position.m_rect[0], m_position.m_rect[1], m_position.m_rect[2], m_position.m_rect[3]};
            r[i] = static_cast<float>(*value);
            m_position.SetPosition(r[0], r[1], r[2], r[3]);
        }
    }
    // Must follow SetPosition, because StoreMore reads the rectangle back from the position
    // control. An edit outside the rectangle matches nothing in the loop and comes here directly.
    ApplyLayout(2);
    return 0;
}

LRESULT CDlgSetting_Layer::OnDragStart(WPARAM, LPARAM)
{
    if (GGauge::GGroupLayer* layer = SelectedLayer())
        m_drag.Start(*layer);
    return 0;
}

// The message's four floats only refresh the edits; the drag itself takes its rectangle from the
// position control.
LRESULT CDlgSetting_Layer::OnPositionChanging(WPARAM wParam, LPARAM)
{
    if (const auto* r = reinterpret_cast<const float*>(wParam))
        ShowRect(Gdiplus::RectF(r[0], r[1], r[2], r[3]));
    ApplyLayout(1);
    return 0;
}

LRESULT CDlgSetting_Layer::OnPositionChanged(WPARAM wParam, LPARAM)
{
    if (const auto* r = reinterpret_cast<const float*>(wParam))
        ShowRect(Gdiplus::RectF(r[0], r[1], r[2], r[3]));
    ApplyLayout(0);
    return 0;
}

void CDlgSetting_Layer::OnHorizontalClicked()
{
    // Clicking the box that is already chosen returns before ApplyLayout, so it makes no edit.
    if (m_horizontal == 1) {
        ShowOrientation(1); // a skinned box keeps its state; a plain one is set back
        return;
    }
    ShowOrientation(1);
    ApplyLayout(2);
}

void CDlgSetting_Layer::OnVerticalClicked()
{
    if (m_horizontal == 0) {
        ShowOrientation(0);
        return;
    }
    // Sets m_horizontal before the page is applied, as StoreMore decides by it. A layer of
    // orientation 0 becomes 2 this way.
    ShowOrientation(0);
    ApplyLayout(2);
}

CDlgSettingBase* NewLayerPage()
{
    return new CDlgSetting_Layer;
}
