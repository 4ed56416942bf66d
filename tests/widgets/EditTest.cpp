// The skinned numeric and text edits on the headless backend: what typing,
// pasting, Enter, Tab and focus changes do to the text and the reports the
// page receives, the first-click select-all, the painted frame, and the
// slider button beside a numeric edit.

#include "platform/backend/Headless.h"
#include "rendering/FormatNumber.h"
#include "tests/support/Locale.h"
#include "tests/support/PngDump.h"
#include "tests/widgets/WidgetPng.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/Edit.h"
#include "widgets/LabelSkin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;
using widget_test::PixelAt;

namespace {

// Places the text on the clipboard as UTF-16. The ASSERT macros return only from this helper, so a
// failure marks the test as failed but the caller still runs on.
void PutOnClipboard(const std::wstring& text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // One wchar_t more than the text holds, for the terminator that CF_UNICODETEXT requires:
    // "12.5" takes 5. Once SetClipboardData succeeds the system owns the block, so it is not freed
    // here.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(block, nullptr);
    std::memcpy(::GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}

// The page is a top-level at screen (100, 100); edits sit at client
// (10, 10) and (10, 40), 80 x 20.
class Edit : public ::testing::Test {
protected:
    // Declared first, so it is built before the recorder and destroyed after it.
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    std::vector<double> numbers;
    std::vector<std::wstring> texts;
    // The lParam of both kinds of report, in order of arrival, so a test can check who sent them.
    std::vector<LPARAM> senders;

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                             if (msg == WM_FLOAT_VALUE_CHANGED) {
                                 // wParam is a pointer to the number, so the value is copied while
                                 // the message is being handled.
                                 numbers.push_back(*reinterpret_cast<const double*>(wParam));
                                 senders.push_back(lParam);
                             } else if (msg == WM_TEXT_CHANGED) {
                                 texts.emplace_back(reinterpret_cast<const wchar_t*>(wParam));
                                 senders.push_back(lParam);
                             }
                             return std::nullopt;
                         });
        ASSERT_NE(top, nullptr);
        ::SetActiveWindow(top);
    }
    // Creates an 80 x 20 edit at client x 10 and lets pending messages settle. An edit at y 10
    // covers screen (110, 110)-(190, 130), which is where the mouse tests aim.
    template <class E>
    void Make(E& edit, int y, int id)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, y, 90, y + 20},
                                CWnd::FromHandle(top), id));
        headless.RunUntilIdle();
    }
    void Type(const std::wstring& text)
    {
        headless.Text(text);
        headless.RunUntilIdle();
    }
    void Enter() { headless.Type(VK_RETURN, 13); }
    static std::wstring Text(const CWnd& w)
    {
        CString text;
        w.GetWindowText(text);
        return text.GetString();
    }
    // Start and end of the selection; equal values mean a bare caret.
    static std::pair<int, int> Sel(const CEdit& e)
    {
        int a = 0, b = 0;
        e.GetSel(a, b);
        return {a, b};
    }
};

// The largest double as FormatNumber writes it with no decimals, so the expected text need not be
// spelled out digit by digit.
std::wstring MaxDoubleText()
{
    CString text;
    helper::FormatNumber(std::numeric_limits<double>::max(), text, 0);
    return text.GetString();
}

} // namespace

TEST_F(Edit, FreshNumericEditShowsZeroWithOneDecimal)
{
    CFloatEdit edit;
    Make(edit, 10, 201);
    EXPECT_EQ(Text(edit), L"0.0");
    EXPECT_EQ(edit.m_dValue, 0.0);
    // Make asks for no extended style, so the client edge has to come from the control itself.
    EXPECT_TRUE(edit.GetExStyle() & WS_EX_CLIENTEDGE);
    // By this answer the edit claims Enter and Tab for itself instead of leaving them to dialog
    // navigation.
    EXPECT_TRUE(edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
}

// Each row types over a fresh edit's text, commits by Enter or by leaving, and compares the text
// shown with the numbers reported.
TEST_F(Edit, CommitTable)
{
    struct Case {
        const char* name;
        int decimals;
        int clamp;
        std::wstring typed;
        bool byFocusLoss;
        std::wstring shown;
        std::vector<double> reported;
    };
    // The report carries the shown number, not the typed one: 1.234 at two decimals reports 1.23.
    // Without clamping the 0 to 50 range is ignored, so -2.7 at no decimals becomes -2. The 401
    // nines exceed the largest double, which has 309 digits.
    const Case cases[] = {
        {"reported as rounded for show", 2, 0, L"1.234", false, L"1.23", {1.23}},
        {"clamped on leaving", 1, 1, L"70", true, L"50.0", {50}},
        {"minus in the middle keeps the prefix", 1, 0, L"1-2", false, L"1.0", {1}},
        {"malformed points keep the prefix", 1, 0, L"3.5.7", false, L"3.5", {3.5}},
        {"no change, no report", 1, 0, L"0", false, L"0.0", {}},
        {"negative", 0, 0, L"-2.7", false, L"-2", {-2}},
        {"too large for a double, clamped to the end", 1, 1, std::wstring(401, L'9'), false, L"50.0", {50}},
        {"too large for a double, unclamped: the largest double", 0, 0, std::wstring(401, L'9'), false,
         MaxDoubleText(), {std::numeric_limits<double>::max()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole table, so reports from the previous row must go.
        numbers.clear();
        // Declared inside the loop so that a row starts from a new edit and its windows are gone
        // before the next row creates its own.
        CFloatEdit edit, other;
        edit.m_nDecimals = c.decimals;
        edit.m_bClamp = c.clamp;
        edit.m_dMinimum = 0;
        edit.m_dMaximum = 50;
        Make(edit, 10, 201);
        Make(other, 40, 202);
        edit.SetFocus();
        headless.RunUntilIdle();
        // Measured from the actual text because the number of decimals differs between rows. The
        // typing below relies on this selection to replace the old text.
        EXPECT_EQ(Sel(edit), std::make_pair(0, static_cast<int>(Text(edit).size()))); // the focus selected all
        Type(c.typed);
        // Nothing is corrected while typing: "3.5.7" and an out-of-range 70 stand as typed until
        // the commit.
        EXPECT_EQ(Text(edit), c.typed);
        if (c.byFocusLoss)
            other.SetFocus();
        else
            Enter();
        headless.RunUntilIdle();
        EXPECT_EQ(Text(edit), c.shown);
        EXPECT_EQ(numbers, c.reported);
    }
}

// The program runs under the user's locale; a decimal comma there must change
// neither what a numeric edit shows nor what it stores and reports.
TEST_F(Edit, DecimalCommaLocaleShowsAndAcceptsThePoint)
{
    test_support::DecimalCommaLocale comma;
    // Without a decimal comma really in force the checks below would pass and prove nothing, so
    // the test stops here.
    ASSERT_TRUE(comma.Active()) << comma.Error();
    CFloatEdit edit;
    edit.m_nDecimals = 2;
    Make(edit, 10, 201);
    edit.SetValue(1.5);
    EXPECT_EQ(Text(edit), L"1.50");
    EXPECT_EQ(edit.m_dValue, 1.5);
    edit.SetFocus();
    headless.RunUntilIdle();
    Type(L"2.75");
    Enter();
    headless.RunUntilIdle();
    EXPECT_EQ(Text(edit), L"2.75");
    EXPECT_EQ(numbers, std::vector<double>{2.75});
    EXPECT_EQ(edit.m_dValue, 2.75);
}

// The first Enter turns 1.234 into 1.23 and stores that. The later commits read 1.23 back and find
// no change; had 1.234 been stored, the second Enter would see a difference and report again.
TEST_F(Edit, RepeatedEnterReportsTheRoundedNumberOnceThenNothing)
{
    CFloatEdit edit, other;
    edit.m_nDecimals = 2;
    Make(edit, 10, 201);
    Make(other, 40, 202);
    edit.SetFocus();
    Type(L"1.234");
    Enter();
    Enter();
    Enter();
    other.SetFocus();
    headless.RunUntilIdle();
    EXPECT_EQ(numbers, std::vector<double>({1.23}));
    // The sender is the address of the control object, not its window handle.
    EXPECT_EQ(senders, std::vector<LPARAM>(1, reinterpret_cast<LPARAM>(&edit)));
    EXPECT_EQ(edit.m_dValue, 1.23);

    // The slider's commit reports the shown number even when unchanged.
    edit.Commit();
    EXPECT_EQ(numbers, std::vector<double>({1.23, 1.23}));
    // The focus was on the other edit, so Commit has brought it back to this one.
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
}

// The filter judges characters, not their position: x, the space and a are dropped, while the
// minus after 45 stays. Making sense of such text is left to the commit.
TEST_F(Edit, KeyFilterDropsWhatIsNotPartOfANumber)
{
    CFloatEdit edit;
    Make(edit, 10, 201);
    edit.SetFocus();
    Type(L"4x5 -a.9");
    EXPECT_EQ(Text(edit), L"45-.9");
    headless.Type(VK_BACK, 8);
    EXPECT_EQ(Text(edit), L"45-.");
    // The second argument is the character the key produces, here control code 1. Neither it nor
    // the two keys after it may change the text.
    headless.Type('A', 1);  // Ctrl+A
    headless.Type('Z', 26); // Ctrl+Z
    headless.Type(VK_ESCAPE, 27);
    EXPECT_EQ(Text(edit), L"45-.");
    EXPECT_TRUE(numbers.empty());
}

// A paste is taken whole or not at all. An accepted one replaces the text selected by the focus
// and leaves the caret behind it; "12a" is refused entirely, not cut to "12".
TEST_F(Edit, PasteTable)
{
    struct Case {
        std::wstring clip;
        std::wstring after;
        std::pair<int, int> sel;
    };
    const Case cases[] = {
        {L"12.5", L"12.5", {4, 4}},
        {L"-3", L"-3", {2, 2}},
        {L"12a", L"0.0", {0, 0}}, // refused: the caret goes to the start
        {L"1 2", L"0.0", {0, 0}},
    };
    // Every way of pasting goes through the same filter; the context menu's
    // paste is the WM_PASTE message.
    struct Path {
        const char* name;
        std::function<void(Headless&, CFloatEdit&)> paste;
    };
    const Path paths[] = {
        {"Ctrl+V", [](Headless& h, CFloatEdit&) { h.Type('V', 22); }},
        {"Shift+Insert",
         [](Headless& h, CFloatEdit&) {
             // Shift has to be down around the Insert key, so the stroke is built from separate
             // events and then run to idle.
             h.KeyDown(VK_SHIFT);
             h.Type(VK_INSERT);
             h.KeyUp(VK_SHIFT);
             h.RunUntilIdle();
         }},
        {"WM_PASTE", [](Headless&, CFloatEdit& e) { e.SendMessage(WM_PASTE); }},
    };
    for (const Path& p : paths)
        for (const Case& c : cases) {
            // Copying wide characters one by one into a narrow string works here because the clips
            // are plain ASCII.
            SCOPED_TRACE(std::string(p.name) + " " + testing::PrintToString(std::string(c.clip.begin(), c.clip.end())));
            // A new edit for each pairing, so a refused paste is seen against an untouched "0.0".
            CFloatEdit edit;
            Make(edit, 10, 201);
            edit.SetFocus();
            headless.RunUntilIdle();
            PutOnClipboard(c.clip);
            p.paste(headless, edit);
            EXPECT_EQ(Text(edit), c.after);
            EXPECT_EQ(Sel(edit), c.sel);
        }
}

// SetValue cuts the fraction off, so 2.7 gives 2 rather than 3, and it stores the cut number. With
// clamping on, -80 becomes the minimum, -5.
TEST_F(Edit, ZeroDecimalsTruncateAndStoreWhatIsShown)
{
    CFloatEdit edit;
    edit.m_nDecimals = 0;
    Make(edit, 10, 201);
    edit.SetValue(2.7);
    EXPECT_EQ(Text(edit), L"2");
    EXPECT_EQ(edit.m_dValue, 2.0);
    edit.m_bClamp = 1;
    edit.m_dMinimum = -5;
    edit.m_dMaximum = 5;
    edit.SetValue(-80);
    EXPECT_EQ(Text(edit), L"-5");
    // Setting a value from code sends the page no report.
    EXPECT_TRUE(numbers.empty());
}

TEST_F(Edit, FirstClickOfAVisitSelectsAllAndTheNextPlacesTheCaret)
{
    CFloatEdit edit, other;
    Make(edit, 10, 201);
    Make(other, 40, 202);
    edit.SetValue(123.5);
    other.SetFocus();
    headless.RunUntilIdle();
    // Screen (120, 120) is 10 pixels in from the edit's left edge and halfway down it.
    headless.Click(120, 120);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    EXPECT_EQ(Sel(edit), std::make_pair(0, 5));
    headless.Click(112, 120);
    // Only the empty selection is checked, since the caret's exact place depends on the font.
    EXPECT_EQ(Sel(edit).first, Sel(edit).second);
    // Leaving and coming back by keyboard selects all again.
    other.SetFocus();
    edit.SetFocus();
    headless.RunUntilIdle();
    EXPECT_EQ(Sel(edit), std::make_pair(0, 5));
}

TEST_F(Edit, TabMovesThroughThePageAndEitherShiftGoesBack)
{
    CFloatEdit first, second;
    CTextEdit third;
    Make(first, 10, 201);
    Make(second, 40, 202);
    Make(third, 70, 203);
    struct Case {
        unsigned shift; // 0: none
        // The tab order follows creation, and each case starts from the second edit: forward
        // reaches the text edit, back reaches the first numeric one.
        HWND expect;
    } cases[] = {{0, third.m_hWnd}, {VK_LSHIFT, first.m_hWnd}, {VK_RSHIFT, first.m_hWnd}};
    for (const Case& c : cases) {
        second.SetFocus();
        headless.RunUntilIdle();
        // All keys are in before the edit sees the Tab: the Shift key is up
        // by then, but it was down when Tab was typed.
        if (c.shift)
            headless.KeyDown(c.shift);
        headless.KeyDown(VK_TAB, 9);
        headless.KeyUp(VK_TAB);
        if (c.shift)
            headless.KeyUp(c.shift);
        headless.RunUntilIdle();
        EXPECT_EQ(::GetFocus(), c.expect) << c.shift;
    }
    // The Tab keys moved the focus without leaving a character or a changed number behind.
    EXPECT_EQ(Text(first), L"0.0");
}

TEST_F(Edit, TextEditReportsOnlyChangedText)
{
    CTextEdit edit;
    CFloatEdit other;
    Make(edit, 10, 201);
    Make(other, 40, 202);
    edit.SetFocus();
    Type(L"速度");
    Enter();
    EXPECT_EQ(texts, std::vector<std::wstring>({L"速度"}));
    EXPECT_EQ(senders.back(), reinterpret_cast<LPARAM>(&edit));
    // Typed and deleted again: nothing new, by Enter or by leaving.
    headless.Type(VK_END, 0);
    // The End key before this drops any selection, so x is appended and the Backspace below takes
    // away just that x.
    Type(L"x");
    headless.Type(VK_BACK, 8);
    Enter();
    other.SetFocus();
    headless.RunUntilIdle();
    EXPECT_EQ(texts.size(), 1u);
    // Case matters.
    edit.SetWindowText(L"Abc");
    edit.SetFocus();
    other.SetFocus();
    edit.SetWindowText(L"abc");
    edit.SetFocus();
    other.SetFocus();
    headless.RunUntilIdle();
    // Text set by code is reported when the focus leaves. "Abc" followed by "abc" gives two
    // reports, so the comparison is case-sensitive.
    EXPECT_EQ(texts, std::vector<std::wstring>({L"速度", L"Abc", L"abc"}));
}

TEST_F(Edit, FrameColoursByHoverAndEnabledState)
{
    CFloatEdit number;
    CTextEdit text;
    Make(number, 10, 201);
    Make(text, 40, 202);
    const COLORREF ground = SkinResources().SkinColor(1);
    auto argb = [](COLORREF c) { return helper::ArgbFromColorRef(c); };
    struct Case {
        const char* name;
        // The code only asks whether this is nonzero; the actual height comes from the hoverY
        // passed to probe.
        int pointerY; // screen y of the pointer, or 0 for elsewhere
        bool enabled;
        COLORREF numberFrame, numberEdge, textFrame, textEdge;
    };
    // The disabled row changes only the numeric edit's colours; the text edit keeps those of the
    // first row.
    const Case cases[] = {
        {"pointer elsewhere", 0, true, RGB(153, 153, 153), RGB(80, 80, 80), RGB(153, 153, 153), RGB(80, 80, 80)},
        {"pointer over both in turn", 1, true, RGB(81, 135, 197), RGB(100, 100, 100), RGB(81, 135, 197),
         RGB(100, 100, 100)},
        {"disabled", 0, false, RGB(80, 80, 80), RGB(88, 88, 88), RGB(153, 153, 153), RGB(80, 80, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        number.EnableWindow(c.enabled);
        text.EnableWindow(c.enabled);
        // The frame lies in the non-client area, so it is painted directly after the enabled state
        // changes.
        number.OnNcPaint();
        text.OnNcPaint();
        // Parks the pointer at client (150, 80), clear of both edits, so no hover remains from the
        // previous row.
        headless.MoveMouse(250, 180);
        headless.RunUntilIdle();
        std::unique_ptr<Gdiplus::Bitmap> pixels;
        // Checks one edit whose top is y0: two opposite corner pixels keep the ground colour, the
        // outermost ring has the frame colour and the ring inside it the edge colour. The edit
        // spans x 10 to 89, hence 89 and 88 on the right.
        auto probe = [&](int y0, COLORREF frame, COLORREF edge, int hoverY) {
            if (c.pointerY) {
                headless.MoveMouse(130, 100 + hoverY);
                headless.RunUntilIdle();
            }
            pixels = headless.WindowPixels(top);
            EXPECT_EQ(PixelAt(pixels.get(), 10, y0), argb(ground));
            EXPECT_EQ(PixelAt(pixels.get(), 89, y0 + 19), argb(ground));
            EXPECT_EQ(PixelAt(pixels.get(), 40, y0), argb(frame));
            EXPECT_EQ(PixelAt(pixels.get(), 10, y0 + 10), argb(frame));
            EXPECT_EQ(PixelAt(pixels.get(), 40, y0 + 1), argb(edge));
            EXPECT_EQ(PixelAt(pixels.get(), 88, y0 + 10), argb(edge));
        };
        // The pointer can be over one edit at a time, so each is hovered and probed before the
        // next.
        probe(10, c.numberFrame, c.numberEdge, 20);
        if (c.pointerY && c.enabled)
            WriteZoomedPng(*pixels, 0, 0, 100, 70, 4, "widgets-edits-hover");
        probe(40, c.textFrame, c.textEdge, 50);
    }
    headless.MoveMouse(250, 180);
    headless.RunUntilIdle();
    auto pixels = headless.WindowPixels(top);
    WriteZoomedPng(*pixels, 0, 0, 100, 70, 4, "widgets-edits");
}

TEST_F(Edit, SliderButtonSitsBesideTheEditAndGoesWithIt)
{
    HWND buttonHwnd = nullptr;
    {
        CFloatEdit edit;
        Make(edit, 10, 201);
        // The arguments are the slider's length, maximum and minimum, in that order, as the checks
        // below show.
        edit.SetRange(110, 80, 5);
        ASSERT_NE(edit.m_pSlider, nullptr);
        buttonHwnd = edit.m_pSlider->m_hWnd;
        ASSERT_TRUE(::IsWindow(buttonHwnd));
        // The button is a child of the page and so a sibling of the edit, not its child.
        EXPECT_EQ(::GetParent(buttonHwnd), top);
        EXPECT_EQ(::GetDlgCtrlID(buttonHwnd), 0);
        CRect client, button;
        edit.GetClientRect(&client);
        ::GetWindowRect(buttonHwnd, &button);
        CRect editWindow;
        edit.GetWindowRect(&editWindow);
        POINT origin{0, 0};
        edit.ClientToScreen(&origin);
        // Measured from the client area's right edge in screen coordinates, not from the window's,
        // while the height follows the whole window.
        EXPECT_EQ(button.left, origin.x + client.right + 3);
        EXPECT_EQ(button.Width(), 14);
        EXPECT_EQ(button.Height(), editWindow.Height());
        EXPECT_EQ(edit.m_pSlider->m_minimum, 5);
        EXPECT_EQ(edit.m_pSlider->m_maximum, 80);
        EXPECT_EQ(edit.m_pSlider->m_sliderLength, 110);
        EXPECT_EQ(edit.m_pSlider->m_dimWhenDisabled, 1);

        CButtonPopValue* first = edit.m_pSlider;
        edit.SetRange(30, -1, 1);
        // A second SetRange updates the existing button instead of making another.
        EXPECT_EQ(edit.m_pSlider, first);
        EXPECT_EQ(edit.m_pSlider->m_minimum, -1);
        EXPECT_EQ(edit.m_pSlider->m_sliderLength, 30);
        // The edit's own clamp range is left alone.
        EXPECT_EQ(edit.m_dMinimum, 0);
        EXPECT_EQ(edit.m_dMaximum, 100);
    }
    headless.RunUntilIdle();
    // The handle was saved outside the block because the edit, and with it m_pSlider, no longer
    // exists here.
    EXPECT_FALSE(::IsWindow(buttonHwnd));
}

// Sends the page the colour requests an edit would send and checks what the edit answers through
// it. This needs a real CWnd as parent, since MFC's reflection hands the request back to the
// control.
TEST(EditColours, TakeTheSkinColoursAndFontFromTheReflectedRequest)
{
    Headless headless;
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                              nullptr));
    CFloatEdit number;
    CTextEdit text;
    ASSERT_TRUE(number.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 90, 30}, &page, 201));
    ASSERT_TRUE(text.Create(WS_CHILD | WS_VISIBLE, RECT{10, 40, 90, 60}, &page, 202));
    const ISkinResources& skin = SkinResources();
    HDC dc = ::GetDC(page.m_hWnd);
    ASSERT_NE(dc, nullptr);
    struct Case {
        const char* name;
        CWnd* edit;
        bool pageEnabled;
        UINT request;
        // Indexes into the skin's colours and brushes; a bkColour of -1 means the edit must leave
        // the background colour alone.
        int textColour, bkColour, brush;
    };
    const Case cases[] = {
        {"numeric", &number, true, WM_CTLCOLOREDIT, 4, 5, 1},
        {"numeric on a disabled page", &number, false, WM_CTLCOLORSTATIC, 6, 7, 3},
        {"text", &text, true, WM_CTLCOLOREDIT, 4, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.EnableWindow(c.pageEnabled);
        ::SetBkColor(dc, RGB(1, 2, 3));
        const auto brush = reinterpret_cast<HBRUSH>(
            page.SendMessage(c.request, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(c.edit->m_hWnd)));
        EXPECT_EQ(brush, skin.SkinBrush(c.brush));
        EXPECT_EQ(::GetTextColor(dc), skin.SkinColor(c.textColour));
        // The background was set to RGB(1, 2, 3) before the request, so finding that colour again
        // proves the text edit did not touch it.
        EXPECT_EQ(::GetBkColor(dc), c.bkColour < 0 ? RGB(1, 2, 3) : skin.SkinColor(c.bkColour));
        // Answering the request also selects the shared font into the device context.
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), static_cast<HGDIOBJ>(*skin.SharedFont(kControlTextFont)));
    }
    ::ReleaseDC(page.m_hWnd, dc);
    // The last row may not be the only one to touch this state, so the page is enabled explicitly
    // before the picture is taken.
    page.EnableWindow(TRUE);
    headless.RunUntilIdle();
    auto pixels = headless.WindowPixels(page.m_hWnd);
    ASSERT_NE(pixels, nullptr);
    WriteZoomedPng(*pixels, 0, 0, 100, 70, 4, "widgets-edits-skinned");
    page.DestroyWindow();
}
