// "Edit" (single line): typing, selection by keys, mouse and EM_SETSEL, the
// clipboard on WM_CHAR control codes, the limit, colours and notifications.

#include "tests/platform/controls/ControlsFixture.h"

#include "platform/base/Stream.h"

#include <cstring>
#include <optional>

namespace {

// Some helpers send messages straight to the edit, while the tests feed keys, text and mouse
// through session. That is why input given through session is followed by RunUntilIdle where a
// test reads state straight from the window.
class EditTest : public ControlsFixture {
protected:
    HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, LPCWSTR text = L"")
    {
        HWND e = Make(L"Edit", text, style | WS_TABSTOP, RECT{10, 10, 110, 30}, 257, WS_EX_CLIENTEDGE);
        ::SetFocus(e);
        // Focusing the edit sends notifications of its own. Running until idle and then clearing
        // the recorder leaves just what the test itself causes, so exact counts of EN_CHANGE hold.
        session.RunUntilIdle();
        recorder.Clear();
        return e;
    }
    static std::pair<DWORD, DWORD> Sel(HWND e)
    {
        // EM_GETSEL stores both ends through the pointers as full DWORDs. Its return value packs
        // them into 16 bits each, so it is not used here.
        DWORD a = 0, b = 0;
        ::SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    void Char(HWND e, WCHAR c) { ::SendMessageW(e, WM_CHAR, c, 0); }
    static void SetClipboard(const std::wstring& text)
    {
        // A failed ASSERT in this helper returns from the helper alone; the calling test carries
        // on.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        // The extra character is the terminating NUL. Once SetClipboardData succeeds the clipboard
        // owns the block, so it is not freed here.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
        std::memcpy(::GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(WCHAR));
        ::GlobalUnlock(block);
        ASSERT_NE(::SetClipboardData(CF_UNICODETEXT, block), nullptr);
        ::CloseClipboard();
    }
    static std::wstring Clipboard()
    {
        std::wstring out;
        // The marker text keeps a clipboard that cannot be opened apart from one that holds no
        // text, which gives an empty string.
        if (!::OpenClipboard(nullptr))
            return L"<closed>";
        if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT))
            out = static_cast<const WCHAR*>(::GlobalLock(h));
        ::CloseClipboard();
        return out;
    }
};

TEST_F(EditTest, TypedTextAndInputMethodTextArriveAsCharacters)
{
    HWND e = MakeEdit();
    session.Type('A', U'a');
    session.Text(L"中文");
    session.Type(VK_BACK);
    EXPECT_EQ(Text(e), L"a中");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{2, 2}));
    const auto codes = Notifications(e);
    // One change each for 'a', the two characters of the text and the backspace: "a", "a中", "a中文",
    // "a中" makes 4. A text that arrived as a single insertion would give fewer.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 4);
}

TEST_F(EditTest, SelectionBySetSelAndByKeys)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, L"12.5");
    ::SendMessageW(e, EM_SETSEL, 0, -1);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 4}));
    ::SendMessageW(e, EM_SETSEL, 0, 0);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 0}));
    ::SendMessageW(e, EM_SETSEL, 1, 99); // clamped
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{1, 4}));
    // Home drops the selection {1, 4} and puts the caret at 0. With Shift held, two steps to the
    // right then extend from there to {0, 2}, which covers "12".
    session.Type(VK_HOME);
    session.KeyDown(VK_LSHIFT);
    session.Type(VK_RIGHT);
    session.Type(VK_RIGHT);
    session.KeyUp(VK_LSHIFT);
    session.RunUntilIdle();
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 2}));
    Char(e, L'7'); // typing replaces the selection
    EXPECT_EQ(Text(e), L"7.5");
    // After "12" became "7" the caret stands at 1, so Delete takes the character behind it, the
    // point: "7.5" becomes "75".
    session.Type(VK_DELETE);
    EXPECT_EQ(Text(e), L"75");
}

TEST_F(EditTest, ClipboardActsOnControlCharactersOnly)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, L"hello");
    ::SendMessageW(e, EM_SETSEL, 0, 4);
    // A key press alone (no WM_CHAR) never touches the clipboard.
    ::SendMessageW(e, WM_KEYDOWN, 'C', 0);
    EXPECT_EQ(Clipboard(), L"");
    // The control codes do the work: 3 copies, 24 cuts and 22 pastes the text, and 8 further down
    // is the backspace. Copying "hell" leaves the selection in place, which the cut that follows
    // relies on.
    Char(e, 3);
    EXPECT_EQ(Clipboard(), L"hell");
    Char(e, 24);
    EXPECT_EQ(Text(e), L"o");
    SetClipboard(L"ab\r\ncd");
    // The cut left "o" with the caret at 0, so "ab" goes in front of it and the caret ends at 2.
    Char(e, 22); // one line only: the paste stops at the line break
    EXPECT_EQ(Text(e), L"abo");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{2, 2}));
    ::SendMessageW(e, EM_SETREADONLY, TRUE, 0);
    // Read-only must stop both ways of changing the text. A paste that got through would give
    // "ababo", and a backspace would take the "b" before the caret.
    Char(e, 22);
    Char(e, 8);
    EXPECT_EQ(Text(e), L"abo");
}

TEST_F(EditTest, LimitCutsInputAndPastes)
{
    HWND e = MakeEdit();
    EXPECT_EQ(::SendMessageW(e, EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kEditDefaultLimit));
    ::SendMessageW(e, EM_LIMITTEXT, 3, 0);
    SetClipboard(L"12345");
    // A paste that is too long is cut to the room left, not refused: with a limit of 3, "12345"
    // gives "123".
    Char(e, 22);
    EXPECT_EQ(Text(e), L"123");
    // The count is taken after the paste, so a beep for the cut text cannot stand in for the one
    // expected from the refused key.
    const int beeps = veltrano::shell::BeepCount();
    Char(e, L'4');
    EXPECT_EQ(Text(e), L"123");
    EXPECT_GT(veltrano::shell::BeepCount(), beeps);
    ::SendMessageW(e, EM_LIMITTEXT, 0, 0);
    // A limit of 0 does not forbid text; it selects the largest limit the edit supports.
    EXPECT_EQ(::SendMessageW(e, EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kEditMaximumLimit));
}

TEST_F(EditTest, MouseSetsTheCaretAndDragsASelection)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, L"abcdefgh");
    ::SetFocus(parent);
    session.RunUntilIdle();
    // One pixel into the client area is nearer to the start of "a" than to its end, so the click
    // puts the caret at 0. The focus was moved to the parent first, so the click itself has to
    // bring it back.
    const POINT start = At(e, 1, 5);
    session.Click(start.x, start.y);
    EXPECT_EQ(::GetFocus(), e);
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 0}));
    // The next press lands on the same point. Letting time pass keeps it from counting as the
    // second half of a double click, which would select a word instead of starting a drag.
    session.Advance(600);
    const POINT end = At(e, 300, 5); // far right, outside: drags to the end
    session.MoveMouse(start.x, start.y);
    session.Press();
    session.RunUntilIdle();
    // The capture is what brings the moves to the edit once the pointer is outside it; x = 300
    // lies well beyond its width of 100. The release must give it up again.
    EXPECT_EQ(::GetCapture(), e);
    session.MoveMouse(end.x, end.y);
    session.Release();
    session.RunUntilIdle();
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 8}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(EditTest, AsksForEditColoursWhileWritableAndStaticColoursOtherwise)
{
    HWND e = MakeEdit();
    std::vector<UINT> asked;
    // The colour messages go to the parent, so they are watched there. The handler just notes them
    // and gives no answer of its own.
    recorder.SetHandler(parent, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC)
            asked.push_back(msg);
        return std::nullopt;
    });
    ::InvalidateRect(e, nullptr, TRUE);
    ::UpdateWindow(e);
    ::SendMessageW(e, EM_SETREADONLY, TRUE, 0);
    ::UpdateWindow(e);
    ::SendMessageW(e, EM_SETREADONLY, FALSE, 0);
    ::EnableWindow(e, FALSE);
    ::UpdateWindow(e);
    // There is one question per paint: writable asks for edit colours, read-only for static ones.
    // Making the edit writable again and disabling it happen before a single UpdateWindow, so
    // these two changes add one static entry, not an edit entry as well.
    EXPECT_EQ(asked, (std::vector<UINT>{WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, WM_CTLCOLORSTATIC}));
}

TEST_F(EditTest, CaretBlinksOnTheLayerClockOnlyWhileFocused)
{
    HWND e = MakeEdit();
    auto caretPixel = [&] {
        ::UpdateWindow(e);
        // The picture covers the parent's whole window, so the edit's client origin is taken to
        // screen coordinates and then made relative to the parent's window corner.
        auto pixels = session.WindowPixels(parent);
        RECT wr, pr;
        ::GetWindowRect(e, &wr);
        ::GetWindowRect(parent, &pr);
        POINT origin{0, 0};
        ::ClientToScreen(e, &origin);
        Gdiplus::Color c;
        pixels->GetPixel(origin.x - pr.left + 1, origin.y - pr.top + 6, &c);
        return c.GetR();
    };
    EXPECT_EQ(caretPixel(), 0); // caret drawn at the start
    // The 5 ms carry the clock just past the first toggle. The next step is exactly one period, so
    // that sample also falls 5 ms after a toggle and not on it.
    session.Advance(kCaretBlinkMs + 5);
    EXPECT_EQ(caretPixel(), 255);
    session.Advance(kCaretBlinkMs);
    EXPECT_EQ(caretPixel(), 0);
    ::SetFocus(parent);
    // The caret was visible just before and the clock is not advanced here, so it is the loss of
    // focus, not a blink, that removes it.
    session.RunUntilIdle();
    EXPECT_EQ(caretPixel(), 255);
}

// A window procedure is a plain function and cannot capture anything, so its counter and the
// procedure it replaces live in globals.
int g_framePaints = 0;
WNDPROC g_editSuper = nullptr;
LRESULT CALLBACK OwnFrame(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCPAINT) {
        ++g_framePaints; // draws nothing: the default edge must not appear
        return 0;
    }
    return ::CallWindowProcW(g_editSuper, hwnd, msg, wParam, lParam);
}

TEST_F(EditTest, ClientEdgeIsPaintedThroughTheProcedureChain)
{
    HWND e = MakeEdit();
    RECT wr, pr;
    ::GetWindowRect(e, &wr);
    ::GetWindowRect(parent, &pr);
    // Samples the leftmost column of the edit's window, which belongs to the frame and not to the
    // client area.
    auto edgePixel = [&] {
        Gdiplus::Color c;
        session.WindowPixels(parent)->GetPixel(wr.left - pr.left, wr.top - pr.top + 5, &c);
        return c.GetR();
    };
    EXPECT_EQ(edgePixel(), 160); // the sunken edge's shadow
    g_editSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnFrame)));
    // Without wiping the place first, the shadow painted earlier would still be in the picture,
    // and the test could not tell whether the frame had been drawn again.
    HWND cover = Make(L"Static", L"", SS_WHITERECT, RECT{0, 0, 200, 200}, 9);
    ::DestroyWindow(cover); // the parent repaints white over the edit's place
    ::InvalidateRect(parent, nullptr, TRUE);
    ::InvalidateRect(e, nullptr, TRUE);
    session.RunUntilIdle();
    EXPECT_GT(g_framePaints, 0);
    EXPECT_NE(edgePixel(), 160);
}

} // namespace

namespace {

// A mixed Chinese, emoji and ASCII text of `n` units.
std::wstring MixedText(size_t n)
{
    static const wchar_t* const kPieces[] = {L"gauge 12.5 ", L"\u4EEA\u8868\u76D8\u523B\u5EA6", L"\U0001F600",
                                             L"needle", L"\u6E29\u5EA6 \u538B\u529B"};
    std::wstring text;
    // Whole pieces are added until there are at least n units, then the text is cut to exactly n,
    // so it may end inside a piece.
    for (size_t i = 0; text.size() < n; ++i)
        text += kPieces[i % 5];
    text.resize(n);
    return text;
}

// The low word holds x as a signed 16-bit number. The cast keeps positions scrolled off to the
// left negative: 0xFFF6 is -10, not 65526.
int PosOf(HWND e, size_t n) { return static_cast<short>(LOWORD(::SendMessageW(e, EM_POSFROMCHAR, n, 0))); }

std::wstring WholeText(HWND e)
{
    // GetWindowTextW counts the NUL in the buffer size but not in its result, so the text gets one
    // unit more and is then shrunk to what was copied.
    std::wstring text(size_t(::GetWindowTextLengthW(e)) + 1, L'\0');
    text.resize(size_t(::GetWindowTextW(e, text.data(), int(text.size()))));
    return text;
}

} // namespace

// A long line is measured piece by piece and only the pieces an edit touches
// are measured again: every caret position, hit test and the width after
// typing, deleting and a font change must equal those of an edit that was
// given the final text and font at once, and stay close to the width of the
// whole prefix measured in one go.
TEST_F(EditTest, LongLinePositionsSurviveEditsAndFontChanges)
{
    std::wstring text = MixedText(600);
    HWND typed = MakeEdit(ES_AUTOHSCROLL, text.c_str());
    ::SendMessageW(typed, EM_SETSEL, 300, 300);
    session.Text(L"x\u4E2D ");
    session.Type(VK_BACK);
    ::SendMessageW(typed, EM_SETSEL, 40, 45);
    Char(typed, 8);
    session.RunUntilIdle();
    // The model repeats the edits in the same order. Erasing five units at 40 first would move the
    // insertion point from 300 to 295. The result has 600 + 2 - 5 = 597 units.
    text.insert(300, L"x\u4E2D");
    text.erase(40, 5);
    ASSERT_EQ(WholeText(typed), text);

    // The size and style match those of the first edit, so equal text and font must give equal
    // positions.
    HWND fresh = Make(L"Edit", text.c_str(), ES_AUTOHSCROLL, RECT{10, 40, 110, 60}, 258, WS_EX_CLIENTEDGE);
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        // Positions depend on how far an edit is scrolled. Both are brought back to the start, or
        // the edit typed into could differ from the fresh one by its scroll offset alone.
        for (HWND e : {typed, fresh}) {
            ::SendMessageW(e, EM_SETSEL, 0, 0);
            ::SendMessageW(e, EM_SCROLLCARET, 0, 0);
            ::InvalidateRect(e, nullptr, TRUE);
        }
        session.RunUntilIdle();
        int previous = PosOf(fresh, 0);
        for (size_t n = 0; n <= text.size(); n += 7) {
            ASSERT_EQ(PosOf(typed, n), PosOf(fresh, n)) << "position " << n;
            EXPECT_GE(PosOf(fresh, n), previous) << "position " << n;
            previous = PosOf(fresh, n);
            const int x = PosOf(fresh, n);
            // Hit tests are limited to positions inside the visible width. The mask keeps the
            // character index and drops the line number in the high word.
            if (n > 0 && x > 1 && x < 100) {
                EXPECT_EQ(::SendMessageW(fresh, EM_CHARFROMPOS, 0, MAKELPARAM(x, 5)) & 0xFFFF, LRESULT(n)) << n;
            }
        }
    };
    expectSame("after typing");

    // Within a pixel per piece of the prefix laid out whole.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(fresh, WM_GETFONT, 0, 0));
    ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE whole{};
    ::GetTextExtentPoint32W(dc, text.c_str(), 500, &whole);
    ::DeleteDC(dc);
    const int measured = PosOf(fresh, 500) - PosOf(fresh, 0);
    // Subtracting the position of character 0 removes the left margin. The tolerance is 500 / 16 +
    // 1 = 32 pixels.
    EXPECT_NEAR(measured, whole.cx, 500 / 16 + 1);

    LOGFONTW lf{};
    lf.lfHeight = -24;
    std::wcscpy(lf.lfFaceName, L"Tahoma");
    // WM_SETFONT does not hand over ownership. Both edits use this one font, so they are destroyed
    // before it is deleted.
    HFONT big = ::CreateFontIndirectW(&lf);
    const int before = PosOf(fresh, 200) - PosOf(fresh, 0);
    for (HWND e : {typed, fresh})
        ::SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    expectSame("after a font change");
    EXPECT_GT(PosOf(fresh, 200) - PosOf(fresh, 0), before);
    ::DestroyWindow(typed);
    ::DestroyWindow(fresh);
    ::DeleteObject(big);
}
