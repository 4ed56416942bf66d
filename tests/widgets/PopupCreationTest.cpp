// Every pop-up of the toolkit when its window cannot be made: because its
// owner is already gone (no window ever comes) or because its window fails
// its own creation (it comes and goes). Popup reports the failure, the object
// is freed exactly once, and nothing is left behind: no window, no mouse
// capture, no pointer moved, no focus taken. (The sanitizer build also checks
// that the pictures a pop-up made before creating its window are freed.)

#include "platform/backend/Headless.h"
#include "widgets/ColorPicker.h"
#include "widgets/FontFacePopWnd.h"
#include "widgets/OptionPicker.h"
#include "widgets/PopListWnd.h"
#include "widgets/PopWnd.h"
#include "widgets/PopupFrame.h"
#include "widgets/ValueSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Opens the toolkit's pop-ups in conditions where their window cannot come into being, and checks
// that the surroundings are unchanged. Each table row holds a lambda that binds an owner, opens
// the pop-up, undoes the owner and returns whether opening succeeded. The loop at the end runs a
// row for each failure that applies to it, recording top-level windows, pointer warps and focus
// before the call and comparing them once the queue is empty. Probe supplies the second failure
// and reports deletions through a pointer to the loop's own counter.
enum class Failure { OwnerGone, CreateFails };

// The pop-up class with a window that may fail WM_CREATE and an object that
// tells when it is deleted.
template <class Pop>
class Probe : public Pop {
public:
    // The counter must outlive the pop-up, whose deletion may come only while the queue is being
    // drained.
    Probe(Failure failure, int* deletions) : m_failure(failure), m_deletions(deletions) {}
    // Adds up rather than setting a flag, so that a second deletion would read as 2.
    ~Probe() override { ++*m_deletions; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning -1 from WM_CREATE makes window creation destroy the window and give back null.
        // The pop-up class never sees this WM_CREATE, but it still gets the messages of the
        // destruction.
        if (message == WM_CREATE && m_failure == Failure::CreateFails)
            return -1;
        return Pop::WindowProc(message, wParam, lParam);
    }

private:
    Failure m_failure;
    int* m_deletions;
};

// Plays the edit that the slider drives; its value of 25 lies inside the 0 to 100 passed to Popup.
class SlidingTarget : public CPopValueTarget {
public:
    double PopValue() const override { return value; }
    void SetValue(double v) override { value = v; }
    void Commit() override {}
    double value = 25;
};

class TwoOptions : public CSelectOnePicture {
public:
    void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                     int) override
    {
        for (int i = 0; i < 2; ++i) {
            // Nothing here frees the holders: they leave through the vector, and the caller has to
            // release them.
            auto* holder = new GPictureHolder;
            holder->CreateBitmap(nullptr, width, height);
            pictures.push_back(holder);
            ids.push_back(i);
        }
    }
};

class PopupCreation : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 900, 700});
        // Made only to be destroyed a few lines down, which leaves a handle that was once real but
        // names no window.
        dead = rec.Create(WS_POPUP, RECT{0, 0, 50, 50});
        ASSERT_TRUE(top && dead);
        ::DestroyWindow(dead);
        ::SetActiveWindow(top);
        // Lets the activation settle, so that the focus recorded later is not still changing.
        headless.RunUntilIdle();
    }

public:
    // Gives the owner object its window: a real child of the page, or a
    // window that no longer exists.
    template <class W>
    void Bind(W& owner, Failure failure, const std::function<BOOL(W&)>& create)
    {
        // Writes the handle straight into the object, since there is no window to create or
        // attach.
        if (failure == Failure::OwnerGone)
            owner.m_hWnd = dead;
        else
            ASSERT_TRUE(create(owner));
    }
    template <class W>
    void Unbind(W& owner, Failure failure)
    {
        // Clears the stale handle so that the owner's destructor does not act on it; a real window
        // is destroyed instead.
        if (failure == Failure::OwnerGone)
            owner.m_hWnd = nullptr;
        else
            owner.DestroyWindow();
    }
    CWnd* Page() { return CWnd::FromHandle(top); }

    // Declared first, so the backend is built before the recorder and the windows, and destroyed
    // after them.
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    HWND dead = nullptr;
};

} // namespace

TEST_F(PopupCreation, AFailedPopupLeavesNothingBehind)
{
    using Open = std::function<bool(PopupCreation&, Failure, int*)>;
    struct Popup {
        const char* name;
        Open open; // the result of Popup
        // False when the pop-up is made out of the test's reach, so that no Probe can take its
        // place and WM_CREATE cannot be made to fail.
        bool subclassable;
    } popups[] = {
        {"list",
         [](PopupCreation& f, Failure how, int* deletions) {
             CWnd owner;
             f.Bind<CWnd>(owner, how, [&](CWnd& w) { return w.CreateEx(0, PopupWindowClass(), L"", WS_CHILD, RECT{0, 0, 9, 9}, f.Page(), 1); });
             // No lambda deletes its pop-up: on failure the object has to free itself, and it must
             // not be touched after Popup returns.
             auto* pop = new Probe<CPopListWnd>(how, deletions);
             const bool ok = pop->Popup(&owner, {L"a", L"b"}, L"a", 300, 300);
             f.Unbind(owner, how);
             return ok;
         },
         true},
        {"font face",
         [](PopupCreation& f, Failure how, int* deletions) {
             CWnd owner;
             f.Bind<CWnd>(owner, how, [&](CWnd& w) { return w.CreateEx(0, PopupWindowClass(), L"", WS_CHILD, RECT{0, 0, 9, 9}, f.Page(), 1); });
             auto* pop = new Probe<CFontComboPopWnd>(how, deletions);
             // The anchor is a plain member that has to be set before Popup, which takes only the
             // owner.
             pop->m_anchorX = 300;
             pop->m_anchorY = 300;
             const bool ok = pop->Popup(&owner);
             f.Unbind(owner, how);
             return ok;
         },
         true},
        {"colour editor",
         [](PopupCreation& f, Failure how, int* deletions) {
             CPopColorCtrl_Button owner;
             f.Bind<CPopColorCtrl_Button>(owner, how, [&](CPopColorCtrl_Button& b) { return b.Create(RECT{300, 400, 328, 428}, f.Page(), 5); });
             auto* pop = new Probe<CPopColorCtrl_Dlg>(how, deletions);
             pop->m_anchorX = 414;
             pop->m_anchorY = 507;
             const bool ok = pop->Popup(&owner);
             f.Unbind(owner, how);
             return ok;
         },
         true},
        {"edit's slider",
         [](PopupCreation& f, Failure how, int* deletions) {
             CWnd owner;
             f.Bind<CWnd>(owner, how, [&](CWnd& w) { return w.CreateEx(0, PopupWindowClass(), L"", WS_CHILD, RECT{0, 0, 9, 9}, f.Page(), 1); });
             SlidingTarget edit;
             auto* pop = new Probe<CPopValueCtrl_DlgEx>(how, deletions);
             const bool ok = pop->Popup(&owner, &edit, 100, 0, 100);
             f.Unbind(owner, how);
             return ok;
         },
         true},
        {"button's slider",
         [](PopupCreation& f, Failure how, int* deletions) {
             CButtonPopValue owner;
             owner.m_sendMsgMode = 1;
             f.Bind<CButtonPopValue>(owner, how, [&](CButtonPopValue& b) { return b.Create(RECT{300, 400, 314, 420}, f.Page(), 6); });
             auto* pop = new Probe<CPopValueCtrl_DlgSendMsg>(how, deletions);
             const bool ok = pop->Popup(&owner, 100, 0, 100, 25, POINT{407, 510});
             f.Unbind(owner, how);
             return ok;
         },
         true},
        {"option grid",
         [](PopupCreation& f, Failure how, int* deletions) {
             // Lives on the stack, so it must outlast the Popup call that receives its address.
             TwoOptions provider; // the owner button gets a provider of its own
             CBtnSelectOne owner;
             f.Bind<CBtnSelectOne>(owner, how, [&](CBtnSelectOne& b) {
                 return b.Create(RECT{300, 400, 328, 428}, new TwoOptions, f.Page(), TRUE);
             });
             auto* pop = new Probe<CPopDlgSelectOne>(how, deletions);
             const bool ok = pop->Popup(&provider, &owner, 0, 6, 4, 414, 507, 56, 50, 36, 36);
             f.Unbind(owner, how);
             return ok;
         },
         true},
        {"single pop-up host",
         [](PopupCreation& f, Failure how, int* deletions) {
             CWnd panel;
             // Creation would fail the assertion in Bind, but it is not reached: the loop skips
             // CreateFails for this row.
             f.Bind<CWnd>(panel, how, [&](CWnd&) { return FALSE; });
             // Open hides the object from the test, so a null result is booked as one deletion to
             // satisfy the check shared with the other rows.
             CPopWnd* host = CPopWnd::Open(&panel, L"Mask");
             f.Unbind(panel, how);
             // Made inside Open: freed there or by its own window; the
             // sanitizer build tells which.
             *deletions += host ? 0 : 1;
             return host != nullptr;
         },
         false},
    };
    for (const Popup& p : popups)
        for (Failure how : {Failure::OwnerGone, Failure::CreateFails}) {
            if (how == Failure::CreateFails && !p.subclassable)
                continue;
            SCOPED_TRACE(std::string(p.name) + (how == Failure::OwnerGone ? ", owner gone" : ", WM_CREATE fails"));
            // Recorded anew for each case, so that one case's leftovers are not blamed on the
            // next.
            const std::vector<HWND> windows = headless.Backend().TopLevels();
            const size_t warps = headless.Backend().Warps().size();
            const HWND focus = ::GetFocus();
            int deletions = 0;
            EXPECT_FALSE(p.open(*this, how, &deletions));
            // Has to run before the checks, because deletion or a focus change may still be
            // waiting in the queue.
            headless.RunUntilIdle();
            // 0 would be a leak and 2 a double deletion.
            EXPECT_EQ(deletions, 1);
            EXPECT_EQ(headless.Backend().TopLevels(), windows);
            EXPECT_EQ(::GetCapture(), nullptr);
            EXPECT_EQ(headless.Backend().Warps().size(), warps);
            EXPECT_EQ(::GetFocus(), focus);
            EXPECT_EQ(g_pOpenPopWnd, nullptr);
        }
}

TEST(PopupWorkArea, DesktopWorkAreaLiesOnTheDesktop)
{
    // Starts empty, so the strict comparisons also fail if the call leaves the rectangle
    // untouched.
    RECT area{};
    GetDesktopWorkArea(area);
    EXPECT_LT(area.left, area.right);
    EXPECT_LT(area.top, area.bottom);
}
