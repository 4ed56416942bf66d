// Contact sheets of the gauge elements: one small gauge per element kind and
// style (a root with one layer holding the element), captioned with the class
// and the style, on a few PNG sheets, so that every element can be seen at
// once.
//
// Each gauge is drawn into a cell larger than its root's bounds; any ink that
// lands outside the bounds is counted, the caption turns red and the cell is
// listed on standard error. So is a gauge that draws nothing at all.
//
//   element_sheet [output directory]   (default: the current directory)

#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/ImageState.h"
#include "model/Knobs.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/PictureMember.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"

#include "platform/gdiplus/Gdiplus.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GGauge;

constexpr int kBox = 160;    // the root's bounds
constexpr int kMargin = 16;  // room around them to catch stray ink
constexpr int kFringe = 2;   // ink allowed beyond the bounds
constexpr int kCaption = 30; // two caption lines under the cell
constexpr int kColumns = 8;
constexpr int kRowsPerSheet = 6;
constexpr uint32_t kBackdrop = 0xFF808890;

// Builds the gauge of one cell into a fresh root (bounds already set).
using Builder = std::function<void(GDataRoot&)>;

struct Cell {
    std::string caption;
    Builder build;
    // Each element drawn on its own, as thumbnails draw them, instead of
    // the layer drawing its whole tree.
    bool alone = false;
};

struct Sheet {
    std::string name;
    std::vector<Cell> cells;
};

std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Linear elements and thermometer bodies run past their layer's ends by
// design (half a tick, the bulb, the top extension); they get a layer inset
// from the gauge's edges as a real gauge gives them.
const Gdiplus::RectF kWhole(0, 0, 100, 100), kInset(10, 10, 80, 80), kTube(42, 5, 16, 72), kLying(30, 42, 66, 16);

GGroupLayer* AddLayer(GDataRoot& root, int orientation = 2, Gdiplus::RectF rect = kWhole)
{
    auto* layer = new GGroupLayer();
    layer->m_orientation = orientation;
    layer->m_rect = rect;
    root.AddLayer(layer);
    return layer;
}

// A cell holding one element of a kind, made and styled by `make`.
template <class T>
Cell One(const std::string& caption, std::function<void(T&)> setup = {}, int orientation = 2,
         Gdiplus::RectF rect = kWhole)
{
    return {caption, [setup, orientation, rect](GDataRoot& root) {
                GGroupLayer* layer = AddLayer(root, orientation, rect);
                auto* e = new T();
                root.AddMember(layer, e);
                if (setup)
                    setup(*e);
            }};
}

// The drawn styles of a kind whose style count includes the user's picture
// (-10): 0 .. count-2.
int Drawn(GMember&& e) { return e.GetStyleCount() - 1; }

// A plot element in a time plot layer, drawn on its own.
template <class T>
Cell Alone(const std::string& caption, std::function<void(T&)> setup = {})
{
    return {caption,
            [setup](GDataRoot& root) {
                auto* layer = new VNPlotLayer();
                root.AddLayer(layer);
                auto* e = new T();
                root.AddMember(layer, e);
                if (setup)
                    setup(*e);
            },
            true};
}

// One cell per style 0 .. count-1 of a kind styled through SetStyle.
template <class T>
void Styles(Sheet& sheet, const std::string& name, int count, Gdiplus::RectF rect = kWhole)
{
    for (int s = 0; s < count; ++s)
        sheet.cells.push_back(One<T>(
            name + " style " + std::to_string(s),
            [s](T& e) {
                e.SetStyle(s);
                e.SetValue(65);
            },
            2, rect));
}

// One cell per preset 0 .. count-1.
template <class T>
void Presets(Sheet& sheet, const std::string& name, int count, double value = 65)
{
    for (int p = 0; p < count; ++p)
        sheet.cells.push_back(One<T>(name + " preset " + std::to_string(p), [p, value](T& e) {
            e.ApplyPreset(p);
            e.SetValue(value);
        }));
}

std::vector<Sheet> Sheets()
{
    std::vector<Sheet> sheets;

    Sheet round{"elements-round", {}};
    Styles<GMemberCap>(round, "GMemberCap", Drawn(GMemberCap()));
    Styles<GMemberNeedleRound>(round, "GMemberNeedleRound", Drawn(GMemberNeedleRound()));
    Styles<GMemberMarkerRound>(round, "GMemberMarkerRound", Drawn(GMemberMarkerRound()));
    sheets.push_back(std::move(round));

    Sheet scales{"elements-scales", {}};
    Styles<GMemberScalesRound>(scales, "GMemberScalesRound", Drawn(GMemberScalesRound()));
    for (int mode = 0; mode < GMemberScalesTextRound().GetStyleCount(); ++mode)
        scales.cells.push_back(
            One<GMemberScalesTextRound>("GMemberScalesTextRound rotation " + std::to_string(mode),
                                        [mode](GMemberScalesTextRound& e) { e.m_rotationMode = mode; }));
    for (int orientation : {0, 2})
        scales.cells.push_back(One<GMemberScalesTextLine>(std::string("GMemberScalesTextLine ") +
                                                              (orientation == 2 ? "vertical" : "horizontal"),
                                                          {}, orientation, kInset));
    scales.cells.push_back(One<GMemberLabel>("GMemberLabel"));
    sheets.push_back(std::move(scales));

    Sheet linear{"elements-linear", {}};
    Styles<GMemberScalesLine>(linear, "GMemberScalesLine", Drawn(GMemberScalesLine()), kInset);
    Styles<GMemberNeedleMarkerLine>(linear, "GMemberNeedleMarkerLine", Drawn(GMemberNeedleMarkerLine()));
    for (int orientation : {0, 2}) {
        const std::string dir = orientation == 2 ? " vertical" : " horizontal";
        linear.cells.push_back(One<GMemberNeedleBarLine>(
            "GMemberNeedleBarLine" + dir, [](GMemberNeedleBarLine& e) { e.SetValue(65); }, orientation));
        linear.cells.push_back(One<GMemberRangeLinearRect>("GMemberRangeLinearRect" + dir, {}, orientation));
    }
    linear.cells.push_back(One<GMbNeedleThermometer>(
        "GMbNeedleThermometer",
        [](GMbNeedleThermometer& e) {
            e.ApplyPreset(0);
            e.SetValue(65);
        },
        2, Gdiplus::RectF(35, 8, 30, 72)));
    Styles<GMemberRangeLinearAdom>(linear, "GMemberRangeLinearAdom", GMemberRangeLinearAdom().GetStyleCount());
    sheets.push_back(std::move(linear));

    Sheet bands{"elements-bands", {}};
    Presets<GMbRangeCircularAdom>(bands, "GMbRangeCircularAdom", GMbRangeCircularAdom().GetPresetCount());
    // The scale background is centred on its circle: inset so that its outer
    // half stays on the gauge.
    for (int p = 0; p < GMemberRangeRound().GetPresetCount(); ++p)
        bands.cells.push_back(One<GMemberRangeRound>(
            "GMemberRangeRound preset " + std::to_string(p), [p](GMemberRangeRound& e) { e.ApplyPreset(p); }, 2,
            Gdiplus::RectF(5, 5, 90, 90)));
    Presets<GMemberRangeRoundAdom>(bands, "GMemberRangeRoundAdom", GMemberRangeRoundAdom().GetPresetCount());
    for (int kind : {RK_WHOLE_DIAL, RK_PERCENT, RK_ANGLES, RK_VALUES})
        bands.cells.push_back(One<GMbRangeCircularAdom>("GMbRangeCircularAdom kind " + std::to_string(kind),
                                                        [kind](GMbRangeCircularAdom& e) { e.m_rangeKind = kind; }));
    sheets.push_back(std::move(bands));

    Sheet frames{"elements-frames", {}};
    // The thermometer bodies on a tube-shaped layer, every other style on
    // the whole gauge.
    for (int s = 0; s < Drawn(GMemberFrameRound()); ++s)
        frames.cells.push_back(One<GMemberFrameRound>(
            "GMemberFrameRound style " + std::to_string(s), [s](GMemberFrameRound& e) { e.SetStyle(s); }, 2,
            s == FS_THERMOMETER         ? kTube
            : s == FS_THERMOMETER_RIGHT ? kLying
                                        : kWhole));
    frames.cells.push_back(One<GMemberFrameRect>("GMemberFrameRect"));
    frames.cells.push_back(One<GMbFrameCapsule>("GMbFrameCapsule"));
    Styles<GMbFrameFanShaped>(frames, "GMbFrameFanShaped", GMbFrameFanShaped().GetStyleCount());
    for (int s = 0; s < GMemberFrameSemiCircular().GetStyleCount(); ++s)
        for (int side = 0; side < 4; ++side)
            frames.cells.push_back(One<GMemberFrameSemiCircular>("GMemberFrameSemiCircular style " + std::to_string(s) +
                                                                     " side " + std::to_string(side),
                                                                 [s, side](GMemberFrameSemiCircular& e) {
                                                                     e.SetStyle(s);
                                                                     e.m_orientation = side;
                                                                     // A rim of its own colours, so that the rim styles
                                                                     // show it.
                                                                     e.m_rim.m_color1 = 0xFFE0E4E8;
                                                                     e.m_rim.m_color2 = 0xFF303438;
                                                                 }));
    sheets.push_back(std::move(frames));

    Sheet knobs{"elements-knobs", {}};
    Styles<GMbKnob>(knobs, "GMbKnob", GMbKnob().GetStyleCount());
    Styles<GMbImageKnob>(knobs, "GMbImageKnob", Drawn(GMbImageKnob()));
    for (int s : {4, 11, 19})
        knobs.cells.push_back(One<GMbKnob>("GMbKnob style " + std::to_string(s), [s](GMbKnob& e) {
            e.SetStyle(s);
            e.SetValue(65);
        }));
    knobs.cells.push_back(One<GMbKnobBg>("GMbKnobBg"));
    knobs.cells.push_back(One<GMbKnobHandle>("GMbKnobHandle", [](GMbKnobHandle& e) { e.SetValue(65); }));
    sheets.push_back(std::move(knobs));

    Sheet states{"elements-states", {}};
    states.cells.push_back(One<GMbImage>("GMbImage preset 0", [](GMbImage& e) { e.ApplyPreset(0); }));
    for (int p = 0; p < GMbImageState().GetPresetCount(); ++p)
        for (int v : {0, 1})
            states.cells.push_back(One<GMbImageState>(
                "GMbImageState preset " + std::to_string(p) + " value " + std::to_string(v), [p, v](GMbImageState& e) {
                    e.ApplyPreset(p);
                    e.SetValue(v);
                }));
    for (int p = 0; p < GMbImageBtnEx().GetPresetCount(); ++p)
        states.cells.push_back(One<GMbImageBtnEx>("GMbImageBtnEx preset " + std::to_string(p),
                                                  [p](GMbImageBtnEx& e) { e.ApplyPreset(p); }));
    // The broad-rim and rectangular lamps stroke their rim centred on the
    // lamp's edge: inset so that the rim's outer half stays on the gauge.
    for (int p = 0; p < GMbIndicatorState().GetPresetCount(); ++p)
        states.cells.push_back(One<GMbIndicatorState>(
            "GMbIndicatorState preset " + std::to_string(p),
            [p](GMbIndicatorState& e) {
                e.ApplyPreset(p);
                e.SetValue(0);
            },
            2, kInset));
    sheets.push_back(std::move(states));

    Sheet readouts{"elements-readouts", {}};
    for (int s = 0; s < GMbNumericalLed().GetStyleCount(); ++s)
        readouts.cells.push_back(
            One<GMbNumericalLed>("GMbNumericalLed style " + std::to_string(s), [s](GMbNumericalLed& e) {
                e.m_style = s;
                e.SetValue(42.5);
            }));
    for (int p = 0; p < GMbNumericalLed().GetPresetCount(); ++p)
        readouts.cells.push_back(
            One<GMbNumericalLed>("GMbNumericalLed preset " + std::to_string(p), [p](GMbNumericalLed& e) {
                e.ApplyPreset(p);
                e.SetValue(-7.25);
            }));
    // Plots: a time plot and an X-Y plot with both axes, a legend and two
    // demonstration curves; then each plot element drawn on its own.
    for (bool xy : {false, true})
        readouts.cells.push_back({xy ? "VNXYPlotLayer" : "VNPlotLayer", [xy](GDataRoot& root) {
                                      VNPlotLayer* layer = xy ? new VNXYPlotLayer() : new VNPlotLayer();
                                      root.AddLayer(layer);
                                      root.AddMember(layer, new VNMbPlotLegend());
                                      for (int type : {0, 1}) {
                                          auto* channel = new VNMbPlotChannel();
                                          channel->ApplyPreset(type);
                                          channel->m_settings.m_color = type ? 0xFF2060E0 : 0xFFE03020;
                                          channel->FillDemoData(type);
                                          root.AddMember(layer, channel);
                                      }
                                      root.AddMember(layer, new VNMbPlotAxesY());
                                      root.AddMember(layer, new VNMbPlotAxesX());
                                  }});
    readouts.cells.push_back(Alone<VNMbPlotAxesX>("VNMbPlotAxesX alone"));
    readouts.cells.push_back(Alone<VNMbPlotAxesY>("VNMbPlotAxesY alone"));
    readouts.cells.push_back(Alone<VNMbPlotLegend>("VNMbPlotLegend alone", [](VNMbPlotLegend& e) {
        e.m_channels.resize(2);
        e.m_channels[0].m_name = L"Channel 1";
        e.m_channels[1].m_name = L"Channel 2";
        e.m_channels[1].m_color = 0xFF2060E0;
    }));
    readouts.cells.push_back(
        Alone<VNMbPlotChannel>("VNMbPlotChannel alone", [](VNMbPlotChannel& e) { e.FillDemoData(0); }));
    sheets.push_back(std::move(readouts));
    return sheets;
}

// Every element's shadow, then the element, back to front as the display
// engine stacks them; a plot layer draws itself as a whole.
void DrawGauge(GDataRoot& root, Gdiplus::Graphics& g, bool alone)
{
    for (size_t i = root.Layers().size(); i-- > 0;) {
        GGroup* layer = root.Layers()[i];
        if (!alone && dynamic_cast<VNPlotLayer*>(layer)) {
            layer->Draw(&g);
            continue;
        }
        const auto& children = layer->Children();
        for (size_t k = children.size(); k-- > 0;) {
            if (children[k]->HasShadow())
                children[k]->DrawShadow(&g);
            children[k]->Draw(&g);
        }
    }
}

struct Verdict {
    int outside = 0; // pixels changed outside the root's bounds and their fringe
    int inside = 0;  // pixels changed inside them
};

Verdict Inspect(Gdiplus::Bitmap& cell)
{
    Verdict v;
    const int n = kBox + 2 * kMargin;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Gdiplus::Color c;
            cell.GetPixel(x, y, &c);
            if (c.GetValue() == kBackdrop)
                continue;
            const bool in = x >= kMargin && x < kMargin + kBox && y >= kMargin && y < kMargin + kBox;
            // A stroke centred on the bounds may spill its half width and
            // its smoothing: only ink beyond that fringe counts as outside.
            const bool near = x >= kMargin - kFringe && x < kMargin + kBox + kFringe && y >= kMargin - kFringe &&
                              y < kMargin + kBox + kFringe;
            if (in)
                ++v.inside;
            else if (!near)
                ++v.outside;
        }
    return v;
}

void Caption(Gdiplus::Graphics& g, const std::string& text, Gdiplus::RectF r, uint32_t ink)
{
    Gdiplus::Font font(L"DejaVu Sans", 10, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    Gdiplus::SolidBrush brush{Gdiplus::Color(ink)};
    const std::wstring w = Widen(text);
    g.DrawString(w.c_str(), -1, &font, r, &format, &brush);
}

bool SavePng(Gdiplus::Bitmap& bitmap, const std::wstring& path)
{
    UINT num = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&num, &size);
    std::vector<unsigned char> info(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(info.data());
    if (num < 1 || Gdiplus::GetImageEncoders(num, size, codecs) != Gdiplus::Ok)
        return false;
    return bitmap.Save(path.c_str(), &codecs[0].Clsid) == Gdiplus::Ok;
}

// Draws the cells [first, last) of a sheet as one page; returns the number
// of faulty cells.
int DrawPage(const Sheet& sheet, size_t first, size_t last, const std::string& path)
{
    const int cellW = kBox + 2 * kMargin, cellH = cellW + kCaption;
    const int count = int(last - first);
    const int columns = count < kColumns ? count : kColumns;
    const int rows = (count + kColumns - 1) / kColumns;
    Gdiplus::Bitmap page(columns * cellW, rows * cellH, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics pg(&page);
    pg.Clear(Gdiplus::Color(0xFFFFFFFF));
    int faults = 0;
    for (size_t i = first; i < last; ++i) {
        const Cell& c = sheet.cells[i];
        Gdiplus::Bitmap cell(cellW, cellW, Gdiplus::PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&cell);
            g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
            g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
            g.Clear(Gdiplus::Color(kBackdrop));
            GDataRoot root;
            root.SetBounds(kMargin, kMargin, kBox, kBox);
            c.build(root);
            DrawGauge(root, g, c.alone);
        }
        const Verdict v = Inspect(cell);
        {
            // The bounds marked after the check, in a colour no element uses.
            Gdiplus::Graphics g(&cell);
            Gdiplus::Pen pen(Gdiplus::Color(0xFF00FFFF), 1);
            pen.SetDashStyle(Gdiplus::DashStyleDot);
            g.DrawRectangle(&pen, Gdiplus::RectF(kMargin - 0.5f, kMargin - 0.5f, kBox + 1.0f, kBox + 1.0f));
        }
        const bool bad = v.inside == 0 || v.outside > 0;
        if (bad) {
            ++faults;
            std::fprintf(stderr, "%s: %s: %d pixels outside the bounds, %d inside\n", sheet.name.c_str(),
                         c.caption.c_str(), v.outside, v.inside);
        }
        const int k = int(i - first);
        const float x = float(k % kColumns * cellW), y = float(k / kColumns * cellH);
        pg.DrawImage(&cell, x, y);
        Caption(pg, c.caption, Gdiplus::RectF(x + 2, y + cellW, cellW - 4.0f, float(kCaption)),
                bad ? 0xFFD01010 : 0xFF202020);
    }
    if (!SavePng(page, Widen(path)))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    else
        std::printf("%s (%d cells)\n", path.c_str(), count);
    return faults;
}

} // namespace

// fontconfig keeps its process-wide default configuration until exit; that is
// not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? argv[1] : ".";
    int faults = 0;
    for (const Sheet& sheet : Sheets()) {
        const size_t perPage = size_t(kColumns * kRowsPerSheet);
        for (size_t first = 0, page = 1; first < sheet.cells.size(); first += perPage, ++page) {
            const size_t last = std::min(sheet.cells.size(), first + perPage);
            const std::string suffix =
                sheet.cells.size() > perPage ? std::string("-").append(std::to_string(page)) : std::string();
            faults += DrawPage(sheet, first, last, dir + "/" + sheet.name + suffix + ".png");
        }
    }
    std::printf("%d cells look faulty\n", faults);
    return 0;
}
