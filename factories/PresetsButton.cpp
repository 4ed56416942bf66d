/*
 * Builds small trees of lamps, picture states and buttons on a 100 x 100 grid, and recolours the
 * frames of the two lamp towers. A tower is built in one look, then its visitor restyles the frame
 * for the mode. The state lamp and the buttons have no such second pass: their style is turned
 * into a preset number while building. Within a tree, members added earlier lie over those added
 * later.
 */
#include "factories/PresetsButton.h"

#include "factories/PresetsColorModeKit.h"
#include "model/FrameMembers.h"
#include "model/ImageState.h"
#include "model/StateIndicator.h"

namespace GGauge {

namespace {

// The grey-ringed look the vertical tower is built with.
void RingLook(GMemberFrameRound* frame, int style)
{
    frame->SetStyle(style);
    frame->m_rim.m_rimWidth = 3.5;
    frame->m_rim.m_color1 = 0xFF666666;
    frame->m_rim.m_color2 = 0xFFE2E2E2;
    frame->m_fill.m_color1 = 0xFF101010;
    frame->m_fill.m_color2 = 0xFF545454;
}

// Unlike RingLook, this sets the fill type and leaves the rim's width and colours as they were.
void FlatBlackLook(GMemberFrameRound* frame, int style)
{
    frame->SetStyle(style);
    frame->m_fill.m_fillType = 0;
    frame->m_fill.m_color1 = 0xFF000000;
    frame->m_fill.m_color2 = 0xFF545454;
}

} // namespace

void CColorModes_3SignalLamp::ApplyToFrameRound(GMemberFrameRound* member)
{
    if (!member)
        return;
    switch (m_mode) {
    // Mode 0 repeats the values BuildSignalLamp gives its frame, so style 0 looks as built. Change
    // both together.
    case 0: RingLook(member, FS_CAPSULE_RING3); break;
    case 1: FlatBlackLook(member, FS_CAPSULE); break;
    case 2: RingLook(member, FS_ROUND_RECT_RING3); break;
    case 3: FlatBlackLook(member, FS_ROUND_RECT); break;
    default: break;
    }
}

// CLibBaseT passes the style on as the mode, so style 0 already turns the frame of
// BuildSignalLampH into a flat rounded rectangle.
void CColorModes_3SignalLampH::ApplyToFrameRound(GMemberFrameRound* member)
{
    if (!member)
        return;
    switch (m_mode) {
    case 0: FlatBlackLook(member, FS_ROUND_RECT); break;
    case 1: RingLook(member, FS_CAPSULE_RING3); break;
    case 2: FlatBlackLook(member, FS_CAPSULE); break;
    case 3: RingLook(member, FS_ROUND_RECT_RING3); break;
    default: break;
    }
}

} // namespace GGauge

namespace presets {

using namespace GGauge;

namespace {

// Lamp presets of the indicator: 9 red, 10 yellow, 8 green, each with a grey
// unlit state.
constexpr int kRedLamp = 9;
constexpr int kYellowLamp = 10;
constexpr int kGreenLamp = 8;

// x and y are the top left corner of a 25 x 25 box, so the lamp's centre lies 12.5 further along
// both axes.
void AddLamp(GDataRoot* root, float x, float y, int preset)
{
    GGroupLayer* layer = AddLayer(root, x, y, 25, 25);
    auto* lamp = new GMbIndicatorState();
    lamp->ApplyPreset(preset);
    Add(root, layer, lamp);
}

} // namespace

GDataRoot* BuildSignalLamp(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    // Squares of radius 12.5 about (50, 22), (50, 50) and (50, 78).
    AddLamp(root.get(), 37.5f, 9.5f, kRedLamp);
    AddLamp(root.get(), 37.5f, 37.5f, kYellowLamp);
    AddLamp(root.get(), 37.5f, 65.5f, kGreenLamp);
    // A 34 x 90 capsule centred on the grid, under the lamps.
    GGroupLayer* layer = AddLayer(root.get(), 33, 5, 34, 90);
    auto* frame = new GMbFrameCapsule();
    frame->SetStyle(FS_CAPSULE_RING3);
    frame->m_rim.m_rimWidth = 3.5;
    frame->m_rim.m_color1 = 0xFF666666;
    frame->m_rim.m_color2 = 0xFFE2E2E2;
    frame->m_fill.m_color1 = 0xFF101010;
    frame->m_fill.m_color2 = 0xFF545454;
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

// The vertical tower with its axes swapped: the lamps centre on (22, 50), (50, 50) and (78, 50),
// and the frame covers 5 to 95 across and 33 to 67 down.
GDataRoot* BuildSignalLampH(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    AddLamp(root.get(), 9.5f, 37.5f, kRedLamp);
    AddLamp(root.get(), 37.5f, 37.5f, kYellowLamp);
    AddLamp(root.get(), 65.5f, 37.5f, kGreenLamp);
    GGroupLayer* layer = AddLayer(root.get(), 5, 33, 90, 34);
    // The capsule needs no styling here, because modes 0 to 3 each set a style and fill of their
    // own.
    Add(root.get(), layer, new GMbFrameCapsule());
    return Finish(std::move(root));
}

GDataRoot* BuildPelvonState(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 15, 15, 70, 70);
    // Any style other than 1 or 2 falls back to preset 0, so an out-of-range style still gives a
    // lamp.
    const int preset = style == 1 ? 1 : style == 2 ? 2 : 0;
    auto* lamp = new GMbImageState();
    // The lit picture of the preset and the dark one.
    lamp->ApplyPreset(preset);
    Add(root.get(), layer, lamp);
    return Finish(std::move(root));
}

// The variants share one numbering, 0 to 5. Variant 2 with style 2 gives 5 and with style 9 gives
// 3; variant 1 ignores the style, and an unknown variant is treated as variant 0.
int OxladeButtonPreset(int variant, int style)
{
    switch (variant) {
    case 1: return 2;
    case 2: return style == 1 ? 4 : style == 2 ? 5 : 3;
    default: return style == 1 ? 1 : 0;
    }
}

GDataRoot* BuildOxladeButton(int width, int height, int variant, int style)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 10, 10, 80, 80);
    auto* button = new GMbImageBtnEx();
    // The two halves of the preset's strip as released and pressed states.
    button->ApplyPreset(OxladeButtonPreset(variant, style));
    Add(root.get(), layer, button);
    return Finish(std::move(root));
}

} // namespace presets
