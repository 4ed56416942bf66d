/*
 * Builds the thermometer's property page from a table of control ids and fields, with a placement
 * picker that draws a simplified thermometer for each of its three options. Five kinds of change
 * message from the controls meet in OnControlChanged, which calls ApplyAll and through it the base
 * class's Apply. When the dialog opens, the page also paints the picture of the measures once into
 * a preview pane set over a placeholder control.
 */
#include "settings/PageThermometer.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/gdiplus/Pen.h"
#include "resources/PictureIds.h"
#include "settings/PageMakers.h"

#include <memory>

namespace {

using GGauge::GMbNeedleThermometer;
using Row = Rows<GMbNeedleThermometer>;

// Only the slider's upper end differs between the measures. Measure(30) slides from 0 to 30 but
// still accepts -500 to 500, so a stored 200 is not cut down to the slider's end.
constexpr NumberLimits Measure(double sliderHigh)
{
    return Limits(1).Clamp(-500, 500).Slider(110, 0, sliderHigh);
}

// Gives a value to each field that a row of the table below edits, border and both fills included.
GGauge::GObject* SampleThermometer(GGauge::GDataRoot& root, int)
{
    auto* thermometer = AddInOwnLayer<GMbNeedleThermometer>(root);
    thermometer->m_placement = 2;
    thermometer->m_offset = 3.5;
    thermometer->m_tubeWidth = 12.5;
    thermometer->m_bulbDiameter = 22.5;
    thermometer->m_topExtension = 6.5;
    thermometer->m_bulbDepth = 8.5;
    thermometer->m_border.m_style = 1;
    thermometer->m_border.m_width = 1.5f;
    thermometer->m_border.m_color = 0xFF503020;
    thermometer->m_valueFill.m_fillType = 1;
    thermometer->m_valueFill.m_color1 = 0xFFE02020;
    thermometer->m_valueFill.m_color2 = 0xFF801010;
    thermometer->m_tubeFill.m_fillType = 6;
    thermometer->m_tubeFill.m_color1 = 0xFFF0F0F0;
    thermometer->m_tubeFill.m_color2 = 0xFF90A0B0;
    return thermometer;
}

// The fills have no pictures: their placement is not written.
constexpr Row::BackgroundOptions kFill = {.colorOrder = 0, .noFill = true, .writesPlacement = false};

// Control ids are unique only within one dialog template: 255 is the tube fill here but the font
// on the label pages. The offset does not use Measure because its slider must also run below zero,
// from -55 to 55.
const PageTable<GMbNeedleThermometer> kThermometerPage = {
    .templateId = CDlgSetting_Needle_Line_Thermometer::kTemplate,
    .rows =
        {
            Row::Picker(232, &GMbNeedleThermometer::m_placement,
                        [](GMbNeedleThermometer&, const PageContext&) { return new CFuncLinearThermometerPlacement; }),
            Row::Number(230, &GMbNeedleThermometer::m_offset, Limits(1).Clamp(-500, 500).Slider(110, -55, 55)),
            Row::Number(231, &GMbNeedleThermometer::m_tubeWidth, Measure(50)),
            Row::Number(233, &GMbNeedleThermometer::m_topExtension, Measure(30)),
            Row::Number(237, &GMbNeedleThermometer::m_bulbDepth, Measure(30)),
            Row::Number(238, &GMbNeedleThermometer::m_bulbDiameter, Measure(50)),
            Row::Border(254, &GMbNeedleThermometer::m_border),
            Row::Background(256, &GMbNeedleThermometer::m_valueFill, kFill),
            Row::Background(255, &GMbNeedleThermometer::m_tubeFill, kFill),
        },
    .sample = &SampleThermometer,
};

} // namespace

CFuncLinearThermometerPlacement::CFuncLinearThermometerPlacement()
    : CFuncElementOptions(
          Grid{10, 3, 116, 80, 96, 75}, {2, 1, 0},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // Leaves 10 pixels above and 25 below the scale: a picture 75 high gets a scale from
              // 10 to 50, and the strip beneath it gives the bulb room.
              layer.m_pixelRect = Gdiplus::RectF(0, 10, float(w), float(h - 35));
              layer.m_orientation = 2;
              layer.m_majorTickCount = 5;
              layer.m_valueMin = 0;
              layer.m_valueSpan = 100;
          },
          [](int id) -> GGauge::GMember* {
              auto* thermometer = new GMbNeedleThermometer;
              thermometer->m_placement = id;
              // Equals m_valueMin + m_valueSpan, 0 + 100, so the column is filled to the top of
              // the scale.
              thermometer->m_value = 100;
              thermometer->m_tubeWidth = 40;
              thermometer->m_topExtension = 0;
              thermometer->m_bulbDepth = 0;
              thermometer->m_bulbDiameter = 60;
              thermometer->m_offset = 0;
              thermometer->m_border.m_style = 5;
              thermometer->m_border.m_width = 1;
              // The border and fill colours are all translucent, with alphas of 20, 64 and 80
              // hexadecimal, so the scale line drawn beneath them stays visible.
              thermometer->m_border.m_color = 0x20000000;
              thermometer->m_valueFill.m_fillType = 0;
              thermometer->m_valueFill.m_color1 = 0x64808080;
              thermometer->m_valueFill.m_color2 = 0x80808080;
              thermometer->m_tubeFill.m_fillType = 11;
              thermometer->m_tubeFill.m_color1 = 0x64808080;
              thermometer->m_tubeFill.m_color2 = 0x80808080;
              return thermometer;
          })
{
    // The scale line lies under the smoothed drawing, itself drawn plain.
    WithGuide(GuideOrder::BeforeSmoothing, [](Gdiplus::Graphics* g, GGauge::GGroupLayerEx&, int w, int h) {
        // The line runs to h - 10, 15 pixels past the end of the layer's scale, so it also passes
        // behind the bulb.
        Gdiplus::Pen pen(Gdiplus::Color(0xFF646464), 2);
        g->DrawLine(&pen, w / 2.0f, 10.0f, w / 2.0f, float(h - 10));
    });
}

// A message not listed here goes on to the base class, whose hooks end in the empty Apply. A
// control that reports changes by another message needs its own entry, or its edits are not
// recorded.
BEGIN_MESSAGE_MAP(CDlgSetting_Needle_Line_Thermometer, CBoundPage<GGauge::GMbNeedleThermometer>)
ON_MESSAGE(WM_COLOR_CHANGED, &CDlgSetting_Needle_Line_Thermometer::OnControlChanged)
ON_MESSAGE(WM_SELECT_ONE_CHANGED, &CDlgSetting_Needle_Line_Thermometer::OnControlChanged)
ON_MESSAGE(WM_FLOAT_VALUE_CHANGED, &CDlgSetting_Needle_Line_Thermometer::OnControlChanged)
ON_MESSAGE(WM_BACKGROUND_CHANGED, &CDlgSetting_Needle_Line_Thermometer::OnControlChanged)
ON_MESSAGE(WM_BORDER_CHANGED, &CDlgSetting_Needle_Line_Thermometer::OnControlChanged)
END_MESSAGE_MAP()

CDlgSetting_Needle_Line_Thermometer::CDlgSetting_Needle_Line_Thermometer() : CBoundPage(kThermometerPage) {}

void CDlgSetting_Needle_Line_Thermometer::ApplyAll()
{
    // The qualified name is essential: a plain Apply() would dispatch to this class's empty
    // override and record nothing.
    CBoundPage::Apply();
}

// The message arguments are not needed, because ApplyAll reads all the controls whichever one
// changed.
LRESULT CDlgSetting_Needle_Line_Thermometer::OnControlChanged(WPARAM, LPARAM)
{
    ApplyAll();
    return 0;
}

BOOL CDlgSetting_Needle_Line_Thermometer::OnInitDialog()
{
    // The base class sets up the dialog first; the preview is then created at the place of control
    // 239.
    CBoundPage::OnInitDialog();
    m_preview.m_background = 0xFFFFFFFF;
    // If the pane, the drawing surface, the picture or the canvas is unavailable, the drawing is
    // skipped and the page still opens with its controls working.
    if (m_preview.Create(PlaceholderRect(239), this)) {
        Gdiplus::Graphics* g = m_preview.BeginDraw();
        std::unique_ptr<Gdiplus::Bitmap> sketch(LoadPngResourceChecked(IDB_THERMOMETER_MEASURES));
        GCanvas canvas;
        if (g && sketch && canvas.CreateFromImage(sketch.get())) {
            CRect client;
            m_preview.GetClientRect(&client);
            const INT w = static_cast<INT>(canvas.bitmap->GetWidth());
            const INT h = static_cast<INT>(canvas.bitmap->GetHeight());
            // Centres the picture: 120 pixels in a pane of 200 start at 40. A larger picture gets
            // a negative start and loses the same amount on both sides. Passing w and h keeps GDI+
            // from scaling it by the image's resolution.
            g->DrawImage(canvas.bitmap, (client.Width() - w) / 2, (client.Height() - h) / 2, w, h);
        }
    }
    // TRUE lets Windows give the focus to the dialog's first control.
    return TRUE;
}

CDlgSettingBase* NewThermometerPage()
{
    return new CDlgSetting_Needle_Line_Thermometer;
}
