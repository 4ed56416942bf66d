// "Edit", single line: caret, selection by mouse and keys, horizontal
// scrolling, the clipboard through WM_CHAR control codes, limits and change
// notifications.

#include "platform/base/Stream.h"
#include "platform/base/TextConvert.h"
#include "platform/win32/ControlsInternal.h"
#include "platform/win32/Shell.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace veltrano::controls {

namespace {

constexpr UINT_PTR kBlinkTimer = 0x7E01;
constexpr int kMargin = 1;

// The text laid out in pieces, each measured once for the font it is drawn
// with: caret positions, the scroll and hit tests come from these widths, and
// a paint draws only the pieces in view. Pieces break only where shaping does
// not reach across (after a space, or after a Chinese, Japanese, Korean or
// emoji character, never before a combining mark or joiner), and mostly at
// places the text itself picks, so that an edit changes the pieces around it
// and every other piece keeps its width: typing into a long pasted text lays
// out a few dozen characters, not the whole line.
struct TextPieces {
    HFONT font = nullptr;
    LOGFONTW logfont{};
    bool valid = false;
    std::wstring text;         // the text the pieces were made from
    std::vector<size_t> start; // piece i covers [start[i], start[i + 1]); the last entry is the length
    std::vector<int> x;        // where piece i starts; the last entry is the whole width
    std::unordered_map<std::wstring, int> widths; // piece widths by content, for `font`
};

struct EditState {
    HFONT font = nullptr;
    // The font the last paint drew with (the parent may select its own in
    // WM_CTLCOLOREDIT); caret positions are measured with it.
    HFONT drawFont = nullptr;
    std::wstring text;
    size_t anchor = 0; // selection start (where it began)
    size_t caret = 0;  // selection end, where the caret is
    int scroll = 0;    // pixels of text scrolled out on the left
    UINT limit = kEditDefaultLimit;
    bool focused = false;
    bool caretOn = false;
    bool selecting = false; // a mouse drag is in progress
    bool modified = false;
    mutable TextPieces pieces;
};

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }

size_t SelMin(const EditState* s) { return std::min(s->anchor, s->caret); }
size_t SelMax(const EditState* s) { return std::max(s->anchor, s->caret); }

HFONT MeasureFont(const EditState* s)
{
    if (s->drawFont && ::GetObjectType(s->drawFont) == OBJ_FONT)
        return s->drawFont;
    return EffectiveFont(s->font);
}

// A memory DC with the measuring font selected, made on first use.
class MeasureDc {
public:
    explicit MeasureDc(HFONT font) : m_font(font) {}
    ~MeasureDc()
    {
        if (m_hdc)
            ::DeleteDC(m_hdc);
    }
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;

    // Advance width of `n` units at `text`, in whole pixels.
    int Width(const WCHAR* text, size_t n)
    {
        if (n == 0)
            return 0;
        if (!m_hdc) {
            m_hdc = ::CreateCompatibleDC(nullptr);
            if (!m_hdc)
                return 0;
            ::SelectObject(m_hdc, m_font);
        }
        SIZE size{};
        ::GetTextExtentPoint32W(m_hdc, text, static_cast<int>(n), &size);
        return size.cx;
    }

private:
    HFONT m_font;
    HDC m_hdc = nullptr;
};

constexpr size_t kMinPiece = 16;
constexpr size_t kMaxPiece = 128;

bool IsSpread(uint32_t c) // scripts whose characters shape on their own
{
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that attach to the one before them.
bool Attaches(uint32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200C || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0x1F1E6 && c <= 0x1F1FF) ||
           (c >= 0xE0000 && c <= 0xE01EF) || c == 0x3099 || c == 0x309A;
}

// Whether a piece may end between text[i - 1] and text[i]; `length` is how
// long the piece would be.
bool BreaksBefore(const std::wstring& text, size_t i, size_t length)
{
    const uint32_t before = static_cast<uint32_t>(text[i - 1]), after = static_cast<uint32_t>(text[i]);
    if (Attaches(after) || before == 0x200D)
        return false;
    if (length >= kMaxPiece)
        return true;
    if (length < kMinPiece)
        return false;
    if (before == L' ')
        return true;
    // One in sixteen of these characters, chosen by the character itself.
    return IsSpread(before) && IsSpread(after) && ((before * 2654435761u) >> 28) == 0;
}

// The pieces for the current text and measuring font, made again only where
// the text or the font changed.
const TextPieces& Laid(const EditState* s)
{
    TextPieces& p = s->pieces;
    const HFONT font = MeasureFont(s);
    LOGFONTW lf{};
    ::GetObjectW(font, sizeof lf, &lf);
    const bool sameFont = p.font == font && std::memcmp(&p.logfont, &lf, sizeof lf) == 0;
    if (p.valid && sameFont && p.text == s->text)
        return p;
    if (!sameFont)
        p.widths.clear();
    p.font = font;
    p.logfont = lf;
    p.text = s->text;
    p.start.assign(1, 0);
    p.x.assign(1, 0);
    MeasureDc dc(font);
    std::unordered_map<std::wstring, int> kept;
    const std::wstring& t = p.text;
    for (size_t begin = 0, i = 1; begin < t.size(); ++i) {
        if (i < t.size() && !BreaksBefore(t, i, i - begin))
            continue;
        std::wstring piece = t.substr(begin, i - begin);
        int width;
        if (auto found = p.widths.find(piece); found != p.widths.end())
            width = found->second;
        else
            width = dc.Width(piece.c_str(), piece.size());
        p.start.push_back(i);
        p.x.push_back(p.x.back() + width);
        kept.emplace(std::move(piece), width);
        begin = i;
    }
    p.widths = std::move(kept);
    p.valid = true;
    return p;
}

// The piece that holds position n (n < length).
size_t PieceOf(const TextPieces& p, size_t n)
{
    return static_cast<size_t>(std::upper_bound(p.start.begin(), p.start.end(), n) - p.start.begin()) - 1;
}

// Advance width of the first `n` characters.
int PrefixWidth(const EditState* s, size_t n)
{
    const TextPieces& p = Laid(s);
    if (n == 0 || p.start.size() < 2)
        return 0;
    if (n >= p.text.size())
        return p.x.back();
    const size_t i = PieceOf(p, n);
    if (n == p.start[i])
        return p.x[i];
    MeasureDc dc(p.font);
    return p.x[i] + dc.Width(p.text.c_str() + p.start[i], n - p.start[i]);
}

int LineHeight(const EditState* s)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (!hdc)
        return 0;
    ::SelectObject(hdc, MeasureFont(s));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    ::DeleteDC(hdc);
    return tm.tmHeight;
}

int ClientWidth(HWND hwnd)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    return client.right - client.left;
}

// Where the text starts on screen, in client pixels, before scrolling:
// centred or right-aligned text that fits takes its place in the width.
int TextOrigin(HWND hwnd, const EditState* s)
{
    const int width = ClientWidth(hwnd) - 2 * kMargin;
    const int textWidth = PrefixWidth(s, s->text.size());
    const DWORD align = StyleOf(hwnd) & (ES_CENTER | ES_RIGHT);
    if (textWidth >= width || align == ES_LEFT)
        return kMargin;
    if (align == ES_RIGHT)
        return kMargin + width - textWidth - 1;
    return kMargin + (width - textWidth) / 2;
}

int CaretX(HWND hwnd, const EditState* s, size_t pos)
{
    return TextOrigin(hwnd, s) + PrefixWidth(s, pos) - s->scroll;
}

// The character boundary nearest to client x: the piece under it from the
// piece table, then a binary search inside that piece (widths grow with the
// prefix), so a hit test measures only a few short strings.
size_t PositionAt(HWND hwnd, const EditState* s, int x)
{
    const int target = x - TextOrigin(hwnd, s) + s->scroll;
    const TextPieces& p = Laid(s);
    if (target <= 0 || p.start.size() < 2)
        return 0;
    if (p.x.back() <= target)
        return p.text.size();
    // The piece whose span holds the target.
    const size_t i = static_cast<size_t>(std::upper_bound(p.x.begin(), p.x.end(), target) - p.x.begin()) - 1;
    MeasureDc dc(p.font);
    const size_t first = p.start[i], end = p.start[i + 1];
    auto width = [&](size_t n) { return n >= end ? p.x[i + 1] : p.x[i] + dc.Width(p.text.c_str() + first, n - first); };
    size_t lo = first, hi = end;
    // The first boundary at least as far as the target.
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (width(mid) < target)
            lo = mid + 1;
        else
            hi = mid;
    }
    const size_t after = lo;
    if (after == first) // the target lies on the piece's start
        return first;
    const size_t before = after - 1;
    const int wa = width(after), wb = width(before);
    return (target - wb) <= (wa - target) ? before : after;
}

void Redraw(HWND hwnd) { ::InvalidateRect(hwnd, nullptr, TRUE); }

// Scrolls horizontally so that the caret is inside the client width.
void ScrollToCaret(HWND hwnd, EditState* s)
{
    const int width = ClientWidth(hwnd) - 2 * kMargin;
    const int textWidth = PrefixWidth(s, s->text.size());
    const int caret = PrefixWidth(s, s->caret);
    int scroll = s->scroll;
    if (caret - scroll > width - 1)
        scroll = caret - width + 1 + width / 4; // jump a quarter ahead, as the platform does
    if (caret < scroll)
        scroll = std::max(0, caret - width / 4);
    scroll = std::min(scroll, std::max(0, textWidth - width + 1));
    scroll = std::max(scroll, 0);
    if (scroll != s->scroll) {
        s->scroll = scroll;
        Redraw(hwnd);
    }
}

void RestartBlink(HWND hwnd, EditState* s)
{
    if (!s->focused)
        return;
    s->caretOn = true;
    ::SetTimer(hwnd, kBlinkTimer, kCaretBlinkMs, nullptr);
    Redraw(hwnd);
}

void SetSelection(HWND hwnd, EditState* s, size_t anchor, size_t caret)
{
    anchor = std::min(anchor, s->text.size());
    caret = std::min(caret, s->text.size());
    if (anchor == s->anchor && caret == s->caret)
        return;
    s->anchor = anchor;
    s->caret = caret;
    RestartBlink(hwnd, s);
    Redraw(hwnd);
}

bool ReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

void Changed(HWND hwnd, EditState* s)
{
    s->modified = true;
    // Keep the window's own text in step, for readers on other threads.
    ::DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
    ScrollToCaret(hwnd, s);
    Redraw(hwnd);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

// Replaces the selection with `insert`, cut to what the limit leaves room
// for. Returns false (and beeps) when nothing could be inserted.
bool ReplaceSelection(HWND hwnd, EditState* s, std::wstring insert, bool notify = true)
{
    // A single line holds no line breaks: the text ends at the first one.
    const size_t stop = insert.find_first_of(L"\r\n");
    if (stop != std::wstring::npos)
        insert.resize(stop);
    const size_t lo = SelMin(s), hi = SelMax(s);
    const size_t remaining = s->text.size() - (hi - lo);
    const size_t room = s->limit > remaining ? s->limit - remaining : 0;
    bool cut = false;
    if (insert.size() > room) {
        insert.resize(room);
        cut = true;
    }
    if (cut && insert.empty() && hi == lo) {
        ::MessageBeep(0);
        NotifyParent(hwnd, EN_MAXTEXT);
        return false;
    }
    if (insert.empty() && hi == lo)
        return true;
    s->text.replace(lo, hi - lo, insert);
    s->anchor = s->caret = lo + insert.size();
    if (notify)
        Changed(hwnd, s);
    if (cut) {
        ::MessageBeep(0);
        NotifyParent(hwnd, EN_MAXTEXT);
    }
    RestartBlink(hwnd, s);
    return true;
}

void CopySelection(EditState* s)
{
    const size_t lo = SelMin(s), hi = SelMax(s);
    if (lo == hi)
        return;
    const std::wstring part = s->text.substr(lo, hi - lo);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (part.size() + 1) * sizeof(WCHAR));
    if (!block)
        return;
    if (auto* p = static_cast<WCHAR*>(::GlobalLock(block))) {
        std::memcpy(p, part.c_str(), (part.size() + 1) * sizeof(WCHAR));
        ::GlobalUnlock(block);
    }
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(block);
        return;
    }
    ::EmptyClipboard();
    if (!::SetClipboardData(CF_UNICODETEXT, block))
        ::GlobalFree(block);
    ::CloseClipboard();
}

bool ClipboardText(std::wstring* out)
{
    if (!::OpenClipboard(nullptr))
        return false;
    bool ok = false;
    if (HANDLE block = ::GetClipboardData(CF_UNICODETEXT)) {
        const SIZE_T bytes = ::GlobalSize(block);
        if (auto* p = static_cast<const WCHAR*>(::GlobalLock(block))) {
            const size_t max = bytes / sizeof(WCHAR);
            size_t n = 0;
            while (n < max && p[n])
                ++n;
            out->assign(p, n);
            ::GlobalUnlock(block);
            ok = true;
        }
    }
    ::CloseClipboard();
    return ok;
}

bool IsWordChar(WCHAR c) { return veltrano::text::UnicodeIsAlnum(c) || c == L'_' || c > 0x2E7F; }

void SelectWordAt(HWND hwnd, EditState* s, size_t pos)
{
    size_t lo = std::min(pos, s->text.size()), hi = lo;
    if (hi < s->text.size() && IsWordChar(s->text[hi])) {
        while (lo > 0 && IsWordChar(s->text[lo - 1]))
            --lo;
        while (hi < s->text.size() && IsWordChar(s->text[hi]))
            ++hi;
    } else if (hi < s->text.size()) {
        ++hi;
    }
    SetSelection(hwnd, s, lo, hi);
}

size_t WordLeft(const EditState* s, size_t pos)
{
    while (pos > 0 && !IsWordChar(s->text[pos - 1]))
        --pos;
    while (pos > 0 && IsWordChar(s->text[pos - 1]))
        --pos;
    return pos;
}

size_t WordRight(const EditState* s, size_t pos)
{
    while (pos < s->text.size() && IsWordChar(s->text[pos]))
        ++pos;
    while (pos < s->text.size() && !IsWordChar(s->text[pos]))
        ++pos;
    return pos;
}

void Paint(HWND hwnd, HDC hdc, EditState* s)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    ::SelectObject(hdc, EffectiveFont(s->font));
    const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
    // An enabled, writable edit asks for edit colours; a disabled or
    // read-only one for static colours, as on the platform.
    const UINT request = enabled && !ReadOnly(hwnd) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HBRUSH brush = RequestColours(hwnd, hdc, request);
    if (!brush)
        brush = ::GetSysColorBrush(request == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE);
    ::FillRect(hdc, &client, brush);
    if (!enabled)
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
    s->drawFont = static_cast<HFONT>(::GetCurrentObject(hdc, OBJ_FONT));
    const int top = client.top + kMargin;
    const int x0 = TextOrigin(hwnd, s) - s->scroll;
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, client.left + kMargin, client.top, client.right - kMargin, client.bottom);
    ::SetBkMode(hdc, TRANSPARENT);
    // Only the pieces in view are drawn, each where the piece table puts it.
    const TextPieces& p = Laid(s);
    auto drawPieces = [&](int left, int right) {
        for (size_t i = 0; i + 1 < p.start.size(); ++i) {
            const int a = x0 + p.x[i], b = x0 + p.x[i + 1];
            if (b <= left || a >= right)
                continue;
            ::TextOutW(hdc, a, top, p.text.c_str() + p.start[i], static_cast<int>(p.start[i + 1] - p.start[i]));
        }
    };
    drawPieces(client.left, client.right);
    const size_t lo = SelMin(s), hi = SelMax(s);
    const int height = LineHeight(s);
    if (s->focused && lo != hi) {
        const int a = x0 + PrefixWidth(s, lo);
        const int b = x0 + PrefixWidth(s, hi);
        RECT sel{a, top, b, top + height};
        ::FillRect(hdc, &sel, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(hdc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        // The same pieces again in the highlight colour, inside the selection.
        const int inner = ::SaveDC(hdc);
        ::IntersectClipRect(hdc, a, top, b, top + height);
        drawPieces(std::max<int>(a, client.left), std::min<int>(b, client.right));
        ::RestoreDC(hdc, inner);
    }
    if (s->focused && s->caretOn) {
        const int x = CaretX(hwnd, s, s->caret);
        RECT caret{x, top, x + 1, top + height};
        ::FillRect(hdc, &caret, ::GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    ::RestoreDC(hdc, saved);
}

void KeyDown(HWND hwnd, EditState* s, WPARAM vk)
{
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    size_t caret = s->caret;
    switch (vk) {
    case VK_LEFT:
        if (!shift && SelMin(s) != SelMax(s))
            caret = SelMin(s);
        else
            caret = control ? WordLeft(s, caret) : (caret > 0 ? caret - 1 : 0);
        break;
    case VK_RIGHT:
        if (!shift && SelMin(s) != SelMax(s))
            caret = SelMax(s);
        else
            caret = control ? WordRight(s, caret) : std::min(caret + 1, s->text.size());
        break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = s->text.size(); break;
    case VK_DELETE:
        if (ReadOnly(hwnd))
            return;
        if (SelMin(s) == SelMax(s)) {
            if (s->caret >= s->text.size())
                return;
            s->anchor = s->caret + 1;
        }
        if (shift)
            CopySelection(s); // Shift+Delete cuts
        ReplaceSelection(hwnd, s, L"");
        return;
    default: return;
    }
    SetSelection(hwnd, s, shift ? s->anchor : caret, caret);
    ScrollToCaret(hwnd, s);
}

void Char(HWND hwnd, EditState* s, WCHAR c)
{
    switch (c) {
    case 1: // Ctrl+A
        SetSelection(hwnd, s, 0, s->text.size());
        return;
    case 3: CopySelection(s); return;
    case 24:
        if (ReadOnly(hwnd))
            return;
        CopySelection(s);
        if (SelMin(s) != SelMax(s))
            ReplaceSelection(hwnd, s, L"");
        return;
    case 22: {
        if (ReadOnly(hwnd))
            return;
        std::wstring text;
        if (ClipboardText(&text))
            ReplaceSelection(hwnd, s, text);
        return;
    }
    case 8:
        if (ReadOnly(hwnd))
            return;
        if (SelMin(s) == SelMax(s)) {
            if (s->caret == 0)
                return;
            s->anchor = s->caret - 1;
        }
        ReplaceSelection(hwnd, s, L"");
        return;
    default: break;
    }
    if (c < 0x20 || c == 0x7F || ReadOnly(hwnd))
        return;
    const DWORD style = StyleOf(hwnd);
    if ((style & ES_NUMBER) && (c < L'0' || c > L'9')) {
        ::MessageBeep(0);
        return;
    }
    if (style & ES_UPPERCASE)
        c = veltrano::text::UnicodeUpper(c);
    else if (style & ES_LOWERCASE)
        c = veltrano::text::UnicodeLower(c);
    ReplaceSelection(hwnd, s, std::wstring(1, c));
}

void SetText(HWND hwnd, EditState* s, LPCWSTR text)
{
    std::wstring t = text ? text : L"";
    const size_t stop = t.find_first_of(L"\r\n");
    if (stop != std::wstring::npos)
        t.resize(stop);
    s->text = std::move(t);
    s->anchor = s->caret = 0;
    s->scroll = 0;
    s->modified = false;
    ::DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
    Redraw(hwnd);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

} // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* s = StateOf<EditState>(hwnd);
    if (!s && msg != WM_NCCREATE)
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE: {
        auto* state = new EditState;
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
            state->text = cs->lpszName;
            const size_t stop = state->text.find_first_of(L"\r\n");
            if (stop != std::wstring::npos)
                state->text.resize(stop);
        }
        SetStateOf(hwnd, state);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    case WM_NCDESTROY:
        SetStateOf<EditState>(hwnd, nullptr);
        delete s;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        s->drawFont = nullptr;
        if (LOWORD(lParam))
            Redraw(hwnd);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: SetText(hwnd, s, reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        const size_t n = std::min<size_t>(s->text.size(), wParam - 1);
        std::memcpy(buffer, s->text.data(), n * sizeof(WCHAR));
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->text.size());
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_ERASEBKGND: return 1; // the paint fills the client area
    case WM_NCPAINT: PaintClientEdge(hwnd); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hwnd, &ps);
        if (hdc)
            Paint(hwnd, hdc, s);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        s->focused = true;
        RestartBlink(hwnd, s);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        s->caretOn = false;
        ::KillTimer(hwnd, kBlinkTimer);
        Redraw(hwnd);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        if (wParam == kBlinkTimer) {
            s->caretOn = s->focused && !s->caretOn;
            Redraw(hwnd);
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN: {
        ::SetFocus(hwnd);
        if (::GetFocus() != hwnd)
            return 0;
        const size_t pos = PositionAt(hwnd, s, GET_X_LPARAM(lParam));
        const bool extend = (wParam & MK_SHIFT) != 0;
        SetSelection(hwnd, s, extend ? s->anchor : pos, pos);
        s->selecting = true;
        ::SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        SelectWordAt(hwnd, s, PositionAt(hwnd, s, GET_X_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (s->selecting && ::GetCapture() == hwnd) {
            const size_t pos = PositionAt(hwnd, s, GET_X_LPARAM(lParam));
            SetSelection(hwnd, s, s->anchor, pos);
            ScrollToCaret(hwnd, s);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->selecting) {
            s->selecting = false;
            if (::GetCapture() == hwnd)
                ::ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED: s->selecting = false; return 0;
    case WM_KEYDOWN: KeyDown(hwnd, s, wParam); return 0;
    case WM_CHAR: Char(hwnd, s, static_cast<WCHAR>(wParam)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_COPY: CopySelection(s); return 0;
    case WM_CUT: Char(hwnd, s, 24); return 0;
    case WM_PASTE: Char(hwnd, s, 22); return 0;
    case WM_CLEAR:
        if (!ReadOnly(hwnd) && SelMin(s) != SelMax(s))
            ReplaceSelection(hwnd, s, L"");
        return 0;
    case EM_GETSEL: {
        const DWORD lo = static_cast<DWORD>(SelMin(s)), hi = static_cast<DWORD>(SelMax(s));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = lo;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = hi;
        return MAKELONG(std::min<DWORD>(lo, 0xFFFF), std::min<DWORD>(hi, 0xFFFF));
    }
    case EM_SETSEL: {
        const auto start = static_cast<int>(wParam);
        const auto end = static_cast<int>(lParam);
        if (start < 0) {
            // -1 removes the selection and leaves the caret where it is.
            SetSelection(hwnd, s, s->caret, s->caret);
            return 0;
        }
        const size_t size = s->text.size();
        const size_t a = std::min<size_t>(static_cast<size_t>(start), size);
        const size_t b = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
        SetSelection(hwnd, s, a, b);
        return 0;
    }
    case EM_SCROLLCARET: ScrollToCaret(hwnd, s); return TRUE;
    case EM_REPLACESEL:
        ReplaceSelection(hwnd, s, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
        ScrollToCaret(hwnd, s);
        return 0;
    case EM_LIMITTEXT:
        s->limit = wParam == 0 ? kEditMaximumLimit : static_cast<UINT>(std::min<WPARAM>(wParam, kEditMaximumLimit));
        return 0;
    case EM_GETLIMITTEXT: return s->limit;
    case EM_GETMODIFY: return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_SETREADONLY: {
        const DWORD style = StyleOf(hwnd);
        ::SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        Redraw(hwnd);
        return TRUE;
    }
    case EM_GETFIRSTVISIBLECHAR: return static_cast<LRESULT>(PositionAt(hwnd, s, kMargin));
    case EM_POSFROMCHAR: {
        const size_t pos = std::min<size_t>(wParam, s->text.size());
        return MAKELONG(CaretX(hwnd, s, pos), kMargin);
    }
    case EM_CHARFROMPOS: return static_cast<LRESULT>(PositionAt(hwnd, s, GET_X_LPARAM(lParam)));
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace veltrano::controls
