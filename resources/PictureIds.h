#pragma once
// The ids of the program's PNG pictures and of its icon: the artwork
// generator draws each under its id, and the code loads it by name from
// here. This header includes nothing, so that every folder (and the
// generator) may include it. Dialog templates and strings have ids of their
// own, which may repeat these numbers: resources are keyed by type and id.
//
// Where code picks a picture by style number (first id + style), the run of
// ids is consecutive and its ends are named *_FIRST and *_LAST.

// ---- The icon --------------------------------------------------------------

inline constexpr int IDI_APP = 128; // the main window's icon, at seven sizes

// ---- Pictures inside gauges ------------------------------------------------

// Cap pictures of cap styles 9 and 10.
inline constexpr int IDB_CAP_CHROME_DOME = 137;
inline constexpr int IDB_CAP_SCREW_HEAD = 138;

// Dial plates of round frame styles 13 to 16, in style order: one square
// picture each (430 x 430 the first two, 374 x 374 the others).
inline constexpr int IDB_DIAL_CHROME_BLACK = 141;
inline constexpr int IDB_DIAL_BRASS_IVORY = 142;
inline constexpr int IDB_DIAL_CHROME_WHITE = 143;
inline constexpr int IDB_DIAL_GUNMETAL_WHITE = 144;
inline constexpr int IDB_DIAL_FIRST = IDB_DIAL_CHROME_BLACK;
inline constexpr int IDB_DIAL_LAST = IDB_DIAL_GUNMETAL_WHITE;

// Knob film strips of picture knob styles 0 to 15, in style order: 120 views
// of one knob, 3 degrees apart, in 67 x 67 cells between separator lines.
inline constexpr int IDB_KNOB_STRIP_RUBBER_WHITE = 145;
inline constexpr int IDB_KNOB_STRIP_RUBBER_RED = 146;
inline constexpr int IDB_KNOB_STRIP_RUBBER_ORANGE = 147;
inline constexpr int IDB_KNOB_STRIP_POINTER_BAR = 148;
inline constexpr int IDB_KNOB_STRIP_ALLOY_RED = 149;
inline constexpr int IDB_KNOB_STRIP_ALLOY_BLUE = 150;
inline constexpr int IDB_KNOB_STRIP_RUBBER_BLUE = 151;
inline constexpr int IDB_KNOB_STRIP_KNURLED_SILVER = 152;
inline constexpr int IDB_KNOB_STRIP_KNURLED_BLACK = 153;
inline constexpr int IDB_KNOB_STRIP_KNURLED_BRASS = 154;
inline constexpr int IDB_KNOB_STRIP_KNURLED_BLUE = 155;
inline constexpr int IDB_KNOB_STRIP_ALLOY_GREEN = 156;
inline constexpr int IDB_KNOB_STRIP_ALLOY_AMBER = 157;
inline constexpr int IDB_KNOB_STRIP_ALLOY_BLACK = 158;
inline constexpr int IDB_KNOB_STRIP_ALLOY_SILVER = 159;
inline constexpr int IDB_KNOB_STRIP_ALLOY_VIOLET = 160;
inline constexpr int IDB_KNOB_STRIP_FIRST = IDB_KNOB_STRIP_RUBBER_WHITE;
inline constexpr int IDB_KNOB_STRIP_LAST = IDB_KNOB_STRIP_ALLOY_VIOLET;

// Two-state strips of picture button presets 0 to 5, in preset order: the
// released picture in the left half, the pressed one in the right.
inline constexpr int IDB_BUTTON_PUSH_RED = 163;
inline constexpr int IDB_BUTTON_PUSH_GREEN = 164;
inline constexpr int IDB_BUTTON_RING_LIGHT = 165;
inline constexpr int IDB_SWITCH_SLIDE = 166;
inline constexpr int IDB_SWITCH_TOGGLE_BLACK = 167;
inline constexpr int IDB_SWITCH_TOGGLE_RED = 168;
inline constexpr int IDB_BUTTON_STRIP_FIRST = IDB_BUTTON_PUSH_RED;
inline constexpr int IDB_BUTTON_STRIP_LAST = IDB_SWITCH_TOGGLE_RED;

// Signal lamps of picture state styles 0 to 3, in style order.
inline constexpr int IDB_LAMP_GREEN = 172;
inline constexpr int IDB_LAMP_RED = 173;
inline constexpr int IDB_LAMP_AMBER = 174;
inline constexpr int IDB_LAMP_DARK = 175;
inline constexpr int IDB_LAMP_FIRST = IDB_LAMP_GREEN;
inline constexpr int IDB_LAMP_LAST = IDB_LAMP_DARK;

// The picture element's default picture.
inline constexpr int IDB_PICTURE_LANDSCAPE = 177;

// ---- Pictures of the palette and the setting pages' pickers ----------------

inline constexpr int IDB_CHECKERBOARD = 133;          // 32 x 32 tile behind transparent colours
inline constexpr int IDB_CUSTOM_PICTURE_OPTION = 139; // the "user's own picture" option cell
inline constexpr int IDB_PLACEMENT_FIT = 169;         // sample of picture placement "fit"
inline constexpr int IDB_PLACEMENT_STRETCH = 170;     // sample of picture placement "stretch"
inline constexpr int IDB_PLOT_MOVE_DIRECTION = 179;   // the plot's scroll directions
inline constexpr int IDB_NONE_SIGN = 239;             // the "none" option cell
inline constexpr int IDB_CONTROL_LAYER_LARGE = 267;   // control-layer thumbnail above 90 pixels
inline constexpr int IDB_CONTROL_LAYER_SMALL = 268;   // control-layer thumbnail up to 90 pixels
inline constexpr int IDB_THERMOMETER_MEASURES = 275;  // sketch of the thermometer's measures

// ---- Main window and about box ---------------------------------------------

inline constexpr int IDB_WINDOW_BUTTONS = 129;    // minimise and close, 3 frames of 14 x 14 each
inline constexpr int IDB_ABOUT_BUTTON = 131;      // 2 frames of 24 x 24
inline constexpr int IDB_ABOUT_PICTURE = 132;     // the about box's picture
inline constexpr int IDB_WEB_LINK = 178;          // 2 frames of 163 x 24
inline constexpr int IDB_MAIN_WINDOW_BARS = 202;  // eight-slice skin of the title and bottom bars
inline constexpr int IDB_TAB_STYLE = 207;         // page tabs, 10 frames of 68 x 31 each
inline constexpr int IDB_TAB_PREVIEW = 208;
inline constexpr int IDB_TAB_DESIGN = 209;
inline constexpr int IDB_UNDO = 245;              // 3 frames of 27 x 23
inline constexpr int IDB_REDO = 246;              // 3 frames of 26 x 23

// ---- Toolkit controls and pop-ups ------------------------------------------

inline constexpr int IDB_POPUP_HOST_FRAME = 171;  // eight-slice frame of the small pop-up host
inline constexpr int IDB_SCROLL_BAR_GRID = 218;   // scroll bar skin 0 (type grid), 15-pixel frames
inline constexpr int IDB_SCROLL_BAR_TREE = 219;   // scroll bar skin 1 (layer tree), 16-pixel frames
inline constexpr int IDB_COLOUR_EDITOR = 236;     // face of the colour pop-up
inline constexpr int IDB_COLOUR_SLIDER_KNOB = 237;
inline constexpr int IDB_POPUP_FRAME = 238;       // eight-slice frame of the layered pop-ups
inline constexpr int IDB_VALUE_SLIDER_BODY = 240; // three-slice body of the value slider
inline constexpr int IDB_VALUE_SLIDER_THUMB = 241;
inline constexpr int IDB_FONT_LIST_SCROLL = 251;  // scroll strips of the font-face pop-up
inline constexpr int IDB_LIST_TICK = 252;         // the current entry's tick in pop-up lists
inline constexpr int IDB_VALUE_BUTTON = 257;      // disabled and normal halves of 19 x 22
inline constexpr int IDB_LIST_SCROLL = 258;       // scroll strips of the pop-up list
inline constexpr int IDB_CHECK_BOX = 259;         // empty and ticked, 16 x 16 each
inline constexpr int IDB_RADIO_BOX = 260;         // empty and selected, 16 x 16 each
inline constexpr int IDB_SMALL_DOWN_ARROW = 261;  // 6 x 5, on the value slider's button
inline constexpr int IDB_FONT_BUTTON_ARROW = 262; // drop-down arrow of the font-face button

// ---- Designer: layer tree, its button strip, the state list ----------------

inline constexpr int IDB_ROW_LAYER = 222;
inline constexpr int IDB_ROW_ELEMENT = 223;
inline constexpr int IDB_ROW_LAYER_DRAG = 225;
inline constexpr int IDB_ROW_LAYER_SELECTED = 226;
inline constexpr int IDB_FOLD_CLOSED = 228;
inline constexpr int IDB_FOLD_OPEN = 229;
inline constexpr int IDB_ROW_ELEMENT_DRAG = 230;
inline constexpr int IDB_ROW_ELEMENT_SELECTED = 231;
inline constexpr int IDB_STRIP_ADD = 232;          // 3 frames of 35 x 20
inline constexpr int IDB_STRIP_DELETE = 233;       // 3 frames of 34 x 20
inline constexpr int IDB_ICON_FRAMES = 269;        // normal and selected halves of 28 x 28
inline constexpr int IDB_ELEMENT_TYPE_ICONS = 270; // 35 icons of 28 x 28
inline constexpr int IDB_STATE_LIST_BUTTONS = 271; // "+" two frames at 0, "-" two frames at 36

// ---- Preset library and new-element palette --------------------------------

inline constexpr int IDB_STYLE_STRIP = 211;           // skin of the style strip
inline constexpr int IDB_THUMBNAIL_PLACEHOLDER = 212; // 80 x 80 stand-in until a thumbnail arrives
inline constexpr int IDB_GRID_ITEM_FRAME = 214;
inline constexpr int IDB_GRID_ITEM_SELECTED = 215;
inline constexpr int IDB_STRIP_ITEM_FRAME = 216;
inline constexpr int IDB_STRIP_ITEM_SELECTED = 217;
inline constexpr int IDB_SECTION_ICONS = 264;         // 17 icons of 32 x 32
inline constexpr int IDB_SECTION_ICON_FRAME = 265;

// ---- Preview bar and palette buttons ---------------------------------------

inline constexpr int IDB_RUN_PAUSE = 254;      // 4 frames of 25 x 22
inline constexpr int IDB_DARK_BAR = 255;       // 16 x 30 three-slice bar: start 3, middle 10, end 3
inline constexpr int IDB_CHANNEL_BUTTON = 256; // 3 frames of 136 x 22
inline constexpr int IDB_PALETTE_BUTTON = 263; // 2 frames of 90 x 22
