// Message maps: cracked parameters and results, derived entries hiding base
// entries, Default() and the super procedure, and the reflection of control
// notifications to the control's own map.

#include "platform/backend/Headless.h"
#include "platform/mfc/Afx.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Sends messages to small window classes and checks which handler takes each one, with what
// arguments, and what result returns to the sender. The probe window stores its cracked arguments
// in public fields that the tests compare after each synchronous send. Further classes cover
// derived maps, nested sends that call Default() on a subclassed window, and notifications sent to
// a parent but offered to the child control first. The fixture holds the headless backend for the
// length of a test and creates the top-level windows.
constexpr UINT WM_PROBE = WM_USER + 5;
constexpr UINT WM_OUTER = WM_USER + 10;
constexpr UINT WM_INNER = WM_USER + 11;

// Records what the map's handlers were given.
class ProbeWnd : public CWnd {
public:
    // Returned from OnCreate; setting it to -1 before creation makes the window refuse to be
    // created.
    int createResult = 0;
    std::vector<UINT> seen;
    WPARAM probeW = 0;
    LPARAM probeL = 0;
    CDC* eraseDC = nullptr;
    CWnd* cursorWnd = nullptr;
    UINT cursorHit = 0, cursorMsg = 0;
    // These fields start with values the test messages do not carry, so a handler that never ran
    // cannot pass for one that did.
    CPoint down{-1, -1};
    UINT downFlags = 0;
    short wheelDelta = 0;
    CPoint wheelPt{};
    UINT scrollCode = 99, scrollPos = 0;
    // Starts as a non-null dummy that must never be dereferenced. The test expects null here, and
    // a null start would hide a handler that was not called.
    CScrollBar* scrollBar = reinterpret_cast<CScrollBar*>(1);
    UINT keyChar = 0, keyRep = 0, keyFlags = 0;

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        seen.push_back(WM_GETMINMAXINFO);
        CWnd::OnGetMinMaxInfo(info);
    }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        seen.push_back(WM_NCCREATE);
        return CWnd::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        seen.push_back(WM_CREATE);
        // The base class gets its say first, and its failure is passed on whatever createResult
        // holds.
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        return createResult;
    }
    afx_msg BOOL OnEraseBkgnd(CDC* dc)
    {
        // Keeps only the pointer to the wrapper, so the test looks at it straight after the send,
        // while the DC is still held.
        eraseDC = dc;
        return TRUE;
    }
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT msg)
    {
        cursorWnd = wnd;
        cursorHit = hit;
        cursorMsg = msg;
        return TRUE;
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint pt)
    {
        downFlags = flags;
        down = pt;
    }
    afx_msg BOOL OnMouseWheel(UINT, short delta, CPoint pt)
    {
        wheelDelta = delta;
        wheelPt = pt;
        return TRUE;
    }
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar)
    {
        scrollCode = code;
        scrollPos = pos;
        scrollBar = bar;
    }
    afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags)
    {
        keyChar = ch;
        keyRep = rep;
        keyFlags = flags;
    }
    afx_msg LRESULT OnProbe(WPARAM w, LPARAM l)
    {
        probeW = w;
        probeL = l;
        // An arbitrary value wider than 16 bits, so a result cut short on its way back to
        // SendMessage would show.
        return 0x12345678;
    }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(ProbeWnd, CWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_PROBE, &ProbeWnd::OnProbe)
END_MESSAGE_MAP()
// clang-format on

class MfcMessageMap : public ::testing::Test {
protected:
    // Creates a parentless window of 200 by 150 at (50, 50) and returns its handle, or null when
    // creation fails. The caller keeps ownership of the object, which must outlive its use of the
    // handle.
    HWND CreateTop(CWnd& wnd, DWORD style = WS_POPUP)
    {
        if (!wnd.CreateEx(0, AfxRegisterWndClass(0), L"", style, CRect(50, 50, 250, 200), nullptr, 0))
            return nullptr;
        return wnd.m_hWnd;
    }

    Headless headless;
};

} // namespace

TEST_F(MfcMessageMap, CreateExAttachesBeforeTheFirstMessageAndCracksParameters)
{
    ProbeWnd wnd;
    HWND hwnd = CreateTop(wnd);
    ASSERT_TRUE(hwnd);
    // The map saw the creation messages, so the object was attached in time.
    EXPECT_EQ(wnd.seen, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE}));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);

    // A negative lParam checks that the sign survives the trip through ON_MESSAGE.
    EXPECT_EQ(::SendMessageW(hwnd, WM_PROBE, 7, -9), 0x12345678);
    EXPECT_EQ(wnd.probeW, 7u);
    EXPECT_EQ(wnd.probeL, -9);

    HDC hdc = ::GetDC(hwnd);
    EXPECT_EQ(::SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), TRUE);
    ASSERT_TRUE(wnd.eraseDC);
    // The handler receives a CDC wrapper, so the handles are compared; the wrapper must stand for
    // the same DC that was sent in wParam.
    EXPECT_EQ(wnd.eraseDC->m_hDC, hdc);
    ::ReleaseDC(hwnd, hdc);

    EXPECT_EQ(::SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(wnd.cursorWnd, &wnd) << "the window argument is the permanent object";
    // MAKELPARAM puts the hit code in the low word and the mouse message in the high word, and the
    // handler gets them as separate arguments.
    EXPECT_EQ(wnd.cursorHit, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(wnd.cursorMsg, static_cast<UINT>(WM_MOUSEMOVE));

    // Client coordinates are signed 16-bit values.
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-3, 70));
    // The low word holds -3 as 0xFFFD. Read without a sign it would arrive as 65533.
    EXPECT_EQ(wnd.down, CPoint(-3, 70));
    EXPECT_EQ(wnd.downFlags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));

    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(600, 400));
    // The delta travels in the high word of wParam as 0xFF10, which is 65296 unsigned and -240
    // once read as a short.
    EXPECT_EQ(wnd.wheelDelta, -240);
    // Wheel messages carry screen coordinates and the handler gets them unconverted. With the
    // window at (50, 50), a conversion to client coordinates would have given (550, 350).
    EXPECT_EQ(wnd.wheelPt, CPoint(600, 400));

    // The scroll position is the whole high word.
    ::SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(0, 40000), 0);
    EXPECT_EQ(wnd.scrollCode, 0u);
    // 40000 lies above 32767, so reading the position as a signed word would turn it into -25536.
    EXPECT_EQ(wnd.scrollPos, 40000u);
    // The lParam was 0, as when a window's own scroll bar sends the message, so there is no
    // control to pass.
    EXPECT_EQ(wnd.scrollBar, nullptr);

    ::SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, MAKELPARAM(3, 0x14B));
    EXPECT_EQ(wnd.keyChar, static_cast<UINT>(VK_LEFT));
    // The repeat count is the low word of lParam and the flags are the high word: 3 and 0x14B
    // here.
    EXPECT_EQ(wnd.keyRep, 3u);
    EXPECT_EQ(wnd.keyFlags, 0x14Bu);
}

TEST_F(MfcMessageMap, CreateFailsWhenOnCreateAnswersMinusOne)
{
    ProbeWnd wnd;
    wnd.createResult = -1;
    // OnCreate answers -1, so creation fails and CreateTop returns null.
    EXPECT_FALSE(CreateTop(wnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr) << "the destroyed window is detached";

    // A child's failure leaves the parent alone.
    ProbeWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    ProbeWnd child;
    child.createResult = -1;
    EXPECT_FALSE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 3));
    // The parent has no child left, so the refused window was really destroyed and not merely
    // detached from its object.
    EXPECT_EQ(::GetWindow(parent.m_hWnd, GW_CHILD), nullptr);
    EXPECT_TRUE(::IsWindow(parent.m_hWnd));
}

namespace {

// The two handlers return different numbers, so a result alone tells which entry ran: 1 or 10 from
// here, 2 from the derived class.
class BaseWnd : public CWnd {
protected:
    afx_msg LRESULT OnFirst(WPARAM, LPARAM) { return 1; }
    afx_msg LRESULT OnSecond(WPARAM, LPARAM) { return 10; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_MESSAGE(WM_USER + 1, &BaseWnd::OnFirst)
    ON_MESSAGE(WM_USER + 2, &BaseWnd::OnSecond)
END_MESSAGE_MAP()
// clang-format on

class DerivedWnd : public BaseWnd {
protected:
    // Has a name of its own because the map picks handlers by message number, not by function
    // name; no virtual override is involved.
    afx_msg LRESULT OnFirstAgain(WPARAM, LPARAM) { return 2; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_MESSAGE(WM_USER + 1, &DerivedWnd::OnFirstAgain)
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST_F(MfcMessageMap, DerivedEntriesComeFirstAndBaseEntriesStillServe)
{
    DerivedWnd derived;
    ASSERT_TRUE(CreateTop(derived));
    // Both maps list WM_USER + 1. The derived map is searched first, so 2 comes back and the base
    // handler's 1 does not.
    EXPECT_EQ(derived.SendMessage(WM_USER + 1), 2);
    // The derived map has no entry for this message, so the search moves on to the base map and
    // finds the handler returning 10.
    EXPECT_EQ(derived.SendMessage(WM_USER + 2), 10);
    // Not in any map: the default procedure answers.
    EXPECT_EQ(derived.SendMessage(WM_USER + 3), 0);

    BaseWnd base;
    ASSERT_TRUE(CreateTop(base));
    // The override belongs to the derived map alone; a plain base object still answers 1.
    EXPECT_EQ(base.SendMessage(WM_USER + 1), 1);
}

namespace {

// Sends itself another message while handling one, and hands both to the
// super procedure with Default().
class NestingWnd : public CWnd {
public:
    LRESULT innerDefault = 0;
    LRESULT outerDefault = 0;

protected:
    afx_msg LRESULT OnOuter(WPARAM, LPARAM)
    {
        // Sent before Default() on purpose. The nested message becomes the current one while it is
        // handled, and the outer message has to be current again when this call returns.
        SendMessage(WM_INNER, 21, 22);
        // Default() takes no arguments and works from the current message, so without that
        // restoring it would forward WM_INNER with 21 instead of WM_OUTER with 11.
        outerDefault = Default();
        // Adding 1 separates the handler's own result from the one the super procedure gave.
        return outerDefault + 1;
    }
    afx_msg LRESULT OnInner(WPARAM, LPARAM)
    {
        innerDefault = Default();
        return innerDefault;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(NestingWnd, CWnd)
    ON_MESSAGE(WM_OUTER, &NestingWnd::OnOuter)
    ON_MESSAGE(WM_INNER, &NestingWnd::OnInner)
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST_F(MfcMessageMap, DefaultReachesTheSuperProcedureWithTheCurrentMessageInsideNestedSends)
{
    MessageRecorder rec;
    // The recorder's window stands in for an existing control. Its callback builds the answer from
    // message and wParam, so each result shows exactly which message the procedure was given.
    HWND control = rec.Create(WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0, 0,
                              [](HWND, UINT msg, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                                  if (msg == WM_OUTER || msg == WM_INNER)
                                      return static_cast<LRESULT>(msg * 1000 + w);
                                  // An empty optional means the callback offers no answer of its
                                  // own for this message.
                                  return std::nullopt;
                              });
    NestingWnd wnd;
    // From here on the recorder's procedure is the super procedure that Default() reaches.
    ASSERT_TRUE(wnd.SubclassWindow(control));
    // Drops what was logged during creation and subclassing, so that the log below starts with the
    // first send.
    rec.Clear();

    // WM_OUTER is 1034, so the super procedure answers 1034 * 1000 + 11 = 1034011, and OnOuter
    // returns 1034012.
    EXPECT_EQ(::SendMessageW(control, WM_OUTER, 11, 12), static_cast<LRESULT>(WM_OUTER * 1000 + 11 + 1));
    // WM_INNER is 1035, which gives 1035021 with the nested wParam of 21.
    EXPECT_EQ(wnd.innerDefault, static_cast<LRESULT>(WM_INNER * 1000 + 21));
    EXPECT_EQ(wnd.outerDefault, static_cast<LRESULT>(WM_OUTER * 1000 + 11));
    // The super procedure saw each message once, the inner one first, with
    // its own parameters.
    auto log = rec.Log();
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const auto& r : log)
        if (r.message == WM_OUTER || r.message == WM_INNER)
            seen.emplace_back(r.message, r.wParam);
    // WM_INNER comes first because OnOuter sends it before calling Default() for itself.
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_INNER, 21}, {WM_OUTER, 11}}));
    // Messages the map does not handle reach the super procedure unchanged.
    ::SendMessageW(control, WM_USER + 77, 5, 6);
    EXPECT_EQ(rec.Count(control, WM_USER + 77), 1);
    // The current message must be cleared once the outermost send returns, not left pointing at
    // the last one handled.
    EXPECT_EQ(AfxGetCurrentMessage(), nullptr) << "nothing is current outside a message";
}

// --- reflection --------------------------------------------------------------------------

namespace {

constexpr int kLabelId = 40;
constexpr int kOtherId = 41;

// A control that colours itself (the reflected WM_CTLCOLOR) and takes its own
// click notification.
class SelfColouringLabel : public CWnd {
public:
    // A borrowed handle: the test's CBrush owns it and has to outlive the sends. Null means that
    // the control declines to choose a colour.
    HBRUSH brush = nullptr;
    // 99 marks that the control has not been asked; the test sets it again to prove that a later
    // message never arrived.
    UINT ctlColorKind = 99;
    HDC ctlColorDC = nullptr;
    int clicks = 0;
    // Turns the double-click handler's answer into FALSE, which passes the notification on to the
    // parent.
    BOOL letParentSee = FALSE;
    int doubleClicks = 0;

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT kind)
    {
        ctlColorKind = kind;
        ctlColorDC = dc ? dc->m_hDC : nullptr;
        return brush;
    }
    // Returns nothing, so a plain reflected entry cannot decline: once it has run, the
    // notification counts as handled.
    afx_msg void OnClicked() { ++clicks; }
    afx_msg BOOL OnDoubleClicked()
    {
        ++doubleClicks;
        // TRUE stops the notification here, and FALSE lets the parent's own map have it too.
        return letParentSee ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(SelfColouringLabel, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT(STN_CLICKED, &SelfColouringLabel::OnClicked)
    ON_CONTROL_REFLECT_EX(STN_DBLCLK, &SelfColouringLabel::OnDoubleClicked)
END_MESSAGE_MAP()
// clang-format on

// A parent that paints dialogs itself and otherwise relies on the default
// colour handling, as the setting pages do.
class ColouringParent : public CWnd {
public:
    // Also borrowed; the brush object in the test keeps ownership.
    HBRUSH dialogBrush = nullptr;
    std::vector<std::pair<UINT, UINT>> commands; // (id, code) reaching the parent
    int ownerDraws = 0;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
    {
        // Only the dialog kind is answered here. Other kinds go to the base handler, so the
        // parent's entry does not keep the label from supplying its brush.
        if (kind == CTLCOLOR_DLG)
            return dialogBrush;
        return CWnd::OnCtlColor(dc, wnd, kind);
    }
    // The command handlers take no arguments, so each one records the id and code that its map
    // entry stands for.
    afx_msg void OnLabelClicked() { commands.emplace_back(kLabelId, STN_CLICKED); }
    afx_msg void OnLabelDouble() { commands.emplace_back(kLabelId, STN_DBLCLK); }
    afx_msg void OnOtherClicked() { commands.emplace_back(kOtherId, BN_CLICKED); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(ColouringParent, CWnd)
    ON_WM_CTLCOLOR()
    ON_STN_CLICKED(kLabelId, &ColouringParent::OnLabelClicked)
    ON_CONTROL(STN_DBLCLK, kLabelId, &ColouringParent::OnLabelDouble)
    ON_BN_CLICKED(kOtherId, &ColouringParent::OnOtherClicked)
END_MESSAGE_MAP()
// clang-format on

// An owner-drawn control takes WM_DRAWITEM through reflection, the way the
// framework's button routes it to DrawItem.
class OwnerDrawn : public CWnd {
public:
    int draws = 0;
    UINT lastItemState = 0;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // Other notifications keep the base class behaviour, so map entries for reflected messages
        // would still work in a class derived from this one.
        if (message != WM_DRAWITEM)
            return CWnd::OnChildNotify(message, wParam, lParam, result);
        ++draws;
        // The structure belongs to the sender and need not outlive the call, so the state is
        // copied rather than the pointer kept.
        lastItemState = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->itemState;
        // TRUE reports the message as handled, which ends the routing here.
        return TRUE;
    }
};

} // namespace

TEST_F(MfcMessageMap, CtlColorIsOfferedToTheControlFirst)
{
    ColouringParent parent;
    ASSERT_TRUE(CreateTop(parent));
    SelfColouringLabel label;
    ASSERT_TRUE(label.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 40, 20), &parent, kLabelId));
    CBrush own(RGB(1, 2, 3));
    CBrush dialog(RGB(9, 9, 9));
    // Stores the raw handle only; dialog stays the owner and is still in scope for the sends
    // below.
    parent.dialogBrush = dialog;
    HDC hdc = ::GetDC(label.m_hWnd);

    label.brush = own;
    // The message goes to the parent, as a real control would send it, with the control's handle
    // in lParam. The label's brush must come back as the parent's result.
    EXPECT_EQ(::SendMessageW(parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                             reinterpret_cast<LPARAM>(label.m_hWnd)),
              reinterpret_cast<LRESULT>(static_cast<HBRUSH>(own)));
    EXPECT_EQ(label.ctlColorKind, static_cast<UINT>(CTLCOLOR_STATIC));
    EXPECT_EQ(label.ctlColorDC, hdc);

    // A control that answers NULL leaves the colours to the parent's default.
    label.brush = nullptr;
    // The expected value comes from calling DefWindowProcW with the same arguments, so no
    // particular system brush is assumed.
    EXPECT_EQ(::SendMessageW(parent.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc),
                             reinterpret_cast<LPARAM>(label.m_hWnd)),
              ::DefWindowProcW(parent.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc),
                               reinterpret_cast<LPARAM>(label.m_hWnd)));
    // The control was asked even though it declined, and the kind followed the message: edit this
    // time, static before.
    EXPECT_EQ(label.ctlColorKind, static_cast<UINT>(CTLCOLOR_EDIT));

    // The parent's own kinds never reach a control.
    label.ctlColorKind = 99;
    // The lParam names the parent itself, and OnCtlColor returns dialogBrush without calling the
    // base handler.
    EXPECT_EQ(::SendMessageW(parent.m_hWnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc),
                             reinterpret_cast<LPARAM>(parent.m_hWnd)),
              reinterpret_cast<LRESULT>(static_cast<HBRUSH>(dialog)));
    // Still the marker value, so the label was not asked.
    EXPECT_EQ(label.ctlColorKind, 99u);
    ::ReleaseDC(label.m_hWnd, hdc);
}

TEST_F(MfcMessageMap, CommandNotificationsGoToTheControlBeforeTheParent)
{
    ColouringParent parent;
    ASSERT_TRUE(CreateTop(parent));
    SelfColouringLabel label;
    ASSERT_TRUE(label.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 40, 20), &parent, kLabelId));
    MessageRecorder rec;
    // Made by the recorder and never attached to a CWnd, so this child has no message map that
    // could take a reflected notification.
    HWND other = rec.Create(WS_CHILD | WS_VISIBLE, RECT{50, 0, 90, 20}, parent.m_hWnd, kOtherId);

    // STN_CLICKED and BN_CLICKED share code 0: the control's reflected entry
    // takes it and the parent's entry for the id stays silent.
    ::SendMessageW(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(kLabelId, STN_CLICKED), reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(label.clicks, 1);
    EXPECT_TRUE(parent.commands.empty());

    // A control without an object of its own: the parent's entry handles it.
    ::SendMessageW(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(kOtherId, BN_CLICKED), reinterpret_cast<LPARAM>(other));
    // With nobody to take it first, the notification is matched by id and code in the parent's
    // map, and the entry runs once.
    EXPECT_EQ(parent.commands, (std::vector<std::pair<UINT, UINT>>{{kOtherId, BN_CLICKED}}));

    // An _EX reflection answering FALSE lets the parent see it as well.
    parent.commands.clear();
    ::SendMessageW(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(kLabelId, STN_DBLCLK), reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(label.doubleClicks, 1);
    // letParentSee is still FALSE, so the handler answered TRUE and the parent's entry for the
    // same code did not run.
    EXPECT_TRUE(parent.commands.empty());
    label.letParentSee = TRUE;
    ::SendMessageW(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(kLabelId, STN_DBLCLK), reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(label.doubleClicks, 2);
    // The same message now reaches both: the label's count rises from 1 to 2, and the parent
    // records its first entry since the clear.
    EXPECT_EQ(parent.commands, (std::vector<std::pair<UINT, UINT>>{{kLabelId, STN_DBLCLK}}));
}

TEST_F(MfcMessageMap, DrawItemReachesTheOwnerDrawnControl)
{
    ColouringParent parent;
    ASSERT_TRUE(CreateTop(parent));
    OwnerDrawn button;
    ASSERT_TRUE(button.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 7));
    // Filled in by hand instead of waiting for a real paint. It leaves hDC null, which does no
    // harm because OnChildNotify reads itemState and nothing else.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 7;
    dis.itemState = ODS_SELECTED;
    // Names the control the item belongs to; the message itself is sent to the parent.
    dis.hwndItem = button.m_hWnd;
    ::SendMessageW(parent.m_hWnd, WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&dis));
    // ColouringParent has no entry for WM_DRAWITEM, so the default handling must have passed it to
    // the button, exactly once.
    EXPECT_EQ(button.draws, 1);
    EXPECT_EQ(button.lastItemState, static_cast<UINT>(ODS_SELECTED));
}
