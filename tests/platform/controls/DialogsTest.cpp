// The dialog manager: templates and dialog units, creation order and
// WM_INITDIALOG, focus rules, tab order and the dialog keys, modal dialogs,
// the class library's CDialog over it, and a look at every control kind.

#include "platform/mfc/AfxCtrl.h"
#include "resources/dialogs/ProgramTables.h"
#include "tests/platform/controls/ControlsFixture.h"
#include "tests/support/PngDump.h"

#include <optional>

namespace {

// Shared between a test and RecordingProc. The test sets answer and endOnCommand beforehand to
// steer the procedure, which fills in the other fields for the test to read.
struct InitRecord {
    // Stays -1 if WM_INITDIALOG never arrives, which differs from a dialog that had no controls,
    // 0.
    int controlsAtInit = -1;
    HWND firstTabStop = nullptr;
    LPARAM param = 0;
    // TRUE lets the dialog manager give the focus to the control named in wParam; FALSE would mean
    // that the procedure has placed it itself.
    INT_PTR answer = TRUE;
    std::vector<int> commands;
    bool endOnCommand = false;
};
// A dialog procedure carries no context of its own, so the running test's record is reached
// through this pointer. DialogsTest sets it in SetUp and clears it in TearDown.
InitRecord* g_record = nullptr;

INT_PTR CALLBACK RecordingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Dialogs still open at teardown are destroyed after the pointer is cleared, and their last
    // messages end up here.
    if (!g_record)
        return FALSE;
    switch (msg) {
    case WM_INITDIALOG: {
        int n = 0;
        // Counts the direct children by walking the sibling chain from the first child.
        for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
            ++n;
        g_record->controlsAtInit = n;
        g_record->firstTabStop = reinterpret_cast<HWND>(wParam);
        g_record->param = lParam;
        return g_record->answer;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE; // the edits' notifications
        g_record->commands.push_back(LOWORD(wParam));
        // The added 100 tells a result passed through EndDialog from a bare command id: IDCANCEL
        // is 2, so the dialog returns 102.
        if (g_record->endOnCommand)
            ::EndDialog(dialog, LOWORD(wParam) + 100);
        return TRUE;
    default: return FALSE;
    }
}

// Has no WS_VISIBLE, so a form is created hidden unless the test adds that flag.
constexpr DWORD kPage = 0x40080048;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;

// Positions and sizes are in dialog units, and the order is also the tab order. The tests rely on
// the details: the static is no tab stop, edit 258 is disabled, radio 270 is reached by arrow and
// not by Tab, and the WS_GROUP on IDOK ends the radio group.
const DialogControlTemplate kFormControls[] = {
    {L"Static", L"X", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 5, 5, 10, 8},
    {L"Edit", L"1", 257, kEdit, WS_EX_CLIENTEDGE, 20, 3, 29, 12},
    {L"Edit", L"2", 258, kEdit | WS_DISABLED, WS_EX_CLIENTEDGE, 60, 3, 29, 12},
    {L"Edit", L"3", 259, kEdit, WS_EX_CLIENTEDGE, 100, 3, 29, 12},
    {L"Button", L"a", 268, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 5, 20, 40, 10},
    {L"Button", L"b", 270, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 50, 20, 40, 10},
    {L"Button", L"确定", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 100, 20, 40, 14},
    {L"Button", L"取消", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 150, 20, 40, 14},
};

// Returned by value, yet its control pointer stays valid because the table has static storage.
// Tests may change their copy without touching one another.
DialogTemplate FormTemplate(DWORD style)
{
    DialogTemplate t;
    t.style = style;
    t.cx = 200;
    t.cy = 40;
    t.caption = L"表单";
    t.controls = kFormControls;
    t.controlCount = std::size(kFormControls);
    return t;
}

class DialogsTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        veltrano::resources::RegisterProgramTables();
        veltrano::controls::RegisterStandardControls();
        // Points into the fixture, so it must not outlive it; TearDown clears it.
        g_record = &record;
    }
    void TearDown() override
    {
        // Cleared before the base class destroys the parent, because that destroys leftover
        // dialogs whose procedure would otherwise still write to the record.
        g_record = nullptr;
        ControlsFixture::TearDown();
    }
    // Dispatches queued messages through the dialog keys, as a page's loop does.
    void Pump(HWND dialog)
    {
        MSG m;
        // Runs until the queue is empty. IsDialogMessageW returns TRUE when it has already handled
        // the message, so dispatching it as well would deliver it twice.
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (!::IsDialogMessageW(dialog, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    // Drains the queue after each half of the stroke, so the effects of the key going down, such
    // as a focus move, are complete before the key comes up.
    void Key(HWND dialog, unsigned vk)
    {
        session.KeyDown(vk);
        Pump(dialog);
        session.KeyUp(vk);
        Pump(dialog);
    }
    static SIZE ClientSize(HWND hwnd)
    {
        RECT r;
        ::GetClientRect(hwnd, &r);
        // A client rectangle starts at 0, 0, so right and bottom are the width and height.
        return SIZE{r.right, r.bottom};
    }
    InitRecord record;
};

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height. Real templates are built and measured, then a rectangle is mapped through each dialog to
// check the rounding.
TEST_F(DialogsTest, DialogUnitsFollowTheTemplateFont)
{
    EXPECT_EQ(veltrano::dialogs::BaseUnitsFor(L"MS Shell Dlg", 8).x, 6);
    EXPECT_EQ(veltrano::dialogs::BaseUnitsFor(L"MS Shell Dlg", 8).y, 13);
    struct Case {
        unsigned id;
        SIZE client;
    } cases[] = {
        {276, {483, 286}}, // the mask editor hosted at exactly this size
        {246, {588, 530}},
        {247, {549, 39}},
    };
    for (const Case& c : cases) {
        HWND d = ::CreateDialogParamW(nullptr, MAKEINTRESOURCEW(c.id), parent, nullptr, 0);
        ASSERT_NE(d, nullptr) << c.id;
        const SIZE s = ClientSize(d);
        EXPECT_EQ(s.cx, c.client.cx) << c.id;
        EXPECT_EQ(s.cy, c.client.cy) << c.id;
        RECT r{3, 5, 3 + 29, 5 + 12};
        ASSERT_TRUE(::MapDialogRect(d, &r));
        EXPECT_EQ(r.left, 5); // 3 * 6 / 4 = 4.5 rounds up, as MulDiv does
        // 17 * 13 / 8 = 27.625, which rounds to 28.
        EXPECT_EQ(r.bottom, 28);
        ::DestroyWindow(d);
    }
    // The parent is an ordinary window with no dialog units of its own, so the mapping must be
    // refused.
    RECT notDialog{0, 0, 4, 8};
    EXPECT_FALSE(::MapDialogRect(parent, &notDialog));
}

// Builds each listed template with no dialog procedure and compares the children made with the
// number the template declares, so one control that fails to appear is enough to fail the test.
TEST_F(DialogsTest, EveryProgramTemplateBuildsWithAllItsControls)
{
    const unsigned ids[] = {100, 242, 243, 244, 246, 247, 248, 249, 253, 254, 256, 257, 258, 259, 260, 261, 264,
                            265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281,
                            283, 284, 285, 286, 287};
    for (unsigned id : ids) {
        const DialogTemplate* t = veltrano::dialogs::FindDialogTemplate(id);
        ASSERT_NE(t, nullptr) << id;
        HWND d = ::CreateDialogParamW(nullptr, MAKEINTRESOURCEW(id), parent, nullptr, 0);
        ASSERT_NE(d, nullptr) << id;
        size_t n = 0;
        for (HWND c = ::GetWindow(d, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
            ++n;
        EXPECT_EQ(n, t->controlCount) << id;
        // Template 100, the about box, is left out of the style check; the others must match the
        // page style exactly. WS_VISIBLE is masked off because showing a window changes that bit.
        if (id != 100) {
            EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(d, GWL_STYLE)) & ~WS_VISIBLE, kPage) << id;
        }
        ::DestroyWindow(d);
    }
}

// At 9 points the base units grow from 6 by 13 to 7 by 15, so the pixel size of the picture shows
// whether the dialog was laid out with its own font.
TEST_F(DialogsTest, AboutBoxUsesItsLargerFont)
{
    const veltrano::dialogs::BaseUnits u = veltrano::dialogs::BaseUnitsFor(L"MS Shell Dlg", 9);
    EXPECT_EQ(u.x, 7);
    EXPECT_EQ(u.y, 15);
    const DialogTemplate* about = veltrano::dialogs::FindDialogTemplate(100);
    ASSERT_NE(about, nullptr);
    HWND d = ::CreateDialogIndirectParamW(nullptr, about, parent, nullptr, 0);
    ASSERT_NE(d, nullptr);
    RECT picture;
    ::GetClientRect(::GetDlgItem(d, 1000), &picture);
    EXPECT_EQ(picture.right, 410);
    EXPECT_EQ(picture.bottom, 154);
    EXPECT_EQ(::GetWindowLongW(::GetDlgItem(d, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(Text(::GetDlgItem(d, IDOK)), L"确定");
    ::SetDlgItemTextW(d, 1002, L"http://www.example.org");
    ::ShowWindow(d, SW_SHOW);
    session.RunUntilIdle();
    // The picture is for a person to look at; the test does not fail when no pixels are available.
    if (auto pixels = session.WindowPixels(d))
        WriteBitmapPng(*pixels, "controls_about_box");
    ::DestroyWindow(d);
}

TEST_F(DialogsTest, ControlsExistInTemplateOrderWithTheFontBeforeInit)
{
    const DialogTemplate t = FormTemplate(kPage);
    // 77 is an arbitrary value that must come back as the lParam of WM_INITDIALOG.
    HWND d = ::CreateDialogIndirectParamW(nullptr, &t, parent, &RecordingProc, 77);
    ASSERT_NE(d, nullptr);
    // The table has eight entries, so finding eight children during WM_INITDIALOG shows that
    // creation had finished by then.
    EXPECT_EQ(record.controlsAtInit, 8);
    EXPECT_EQ(record.param, 77);
    // The static comes first but has no WS_TABSTOP, so edit 257 is the first candidate.
    EXPECT_EQ(record.firstTabStop, ::GetDlgItem(d, 257));
    std::vector<int> ids;
    // Walks the children from first to last, which must match the order of the template, since the
    // tab order follows it.
    for (HWND c = ::GetWindow(d, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        ids.push_back(::GetDlgCtrlID(c));
        EXPECT_EQ(::SendMessageW(c, WM_GETFONT, 0, 0), ::SendMessageW(d, WM_GETFONT, 0, 0));
    }
    EXPECT_EQ(ids, (std::vector<int>{0xFFFF, 257, 258, 259, 268, 270, IDOK, IDCANCEL}));
    // Hidden (no WS_VISIBLE): the focus stays out of the page.
    EXPECT_FALSE(::IsWindowVisible(d));
    EXPECT_FALSE(::IsChild(d, ::GetFocus()));
    ::DestroyWindow(d);
}

TEST_F(DialogsTest, DuplicateIdsFindTheFirstCreated)
{
    HWND d = ::CreateDialogParamW(nullptr, MAKEINTRESOURCEW(247), parent, nullptr, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(::GetDlgItem(d, 1002)), L"颜色");
    // A control made later with the same id does not hide the caption.
    HWND later = ::CreateWindowExW(0, L"Button", L"", WS_CHILD, 0, 0, 10, 10, d,
                                   reinterpret_cast<HANDLE>(intptr_t{1002}), nullptr, nullptr);
    ASSERT_NE(later, nullptr);
    // The later button has no text, so finding it instead of the caption would give an empty
    // string.
    EXPECT_EQ(Text(::GetDlgItem(d, 1002)), L"颜色");
    ::DestroyWindow(d);
}

// Each case spoils one thing in a form that otherwise builds, so the failure can be pinned on that
// one thing.
TEST_F(DialogsTest, BadTemplatesFailCleanly)
{
    DialogTemplate broken = FormTemplate(kPage);
    broken.magic = 0;
    EXPECT_EQ(::CreateDialogIndirectParamW(nullptr, &broken, parent, nullptr, 0), nullptr);
    DialogTemplate negative = FormTemplate(kPage);
    negative.cx = -1;
    EXPECT_EQ(::CreateDialogIndirectParamW(nullptr, &negative, parent, nullptr, 0), nullptr);
    DialogTemplate child = FormTemplate(kPage);
    // The template itself is unchanged here; what is wrong is the null parent.
    EXPECT_EQ(::CreateDialogIndirectParamW(nullptr, &child, nullptr, nullptr, 0), nullptr);
    // The dialog window may already exist when this class turns out to be unknown, so creation has
    // to undo what it made.
    const DialogControlTemplate unknown[] = {{L"NoSuchClass", L"", 1, WS_VISIBLE, 0, 0, 0, 10, 10}};
    DialogTemplate t = FormTemplate(kPage);
    t.controls = unknown;
    t.controlCount = 1;
    EXPECT_EQ(::CreateDialogIndirectParamW(nullptr, &t, parent, nullptr, 0), nullptr);
    EXPECT_EQ(::CreateDialogParamW(nullptr, MAKEINTRESOURCEW(4321), parent, nullptr, 0), nullptr);
    // The modal call returns the value given to EndDialog, so it reports failure as -1 where the
    // modeless calls return null.
    EXPECT_EQ(::DialogBoxParamW(nullptr, MAKEINTRESOURCEW(4321), parent, nullptr, 0), -1);
    // Runs after the failed attempts, so a half-built dialog left under the parent by one of them
    // would show up here.
    EXPECT_EQ(::GetWindow(parent, GW_CHILD), nullptr); // nothing left behind
    EXPECT_FALSE(::EndDialog(parent, 1));
}

// First asks the tab functions directly, then drives the same order with real keys, so an error in
// the order can be told from one in the key handling.
TEST_F(DialogsTest, TabOrderSkipsDisabledAndWrapsRound)
{
    const DialogTemplate t = FormTemplate(kPage | WS_VISIBLE);
    HWND d = ::CreateDialogIndirectParamW(nullptr, &t, parent, &RecordingProc, 0);
    ASSERT_NE(d, nullptr);
    HWND e1 = ::GetDlgItem(d, 257), e3 = ::GetDlgItem(d, 259), radio = ::GetDlgItem(d, 268);
    HWND ok = ::GetDlgItem(d, IDOK), cancel = ::GetDlgItem(d, IDCANCEL);
    ASSERT_EQ(::GetFocus(), e1); // visible: the first tab stop, its text selected
    DWORD a = 0, b = 0;
    ::SendMessageW(e1, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    // The edit holds the single character "1", so a full selection is one character long.
    EXPECT_EQ(b - a, 1u);
    // Edit 258 stands between the two but is disabled, so it is passed over.
    EXPECT_EQ(::GetNextDlgTabItem(d, e1, FALSE), e3);
    EXPECT_EQ(::GetNextDlgTabItem(d, e3, FALSE), radio);
    // Wraps past the end, and skips the static at the top because it is no tab stop.
    EXPECT_EQ(::GetNextDlgTabItem(d, cancel, FALSE), e1);
    EXPECT_EQ(::GetNextDlgTabItem(d, e1, TRUE), cancel);
    // With no starting control the search begins at the first tab stop.
    EXPECT_EQ(::GetNextDlgTabItem(d, nullptr, FALSE), e1);
    Key(d, VK_TAB);
    EXPECT_EQ(::GetFocus(), e3);
    // Shift goes down and is pumped before Tab, and stays down until Tab is done, so the dialog
    // keys see it held and move backwards from edit 259 to 257.
    session.KeyDown(VK_LSHIFT);
    Pump(d);
    Key(d, VK_TAB);
    session.KeyUp(VK_LSHIFT);
    Pump(d);
    EXPECT_EQ(::GetFocus(), e1);
    // Arrows move inside the radio group and select as they go.
    ::SetFocus(radio);
    Key(d, VK_RIGHT);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, 270));
    EXPECT_EQ(::SendMessageW(::GetDlgItem(d, 270), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Cancel has no WS_GROUP, so it belongs to the group that the OK button starts.
    EXPECT_EQ(::GetNextDlgGroupItem(d, ok, FALSE), cancel);
    ::DestroyWindow(d);
}

TEST_F(DialogsTest, EnterAndEscapeCommandTheDialog)
{
    const DialogTemplate t = FormTemplate(kPage | WS_VISIBLE);
    HWND d = ::CreateDialogIndirectParamW(nullptr, &t, parent, &RecordingProc, 0);
    ASSERT_NE(d, nullptr);
    // The record leaves endOnCommand off, so the dialog stays open and can take the keys that
    // follow.
    Key(d, VK_RETURN); // from an edit: the default button
    Key(d, VK_ESCAPE);
    ::SetFocus(::GetDlgItem(d, IDCANCEL));
    Key(d, VK_RETURN); // a focused push button is pressed itself
    // In order: the default button for Enter in the edit, Escape, and Enter on the focused Cancel
    // button.
    EXPECT_EQ(record.commands, (std::vector<int>{IDOK, IDCANCEL, IDCANCEL}));
    EXPECT_EQ(Text(::GetDlgItem(d, 257)), L"1"); // the keys never reached the edit
    ::DestroyWindow(d);
}

// An edit that keeps every key, as the numeric edits of the pages do.
LRESULT CALLBACK WantAllKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The original procedure is kept as a property on the window itself, so this function needs no
    // global state.
    auto super = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, L"super"));
    // Adds the flag to the codes the edit already returns, so its other answers to the dialog
    // manager are kept.
    if (msg == WM_GETDLGCODE)
        return ::CallWindowProcW(super, hwnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    return ::CallWindowProcW(super, hwnd, msg, wParam, lParam);
}

TEST_F(DialogsTest, AControlWantingAllKeysKeepsTabAndEnter)
{
    const DialogTemplate t = FormTemplate(kPage | WS_VISIBLE);
    HWND d = ::CreateDialogIndirectParamW(nullptr, &t, parent, &RecordingProc, 0);
    ASSERT_NE(d, nullptr);
    // The property is stored before the procedure is replaced, because WantAllKeys reads it for
    // each message it receives, from the first one on.
    HWND e1 = ::GetDlgItem(d, 257);
    ::SetPropW(e1, L"super", reinterpret_cast<HANDLE>(::GetWindowLongPtrW(e1, GWLP_WNDPROC)));
    ::SetWindowLongPtrW(e1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WantAllKeys));
    ::SetFocus(e1);
    Key(d, VK_TAB);
    Key(d, VK_RETURN);
    // Tab would have moved the focus to edit 259, and Enter would have recorded IDOK; neither may
    // happen.
    EXPECT_EQ(::GetFocus(), e1);
    EXPECT_TRUE(record.commands.empty());
    ::DestroyWindow(d);
}

// The modal call does not return until the dialog ends, so the checks inside it are made by a
// message posted beforehand. Its handler notes the state of the owner and then posts the command
// that closes the dialog.
TEST_F(DialogsTest, ModalDialogDisablesItsOwnerUntilItEnds)
{
    record.endOnCommand = true;
    bool ownerDisabledInside = false;
    HWND seenActive = nullptr;
    // Served by the modal loop once the dialog is up.
    ::PostMessageW(parent, WM_APP, 0, 0);
    recorder.SetHandler(parent, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_APP) {
            ownerDisabledInside = !::IsWindowEnabled(parent);
            // With the owner disabled the active window should be the dialog, and its handle is
            // needed both to close it and to check later that it is gone.
            seenActive = ::GetActiveWindow();
            ::PostMessageW(seenActive, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        }
        return std::nullopt;
    });
    const DialogTemplate t = FormTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    const INT_PTR result = ::DialogBoxIndirectParamW(nullptr, &t, parent, &RecordingProc, 0);
    // RecordingProc adds 100 to the command id, so 2 + 100 = 102 shows that the value came through
    // EndDialog.
    EXPECT_EQ(result, IDCANCEL + 100);
    EXPECT_TRUE(ownerDisabledInside);
    EXPECT_TRUE(::IsWindowEnabled(parent));
    // The handle would still be null if the handler had not run, but the ownerDisabledInside check
    // above would then have failed.
    EXPECT_NE(seenActive, parent);
    EXPECT_FALSE(::IsWindow(seenActive)); // destroyed once the loop ended
}

// --- the class library over the manager -------------------------------------------------

class MaskEditor : public CDialog {
public:
    MaskEditor() : CDialog(276) {}
    CEdit x;
    CEdit y;
    BOOL initSawEdits = FALSE;

protected:
    // Binds the two members to the edits with these ids; until that has happened their m_hWnd is
    // null.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 257, x);
        DDX_Control(pDX, 258, y);
    }
    BOOL OnInitDialog() override
    {
        // The base class runs the data exchange that attaches the edits, so it must be called
        // before their handles are looked at.
        CDialog::OnInitDialog();
        initSawEdits = x.m_hWnd != nullptr && y.m_hWnd != nullptr;
        return TRUE;
    }
};

class ClassLibraryTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // Installed after the base set-up, once the program tables and control classes are
        // registered.
        AfxInstallDialogManager();
    }
    void TearDown() override
    {
        // These hooks are global to the class library, so they are taken out again before the next
        // test runs.
        AfxSetDialogTemplateBuilder(nullptr);
        AfxSetDialogMessageFilter(nullptr);
        AfxSetMessageBoxHandler(nullptr);
        DialogsTest::TearDown();
    }
};

// Follows a CDialog from its template to working member controls: the edits are attached during
// initialisation, the client area has the size checked for template 276 above, and the members
// drive the real windows.
TEST_F(ClassLibraryTest, CDialogIsBuiltFromItsTemplate)
{
    MaskEditor editor;
    CWnd* host = CWnd::FromHandle(parent);
    ASSERT_TRUE(editor.Create(276, host));
    EXPECT_TRUE(editor.initSawEdits);
    const SIZE s = ClientSize(editor.m_hWnd);
    EXPECT_EQ(s.cx, 483);
    EXPECT_EQ(s.cy, 286);
    editor.x.SetWindowText(L"12.5");
    // 0, -1 selects the whole text, and GetSel gives it back as real positions: "12.5" has four
    // characters, so 0 and 4.
    editor.x.SetSel(0, -1);
    int a = -1, b = -1;
    editor.x.GetSel(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 4);
    editor.DestroyWindow();

    // No template has this id, so Create must report failure.
    CDialog missing(4321);
    EXPECT_FALSE(missing.Create(4321, host));
}

// The message is posted before DoModal so that the modal loop serves it. Its handler notes the
// focus and queues Enter, which must travel through the dialog keys to the default button and end
// the dialog with IDOK.
TEST_F(ClassLibraryTest, ModalAboutBoxClosesWithEnterThroughTheDialogKeys)
{
    int focusId = -1;
    ::PostMessageW(parent, WM_APP, 0, 0);
    recorder.SetHandler(parent, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_APP) {
            focusId = ::GetDlgCtrlID(::GetFocus());
            // The strokes are only queued here; they take effect after the handler has returned to
            // the loop.
            session.KeyDown(VK_RETURN); // read by the modal loop
            session.KeyUp(VK_RETURN);
            return 0;
        }
        return std::nullopt;
    });
    CDialog about(100, CWnd::FromHandle(parent));
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(focusId, IDOK); // the first tab stop took the focus
    EXPECT_TRUE(::IsWindowEnabled(parent));
}

TEST_F(ClassLibraryTest, MessageBoxOfAStringId)
{
    // Here 100 is the id of a string, which is separate from the dialog template with the same
    // number.
    EXPECT_EQ(AfxMessageBox(100, MB_OK), IDOK);
    const auto calls = veltrano::shell::MessageBoxCalls();
    // Stops the test before calls[0] is read if the call was not recorded.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_OK));
    WCHAR text[64] = {};
    ASSERT_GT(::LoadStringW(nullptr, 100, text, 64), 0);
    EXPECT_EQ(std::wstring(text), L"OLE 初始化失败。");
    EXPECT_EQ(::LoadStringW(nullptr, 4321, text, 64), 0);
    // The buffer still held the string loaded above, so a zero here shows that a failed load
    // empties it.
    EXPECT_EQ(text[0], 0);
    // Room for four characters leaves three for text and one for the terminator, and the returned
    // length does not count the terminator.
    EXPECT_EQ(::LoadStringW(nullptr, 100, text, 4), 3); // truncated, terminated
    EXPECT_EQ(text[3], 0);
}

// --- a look at every control kind -------------------------------------------------------

const DialogControlTemplate kGallery[] = {
    {L"Button", L"整体", 0xFFFF, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 4, 2, 212, 92},
    {L"Static", L"左对齐文字", 0xFFFF, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 10, 14, 60, 8},
    {L"Static", L"右对齐", 0xFFFF, WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 80, 14, 50, 8},
    {L"Static", L"禁用", 0xFFFF, WS_CHILD | WS_VISIBLE | WS_DISABLED | SS_CENTER, 0, 140, 14, 60, 8},
    {L"Edit", L"12.5", 257, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 10, 28, 60, 14},
    {L"Edit", L"只读", 258, WS_CHILD | WS_VISIBLE | ES_READONLY, WS_EX_CLIENTEDGE, 80, 28, 60, 14},
    {L"Button", L"粗体", 251, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 10, 48, 60, 12},
    {L"Button", L"水平", 268, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 80, 48, 50, 12},
    {L"Button", L"垂直", 270, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 140, 48, 50, 12},
    {L"Button", L"确定", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 100, 70, 50, 14},
    {L"Button", L"取消", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 160, 70, 50, 14},
};

// Shows the control kinds side by side, with a checked box, a chosen radio button and a partly
// selected edit, and saves the picture for a person to look at. Two pixels are tested as well, to
// catch wrong background colours.
TEST_F(DialogsTest, GalleryScreenshot)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 20;
    t.y = 20;
    t.cx = 220;
    t.cy = 98;
    t.caption = L"控件一览";
    t.controls = kGallery;
    t.controlCount = std::size(kGallery);
    HWND d = ::CreateDialogIndirectParamW(nullptr, &t, parent, nullptr, 0);
    ASSERT_NE(d, nullptr);
    ::CheckDlgButton(d, 251, BST_CHECKED);
    ::CheckDlgButton(d, 268, BST_CHECKED);
    ::SendDlgItemMessageW(d, 257, EM_SETSEL, 0, 2);
    // Lets the repaints caused by the changes above finish before the picture is taken.
    session.RunUntilIdle();
    auto pixels = session.WindowPixels(d);
    ASSERT_TRUE(pixels);
    WriteBitmapPng(*pixels, "controls_gallery");
    // The face of the dialog and of an edit.
    POINT face = At(d, 2, 2), edit = At(::GetDlgItem(d, 258), 0, 0);
    RECT wr;
    ::GetWindowRect(d, &wr);
    Gdiplus::Color c;
    // At gives screen points and the bitmap starts at the corner of the dialog window, so that
    // corner is subtracted.
    pixels->GetPixel(face.x - wr.left, face.y - wr.top, &c);
    EXPECT_EQ(c.GetR(), 240);
    // Steps in from the left edge of the edit and samples near its top, to land on background and
    // not on text.
    pixels->GetPixel(edit.x - wr.left + 40, edit.y - wr.top + 2, &c);
    EXPECT_EQ(c.GetR(), 240); // read-only: static colours
    ::DestroyWindow(d);
}

} // namespace
