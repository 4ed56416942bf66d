// Dialogs: creation through the template builder, OnInitDialog and data
// exchange, the modal loop and the OK and Cancel defaults.

#include "platform/backend/Headless.h"
#include "platform/mfc/Afx.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Exercises modeless and modal dialogs through a small template builder installed as a global
// hook. Creating a dialog calls the builder, which makes the window, adds one edit-like control
// and sends WM_INITDIALOG; that reaches the page's OnInitDialog, whose base version runs the data
// exchange and binds the control. The page records each step and can post commands to itself,
// which is how a modal loop gets its input without a user. The fixture must set the shared globals
// before any dialog is built.
constexpr int kEditId = 1001;

// Points at the recorder of the running fixture. The builder uses it without a null check, so the
// builder works only inside a fixture test.
MessageRecorder* g_controls = nullptr;
std::vector<UINT> g_built; // template ids the builder was asked for

// Forwards messages to the dialog procedure kept in the window's extra bytes. Messages sent during
// window creation arrive before the builder has stored it, find null there and get default
// handling.
LRESULT CALLBACK TestDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto proc = reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    if (proc) {
        INT_PTR r = proc(hwnd, msg, wParam, lParam);
        // For WM_INITDIALOG the returned value is itself the answer. For other messages nonzero
        // only means "handled", and the real result is read from the DWLP_MSGRESULT slot.
        if (msg == WM_INITDIALOG)
            return r;
        if (r)
            return ::GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A dialog manager in small: the dialog window, one edit-like control, then
// WM_INITDIALOG.
HWND TestBuilder(UINT id, HWND parent, DLGPROC dialogProc, LPARAM initParam, bool modal)
{
    g_built.push_back(id);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TestDialogProc;
    // Reserves the extra bytes behind the DWLP_ slots; without them the dialog procedure could not
    // be stored.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = L"VeltranoTestDialog";
    // Runs for each dialog built, relying on repeated registration being accepted.
    AfxRegisterClass(&wc);
    // Only a modeless dialog with a parent becomes a child. A modal one must be a pop-up, because
    // its owner is disabled while it runs and a child of a disabled window would get no mouse or
    // keyboard input.
    const DWORD style = (parent && !modal) ? WS_CHILD : WS_POPUP;
    HWND dialog = ::CreateWindowExW(0, wc.lpszClassName, L"", style, 0, 0, 483, 286, parent, nullptr, nullptr, nullptr);
    if (!dialog)
        return nullptr;
    ::SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
    // The control has to exist before WM_INITDIALOG is sent, since the data exchange looks it up
    // by id during that message.
    g_controls->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 100, 30}, dialog, kEditId);
    ::SendMessageW(dialog, WM_INITDIALOG, 0, initParam);
    // Handlers run by WM_INITDIALOG may have destroyed the window, so the handle is checked before
    // it is returned.
    return ::IsWindow(dialog) ? dialog : nullptr;
}

class BoundEdit : public CWnd {
public:
    int preSubclassCalls = 0;

protected:
    void PreSubclassWindow() override { ++preSubclassCalls; }
};

class TestPage : public CDialog {
public:
    explicit TestPage(UINT id = 276) : CDialog(id) {}

    BoundEdit edit;
    int exchanges = 0;
    std::vector<BOOL> saveFlags;
    int bindId = kEditId;
    // Starts as -1, neither TRUE nor FALSE, so a test can tell that OnInitDialog never ran.
    BOOL initResult = -1;
    // Commands posted to itself during OnInitDialog.
    std::vector<UINT> postOnInit;
    bool endInInit = false;
    bool emptyOk = false;
    HWND ownerAtInit = nullptr;
    BOOL ownerEnabledAtInit = TRUE;

    BOOL OnInitDialog() override
    {
        // The base call comes first because it runs the exchange that binds the edit control.
        initResult = CDialog::OnInitDialog();
        ownerAtInit = ::GetParent(m_hWnd);
        ownerEnabledAtInit = ownerAtInit ? ::IsWindowEnabled(ownerAtInit) : TRUE;
        // Posted rather than sent: the commands wait in the queue until OnInitDialog has returned
        // and a message loop picks them up in order.
        for (UINT id : postOnInit)
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        if (endInInit)
            EndDialog(42);
        return initResult;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        ++exchanges;
        saveFlags.push_back(pDX->m_bSaveAndValidate);
        DDX_Control(pDX, bindId, edit);
    }
    void OnOK() override
    {
        // Skipping the base call leaves the dialog open, since the base version is what saves the
        // data and ends it.
        if (!emptyOk)
            CDialog::OnOK();
    }
};

class MfcDialog : public ::testing::Test {
protected:
    // The builder hook is process-wide, so it is installed here and removed in the destructor. The
    // id list is cleared because it outlives a single test.
    MfcDialog()
    {
        g_controls = &controls;
        g_built.clear();
        AfxSetDialogTemplateBuilder(&TestBuilder);
    }
    ~MfcDialog() override { AfxSetDialogTemplateBuilder(nullptr); }

    Headless headless;
    MessageRecorder controls;
};

} // namespace

TEST_F(MfcDialog, ModelessCreateRunsOnInitDialogAndBindsTheControlOnce)
{
    MessageRecorder rec;
    HWND host = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400});
    TestPage page;
    ASSERT_TRUE(page.Create(242, CWnd::FromHandle(host)));
    // The page was constructed with 276, so 242 can only have come from the Create call.
    EXPECT_EQ(g_built, (std::vector<UINT>{242})) << "Create takes its own template id";
    EXPECT_EQ(page.initResult, TRUE);
    EXPECT_EQ(page.saveFlags, (std::vector<BOOL>{FALSE}));
    ASSERT_TRUE(page.edit.m_hWnd);
    EXPECT_EQ(page.edit.m_hWnd, ::GetDlgItem(page.m_hWnd, kEditId));
    // Pointer equality shows that the lookup returns the bound member itself, not a temporary
    // wrapper for the same window.
    EXPECT_EQ(page.GetDlgItem(kEditId), &page.edit);
    EXPECT_EQ(page.edit.preSubclassCalls, 1);
    EXPECT_EQ(::GetParent(page.m_hWnd), host);

    // Exchanging again does not subclass twice.
    EXPECT_TRUE(page.UpdateData(FALSE));
    EXPECT_TRUE(page.UpdateData(TRUE));
    EXPECT_EQ(page.edit.preSubclassCalls, 1);

    // Enter and Escape arrive as IDOK and IDCANCEL; on a modeless dialog they
    // only hide it.
    page.ShowWindow(SW_SHOW);
    ::SendMessageW(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_FALSE(page.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
}

TEST_F(MfcDialog, AMissingControlFailsTheExchangeAndChangesNothing)
{
    TestPage page;
    page.bindId = 4242;
    ASSERT_TRUE(page.Create(276, nullptr));
    // The dialog is still created when its exchange fails; only the binding is absent.
    EXPECT_EQ(page.edit.m_hWnd, nullptr);
    EXPECT_FALSE(page.UpdateData(FALSE));

    // A control owned by another object is not taken over.
    TestPage other;
    ASSERT_TRUE(other.Create(276, nullptr));
    BoundEdit thief;
    // The control with this id exists, but is already bound to the other page's member, so the
    // exchange fails and the first binding survives.
    CDataExchange dx(&other, FALSE);
    DDX_Control(&dx, kEditId, thief);
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(thief.m_hWnd, nullptr);
    EXPECT_EQ(other.GetDlgItem(kEditId), &other.edit);
}

TEST_F(MfcDialog, DoModalRunsUntilEndDialogWithTheOwnerDisabled)
{
    MessageRecorder rec;
    HWND owner = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400});
    TestPage dlg(100);
    dlg.m_pParentWnd = CWnd::FromHandle(owner);
    dlg.postOnInit = {IDOK};
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.ownerAtInit, owner);
    EXPECT_FALSE(dlg.ownerEnabledAtInit) << "the owner is disabled while the dialog runs";
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the dialog window is destroyed afterwards";
    // FALSE is the load during OnInitDialog, TRUE the save made by OnOK.
    EXPECT_EQ(dlg.saveFlags, (std::vector<BOOL>{FALSE, TRUE})) << "OnOK saves before it ends";

    // A page's empty OnOK keeps Enter from closing it; Cancel still ends it.
    TestPage page(100);
    page.emptyOk = true;
    // The first command reaches the empty OnOK and changes nothing, so the loop goes on to the
    // second, which ends it.
    page.postOnInit = {IDOK, IDCANCEL};
    EXPECT_EQ(page.DoModal(), IDCANCEL);

    // Ending during OnInitDialog skips the loop.
    TestPage quick(100);
    quick.endInInit = true;
    EXPECT_EQ(quick.DoModal(), 42);
}

TEST_F(MfcDialog, TheModalLoopServesOtherWindowsAndPassesQuitOn)
{
    // Another window's timer and posted messages run while the dialog is up.
    MessageRecorder rec;
    HWND other = rec.Create(WS_POPUP, RECT{0, 0, 10, 10});
    // Static because a member function of a local struct cannot use the automatic variables of the
    // enclosing function.
    static HWND s_other;
    s_other = other;
    struct TimedPage : TestPage {
        BOOL OnInitDialog() override
        {
            ::PostMessageW(s_other, WM_USER + 8, 0, 0);
            ::PostQuitMessage(3);
            return TestPage::OnInitDialog();
        }
    } page;
    page.m_nIDTemplate = 100;
    // The quit is already pending when the loop starts, yet the message for the other window still
    // arrives, because Windows delivers WM_QUIT only after the posted messages. The -1 differs
    // from both IDOK and IDCANCEL.
    EXPECT_EQ(page.DoModal(), -1) << "a quit ends the dialog without a result";
    EXPECT_EQ(rec.Count(other, WM_USER + 8), 1);
    // The quit is there again for the outer loop.
    MSG msg{};
    // Taking the quit out of the queue also keeps it from ending a later loop. The exit code 3
    // must have survived being passed on.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(MfcDialogFallback, WithoutABuilderAnEmptyDialogWindowStandsIn)
{
    Headless headless;
    AfxSetDialogTemplateBuilder(nullptr);
    struct Page : CDialog {
        int inits = 0;
        BOOL OnInitDialog() override
        {
            ++inits;
            return CDialog::OnInitDialog();
        }
    } page;
    ASSERT_TRUE(page.Create(276, nullptr));
    EXPECT_EQ(page.inits, 1);
    CRect rect;
    page.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(kFallbackDialogSize));
    EXPECT_EQ(::GetWindow(page.m_hWnd, GW_CHILD), nullptr);
    // WM_CLOSE is a cancel, which hides a modeless dialog.
    page.ShowWindow(SW_SHOW);
    ::SendMessageW(page.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(page.IsWindowVisible());
}

TEST_F(MfcDialog, DialogKeysGoThroughTheFilterAndTabStopsCycle)
{
    TestPage page;
    ASSERT_TRUE(page.Create(276, nullptr));
    HWND edit = page.edit.m_hWnd;
    HWND second = controls.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 40, 100, 60}, page.m_hWnd, 1002);
    controls.Create(WS_CHILD | WS_VISIBLE, RECT{10, 70, 100, 90}, page.m_hWnd, 1003); // no tab stop
    ASSERT_TRUE(page.GetNextDlgTabItem(&page.edit));
    EXPECT_EQ(page.GetNextDlgTabItem(&page.edit)->m_hWnd, second);
    EXPECT_EQ(page.GetNextDlgTabItem(CWnd::FromHandle(second))->m_hWnd, edit) << "the order wraps";
    // With two tab stops, going back from the first wraps to the second. The third control lacks
    // WS_TABSTOP and is skipped in both directions.
    EXPECT_EQ(page.GetNextDlgTabItem(&page.edit, TRUE)->m_hWnd, second);

    // Static storage lets the lambda, which must convert to a plain function pointer, reach the
    // list; clearing it keeps a repeated run independent.
    static std::vector<UINT> filtered;
    filtered.clear();
    AfxSetDialogMessageFilter([](HWND, MSG* msg) -> BOOL {
        filtered.push_back(msg->message);
        return msg->message == WM_KEYDOWN;
    });
    MSG key{edit, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(page.PreTranslateMessage(&key));
    MSG other{edit, WM_USER + 1, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(page.PreTranslateMessage(&other)) << "only keyboard and mouse input is filtered";
    MessageRecorder rec;
    HWND outside = rec.Create(WS_POPUP, RECT{0, 0, 10, 10});
    MSG foreign{outside, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(page.PreTranslateMessage(&foreign)) << "nor input for windows outside the dialog";
    // One entry for three calls: the other two messages were turned away before the filter was
    // asked.
    EXPECT_EQ(filtered, (std::vector<UINT>{WM_KEYDOWN}));
    AfxSetDialogMessageFilter(nullptr);
    EXPECT_FALSE(page.PreTranslateMessage(&key));
}

namespace {

// A panel that creates a sub-panel inside its own OnInitDialog, and a dialog
// that runs another modal dialog from inside its modal loop.
class PanelWithSub : public TestPage {
public:
    explicit PanelWithSub(UINT id) : TestPage(id) {}
    TestPage sub{244};
    BOOL subCreated = FALSE;
    BOOL OnInitDialog() override
    {
        TestPage::OnInitDialog();
        subCreated = sub.Create(244, this);
        return TRUE;
    }
};

class OuterModal : public TestPage {
public:
    explicit OuterModal(UINT id) : TestPage(id) {}
    INT_PTR innerResult = 0;
    BOOL OnInitDialog() override
    {
        TestPage::OnInitDialog();
        // Posted so that the inner dialog starts from the outer modal loop, after OnInitDialog has
        // returned.
        PostMessage(WM_USER + 20);
        return TRUE;
    }

protected:
    afx_msg LRESULT OnRunInner(WPARAM, LPARAM)
    {
        // The inner dialog lives on this handler's stack, and DoModal returns only once its own
        // loop has ended. Its cancel leaves the outer dialog running, which is why EndDialog is
        // called afterwards for the outer one.
        TestPage inner(101);
        inner.postOnInit = {IDCANCEL};
        innerResult = inner.DoModal();
        EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(OuterModal, TestPage)
    ON_MESSAGE(WM_USER + 20, &OuterModal::OnRunInner)
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST_F(MfcDialog, DialogsNestInsideOnInitDialogAndModalLoopsNest)
{
    struct Page : TestPage {
        PanelWithSub panel{243};
        BOOL panelCreated = FALSE;
        BOOL OnInitDialog() override
        {
            TestPage::OnInitDialog();
            panelCreated = panel.Create(243, this);
            return TRUE;
        }
    } page;
    ASSERT_TRUE(page.Create(246, nullptr));
    EXPECT_TRUE(page.panelCreated);
    EXPECT_TRUE(page.panel.subCreated);
    // The builder notes an id before it sends WM_INITDIALOG, and each nested Create runs inside
    // that message, so the ids appear from the outermost dialog inwards.
    EXPECT_EQ(g_built, (std::vector<UINT>{246, 243, 244}));
    EXPECT_EQ(::GetParent(page.panel.m_hWnd), page.m_hWnd);
    EXPECT_EQ(::GetParent(page.panel.sub.m_hWnd), page.panel.m_hWnd);
    // Each bound its own control.
    EXPECT_EQ(page.GetDlgItem(kEditId), &page.edit);
    // All three dialogs use the same control id, so each lookup must stay within its own dialog's
    // children.
    EXPECT_EQ(page.panel.GetDlgItem(kEditId), &page.panel.edit);
    EXPECT_EQ(page.panel.sub.GetDlgItem(kEditId), &page.panel.sub.edit);

    OuterModal outer(100);
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(outer.innerResult, IDCANCEL);
}
