/*
 * Connects the dialog classes to the program's own dialog manager, wraps the standard child
 * controls and runs the file-open dialog. The wrappers add no state to their window: they create
 * it from a class name and turn calls into window messages. Tooltip calls build a tool's identity
 * through one shared helper, so adding, changing and removing it agree. The file dialog prepares
 * its buffers on construction, lets the platform write the path into them and reads them
 * afterwards.
 */
#include "platform/mfc/AfxCtrl.h"

namespace {

int MessageBoxThroughShell(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return ::MessageBoxW(owner, text, caption, type);
}

} // namespace

void AFXAPI AfxInstallDialogManager()
{
    veltrano::controls::RegisterStandardControls();
    AfxSetDialogTemplateBuilder(&veltrano::dialogs::BuildFromTemplate);
    AfxSetDialogMessageFilter(&IsDialogMessageW);
    AfxSetMessageBoxHandler(&MessageBoxThroughShell);
}

// --- CStatic ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    veltrano::controls::RegisterStandardControls();
    return CWnd::Create(L"Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

// --- CButton ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    veltrano::controls::RegisterStandardControls();
    return CWnd::Create(L"Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A reflected WM_DRAWITEM ends here with TRUE even when DrawItem drew nothing; one without a
    // structure goes to the base class.
    if (message == WM_DRAWITEM && lParam) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CEdit --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    veltrano::controls::RegisterStandardControls();
    return CWnd::Create(L"Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // Negative positions widen to all ones, which the edit control understands: 0 and -1 select
    // the whole text, and a start of -1 drops the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The pointer form delivers full 32-bit positions, whereas the message's return value packs
    // both into 16 bits each.
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
}

// --- CToolTipCtrl -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    veltrano::controls::RegisterStandardControls();
    // Only the low word of dwStyle, the tooltip's own style bits, is kept: 0x10000001 adds just
    // 0x0001. The no-activate style keeps a click on the tip from activating it.
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW, nullptr,
                    WS_POPUP | (dwStyle & 0xFFFF), 0, 0, 0, 0, CWnd::SafeHwnd(pParentWnd), nullptr);
}

// A tool is known by its hwnd and uId together, so the same window and id must be passed for
// adding, updating and deleting.
void CToolTipCtrl::FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = TOOLINFOW{};
    ti.cbSize = sizeof(TOOLINFOW);
    HWND tool = CWnd::SafeHwnd(pWnd);
    if (nIDTool == 0) {
        // The whole window is the tool.
        ti.hwnd = tool ? ::GetParent(tool) : nullptr;
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(tool);
    } else {
        ti.hwnd = tool;
        ti.uId = nIDTool;
    }
}

// No subclassing flag is set, so the tooltip sees the mouse only through the messages handed to
// RelayEvent.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!m_hWnd || !pWnd || !pWnd->m_hWnd)
        return FALSE;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // A numbered tool without a rectangle covers the client area as it is now; later resizing does
    // not update it. A whole-window tool needs no rectangle.
    if (lpRectTool)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->m_hWnd, &ti.rect);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!m_hWnd || !pWnd)
        return;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!m_hWnd || !pWnd)
        return;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (m_hWnd && lpMsg)
        SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

// --- CFileDialog --------------------------------------------------------------------

namespace {

constexpr size_t kFileBuffer = 4096;

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd)
{
    if (lpszFilter) {
        // "name|patterns|...|" becomes "name\0patterns\0...\0\0".
        m_filter = lpszFilter;
        for (auto& c : m_filter)
            if (c == L'|')
                c = L'\0';
    }
    // Two terminators are added whatever the filter ends in, so "Text|*.txt" closes its list
    // properly too, and no filter gives an empty list.
    m_filter.push_back(L'\0');
    m_filter.push_back(L'\0');
    if (lpszDefExt)
        m_defExt = lpszDefExt;
    m_file.assign(kFileBuffer, L'\0');
    if (lpszFileName) {
        std::wstring name = lpszFileName;
        // At most 4095 characters are copied, so the last element of the 4096 stays NUL.
        if (name.size() >= kFileBuffer)
            name.resize(kFileBuffer - 1);
        std::copy(name.begin(), name.end(), m_file.begin());
    }
    m_ofn.lStructSize = sizeof(OPENFILENAMEW);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    // The structure points into this object's own strings, which are final by now; reassigning or
    // growing one of them later could leave a dangling pointer.
    m_ofn.lpstrFilter = m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
}

INT_PTR CFileDialog::DoModal()
{
    if (!m_bOpenFileDialog)
        return IDCANCEL;
    HWND owner = CWnd::SafeHwnd(m_pParentWnd);
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = CWnd::SafeHwnd(main);
    }
    m_ofn.hwndOwner = owner;
    return ::GetOpenFileNameW(&m_ofn) ? IDOK : IDCANCEL;
}

// The string ends at the first NUL, so the unused rest of the buffer is left out. Before DoModal
// this is the initial name.
CString CFileDialog::GetPathName() const { return CString(m_file.c_str()); }

CString CFileDialog::GetFileName() const
{
    const std::wstring path(m_file.c_str());
    const size_t slash = path.find_last_of(L'/');
    return CString(slash == std::wstring::npos ? path.c_str() : path.c_str() + slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    // The result is the text after the last dot of the file name: "a.tar.gz" gives "gz"; a name
    // without a dot or ending in one gives an empty string.
    const std::wstring name(GetFileName().GetString());
    const size_t dot = name.find_last_of(L'.');
    return CString(dot == std::wstring::npos ? L"" : name.c_str() + dot + 1);
}
