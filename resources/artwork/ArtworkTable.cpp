/*
 * Holds the catalogue that decides which pictures and icons exist, under what id and name, at what
 * size and by which drawing function. Nothing is drawn while the tables are built: a row stores a
 * callable, and whoever walks the table makes a canvas of the row's size and passes it in.
 * Functions that need only a canvas are stored directly, and those with further parameters are
 * wrapped in lambdas, some made by the small helpers at the top. Both tables are built on first
 * request and then shared read-only, so a new picture needs its row here besides its id and
 * drawing function.
 */
#include "resources/artwork/ArtworkTable.h"

#include "resources/PictureIds.h"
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

// Builds a whole row, because the size of a knob strip follows from its cell constants rather than
// from the design. The width allows one pixel before each cell and one after the last, the height
// one pixel above and one below: three cells of 10 pixels would need 1 + 3 * 11 = 34 by 12.
// Changing either constant therefore resizes every knob picture at once.
Artwork Knob(int id, const char* name, KnobDesign d)
{
    // The design is captured by value because the parameter is gone by the time the picture is
    // drawn; a reference would dangle.
    return {id, name, 1 + kKnobCells * (kKnobCell + 1), kKnobCell + 2, [d](ArtCanvas& c) { DrawKnobStrip(c, d); }};
}

// Supplies only the drawing part of a row, unlike Knob, so the row itself states the canvas size.
// That lets the same kind of plate appear at 430 and at 374 pixels, each with its own design. The
// returned callable owns its copy of the design and can be run repeatedly.
Draw Plate(BezelDesign d)
{
    return [d](ArtCanvas& c) { DrawDialPlate(c, d); };
}

// Binds a colour and a lit flag to the lamp drawing, so that the four lamp rows differ in these
// two values alone. The dark lamp passes 0 as its colour together with false.
Draw Lamp(uint32_t glow, bool lit)
{
    return [glow, lit](ArtCanvas& c) { DrawSignalLamp(c, glow, lit); };
}

// Lists the rows in the order in which callers will meet them. The id and name together form the
// output file name, so two rows sharing both would overwrite each other, and changing a name
// changes the file. Width and height are the exact canvas size in pixels. Some functions serve
// several rows, such as DrawControlLayer at 128 and 80 pixels or DrawScrollStrips at 246 and 172
// pixels wide; they are handed nothing but the canvas, so any difference between those pictures
// has to come from its size.
std::vector<Artwork> MakeTable()
{
    using K = KnobBody;
    // Knob bodies: the large family fills about 80 % of its cell, the others
    // about 62 %, so that the library presets' tick rings stay visible.
    constexpr double kLarge = 0.39, kSmall = 0.31;
    // Body colours shared by several knobs, written as alpha, red, green, blue with full alpha.
    // Changing one recolours its whole group, except the silver alloy knob, which states a darker
    // body of its own. Within a group the rows otherwise differ just in their last colour.
    constexpr uint32_t kRubber = 0xFF2B2B2D, kAlloy = 0xFFC9CACC;
    // Several rows repeat their size in the number passed to the drawing function, so the two must
    // change together. The undo, redo, add and delete rows pass a third of their width: 27 of 81,
    // 26 of 78, 35 of 105 and 34 of 102. The item frames pass a number which, taken off both
    // sides, leaves the same square for the plain and the selected picture: 150 - 2 * 11 and 160 -
    // 2 * 16 give 128, while 84 - 2 * 2 and 90 - 2 * 5 give 80.
    return {
        // Gauge artwork.
        {IDB_CAP_CHROME_DOME, "cap-chrome-dome", 128, 128, DrawChromeDomeCap},
        {IDB_CAP_SCREW_HEAD, "cap-screw-head", 128, 128, DrawScrewHeadCap},
        // The library dials lay their scales over the 374-pixel pair.
        {IDB_DIAL_CHROME_BLACK, "dial-chrome-black", 430, 430, Plate({0.86, 0xFFD4D6DA, 0xFF2C2E33, 0xFF141518, true})},
        {IDB_DIAL_BRASS_IVORY, "dial-brass-ivory", 430, 430, Plate({0.86, 0xFFD9B56A, 0xFFFBF6EA, 0xFFE6DCC4, false})},
        {IDB_DIAL_CHROME_WHITE, "dial-chrome-white", 374, 374,
         Plate({0.87, 0xFFD4D6DA, 0xFFFFFFFF, 0xFFE4E6EA, false})},
        {IDB_DIAL_GUNMETAL_WHITE, "dial-gunmetal-white", 374, 374,
         Plate({0.78, 0xFF80848C, 0xFFFDFDFD, 0xFFDDE0E4, false})},
        Knob(IDB_KNOB_STRIP_RUBBER_WHITE, "knob-rubber-white", {K::RibbedRubber, kSmall, kRubber, 0xFFF4F4F0}),
        Knob(IDB_KNOB_STRIP_RUBBER_RED, "knob-rubber-red", {K::RibbedRubber, kSmall, kRubber, 0xFFE8452C}),
        Knob(IDB_KNOB_STRIP_RUBBER_ORANGE, "knob-rubber-orange", {K::RibbedRubber, kSmall, kRubber, 0xFFF39A1E}),
        Knob(IDB_KNOB_STRIP_POINTER_BAR, "knob-pointer-bar", {K::PointerBar, 0.33, 0xFF24201E, 0xFFF2F0EA}),
        Knob(IDB_KNOB_STRIP_ALLOY_RED, "knob-alloy-red", {K::CappedAlloy, kSmall, kAlloy, 0xFFD8322A}),
        Knob(IDB_KNOB_STRIP_ALLOY_BLUE, "knob-alloy-blue", {K::CappedAlloy, kSmall, kAlloy, 0xFF2F6FD0}),
        Knob(IDB_KNOB_STRIP_RUBBER_BLUE, "knob-rubber-blue", {K::RibbedRubber, kSmall, kRubber, 0xFF4DA3F0}),
        Knob(IDB_KNOB_STRIP_KNURLED_SILVER, "knob-knurled-silver", {K::KnurledMetal, kLarge, 0xFFC4C6C8, 0xFF303236}),
        Knob(IDB_KNOB_STRIP_KNURLED_BLACK, "knob-knurled-black", {K::KnurledMetal, kLarge, 0xFF3A3B3E, 0xFFF08A24}),
        Knob(IDB_KNOB_STRIP_KNURLED_BRASS, "knob-knurled-brass", {K::KnurledMetal, kLarge, 0xFFC9A45A, 0xFF3A2A12}),
        Knob(IDB_KNOB_STRIP_KNURLED_BLUE, "knob-knurled-blue", {K::KnurledMetal, kLarge, 0xFF4F79B0, 0xFFF4F4F4}),
        Knob(IDB_KNOB_STRIP_ALLOY_GREEN, "knob-alloy-green", {K::CappedAlloy, kSmall, kAlloy, 0xFF2E9E4A}),
        Knob(IDB_KNOB_STRIP_ALLOY_AMBER, "knob-alloy-amber", {K::CappedAlloy, kSmall, kAlloy, 0xFFF0A01E}),
        Knob(IDB_KNOB_STRIP_ALLOY_BLACK, "knob-alloy-black", {K::CappedAlloy, kSmall, kAlloy, 0xFF26272A}),
        Knob(IDB_KNOB_STRIP_ALLOY_SILVER, "knob-alloy-silver", {K::CappedAlloy, kSmall, 0xFF8E9094, 0xFFD5D6D8}),
        Knob(IDB_KNOB_STRIP_ALLOY_VIOLET, "knob-alloy-violet", {K::CappedAlloy, kSmall, kAlloy, 0xFF7A48C0}),
        {IDB_BUTTON_PUSH_RED, "button-push-red", 80, 47, [](ArtCanvas& c) { DrawPushButtonPair(c, 0xFFD8322A); }},
        {IDB_BUTTON_PUSH_GREEN, "button-push-green", 80, 47, [](ArtCanvas& c) { DrawPushButtonPair(c, 0xFF2E9E4A); }},
        {IDB_BUTTON_RING_LIGHT, "button-ring-light", 96, 50, DrawRingButtonPair},
        {IDB_SWITCH_SLIDE, "switch-slide", 108, 31, DrawSlideSwitchPair},
        {IDB_SWITCH_TOGGLE_BLACK, "switch-toggle-black", 64, 42,
         [](ArtCanvas& c) { DrawToggleSwitchPair(c, 0xFF2A2B2E, 0xFFD8DADE); }},
        {IDB_SWITCH_TOGGLE_RED, "switch-toggle-red", 64, 42,
         [](ArtCanvas& c) { DrawToggleSwitchPair(c, 0xFF9E2620, 0xFFF08A24); }},
        {IDB_LAMP_GREEN, "lamp-green", 128, 128, Lamp(0xFF35D24A, true)},
        {IDB_LAMP_RED, "lamp-red", 128, 128, Lamp(0xFFF03428, true)},
        {IDB_LAMP_AMBER, "lamp-amber", 128, 128, Lamp(0xFFFFA81C, true)},
        {IDB_LAMP_DARK, "lamp-dark", 128, 128, Lamp(0, false)},
        {IDB_PICTURE_LANDSCAPE, "picture-landscape", 205, 205, DrawLandscape},

        // Palette and picker pictures.
        {IDB_CHECKERBOARD, "checkerboard", 32, 32, DrawCheckerboardTile},
        {IDB_CUSTOM_PICTURE_OPTION, "custom-picture-option", 100, 100, DrawPhotoStack},
        {IDB_PLACEMENT_FIT, "placement-fit", 97, 67, [](ArtCanvas& c) { DrawPlacementSample(c, false); }},
        {IDB_PLACEMENT_STRETCH, "placement-stretch", 97, 67, [](ArtCanvas& c) { DrawPlacementSample(c, true); }},
        {IDB_PLOT_MOVE_DIRECTION, "plot-move-direction", 100, 40, DrawPlotMove},
        {IDB_NONE_SIGN, "none-sign", 80, 80, DrawNoneSign},
        {IDB_CONTROL_LAYER_LARGE, "control-layer-large", 128, 128, DrawControlLayer},
        {IDB_CONTROL_LAYER_SMALL, "control-layer-small", 80, 80, DrawControlLayer},
        {IDB_THERMOMETER_MEASURES, "thermometer-measures", 73, 65, DrawThermometerSketch},

        // Main window, about box.
        {IDB_WINDOW_BUTTONS, "window-buttons", 42, 56, DrawWindowButtons},
        {IDB_ABOUT_BUTTON, "about-button", 48, 24, DrawAboutButton},
        {IDB_ABOUT_PICTURE, "about-picture", 420, 145, DrawAboutPicture},
        // The stated 320 x 30; both 163-pixel frames keep their content in
        // their first 157 columns.
        {IDB_WEB_LINK, "web-link", 326, 24, DrawWebLink},
        {IDB_MAIN_WINDOW_BARS, "main-window-bars", 60, 175, DrawMainFrame},
        {IDB_TAB_STYLE, "tab-style", 680, 31, [](ArtCanvas& c) { DrawPageTab(c, L"样式"); }},
        {IDB_TAB_PREVIEW, "tab-preview", 680, 31, [](ArtCanvas& c) { DrawPageTab(c, L"预览"); }},
        {IDB_TAB_DESIGN, "tab-design", 680, 31, [](ArtCanvas& c) { DrawPageTab(c, L"设计"); }},
        {IDB_UNDO, "undo", 81, 23, [](ArtCanvas& c) { DrawHistoryButton(c, 27, false); }},
        {IDB_REDO, "redo", 78, 23, [](ArtCanvas& c) { DrawHistoryButton(c, 26, true); }},

        // Toolkit controls and pop-ups.
        {IDB_POPUP_HOST_FRAME, "popup-host-frame", 60, 175, DrawPopupHostFrame},
        {IDB_SCROLL_BAR_GRID, "scroll-bar-grid", 270, 49,
         [](ArtCanvas& c) { DrawScrollBarSkin(c, ScrollSkin::TypeGrid); }},
        {IDB_SCROLL_BAR_TREE, "scroll-bar-tree", 272, 49,
         [](ArtCanvas& c) { DrawScrollBarSkin(c, ScrollSkin::LayerTree); }},
        {IDB_COLOUR_EDITOR, "colour-editor", 427, 207, DrawColourEditor},
        {IDB_COLOUR_SLIDER_KNOB, "colour-slider-knob", 11, 13, DrawColourSliderKnob},
        {IDB_POPUP_FRAME, "popup-frame", 95, 73, DrawPopupFrame},
        {IDB_VALUE_SLIDER_BODY, "value-slider-body", 36, 123, DrawValueSliderBody},
        {IDB_VALUE_SLIDER_THUMB, "value-slider-thumb", 15, 7, DrawValueSliderThumb},
        {IDB_FONT_LIST_SCROLL, "font-list-scroll", 246, 80, DrawScrollStrips},
        {IDB_LIST_TICK, "list-tick", 16, 16, DrawListTick},
        {IDB_LIST_SCROLL, "list-scroll", 172, 80, DrawScrollStrips},
        {IDB_CHECK_BOX, "check-box", 32, 16, DrawCheckBox},
        {IDB_RADIO_BOX, "radio-box", 32, 16, DrawRadioBox},
        {IDB_SMALL_DOWN_ARROW, "small-down-arrow", 6, 5, DrawSmallDownArrow},
        // Not given: as tall as the 23-pixel face it sits on.
        {IDB_FONT_BUTTON_ARROW, "font-button-arrow", 9, 23, DrawFontButtonArrow},

        // Designer.
        {IDB_ROW_LAYER, "row-layer", 300, 42, [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::Layer); }},
        {IDB_ROW_ELEMENT, "row-element", 300, 42, [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::Element); }},
        {IDB_ROW_LAYER_DRAG, "row-layer-drag", 300, 60,
         [](ArtCanvas& c) { DrawTreeDragRow(c, TreeRow::LayerSelected); }},
        {IDB_ROW_LAYER_SELECTED, "row-layer-selected", 300, 42,
         [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::LayerSelected); }},
        {IDB_FOLD_CLOSED, "fold-closed", 9, 11, [](ArtCanvas& c) { DrawFoldArrow(c, false); }},
        {IDB_FOLD_OPEN, "fold-open", 11, 9, [](ArtCanvas& c) { DrawFoldArrow(c, true); }},
        // The stated 56 rows; the floating image is drawn 60 high.
        {IDB_ROW_ELEMENT_DRAG, "row-element-drag", 300, 56,
         [](ArtCanvas& c) { DrawTreeDragRow(c, TreeRow::ElementSelected); }},
        {IDB_ROW_ELEMENT_SELECTED, "row-element-selected", 300, 42,
         [](ArtCanvas& c) { DrawTreeRow(c, TreeRow::ElementSelected); }},
        {IDB_STRIP_ADD, "strip-add", 105, 20, [](ArtCanvas& c) { DrawStripButtons(c, 35, true); }},
        {IDB_STRIP_DELETE, "strip-delete", 102, 20, [](ArtCanvas& c) { DrawStripButtons(c, 34, false); }},
        {IDB_ICON_FRAMES, "icon-frames", 56, 28, DrawIconFrames},
        {IDB_ELEMENT_TYPE_ICONS, "element-type-icons", 980, 28, DrawElementTypeIcons},
        {IDB_STATE_LIST_BUTTONS, "state-list-buttons", 72, 18, DrawStateListButtons},

        // Preset library and new-element palette.
        {IDB_STYLE_STRIP, "style-strip", 264, 97, DrawStyleStrip},
        {IDB_THUMBNAIL_PLACEHOLDER, "thumbnail-placeholder", 80, 80, DrawPlaceholder},
        {IDB_GRID_ITEM_FRAME, "grid-item-frame", 150, 150, [](ArtCanvas& c) { DrawItemFrame(c, 11, false); }},
        {IDB_GRID_ITEM_SELECTED, "grid-item-selected", 160, 160, [](ArtCanvas& c) { DrawItemFrame(c, 16, true); }},
        {IDB_STRIP_ITEM_FRAME, "strip-item-frame", 84, 84, [](ArtCanvas& c) { DrawItemFrame(c, 2, false); }},
        {IDB_STRIP_ITEM_SELECTED, "strip-item-selected", 90, 90, [](ArtCanvas& c) { DrawItemFrame(c, 5, true); }},
        {IDB_SECTION_ICONS, "section-icons", 544, 32, DrawSectionIcons},
        {IDB_SECTION_ICON_FRAME, "section-icon-frame", 42, 42, DrawSectionFrame},

        // Preview bar and palette buttons.
        {IDB_RUN_PAUSE, "run-pause", 100, 22, DrawRunPause},
        {IDB_DARK_BAR, "dark-bar", 16, 30, DrawDarkBar},
        {IDB_CHANNEL_BUTTON, "channel-button", 408, 22, DrawChannelButton},
        {IDB_VALUE_BUTTON, "value-button", 38, 22, DrawValueButton},
        {IDB_PALETTE_BUTTON, "palette-button", 180, 22, DrawPaletteButton},
    };
}

} // namespace

// The local static is built during the first call, even if several threads arrive together, and
// later calls return the same table. The reference stays valid until the program's statics are
// destroyed, so callers may loop over it without copying the rows and their callables.
const std::vector<Artwork>& ArtworkTable()
{
    static const std::vector<Artwork> table = MakeTable();
    return table;
}

// Each size becomes a square canvas that is drawn afresh, so one row stands for seven pictures.
// The sizes must stay in ascending order, because the writer appends the encoded images in the
// order listed and does not sort them. The size also changes the drawing: DrawAppIcon adds tick
// marks from 32 pixels up, so the 16 and 24 pixel images have none.
const std::vector<IconArtwork>& IconTable()
{
    // The main window's icon, at the sizes the desktop picks from.
    static const std::vector<IconArtwork> table = {
        {IDI_APP, "app", {16, 24, 32, 48, 64, 128, 256}, DrawAppIcon},
    };
    return table;
}

} // namespace artwork
