/*
 * Lets the user pick one option by its picture: CBtnSelectOne shows the current one, and a click
 * opens CPopDlgSelectOne, a layered grid of the options. The button owns the provider, while each
 * window owns the holders rendered for it. A pick is sent back as WM_SELECT_ONE_PICKED, whereupon
 * the button updates its picture, repaints and posts WM_SELECT_ONE_CHANGED to its parent. In both
 * classes m_pictures and m_ids run in step, entry i of one belonging to entry i of the other.
 */
#include "widgets/OptionPicker.h"

#include "rendering/GFont.h"
#include "resources/PictureIds.h"

#include <memory>

namespace {


// The right and bottom edges lie outside, so a picture from 77 to 113 takes x from 77 to 112.
bool Contains(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Fits the image into width x height keeping its aspect, centred; returns
// the drawn rectangle.
Gdiplus::RectF FitAndDraw(Gdiplus::Graphics* g, Gdiplus::Image* image, int width, int height)
{
    const double iw = image->GetWidth(), ih = image->GetHeight();
    Gdiplus::RectF r;
    if (iw <= 0 || ih <= 0 || width <= 0 || height <= 0)
        return r;
    // The image is relatively wider than the space, so the width limits it: 100 x 50 in 36 x 36
    // becomes 36 x 18 with Y at 9. Otherwise the height limits it and X does the centring.
    if (static_cast<double>(width) / height < iw / ih) {
        r.Width = static_cast<float>(width);
        r.Height = static_cast<float>(width * ih / iw);
        r.X = 0;
        r.Y = static_cast<float>((height - r.Height) * 0.5);
    } else {
        r.Width = static_cast<float>(height * iw / ih);
        r.Height = static_cast<float>(height);
        r.X = static_cast<float>((width - r.Width) * 0.5);
        r.Y = 0;
    }
    g->DrawImage(image, r.X, r.Y, r.Width, r.Height);
    return r;
}

} // namespace

void FreeOptionPictures(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids)
{
    for (GPictureHolder* holder : pictures) {
        if (holder) {
            holder->Reset();
            delete holder;
        }
    }
    pictures.clear();
    ids.clear();
}

// --- the button ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBtnSelectOne, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_SELECT_ONE_PICKED, &CBtnSelectOne::OnSelectOnePicked)
END_MESSAGE_MAP()

CBtnSelectOne::~CBtnSelectOne()
{
    FreeOptionPictures(m_pictures, m_ids);
    delete m_provider;
    m_provider = nullptr;
    m_faceCache.Reset();
}

BOOL CBtnSelectOne::Create(const RECT& rect, CSelectOnePicture* provider, CWnd* parent, BOOL square)
{
    // Mode 0 is set before the provider is taken, so SetProvider renders nothing here; the
    // selected picture comes with the next UpdatePictures(FALSE).
    m_renderMode = 0;
    RECT r = rect;
    if (square)
        r = RECT{rect.left, rect.top, rect.left + 28, rect.top + 28};
    if (!CreateEx(0, PopupWindowClass(), L"", 0x56000000, r, parent, IDC_SELECT_ONE)) {
        // The provider was handed over all the same.
        if (provider)
            SetProvider(provider);
        return FALSE;
    }
    helper::SetArrowCursor();
    if (provider)
        SetProvider(provider);
    return TRUE;
}

void CBtnSelectOne::SetProvider(CSelectOnePicture* provider)
{
    // Passing the current provider again keeps it alive instead of deleting the object that is
    // about to be stored.
    if (provider != m_provider)
        delete m_provider;
    m_provider = provider;
    UpdatePictures(TRUE);
}

void CBtnSelectOne::UpdatePictures(BOOL providerChanged)
{
    // In mode 1 the full set is already there whatever is selected, so a new selection needs no
    // rendering.
    if (m_renderMode == 1 && !providerChanged)
        return;
    if (m_renderMode == 0 && providerChanged)
        return;
    FreeOptionPictures(m_pictures, m_ids);
    if (!m_provider || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // The client area less the margin on both sides sets the picture size: a 28 x 28 client with
    // margin 1 gives 26 x 26. This is why the window must exist first.
    const int w = client.Width() - 2 * m_margin, h = client.Height() - 2 * m_margin;
    if (w <= 0 || h <= 0)
        return;
    m_provider->RenderItems(m_pictures, m_ids, w, h, m_renderMode == 1 ? SELECT_ONE_ALL : m_selectedId);
    // A provider that appended unevenly must not make the lists disagree.
    while (m_ids.size() < m_pictures.size())
        m_ids.push_back(SELECT_ONE_NONE);
    m_ids.resize(m_pictures.size());
}

void CBtnSelectOne::ComposeFace(Gdiplus::Graphics* g, int w, int h)
{
    Gdiplus::SolidBrush dark{Gdiplus::Color(0xFF323232)};
    g->FillRectangle(&dark, 0, 0, w, h);
    // Only the first entry with the selected id is drawn; without a match the face stays plain
    // dark and gets no frame.
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] != m_selectedId)
            continue;
        if (m_pictures[i])
            DrawWhole(g, m_pictures[i]->image, m_margin, m_margin);
        DrawButtonFrame(g, w, h, 0xFF999999);
        return;
    }
}

BOOL CBtnSelectOne::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBtnSelectOne::OnPaint()
{
    CPaintDC dc(this);
    Gdiplus::Graphics g(dc.m_hDC);
    DrawPickerButton(*this, &g, m_faceCache, true,
                     [this](Gdiplus::Graphics* face, int w, int h) { ComposeFace(face, w, h); });
}

void CBtnSelectOne::OnLButtonDown(UINT, CPoint)
{
    if (m_provider) {
        CRect r;
        GetWindowRect(&r);
        auto* pop = new CPopDlgSelectOne;
        const CSelectOnePicture& p = *m_provider;
        // The anchor is the button's horizontal middle, 7 pixels below its top, so the grid
        // overlaps the button slightly. The object may already be gone when Popup returns, so pop
        // is not touched again.
        pop->Popup(m_provider, this, m_selectedId, p.m_margin, p.m_columns, r.left + (r.right - r.left) / 2,
                   r.top + 7, p.m_cellWidth, p.m_cellHeight, p.m_pictureWidth, p.m_pictureHeight);
    }
    Default();
}

LRESULT CBtnSelectOne::OnSelectOnePicked(WPARAM wParam, LPARAM)
{
    // The id must be stored first, since UpdatePictures hands m_selectedId to the provider as the
    // key.
    m_selectedId = static_cast<int>(wParam);
    UpdatePictures(FALSE);
    InvalidateRect(nullptr, TRUE);
    CWnd* parent = GetParent();
    // Posted, so the parent handles the change from its queue and not inside the pop-up's click.
    if (parent && ::IsWindow(parent->m_hWnd))
        parent->PostMessage(WM_SELECT_ONE_CHANGED, reinterpret_cast<WPARAM>(this), 0);
    return 0;
}

// --- the grid pop-up --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopDlgSelectOne, CToolkitPopup)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CPopDlgSelectOne::~CPopDlgSelectOne()
{
    FreeOptionPictures(m_pictures, m_ids);
}

RECT CPopDlgSelectOne::PlaceWindow(int n, const RECT& work) const
{
    const int columns = m_columns > 0 ? m_columns : 1;
    // A started row counts as a full one. With the default sizes, 9 options in 4 columns need 3
    // rows, a width of 4 * 57 + 12 + 11 = 251 and a height of 3 * 51 + 12 + 11 = 176.
    const int rows = n / columns + (n % columns > 0 ? 1 : 0);
    const int width = columns * (m_cellWidth + 1) + 2 * m_margin + 11;
    const int height = rows * (m_cellHeight + 1) + 2 * m_margin + 11;
    RECT r;
    r.left = m_anchorX - width / 2;
    r.bottom = m_anchorY;
    r.top = r.bottom - height;
    r.right = r.left + width;
    // The corrections run in this order and the later one wins: a window wider than the work area
    // ends flush with its right edge and overhangs on the left.
    if (r.top < work.top) {
        const int d = work.top - r.top;
        r.top += d;
        r.bottom += d;
    }
    if (r.left < work.left) {
        const int d = work.left - r.left;
        r.left += d;
        r.right += d;
    }
    if (r.right > work.right) {
        const int d = r.right - work.right;
        r.left -= d;
        r.right -= d;
    }
    return r;
}

RECT CPopDlgSelectOne::CellRect(int i) const
{
    const int columns = m_columns > 0 ? m_columns : 1;
    // Cells fill row by row, each one pixel apart, with the picture centred in its cell. With the
    // default sizes option 5 is column 1, row 1, so x = 10 + 57 + 10 = 77 and y = 8 + 51 + 7 = 66.
    const int column = i % columns, row = i / columns;
    const int x = m_margin + 4 + column * (m_cellWidth + 1) + (m_cellWidth - m_pictureWidth) / 2;
    const int y = m_margin + 2 + row * (m_cellHeight + 1) + (m_cellHeight - m_pictureHeight) / 2;
    return RECT{x, y, x + m_pictureWidth, y + m_pictureHeight};
}

BOOL CPopDlgSelectOne::Popup(CSelectOnePicture* provider, CBtnSelectOne* owner, int selectedId, int margin,
                             int columns, int anchorX, int anchorY, int cellWidth, int cellHeight, int pictureWidth,
                             int pictureHeight)
{
    m_owner = owner;
    m_selectedId = selectedId;
    m_anchorX = anchorX;
    m_anchorY = anchorY;
    m_margin = margin;
    m_columns = columns > 0 ? columns : 1;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_pictureWidth = pictureWidth;
    m_pictureHeight = pictureHeight;
    // Rendering comes before placing because the number of pictures decides the rows and so the
    // window's height. The provider is used only here and not kept.
    if (provider && pictureWidth > 0 && pictureHeight > 0)
        provider->RenderItems(m_pictures, m_ids, pictureWidth, pictureHeight, SELECT_ONE_ALL);
    m_ids.resize(m_pictures.size(), SELECT_ONE_NONE);
    m_frame.Load();

    RECT work;
    PopupWorkArea(POINT{anchorX, anchorY}, work);
    m_windowRect = PlaceWindow(static_cast<int>(m_pictures.size()), work);

    if (!CreatePopup(m_windowRect, owner))
        return FALSE;
    helper::SetArrowCursor();
    SetFocus();
    RenderLayered();
    return TRUE;
}

void CPopDlgSelectOne::RenderLayered()
{
    if (!m_hWnd)
        return;
    const int W = m_windowRect.right - m_windowRect.left, H = m_windowRect.bottom - m_windowRect.top;
    helper::CLayeredCanvas canvas;
    Gdiplus::Graphics* target = canvas.Create(W, H, m_hWnd);
    if (!target)
        return;
    GPictureHolder picture;
    if (!picture.CreateBitmap(nullptr, W, H))
        return;
    std::unique_ptr<Gdiplus::Graphics> g(picture.CreateGraphics(Gdiplus::SmoothingModeHighQuality));
    if (!g)
        return;
    m_frame.Draw(g.get(), W, H);
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const RECT cell = CellRect(static_cast<int>(i));
        if (m_ids[i] == m_selectedId) {
            // The highlight reaches 8 pixels past the picture at the sides and 3 above and below,
            // 52 x 42 for a 36 x 36 picture. It is filled before the picture so that it lies
            // behind it.
            const Gdiplus::Rect band(cell.left - 8, cell.top - 3, m_pictureWidth + 16, m_pictureHeight + 6);
            Gdiplus::LinearGradientBrush brush(band, Gdiplus::Color(0xFF5F93E1), Gdiplus::Color(0xFF345CCB),
                                               Gdiplus::LinearGradientModeForwardDiagonal);
            brush.SetWrapMode(Gdiplus::WrapModeTile);
            g->FillRectangle(&brush, band);
        }
        if (m_pictures[i])
            DrawWhole(g.get(), m_pictures[i]->image, cell.left, cell.top);
    }
    // The points are the upper left, upper right and lower left corners, which stretch the picture
    // over exactly W x H.
    const Gdiplus::Point points[3] = {{0, 0}, {W, 0}, {0, H}};
    target->DrawImage(picture.image, points, 3);
    canvas.Present(m_windowRect.left, m_windowRect.top);
}

BOOL CPopDlgSelectOne::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The CPaintDC is still needed: it validates the window, and without it WM_PAINT would keep
// coming.
void CPopDlgSelectOne::OnPaint()
{
    // The layered image is the whole appearance.
    CPaintDC dc(this);
}

void CPopDlgSelectOne::OnLButtonDown(UINT, CPoint point)
{
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        // Only the picture itself counts as a hit, not the rest of its cell.
        if (!Contains(CellRect(static_cast<int>(i)), point.x, point.y))
            continue;
        // Clicking the option already selected just closes the grid, and the button hears nothing.
        if (m_ids[i] != m_selectedId) {
            m_selectedId = m_ids[i];
            // The cast through UINT lets a negative id survive the trip, as the button casts the
            // value back to int.
            if (m_owner && ::IsWindow(m_owner->m_hWnd))
                m_owner->SendMessage(WM_SELECT_ONE_PICKED, static_cast<WPARAM>(static_cast<UINT>(m_ids[i])), 0);
        }
        // Posted, so this handler finishes before the window is asked to close.
        PostMessage(WM_POPUP_CLOSE);
        return;
    }
    // A press beside the pictures drags the whole pop-up, as if by a title bar.
    SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    Default();
}

// --- special cells -----------------------------------------------------------------

void DrawEmptyOptionPicture(Gdiplus::Graphics* g, int width, int height)
{
    if (!g)
        return;
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResourceChecked(IDB_NONE_SIGN));
    if (picture)
        FitAndDraw(g, picture.get(), width, height);
}

void DrawCustomPictureOption(Gdiplus::Graphics* g, int width, int height)
{
    if (!g)
        return;
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResourceChecked(IDB_CUSTOM_PICTURE_OPTION));
    if (!picture)
        return;
    // The caption follows the drawn picture, not the cell: at a drawn height of 36 the font size
    // is 6 (6.48 cut off) and the text centre lies 30.6 below the picture's top. A size of 0 draws
    // no text.
    const Gdiplus::RectF drawn = FitAndDraw(g, picture.get(), width, height);
    GaugeV3::GFont font;
    font.m_weight = 700;
    font.m_color = 0xFF000000;
    font.m_size = static_cast<int>(drawn.Height * 0.18);
    if (font.m_size > 0)
        font.DrawCentered(g, L"自定义图片", static_cast<float>(width * 0.5),
                          static_cast<float>(drawn.Y + drawn.Height * 0.85), 0.0);
}
