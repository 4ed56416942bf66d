/*
 * Implements the skinned edits: a shared base for focus, hover and frame, a numeric edit and a
 * text edit. Focus loss and Enter lead to CommitIfChanged, which compares the content with the
 * last stored value and sends the parent a message when they differ. The numeric edit filters
 * typed and pasted input by building the text that would result and testing its characters, and it
 * stores the number read back from the displayed text. Messages to the parent are synchronous and
 * its handler may destroy the edit, so several handlers check the window again afterwards.
 */
#include "widgets/Edit.h"

#include "rendering/FormatNumber.h"
#include "widgets/HelperPicture.h"
#include "widgets/LabelSkin.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

IMPLEMENT_DYNAMIC(CSkinEdit, CEdit)
IMPLEMENT_DYNAMIC(CFloatEdit, CSkinEdit)
IMPLEMENT_DYNAMIC(CTextEdit, CSkinEdit)

BEGIN_MESSAGE_MAP(CSkinEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFloatEdit, CSkinEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_PASTE, &CFloatEdit::OnPaste)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTextEdit, CSkinEdit)
    ON_WM_CHAR()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

namespace {

// Ctrl with a letter arrives in WM_CHAR as the letter's position in the alphabet: C is 3, V is 22,
// X is 24.
constexpr wchar_t kTab = 9, kEnter = 13, kCtrlC = 3, kBackspace = 8, kCtrlX = 24, kCtrlV = 22;

} // namespace

// --- shared behaviour ---------------------------------------------------------------

bool CSkinEdit::IsEnabledWithParent() const
{
    CWnd* parent = GetParent();
    return IsWindowEnabled() && (!parent || parent->IsWindowEnabled());
}

COLORREF CSkinEdit::EdgeColor() const
{
    return m_bHover ? RGB(100, 100, 100) : RGB(80, 80, 80);
}

COLORREF CSkinEdit::FrameColor() const
{
    return m_bHover ? RGB(81, 135, 197) : RGB(153, 153, 153);
}

int CSkinEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The client edge reserves the border that OnNcPaint paints over. SWP_FRAMECHANGED makes
    // Windows recalculate the client area, without which the new style would not take effect yet.
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    return 0;
}

void CSkinEdit::SelectAllAndScroll()
{
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

// The default handling sets the focus, and OnSetFocus clears m_bSelectOnClick, so the flag is read
// beforehand. m_bClicked tells OnSetFocus not to select. The selection comes after Default because
// the default click places the caret and would undo it.
void CSkinEdit::OnLButtonDown(UINT, CPoint)
{
    const int selectAll = m_bSelectOnClick;
    m_bClicked = 1;
    Default();
    if (!::IsWindow(m_hWnd))
        return;
    if (selectAll)
        SendMessage(EM_SETSEL, 0, -1);
    // A click into an edit that already had the focus brings no focus message
    // to clear the flag; a later keyboard arrival must still select all.
    m_bClicked = 0;
}

void CSkinEdit::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CSkinEdit::OnSetFocus(CWnd*)
{
    Default();
    if (!m_bClicked)
        SelectAllAndScroll();
    m_bSelectOnClick = 0;
    m_bClicked = 0;
}

void CSkinEdit::OnKillFocus(CWnd*)
{
    // Arms the select-all for the first click of the next visit.
    m_bSelectOnClick = 1;
    Default();
    CommitIfChanged();
    if (::IsWindow(m_hWnd))
        OnNcPaint();
}

UINT CSkinEdit::OnGetDlgCode()
{
    // The default flags are kept and only extended.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CSkinEdit::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CSkinEdit::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

BOOL CSkinEdit::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CSkinEdit::OnMouseMove(UINT, CPoint)
{
    helper::TrackMouseLeave(m_hWnd, m_bTracking);
    // Repaints on entry only, not on every move within the edit.
    if (!m_bHover) {
        m_bHover = 1;
        OnNcPaint();
    }
    Default();
}

void CSkinEdit::OnMouseLeave()
{
    m_bTracking = 0;
    m_bHover = 0;
    OnNcPaint();
    Default();
}

void CSkinEdit::OnPaint()
{
    Default();
    // The window layer paints a control's edge together with its client
    // area, so the skinned frame goes over it after every paint.
    if (::IsWindow(m_hWnd))
        OnNcPaint();
}

// A window DC has its origin at the window's corner, so the rectangle is shifted to (0, 0). With
// 2-pixel system edges, a 100 x 20 edit has the inner area (2, 2, 98, 18). The ring around it gets
// the edge colour, and the frame colour then covers its outermost pixel.
void CSkinEdit::OnNcPaint()
{
    if (!m_hWnd)
        return;
    CWindowDC dc(this);
    if (!dc.m_hDC)
        return;
    CRect outer;
    GetWindowRect(&outer);
    outer.OffsetRect(-outer.left, -outer.top);
    CRect inner = outer;
    inner.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));

    const int saved = dc.SaveDC();
    // Keeps the fill off the text area; RestoreDC lifts the exclusion again.
    dc.ExcludeClipRect(&inner);
    dc.FillSolidRect(&outer, EdgeColor());
    dc.RestoreDC(saved);

    CBrush frame;
    frame.CreateSolidBrush(FrameColor());
    dc.FrameRect(&outer, &frame);

    if (outer.Width() > 0 && outer.Height() > 0) {
        // The four corner pixels take the page colour, which makes the frame look slightly
        // rounded. Right and bottom are exclusive, hence the - 1.
        const COLORREF ground = SkinResources().SkinColor(1);
        dc.SetPixel(outer.left, outer.top, ground);
        dc.SetPixel(outer.right - 1, outer.top, ground);
        dc.SetPixel(outer.left, outer.bottom - 1, ground);
        dc.SetPixel(outer.right - 1, outer.bottom - 1, ground);
    }
}

// --- numeric edit -------------------------------------------------------------------

CFloatEdit::~CFloatEdit()
{
    // Destroying the window can take the focus away and so call CommitIfChanged, which is pure
    // virtual in CSkinEdit. It has to happen here, while the object is still a CFloatEdit.
    if (m_hWnd)
        DestroyWindow();
    // If the window was destroyed above, OnNcDestroy has already deleted the slider and cleared
    // the pointer, so it isn't deleted twice.
    if (m_pSlider) {
        if (m_pSlider->m_hWnd)
            m_pSlider->DestroyWindow();
        delete m_pSlider;
        m_pSlider = nullptr;
    }
}

double CFloatEdit::ParseNumber(const CString& text)
{
    return helper::ParseNumber(text.GetString());
}

// Tests characters, not grammar: "-" or "1.-2" must pass so that a number can be typed step by
// step, and ParseNumber later decides what it means.
bool CFloatEdit::IsNumberText(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'.' || c == L'-'; });
}

// Bounds in the wrong order are swapped. Replacing 1 to 3 of "12.5" with "7" gives "1" + "7" + "5"
// = "175".
std::wstring CFloatEdit::ReplaceRange(const std::wstring& text, int start, int end, const std::wstring& insert)
{
    const int length = static_cast<int>(text.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (end < start)
        std::swap(start, end);
    return text.substr(0, static_cast<size_t>(start)) + insert + text.substr(static_cast<size_t>(end));
}

CString CFloatEdit::FormatValue(double& value) const
{
    // Infinity needs no branch of its own here, since the comparisons already pull it to an end of
    // the range.
    if (m_bClamp) {
        if (value < m_dMinimum)
            value = m_dMinimum;
        else if (value > m_dMaximum)
            value = m_dMaximum;
    } else if (std::isinf(value)) {
        // An overlong number typed without a range keeps the largest finite
        // value of its sign.
        value = std::copysign(std::numeric_limits<double>::max(), value);
    }
    CString text;
    helper::FormatNumber(value, text, m_nDecimals);
    return text;
}

void CFloatEdit::SetValue(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    const CString text = FormatValue(value);
    // Storing the number read back from the text, not the argument, lets CommitIfChanged compare
    // exactly: the same text parses to the same double, so leaving the edit untouched reports
    // nothing. Without a window the value is stored all the same.
    m_dValue = ParseNumber(text);
    if (m_hWnd)
        SetWindowText(text);
}

void CFloatEdit::ShowParsed(double& value)
{
    CString text;
    GetWindowText(text);
    value = ParseNumber(text);
    const CString shown = FormatValue(value);
    SetWindowText(shown);
    // The number kept and reported is the one the user sees, so a second
    // Enter on the same text finds nothing changed.
    value = ParseNumber(shown);
    SelectAllAndScroll();
}

void CFloatEdit::CommitIfChanged()
{
    if (!m_hWnd)
        return;
    double value = 0.0;
    ShowParsed(value);
    if (value != m_dValue) {
        // Stored before sending, so a commit triggered from within the parent's handler finds no
        // change and doesn't report twice.
        m_dValue = value;
        // The parent receives the address of a copy and can't alter m_dValue through it.
        double sent = value;
        ::SendMessageW(::GetParent(m_hWnd), WM_FLOAT_VALUE_CHANGED, reinterpret_cast<WPARAM>(&sent),
                       reinterpret_cast<LPARAM>(this));
    }
}

// SetValue already stores the number it shows, so a comparison after it would find no change; this
// path therefore reports without one.
void CFloatEdit::Commit()
{
    if (!m_hWnd)
        return;
    SetFocus();
    double value = 0.0;
    ShowParsed(value);
    m_dValue = value;
    double sent = value;
    ::SendMessageW(::GetParent(m_hWnd), WM_FLOAT_VALUE_CHANGED, reinterpret_cast<WPARAM>(&sent),
                   reinterpret_cast<LPARAM>(this));
}

// The limits may come in either order: 10 and -10 give -10 to 10. They apply to the slider alone;
// m_dMinimum and m_dMaximum, used for clamping, stay as they are. A first call before the edit has
// a window and a parent does nothing and keeps nothing.
void CFloatEdit::SetRange(int sliderLength, double a, double b)
{
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    if (m_pSlider) {
        m_pSlider->m_sliderLength = sliderLength;
        m_pSlider->m_minimum = low;
        m_pSlider->m_maximum = high;
        return;
    }
    CWnd* parent = GetParent();
    if (!m_hWnd || !parent)
        return;
    CRect client;
    GetClientRect(&client);
    CRect window;
    GetWindowRect(&window);
    const int height = window.Height();
    CRect button;
    // Places the button 3 pixels right of the client area and centres it vertically at the edit's
    // full height: client height 16 and window height 20 give top = -2 and bottom = 18.
    button.left = client.right + 3;
    button.right = button.left + 14;
    button.top = client.top + (client.Height() - height) / 2;
    button.bottom = button.top + height;
    // The slider is a child of the parent, not of the edit, so it needs the parent's coordinates.
    MapWindowPoints(parent, &button);

    auto* slider = new CButtonPopValue;
    slider->m_dimWhenDisabled = 1;
    if (!slider->Create(button, parent, 0)) {
        delete slider;
        return;
    }
    slider->m_boundEdit = this;
    slider->m_sliderLength = sliderLength;
    slider->m_minimum = low;
    slider->m_maximum = high;
    // Set only after the window exists, so after a failed creation the next SetRange tries again.
    m_pSlider = slider;
}

// Disabled colours ignore the hover state.
COLORREF CFloatEdit::EdgeColor() const
{
    return IsEnabledWithParent() ? CSkinEdit::EdgeColor() : RGB(88, 88, 88);
}

COLORREF CFloatEdit::FrameColor() const
{
    return IsEnabledWithParent() ? CSkinEdit::FrameColor() : RGB(80, 80, 80);
}

void CFloatEdit::PreSubclassWindow()
{
    CSkinEdit::PreSubclassWindow();
    // An edit attached to an existing dialog control receives no WM_CREATE, so its initial number
    // is set here; a newly created one sets it in OnCreate.
    SetValue(0.0);
}

int CFloatEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSkinEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetValue(0.0);
    return 0;
}

// Builds the text as it would be after `insert` replaced the selection, or went in at the caret
// when nothing is selected.
std::wstring CFloatEdit::CandidateWith(const std::wstring& insert) const
{
    CString text;
    GetWindowText(text);
    int start = 0, end = 0;
    GetSel(start, end);
    return ReplaceRange(std::wstring(text.GetString()), start, end, insert);
}

bool CFloatEdit::PasteIsAcceptable() const
{
    if (!::OpenClipboard(m_hWnd))
        return false;
    bool ok = false;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data));
        if (chars) {
            // The size of the memory block bounds the search for the terminator, so clipboard text
            // without one isn't read past its end.
            const size_t room = ::GlobalSize(data) / sizeof(wchar_t);
            std::wstring candidate = CandidateWith(std::wstring(chars, wcsnlen(chars, room)));
            ::GlobalUnlock(data);
            const size_t limit = GetLimitText();
            if (candidate.size() > limit)
                candidate.resize(limit);
            ok = IsNumberText(candidate);
        }
    }
    ::CloseClipboard();
    return ok;
}

// Enter and Tab are handled without Default. Tab moves the focus here because the edit has claimed
// all keys from the dialog. Other characters go in only if the resulting text passes: "5" does,
// while "e" and unlisted control codes are dropped.
void CFloatEdit::OnChar(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case kTab: {
        CWnd* parent = GetParent();
        if (parent) {
            // Either Shift key, as it was when this key was typed.
            const BOOL previous = ::GetKeyState(VK_SHIFT) < 0;
            if (CWnd* next = parent->GetNextDlgTabItem(this, previous))
                next->SetFocus();
        }
        return;
    }
    case kEnter:
        CommitIfChanged();
        return;
    case kCtrlC:
    case kBackspace:
    case kCtrlX:
        Default();
        return;
    case kCtrlV:
        SendMessage(WM_PASTE);
        return;
    default:
        if (nChar <= 0xFFFF && IsNumberText(CandidateWith(std::wstring(1, static_cast<wchar_t>(nChar)))))
            Default();
        return;
    }
}

void CFloatEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Shift+Insert is a paste like Ctrl+V, through the same filter.
    if (nChar == VK_INSERT && ::GetKeyState(VK_SHIFT) < 0 && ::GetKeyState(VK_CONTROL) >= 0) {
        SendMessage(WM_PASTE);
        return;
    }
    Default();
}

LRESULT CFloatEdit::OnPaste(WPARAM, LPARAM)
{
    // Every paste (keys, a menu, a program) ends here: only a text that
    // leaves a number candidate goes in; otherwise the caret goes to the start.
    if (PasteIsAcceptable())
        return Default();
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);
    return 0;
}

// The slider belongs to the parent window and would outlive the edit's own window, so it is
// destroyed here. The pointer is moved to a local first, so nothing after the base handler depends
// on the members.
void CFloatEdit::OnNcDestroy()
{
    CButtonPopValue* slider = m_pSlider;
    m_pSlider = nullptr;
    CSkinEdit::OnNcDestroy();
    if (slider) {
        if (slider->m_hWnd)
            slider->DestroyWindow();
        delete slider;
    }
}

HBRUSH CFloatEdit::CtlColor(CDC* pDC, UINT)
{
    const ISkinResources& skin = SkinResources();
    const bool enabled = IsEnabledWithParent();
    if (pDC) {
        if (CFont* font = skin.SharedFont(kControlTextFont))
            pDC->SelectObject(font);
        pDC->SetTextColor(skin.SkinColor(enabled ? 4 : 6));
        // This colour lies directly behind the characters; the returned brush fills the rest of
        // the edit.
        pDC->SetBkColor(skin.SkinColor(enabled ? 5 : 7));
    }
    return skin.SkinBrush(enabled ? 1 : 3);
}

// --- text edit ----------------------------------------------------------------------

CTextEdit::~CTextEdit()
{
    // As in CFloatEdit, the window must go while CommitIfChanged still has this class's override.
    if (m_hWnd)
        DestroyWindow();
}

void CTextEdit::CommitIfChanged()
{
    if (!m_hWnd)
        return;
    CString text;
    GetWindowText(text);
    if (text == m_strLastText)
        return;
    // Stored first because the message passes this string's buffer. Text set by the program
    // without updating m_strLastText as well counts as a change at the next commit.
    m_strLastText = text;
    ::SendMessageW(::GetParent(m_hWnd), WM_TEXT_CHANGED, reinterpret_cast<WPARAM>(m_strLastText.GetString()),
                   reinterpret_cast<LPARAM>(this));
}

void CTextEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == kEnter) {
        SelectAllAndScroll();
        CommitIfChanged();
        // The parent's handler may have destroyed the edit, and then the key must not be passed
        // on.
        if (!::IsWindow(m_hWnd))
            return;
    }
    Default();
}

HBRUSH CTextEdit::CtlColor(CDC* pDC, UINT)
{
    const ISkinResources& skin = SkinResources();
    if (pDC) {
        if (CFont* font = skin.SharedFont(kControlTextFont))
            pDC->SelectObject(font);
        pDC->SetTextColor(skin.SkinColor(4));
    }
    return skin.SkinBrush(1);
}
