// The setting pages whose controls are laid out in full tables: groups,
// labels, edits, check boxes and the hidden placeholders the pages cover
// with their own controls (dialog units).

#include "resources/dialogs/TemplateParts.h"

namespace veltrano::resources {

namespace {

using namespace dialog_parts;

// A full row gives class, text, id, style, extended style, then x, y, width and height. The edits
// step by 19 units (76, 95, 114) and each caption sits 2 lower than its edit, which lines up the
// text. The number in the table's name is the template id it gets in kPages, a separate set of
// numbers from the control ids in the rows.
constexpr DialogControlTemplate kPage248[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 62, 46),
    {L"Static", L"宽度", 245, DWORD((kCaptionStyle)), 0, 20, 78, 26, 12},
    {L"Edit", L"", 261, DWORD((kEditStyle | ES_RIGHT)), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    {L"Static", L"长度", 247, DWORD((kCaptionStyle)), 0, 20, 97, 26, 12},
    {L"Edit", L"", 262, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 95, 40, 14},
    {L"Static", L"半径", 249, DWORD((kCaptionStyle)), 0, 20, 116, 26, 12},
    {L"Edit", L"", 230, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 114, 40, 14},
    {L"Button", L"", 1004, DWORD(kAutoCheckStyle), 0, 33, 134, 13, 14},
    {L"Static", L"拖动控制", kNoId, DWORD((kCaptionStyle)), 0, 51, 137, 50, 8},
    {L"Button", L"边缘", kNoId, DWORD(kGroupStyle), 0, 4, 152, 268, 9},
    Placeholder(254, 10, 165, 248, 26),
    {L"Button", L"背景", kNoId, DWORD(kGroupStyle), 0, 6, 193, 268, 9},
    Placeholder(255, 10, 206, 216, 26),
    {L"Button", L"阴影", kNoId, DWORD(kGroupStyle), 0, 3, 235, 268, 9},
    Placeholder(246, 10, 249, 216, 26),
    {L"Button", L"挡板", kNoId, DWORD(kGroupStyle), 0, 3, 280, 268, 9},
    Placeholder(248, 9, 292, 216, 26),
};

// Caption 222 names the layout here and stands beside place 233, while on page 248 the same id
// names the style beside 232. The offset edit is 284 and takes the spot that the length edit, 262,
// has on page 248, so the two values never share an id between these pages.
constexpr DialogControlTemplate kPage254[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"布局", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(233, 50, 19, 62, 46),
    {L"Static", L"宽度", 245, DWORD((kCaptionStyle)), 0, 20, 78, 26, 12},
    {L"Edit", L"", 261, DWORD((kEditStyle | ES_RIGHT)), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    {L"Static", L"偏移量", 247, DWORD((kCaptionStyle)), 0, 20, 97, 26, 12},
    {L"Edit", L"", 284, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 95, 40, 14},
    {L"Button", L"边缘", kNoId, DWORD(kGroupStyle), 0, 4, 134, 268, 9},
    Placeholder(254, 10, 147, 248, 26),
    {L"Button", L"背景", kNoId, DWORD(kGroupStyle), 0, 6, 174, 268, 9},
    Placeholder(255, 10, 187, 216, 26),
    {L"Button", L"阴影", kNoId, DWORD(kGroupStyle), 0, 3, 216, 268, 9},
    Placeholder(246, 10, 230, 216, 26),
};

// Has both pickers of the two pages above: style in 232 from 50 to 112, layout in 233 from 162 to
// 224, with caption 223 between them at 124. Length stays 262 and offset stays 284, so code
// reading either value can use the same id as on those pages.
constexpr DialogControlTemplate kPage253[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 62, 46),
    {L"Static", L"布局", 223, DWORD((kCaptionStyle)), 0, 124, 21, 26, 12},
    Placeholder(233, 162, 19, 62, 46),
    {L"Static", L"宽度", 245, DWORD((kCaptionStyle)), 0, 20, 78, 26, 12},
    {L"Edit", L"", 261, DWORD((kEditStyle | ES_RIGHT)), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    {L"Static", L"长度", 247, DWORD((kCaptionStyle)), 0, 20, 97, 26, 12},
    {L"Edit", L"", 262, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 95, 40, 14},
    {L"Static", L"偏移量", 249, DWORD((kCaptionStyle)), 0, 20, 116, 26, 12},
    {L"Edit", L"", 284, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 114, 40, 14},
    {L"Button", L"边缘", kNoId, DWORD(kGroupStyle), 0, 4, 134, 268, 9},
    Placeholder(254, 10, 147, 248, 26),
    {L"Button", L"背景", kNoId, DWORD(kGroupStyle), 0, 6, 174, 268, 9},
    Placeholder(255, 10, 187, 216, 26),
    {L"Button", L"阴影", kNoId, DWORD(kGroupStyle), 0, 3, 217, 268, 9},
    Placeholder(246, 10, 231, 216, 26),
};

// The two picker places are stacked in one column: 232 ends at 19 + 46 = 65 and 239 starts at 69.
// The edit ids do not follow the order on screen: W1, W2, H1, H2 and the offset are 231, 238, 233,
// 237 and 230. Here 233 is an edit, not the layout place it is on pages 253 and 254, and 230 is
// the offset, not the radius. The lower group boxes have ids of their own, so code can reach them
// one by one.
constexpr DialogControlTemplate kPage271[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"布局", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 62, 46),
    Placeholder(239, 50, 69, 62, 46),
    {L"Static", L"W1", kNoId, DWORD((kCaptionStyle)), 0, 156, 25, 32, 12},
    {L"Edit", L"", 231, DWORD((kEditStyle | ES_RIGHT)), WS_EX_CLIENTEDGE, 192, 23, 40, 14},
    {L"Static", L"W2", kNoId, DWORD((kCaptionStyle)), 0, 156, 45, 32, 12},
    {L"Edit", L"", 238, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 192, 42, 40, 14},
    {L"Static", L"H1", kNoId, DWORD((kCaptionStyle)), 0, 156, 64, 32, 12},
    {L"Edit", L"", 233, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 192, 61, 40, 14},
    {L"Static", L"H2", kNoId, DWORD((kCaptionStyle)), 0, 156, 82, 32, 12},
    {L"Edit", L"", 237, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 192, 80, 40, 14},
    {L"Static", L"偏移量", kNoId, DWORD((kCaptionStyle)), 0, 162, 101, 26, 12},
    {L"Edit", L"", 230, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 192, 99, 40, 14},
    {L"Button", L"边缘", 234, DWORD(kGroupStyle), 0, 5, 120, 263, 11},
    Placeholder(254, 10, 133, 248, 26),
    {L"Button", L"温度计填充", 235, DWORD(kGroupStyle), 0, 5, 162, 263, 11},
    Placeholder(256, 10, 182, 244, 26),
    {L"Button", L"背景", 236, DWORD(kGroupStyle), 0, 6, 212, 199, 11},
    Placeholder(255, 10, 230, 206, 26),
};

// The gap between a group heading and the place below it varies: 13 units for the first (73 to
// 86), 20 for the second (115 to 135) and 18 for the third (165 to 183). Moving a section
// therefore means shifting both rows by the same amount, not recomputing one from the other.
constexpr DialogControlTemplate kPage265[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 62, 46),
    {L"Button", L"边缘", 234, DWORD(kGroupStyle), 0, 5, 73, 263, 11},
    Placeholder(254, 10, 86, 248, 26),
    {L"Button", L"边框", 235, DWORD(kGroupStyle), 0, 5, 115, 263, 11},
    Placeholder(256, 10, 135, 244, 26),
    {L"Button", L"背景", 236, DWORD(kGroupStyle), 0, 6, 165, 199, 11},
    Placeholder(255, 10, 183, 206, 26),
};

// Much like page 265, with a direction picker in 233 added beside the style. The top group box has
// id 245, which is a caption on page 248 and a panel's place on page 279, so a lookup of 245 has
// to know which page it is on.
constexpr DialogControlTemplate kPage244[] = {
    {L"Button", L"整体", 245, DWORD(kGroupStyle), 0, 6, 2, 263, 11},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 13, 20, 26, 12},
    Placeholder(232, 43, 18, 62, 46),
    {L"Static", L"方向", 223, DWORD((kCaptionStyle)), 0, 136, 20, 26, 12},
    Placeholder(233, 166, 18, 62, 46),
    {L"Button", L"边缘", 234, DWORD(kGroupStyle), 0, 5, 71, 263, 11},
    Placeholder(254, 12, 84, 248, 26),
    {L"Button", L"边框", 235, DWORD(kGroupStyle), 0, 5, 113, 263, 11},
    Placeholder(256, 10, 136, 248, 26),
    {L"Button", L"背景", 236, DWORD(kGroupStyle), 0, 6, 166, 199, 11},
    Placeholder(255, 10, 184, 216, 26),
};

// For the first three fields the edit id is the caption id plus one: 245 and 246, 247 and 248, 249
// and 250. The pattern stops there, as the sub-tick count pairs caption 282 with edit 253. Check
// box 251 stands for the sub-ticks, 1005 for showing the first item and 1010 for the last; the
// captions of the latter two have ids 1011 and 1012, while that of 251 has none of its own.
constexpr DialogControlTemplate kPage256[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 8, 4, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 62, 46),
    {L"Static", L"布局", 223, DWORD((kCaptionStyle)), 0, 124, 21, 26, 12},
    Placeholder(233, 162, 19, 62, 46),
    {L"Static", L"宽度", 245, DWORD((kCaptionStyle)), 0, 20, 78, 26, 12},
    {L"Edit", L"", 246, DWORD((kEditStyle | ES_RIGHT)), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    {L"Static", L"长度", 247, DWORD((kCaptionStyle)), 0, 20, 97, 26, 12},
    {L"Edit", L"", 248, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 95, 40, 14},
    {L"Static", L"半径", 249, DWORD((kCaptionStyle)), 0, 20, 116, 26, 12},
    {L"Edit", L"", 250, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 114, 40, 14},
    {L"Button", L"", 251, DWORD(kAutoCheckStyle), 0, 34, 135, 14, 10},
    {L"Static", L"子刻度", kNoId, DWORD((kCaptionStyle)), 0, 49, 135, 57, 8},
    {L"Static", L"子刻度数", 282, DWORD((kCaptionStyle | SS_RIGHT)), 0, 114, 135, 44, 12},
    {L"Edit", L"", 253, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 162, 132, 40, 14},
    {L"Button", L"", 1005, DWORD(kAutoCheckStyle), 0, 33, 150, 13, 14},
    {L"Static", L"显示第一个", 1011, DWORD((kCaptionStyle)), 0, 51, 153, 50, 8},
    {L"Button", L"", 1010, DWORD(kAutoCheckStyle), 0, 33, 169, 13, 14},
    {L"Static", L"显示最后一个", 1012, DWORD((kCaptionStyle)), 0, 51, 172, 50, 8},
    {L"Button", L"边缘", kNoId, DWORD(kGroupStyle), 0, 8, 190, 268, 9},
    Placeholder(254, 10, 207, 248, 26),
    {L"Button", L"背景", kNoId, DWORD(kGroupStyle), 0, 8, 236, 268, 9},
    Placeholder(255, 10, 247, 216, 26),
};

// Follows page 256, but 249 and 250 hold an offset instead of a radius. That caption starts at 10
// and is 36 wide, so it ends at 46 just like the others, which start at 20 and are 26 wide.
// Without the two first and last switches, the sections below sit 37 units higher: the edge group
// moves from 190 to 153 and its place from 207 to 170.
constexpr DialogControlTemplate kPage268[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 8, 4, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 62, 46),
    {L"Static", L"布局", 223, DWORD((kCaptionStyle)), 0, 124, 21, 26, 12},
    Placeholder(233, 162, 19, 62, 46),
    {L"Static", L"宽度", 245, DWORD((kCaptionStyle)), 0, 20, 78, 26, 12},
    {L"Edit", L"", 246, DWORD((kEditStyle | ES_RIGHT)), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    {L"Static", L"长度", 247, DWORD((kCaptionStyle)), 0, 20, 97, 26, 12},
    {L"Edit", L"", 248, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 95, 40, 14},
    {L"Static", L"偏移量", 249, DWORD((kCaptionStyle)), 0, 10, 116, 36, 12},
    {L"Edit", L"", 250, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 114, 40, 14},
    {L"Button", L"", 251, DWORD(kAutoCheckStyle), 0, 34, 135, 14, 10},
    {L"Static", L"子刻度", kNoId, DWORD((kCaptionStyle)), 0, 49, 135, 57, 8},
    {L"Static", L"子刻度数", 282, DWORD((kCaptionStyle | SS_RIGHT)), 0, 114, 135, 44, 12},
    {L"Edit", L"", 253, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 162, 132, 40, 14},
    {L"Button", L"边缘", kNoId, DWORD(kGroupStyle), 0, 8, 153, 268, 9},
    Placeholder(254, 10, 170, 248, 26),
    {L"Button", L"背景", kNoId, DWORD(kGroupStyle), 0, 8, 199, 268, 9},
    Placeholder(255, 10, 210, 216, 26),
};

// Clearing WS_VISIBLE creates the second layout caption and the segment count hidden; they still
// exist under ids 223, 252 and 253, so code can find them and show them. Edit 246 holds the
// decimals here, not the width as on pages 256 and 268, and 253 holds the segment count, not the
// sub-tick count. The font place ends at 30 + 298 = 328, inside the page width of 358.
constexpr DialogControlTemplate kPage269[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"布局", 222, DWORD((kCaptionStyle | SS_RIGHT)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 102, 46),
    {L"Static", L"布局", 223, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 154, 60, 44, 12},
    Placeholder(233, 202, 58, 62, 46),
    {L"Static", L"小数", 245, DWORD((kCaptionStyle)), 0, 20, 78, 26, 12},
    {L"Edit", L"", 246, DWORD((kEditStyle | ES_RIGHT)), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    {L"Static", L"偏移量", 249, DWORD((kCaptionStyle)), 0, 20, 97, 26, 12},
    {L"Edit", L"", 250, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 95, 40, 14},
    {L"Static", L"段数", 252, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 20, 115, 26, 12},
    {L"Edit", L"", 253, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 50, 113, 40, 14},
    {L"Button", L"字体", kNoId, DWORD(kGroupStyle), 0, 4, 134, 268, 9},
    Placeholder(255, 30, 145, 298, 26),
};

// Place 261 is a wide area, not an edit as on page 248. It ends at 77 + 63 = 140, and the group
// for the current state starts below it at 148, so a taller area pushes that group and place 245
// down with it.
constexpr DialogControlTemplate kPage279[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"风格", kNoId, DWORD((kCaptionStyle)), 0, 20, 21, 26, 12},
    Placeholder(232, 50, 19, 62, 46),
    Placeholder(261, 50, 77, 276, 63),
    {L"Button", L"当前状态", kNoId, DWORD(kGroupStyle), 0, 6, 148, 268, 9},
    Placeholder(245, 10, 161, 216, 26),
};

// The position and size fields at the bottom are created hidden. Their captions are listed column
// by column (CX, W, CY, H) but the edits row by row: 257 is CX, 258 CY, 259 W and 260 H. Match a
// caption to its edit by coordinates, not by its turn in the list.
constexpr DialogControlTemplate kPage278[] = {
    Placeholder(261, 8, 6, 345, 70),
    {L"Button", L"当前状态", kNoId, DWORD(kGroupStyle), 0, 6, 86, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle)), 0, 19, 110, 26, 12},
    Placeholder(232, 49, 108, 62, 46),
    Placeholder(245, 10, 163, 216, 26),
    {L"Static", L"CX", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 144, 258, 40, 14},
    {L"Static", L"W", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 144, 278, 40, 14},
    {L"Static", L"CY", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 194, 258, 40, 14},
    {L"Static", L"H", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 194, 278, 40, 14},
    {L"Edit", L"", 257, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 161, 258, 30, 14},
    {L"Edit", L"", 258, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 207, 258, 30, 14},
    {L"Edit", L"", 259, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 161, 279, 30, 14},
    {L"Edit", L"", 260, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 207, 279, 30, 14},
};

// The same frame as page 278, hidden fields included, with a row of colour places at 164 where
// that page has panel 245. Places 265 and 264 stand in that order and 22 units apart (49 and 71),
// as they do in the frame panel (40 and 62); 266 is wider, 52 units.
constexpr DialogControlTemplate kPage266[] = {
    Placeholder(261, 8, 6, 345, 70),
    {L"Button", L"当前状态", kNoId, DWORD(kGroupStyle), 0, 6, 86, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle)), 0, 19, 110, 26, 12},
    Placeholder(232, 49, 108, 62, 46),
    {L"Static", L"颜色", 229, DWORD((kCaptionStyle)), 0, 19, 166, 26, 12},
    Placeholder(265, 49, 164, 14, 18),
    Placeholder(264, 71, 164, 14, 18),
    Placeholder(266, 115, 164, 52, 18),
    {L"Static", L"CX", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 144, 258, 40, 14},
    {L"Static", L"W", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 144, 278, 40, 14},
    {L"Static", L"CY", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 194, 258, 40, 14},
    {L"Static", L"H", kNoId, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 194, 278, 40, 14},
    {L"Edit", L"", 257, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 161, 258, 30, 14},
    {L"Edit", L"", 258, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 207, 258, 30, 14},
    {L"Edit", L"", 259, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 161, 279, 30, 14},
    {L"Edit", L"", 260, DWORD((kEditStyle) & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 207, 279, 30, 14},
};

// The style place is only 26 high, so the first edit can start at 57, not at 76 as under the usual
// 46-unit picker. The colour rows step by 21 units (125, 146, 167) and have captions 54 wide for
// their longer texts. Their ids are not in sequence: 287, then 266, then 267. Check box 251 means
// italic here, while in the font panel the same id means bold.
constexpr DialogControlTemplate kPage267[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 6, 4, 268, 9},
    {L"Static", L"风格", 222, DWORD((kCaptionStyle)), 0, 20, 20, 26, 12},
    Placeholder(232, 50, 18, 92, 26),
    {L"Static", L"字符数", kNoId, DWORD((kCaptionStyle)), 0, 20, 59, 26, 12},
    {L"Edit", L"", 285, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 57, 40, 14},
    {L"Static", L"小数", kNoId, DWORD((kCaptionStyle)), 0, 20, 78, 26, 12},
    {L"Edit", L"", 286, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    {L"Button", L"", 251, DWORD(kAutoCheckStyle), 0, 32, 98, 13, 14},
    {L"Static", L"斜体", kNoId, DWORD((kCaptionStyle)), 0, 50, 101, 26, 8},
    {L"Static", L"LED发光颜色", 229, DWORD((kCaptionStyle)), 0, 20, 127, 54, 12},
    Placeholder(287, 78, 125, 14, 18),
    {L"Static", L"小数发光颜色", 230, DWORD((kCaptionStyle)), 0, 20, 148, 54, 12},
    Placeholder(266, 78, 146, 14, 18),
    {L"Static", L"LED颜色", 231, DWORD((kCaptionStyle)), 0, 20, 169, 54, 12},
    Placeholder(267, 78, 167, 14, 18),
};

// Control 206 is as wide as on the layer page but 36 units shorter (158 against 194), and the X,
// Y, W and H edits move up by the same 36: from 209 to 173 and from 231 to 195. They keep ids 257
// to 260, so both pages can be read in the same way. Place 246 is for the grid's background and
// 245 for the background named by the last group.
constexpr DialogControlTemplate kPage284[] = {
    {L"Static", L"静态", 206, DWORD((kCaptionStyle) & ~WS_VISIBLE), 0, 5, 6, 351, 158},
    {L"Static", L"X", kNoId, DWORD((kCaptionStyle)), 0, 259, 175, 40, 14},
    {L"Static", L"W", kNoId, DWORD((kCaptionStyle)), 0, 259, 196, 40, 14},
    {L"Static", L"Y", kNoId, DWORD((kCaptionStyle)), 0, 306, 175, 40, 14},
    {L"Static", L"H", kNoId, DWORD((kCaptionStyle)), 0, 306, 196, 40, 14},
    {L"Edit", L"", 257, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 274, 173, 29, 12},
    {L"Edit", L"", 258, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 322, 173, 29, 12},
    {L"Edit", L"", 259, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 274, 195, 29, 12},
    {L"Edit", L"", 260, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 322, 195, 29, 12},
    {L"Static", L"网格风格", 222, DWORD((kCaptionStyle)), 0, 7, 176, 38, 12},
    Placeholder(232, 49, 174, 50, 32),
    {L"Static", L"移动方向", 226, DWORD((kCaptionStyle)), 0, 111, 176, 38, 12},
    Placeholder(233, 153, 174, 50, 24),
    {L"Static", L"网格线宽", 224, DWORD((kCaptionStyle)), 0, 8, 216, 38, 12},
    {L"Edit", L"", 1014, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 50, 214, 40, 14},
    {L"Static", L"网格颜色", 225, DWORD((kCaptionStyle)), 0, 111, 216, 38, 12},
    Placeholder(239, 153, 213, 26, 18),
    {L"Button", L"网格背景", kNoId, DWORD(kGroupStyle), 0, 4, 241, 268, 9},
    Placeholder(246, 10, 254, 216, 26),
    {L"Button", L"背景", kNoId, DWORD(kGroupStyle), 0, 4, 281, 268, 9},
    Placeholder(245, 10, 293, 216, 26),
};

// Several ids that are panel places elsewhere are edits here: 254 is the text offset and 256 the
// small tick count. There are two offsets, 250 for the ticks and 254 for the text. Start value and
// range use 265 and 266 as on the layer page, but 267 is the unit here and the tick count there.
// Boxes 1015 and 1016 are worded as hiding the axis and the text, so a tick means not shown; code
// that stores a visible flag has to invert them.
constexpr DialogControlTemplate kPage285[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 8, 4, 268, 9},
    {L"Static", L"布局", 223, DWORD((kCaptionStyle)), 0, 8, 22, 26, 12},
    Placeholder(233, 39, 20, 62, 46),
    {L"Static", L"开始值", kNoId, DWORD((kCaptionStyle)), 0, 115, 24, 34, 12},
    {L"Edit", L"", 265, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 151, 23, 35, 14},
    {L"Static", L"量程", kNoId, DWORD((kCaptionStyle)), 0, 123, 43, 26, 12},
    {L"Edit", L"", 266, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 151, 43, 35, 14},
    {L"Button", L"", 1015, DWORD(kAutoCheckStyle), 0, 208, 26, 14, 10},
    Caption(kNoId, L"隐藏轴", 223, 26),
    {L"Button", L"刻度", kNoId, DWORD(kGroupStyle), 0, 8, 73, 268, 9},
    {L"Static", L"刻度宽度", 251, DWORD((kCaptionStyle)), 0, 20, 92, 34, 12},
    {L"Edit", L"", 259, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 58, 91, 35, 14},
    {L"Static", L"大刻度数", 282, DWORD((kCaptionStyle)), 0, 105, 92, 44, 12},
    {L"Edit", L"", 253, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 151, 91, 35, 14},
    {L"Static", L"大刻度长度", 247, DWORD((kCaptionStyle)), 0, 8, 111, 46, 12},
    {L"Edit", L"", 248, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 58, 110, 35, 14},
    {L"Static", L"小刻度数", 283, DWORD((kCaptionStyle)), 0, 105, 111, 44, 12},
    {L"Edit", L"", 256, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 151, 110, 35, 14},
    {L"Static", L"小刻度长度", 257, DWORD((kCaptionStyle)), 0, 8, 131, 46, 12},
    {L"Edit", L"", 258, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 58, 130, 35, 14},
    {L"Static", L"偏移量", 249, DWORD((kCaptionStyle)), 0, 8, 151, 46, 12},
    {L"Edit", L"", 250, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 58, 150, 35, 14},
    {L"Static", L"刻度颜色", 224, DWORD((kCaptionStyle)), 0, 8, 171, 46, 12},
    Placeholder(1013, 58, 171, 26, 18),
    {L"Button", L"文字", kNoId, DWORD(kGroupStyle), 0, 4, 196, 268, 9},
    {L"Static", L"偏移量", 252, DWORD((kCaptionStyle)), 0, 8, 212, 46, 12},
    {L"Edit", L"", 254, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 58, 212, 35, 14},
    {L"Static", L"小数", kNoId, DWORD((kCaptionStyle)), 0, 124, 212, 26, 12},
    {L"Edit", L"", 286, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 154, 212, 35, 14},
    {L"Static", L"单位", kNoId, DWORD((kCaptionStyle)), 0, 220, 212, 26, 12},
    {L"Edit", L"", 267, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 248, 212, 48, 14},
    {L"Button", L"", 1016, DWORD(kAutoCheckStyle), 0, 44, 237, 14, 10},
    Caption(kNoId, L"隐藏文字", 59, 237),
    {L"Button", L"字体", kNoId, DWORD(kGroupStyle), 0, 8, 253, 268, 9},
    Placeholder(255, 38, 271, 300, 26),
};

// The captions have different widths but all end at 39, leaving 6 units before the fields at 45:
// 13 + 26, 9 + 30, 1 + 38 and 5 + 34. A longer caption therefore needs a smaller x along with its
// greater width. Edit 260 is the legend name, a text, while on page 286 the same id is the
// vertical offset.
constexpr DialogControlTemplate kPage287[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 4, 8, 268, 9},
    {L"Static", L"布局", 223, DWORD((kCaptionStyle)), 0, 13, 23, 26, 12},
    Placeholder(233, 45, 21, 62, 46),
    {L"Static", L"宽度", 251, DWORD((kCaptionStyle)), 0, 9, 85, 30, 12},
    {L"Edit", L"", 259, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 45, 85, 47, 14},
    {L"Static", L"图例名称", kNoId, DWORD((kCaptionStyle)), 0, 1, 108, 38, 12},
    {L"Edit", L"", 260, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 45, 108, 47, 14},
    {L"Static", L"颜色", 224, DWORD((kCaptionStyle)), 0, 5, 133, 34, 12},
    Placeholder(1013, 45, 132, 26, 18),
};

// Edits 259, 260 and 261 step by 22 units (28, 50, 72) for the two offsets and the line spacing.
// Ids 253 and 256 are captions here but edits on page 285, and check box 1015 hides the legend
// here but the axis there, so handlers for the two pages cannot be shared by id alone.
constexpr DialogControlTemplate kPage286[] = {
    {L"Button", L"整体", kNoId, DWORD(kGroupStyle), 0, 4, 8, 268, 9},
    {L"Static", L"水平偏移", 251, DWORD((kCaptionStyle)), 0, 16, 30, 34, 12},
    {L"Edit", L"", 259, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 54, 28, 40, 14},
    {L"Static", L"垂直偏移", 253, DWORD((kCaptionStyle)), 0, 16, 48, 34, 12},
    {L"Edit", L"", 260, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 54, 50, 40, 14},
    {L"Static", L"行间距", 256, DWORD((kCaptionStyle)), 0, 16, 73, 34, 12},
    {L"Edit", L"", 261, DWORD((kEditStyle)), WS_EX_CLIENTEDGE, 54, 72, 40, 14},
    {L"Button", L"", 1015, DWORD(kAutoCheckStyle), 0, 39, 97, 14, 10},
    Caption(kNoId, L"隐藏图例", 54, 97),
    {L"Button", L"字体", kNoId, DWORD(kGroupStyle), 0, 4, 117, 268, 9},
    Placeholder(255, 34, 135, 300, 26),
};

// Pages described control by control rather than in a full table.

constexpr DialogControlTemplate kPage280[] = {
    Group(L"整体", 6, 4),
    Label(kNoId, L"风格", 20, 21, 26, 12),
    Placeholder(232, 50, 19, 62, 46),
    Label(kNoId, L"半径", 20, 78, 26, 12),
    Edit(230, 50, 76, 40, 14),
    Group(L"填充", 4, 110),
    Placeholder(245, 10, 125, 216, 26),
    HiddenCaption(kNoId, L"2.0", 332, 300),
};

// Starts with the same style and radius rows as page 280. The edge section then takes the slot at
// 110, so the first fill, still in place 245, moves down from 125 to 170. The two further fills
// use 246 and 247, which on the cap page belong to the shadow and the mask.
constexpr DialogControlTemplate kPage272[] = {
    Group(L"整体", 6, 4),
    Label(kNoId, L"风格", 20, 21, 26, 12),
    Placeholder(232, 50, 19, 62, 46),
    Label(kNoId, L"半径", 20, 78, 26, 12),
    Edit(230, 50, 76, 40, 14),
    HiddenCaption(kNoId, L"2.0", 332, 300),
    Group(L"边缘", 2, 110),
    Placeholder(254, 10, 124, 248, 26),
    Group(L"填充", 4, 154),
    Placeholder(245, 10, 170, 216, 26),
    Group(L"填充2", 2, 198),
    Placeholder(246, 10, 214, 216, 26),
    Group(L"填充3", 4, 243),
    Placeholder(247, 10, 259, 216, 26),
};

// As the linear scale text page, with a radius, the first and last label
// switches and the font panel lower down.
constexpr DialogControlTemplate kPage257[] = {
    Group(L"整体", 6, 4),
    Label(222, L"风格", 20, 21, 26, 12, SS_RIGHT),
    Placeholder(232, 50, 19, 62, 46),
    {L"Static", L"布局", 223, DWORD(kCaptionStyle & ~WS_VISIBLE), 0, 154, 60, 44, 12},
    Placeholder(233, 202, 58, 62, 46),
    Label(245, L"小数", 20, 78, 26, 12),
    {L"Edit", L"", 246, DWORD(kEditStyle | ES_RIGHT), WS_EX_CLIENTEDGE, 50, 76, 40, 14},
    Label(249, L"半径", 20, 97, 26, 12),
    Edit(250, 50, 95, 40, 14),
    {L"Static", L"段数", 252, DWORD(kCaptionStyle & ~WS_VISIBLE), 0, 158, 110, 26, 12},
    {L"Edit", L"", 253, DWORD(kEditStyle & ~WS_VISIBLE), WS_EX_CLIENTEDGE, 188, 108, 40, 14},
    AutoCheckSized(1005, 33, 115, 13, 14),
    Caption(kNoId, L"显示第一个", 51, 118),
    AutoCheckSized(1010, 33, 134, 13, 14),
    Caption(kNoId, L"显示最后一个", 51, 137),
    Group(L"字体", 4, 157),
    Placeholder(255, 30, 170, 298, 26),
};

// Edits given without a size take the default one from the Edit helper, so a change there resizes
// these fields. Edit 248 is the border width and 250 the radius; their captions have no ids of
// their own, so code that needs to relabel or hide one must first give it an id.
constexpr DialogControlTemplate kPage261[] = {
    Group(L"整体", 6, 4),
    Caption(223, L"布局", 20, 21),
    Placeholder(233, 50, 19, 62, 46),
    Caption(kNoId, L"边宽", 20, 78),
    Edit(248, 50, 76),
    Caption(kNoId, L"半径", 20, 97),
    Edit(250, 50, 95),
    Group(L"边缘", 2, 134),
    Placeholder(254, 10, 147, 248, 26),
    Group(L"背景", 4, 174),
    Placeholder(255, 10, 187, 216, 26),
};

// Row for row the same layout as page 261; only the caption of edit 250 differs, an offset instead
// of a radius. A change of position on one page has to be repeated on the other if they are to
// stay alike.
constexpr DialogControlTemplate kPage270[] = {
    Group(L"整体", 6, 4),
    Caption(223, L"布局", 20, 21),
    Placeholder(233, 50, 19, 62, 46),
    Caption(kNoId, L"边宽", 20, 78),
    Edit(248, 50, 76),
    Caption(kNoId, L"偏移量", 20, 97),
    Edit(250, 50, 95),
    Group(L"边缘", 2, 134),
    Placeholder(254, 10, 147, 248, 26),
    Group(L"背景", 4, 174),
    Placeholder(255, 10, 187, 216, 26),
};

// Edit 249 is the second border width here, though the id belongs to a caption on pages 248, 253
// and 256. The start and range row gives ids to its captions and percent signs too, 270 to 273, so
// the whole row can be shown, hidden or relabelled together with edits 1008 and 1009. The second
// column repeats the first about 100 units to the right: the edits at 49 and 149, the percent
// signs at 91 and 191.
constexpr DialogControlTemplate kPage277[] = {
    Group(L"整体", 6, 4),
    Caption(222, L"布局", 20, 21),
    Placeholder(233, 50, 19, 62, 46),
    Caption(kNoId, L"半径", 20, 78),
    Edit(250, 49, 76),
    Caption(kNoId, L"边宽", 20, 98),
    Edit(248, 49, 96),
    Caption(kNoId, L"边宽2", 120, 98),
    Edit(249, 149, 96),
    Caption(270, L"开始", 21, 118),
    Edit(1008, 49, 116),
    Caption(271, L"%", 91, 118),
    Caption(272, L"量程", 120, 118),
    Edit(1009, 149, 116),
    Caption(273, L"%", 191, 118),
    Group(L"边缘", 4, 140),
    Placeholder(254, 6, 154, 248, 26),
    Group(L"背景", 6, 181),
    Placeholder(255, 6, 194, 216, 26),
};

// Here 250 is the border width and 248 the offset, the reverse of page 270, so the two pages
// cannot share code that reads these edits by id. The start and range row keeps the ids of page
// 277, with its second half 12 units further right (edit at 161, not 149). From the edge group at
// 140 down, both pages are laid out alike.
constexpr DialogControlTemplate kPage281[] = {
    Group(L"整体", 6, 4),
    Caption(222, L"风格", 20, 21),
    Placeholder(232, 50, 19, 62, 46),
    Caption(223, L"布局", 131, 21),
    Placeholder(233, 162, 19, 62, 46),
    Caption(kNoId, L"边宽", 20, 78),
    Edit(250, 49, 76),
    Caption(kNoId, L"偏移量", 20, 98),
    Edit(248, 49, 96),
    Caption(270, L"开始", 21, 118),
    Edit(1008, 49, 116),
    Caption(271, L"%", 91, 118),
    Caption(272, L"量程", 132, 118),
    Edit(1009, 161, 116),
    Caption(273, L"%", 203, 118),
    Group(L"边缘", 4, 140),
    Placeholder(254, 6, 154, 248, 26),
    Group(L"背景", 6, 181),
    Placeholder(255, 6, 194, 216, 26),
};

// Keeps a template id next to its layout, so a page can be added, moved or removed as one line
// without a second array to keep in step.
struct PageEntry {
    // Must be unique among these entries and also differ from the ids in DialogTemplates.cpp,
    // since both sets go to the same registration call.
    unsigned id;
    // Held by value, so the registered address points into the kPages array.
    DialogTemplate page;
};

// Static: the resource store keeps pointers to these.
const PageEntry kPages[] = {
    {248, Page(374, 338, kPage248)},
    {254, Page(378, 332, kPage254)},
    {253, Page(392, 334, kPage253)},
    {271, Page(372, 330, kPage271)},
    {265, Page(374, 340, kPage265)},
    {244, Page(374, 328, kPage244)},
    {256, Page(398, 334, kPage256)},
    {268, Page(360, 332, kPage268)},
    {269, Page(358, 328, kPage269)},
    {279, Page(392, 326, kPage279)},
    {278, Page(366, 344, kPage278)},
    {266, Page(366, 344, kPage266)},
    {267, Page(368, 334, kPage267)},
    {284, Page(368, 342, kPage284)},
    {285, Page(360, 332, kPage285)},
    {287, Page(360, 332, kPage287)},
    {286, Page(360, 332, kPage286)},
    {280, Page(392, 326, kPage280)},
    {272, Page(392, 326, kPage272)},
    {257, Page(364, 344, kPage257)},
    {261, Page(396, 346, kPage261)},
    {270, Page(370, 328, kPage270)},
    {277, Page(392, 342, kPage277)},
    {281, Page(392, 342, kPage281)},
};

} // namespace

// Defined outside the unnamed namespace because RegisterDialogTemplates, in DialogTemplates.cpp,
// declares and calls it; inside, it would have internal linkage and the call would not link.
void RegisterPageTemplates()
{
    // The loop variable has to stay a reference. With a copy, the address passed on would be that
    // of a local that ends with each turn of the loop, and the stored pointers would dangle.
    for (const PageEntry& entry : kPages)
        dialogs::RegisterDialogTemplate(entry.id, &entry.page);
}

} // namespace veltrano::resources
