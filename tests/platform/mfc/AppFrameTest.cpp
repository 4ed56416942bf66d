// The application object, its pump and the frame window.

#include "platform/backend/Headless.h"
#include "platform/mfc/Afx.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;

namespace {

// Runs the application object, its message pump and its frame window on a headless backend, with
// small subclasses that count calls and record the route of messages. Tests post or send messages
// to real window handles, let the pump or the window procedure deliver them, and then read the
// counters. A global count of live frames is shared by the tests and is expected back at zero, so
// a test that creates a frame must also end its window.
class TestApp : public CWinApp {
public:
    int aboutCalls = 0;
    void UseKey(LPCWSTR key) { SetRegistryKey(key); }

protected:
    afx_msg void OnAppAbout() { ++aboutCalls; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &TestApp::OnAppAbout)
END_MESSAGE_MAP()
// clang-format on

int g_liveFrames = 0;

class TestFrame : public CFrameWnd {
public:
    // Counting here and in the destructor lets a test prove that a frame was deleted without
    // touching its pointer, which dangles once the window is gone.
    TestFrame() { ++g_liveFrames; }
    ~TestFrame() override { --g_liveFrames; }
    std::vector<UINT>* pretranslated = nullptr;
    bool eat = false;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        // The mark 0xF0 stands for the frame in the trail. Messages below WM_USER are left out, so
        // system traffic cannot disturb the expected order.
        if (pretranslated && msg->message >= WM_USER)
            pretranslated->push_back(0xF0);
        return eat;
    }
};

class RecordingChild : public CWnd {
public:
    std::vector<UINT>* pretranslated = nullptr;
    int handled = 0;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        // The vector pointer is not checked for null here, unlike in the frame, so a test must set
        // it before pumping a message of WM_USER or above.
        if (msg->message >= WM_USER)
            pretranslated->push_back(0xC0);
        // FALSE lets the message travel on to the parent and, if nobody eats it, to the handler.
        return FALSE;
    }

protected:
    afx_msg LRESULT OnPosted(WPARAM, LPARAM)
    {
        ++handled;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(RecordingChild, CWnd)
    ON_MESSAGE(WM_USER + 3, &RecordingChild::OnPosted)
END_MESSAGE_MAP()
// clang-format on

class MfcApp : public ::testing::Test {
protected:
    // The frame must live on the heap because it deletes itself with its window. Callers end it by
    // destroying or closing the window and do not delete it.
    TestFrame* CreateFrame()
    {
        auto* frame = new TestFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                             nullptr, 0))
            return nullptr;
        return frame;
    }

    // Declared before the application so that the backend is constructed first and destroyed last.
    Headless headless;
    TestApp app;
};

} // namespace

TEST_F(MfcApp, ClosingTheMainFrameDeletesItAndEndsRun)
{
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    TestFrame* frame = CreateFrame();
    ASSERT_TRUE(frame);
    // The framework's frame preparation adds the client edge.
    EXPECT_TRUE(frame->GetExStyle() & WS_EX_CLIENTEDGE);
    app.m_pMainWnd = frame;
    EXPECT_EQ(AfxGetMainWnd(), frame);
    // The handle is copied now because the frame object no longer exists when Run returns.
    HWND hwnd = frame->m_hWnd;

    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(g_liveFrames, 0) << "the frame deletes itself with its window";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.m_msgCur.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(MfcApp, CommandsReachTheApplicationThroughTheFrame)
{
    TestFrame* frame = CreateFrame();
    ASSERT_TRUE(frame);
    ::SendMessageW(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, 0), 0);
    EXPECT_EQ(app.aboutCalls, 1);
    AFX_CMDHANDLERINFO info{nullptr};
    // Passing an info structure turns the call into a query: the target is filled in and the count
    // stays at 1 from the message sent above.
    EXPECT_TRUE(frame->OnCmdMsg(ID_APP_ABOUT, 0, nullptr, &info));
    EXPECT_EQ(info.pTarget, &app);
    EXPECT_EQ(app.aboutCalls, 1) << "a query does not run the handler";
    EXPECT_FALSE(frame->OnCmdMsg(ID_APP_ABOUT + 1, 0, nullptr, nullptr));
    frame->DestroyWindow();
    EXPECT_EQ(g_liveFrames, 0);
}

TEST_F(MfcApp, PreTranslateRunsFromTheTargetUpToTheMainWindow)
{
    std::vector<UINT> trail;
    TestFrame* frame = CreateFrame();
    ASSERT_TRUE(frame);
    frame->pretranslated = &trail;
    app.m_pMainWnd = frame;
    RecordingChild child;
    child.pretranslated = &trail;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 20, 20), frame, 1));

    ::PostMessageW(child.m_hWnd, WM_USER + 3, 0, 0);
    ASSERT_TRUE(app.PumpMessage());
    // The child is asked first and its parent frame second. Both return FALSE, so the message is
    // then dispatched and handled once.
    EXPECT_EQ(trail, (std::vector<UINT>{0xC0, 0xF0}));
    EXPECT_EQ(child.handled, 1);

    // The frame eats it: the child's handler never runs.
    trail.clear();
    frame->eat = true;
    ::PostMessageW(child.m_hWnd, WM_USER + 3, 0, 0);
    ASSERT_TRUE(app.PumpMessage());
    EXPECT_EQ(trail, (std::vector<UINT>{0xC0, 0xF0}));
    EXPECT_EQ(child.handled, 1);

    // A pop-up outside the frame's tree still passes the main window.
    trail.clear();
    frame->eat = false;
    RecordingChild popup;
    popup.pretranslated = &trail;
    // With no parent, walking up from the pop-up cannot meet the frame. The 0xF0 in the trail
    // therefore comes from the separate call on the main window.
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
    ::PostMessageW(popup.m_hWnd, WM_USER + 3, 0, 0);
    ASSERT_TRUE(app.PumpMessage());
    EXPECT_EQ(trail, (std::vector<UINT>{0xC0, 0xF0}));
    EXPECT_EQ(popup.handled, 1);

    // The child and the pop-up are stack objects, so their windows are closed while the objects
    // are still alive. The frame goes last and frees itself.
    child.DestroyWindow();
    popup.DestroyWindow();
    frame->DestroyWindow();
    EXPECT_EQ(g_liveFrames, 0);
}

TEST_F(MfcApp, IdleFreesTemporariesAndTheServicesAnswer)
{
    // The argument is the idle pass number: pass 0 asks for another, pass 1 reports that nothing
    // is left to do.
    EXPECT_TRUE(app.OnIdle(0)) << "the first idle pass asks for more";
    EXPECT_FALSE(app.OnIdle(1));

    app.UseKey(L"应用程序向导生成的本地应用程序");
    EXPECT_STREQ(app.m_pszRegistryKey, L"应用程序向导生成的本地应用程序");
    EXPECT_TRUE(app.m_pszAppName && app.m_pszAppName[0]) << "named after the executable";
    EXPECT_TRUE(AfxOleInit());
    EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleW(nullptr));

    LPCWSTR a = AfxRegisterWndClass(CS_DBLCLKS);
    LPCWSTR b = AfxRegisterWndClass(CS_DBLCLKS);
    LPCWSTR c = AfxRegisterWndClass(CS_HREDRAW);
    ASSERT_TRUE(a && c);
    // This compares pointers, not text: equal arguments must give back the same stored name. The
    // check below compares the characters.
    EXPECT_EQ(a, b) << "one class per set of arguments";
    EXPECT_STRNE(a, c);
    WNDCLASSW info{};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), a, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));

    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = L"VeltranoMfcTestClass";
    EXPECT_TRUE(AfxRegisterClass(&wc));
    // The plain Windows call fails for a name already registered; this wrapper reports success, so
    // callers may register repeatedly.
    EXPECT_TRUE(AfxRegisterClass(&wc)) << "a class registered before is fine";
    ::UnregisterClassW(L"VeltranoMfcTestClass", AfxGetInstanceHandle());

    // Without a message-box handler a message box fails.
    EXPECT_EQ(AfxMessageBox(L"x"), 0);
    // Static because the handler is a plain function pointer: its lambda can capture nothing, but
    // may use static variables.
    static std::wstring seenCaption;
    AfxSetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR caption, UINT) -> int {
        seenCaption = caption;
        return IDOK;
    });
    EXPECT_EQ(AfxMessageBox(L"hello", MB_ICONEXCLAMATION), IDOK);
    // No caption is passed to the message box, so the application name is filled in.
    EXPECT_EQ(seenCaption, std::wstring(app.m_pszAppName));
    // The handler is global and would otherwise stay in place for later tests.
    AfxSetMessageBoxHandler(nullptr);
}

namespace {

// InitInstance makes its main window and then fails.
class FailingApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        auto* frame = new TestFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0))
            return FALSE;
        // Stored before failing, so that the start-up code has a window to destroy.
        m_pMainWnd = frame;
        return FALSE;
    }
    int Run() override
    {
        ran = true;
        // A value other than the expected 0, so a pump run by mistake could also show in the exit
        // code.
        return 5;
    }
    bool ran = false;
};

} // namespace

TEST(MfcAppStart, FailedInitInstanceDestroysTheMainWindowAndSkipsThePump)
{
    Headless headless;
    // Must come before the application object is constructed, since constructing it is what makes
    // it known to the framework.
    EXPECT_EQ(AfxWinMain(), -1) << "no application object";
    FailingApp app;
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_FALSE(app.ran);
    EXPECT_EQ(g_liveFrames, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

namespace {

class RuntimeProbe : public CWnd {
    DECLARE_DYNAMIC(RuntimeProbe)
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(RuntimeProbe, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(RuntimeProbe, CWnd)
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST(MfcRuntimeClass, ClassesKnowTheirBasesAndDynCreateMakesObjects)
{
    RuntimeProbe probe;
    EXPECT_STREQ(probe.GetRuntimeClass()->m_lpszClassName, "RuntimeProbe");
    EXPECT_TRUE(probe.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(probe.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(probe.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_EQ(RUNTIME_CLASS(RuntimeProbe)->CreateObject(), nullptr) << "not DECLARE_DYNCREATE";

    CObject* made = RUNTIME_CLASS(CFrameWnd)->CreateObject();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    // Deleted by hand because no window was created for it, and a frame only deletes itself along
    // with its window.
    delete made;
    EXPECT_EQ(g_liveFrames, 0);
}
