// The shared system cursors, the current cursor and the class cursor chosen
// on WM_SETCURSOR, on the headless backend.

#include "platform/backend/Headless.h"
#include "platform/win32/User.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using veltrano::backend::Headless;

namespace {

// Checks cursor handles from lookup to display: LoadCursorW must give one lasting handle for a
// system id, SetCursor must swap the current cursor and pass it to the backend, and DefWindowProcW
// must apply the class cursor on WM_SETCURSOR. Handles are compared by identity, so the later
// tests rely on repeated loads returning the same value. The tests that set a cursor create their
// own Headless first and read the result back both through GetCursor and from the backend.
TEST(Cursor, SharedCursorsAreStableDistinctAndNamed)
{
    struct Case {
        LPCWSTR id;
        const char* name;
    };
    const Case cases[] = {
        {IDC_ARROW, "default"},     {IDC_HAND, "pointer"},    {IDC_IBEAM, "text"},
        {IDC_SIZEALL, "move"},      {IDC_SIZEWE, "ew-resize"}, {IDC_SIZENS, "ns-resize"},
        {IDC_WAIT, "wait"},         {IDC_CROSS, "crosshair"}, {IDC_NO, "not-allowed"},    {IDC_SIZENWSE, "nwse-resize"}, {IDC_SIZENESW, "nesw-resize"},
    };
    // Collects the handles to prove them distinct: two ids sharing one handle would leave 10
    // entries for the 11 cases.
    std::set<HCURSOR> seen;
    for (const Case& c : cases) {
        HCURSOR h = LoadCursorW(nullptr, c.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(LoadCursorW(nullptr, c.id), h);
        EXPECT_STREQ(veltrano::user::CursorName(h), c.name);
        seen.insert(h);
    }
    EXPECT_EQ(seen.size(), std::size(cases));
}

TEST(Cursor, UnknownCursorsAreRefused)
{
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, nullptr), nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, L"arrow"), nullptr);
    // A known id is still refused when it is asked of a module instead of the system.
    EXPECT_EQ(LoadCursorW(reinterpret_cast<HINSTANCE>(0x400000), IDC_ARROW), nullptr);
    EXPECT_EQ(veltrano::user::CursorName(nullptr), nullptr);
}

TEST(Cursor, SetCursorReturnsPreviousAndTellsBackend)
{
    Headless headless;
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    // Sets a known starting point, because the next call is judged by the previous cursor it
    // returns.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(hand), arrow);
    EXPECT_EQ(GetCursor(), hand);
    EXPECT_EQ(headless.Backend().Cursor(), hand);
    EXPECT_EQ(SetCursor(nullptr), hand);
    EXPECT_EQ(GetCursor(), nullptr);
}

LRESULT CALLBACK CursorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST(Cursor, DefWindowProcSetsClassCursorOnlyInClientArea)
{
    Headless headless;
    WNDCLASSW wc{};
    wc.lpfnWndProc = CursorProc;
    wc.lpszClassName = L"VeltranoCursorTest";
    wc.hCursor = LoadCursorW(nullptr, IDC_CROSS);
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);

    // The arrow differs from the class's cross, so a wrongly applied class cursor would show.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // The low word of lParam carries the hit-test code, which decides here; the high word carries
    // the mouse message.
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), wc.hCursor);
    EXPECT_EQ(headless.Backend().Cursor(), wc.hCursor);
    DestroyWindow(hwnd);
    UnregisterClassW(wc.lpszClassName, nullptr);
}

} // namespace
