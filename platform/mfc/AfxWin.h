#pragma once
// The class library's core: run-time class information, command targets with
// message maps, CWnd and its handle map, reflection of control notifications,
// the application and thread objects and the frame window.
//
// Windows and CWnd objects meet through the handle map. A permanent object is
// attached while CreateEx creates its window (before the window's first
// message), by SubclassWindow and by DDX_Control; FromHandle answers with the
// permanent object or, for a window nobody attached, a temporary one that
// lives until the thread's next idle time. Attached windows run AfxWndProc,
// which finds the object and calls its message map; what the map leaves
// unhandled goes to the procedure the window had before (the "super"
// procedure) through Default().

#include "platform/base/CString.h"
#include "platform/kernel/Resources.h"
#include "platform/mfc/AfxGdi.h"
#include "platform/mfc/AfxTypes.h"
#include "platform/win32/Controls.h"
#include "platform/win32/Dialogs.h"
#include "platform/win32/Shell.h"
#include "platform/win32/User.h"
#include "platform/win32/UserShape.h"

// --- names of the class library's own -------------------------------------------

// The framework folds the WM_CTLCOLOR* family into this one message number.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// The about command of the framework's application wizard.
#define ID_APP_ABOUT 0xE140

#define afx_msg
#define AFXAPI

class CCmdTarget;
class CDataExchange;
class CObject;
class CScrollBar;
class CWinApp;
class CWinThread;
class CWnd;

// --- run-time class information ---------------------------------------------

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // NULL for a class without DECLARE_DYNCREATE.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                 \
public:                                             \
    static CRuntimeClass class##class_name;         \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* PASCAL CreateObject();

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                              \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                   nullptr, RUNTIME_CLASS(base_class_name)};        \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                            \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }                          \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                   &class_name::CreateObject,                       \
                                                   RUNTIME_CLASS(base_class_name)};                 \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

class CObject {
public:
    static CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    BOOL IsKindOf(const CRuntimeClass* cls) const;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

// --- message maps ------------------------------------------------------------------
//
// An entry names a message (or, for commands, a notification code and an id
// range) and a small function that cracks the parameters and calls the
// handler. Lookup walks the class's own entries first, then its base class's
// map, so a derived class's entry hides the base's entry for the same message.
// Handlers are named as pointers to members (&CMyWnd::OnFrameReady) in
// ON_MESSAGE, ON_COMMAND and the control entries; the ON_WM_* entries call the
// handler of the standard name with the framework's signature.

// Reflected messages are looked up in the control's own map under this offset.
#define WM_REFLECT_BASE 0xBC00

// The message being dispatched, as an entry's function sees it.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// Returns FALSE when the entry declines the message (a reflected handler that
// answers NULL), so that the search goes on.
typedef BOOL (*AFX_MSGFN)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode; // notification code (WM_COMMAND entries)
    UINT nID;   // first control id (WM_COMMAND entries)
    UINT nLastID;
    AFX_MSGFN pfn; // NULL ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Query form of OnCmdMsg: when given, the handler is found but not called.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

#define DECLARE_MESSAGE_MAP()                            \
protected:                                               \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                            \
    {                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                   \
        using TheBaseClass = baseClass;                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                             \
    {0, 0, 0, 0, nullptr}                                                             \
    }                                                                                 \
    ;                                                                                 \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                               \
    }

// One entry; the body sees `self` (the object as ThisClass*) and `call`.
#define VELTRANO_AFX_ENTRY(msg, code, id, lastId, ...)                                   \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id),             \
     static_cast<UINT>(lastId), [](CCmdTarget* target_, AFX_MSGCALL& call) -> BOOL {     \
         ThisClass* self = static_cast<ThisClass*>(target_);                              \
         (void)self;                                                                      \
         (void)call;                                                                      \
         __VA_ARGS__                                                                      \
     }},

#define VELTRANO_AFX_POINT(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
#define VELTRANO_AFX_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))

// Private and other messages: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                          \
    VELTRANO_AFX_ENTRY(message, 0, 0, 0, LRESULT (ThisClass::*pfn)(WPARAM, LPARAM) = memberFxn; \
                       call.result = (self->*pfn)(call.wParam, call.lParam); return TRUE;)

// Commands (WM_COMMAND with code 0, from a menu, an accelerator or a button).
#define ON_COMMAND(id, memberFxn)                                                      \
    VELTRANO_AFX_ENTRY(WM_COMMAND, 0, id, id, void (ThisClass::*pfn)() = memberFxn; (self->*pfn)(); \
                       return TRUE;)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                   \
    VELTRANO_AFX_ENTRY(WM_COMMAND, 0, id, idLast, void (ThisClass::*pfn)(UINT) = memberFxn; \
                       (self->*pfn)(static_cast<UINT>(call.wParam)); return TRUE;)
#define ON_CONTROL(code, id, memberFxn)                                                  \
    VELTRANO_AFX_ENTRY(WM_COMMAND, code, id, id, void (ThisClass::*pfn)() = memberFxn; (self->*pfn)(); \
                       return TRUE;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)

// Notifications the control receives back from its parent.
#define ON_CONTROL_REFLECT(code, memberFxn)                                               \
    VELTRANO_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, void (ThisClass::*pfn)() = memberFxn; \
                       (self->*pfn)(); return TRUE;)
// The handler's FALSE lets the parent see the notification too.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                            \
    VELTRANO_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, BOOL (ThisClass::*pfn)() = memberFxn; \
                       return (self->*pfn)();)
// HBRUSH CtlColor(CDC*, UINT nCtlColor); a NULL brush leaves the colours to
// the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    VELTRANO_AFX_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                     \
                       HBRUSH brush = self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), \
                                                     static_cast<UINT>(call.lParam));              \
                       if (!brush) return FALSE; call.result = reinterpret_cast<LRESULT>(brush); return TRUE;)

// The standard window messages with the framework's handler signatures.
#define ON_WM_CREATE()                                                                          \
    VELTRANO_AFX_ENTRY(WM_CREATE, 0, 0, 0,                                                       \
                       call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); \
                       return TRUE;)
#define ON_WM_NCCREATE()                                                                          \
    VELTRANO_AFX_ENTRY(WM_NCCREATE, 0, 0, 0,                                                       \
                       call.result = self->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); \
                       return TRUE;)
#define ON_WM_DESTROY() VELTRANO_AFX_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() VELTRANO_AFX_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() VELTRANO_AFX_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); return TRUE;)
#define ON_WM_PAINT() VELTRANO_AFX_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() VELTRANO_AFX_ENTRY(WM_NCPAINT, 0, 0, 0, self->OnNcPaint(); return TRUE;)
#define ON_WM_ERASEBKGND()                                                                          \
    VELTRANO_AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                       \
                       call.result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))); \
                       return TRUE;)
#define ON_WM_SIZE()                                                                                \
    VELTRANO_AFX_ENTRY(WM_SIZE, 0, 0, 0,                                                             \
                       self->OnSize(static_cast<UINT>(call.wParam), static_cast<short>(LOWORD(call.lParam)), \
                                    static_cast<short>(HIWORD(call.lParam)));                        \
                       return TRUE;)
#define ON_WM_MOVE()                                                                                \
    VELTRANO_AFX_ENTRY(WM_MOVE, 0, 0, 0,                                                             \
                       self->OnMove(static_cast<short>(LOWORD(call.lParam)), static_cast<short>(HIWORD(call.lParam))); \
                       return TRUE;)
#define ON_WM_SHOWWINDOW()                                                                     \
    VELTRANO_AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0,                                                  \
                       self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)); \
                       return TRUE;)
#define ON_WM_ENABLE() \
    VELTRANO_AFX_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_SETFOCUS() \
    VELTRANO_AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(VELTRANO_AFX_WND(call.wParam)); return TRUE;)
#define ON_WM_KILLFOCUS() \
    VELTRANO_AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(VELTRANO_AFX_WND(call.wParam)); return TRUE;)
#define ON_WM_ACTIVATE()                                                                          \
    VELTRANO_AFX_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                       \
                       self->OnActivate(LOWORD(call.wParam), VELTRANO_AFX_WND(call.lParam),        \
                                        static_cast<BOOL>(HIWORD(call.wParam)));                   \
                       return TRUE;)
#define ON_WM_MOUSEACTIVATE()                                                                           \
    VELTRANO_AFX_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0,                                                        \
                       call.result = self->OnMouseActivate(VELTRANO_AFX_WND(call.wParam), LOWORD(call.lParam), \
                                                           HIWORD(call.lParam));                         \
                       return TRUE;)
#define ON_WM_TIMER() \
    VELTRANO_AFX_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(call.wParam)); return TRUE;)
#define ON_WM_SETCURSOR()                                                                      \
    VELTRANO_AFX_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                   \
                       call.result = self->OnSetCursor(VELTRANO_AFX_WND(call.wParam), LOWORD(call.lParam), \
                                                       HIWORD(call.lParam));                    \
                       return TRUE;)
#define ON_WM_NCHITTEST() \
    VELTRANO_AFX_ENTRY(WM_NCHITTEST, 0, 0, 0, call.result = self->OnNcHitTest(VELTRANO_AFX_POINT(call.lParam)); return TRUE;)
#define VELTRANO_AFX_MOUSE(msg, fn)                                                                       \
    VELTRANO_AFX_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(call.wParam), VELTRANO_AFX_POINT(call.lParam)); \
                       return TRUE;)
#define ON_WM_MOUSEMOVE() VELTRANO_AFX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() VELTRANO_AFX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() VELTRANO_AFX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() VELTRANO_AFX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() VELTRANO_AFX_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() VELTRANO_AFX_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() VELTRANO_AFX_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() VELTRANO_AFX_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() VELTRANO_AFX_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEHOVER() VELTRANO_AFX_MOUSE(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() VELTRANO_AFX_ENTRY(WM_MOUSELEAVE, 0, 0, 0, self->OnMouseLeave(); return TRUE;)
// The point of a wheel message is in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                            \
    VELTRANO_AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                         \
                       call.result = self->OnMouseWheel(LOWORD(call.wParam), GET_WHEEL_DELTA_WPARAM(call.wParam), \
                                                        VELTRANO_AFX_POINT(call.lParam));             \
                       return TRUE;)
#define ON_WM_NCLBUTTONDOWN()                                                                        \
    VELTRANO_AFX_ENTRY(WM_NCLBUTTONDOWN, 0, 0, 0,                                                     \
                       self->OnNcLButtonDown(static_cast<UINT>(call.wParam), VELTRANO_AFX_POINT(call.lParam)); \
                       return TRUE;)
#define ON_WM_CAPTURECHANGED()                                                                       \
    VELTRANO_AFX_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, self->OnCaptureChanged(VELTRANO_AFX_WND(call.lParam)); \
                       return TRUE;)
#define ON_WM_CANCELMODE() VELTRANO_AFX_ENTRY(WM_CANCELMODE, 0, 0, 0, self->OnCancelMode(); return TRUE;)
#define VELTRANO_AFX_KEY(msg, fn)                                                                  \
    VELTRANO_AFX_ENTRY(msg, 0, 0, 0,                                                                \
                       self->fn(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                       return TRUE;)
#define ON_WM_KEYDOWN() VELTRANO_AFX_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() VELTRANO_AFX_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() VELTRANO_AFX_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() VELTRANO_AFX_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_GETDLGCODE() VELTRANO_AFX_ENTRY(WM_GETDLGCODE, 0, 0, 0, call.result = self->OnGetDlgCode(); return TRUE;)
// nPos is the full high word (16 bits).
#define VELTRANO_AFX_SCROLL(msg, fn)                                                          \
    VELTRANO_AFX_ENTRY(msg, 0, 0, 0,                                                           \
                       self->fn(LOWORD(call.wParam), HIWORD(call.wParam),                      \
                                reinterpret_cast<CScrollBar*>(call.lParam ? VELTRANO_AFX_WND(call.lParam) : nullptr)); \
                       return TRUE;)
#define ON_WM_VSCROLL() VELTRANO_AFX_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_HSCROLL() VELTRANO_AFX_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_SYSCOMMAND() \
    VELTRANO_AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam); return TRUE;)
// HBRUSH OnCtlColor(CDC*, CWnd* control, UINT nCtlColor) for every WM_CTLCOLOR*.
#define ON_WM_CTLCOLOR()                                                                               \
    VELTRANO_AFX_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                            \
                       call.result = reinterpret_cast<LRESULT>(self->OnCtlColor(                        \
                           CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), VELTRANO_AFX_WND(call.lParam), \
                           call.message - WM_CTLCOLORMSGBOX));                                          \
                       return TRUE;)
#define ON_WM_DRAWITEM()                                                                                \
    VELTRANO_AFX_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                             \
                       self->OnDrawItem(static_cast<int>(call.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)); \
                       return TRUE;)
#define ON_WM_WINDOWPOSCHANGING()                                                                       \
    VELTRANO_AFX_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)); \
                       return TRUE;)
#define ON_WM_WINDOWPOSCHANGED()                                                                        \
    VELTRANO_AFX_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)); \
                       return TRUE;)
#define ON_WM_GETMINMAXINFO()                                                                          \
    VELTRANO_AFX_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); \
                       return TRUE;)
#define ON_WM_NCCALCSIZE()                                                                              \
    VELTRANO_AFX_ENTRY(WM_NCCALCSIZE, 0, 0, 0,                                                           \
                       self->OnNcCalcSize(static_cast<BOOL>(call.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)); \
                       return TRUE;)

// --- command targets ---------------------------------------------------------------

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Finds the WM_COMMAND entry for (nCode, nID) in the map chain and calls
    // it (or, with pHandlerInfo, only reports it). FALSE when none handles it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Searches the map chain from `map` for an entry; for WM_COMMAND entries
    // the code must match and the id lie in the entry's range.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
    // Calls the entries for one message in map order until one accepts it.
    BOOL DispatchToMap(UINT message, UINT code, UINT id, AFX_MSGCALL& call);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// --- CWnd -------------------------------------------------------------------------------

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // Insert-after markers for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    operator HWND() const { return m_hWnd; }
    // Callers check the pointer: a null CWnd* has no handle to give.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The handle of a possibly null object.
    static HWND SafeHwnd(const CWnd* pWnd) { return pWnd ? pWnd->m_hWnd : nullptr; }
    bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
    bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }

    // --- the handle map
    // The permanent object of the window, else a temporary one (freed at the
    // thread's next idle time; never keep it). NULL for NULL or a dead handle.
    static CWnd* PASCAL FromHandle(HWND hwnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hwnd);
    // Frees the calling thread's temporary objects.
    static void PASCAL DeleteTempMap();
    // Makes this the permanent object of a window that has none.
    BOOL Attach(HWND hwnd);
    HWND Detach();

    // Attaches this object to an existing window and routes the window's
    // messages through its message map; the window's procedure becomes the
    // super procedure. PreSubclassWindow runs once the object is attached and
    // before the procedure is replaced, so it may still change the style.
    // FALSE when the window is dead or already has a permanent object.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Gives the window its super procedure back and detaches; NULL when this
    // object is not attached.
    HWND UnsubclassWindow();

    // --- creation and destruction
    // Adds WS_CHILD.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // Runs PreCreateWindow, then creates the window with this object attached
    // before its first message. FALSE when creation fails (WM_NCCREATE FALSE
    // or WM_CREATE -1): the window then received its destruction messages and
    // PostNcDestroy ran, which may have deleted this object.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HANDLE nIDorHMenu,
                          LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // A NULL class becomes the framework's default child class.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    // Runs after WM_NCDESTROY, once the object is detached; a self-deleting
    // window deletes itself here.
    virtual void PostNcDestroy();

    // --- messages
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers a queued message to the PreTranslateMessage of the permanent
    // objects from its window up to (and including) hWndStop.
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The super procedure (or the system default).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when the message map handled the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: a control's notification is offered to the control first
    // (ON_CONTROL_REFLECT), then to this object's command routing.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification the parent received about this control. The default
    // looks up the reflected entry in this control's map.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers the current message to the permanent object of a child.
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    // The super procedure with the message being handled on this thread.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }

    // --- relations
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, SafeHwnd(pWndNewParent))); }
    CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, SafeHwnd(pWnd)); }
    // The permanent object of a subclassed control, else a temporary one.
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }
    // The next (or previous) child of this dialog after pWndCtl with
    // WS_TABSTOP and WS_VISIBLE and without WS_DISABLED, wrapping around;
    // pWndCtl itself when it is the only one, NULL when there is none.
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    void SetDlgItemText(int nID, LPCWSTR text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), text); }
    int GetDlgItemText(int nID, CString& text) const;

    // --- showing and geometry
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
    {
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
    {
        return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
    }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
    {
        ::MapWindowPoints(m_hWnd, SafeHwnd(pwndTo), lpPoint, nCount);
    }
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
    {
        ::MapWindowPoints(m_hWnd, SafeHwnd(pwndTo), reinterpret_cast<LPPOINT>(lpRect), 2);
    }

    // --- painting
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // The window's DC as a temporary CDC; give it back with ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);

    // --- state
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const
    {
        return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
    }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    // Returns FALSE when the style does not change. nFlags, when given, go to
    // a SetWindowPos with SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL PASCAL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL PASCAL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    // The window takes the region over (see SetWindowRgn).
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    // --- input
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* PASCAL GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* PASCAL GetCapture() { return FromHandle(::GetCapture()); }
    static CWnd* PASCAL GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr)
    {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

protected:
    // The procedure messages went to before this object was attached.
    WNDPROC m_pfnSuper = nullptr;

    // Default handlers: each passes the message to Default() (except where
    // noted). Derived classes call them as the base behaviour.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Posts WM_QUIT when this is the thread's main window, runs the super
    // procedure, gives the window its procedure back, detaches and calls
    // PostNcDestroy. Nothing touches the object after PostNcDestroy.
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    // A scroll bar control gets the message reflected first.
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    // Offers the message to the control's reflected WM_CTLCOLOR handler
    // first; its brush is the answer, otherwise Default().
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Reflects to the owner-drawn control first, otherwise Default().
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
    struct MarkerTag {};
    CWnd(MarkerTag, HWND marker) : m_hWnd(marker) {}
    // True for objects FromHandle made up; they never own their window.
    bool m_bTemporary = false;
};

// A scroll bar control: only the type, which the scroll handlers name; nothing
// creates one (the program's scroll bars draw themselves).
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
};

// The procedure of every attached window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The message the calling thread is handling (for Default()); NULL outside
// any message.
const MSG* AFXAPI AfxGetCurrentMessage();
// Attaches `pWnd` to the next window the calling thread creates, before that
// window's first message (CreateEx and the dialog code wrap their creation
// in these). AfxUnhookWindowCreate reports whether the window came.
void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
BOOL AFXAPI AfxUnhookWindowCreate();

// --- the thread and the application -------------------------------------------------

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();

    CWnd* m_pMainWnd = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};

    virtual BOOL InitInstance();
    // The standard pump: idle processing while the queue is empty, then one
    // message at a time through PreTranslateMessage, until WM_QUIT; returns
    // ExitInstance().
    virtual int Run();
    // FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // The PreTranslateMessage chain from the message's window up to the main
    // window, then the main window itself when the message belongs to another
    // top-level.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Count 0 asks for more idle time; from count 1 on the temporary objects
    // are freed and no more idle time is wanted.
    virtual BOOL OnIdle(LONG lCount);
    // The exit code of WM_QUIT.
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name the application is named after the executable.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;

    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;

protected:
    // The key is only stored; nothing is read or written under it.
    void SetRegistryKey(LPCWSTR lpszRegistryKey);

private:
    CString m_appName;
    CString m_exeName;
    CString m_registryKey;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AFXAPI AfxGetApp();
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
// The framework's entry: InitInstance, then Run; on a FALSE from InitInstance
// the main window (if any) is destroyed and ExitInstance gives the result.
// -1 without an application object.
int AFXAPI AfxWinMain();
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxEnableControlContainer();
void AFXAPI AfxPostQuitMessage(int nExitCode);

// Registers (once) a class with DefWindowProc and the given style, cursor,
// brush and icon, and returns its generated name (valid for the life of the
// process). NULL when registration fails.
LPCWSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                   HICON hIcon = nullptr);
// TRUE when the class is registered now, also when it was before.
BOOL AFXAPI AfxRegisterClass(WNDCLASSW* lpWndClass);

// Message boxes go through a handler the backend installs; without one a
// message box fails (0). The caption is the application's name.
typedef int (*AfxMessageBoxHandler)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
void AFXAPI AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);
int AFXAPI AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is a string-table entry (RT_STRING); a missing entry gives an
// empty text.
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// --- the frame ------------------------------------------------------------------------

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();

    static const CRect rectDefault;

    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, void* pContext = nullptr);
    using CWnd::Create;

    // The framework's frame preparation adds WS_EX_CLIENTEDGE (and a default
    // class when none is given).
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The frame's own map, then the application's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // The frame object belongs to its window: it is deleted here.
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // Destroys the window (and so, for the main window, ends the pump).
    afx_msg void OnClose();
    // No bars and no view: nothing to lay out.
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
