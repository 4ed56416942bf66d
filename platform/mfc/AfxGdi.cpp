/*
 * Ties GDI handles to objects and decides who frees them. An ordinary wrapper owns its handle and
 * deletes it on destruction; a temporary one, made when a raw handle must be shown as an object,
 * only refers to it. Temporaries live in per-thread maps, so the wrappers that FromHandle and
 * SelectObject return last only until the maps are emptied. The window DC classes borrow their DC
 * and must give it back by the matching call before the base destructor could delete it.
 */
#include "platform/mfc/AfxGdi.h"

#include "platform/mfc/AfxWin.h"

#include <map>
#include <memory>
#include <utility>

namespace {

// Temporary wrappers of the calling thread, keyed by handle and wrapper kind.
struct GdiTemporaries {
    // The kind is part of the key because one handle may be asked for as different classes, say
    // CGdiObject and CPen, and each needs an object of its own type.
    std::map<std::pair<HGDIOBJ, const void*>, std::unique_ptr<CGdiObject>> objects;
    std::map<HDC, std::unique_ptr<CDC>> dcs;
};

GdiTemporaries& Temporaries()
{
    thread_local GdiTemporaries t;
    return t;
}

} // namespace

// --- CGdiObject ------------------------------------------------------------------

CGdiObject::~CGdiObject()
{
    if (!m_bTemporary)
        DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // An occupied wrapper refuses a second handle, which would otherwise make it lose the first
    // without deleting it.
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detached first, so the object is empty even if the platform refuses the deletion, and the
    // destructor does not try again.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    return Attach(stock);
}

CGdiObject* CGdiObject::FindTemporary(HGDIOBJ hObject, const void* kind)
{
    auto& objects = Temporaries().objects;
    auto it = objects.find({hObject, kind});
    return it == objects.end() ? nullptr : it->second.get();
}

void CGdiObject::AddTemporary(CGdiObject* object, const void* kind)
{
    Temporaries().objects[{object->m_hObject, kind}].reset(object);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return TemporaryFor<CGdiObject>(hObject); }
CPen* CPen::FromHandle(HPEN hPen) { return TemporaryFor<CPen>(hPen); }
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return TemporaryFor<CBrush>(hBrush); }
CFont* CFont::FromHandle(HFONT hFont) { return TemporaryFor<CFont>(hFont); }
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return TemporaryFor<CBitmap>(hBitmap); }
CRgn* CRgn::FromHandle(HRGN hRgn) { return TemporaryFor<CRgn>(hRgn); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // This region must already exist, as the platform fills the destination but does not create
    // it.
    return ::CombineRgn(*this, pRgn1 ? static_cast<HRGN>(*pRgn1) : nullptr,
                        pRgn2 ? static_cast<HRGN>(*pRgn2) : nullptr, nCombineMode);
}

// --- CDC --------------------------------------------------------------------------

CDC::~CDC()
{
    if (!m_bTemporary && m_hDC)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    auto& dcs = Temporaries().dcs;
    auto& slot = dcs[hDC];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = hDC;
        slot->m_hAttribDC = hDC;
        slot->m_bTemporary = true;
    }
    return slot.get();
}

void CDC::DeleteTempMap()
{
    // Moved out first: a wrapper's destructor must not see the map mid-change.
    auto dcs = std::move(Temporaries().dcs);
    Temporaries().dcs.clear();
    for (auto& [h, dc] : dcs)
        dc->m_hDC = dc->m_hAttribDC = nullptr;
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // Checked before the DC is created, because a new one that Attach refused would have no owner.
    if (m_hDC)
        return FALSE;
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The previous pen comes back wrapped, so that the caller can select it again before the new
    // pen is deleted.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen ? pPen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush ? pBrush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont ? pFont->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap ? pBitmap->m_hObject : nullptr)));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // The platform copies the region, so the object stays free for other use; NULL removes the
    // clipping. The result is the region's complexity, not a previous object.
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject ? pObject->m_hObject : nullptr));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    return stock ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT previous{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin{0, 0};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // The platform's way: an opaque ExtTextOut of no text with the colour as
    // background; the background colour is left set to it.
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Width and height become edges: 10, 20, 30, 40 gives the rectangle 10, 20, 40, 60, whose
    // right and bottom edges are not filled.
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const
{
    SIZE size{0, 0};
    if (!::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size))
        return CSize(0, 0);
    return size;
}

// --- window DCs ------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Painting is ended only when BeginPaint gave a DC; the Detach below keeps the base destructor
    // from deleting a DC that is already returned.
    if (m_hDC)
        ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    // With no window this is the DC of the whole screen, and the same NULL is used to release it.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    Detach();
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    Detach();
}

// Empties the calling thread's maps only, and no pointer obtained from them may still be in use.
void AfxDeleteGdiTempMaps()
{
    CDC::DeleteTempMap();
    auto objects = std::move(Temporaries().objects);
    Temporaries().objects.clear();
    // Temporaries never delete their handles (their destructor sees the flag).
    objects.clear();
}
