// The dialog templates of the program: the about box and the setting pages
// and panels, in dialog units.

#include "resources/dialogs/ProgramTables.h"
#include "resources/dialogs/TemplateParts.h"

#include <iterator>

namespace veltrano::resources {

namespace {

using namespace dialog_parts;

// --- the about box ------------------------------------------------------------------

constexpr DialogControlTemplate kAbout[] = {
    {L"Static", L"", 1000, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 234, 82},
    {L"Static", L"", 1002, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0, 3, 90, 170, 8},
    {L"Static", L"", 1001, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0, 3, 104, 170, 8},
    {L"Button", L"确定", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 179, 103, 50, 14},
};

// Returned by value, yet the copy kept in kTemplates still points at kAbout, which has static
// storage, so the pointer holds for the whole run.
constexpr DialogTemplate AboutBox()
{
    DialogTemplate t;
    // DS_SETFONT announces that a font follows, so it belongs with fontFace and fontPoints below.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 235;
    // The OK button ends at 179 + 50 = 229 across and 103 + 14 = 117 down, just inside 235 by 119;
    // moving or enlarging it means growing the box too.
    t.cy = 119;
    t.caption = L"关于";
    t.fontFace = L"MS Shell Dlg";
    t.fontPoints = 9;
    t.controls = kAbout;
    t.controlCount = std::size(kAbout);
    return t;
}

// --- shared panels -------------------------------------------------------------------

constexpr DialogControlTemplate kBackgroundPanel[] = {
    Caption(1002, L"颜色", 10, 3),
    Caption(1003, L"渐变", 82, 3),
    Placeholder(242, 40, 1),
    Placeholder(243, 62, 1),
    Placeholder(244, 112, 1),
    Placeholder(245, 150, 1),
    Placeholder(246, 170, 1),
};

constexpr DialogControlTemplate kBorderPanel[] = {
    Caption(223, L"颜色", 10, 5), Placeholder(238, 40, 1), Caption(233, L"样式", 82, 5),
    Placeholder(239, 112, 1),     Caption(224, L"宽度", 153, 5), Edit(216, 182, 3, 40, 14),
};

// The check box carries no text; its label is a separate static 18 units to the right (228 and
// 246), as in the shadow and mask panels, so the two must be moved together.
constexpr DialogControlTemplate kFontPanel[] = {
    Placeholder(252, 1, 3, 71, 15), Caption(kNoId, L"颜色", 82, 5), Placeholder(253, 112, 1),
    Caption(kNoId, L"大小", 146, 5), Edit(254, 170, 3, 32, 14),     AutoCheck(251, 228, 3),
    Caption(kNoId, L"粗体", 246, 6),
};

constexpr DialogControlTemplate kFramePanel[] = {
    Caption(229, L"颜色", 10, 3), Placeholder(265, 40, 1),      Placeholder(264, 62, 1),
    Caption(231, L"渐变", 82, 3), Placeholder(263, 112, 1),     Caption(224, L"宽度", 153, 5),
    Edit(261, 182, 3, 40, 14),
};

constexpr DialogControlTemplate kShadowPanel[] = {
    AutoCheck(251, 23, 3),
    Caption(1007, L"阴影", 41, 6),
};

constexpr DialogControlTemplate kShadowPositionPanel[] = {
    Caption(1002, L"颜色", 2, 3),         Placeholder(1005, 32, 1), Caption(207, L"水平偏移", 64, 5),
    Edit(257, 102, 3, 40, 14),            Caption(208, L"垂直偏移", 161, 5), Edit(258, 196, 3, 40, 14),
};

constexpr DialogControlTemplate kMaskPanel[] = {
    AutoCheck(251, 24, 3),
    Caption(kNoId, L"挡板", 42, 6),
    Placeholder(1006, 112, 2, 52, 18),
};

// The area of control 206 ends at 5 + 142 = 147, and the row of edits starts below it at 153.
// Edits 257 to 260 hold X, Y, W and H in that order, as on the layer page.
constexpr DialogControlTemplate kMaskEditor[] = {
    Placeholder(206, 4, 5, 314, 142),
    Caption(kNoId, L"X", 5, 155),
    Caption(kNoId, L"Y", 52, 155),
    Caption(kNoId, L"W", 100, 155),
    Caption(kNoId, L"H", 147, 155),
    Edit(257, 20, 153, 29, 12),
    Edit(258, 68, 153, 29, 12),
    Edit(259, 115, 153, 29, 12),
    Edit(260, 163, 153, 29, 12),
};

// --- pages ----------------------------------------------------------------------------

constexpr DialogControlTemplate kNonePage[] = {
    HiddenCaption(kNoId, L"欢迎您使用本软件", 10, 10),
};

// Control 206 reaches down to 6 + 194 = 200, so the fields start at 209. There are two range
// edits: 266 goes with the start value, 264 with the start angle. No control here has id 269, so
// the id range 268 to 270 covers just the two radio buttons.
constexpr DialogControlTemplate kLayerPage[] = {
    Placeholder(206, 5, 6, 351, 194, L"静态"),
    Caption(kNoId, L"X", 259, 211),
    Caption(kNoId, L"Y", 306, 211),
    Caption(kNoId, L"W", 259, 232),
    Caption(kNoId, L"H", 306, 232),
    Edit(257, 274, 209, 29, 12),
    Edit(258, 322, 209, 29, 12),
    Edit(259, 274, 231, 29, 12),
    Edit(260, 322, 231, 29, 12),
    Caption(kNoId, L"开始值", 8, 210),
    Edit(265, 44, 209, 36, 14),
    Caption(kNoId, L"量程", 87, 210),
    Edit(266, 115, 209, 36, 14),
    Caption(kNoId, L"刻度数", 8, 232),
    Edit(267, 44, 230, 36, 14),
    Group(L"圆表参数", 6, 252),
    Caption(kNoId, L"开始角度", 2, 268),
    Edit(263, 43, 266, 35, 14),
    Caption(kNoId, L"量程", 87, 268),
    Edit(264, 115, 266, 35, 14),
    Group(L"直表参数", 6, 290),
    AutoRadio(268, 29, 305),
    Caption(kNoId, L"水平", 45, 304),
    AutoRadio(270, 100, 305),
    Caption(kNoId, L"垂直", 116, 304),
};

constexpr DialogControlTemplate kCapPage[] = {
    Group(L"整体", 6, 4),
    Caption(kNoId, L"风格", 20, 21),
    Placeholder(232, 50, 19, 62, 46),
    Caption(kNoId, L"半径", 20, 78),
    Edit(230, 50, 76, 40, 14),
    Group(L"边缘", 2, 110),
    Placeholder(254, 10, 123, 248, 26),
    Group(L"背景", 4, 154),
    Placeholder(245, 10, 166, 216, 26),
    Group(L"阴影", 3, 196),
    Placeholder(246, 10, 209, 216, 26),
    Group(L"挡板", 3, 238),
    Placeholder(247, 9, 251, 216, 26),
    HiddenCaption(kNoId, L"2.0", 222, 294),
};

// Edits 257 and 258 are a position here too, but 259 is the text and 260 the angle, not a width
// and height as on the layer page.
constexpr DialogControlTemplate kLabelPage[] = {
    Group(L"整体", 6, 4),
    Caption(kNoId, L"CX", 30, 21),
    Edit(257, 50, 22, 38, 12),
    Caption(kNoId, L"CY", 30, 41),
    Edit(258, 50, 41, 38, 14),
    Caption(222, L"文字", 20, 62),
    Edit(259, 50, 62, 126, 12),
    Caption(kNoId, L"角度", 16, 81),
    Edit(260, 50, 81, 38, 14),
    Group(L"字体", 6, 99),
    Placeholder(255, 36, 116, 300, 26),
};

// The mask panel's place is 248 here but 247 on the cap page, so code shared by pages cannot
// assume one id for it.
constexpr DialogControlTemplate kPicturePage[] = {
    Group(L"图片", 6, 4),
    Placeholder(255, 10, 17, 216, 26),
    Group(L"挡板", 3, 46),
    Placeholder(248, 9, 58, 216, 26),
};

// Static tables: the resource store keeps pointers to them. The pages laid
// out in full tables are PageTemplates.cpp's; each id is defined once.
const DialogTemplate kTemplates[] = {
    AboutBox(),
    Page(366, 24, kBackgroundPanel),
    Page(236, 26, kBorderPanel),
    Page(320, 24, kFontPanel),
    Page(246, 24, kFramePanel),
    Page(324, 24, kShadowPanel),
    Page(258, 24, kShadowPositionPanel),
    Page(260, 24, kMaskPanel),
    Page(322, 176, kMaskEditor),
    Page(380, 330, kNonePage),
    Page(368, 342, kLayerPage),
    Page(392, 326, kCapPage),
    Page(374, 332, kLabelPage),
    Page(374, 338, kPicturePage),
    // The picture-style pages' own form, which every page replaces with its
    // template.
    EmptyPage(328, 202),
};

// Matched to kTemplates by position: the first id, 100, is the about box, the second, 247, the
// background panel, and the last, 242, the empty page. Insert or move an entry in both arrays at
// the same index.
constexpr unsigned kTemplateIds[] = {
    100, 247, 249, 258, 259, 273, 274, 275, 276, 260, 243, 246, 264, 283, 242,
};

// Catches an entry added to one array only. It compares lengths, so two ids in swapped order still
// compile and would register the wrong layouts.
static_assert(std::size(kTemplates) == std::size(kTemplateIds));

} // namespace

void RegisterPageTemplates();

// Registers this file's 15 templates and then those of PageTemplates.cpp; the two sets share no
// id, so neither half depends on running first.
void RegisterDialogTemplates()
{
    // The address of the array element itself is handed over, which is why kTemplates must not
    // become a local or a container that moves its elements.
    for (size_t i = 0; i < std::size(kTemplates); ++i)
        dialogs::RegisterDialogTemplate(kTemplateIds[i], &kTemplates[i]);
    RegisterPageTemplates();
}

} // namespace veltrano::resources
