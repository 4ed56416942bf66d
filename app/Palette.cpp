/*
 * Offers the elements that can be added to a gauge and turns clicks into a chosen atom and style.
 * A fill takes one of two tables by the designer's selection, makes an atom for each entry and
 * lists its thumbnail in the grid. Picking an atom rebuilds the style strip from it; picking a
 * style stores it in the atom and redraws its grid thumbnail. The atom map owns the atoms, while
 * the grid and m_pChosen hold only their addresses, so all of them are reset together.
 */
#include "app/Palette.h"

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "factories/AtomsBackground.h"
#include "factories/AtomsControls.h"
#include "factories/AtomsGeneral.h"
#include "factories/AtomsLinear.h"
#include "factories/AtomsRound.h"
#include "model/GGroup.h"
#include "model/GMember.h"
#include "resources/PictureIds.h"
#include "widgets/PopupFrame.h"

#include <functional>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CWndNewButsCtrl, CWnd)
IMPLEMENT_DYNAMIC(CWndNewAtom, CWnd)

BEGIN_MESSAGE_MAP(CWndNewButsCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_BUTTON_CLICKED, &CWndNewButsCtrl::OnButtonClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CWndNewAtom, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_TYPE_SELECTED, &CWndNewAtom::OnTypeSelected)
    ON_MESSAGE(WM_SUBTYPE_SELECTED, &CWndNewAtom::OnSubTypeSelected)
END_MESSAGE_MAP()

namespace {

constexpr int kButtonBarHeight = 30;

void LoadPicture(int png, GCanvas& canvas)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(png));
    if (bitmap)
        canvas.CreateFromImage(bitmap.get());
}

// The tables last for the whole run while a refill deletes its atoms, so an entry holds a maker
// instead of an atom.
struct PaletteAtom {
    std::function<std::unique_ptr<CAtomBase>()> make;
    const wchar_t* caption;
};

// The key files the atoms in the map and must be unique within one table, or two categories would
// list each other's atoms. iconX is the left edge of the category's 32-pixel icon in the shared
// icon picture: 224 takes columns 224 to 255.
struct PaletteCategory {
    int key;
    const wchar_t* caption;
    int iconX;
    std::vector<PaletteAtom> atoms;
};

template <class T>
std::function<std::unique_ptr<CAtomBase>()> Maker()
{
    return []() -> std::unique_ptr<CAtomBase> { return std::make_unique<T>(); };
}

const std::vector<PaletteCategory>& NormalPalette()
{
    // Built on the first call and then kept, so references to it stay valid. Fill adds the groups
    // to the grid in this order.
    static const std::vector<PaletteCategory> palette = {
        {0, L"通用", 480,
         {{Maker<CAtomLabel>(), L"标签"}, {Maker<CAtomImage>(), L"图片"}, {Maker<CAtomLayer>(), L"控制层"}}},
        {1, L"圆表相关", 224,
         {{Maker<CAtomNeedleRound>(), L"圆表指针"},
          {Maker<CAtomNeedleRoundMarker>(), L"圆表Marker"},
          {Maker<CAtomCap>(), L"Cap"},
          {Maker<CAtomTicksRound>(), L"圆表刻度"},
          {Maker<CAtomTicksTextRound>(), L"圆表刻度文字"},
          {Maker<CAtomTicksRangeRound>(), L"圆表刻度背景"},
          {Maker<CAtomRangeRound>(), L"色带"}}},
        {2, L"直表相关", 288,
         {{Maker<CAtomNeedleLineThermometer>(), L"温度计"},
          {Maker<CAtomNeedleLineMarker>(), L"直表指针"},
          {Maker<CAtomNeedleLineBar>(), L"直表Bar指针"},
          {Maker<CAtomTicksLine>(), L"直表刻度"},
          {Maker<CAtomTicksLineText>(), L"直表刻度文字"},
          {Maker<CAtomTicksLineRange>(), L"直表刻度背景"},
          {Maker<CAtomLinearRange>(), L"色带"}}},
        {3, L"背景", 128,
         {{Maker<CAtomBackgroundRound>(), L"圆形背景"},
          {Maker<CAtomBackgroundRect>(), L"矩形背景"},
          {Maker<CAtomBackgroundRoundRect>(), L"圆角矩形背景"},
          {Maker<CAtomBackgroundSemi>(), L"半圆背景"},
          {Maker<CAtomBgCapsuler>(), L"胶囊形背景"},
          {Maker<CAtomBackgroundFanShaped>(), L"扇形背景"}}},
        {4, L"数字表", 320, {{Maker<CAtomNumericalLed>(), L"7段数码管"}}},
        {5, L"指示灯", 384, {{Maker<CAtomIndicatorState>(), L"指示灯"}, {Maker<CAtomImageState>(), L"指示灯"}}},
        {6, L"按钮", 448, {{Maker<CAtomImageBtn>(), L"按钮"}}},
        {7, L"旋钮", 416, {{Maker<CAtomKnob>(), L"旋转开关"}, {Maker<CAtomImageKnob>(), L"旋转开关"}}},
    };
    return palette;
}

const std::vector<PaletteCategory>& PlotPalette()
{
    // The curve's category comes first although its key is 9, because Fill chooses the first atom
    // it meets in table order; a curve, not a label, is therefore chosen after a fill.
    static const std::vector<PaletteCategory> palette = {
        {9, L"实时曲线相关", 512, {{Maker<CAtomPlotChannel>(), L"曲线"}}},
        {0, L"通用", 480, {{Maker<CAtomLabel>(), L"标签"}}},
    };
    return palette;
}

// True when the designer's selection is a plot layer or an element of one.
bool SelectionIsInPlotLayer()
{
    if (!g_pDataMgr || !g_pDataMgr->m_pDevDataMgr)
        return false;
    auto* node = dynamic_cast<GGauge::GDataSystem*>(g_pDataMgr->m_pDevDataMgr->m_pSelected);
    if (!node)
        return false;
    // A selected group counts as the layer itself and a member leads to its own layer; for other
    // kinds layer stays null and the answer is false.
    const GGauge::GDataSystem* layer = nullptr;
    if (node->m_kind == GGauge::GK_GROUP)
        layer = node;
    else if (node->m_kind == GGauge::GK_MEMBER)
        if (auto* member = dynamic_cast<GGauge::GMember*>(node))
            layer = member->m_layer;
    return layer && (layer->m_typeId == GGauge::GT_PLOT_LAYER || layer->m_typeId == GGauge::GT_XY_PLOT_LAYER);
}

} // namespace

// --- the button strip ------------------------------------------------------

CWndNewButsCtrl::~CWndNewButsCtrl()
{
    // Done here, while the members that the window's handlers use still exist; the base destructor
    // runs after they are gone.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CWndNewButsCtrl::Create(CWnd* pParent, const RECT& rect)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
    if (!cls || !CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                          pParent, IDC_NEW_BUTTONS))
        return FALSE;
    helper::SetArrowCursor();

    CRect client;
    GetClientRect(&client);
    // The strip's look does not change, so it is drawn once here and OnPaint only presents it. If
    // a canvas cannot be made, the window still counts as created.
    if (m_face.Create(client.Width(), client.Height(), Gdiplus::SmoothingModeAntiAlias, nullptr)) {
        GCanvas skin;
        LoadPicture(IDB_DARK_BAR, skin);
        GCanvas start, middle, end;
        start.CreateFromPart(skin, 0, 0, 3, 30);
        middle.CreateFromPart(skin, 3, 0, 10, 30);
        end.CreateFromPart(skin, 13, 0, 3, 30);
        helper::BarSkinPieces pieces;
        pieces.slices[helper::BS_START] = start.bitmap;
        pieces.slices[helper::BS_MIDDLE] = middle.bitmap;
        pieces.slices[helper::BS_END] = end.bitmap;
        GCanvas cache;
        if (cache.Create(client.Width(), client.Height(), Gdiplus::SmoothingModeNone, nullptr) && cache.graphics) {
            helper::DrawBarSkinHorizontal(cache.graphics, client.Width(), pieces);
            m_face.graphics->DrawImage(cache.bitmap, 0, 0, client.Width(), client.Height());
        }
    }
    return TRUE;
}

int CWndNewButsCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect r;
    GetClientRect(&r);
    LoadPicture(IDB_PALETTE_BUTTON, m_buttonSkin);
    auto make = [&](CCartoonButton& button, const RECT& rect, UINT id, const wchar_t* caption) {
        button.Create(CBM_PUSH, 0, this, rect, id, 0, 0, 0, 1, 1, &m_buttonSkin, 0, 0, 2, FALSE);
        button.m_strCaption = caption;
        button.m_fontSize = 11.0f;
        button.m_textColor = 0xFF000000;
        button.m_disabledTextColor = 0xFF808080;
        button.m_textRect = Gdiplus::RectF(2, 4, 88, 16);
    };
    // Both buttons are 90 by 22 pixels and placed from the right edge. In a strip 300 wide, cancel
    // spans 100 to 190 and confirm 198 to 288, leaving 8 pixels between them and 12 at the edge.
    make(m_btnCancel, CRect(r.right - 200, r.top + 5, r.right - 110, r.top + 27), IDC_NEW_CANCEL, L"取消");
    make(m_btnOk, CRect(r.right - 102, r.top + 5, r.right - 12, r.top + 27), IDC_NEW_OK, L"确定");
    return 0;
}

LRESULT CWndNewButsCtrl::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CCartoonButton*>(wParam);
    if (!button || !m_pNotify || !m_pNotify->m_hWnd)
        return 0;
    // Posted, not sent, so this handler can return to the button before the designer reacts and
    // perhaps empties or destroys the palette.
    if (button == &m_btnCancel)
        m_pNotify->PostMessage(WM_DESIGNER_NEW_CANCEL, 0, 0);
    else if (button == &m_btnOk)
        m_pNotify->PostMessage(WM_DESIGNER_NEW_CONFIRM, 0, 0);
    return 0;
}

void CWndNewButsCtrl::OnPaint()
{
    CCachedPaint paint(*this, m_face, Gdiplus::SmoothingModeNone);
    paint.Present();
}

BOOL CWndNewButsCtrl::OnEraseBkgnd(CDC*)
{
    // Nonzero tells Windows that the background is done; the default erase could flash before the
    // finished face is presented.
    return TRUE;
}

// --- the palette -----------------------------------------------------------

CWndNewAtom::~CWndNewAtom()
{
    // The strip's worker goes before the atoms its pictures came from.
    m_styleStrip.Clear();
    DeleteAllAtoms(m_atoms);
}

BOOL CWndNewAtom::Create(CWnd* pParent, const RECT& rect)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
    if (!cls || !CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                          pParent, IDC_DESIGNER_PALETTE))
        return FALSE;
    helper::SetArrowCursor();
    return TRUE;
}

int CWndNewAtom::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();

    m_buttons.Create(this, CRect(0, H - kButtonBarHeight, W, H));
    m_buttons.m_pNotify = GetParent();

    GCanvas skin, frame, selected;
    LoadPicture(IDB_STYLE_STRIP, skin);
    LoadPicture(IDB_STRIP_ITEM_FRAME, frame);
    LoadPicture(IDB_STRIP_ITEM_SELECTED, selected);
    // The strip takes its height from the skin, or 97 if that did not load. The layout goes from
    // the bottom up: with H = 600 and h = 97 the buttons get 570 to 600, the strip 473 to 570 and
    // the grid 0 to 473.
    const int h = skin.bitmap ? int(skin.bitmap->GetHeight()) : 97;
    m_styleStrip.Create(this, CRect(0, H - kButtonBarHeight - h, W, H - kButtonBarHeight), &skin, &frame, &selected);
    m_styleStrip.Rewind();

    GCanvas gridFrame, gridSelected;
    LoadPicture(IDB_GRID_ITEM_FRAME, gridFrame);
    LoadPicture(IDB_GRID_ITEM_SELECTED, gridSelected);
    m_typeGrid.Create(this, CRect(0, 0, W, H - kButtonBarHeight - h), &gridFrame, &gridSelected);
    m_typeGrid.Relayout(TRUE);
    return 0;
}

void CWndNewAtom::Empty()
{
    m_styleStrip.Clear();
    m_typeGrid.Clear();
    m_pChosen = nullptr; // it is one of the atoms deleted here
    DeleteAllAtoms(m_atoms);
}

void CWndNewAtom::Fill()
{
    // The views go before the atoms because the grid items carry atom addresses as their ids. With
    // m_pChosen null again, the loop below can choose the first new atom.
    m_styleStrip.Clear();
    m_typeGrid.Clear();
    DeleteAllAtoms(m_atoms);
    m_pChosen = nullptr;

    const auto& palette = SelectionIsInPlotLayer() ? PlotPalette() : NormalPalette();
    for (const PaletteCategory& category : palette)
        for (const PaletteAtom& entry : category.atoms) {
            std::unique_ptr<CAtomBase> atom = entry.make();
            atom->m_caption = entry.caption;
            m_atoms.Add(category.key, std::move(atom));
        }

    GCanvas icons;
    LoadPicture(IDB_SECTION_ICONS, icons);
    // One canvas serves for all thumbnails and is freed before each drawing, so AddItem has to
    // take what it needs before it returns.
    GCanvas thumb;
    for (int i = 0; i < int(palette.size()); ++i) {
        const PaletteCategory& category = palette[size_t(i)];
        auto* icon = new GCanvas;
        icon->CreateFromPart(icons, category.iconX, 0, 32, 32);
        // The group number is the position in the table, not the key: the curve category has key 9
        // but group number 0, and its items must be added under that same number.
        m_typeGrid.AddGroup(category.caption, i, icon);
        for (CAtomBase* atom : CollectAtomsOfSection(m_atoms, category.key)) {
            thumb.Free();
            atom->DrawThumbnail(thumb, m_nTypeWidth, m_nTypeHeight, 0);
            m_typeGrid.AddItem(atom->GetCaption(), i, &thumb, UINT_PTR(atom));
            if (!m_pChosen)
                m_pChosen = atom;
        }
    }
    m_typeGrid.Relayout(TRUE);
    SelectAtom(m_pChosen);
}

// Makes the atom current in the grid and shows its styles in the strip. Null clears the choice and
// leaves the strip untouched.
void CWndNewAtom::SelectAtom(CAtomBase* atom)
{
    m_pChosen = atom;
    if (CTypeItem* item = m_typeGrid.FindItem(UINT_PTR(atom)))
        m_typeGrid.SelectItem(item);
    if (!atom)
        return;
    m_styleStrip.Clear();
    // Each atom keeps the style last picked for it, so coming back to one marks that style again,
    // until a fill makes new atoms.
    const int sel = atom->m_style;
    GCanvas thumb;
    for (int s = 0; s < atom->m_styleCount; ++s) {
        thumb.Free();
        atom->DrawThumbnail(thumb, m_nStyleWidth, m_nStyleHeight, s);
        m_styleStrip.AddItem(&thumb, CString(), s);
    }
    m_styleStrip.Rewind();
    if (CSubTypeItem* item = m_styleStrip.FindItem(sel))
        m_styleStrip.SelectItem(item);
    m_styleStrip.StartWorker();
}

void CWndNewAtom::ApplyStyleToThumbnail(int style)
{
    if (!m_pChosen)
        return;
    m_pChosen->m_style = style;
    if (CTypeItem* item = m_typeGrid.FindItem(UINT_PTR(m_pChosen))) {
        if (!item->picture)
            item->picture = new GCanvas;
        item->picture->Free();
        m_pChosen->DrawThumbnail(*item->picture, m_nTypeWidth, m_nTypeHeight, style);
    }
    m_typeGrid.Invalidate(TRUE);
}

LRESULT CWndNewAtom::OnTypeSelected(WPARAM wParam, LPARAM)
{
    auto* atom = reinterpret_cast<CAtomBase*>(wParam);
    // Choosing the current atom again would rebuild the strip for nothing. SelectAtom sets
    // m_pChosen before it touches the grid, so a notice raised by its own selection would also
    // stop here.
    if (atom != m_pChosen)
        SelectAtom(atom);
    return 0;
}

LRESULT CWndNewAtom::OnSubTypeSelected(WPARAM wParam, LPARAM)
{
    const int style = int(wParam);
    if (m_pChosen && style != m_pChosen->m_style)
        ApplyStyleToThumbnail(style);
    return 0;
}

void RegisterNewElementPalette()
{
    // Only the maker is stored here; no palette object exists until the designer calls it.
    GetDesignerMakers().makePalette = [] { return std::make_unique<CWndNewAtom>(); };
}
