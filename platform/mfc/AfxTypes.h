#pragma once
// The framework's geometry value types over RECT, POINT and SIZE. They add
// behaviour only: a CRect is a RECT, so it passes wherever an LPRECT or
// LPCRECT is expected.
//
// Rectangles follow the platform's convention: left and top are inside, right
// and bottom are outside (PtInRect of the bottom-right corner is FALSE), and
// a rectangle with right <= left or bottom <= top is empty.

#include "platform/base/WinTypes.h"

class CPoint;
class CRect;

class CSize : public SIZE {
public:
    CSize() noexcept : SIZE{0, 0} {}
    CSize(int x, int y) noexcept : SIZE{x, y} {}
    CSize(SIZE s) noexcept : SIZE(s) {}
    explicit CSize(POINT p) noexcept : SIZE{p.x, p.y} {}

    bool operator==(SIZE s) const noexcept { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const noexcept { return !(*this == s); }
    CSize& operator+=(SIZE s) noexcept { cx += s.cx; cy += s.cy; return *this; }
    CSize& operator-=(SIZE s) noexcept { cx -= s.cx; cy -= s.cy; return *this; }
    CSize operator+(SIZE s) const noexcept { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const noexcept { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    CPoint() noexcept : POINT{0, 0} {}
    CPoint(int x, int y) noexcept : POINT{x, y} {}
    CPoint(POINT p) noexcept : POINT(p) {}
    explicit CPoint(SIZE s) noexcept : POINT{s.cx, s.cy} {}

    void Offset(int dx, int dy) noexcept { x += dx; y += dy; }
    void Offset(POINT p) noexcept { Offset(p.x, p.y); }
    void Offset(SIZE s) noexcept { Offset(s.cx, s.cy); }
    void SetPoint(int nx, int ny) noexcept { x = nx; y = ny; }

    bool operator==(POINT p) const noexcept { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const noexcept { return !(*this == p); }
    CPoint& operator+=(SIZE s) noexcept { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(SIZE s) noexcept { x -= s.cx; y -= s.cy; return *this; }
    CPoint& operator+=(POINT p) noexcept { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(POINT p) noexcept { x -= p.x; y -= p.y; return *this; }
    CPoint operator+(SIZE s) const noexcept { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const noexcept { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const noexcept { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a size, as in the framework.
    CSize operator-(POINT p) const noexcept { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CRect operator+(const RECT* r) const noexcept;
};

class CRect : public RECT {
public:
    CRect() noexcept : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    CRect(const RECT& r) noexcept : RECT(r) {}
    CRect(LPCRECT r) noexcept : RECT(r ? *r : RECT{0, 0, 0, 0}) {}
    CRect(POINT topLeft, SIZE size) noexcept
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy}
    {
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer midpoint, rounded toward zero as the framework does.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    BOOL IsRectEmpty() const noexcept { return left >= right || top >= bottom; }
    BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom edges are outside.
    BOOL PtInRect(POINT p) const noexcept { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    BOOL EqualRect(LPCRECT r) const noexcept
    {
        return r && left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    void SetRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT r) noexcept { if (r) *static_cast<RECT*>(this) = *r; }

    void OffsetRect(int dx, int dy) noexcept { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) noexcept { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) noexcept { OffsetRect(s.cx, s.cy); }
    void MoveToXY(int x, int y) noexcept { OffsetRect(x - left, y - top); }
    void MoveToXY(POINT p) noexcept { MoveToXY(p.x, p.y); }
    void MoveToX(int x) noexcept { right += x - left; left = x; }
    void MoveToY(int y) noexcept { bottom += y - top; top = y; }

    void InflateRect(int dx, int dy) noexcept { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(SIZE s) noexcept { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) noexcept { left -= l; top -= t; right += r; bottom += b; }
    void InflateRect(LPCRECT r) noexcept { if (r) InflateRect(r->left, r->top, r->right, r->bottom); }
    void DeflateRect(int dx, int dy) noexcept { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) noexcept { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT r) noexcept { if (r) DeflateRect(r->left, r->top, r->right, r->bottom); }
    void NormalizeRect() noexcept;

    // FALSE and an empty (all-zero) rectangle when the two do not overlap.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) noexcept;
    // The bounding rectangle; empty operands do not count. FALSE when both are empty.
    BOOL UnionRect(LPCRECT a, LPCRECT b) noexcept;

    CRect& operator=(const RECT& r) noexcept { *static_cast<RECT*>(this) = r; return *this; }
    bool operator==(const RECT& r) const noexcept { return EqualRect(&r); }
    bool operator!=(const RECT& r) const noexcept { return !EqualRect(&r); }
    CRect& operator+=(POINT p) noexcept { OffsetRect(p); return *this; }
    CRect& operator+=(SIZE s) noexcept { OffsetRect(s); return *this; }
    CRect& operator-=(POINT p) noexcept { OffsetRect(-p.x, -p.y); return *this; }
    CRect& operator-=(SIZE s) noexcept { OffsetRect(-s.cx, -s.cy); return *this; }
    CRect& operator&=(const RECT& r) noexcept { CRect a(*this); IntersectRect(&a, &r); return *this; }
    CRect& operator|=(const RECT& r) noexcept { CRect a(*this); UnionRect(&a, &r); return *this; }
    CRect operator+(POINT p) const noexcept { CRect r(*this); r.OffsetRect(p); return r; }
    CRect operator-(POINT p) const noexcept { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    CRect operator+(SIZE s) const noexcept { CRect r(*this); r.OffsetRect(s); return r; }
    CRect operator-(SIZE s) const noexcept { CRect r(*this); r.OffsetRect(-s.cx, -s.cy); return r; }
    CRect operator&(const RECT& o) const noexcept { CRect r; r.IntersectRect(this, &o); return r; }
    CRect operator|(const RECT& o) const noexcept { CRect r; r.UnionRect(this, &o); return r; }
};

inline CRect CPoint::operator+(const RECT* r) const noexcept
{
    CRect out(r);
    out.OffsetRect(x, y);
    return out;
}

inline void CRect::NormalizeRect() noexcept
{
    if (left > right) {
        LONG t = left;
        left = right;
        right = t;
    }
    if (top > bottom) {
        LONG t = top;
        top = bottom;
        bottom = t;
    }
}

inline BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) noexcept
{
    if (!a || !b) {
        SetRectEmpty();
        return FALSE;
    }
    CRect r(a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
            a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

inline BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) noexcept
{
    const bool aEmpty = !a || CRect(a).IsRectEmpty();
    const bool bEmpty = !b || CRect(b).IsRectEmpty();
    if (aEmpty && bEmpty) {
        SetRectEmpty();
        return FALSE;
    }
    if (aEmpty) {
        *this = *b;
        return TRUE;
    }
    if (bEmpty) {
        *this = *a;
        return TRUE;
    }
    SetRect(a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
            a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom);
    return TRUE;
}
