// What a change of the window tree repaints: shown windows with their
// descendants, what hidden, moved, resized, restacked and destroyed windows
// uncover, clipping by siblings above, frames (WM_NCPAINT) and the default
// paint of a window without a handler of its own.

#include "platform/backend/Headless.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "tests/support/FreshPaint.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Windows that paint themselves one solid colour each through BeginPaint.
class Repaint : public ::testing::Test {
protected:
    HWND Solid(DWORD style, RECT rect, HWND parent, COLORREF color, DWORD exStyle = 0)
    {
        return rec.Create(style, rect, parent, 0, exStyle,
                          [color](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                              if (msg == WM_ERASEBKGND)
                                  return 1;
                              if (msg != WM_PAINT)
                                  return std::nullopt;
                              PAINTSTRUCT ps;
                              HDC dc = BeginPaint(h, &ps);
                              RECT client;
                              GetClientRect(h, &client);
                              HBRUSH b = CreateSolidBrush(color);
                              FillRect(dc, &client, b);
                              DeleteObject(b);
                              EndPaint(h, &ps);
                              return 0;
                          });
    }
    COLORREF At(int x, int y)
    {
        auto shot = headless.Screenshot();
        Gdiplus::Color c;
        shot->GetPixel(x, y, &c);
        return RGB(c.GetR(), c.GetG(), c.GetB());
    }
    testing::AssertionResult Fresh(HWND top)
    {
        return MatchesFreshPaint(top, [this] { headless.RunUntilIdle(); });
    }

    Headless headless;
    MessageRecorder rec;
};

constexpr COLORREF kTop = RGB(10, 10, 10), kPageA = RGB(200, 0, 0), kPageB = RGB(0, 0, 200);
constexpr COLORREF kInnerA = RGB(250, 200, 0), kInnerB = RGB(0, 200, 250), kLone = RGB(0, 160, 0);
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

} // namespace

// Two pages in one place, each with a child, and a child beside them, under a
// clip-children top-level: every change leaves the screen as a fresh paint
// of the new state would.
TEST_F(Repaint, EveryChangeLeavesWhatAFreshPaintShows)
{
    struct Case {
        const char* what;
        std::function<void(HWND top, HWND a, HWND a1, HWND b, HWND b1, HWND lone)> change;
    };
    const Case cases[] = {
        {"switch pages, the shown one first (it is below)",
         [](HWND, HWND a, HWND, HWND b, HWND, HWND) {
             ShowWindow(b, SW_SHOW);
             ShowWindow(a, SW_HIDE);
         }},
        {"switch pages, the hidden one first",
         [](HWND, HWND a, HWND, HWND b, HWND, HWND) {
             ShowWindow(a, SW_HIDE);
             ShowWindow(b, SW_SHOW);
         }},
        {"switch there and back", [](HWND, HWND a, HWND, HWND b, HWND, HWND) {
             ShowWindow(a, SW_HIDE);
             ShowWindow(b, SW_SHOW);
             ShowWindow(b, SW_HIDE);
             ShowWindow(a, SW_SHOW);
         }},
        {"a child moves inside its page",
         [](HWND, HWND, HWND a1, HWND, HWND, HWND) { MoveWindow(a1, 60, 50, 40, 30, TRUE); }},
        {"a child shrinks",
         [](HWND, HWND, HWND a1, HWND, HWND, HWND) { MoveWindow(a1, 10, 10, 10, 10, TRUE); }},
        {"a page shrinks and uncovers the top-level",
         [](HWND, HWND a, HWND, HWND, HWND, HWND) { MoveWindow(a, 0, 0, 80, 60, TRUE); }},
        {"a child is destroyed", [](HWND, HWND, HWND a1, HWND, HWND, HWND) { DestroyWindow(a1); }},
        {"a page is destroyed, the one below shows",
         [](HWND, HWND a, HWND, HWND b, HWND, HWND) {
             ShowWindow(b, SW_SHOW);
             DestroyWindow(a);
         }},
        {"the lower page is raised over the upper",
         [](HWND, HWND, HWND, HWND b, HWND, HWND) {
             SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
         }},
        {"the upper page goes to the bottom",
         [](HWND, HWND a, HWND, HWND b, HWND, HWND) {
             ShowWindow(b, SW_SHOW);
             SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         }},
        {"the child beside the pages hides and moves over a page",
         [](HWND, HWND, HWND, HWND, HWND, HWND lone) {
             ShowWindow(lone, SW_HIDE);
             SetWindowPos(lone, HWND_TOP, 90, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
         }},
        {"a page is hidden by its style bits",
         [](HWND, HWND a, HWND, HWND, HWND, HWND) {
             SetWindowLongW(a, GWL_STYLE, GetWindowLongW(a, GWL_STYLE) & ~WS_VISIBLE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND top = Solid(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 150}, nullptr, kTop);
        HWND a = Solid(kChild, RECT{0, 0, 150, 120}, top, kPageA);
        HWND b = Solid(kChild, RECT{0, 0, 150, 120}, top, kPageB);
        HWND a1 = Solid(kChild, RECT{20, 20, 70, 60}, a, kInnerA);
        HWND b1 = Solid(kChild, RECT{80, 60, 130, 100}, b, kInnerB);
        HWND lone = Solid(kChild, RECT{160, 10, 190, 140}, top, kLone);
        // Every window has had its first paint: nothing is left over from
        // creation when the change comes.
        headless.RunUntilIdle();
        ShowWindow(b, SW_HIDE);
        headless.RunUntilIdle();
        ASSERT_TRUE(Fresh(top));
        c.change(top, a, a1, b, b1, lone);
        headless.RunUntilIdle();
        EXPECT_TRUE(Fresh(top));
        DestroyWindow(top);
    }
}

TEST_F(Repaint, ShowingAPageRepaintsItsChildrenAndHidingUncoversThePageBelow)
{
    HWND top = Solid(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 150}, nullptr, kTop);
    HWND a = Solid(kChild, RECT{0, 0, 150, 120}, top, kPageA);
    HWND b = Solid(kChild & ~WS_VISIBLE, RECT{0, 0, 150, 120}, top, kPageB);
    Solid(kChild, RECT{20, 20, 70, 60}, a, kInnerA);
    HWND b1 = Solid(kChild, RECT{80, 60, 130, 100}, b, kInnerB);
    headless.RunUntilIdle();
    EXPECT_EQ(At(30, 30), kInnerA);
    ShowWindow(a, SW_HIDE);
    ShowWindow(b, SW_SHOW);
    headless.RunUntilIdle();
    EXPECT_EQ(At(30, 30), kPageB);
    EXPECT_EQ(At(90, 70), kInnerB) << "the shown page's child paints too";
    // Shown a second time, the child has no update of its own left from its
    // creation; it still repaints.
    ShowWindow(b, SW_HIDE);
    ShowWindow(a, SW_SHOW);
    headless.RunUntilIdle();
    EXPECT_EQ(At(90, 70), kPageA);
    rec.Clear();
    ShowWindow(a, SW_HIDE);
    ShowWindow(b, SW_SHOW);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(b1, WM_PAINT), 1);
    EXPECT_EQ(At(90, 70), kInnerB);
}

TEST_F(Repaint, AWindowPaintsOnlyWhereItShows)
{
    HWND top = Solid(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 150}, nullptr, kTop);
    // `above` was created first, so it lies over `below`.
    Solid(kChild, RECT{0, 0, 100, 100}, top, kPageA);
    HWND below = Solid(kChild, RECT{50, 50, 150, 150}, top, kPageB);
    HWND unclipped = Solid(WS_CHILD | WS_VISIBLE, RECT{60, 0, 120, 40}, top, kLone);
    HWND hiddenPage = Solid(kChild & ~WS_VISIBLE, RECT{0, 0, 200, 150}, top, kInnerB);
    HWND hiddenChild = Solid(kChild, RECT{0, 0, 200, 150}, hiddenPage, kInnerA);
    headless.RunUntilIdle();
    EXPECT_EQ(At(60, 60), kPageA) << "clip-siblings keeps the lower window out of the upper one";
    EXPECT_EQ(At(70, 10), kLone) << "without clip-siblings a lower window paints over the upper one";
    rec.Clear();
    InvalidateRect(below, nullptr, TRUE);
    InvalidateRect(hiddenChild, nullptr, TRUE);
    headless.RunUntilIdle();
    EXPECT_EQ(At(60, 60), kPageA);
    EXPECT_EQ(At(120, 120), kPageB);
    EXPECT_EQ(rec.Count(hiddenChild, WM_PAINT), 0) << "a hidden page's windows get no paint";
    // Nor do they reach the screen through a client DC.
    HDC dc = GetDC(hiddenChild);
    RECT all{0, 0, 200, 150};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(hiddenChild, dc);
    EXPECT_EQ(At(120, 120), kPageB);
    (void)unclipped;
}

TEST_F(Repaint, DefaultPaintFillsWithTheClassBackground)
{
    // A top-level of a class with a background and no paint handler.
    HBRUSH brush = CreateSolidBrush(RGB(30, 120, 90));
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = brush;
    wc.lpszClassName = L"RepaintPlainClass";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND plain = CreateWindowExW(0, L"RepaintPlainClass", L"", WS_POPUP | WS_VISIBLE, 300, 300, 50, 40, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(plain);
    headless.RunUntilIdle();
    EXPECT_EQ(At(320, 320), RGB(30, 120, 90));
    DestroyWindow(plain);
    UnregisterClassW(L"RepaintPlainClass", nullptr);
    DeleteObject(brush);
}

// The frame is painted through WM_NCPAINT when it shows or changes, not with
// every paint of the client area.
TEST_F(Repaint, FramesGetTheirOwnPaint)
{
    HWND top = Solid(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 150}, nullptr, kTop);
    HWND edged = Solid(WS_CHILD | WS_VISIBLE, RECT{10, 10, 90, 50}, top, kPageA, WS_EX_CLIENTEDGE);
    HWND bordered = rec.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{100, 10, 190, 50}, top);
    HWND plain = Solid(WS_CHILD | WS_VISIBLE, RECT{10, 80, 90, 120}, top, kPageB);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(edged, WM_NCPAINT), 1);
    EXPECT_EQ(rec.Count(bordered, WM_NCPAINT), 1);
    EXPECT_EQ(rec.Count(plain, WM_NCPAINT), 0) << "no frame, no frame paint";
    // The default frame: the border line around the class background.
    EXPECT_EQ(At(100, 10), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(At(11, 11), GetSysColor(COLOR_3DDKSHADOW)) << "the sunken edge's inner line";

    rec.Clear();
    InvalidateRect(edged, nullptr, TRUE);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(edged, WM_PAINT), 1);
    EXPECT_EQ(rec.Count(edged, WM_NCPAINT), 0);

    // Uncovered, resized or hidden and shown again, the frame is repainted once.
    for (auto change : std::initializer_list<std::function<void()>>{
             [&] { RedrawWindow(edged, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME); },
             [&] { MoveWindow(edged, 10, 10, 100, 50, TRUE); },
             [&] {
                 ShowWindow(edged, SW_HIDE);
                 ShowWindow(edged, SW_SHOW);
             }}) {
        rec.Clear();
        change();
        headless.RunUntilIdle();
        EXPECT_EQ(rec.Count(edged, WM_NCPAINT), 1);
    }
    // A paint handler that validates without BeginPaint still gets its frame
    // painted, once.
    rec.SetHandler(edged, [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT)
            return std::nullopt;
        ValidateRect(h, nullptr);
        return 0;
    });
    rec.Clear();
    RedrawWindow(edged, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    EXPECT_GE(headless.RunUntilIdle(), 0);
    EXPECT_EQ(rec.Count(edged, WM_NCPAINT), 1);
    EXPECT_EQ(rec.Count(edged, WM_PAINT), 1);
}

TEST_F(Repaint, UpdateAreaIsARegion)
{
    HWND top = Solid(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 150}, nullptr, kTop);
    headless.RunUntilIdle();
    RECT r;
    EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
    RECT one{0, 0, 10, 10}, two{100, 100, 110, 110};
    InvalidateRect(top, &one, FALSE);
    InvalidateRect(top, &two, FALSE);
    ASSERT_TRUE(GetUpdateRect(top, &r, FALSE));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 110);
    // Validating one part leaves the other: the area is not a box.
    ValidateRect(top, &two);
    ASSERT_TRUE(GetUpdateRect(top, &r, FALSE));
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 10);
    ValidateRect(top, &one);
    EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
    EXPECT_FALSE(RedrawWindow(top, nullptr, nullptr, RDW_ERASE));
    EXPECT_FALSE(RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE));
}
