// The DC and GDI object wrappers: ownership of handles, temporaries, and a
// window painting itself through CPaintDC.

#include "platform/backend/Headless.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Afx.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using veltrano::backend::Headless;

namespace {

// Checks that wrapper objects and raw GDI handles agree on who deletes what, that selecting into a
// DC returns the object it replaces, and that a window's paint handlers put the expected pixels on
// screen. The first two tests work on brushes, fonts and a memory DC without creating a window.
// The last creates this window, lets the headless backend run until idle so that erase and paint
// arrive, then reads the pixels back. The handlers count their calls, and the erase handler paints
// nothing, so the pixels come from the paint handler alone.
class PaintedWnd : public CWnd {
public:
    int paints = 0;
    int erases = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC*)
    {
        ++erases;
        return TRUE;
    }
    afx_msg void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CBrush green(RGB(10, 200, 30));
        dc.FillRect(&client, &green);
        CRect inner(client);
        // The test's window is 100 by 60, so the inner rectangle becomes (10, 10) to (90, 50).
        inner.DeflateRect(10, 10);
        dc.FillSolidRect(&inner, RGB(200, 20, 40));
        CBrush frame(RGB(0, 0, 0));
        // Drawn after the fill because the frame covers the rectangle's own outermost pixels: (10,
        // 10) turns black while (50, 30) keeps the fill colour.
        dc.FrameRect(&inner, &frame);
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST(MfcGdi, WrappersOwnTheirHandlesAndTemporariesDoNot)
{
    HBRUSH owned = nullptr;
    {
        CBrush brush(RGB(1, 2, 3));
        owned = brush;
        ASSERT_TRUE(owned);
        EXPECT_EQ(::GetObjectType(owned), static_cast<DWORD>(OBJ_BRUSH));
        EXPECT_FALSE(brush.CreateSolidBrush(RGB(4, 5, 6))) << "one handle per wrapper";
    }
    EXPECT_EQ(::GetObjectType(owned), 0u) << "the wrapper deleted its brush";

    HBRUSH raw = ::CreateSolidBrush(RGB(7, 8, 9));
    CBrush* temp = CBrush::FromHandle(raw);
    ASSERT_TRUE(temp);
    EXPECT_EQ(CBrush::FromHandle(raw), temp);
    EXPECT_EQ(static_cast<HBRUSH>(*temp), raw);
    // Frees the temporary wrapper, so temp must not be used from here on; the raw brush stays
    // alive.
    AfxDeleteGdiTempMaps();
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH)) << "a temporary never deletes";
    {
        CBrush adopted;
        EXPECT_TRUE(adopted.Attach(raw));
        // Detaching before the scope ends keeps the wrapper's destructor from deleting raw, which
        // the explicit DeleteObject below still needs.
        EXPECT_EQ(adopted.Detach(), raw);
    }
    EXPECT_TRUE(::DeleteObject(raw));

    LOGFONTW lf{};
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    std::wcscpy(lf.lfFaceName, L"Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    LOGFONTW back{};
    EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_STREQ(back.lfFaceName, L"Tahoma");
    CFont empty;
    EXPECT_EQ(empty.GetLogFont(&back), 0);
    EXPECT_FALSE(empty.DeleteObject());
}

TEST(MfcGdi, SelectObjectHandsBackThePreviousObject)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&mem, 8, 8));
    CBitmap* before = mem.SelectObject(&bitmap);
    ASSERT_TRUE(before);
    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = 12;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* oldFont = mem.SelectObject(&font);
    ASSERT_TRUE(oldFont);
    // Putting the old font back returns the one just replaced, which shows that the first
    // selection took effect.
    EXPECT_EQ(mem.SelectObject(oldFont)->m_hObject, font.m_hObject);
    EXPECT_EQ(mem.SelectObject(before)->m_hObject, bitmap.m_hObject);

    mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, 8, 8, RGB(30, 60, 90));
    EXPECT_EQ(mem.GetPixel(3, 3), RGB(30, 60, 90));
    EXPECT_EQ(mem.GetBkColor(), RGB(30, 60, 90)) << "FillSolidRect leaves the background colour set";
    // The text colour is changed after the save, so a working restore must bring back a colour
    // other than RGB(1, 1, 1).
    const int saved = mem.SaveDC();
    mem.SetTextColor(RGB(1, 1, 1));
    EXPECT_TRUE(mem.RestoreDC(saved));
    EXPECT_NE(mem.GetTextColor(), RGB(1, 1, 1));
    // The bitmap is destroyed before mem, being declared later, and GDI does not delete a bitmap
    // that is still selected. The temporaries are freed last because before may be one of them.
    mem.SelectObject(before);
    AfxDeleteGdiTempMaps();
}

TEST(MfcGdi, AWindowPaintsThroughCPaintDC)
{
    Headless headless;
    PaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(40, 40, 140, 100),
                             nullptr, 0));
    headless.RunUntilIdle();
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_EQ(wnd.erases, 1);
    auto pixels = headless.WindowPixels(wnd.m_hWnd);
    ASSERT_TRUE(pixels);
    Gdiplus::Color c;
    pixels->GetPixel(2, 2, &c);
    EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 10, 200, 30).GetValue());
    pixels->GetPixel(50, 30, &c);
    EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 200, 20, 40).GetValue());
    pixels->GetPixel(10, 10, &c);
    EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 0, 0, 0).GetValue()) << "the frame lies just inside";
    headless.SaveScreenshot((TestOutputDir() / "mfc-paint.png").string());

    // A client DC reads what was painted.
    CClientDC dc(&wnd);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(10, 200, 30));
}
