// Contact sheets of the program's artwork: every PNG resource drawn over the
// backdrop it is shown on, labelled with its id, on a few PNG sheets.
//
//   artwork_sheet [output directory]   (default: the current directory)

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Gdiplus;

// Draws the program's picture resources onto PNG files for checking by eye. Sheets lists what to
// show; main lays each list out in rows, then loads the pictures again to draw them with their
// labels and saves one file per sheet. After that MainWindow, Designer, Bars and Popups cut pieces
// from the same resources and join them at fixed places into one further picture. Missing
// resources are counted only in the sheets, failed saves for both kinds of file, and either makes
// the exit code 1.
struct Item {
    int id;
    uint32_t backdrop;
    double scale = 1;
    // Part of the picture to show (width 0: all of it); for knob strips a list
    // of cells instead.
    Rect crop{0, 0, 0, 0};
    // Cell indices into a strip. When this is not empty, crop is ignored, since layout and drawing
    // both test cells first.
    std::vector<int> cells = {};
};

// The name becomes the file name without its extension, and the order of the items is their order
// on the sheet.
struct Sheet {
    const char* name;
    std::vector<Item> items;
};

// Colours are ARGB with full alpha, so a backdrop hides the sheet's own background completely.
constexpr uint32_t kGrey = 0xFF3C3C3C, kTree = 0xFF5E5E5E, kWhite = 0xFFFFFFFF, kHost = 0xFFADADAD,
                   kBlack = 0xFF000000, kFace = 0xFFF0F0F0;

std::vector<Sheet> Sheets()
{
    std::vector<int> turn = {0, 10, 20, 30, 45, 60, 80, 90, 100, 110};
    Sheet knobs{"artwork-knobs", {}};
    // Relies on the strip ids being consecutive from first to last; an unused id in between would
    // show up as MISSING and fail the run.
    for (int id = IDB_KNOB_STRIP_FIRST; id <= IDB_KNOB_STRIP_LAST; ++id)
        knobs.items.push_back({id, kGrey, 1, {}, turn});
    Sheet gauge{"artwork-gauge", {}};
    for (int id : {IDB_DIAL_CHROME_BLACK, IDB_DIAL_BRASS_IVORY, IDB_DIAL_CHROME_WHITE, IDB_DIAL_GUNMETAL_WHITE})
        gauge.items.push_back({id, kHost, 0.5});
    for (int id : {IDB_CAP_CHROME_DOME, IDB_CAP_SCREW_HEAD, IDB_LAMP_GREEN, IDB_LAMP_RED, IDB_LAMP_AMBER,
                   IDB_LAMP_DARK})
        gauge.items.push_back({id, kGrey, 1});
    for (int id : {IDB_BUTTON_PUSH_RED, IDB_BUTTON_PUSH_GREEN, IDB_BUTTON_RING_LIGHT, IDB_SWITCH_SLIDE,
                   IDB_SWITCH_TOGGLE_BLACK, IDB_SWITCH_TOGGLE_RED})
        gauge.items.push_back({id, kGrey, 2});
    for (int id : {IDB_PICTURE_LANDSCAPE, IDB_CUSTOM_PICTURE_OPTION, IDB_PLACEMENT_FIT, IDB_PLACEMENT_STRETCH,
                   IDB_NONE_SIGN, IDB_CONTROL_LAYER_LARGE, IDB_CONTROL_LAYER_SMALL, IDB_THERMOMETER_MEASURES,
                   IDB_CHECKERBOARD})
        gauge.items.push_back({id, kWhite, 1});
    gauge.items.push_back({IDB_PLOT_MOVE_DIRECTION, kBlack, 2});
    gauge.items.push_back({IDB_ABOUT_PICTURE, kWhite, 1});
    Sheet window{"artwork-window", {}};
    for (int id : {IDB_MAIN_WINDOW_BARS, IDB_POPUP_HOST_FRAME})
        window.items.push_back({id, kFace, 2});
    for (int id : {IDB_WINDOW_BUTTONS, IDB_ABOUT_BUTTON, IDB_UNDO, IDB_REDO, IDB_VALUE_BUTTON, IDB_DARK_BAR})
        window.items.push_back({id, kFace, 3});
    for (int id : {IDB_WEB_LINK, IDB_TAB_STYLE, IDB_TAB_PREVIEW, IDB_TAB_DESIGN})
        window.items.push_back({id, kFace, 1.5});
    for (int id : {IDB_RUN_PAUSE, IDB_CHANNEL_BUTTON, IDB_PALETTE_BUTTON})
        window.items.push_back({id, kFace, 1.5});
    for (int id : {IDB_STYLE_STRIP})
        window.items.push_back({id, kGrey, 1.5});
    for (int id : {IDB_SCROLL_BAR_GRID, IDB_SCROLL_BAR_TREE})
        window.items.push_back({id, kFace, 2});
    Sheet designer{"artwork-designer", {}};
    for (int id : {IDB_ROW_LAYER, IDB_ROW_ELEMENT, IDB_ROW_LAYER_SELECTED, IDB_ROW_ELEMENT_SELECTED, IDB_ROW_LAYER_DRAG,
                   IDB_ROW_ELEMENT_DRAG})
        designer.items.push_back({id, kTree, 1});
    for (int id : {IDB_FOLD_CLOSED, IDB_FOLD_OPEN, IDB_ICON_FRAMES, IDB_STRIP_ADD, IDB_STRIP_DELETE})
        designer.items.push_back({id, kTree, 3});
    designer.items.push_back({IDB_STATE_LIST_BUTTONS, kBlack, 3});
    // The icons are 28 pixels wide, so the cut at 504 falls between two of them: 18 icons in the
    // first part and 17 in the second. At scale 2 the parts are too wide to share a row.
    designer.items.push_back({IDB_ELEMENT_TYPE_ICONS, kTree, 2, {0, 0, 504, 28}});
    designer.items.push_back({IDB_ELEMENT_TYPE_ICONS, kTree, 2, {504, 0, 476, 28}});
    designer.items.push_back({IDB_SECTION_ICONS, kGrey, 2});
    designer.items.push_back({IDB_SECTION_ICON_FRAME, kGrey, 3});
    for (int id : {IDB_THUMBNAIL_PLACEHOLDER, IDB_GRID_ITEM_FRAME, IDB_GRID_ITEM_SELECTED, IDB_STRIP_ITEM_FRAME,
                   IDB_STRIP_ITEM_SELECTED})
        designer.items.push_back({id, kGrey, 1});
    Sheet popups{"artwork-popups", {}};
    for (int id : {IDB_COLOUR_EDITOR, IDB_POPUP_FRAME, IDB_VALUE_SLIDER_BODY, IDB_FONT_LIST_SCROLL, IDB_LIST_SCROLL})
        popups.items.push_back({id, kHost, 1.5});
    for (int id : {IDB_COLOUR_SLIDER_KNOB, IDB_VALUE_SLIDER_THUMB, IDB_LIST_TICK, IDB_SMALL_DOWN_ARROW,
                   IDB_FONT_BUTTON_ARROW})
        popups.items.push_back({id, kGrey, 4});
    for (int id : {IDB_CHECK_BOX, IDB_RADIO_BOX})
        popups.items.push_back({id, kGrey, 4});
    return {knobs, gauge, window, designer, popups};
}

bool SavePng(Bitmap& bitmap, const std::wstring& path)
{
    UINT num = 0, size = 0;
    GetImageEncodersSize(&num, &size);
    // Sized by the byte count GDI+ reports and not by num * sizeof, because the strings the
    // entries point to are stored in the same buffer.
    std::vector<unsigned char> info(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(info.data());
    // With exactly one encoder there is no search by MIME type. Another count is treated as a
    // failed save, which the caller reports with the path.
    if (num != 1 || GetImageEncoders(num, size, codecs) != Ok)
        return false;
    return bitmap.Save(path.c_str(), &codecs[0].Clsid) == Ok;
}

std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }


// ---- the pictures put together as the program shows them -------------------

using Bmp = std::unique_ptr<Bitmap>;

// The caller owns the result, which may be null; Piece and Tile accept null, while direct
// DrawImage calls need their own test.
Bmp Png(int id) { return Bmp(LoadPngResourceChecked(id)); }

void Piece(Graphics& g, Bitmap* b, Rect src, REAL x, REAL y)
{
    // A missing picture leaves a gap here and the rest is still drawn.
    if (b)
        g.DrawImage(b, x, y, REAL(src.X), REAL(src.Y), REAL(src.Width), REAL(src.Height), UnitPixel);
}

// Fills dest with the slice, mirrored every second tile, as the frames do.
void Tile(Graphics& g, Bitmap* b, Rect src, RectF dest)
{
    // The size can drop to zero or below when a frame is smaller than its two corners together.
    if (!b || dest.Width <= 0 || dest.Height <= 0)
        return;
    TextureBrush brush(b, WrapModeTileFlipXY, src);
    // A texture brush is anchored at the origin of the coordinate system. Moving it to dest makes
    // the pattern start with a whole tile wherever the frame stands.
    brush.TranslateTransform(dest.X, dest.Y);
    g.FillRectangle(&brush, dest);
}

// Source rectangles in the frame picture. There is no centre slice, so callers paint the inside
// themselves. The initialisers below are positional: corners clockwise from the top left, then
// left, top, right, bottom.
struct EightSlice {
    Rect tl, tr, br, bl, left, top, right, bottom;
};

// Edges go first and corners last, so the corners cover the pixel by which the top and bottom
// edges reach under them.
void DrawEightSlice(Graphics& g, Bitmap* b, const EightSlice& s, RectF d)
{
    // Starts one pixel inside the left corner and ends exactly at the right one. With 5-pixel
    // corners and a width of 980 it starts at 4, is 971 wide and stops at 975.
    Tile(g, b, s.top, RectF(d.X + s.tl.Width - 1, d.Y, d.Width - s.tl.Width - s.tr.Width + 1, REAL(s.top.Height)));
    Tile(g, b, s.bottom,
         RectF(d.X + s.bl.Width - 1, d.Y + d.Height - s.bottom.Height, d.Width - s.bl.Width - s.br.Width + 1,
               REAL(s.bottom.Height)));
    Tile(g, b, s.left, RectF(d.X, d.Y + s.tl.Height, REAL(s.left.Width), d.Height - s.tl.Height - s.bl.Height));
    Tile(g, b, s.right,
         RectF(d.X + d.Width - s.right.Width, d.Y + s.tr.Height, REAL(s.right.Width), d.Height - s.tr.Height - s.br.Height));
    Piece(g, b, s.tl, d.X, d.Y);
    Piece(g, b, s.tr, d.X + d.Width - s.tr.Width, d.Y);
    Piece(g, b, s.br, d.X + d.Width - s.br.Width, d.Y + d.Height - s.br.Height);
    Piece(g, b, s.bl, d.X, d.Y + d.Height - s.bl.Height);
}

void Caption(Graphics& g, const wchar_t* text, RectF r, REAL size, uint32_t ink, const wchar_t* face = L"Tahoma",
             StringAlignment align = StringAlignmentNear)
{
    // The size is in pixels, not points, so the text keeps its size whatever the resolution of the
    // target.
    Font f(face, size, FontStyleRegular, UnitPixel);
    StringFormat sf;
    sf.SetAlignment(align);
    sf.SetLineAlignment(StringAlignmentCenter);
    SolidBrush b{Color(ink)};
    g.DrawString(text, -1, &f, r, &sf, &b);
}

void Outline(Graphics& g, RectF r, REAL radius, uint32_t colour)
{
    Pen p{Color(colour), 1};
    GraphicsPath path;
    REAL d = radius * 2;
    // Only the corners are added; GraphicsPath joins successive arcs with straight lines, and
    // CloseFigure supplies the last side.
    path.AddArc(r.X, r.Y, d, d, 180, 90);
    path.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
    path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
    path.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
    path.CloseFigure();
    g.DrawPath(&p, &path);
}

// The main window: bars, tabs and buttons at their places.
void MainWindow(Graphics& g, REAL x0, REAL y0)
{
    // Save and Restore keep the shift local, so the coordinates below are relative to the window's
    // own corner.
    GraphicsState st = g.Save();
    g.TranslateTransform(x0, y0);
    SolidBrush face{Color(0xFFF0F0F0)};
    g.FillRectangle(&face, 0, 0, 980, 600);
    Bmp bars = Png(IDB_MAIN_WINDOW_BARS);
    DrawEightSlice(g, bars.get(),
                   {{0, 0, 5, 26}, {55, 0, 5, 26}, {55, 131, 5, 44}, {0, 131, 5, 44}, {0, 26, 3, 100}, {10, 0, 10, 26},
                    {57, 26, 3, 100}, {5, 131, 10, 44}},
                   RectF(0, 0, 980, 600));
    SolidBrush page{Color(0xFF3C3C3C)};
    // Fills what the frame leaves open: 3 pixels in from either side, and from the 26-pixel top
    // down to 600 - 44 = 556.
    g.FillRectangle(&page, 3, 26, 974, 530);
    // The half-pixel start centres the one-pixel pen on pixels 0 and 979, so the line is not
    // smeared over two rows.
    Outline(g, RectF(0.5f, 0.5f, 979, 599), 5, 0xFF666666);
    // The light copy lies one pixel below the black one, which gives the title an engraved look.
    // The black copy has to come second.
    Caption(g, L"Veltrano 仪表设计", RectF(12, 1, 400, 26), 13, 0xFFD1D1CD, L"Verdana");
    Caption(g, L"Veltrano 仪表设计", RectF(12, 0, 400, 26), 13, 0xFF000000, L"Verdana");
    Bmp buttons = Png(IDB_WINDOW_BUTTONS);
    Piece(g, buttons.get(), Rect(0, 0, 14, 14), 944, 5);
    Piece(g, buttons.get(), Rect(14, 28, 14, 14), 962, 5); // close, hovered
    Bmp style = Png(IDB_TAB_STYLE), design = Png(IDB_TAB_DESIGN), preview = Png(IDB_TAB_PREVIEW);
    // Tab pictures hold cells 68 pixels wide. This takes cell 6 and the preview tab takes cell 3;
    // the tabs stand 68 apart, so they touch.
    Piece(g, style.get(), Rect(68 * 6, 0, 68, 31), 388, 563);
    Piece(g, design.get(), Rect(0, 0, 68, 31), 456, 563);
    Piece(g, preview.get(), Rect(68 * 3, 0, 68, 31), 524, 563);
    Bmp undo = Png(IDB_UNDO), redo = Png(IDB_REDO), link = Png(IDB_WEB_LINK), about = Png(IDB_ABOUT_BUTTON);
    Piece(g, undo.get(), Rect(27, 0, 27, 23), 280, 565);
    Piece(g, redo.get(), Rect(0, 0, 26, 23), 307, 565);
    Piece(g, link.get(), Rect(0, 0, 163, 24), 786, 565);
    Piece(g, about.get(), Rect(0, 0, 24, 24), 949, 565);

    // On the page: the style strip and the type grid of the library.
    SolidBrush grid{Color(0xFF3C3C3C)};
    g.FillRectangle(&grid, 3, 26, 974, 400);
    Bmp frame = Png(IDB_SECTION_ICON_FRAME), sections = Png(IDB_SECTION_ICONS),
        placeholder = Png(IDB_THUMBNAIL_PLACEHOLDER), item = Png(IDB_GRID_ITEM_FRAME),
        selected = Png(IDB_GRID_ITEM_SELECTED);
    for (int k = 0; k < 3; ++k) {
        REAL gx = 20.0f + 300 * k, gy = 36;
        // Takes icons 7, 9 and 11 of the 32-pixel row. The 42-pixel frame drawn over it starts 5
        // pixels further up and left, which centres it on the icon.
        Piece(g, sections.get(), Rect(32 * (7 + 2 * k), 0, 32, 32), gx + 20, gy + 15);
        Piece(g, frame.get(), Rect(0, 0, 42, 42), gx + 15, gy + 10);
        Caption(g, k == 0 ? L"圆表" : k == 1 ? L"直表" : L"数字表", RectF(gx + 64, gy + 15, 200, 32), 13, 0xFFFFFFFF);
        for (int i = 0; i < 2; ++i) {
            REAL tx = gx + 10 + 150 * i, ty = gy + 70;
            if (placeholder)
                g.DrawImage(placeholder.get(), tx, ty, 128.0f, 128.0f);
            Bitmap* f = (k == 1 && i == 0) ? selected.get() : item.get();
            if (f)
                g.DrawImage(f, tx + 64 - f->GetWidth() / 2.0f, ty + 64 - f->GetHeight() / 2.0f);
            Caption(g, L"样式", RectF(tx, ty + 133, 128, 16), 12, 0xFFFFFFFF, L"Tahoma", StringAlignmentCenter);
        }
    }
    Bmp strip = Png(IDB_STYLE_STRIP), stripItem = Png(IDB_STRIP_ITEM_FRAME),
        stripSelected = Png(IDB_STRIP_ITEM_SELECTED), knob = Png(IDB_KNOB_STRIP_KNURLED_SILVER);
    // S is the right end of the slices used for the middle of the strip. From x = 220 they are a
    // 10-pixel start, a 24-pixel part to tile, and a 10-pixel end at 254.
    const REAL sy = 300, sw = 974, S = 264;
    REAL sx = 3;
    Piece(g, strip.get(), Rect(26, 0, 26, 97), sx, sy);
    Piece(g, strip.get(), Rect(220, 0, 10, 97), sx + 26, sy);
    // The widths add up to the whole strip: 26 + 10 + 902 + 10 + 26 = 974.
    Tile(g, strip.get(), Rect(230, 0, int(S) - 240, 97), RectF(sx + 36, sy, sw - 72, 97));
    Piece(g, strip.get(), Rect(int(S) - 10, 0, 10, 97), sx + sw - 36, sy);
    Piece(g, strip.get(), Rect(104 + 52, 0, 26, 97), sx + sw - 26, sy);
    for (int i = 0; i < 8; ++i) {
        REAL ix = sx + 50 + 100 * i, iy = sy + 8.5f;
        // Cells are 67 pixels wide with a one-pixel gap, hence the step of 68 and the start at 1.
        // The items show cells 80, 85 and so on to 115; the first begins at x = 5441.
        if (knob)
            g.DrawImage(knob.get(), RectF(ix, iy, 80, 80), REAL(1 + 68 * (80 + 5 * i)), 1.0f, 67.0f, 67.0f, UnitPixel);
        Bitmap* f = i == 2 ? stripSelected.get() : stripItem.get();
        if (f)
            g.DrawImage(f, ix + 40 - f->GetWidth() / 2.0f, iy + 40 - f->GetHeight() / 2.0f);
    }
    // These two pieces sit just inside the ends of the tiled part and are drawn after the item
    // frames to stay on top.
    Piece(g, strip.get(), Rect(208, 0, 6, 97), sx + 36, sy);
    Piece(g, strip.get(), Rect(214, 0, 6, 97), sx + sw - 42, sy);
    g.Restore(st);
}

// The designer: its button strip, the layer tree and a setting page with
// check and radio boxes.
void Designer(Graphics& g, REAL x0, REAL y0)
{
    GraphicsState st = g.Save();
    g.TranslateTransform(x0, y0);
    SolidBrush tree{Color(0xFF5E5E5E)};
    g.FillRectangle(&tree, 0, 0, 240, 300);
    Bmp add = Png(IDB_STRIP_ADD), del = Png(IDB_STRIP_DELETE);
    Piece(g, add.get(), Rect(35, 0, 35, 20), 6, 3);
    Piece(g, del.get(), Rect(34, 0, 34, 20), 41, 3);
    Bmp layerRow = Png(IDB_ROW_LAYER), elementRow = Png(IDB_ROW_ELEMENT),
        elementSelected = Png(IDB_ROW_ELEMENT_SELECTED), icons = Png(IDB_ELEMENT_TYPE_ICONS),
        frames = Png(IDB_ICON_FRAMES);
    Bmp folded = Png(IDB_FOLD_CLOSED), open = Png(IDB_FOLD_OPEN), scroll = Png(IDB_SCROLL_BAR_TREE);
    // The icon field is the x position in the type icon picture, a multiple of 28; 952 is the last
    // icon of its 980 pixels. The back pointers are borrowed from the bitmaps above, which outlive
    // the rows.
    struct Row {
        Bitmap* back;
        int icon;
        bool layer, selected;
        const wchar_t* name;
    } rows[] = {
        {layerRow.get(), 140, true, false, L"图层 1"},   {elementRow.get(), 952, false, false, L"圆形背景"},
        {elementRow.get(), 28, false, false, L"指针"},   {elementSelected.get(), 168, false, true, L"刻度"},
        {elementRow.get(), 616, false, false, L"旋钮"}, {layerRow.get(), 812, true, false, L"实时曲线"},
    };
    REAL y = 26;
    for (const Row& r : rows) {
        if (r.back)
            g.DrawImage(r.back, 0.0f, y, 0.0f, 0.0f, 224.0f, 42.0f, UnitPixel);
        REAL ix = r.layer ? 7.0f : 20.0f;
        Piece(g, icons.get(), Rect(r.icon, 0, 28, 28), ix, y + 7);
        Piece(g, frames.get(), Rect(r.selected ? 28 : 0, 0, 28, 28), ix, y + 7);
        if (r.layer) {
            // The icon position also decides the fold mark: the layer with 140 is shown open,
            // another layer closed. The marks are 11 x 9 and 9 x 11, and their differing places
            // give both the same centre, (45.5, y + 21.5).
            if (r.icon == 140)
                Piece(g, open.get(), Rect(0, 0, 11, 9), 40, y + 9 + 8);
            else
                Piece(g, folded.get(), Rect(0, 0, 9, 11), 41, y + 8 + 8);
        }
        Caption(g, r.name, RectF(55, y + 6, 160, 30), 12, r.selected ? 0xFFFFFFFF : 0xA0FFFFFF);
        y += 42;
    }
    Pen last{Color(0xFF191919), 1};
    // Six rows of 42 from y = 26 end at 278; the extra half pixel keeps the line on one pixel row.
    g.DrawLine(&last, 0.0f, y + 0.5f, 224.0f, y + 0.5f);
    if (scroll) {
        Piece(g, scroll.get(), Rect(0, 0, 16, 16), 224, 26);
        // The track runs from the upper button's end at 42 to the lower button at 268, made by
        // repeating a single source row.
        Tile(g, scroll.get(), Rect(0, 40, 16, 1), RectF(224, 42, 16, 226));
        // The thumb is built from a 4-pixel cap, a 60-pixel body and another cap, so it covers y =
        // 60 to 128. It has to follow the track, and the 8-pixel grip has to follow the thumb.
        Piece(g, scroll.get(), Rect(16 * 9, 32, 16, 4), 224, 60);
        Tile(g, scroll.get(), Rect(16 * 9, 36, 16, 1), RectF(224, 64, 16, 60));
        Piece(g, scroll.get(), Rect(16 * 9, 36, 16, 4), 224, 124);
        Piece(g, scroll.get(), Rect(0, 41, 8, 8), 228, 88);
        Piece(g, scroll.get(), Rect(0, 16, 16, 16), 224, 268);
    }
    Bmp dragRow = Png(IDB_ROW_ELEMENT_DRAG);
    if (dragRow)
        g.DrawImage(dragRow.get(), 30.0f, 240.0f, 0.0f, 0.0f, 190.0f, 60.0f, UnitPixel);
    // A setting page.
    SolidBrush pageBack{Color(0xFF3C3C3C)};
    g.FillRectangle(&pageBack, 250, 0, 300, 300);
    Bmp check = Png(IDB_CHECK_BOX), radio = Png(IDB_RADIO_BOX), lamp = Png(IDB_LAMP_GREEN), dark = Png(IDB_LAMP_DARK),
        stateButtons = Png(IDB_STATE_LIST_BUTTONS);
    const wchar_t* labels[3] = {L"显示刻度", L"显示文字", L"反向"};
    for (int i = 0; i < 3; ++i) {
        // The middle box takes the first cell and its neighbours the second, so both looks appear.
        // The radio pair below does the same.
        Piece(g, check.get(), Rect(i == 1 ? 0 : 16, 0, 16, 16), 262, 16.0f + 24 * i);
        Caption(g, labels[i], RectF(284, 14.0f + 24 * i, 200, 20), 12, 0xFFE0E0E0);
    }
    for (int i = 0; i < 2; ++i) {
        Piece(g, radio.get(), Rect(i == 0 ? 16 : 0, 0, 16, 16), 262.0f + 110 * i, 96);
        Caption(g, i ? L"垂直" : L"水平", RectF(284.0f + 110 * i, 94, 80, 20), 12, 0xFFE0E0E0);
    }
    SolidBrush black{Color(0xFF000000)};
    g.FillRectangle(&black, 262, 130, 276, 64);
    // Drawn as a pair: if either lamp is missing, neither appears.
    if (lamp && dark) {
        g.DrawImage(lamp.get(), 268.0f, 134.0f, 56.0f, 56.0f);
        g.DrawImage(dark.get(), 332.0f, 134.0f, 56.0f, 56.0f);
    }
    Piece(g, stateButtons.get(), Rect(0, 0, 18, 18), 514, 140);
    Piece(g, stateButtons.get(), Rect(36, 0, 18, 18), 514, 166);
    g.Restore(st);
}

// The preview bar and the palette's button strip, on their dark bar.
void Bars(Graphics& g, REAL x0, REAL y0)
{
    GraphicsState st = g.Save();
    g.TranslateTransform(x0, y0);
    Bmp bar = Png(IDB_DARK_BAR);
    // Two bars 40 pixels apart, each 3 + 414 + 3 = 420 wide. The preview's controls go on the
    // first at y = 5, the palette's on the second at y = 45.
    for (int k = 0; k < 2; ++k) {
        REAL y = 40.0f * k;
        Piece(g, bar.get(), Rect(0, 0, 3, 30), 0, y);
        Tile(g, bar.get(), Rect(3, 0, 10, 30), RectF(3, y, 414, 30));
        Piece(g, bar.get(), Rect(13, 0, 3, 30), 417, y);
    }
    Bmp run = Png(IDB_RUN_PAUSE), channel = Png(IDB_CHANNEL_BUTTON), value = Png(IDB_VALUE_BUTTON),
        buttons = Png(IDB_PALETTE_BUTTON);
    Piece(g, run.get(), Rect(0, 0, 25, 22), 15, 5);
    Piece(g, channel.get(), Rect(136, 0, 136, 22), 40, 5);
    Caption(g, L"通道 1", RectF(42, 9, 120, 16), 12, 0xFF000000);
    Piece(g, value.get(), Rect(19, 0, 19, 22), 176, 5);
    Piece(g, run.get(), Rect(75, 0, 25, 22), 205, 5);
    Piece(g, buttons.get(), Rect(0, 0, 90, 22), 230, 45);
    Piece(g, buttons.get(), Rect(90, 0, 90, 22), 325, 45);
    // The text box is inset by 2 pixels at the left and covers 88 of the button's 90, so centring
    // it there puts the word in the middle of the face.
    Caption(g, L"取消", RectF(232, 49, 88, 16), 11, 0xFF000000, L"Tahoma", StringAlignmentCenter);
    Caption(g, L"确定", RectF(327, 49, 88, 16), 11, 0xFF000000, L"Tahoma", StringAlignmentCenter);
    g.Restore(st);
}

// A pop-up list and the colour editor over a page.
void Popups(Graphics& g, REAL x0, REAL y0)
{
    GraphicsState st = g.Save();
    g.TranslateTransform(x0, y0);
    SolidBrush page{Color(0xFF3C3C3C)};
    g.FillRectangle(&page, 0, 0, 660, 240);
    const REAL W = 180, H = 226;
    // Alpha 0xBF is 191 of 255, so about a quarter of the page shows through the panel.
    SolidBrush panel{Color(0xBF000000)};
    // The panel fills the opening that the frame leaves, 20 pixels in at the top and sides and 30
    // at the bottom: x 20 to 160, y 20 to 196.
    g.FillRectangle(&panel, 20.0f, 20.0f, W - 40, H - 50);
    Bmp frame = Png(IDB_POPUP_FRAME), strips = Png(IDB_LIST_SCROLL), tick = Png(IDB_LIST_TICK);
    DrawEightSlice(g, frame.get(),
                   {{0, 0, 30, 20}, {65, 0, 30, 20}, {65, 43, 30, 30}, {0, 43, 30, 30}, {0, 20, 20, 20},
                    {30, 0, 20, 20}, {75, 20, 20, 20}, {20, 43, 20, 30}},
                   RectF(0, 0, W, H));
    Piece(g, strips.get(), Rect(0, 0, 172, 21), 0, 0);
    Piece(g, strips.get(), Rect(0, 42, 172, 19), 0, 197);
    const wchar_t* entries[5] = {L"实线", L"虚线", L"点线", L"点划线", L"双点划线"};
    for (int i = 0; i < 5; ++i) {
        if (i == 1)
            Piece(g, tick.get(), Rect(0, 0, 16, 16), 7, 30.0f + 32 * i + 4);
        Caption(g, entries[i], RectF(30, 30.0f + 32 * i, 120, 24), 12, 0xFFFFFFFF);
    }
    Bmp editor = Png(IDB_COLOUR_EDITOR), knob = Png(IDB_COLOUR_SLIDER_KNOB);
    if (editor) {
        g.DrawImage(editor.get(), 200.0f, 10.0f);
        // The rows are y positions inside the editor picture, which stands at (200, 10).
        const int rows[4] = {37, 76, 100, 124}, values[4] = {255, 200, 120, 40};
        for (int i = 0; i < 4; ++i) {
            // One pixel per unit, so value 255 puts the knob at x = 542 and value 40 at 327.
            Piece(g, knob.get(), Rect(0, 0, 11, 13), 200.0f + 87 + values[i], 10.0f + rows[i] - 1);
            Caption(g, std::to_wstring(values[i]).c_str(), RectF(200 + 375, 10.0f + rows[i] - 4, 32, 18), 13,
                    0xFFFFFFFF, L"Verdana", StringAlignmentFar);
        }
        // The same four values packed as ARGB: 255 is FF, 200 is C8, 120 is 78 and 40 is 28.
        // Change both together, or the swatch will contradict the sliders.
        SolidBrush chosen{Color(0xFFC87828)};
        g.FillRectangle(&chosen, 220, 171, 24, 20);
    }
    g.Restore(st);
}

} // namespace

int main(int argc, char** argv)
{
    std::string dir = argc > 1 ? argv[1] : ".";
    constexpr int kWidth = 2000, kPad = 14, kLabel = 16;
    int failures = 0;
    for (const Sheet& sheet : Sheets()) {
        // Lay the items out in rows first, to size the sheet.
        struct Placed {
            // Points into the sheet's own list, which stays unchanged until the sheet has been
            // drawn.
            const Item* item;
            int x, y, w, h;
        };
        std::vector<Placed> placed;
        int x = kPad, y = kPad, rowH = 0;
        for (const Item& item : sheet.items) {
            std::unique_ptr<Bitmap> b(LoadPngResourceChecked(item.id));
            // Stays in force for a missing picture, which gives its label and backdrop a place on
            // the sheet.
            int w = 120, h = 40;
            if (b) {
                // A strip has one spare pixel row above and below its square cells: a height of 69
                // means cells of 67.
                int cellW = int(b->GetHeight()) - 2;
                w = !item.cells.empty() ? int(item.cells.size()) * (cellW + 4)
                    : item.crop.Width ? item.crop.Width
                                      : int(b->GetWidth());
                h = !item.cells.empty() ? cellW : item.crop.Width ? item.crop.Height : int(b->GetHeight());
                // Adding 0.5 rounds to the nearest pixel, and the 8 is a margin of 4 on either
                // side, which drawing skips again with p.x + 4. A width of 163 at scale 1.5 is
                // 244.5, so 245 + 8 = 253.
                w = int(w * item.scale + 0.5) + 8;
                h = int(h * item.scale + 0.5) + 8;
            }
            // The second test keeps an item that is too wide for the sheet at the start of its row
            // instead of leaving an empty row above it.
            if (x + w > kWidth - kPad && x > kPad) {
                x = kPad;
                y += rowH + kLabel + kPad;
                rowH = 0;
            }
            placed.push_back({&item, x, y + kLabel, w, h});
            // At least 60 pixels are reserved for a narrow picture to give its label room.
            x += std::max(w, 60) + kPad;
            rowH = std::max(rowH, h);
        }
        // The last row was never added to y, so its height and label are added here.
        const int height = y + rowH + kLabel + kPad;
        Bitmap sheetBitmap(kWidth, height, PixelFormat32bppARGB);
        Graphics g(&sheetBitmap);
        g.Clear(Color(0xFF202224));
        // Enlarged pixels stay sharp squares instead of being blended.
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        Font font(L"Tahoma", 11, FontStyleRegular, UnitPixel);
        SolidBrush labelInk{Color(0xFFE0E0E0)};
        for (const Placed& p : placed) {
            const Item& item = *p.item;
            // Loaded a second time, because the layout pass kept only positions and sizes.
            std::unique_ptr<Bitmap> b(LoadPngResourceChecked(item.id));
            std::wstring label = std::to_wstring(item.id);
            if (b)
                label += L"  " + std::to_wstring(b->GetWidth()) + L"x" + std::to_wstring(b->GetHeight());
            else
                label += L"  MISSING";
            g.DrawString(label.c_str(), -1, &font, PointF(REAL(p.x), REAL(p.y - kLabel)), &labelInk);
            SolidBrush back{Color(item.backdrop)};
            g.FillRectangle(&back, p.x, p.y, p.w, p.h);
            if (!b) {
                // The run goes on after a missing picture, so one pass shows the gaps of the whole
                // sheet; the count only affects the exit code.
                ++failures;
                continue;
            }
            const REAL s = REAL(item.scale);
            if (!item.cells.empty()) {
                const int cell = int(b->GetHeight()) - 2;
                for (size_t k = 0; k < item.cells.size(); ++k) {
                    // The step of cell + 4, scaled, matches the width reserved during layout. In
                    // the source, cell 10 of a strip with 67-pixel cells starts at 1 + 10 * 68 =
                    // 681.
                    RectF dest(REAL(p.x + 4 + k * (cell + 4) * s), REAL(p.y + 4), cell * s, cell * s);
                    g.DrawImage(b.get(), dest, REAL(1 + item.cells[k] * (cell + 1)), 1.0f, REAL(cell), REAL(cell),
                                UnitPixel);
                }
            } else {
                Rect c = item.crop.Width ? item.crop : Rect(0, 0, int(b->GetWidth()), int(b->GetHeight()));
                RectF dest(REAL(p.x + 4), REAL(p.y + 4), c.Width * s, c.Height * s);
                g.DrawImage(b.get(), dest, REAL(c.X), REAL(c.Y), REAL(c.Width), REAL(c.Height), UnitPixel);
            }
        }
        std::string path = dir + "/" + sheet.name + ".png";
        if (!SavePng(sheetBitmap, Widen(path))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        } else {
            std::printf("%s\n", path.c_str());
        }
    }
    // The pictures put together as the program shows them.
    Bitmap assembled(kWidth, 1000, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before the bitmap is saved.
        Graphics g(&assembled);
        g.Clear(Color(0xFF202224));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetTextRenderingHint(TextRenderingHintAntiAlias);
        // The window is 980 wide and ends at 994, clear of the column at 1010. There the designer
        // ends at 314, the bars run from 330 to 400 and the pop-ups start at 420.
        MainWindow(g, 14, 14);
        Designer(g, 1010, 14);
        Bars(g, 1010, 330);
        Popups(g, 1010, 420);
    }
    std::string path = dir + "/artwork-assembled.png";
    if (!SavePng(assembled, Widen(path))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ++failures;
    } else {
        std::printf("%s\n", path.c_str());
    }
    return failures ? 1 : 0;
}
