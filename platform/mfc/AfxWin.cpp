#include "platform/mfc/AfxWin.h"

#include "platform/kernel/Kernel.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace {

// --- the handle map ----------------------------------------------------------
// Permanent objects are process-wide (a worker may ask for them); temporary
// ones belong to the thread that made them and die at its idle time.

struct PermanentMap {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> objects;
};

PermanentMap& Permanent()
{
    static PermanentMap* map = new PermanentMap; // immortal: outlives static application objects
    return *map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporaries()
{
    thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// --- the message being handled on this thread --------------------------------

struct CurrentMessage {
    MSG msg{};
    int depth = 0;
};

CurrentMessage& Current()
{
    thread_local CurrentMessage current;
    return current;
}

class CurrentMessageScope {
public:
    CurrentMessageScope(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : m_saved(Current().msg)
    {
        CurrentMessage& c = Current();
        c.msg = MSG{hwnd, message, wParam, lParam, 0, POINT{0, 0}};
        ++c.depth;
    }
    ~CurrentMessageScope()
    {
        CurrentMessage& c = Current();
        c.msg = m_saved;
        --c.depth;
    }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG m_saved;
};

// --- attaching the object of CreateEx ----------------------------------------

struct CreationHook {
    CWnd* pending = nullptr;
    HHOOK hook = nullptr;
    int depth = 0;
};

CreationHook& Creation()
{
    thread_local CreationHook creation;
    return creation;
}

// --- the application ------------------------------------------------------------

std::atomic<CWinApp*> g_app{nullptr};
std::atomic<AfxMessageBoxHandler> g_messageBox{nullptr};

thread_local CWinThread* t_thread = nullptr;

void ForgetAsMainWindow(const CWnd* wnd)
{
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd == wnd)
        thread->m_pMainWnd = nullptr;
}

std::wstring Hex(uintptr_t value)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring out;
    do {
        out.insert(out.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value);
    return out;
}

std::wstring ExecutableName()
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return L"app";
    path[n] = 0;
    std::string name(path);
    size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    CString wide(name.c_str());
    return std::wstring(static_cast<LPCWSTR>(wide));
}

} // namespace

// --- run-time classes ------------------------------------------------------------

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr, nullptr};
CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return cls && GetRuntimeClass()->IsDerivedFrom(cls); }

// --- command targets ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

bool EntryMatches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id)
{
    if (e.nMessage != message)
        return false;
    if (message == WM_COMMAND)
        return e.nCode == code && id >= e.nID && id <= e.nLastID;
    if (message == WM_REFLECT_BASE + WM_COMMAND)
        return e.nCode == code;
    return true;
}

const AFX_MSGMAP* BaseOf(const AFX_MSGMAP* map) { return map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr; }

} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map; map = BaseOf(map))
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
            if (EntryMatches(*e, message, code, id))
                return e;
    return nullptr;
}

BOOL CCmdTarget::DispatchToMap(UINT message, UINT code, UINT id, AFX_MSGCALL& call)
{
    // Only static map data is read between entries: a handler that accepts
    // the message may have deleted this object.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = BaseOf(map))
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
            if (EntryMatches(*e, message, code, id) && e->pfn(this, call))
                return TRUE;
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const UINT code = static_cast<UINT>(nCode);
    if (!FindMessageEntry(GetMessageMap(), WM_COMMAND, code, nID))
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    AFX_MSGCALL call{WM_COMMAND, static_cast<WPARAM>(nID), 0, 0};
    return DispatchToMap(WM_COMMAND, code, nID, call);
}

// --- CWnd: the handle map ------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

const CWnd CWnd::wndTop(CWnd::MarkerTag{}, HWND_TOP);
const CWnd CWnd::wndBottom(CWnd::MarkerTag{}, HWND_BOTTOM);
const CWnd CWnd::wndTopMost(CWnd::MarkerTag{}, HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(CWnd::MarkerTag{}, HWND_NOTOPMOST);

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    ForgetAsMainWindow(this);
    if (m_bTemporary || !m_hWnd)
        return;
    if (FromHandlePermanent(m_hWnd) != this) {
        m_hWnd = nullptr;
        return;
    }
    // An object going away with its window still alive takes the window with
    // it (its messages now reach only CWnd's own map). When the window cannot
    // be destroyed from here (it is being destroyed already, or belongs to
    // another thread) it gets its procedure back instead.
    HWND hwnd = m_hWnd;
    if (!::DestroyWindow(hwnd) && m_hWnd) {
        if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == AfxWndProc)
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        Detach();
    }
    if (m_hWnd)
        Detach();
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    PermanentMap& map = Permanent();
    std::lock_guard lock(map.mutex);
    auto it = map.objects.find(hwnd);
    return it == map.objects.end() ? nullptr : it->second;
}

CWnd* PASCAL CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hwnd))
        return permanent;
    auto& temps = Temporaries();
    auto it = temps.find(hwnd);
    if (it != temps.end())
        return it->second.get();
    if (!::IsWindow(hwnd))
        return nullptr;
    auto temp = std::make_unique<CWnd>();
    temp->m_hWnd = hwnd;
    temp->m_bTemporary = true;
    CWnd* result = temp.get();
    temps.emplace(hwnd, std::move(temp));
    return result;
}

void PASCAL CWnd::DeleteTempMap()
{
    auto temps = std::move(Temporaries());
    Temporaries().clear();
    temps.clear();
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || m_bTemporary || !::IsWindow(hwnd))
        return FALSE;
    PermanentMap& map = Permanent();
    std::lock_guard lock(map.mutex);
    if (!map.objects.emplace(hwnd, this).second)
        return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd && !m_bTemporary) {
        PermanentMap& map = Permanent();
        std::lock_guard lock(map.mutex);
        auto it = map.objects.find(hwnd);
        if (it != map.objects.end() && it->second == this)
            map.objects.erase(it);
    }
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (!old) {
        Detach();
        return FALSE;
    }
    if (old != &AfxWndProc && !m_pfnSuper)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND control = ::GetDlgItem(SafeHwnd(pParent), static_cast<int>(nID));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd || m_bTemporary)
        return nullptr;
    if (m_pfnSuper)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// --- CWnd: creation and destruction -------------------------------------------------------

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    CreationHook& creation = Creation();
    if (code == HCBT_CREATEWND && creation.pending) {
        CWnd* wnd = creation.pending;
        creation.pending = nullptr;
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        if (wnd->Attach(hwnd)) {
            wnd->PreSubclassWindow();
            WNDPROC old = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
            if (old && old != &AfxWndProc && !wnd->m_pfnSuper)
                wnd->m_pfnSuper = old;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    CreationHook& creation = Creation();
    if (creation.depth++ == 0)
        creation.hook = ::SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    creation.pending = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    CreationHook& creation = Creation();
    const bool came = creation.pending == nullptr;
    creation.pending = nullptr;
    if (creation.depth > 0 && --creation.depth == 0 && creation.hook) {
        ::UnhookWindowsHookEx(creation.hook);
        creation.hook = nullptr;
    }
    return came ? TRUE : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
        if (!cs.lpszClass)
            return FALSE;
    }
    return TRUE;
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(pParentWnd),
                    reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(pParentWnd),
                    reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HANDLE nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd || m_bTemporary)
        return FALSE;
    CREATESTRUCTW cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        ForgetAsMainWindow(this);
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                  cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate()) {
        // No window ever came (no such class, a dead parent): clean up as a
        // destroyed window would.
        ForgetAsMainWindow(this);
        PostNcDestroy();
    }
    // When the creation failed after the window came, it was destroyed and
    // PostNcDestroy may have deleted this object: nothing of it is read here.
    return hwnd ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// --- CWnd: dispatch -------------------------------------------------------------------------

const MSG* AFXAPI AfxGetCurrentMessage()
{
    CurrentMessage& c = Current();
    return c.depth > 0 ? &c.msg : nullptr;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    CurrentMessageScope scope(hWnd, nMsg, wParam, lParam);
    // The object may be gone once WindowProc returns.
    return wnd->WindowProc(nMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG* msg = AfxGetCurrentMessage();
    if (!msg || !m_hWnd)
        return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    UINT key = message;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        key = WM_CTLCOLOR;
    AFX_MSGCALL call{message, wParam, lParam, 0};
    if (!DispatchToMap(key, 0, 0, call))
        return FALSE;
    if (pResult)
        *pResult = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!control) {
        // Menus and accelerators both arrive as plain commands.
        nCode = 0;
    } else if (control != m_hWnd) {
        CWnd* child = FromHandlePermanent(control);
        if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        AFX_MSGCALL call{WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, 0};
        if (!DispatchToMap(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, call))
            return FALSE;
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        AFX_MSGCALL call{message, wParam, static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX), 0};
        if (!DispatchToMap(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, call))
            return FALSE;
        if (pResult)
            *pResult = call.result;
        return TRUE;
    }
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandlePermanent(hWndChild);
    return child ? child->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG* msg = AfxGetCurrentMessage();
    if (!msg)
        return FALSE;
    const MSG copy = *msg;
    return OnChildNotify(copy.message, copy.wParam, copy.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hwnd = pMsg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hwnd == hWndStop)
            break;
    }
    return FALSE;
}

// --- CWnd: the rest of the members ------------------------------------------------------

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hwnd = m_hWnd;
    if (!hwnd)
        return nullptr;
    for (HWND parent = ::GetParent(hwnd); parent; parent = ::GetParent(hwnd))
        hwnd = parent;
    return FromHandle(hwnd);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    std::vector<HWND> stops;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const DWORD style = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
        // The controls' own flags: a hidden dialog still has a tab order.
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
            stops.push_back(child);
    }
    if (stops.empty())
        return nullptr;
    HWND from = SafeHwnd(pWndCtl);
    size_t at = stops.size();
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == from)
            at = i;
    size_t next;
    if (at == stops.size())
        next = bPrevious ? stops.size() - 1 : 0;
    else
        next = bPrevious ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    return FromHandle(stops[next]);
}

int CWnd::GetDlgItemText(int nID, CString& text) const
{
    CWnd* item = GetDlgItem(nID);
    text.Empty();
    if (!item)
        return 0;
    item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::GetWindowText(CString& rString) const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    std::vector<WCHAR> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, 0);
    ::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    rString = buffer.data();
}

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD changed = (style & ~dwRemove) | dwAdd;
    if (style == changed)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    const DWORD changed = (style & ~dwRemove) | dwAdd;
    if (style == changed)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr),
                   MAKELPARAM(bRedraw, 0));
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

// --- CWnd: default handlers -------------------------------------------------------------

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()
// clang-format on

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }

void CWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND bar = SafeHwnd(pScrollBar);
    if (bar && bar != m_hWnd) {
        CWnd* child = FromHandlePermanent(bar);
        if (child && child->OnChildNotify(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(bar), nullptr))
            return;
    }
    Default();
}

void CWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND bar = SafeHwnd(pScrollBar);
    if (bar && bar != m_hWnd) {
        CWnd* child = FromHandlePermanent(bar);
        if (child && child->OnChildNotify(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(bar), nullptr))
            return;
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HWND control = SafeHwnd(pWnd);
    if (control && control != m_hWnd && nCtlColor <= CTLCOLOR_STATIC) {
        CWnd* child = FromHandlePermanent(control);
        LRESULT result = 0;
        if (child && child->OnChildNotify(WM_CTLCOLORMSGBOX + nCtlColor,
                                          reinterpret_cast<WPARAM>(pDC ? pDC->m_hDC : nullptr),
                                          reinterpret_cast<LPARAM>(control), &result))
            return reinterpret_cast<HBRUSH>(result);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && lpDrawItemStruct->hwndItem != m_hWnd) {
        CWnd* child = FromHandlePermanent(lpDrawItemStruct->hwndItem);
        if (child && child->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                                          reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr))
            return;
    }
    Default();
}

void CWnd::OnNcDestroy()
{
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd == this) {
        AfxPostQuitMessage(0);
        thread->m_pMainWnd = nullptr;
    }
    HWND hwnd = m_hWnd;
    const LONG_PTR ours = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    Default();
    // Give the window its own procedure back unless someone subclassed it
    // after us.
    if (m_pfnSuper && ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == ours)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

// --- the thread and the application -------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinThread::CWinThread() : m_nThreadID(::GetCurrentThreadId()) {}

BOOL CWinThread::InitInstance() { return FALSE; }

BOOL CWinThread::PumpMessage()
{
    if (::GetMessageW(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd)
        return FALSE;
    CWnd* mainWnd = GetMainWnd();
    HWND mainHwnd = CWnd::SafeHwnd(mainWnd);
    if (CWnd::WalkPreTranslateTree(mainHwnd, pMsg))
        return TRUE;
    // A message of another top-level (a modeless pop-up) still gets the main
    // window's chance.
    mainWnd = GetMainWnd();
    if (mainWnd && ::IsWindow(mainWnd->m_hWnd) && ::IsWindow(pMsg->hwnd)) {
        HWND top = pMsg->hwnd;
        for (HWND parent = ::GetParent(top); parent; parent = ::GetParent(top))
            top = parent;
        if (top != mainWnd->m_hWnd)
            return mainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        return TRUE;
    CWnd::DeleteTempMap();
    AfxDeleteGdiTempMaps();
    return FALSE;
}

namespace {

// Repeated mouse moves at one point and paints do not restart idle time.
bool IsIdleMessage(const MSG& msg, POINT& lastMove, UINT& lastMoveMessage)
{
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        if (msg.message == lastMoveMessage && msg.pt.x == lastMove.x && msg.pt.y == lastMove.y)
            return false;
        lastMove = msg.pt;
        lastMoveMessage = msg.message;
        return true;
    }
    return msg.message != WM_PAINT;
}

} // namespace

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    POINT lastMove{-1, -1};
    UINT lastMoveMessage = 0;
    MSG peek{};
    for (;;) {
        while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = false;
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(m_msgCur, lastMove, lastMoveMessage)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinThread::ExitInstance()
{
    CWnd::DeleteTempMap();
    AfxDeleteGdiTempMaps();
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR lpszAppName)
{
    CWinApp* expected = nullptr;
    g_app.compare_exchange_strong(expected, this);
    m_hInstance = ::GetModuleHandleW(nullptr);
    m_exeName = ExecutableName().c_str();
    m_appName = lpszAppName ? CString(lpszAppName) : m_exeName;
    m_pszExeName = m_exeName;
    m_pszAppName = m_appName;
}

CWinApp::~CWinApp()
{
    CWinApp* expected = this;
    g_app.compare_exchange_strong(expected, nullptr);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    // Without a main window nothing could ever end the pump.
    if (!m_pMainWnd)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey)
{
    m_registryKey = lpszRegistryKey ? lpszRegistryKey : L"";
    m_pszRegistryKey = m_registryKey;
}

CWinApp* AFXAPI AfxGetApp() { return g_app.load(); }
CWinThread* AFXAPI AfxGetThread() { return t_thread ? t_thread : AfxGetApp(); }

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AFXAPI AfxGetInstanceHandle() { return ::GetModuleHandleW(nullptr); }
HINSTANCE AFXAPI AfxGetResourceHandle() { return ::GetModuleHandleW(nullptr); }
BOOL AFXAPI AfxOleInit() { return TRUE; }
void AFXAPI AfxEnableControlContainer() {}
void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

int AFXAPI AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    if (!app->InitInstance()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

LPCWSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex mutex;
    static auto* names = new std::set<std::wstring>; // immortal: the names are handed out
    HINSTANCE instance = AfxGetInstanceHandle();
    std::wstring name = L"Afx:" + Hex(reinterpret_cast<uintptr_t>(instance)) + L":" + Hex(nClassStyle) + L":" +
                        Hex(reinterpret_cast<uintptr_t>(hCursor)) + L":" +
                        Hex(reinterpret_cast<uintptr_t>(hbrBackground)) + L":" +
                        Hex(reinterpret_cast<uintptr_t>(hIcon));
    std::lock_guard lock(mutex);
    auto it = names->find(name);
    if (it != names->end())
        return it->c_str();
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = instance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name.c_str();
    if (!AfxRegisterClass(&wc))
        return nullptr;
    return names->insert(std::move(name)).first->c_str();
}

BOOL AFXAPI AfxRegisterClass(WNDCLASSW* lpWndClass)
{
    if (!lpWndClass || !lpWndClass->lpszClassName)
        return FALSE;
    WNDCLASSW existing{};
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassW(lpWndClass) != 0;
}

void AFXAPI AfxSetMessageBoxHandler(AfxMessageBoxHandler handler) { g_messageBox.store(handler); }

int AFXAPI AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT)
{
    AfxMessageBoxHandler handler = g_messageBox.load();
    if (!handler)
        return 0;
    CWinApp* app = AfxGetApp();
    HWND owner = ::GetActiveWindow();
    if (!owner)
        owner = CWnd::SafeHwnd(AfxGetMainWnd());
    return handler(owner, lpszText ? lpszText : L"", app ? app->m_pszAppName : L"", nType);
}

// The string table lives with the dialog manager (platform/win32/Dialogs.h).
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    // The prompt comes from the string table; an id that is not there gives
    // an empty text.
    WCHAR text[1024] = {0};
    LoadStringW(AfxGetResourceHandle(), nIDPrompt, text, 1024);
    return AfxMessageBox(text, nType, nIDHelp);
}

// --- the frame ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCWSTR, DWORD dwExStyle, void* pContext)
{
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    if (rectDefault.EqualRect(&rect)) {
        x = y = cx = cy = CW_USEDEFAULT;
    }
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, SafeHwnd(pParentWnd), nullptr,
                    pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                           reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
        if (!cs.lpszClass)
            return FALSE;
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

void CFrameWnd::PostNcDestroy() { delete this; }

// clang-format off
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_SIZE()
END_MESSAGE_MAP()
// clang-format on

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0; }
void CFrameWnd::OnSetFocus(CWnd* pOldWnd) { CWnd::OnSetFocus(pOldWnd); }
void CFrameWnd::OnClose() { DestroyWindow(); }
void CFrameWnd::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }
