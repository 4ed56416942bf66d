#include "resources/artwork/ArtworkTable.h"

#include "resources/artwork/AppIcon.h"
#include "resources/artwork/DesignerArtwork.h"
#include "resources/artwork/GaugeArtwork.h"
#include "resources/artwork/KnobStrips.h"
#include "resources/artwork/LibraryArtwork.h"
#include "resources/artwork/PopupArtwork.h"
#include "resources/artwork/SampleArtwork.h"
#include "resources/artwork/TypeIcons.h"
#include "resources/artwork/WindowArtwork.h"

namespace artwork {

namespace {

using Draw = std::function<void(ArtCanvas&)>;

Artwork Knob(int id, const char* name, KnobDesign d)
{
    return {id, name, 1 + kKnobCells * (kKnobCell + 1), kKnobCell + 2, [d](ArtCanvas& c) { DrawKnobStrip(c, d); }};
}

Draw Plate(BezelDesign d)
{
    return [d](ArtCanvas& c) { DrawDialPlate(c, d); };
}

Draw Lamp(uint32_t glow, bool lit)
{
    return [glow, lit](ArtCanvas& c) { DrawSignalLamp(c, glow, lit); };
}

std::vector<Artwork> MakeTable()
{
    using K = KnobBody;
    // Knob bodies: the large family fills about 80 % of its cell, the others
    // about 62 %, so that the library presets' tick rings stay visible.
    constexpr double kLarge = 0.39, kSmall = 0.31;
    constexpr uint32_t kRubber = 0xFF2B2B2D, kAlloy = 0xFFC9CACC;
    return {
        // Gauge artwork.
        {137, "cap-chrome-dome", 128, 128, DrawChromeDomeCap},
        {138, "cap-screw-head", 128, 128, DrawScrewHeadCap},
        // The library dials lay their scales over the 374-pixel pair.
        {141, "dial-chrome-black", 430, 430, Plate({0.86, 0xFFD4D6DA, 0xFF2C2E33, 0xFF141518, true})},
        {142, "dial-brass-ivory", 430, 430, Plate({0.86, 0xFFD9B56A, 0xFFFBF6EA, 0xFFE6DCC4, false})},
        {143, "dial-chrome-white", 374, 374, Plate({0.87, 0xFFD4D6DA, 0xFFFFFFFF, 0xFFE4E6EA, false})},
        {144, "dial-gunmetal-white", 374, 374, Plate({0.78, 0xFF80848C, 0xFFFDFDFD, 0xFFDDE0E4, false})},
        Knob(145, "knob-rubber-white", {K::RibbedRubber, kSmall, kRubber, 0xFFF4F4F0}),
        Knob(146, "knob-rubber-red", {K::RibbedRubber, kSmall, kRubber, 0xFFE8452C}),
        Knob(147, "knob-rubber-orange", {K::RibbedRubber, kSmall, kRubber, 0xFFF39A1E}),
        Knob(148, "knob-pointer-bar", {K::PointerBar, 0.33, 0xFF24201E, 0xFFF2F0EA}),
        Knob(149, "knob-alloy-red", {K::CappedAlloy, kSmall, kAlloy, 0xFFD8322A}),
        Knob(150, "knob-alloy-blue", {K::CappedAlloy, kSmall, kAlloy, 0xFF2F6FD0}),
        Knob(151, "knob-rubber-blue", {K::RibbedRubber, kSmall, kRubber, 0xFF4DA3F0}),
        Knob(152, "knob-knurled-silver", {K::KnurledMetal, kLarge, 0xFFC4C6C8, 0xFF303236}),
        Knob(153, "knob-knurled-black", {K::KnurledMetal, kLarge, 0xFF3A3B3E, 0xFFF08A24}),
        Knob(154, "knob-knurled-brass", {K::KnurledMetal, kLarge, 0xFFC9A45A, 0xFF3A2A12}),
        Knob(155, "knob-knurled-blue", {K::KnurledMetal, kLarge, 0xFF4F79B0, 0xFFF4F4F4}),
        Knob(156, "knob-alloy-green", {K::CappedAlloy, kSmall, kAlloy, 0xFF2E9E4A}),
        Knob(157, "knob-alloy-amber", {K::CappedAlloy, kSmall, kAlloy, 0xFFF0A01E}),
        Knob(158, "knob-alloy-black", {K::CappedAlloy, kSmall, kAlloy, 0xFF26272A}),
        Knob(159, "knob-alloy-silver", {K::CappedAlloy, kSmall, 0xFF8E9094, 0xFFD5D6D8}),
        Knob(160, "knob-alloy-violet", {K::CappedAlloy, kSmall, kAlloy, 0xFF7A48C0}),
        {163, "button-push-red", 80, 47, [](ArtCanvas& c) { DrawPushButtonPair(c, 0xFFD8322A); }},
        {164, "button-push-green", 80, 47, [](ArtCanvas& c) { DrawPushButtonPair(c, 0xFF2E9E4A); }},
        {165, "button-ring-light", 96, 50, DrawRingButtonPair},
        {166, "switch-slide", 108, 31, DrawSlideSwitchPair},
        {167, "switch-toggle-black", 64, 42, [](ArtCanvas& c) { DrawToggleSwitchPair(c, 0xFF2A2B2E, 0xFFD8DADE); }},
        {168, "switch-toggle-red", 64, 42, [](ArtCanvas& c) { DrawToggleSwitchPair(c, 0xFF9E2620, 0xFFF08A24); }},
        {172, "lamp-green", 128, 128, Lamp(0xFF35D24A, true)},
        {173, "lamp-red", 128, 128, Lamp(0xFFF03428, true)},
        {174, "lamp-amber", 128, 128, Lamp(0xFFFFA81C, true)},
        {175, "lamp-dark", 128, 128, Lamp(0, false)},
        {177, "picture-landscape", 205, 205, DrawLandscape},

        // Palette and picker pictures.
        {133, "checkerboard", 32, 32, DrawCheckerboardTile},
        {139, "custom-picture-option", 100, 100, DrawPhotoStack},
        {169, "placement-fit", 97, 67, [](ArtCanvas& c) { DrawPlacementSample(c, false); }},
        {170, "placement-stretch", 97, 67, [](ArtCanvas& c) { DrawPlacementSample(c, true); }},
        {179, "plot-move-direction", 100, 40, DrawPlotMove},
        {239, "none-sign", 80, 80, DrawNoneSign},
        {267, "control-layer-large", 128, 128, DrawControlLayer},
        {268, "control-layer-small", 80, 80, DrawControlLayer},
        {275, "thermometer-measures", 73, 65, DrawThermometerSketch},

        // Main window, about box.
        {129, "window-buttons", 42, 56, DrawWindowButtons},
        {131, "about-button", 48, 24, DrawAboutButton},
        {132, "about-picture", 420, 145, DrawAboutPicture},
        // The stated 320 x 30; both 163-pixel frames keep their content in
        // their first 157 columns.
        {178, "web-link", 326, 24, DrawWebLink},
        {202, "main-window-bars", 60, 175, DrawMainFrame},
        {207, "tab-style", 680, 31, [](ArtCanvas& c) { DrawPageTab(c, L"样式"); }},
        {208, "tab-preview", 680, 31, [](ArtCanvas& c) { DrawPageTab(c, L"预览"); }},
        {209, "tab-design", 680, 31, [](ArtCanvas& c) { DrawPageTab(c, L"设计"); }},
        {245, "undo", 81, 23, [](ArtCanvas& c) { DrawHistoryButton(c, 27, false); }},
        {246, "redo", 78, 23, [](ArtCanvas& c) { DrawHistoryButton(c, 26, true); }},

        // Toolkit controls and pop-ups.
        {171, "popup-host-frame", 60, 175, DrawPopupHostFrame},
        {218, "scroll-bar-grid", 270, 49, [](ArtCanvas& c) { DrawScrollBarSkin(c, ScrollSkin::TypeGrid); }},
        {219, "scroll-bar-tree", 272, 49, [](ArtCanvas& c) { DrawScrollBarSkin(c, ScrollSkin::LayerTree); }},
        {236, "colour-editor", 427, 207, DrawColourEditor},
        {237, "colour-slider-knob", 11, 13, DrawColourSliderKnob},
        {238, "popup-frame", 95, 73, DrawPopupFrame},
        {240, "value-slider-body", 36, 123, DrawValueSliderBody},
        {241, "value-slider-thumb", 15, 7, DrawValueSliderThumb},
        {251, "font-list-scroll", 246, 80, DrawScrollStrips},
        {252, "list-tick", 16, 16, DrawListTick},
        {258, "list-scroll", 172, 80, DrawScrollStrips},
        {259, "check-box", 32, 16, DrawCheckBox},
        {260, "radio-box", 32, 16, DrawRadioBox},
        {261, "small-down-arrow", 6, 5, DrawSmallDownArrow},
        // Not given: as tall as the 23-pixel face it sits on.
        {262, "font-button-arrow", 9, 23, DrawFontButtonArrow},

        // Designer.
        {222, "row-layer", 300, 42, [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::Layer); }},
        {223, "row-element", 300, 42, [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::Element); }},
        {225, "row-layer-drag", 300, 60, [](ArtCanvas& c) { DrawTreeDragRow(c, TreeRow::LayerSelected); }},
        {226, "row-layer-selected", 300, 42, [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::LayerSelected); }},
        {228, "fold-closed", 9, 11, [](ArtCanvas& c) { DrawFoldArrow(c, false); }},
        {229, "fold-open", 11, 9, [](ArtCanvas& c) { DrawFoldArrow(c, true); }},
        // The stated 56 rows; the floating image is drawn 60 high.
        {230, "row-element-drag", 300, 56, [](ArtCanvas& c) { DrawTreeDragRow(c, TreeRow::ElementSelected); }},
        {231, "row-element-selected", 300, 42, [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::ElementSelected); }},
        {232, "strip-add", 105, 20, [](ArtCanvas& c) { DrawStripButtons(c, 35, true); }},
        {233, "strip-delete", 102, 20, [](ArtCanvas& c) { DrawStripButtons(c, 34, false); }},
        {269, "icon-frames", 56, 28, DrawIconFrames},
        {270, "element-type-icons", 980, 28, DrawElementTypeIcons},
        {271, "state-list-buttons", 72, 18, DrawStateListButtons},

        // Preset library and new-element palette.
        {211, "style-strip", 264, 97, DrawStyleStrip},
        {212, "thumbnail-placeholder", 80, 80, DrawPlaceholder},
        {214, "grid-item-frame", 150, 150, [](ArtCanvas& c) { DrawItemFrame(c, 11, false); }},
        {215, "grid-item-selected", 160, 160, [](ArtCanvas& c) { DrawItemFrame(c, 16, true); }},
        {216, "strip-item-frame", 84, 84, [](ArtCanvas& c) { DrawItemFrame(c, 2, false); }},
        {217, "strip-item-selected", 90, 90, [](ArtCanvas& c) { DrawItemFrame(c, 5, true); }},
        {264, "section-icons", 544, 32, DrawSectionIcons},
        {265, "section-icon-frame", 42, 42, DrawSectionFrame},

        // Preview bar and palette buttons.
        {254, "run-pause", 100, 22, DrawRunPause},
        {255, "dark-bar", 16, 30, DrawDarkBar},
        {256, "channel-button", 408, 22, DrawChannelButton},
        {257, "value-button", 38, 22, DrawValueButton},
        {263, "palette-button", 180, 22, DrawPaletteButton},
    };
}

} // namespace

const std::vector<Artwork>& ArtworkTable()
{
    static const std::vector<Artwork> table = MakeTable();
    return table;
}

const std::vector<IconArtwork>& IconTable()
{
    // The main window's icon, at the sizes the desktop picks from.
    static const std::vector<IconArtwork> table = {
        {128, "app", {16, 24, 32, 48, 64, 128, 256}, DrawAppIcon},
    };
    return table;
}

} // namespace artwork
