// Every control that follows a held mouse button (the auto-repeat button,
// the live canvas, the colour editor's knobs, the state row, the layer tree)
// ends its press or drag when the capture goes elsewhere, exactly as the
// release would have: what the release reports is reported once, later moves
// and the real release change nothing, and nothing keeps repeating.

#include "app/DataMgr.h"
#include "app/LayerTree.h"
#include "app/LiveCanvas.h"
#include "app/StateList.h"
#include "platform/backend/Headless.h"
#include "tests/model/ModelTestSupport.h"
#include "widgets/ColorPicker.h"
#include "widgets/PictureButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// The parent is a top-level at the screen origin, so its client points are
// screen points.
class CaptureLoss : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 900, 600});
        // Stands clear of the other window, which ends at x = 900, so the pointer moves of the
        // subjects do not land on it.
        thief = rec.Create(WS_POPUP | WS_VISIBLE, RECT{950, 0, 1000, 50});
        // A fatal failure in SetUp makes gtest skip the test body, so the test can rely on both
        // windows.
        ASSERT_TRUE(top && thief);
    }
    void TearDown() override { DeleteDataMgr(); }

public:
    // Counts just the messages logged for the parent window, where the controls send their
    // notifications; what the thief receives does not show up here.
    int Count(UINT message) const { return rec.Count(top, message); }
    // Runs the message loop until it is idle, so the control has handled the move before the
    // caller looks at its state.
    void MoveTo(int x, int y)
    {
        headless.MoveMouse(x, y);
        headless.RunUntilIdle();
    }
    void PressAt(int x, int y)
    {
        MoveTo(x, y);
        headless.Press();
        headless.RunUntilIdle();
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    HWND thief = nullptr;
};

// One control with a press or drag under way.
class Subject {
public:
    // The subject borrows the fixture for its input, clock and message log, and must be destroyed
    // before it. The test calls Start, takes the capture away, then calls ExpectEnded, sends the
    // real release and calls ExpectNothingMore, in that order.
    explicit Subject(CaptureLoss& f) : t(f) {}
    virtual ~Subject() = default;
    virtual HWND Window() = 0;
    // Creates the control, presses and drags; the button stays down.
    virtual void Start() = 0;
    // Right after the capture was lost: what the release would have left.
    virtual void ExpectEnded() = 0;
    // After a further move and the real release: nothing more happened.
    virtual void ExpectNothingMore() = 0;

protected:
    CaptureLoss& t;
};

class RepeatButton : public Subject {
public:
    using Subject::Subject;
    HWND Window() override { return button.m_hWnd; }
    void Start() override
    {
        // The skin is 120 x 20, three times the width of the 40 x 20 button created below.
        skin.Create(3 * 40, 20, Gdiplus::SmoothingModeDefault, nullptr);
        ASSERT_TRUE(button.Create(CBM_REPEAT, 1, CWnd::FromHandle(t.top), RECT{10, 10, 50, 30}, 77, 0, 1, 1, 2, 2,
                                  &skin, 0, 0, 3, FALSE));
        t.PressAt(30, 20);
        t.headless.Advance(700); // the press, then one repeat after 500 + 160 ms
        ASSERT_EQ(t.Count(WM_BUTTON_CLICKED), 2);
    }
    void ExpectEnded() override
    {
        EXPECT_FALSE(button.m_bRepeating);
        EXPECT_FALSE(button.m_bRepeatDelay);
        EXPECT_EQ(button.VisualState(), helper::VS_NORMAL);
        // A full second is longer than the 500 + 160 ms a first repeat needs, so a timer left
        // running would raise the count above 2.
        t.headless.Advance(1000);
        EXPECT_EQ(t.Count(WM_BUTTON_CLICKED), 2) << "the repeat stopped";
    }
    void ExpectNothingMore() override { EXPECT_EQ(t.Count(WM_BUTTON_CLICKED), 2); }

    // Declared before the button, which is given its address: members are destroyed in reverse
    // order, so the skin outlives the button.
    helper::YPicture skin;
    CCartoonButton button;
};

class LiveCanvas : public Subject {
public:
    using Subject::Subject;
    // Stops the worker while the canvas is still whole; the member itself is destroyed after this
    // body has run.
    ~LiveCanvas() override { canvas.StopWorker(); }
    HWND Window() override { return canvas.m_hWnd; }
    void Start() override
    {
        ASSERT_TRUE(canvas.Create(CWnd::FromHandle(t.top), RECT{100, 100, 200, 200}, 12));
        auto root = model_test::RootWithLayer();
        auto* needle = model_test::Element(model_test::kNeedle, L"N");
        needle->m_state = 2; // takes the pointer at the press and while dragging
        root->AddMember(root->GetLayer(0), needle);
        root->SetBounds(0, 0, 100, 100);
        canvas.SetGauge(root.get());
        // The mouse regions are filled in some time after SetGauge, and a press before that would
        // find nothing to drag. The lock is taken anew for each look and dropped again on return,
        // so waiting does not keep other users of the regions out.
        ASSERT_TRUE(t.headless.RunUntil([&] {
            CSingleLock lock(&canvas.m_frameLock, TRUE);
            return !canvas.m_mouseRegions.empty();
        }));
        // The middle of the canvas, which spans 100..200 both ways, so the press is at 50, 50 in
        // its client area.
        t.PressAt(150, 150);
        t.MoveTo(160, 150);
        ASSERT_TRUE(canvas.m_bDragging);
    }
    void ExpectEnded() override
    {
        EXPECT_FALSE(canvas.m_bDragging);
        // Drops the points queued by the drag itself. Without this the check below could not tell
        // them from a point added by the move after the loss.
        Forget();
        t.MoveTo(170, 150);
        // Locked after MoveTo has returned, so the lock is not held while the canvas handles the
        // move.
        CSingleLock lock(&canvas.m_valueLock, TRUE);
        EXPECT_TRUE(canvas.m_pendingPoints.empty()) << "a move after the loss sets no value";
    }
    void ExpectNothingMore() override
    {
        CSingleLock lock(&canvas.m_valueLock, TRUE);
        EXPECT_TRUE(canvas.m_pendingPoints.empty());
    }
    void Forget()
    {
        CSingleLock lock(&canvas.m_valueLock, TRUE);
        canvas.m_pendingPoints.clear();
    }

    CPreviewPartControl canvas;
};

class ColourEditor : public Subject {
public:
    using Subject::Subject;
    ~ColourEditor() override
    {
        // popup is still null when Start failed before the editor had a window, and IsWindow is
        // false for null.
        if (::IsWindow(popup))
            ::DestroyWindow(popup); // the editor deletes itself
    }
    HWND Window() override { return popup; }
    void Start() override
    {
        ASSERT_TRUE(swatch.Create(RECT{400, 500, 428, 528}, CWnd::FromHandle(t.top), 5));
        editor = new CPopColorCtrl_Dlg;
        editor->m_anchorX = 414;
        editor->m_anchorY = 507;
        // Opaque black, so red starts at 0 and the drag of 30 pixels in Start has to give 30, one
        // unit per pixel.
        editor->SetColor(0xFF000000);
        ASSERT_TRUE(editor->Popup(&swatch));
        popup = editor->m_hWnd;
        t.headless.RunUntilIdle();
        ::GetWindowRect(popup, &at);
        t.PressAt(at.left + 92, at.top + 80); // the red knob
        t.MoveTo(at.left + 92 + 30, at.top + 80);
        ASSERT_EQ(CPopColorCtrl_Dlg::Channel(editor->m_color, CPopColorCtrl_Dlg::CH_RED), 30);
    }
    void ExpectEnded() override
    {
        EXPECT_FALSE(editor->m_dragging);
        // With the drag still on, 60 pixels from the start would make red 60.
        t.MoveTo(at.left + 92 + 60, at.top + 80);
        EXPECT_EQ(CPopColorCtrl_Dlg::Channel(editor->m_color, CPopColorCtrl_Dlg::CH_RED), 30) << "the knob stays";
    }
    void ExpectNothingMore() override
    {
        // The editor deletes itself along with its window, so the window must be known to exist
        // before the pointer is used on the next line.
        ASSERT_TRUE(::IsWindow(popup));
        EXPECT_EQ(CPopColorCtrl_Dlg::Channel(editor->m_color, CPopColorCtrl_Dlg::CH_RED), 30);
    }

    CPopColorCtrl_Button swatch;
    CPopColorCtrl_Dlg* editor = nullptr;
    HWND popup = nullptr;
    RECT at{};
};

class StateRow : public Subject {
public:
    using Subject::Subject;
    HWND Window() override { return row.m_hWnd; }
    void Start() override
    {
        ASSERT_TRUE(row.Create(CWnd::FromHandle(t.top), RECT{0, 300, 300, 360}, 6));
        std::vector<GPictureHolder*> pictures;
        std::vector<int> ids;
        for (int i = 0; i < 4; ++i) {
            auto* holder = new GPictureHolder;
            holder->Attach(new Gdiplus::Bitmap(20, 20, Gdiplus::PixelFormat32bppARGB));
            pictures.push_back(holder);
            ids.push_back(i + 1);
        }
        row.SetStates(pictures, ids, 0);
        t.headless.RunUntilIdle();
        t.PressAt(Centre(0).x, Centre(0).y);
        // The drag passes through the second place on its way to the third, yet one move from 0 to
        // 2 is to be reported, not one for each place crossed.
        t.MoveTo(Centre(1).x, Centre(1).y);
        t.MoveTo(Centre(2).x, Centre(2).y);
        ASSERT_TRUE(row.m_bDragging);
    }
    void ExpectEnded() override
    {
        EXPECT_FALSE(row.m_bDragging);
        EXPECT_EQ(Moves(), "2<-0 ") << "the move is reported as on the release";
        t.MoveTo(Centre(3).x, Centre(3).y);
        // Taking 1 out of 1, 2, 3, 4 and putting it back at index 2 gives 2, 3, 1, 4. Had the move
        // to the last picture still counted, 1 would stand at the end.
        EXPECT_EQ(row.m_ids, (std::vector<int>{2, 3, 1, 4}));
    }
    void ExpectNothingMore() override { EXPECT_EQ(Moves(), "2<-0 "); }
    // The picture rectangles are relative to the row, which sits at 0, 300 in the parent, so only
    // y needs shifting to get a screen point.
    CPoint Centre(int i) const
    {
        CPoint p = row.m_pictureRects[size_t(i)].CenterPoint();
        return CPoint(p.x, p.y + 300);
    }
    // Joins the reported moves into one text, new index first and old index second, so a single
    // comparison checks their number, order and values.
    std::string Moves() const
    {
        std::string out;
        for (const auto& r : t.rec.Log())
            if (r.hwnd == t.top && r.message == WM_STATE_MOVED)
                out += std::to_string(r.wParam) + "<-" + std::to_string(r.lParam) + " ";
        return out;
    }

    CIndicatorStateControl row;
};

class LayerTree : public Subject {
public:
    using Subject::Subject;
    HWND Window() override { return tree.m_hWnd; }
    void Start() override
    {
        ASSERT_TRUE(tree.Create(CWnd::FromHandle(t.top), RECT{600, 0, 840, 504}));
        for (int i = 0; i < 2; ++i) {
            auto* layer = new GGauge::GGroupLayer;
            root.AddLayer(layer);
            LayerDataGroup* group = CreateLayerDataGroup(layer);
            // The first layer gets two elements and the second one. With rows of 42 this puts the
            // layers at 0 and 126 and the elements at 42, 84 and 168.
            for (int j = 0; j < 2 - i; ++j) {
                auto* e = model_test::Element(model_test::kStatic, L"F");
                root.AddMember(layer, e);
                group->m_children.push_back(CreateLayerDataMember(e));
            }
            tree.InsertGroup(i, group);
        }
        tree.UpdateLayout(TRUE);
        // Remembered before the drag, because afterwards the element is no longer found at this
        // place in the tree.
        first = root.GetLayer(0)->Children().front();
        // The first element (rows 42..84) down to the front of the second
        // layer (its row at 126..168).
        t.PressAt(750, 63);
        t.MoveTo(750, 159);
        ASSERT_TRUE(tree.m_bDragging);
        ASSERT_EQ(t.Count(WM_LAYER_ITEM_DRAGGING), 1);
    }
    void ExpectEnded() override
    {
        EXPECT_FALSE(tree.m_bDragging);
        EXPECT_EQ(t.Count(WM_LAYER_ITEM_MOVED), 1) << "the drop is reported as on the release";
        // The front row of the second group must hold the very element that was pressed, compared
        // by address.
        EXPECT_EQ(tree.m_groups[1]->m_children.front()->m_pData, static_cast<GGauge::GObject*>(FirstElement()));
        // Laid out as at rest: L0 and its one element, L1, then the row.
        EXPECT_EQ(tree.m_groups[1]->m_children.front()->m_rect.top, 126);
        t.MoveTo(750, 300);
        EXPECT_EQ(t.Count(WM_LAYER_ITEM_DRAGGING), 1);
    }
    void ExpectNothingMore() override
    {
        EXPECT_EQ(t.Count(WM_LAYER_ITEM_MOVED), 1);
        EXPECT_EQ(t.Count(WM_LAYER_ITEM_DRAGGING), 1);
    }
    GGauge::GMember* FirstElement() const { return first; }

    // Declared before the tree and so destroyed after it: the rows are gone before the gauge whose
    // layers and elements they point to.
    GGauge::GDataRoot root;
    CMultiLayerControl tree;
    GGauge::GMember* first = nullptr;
};

} // namespace

TEST_F(CaptureLoss, EveryTrackedPressEndsAsOnTheRelease)
{
    // Factories rather than finished controls, because each of the ten runs, five controls by two
    // kinds of loss, needs a fresh one.
    struct Control {
        const char* name;
        std::function<std::unique_ptr<Subject>(CaptureLoss&)> make;
    } controls[] = {
        {"auto-repeat button", [](CaptureLoss& f) { return std::make_unique<RepeatButton>(f); }},
        {"live canvas", [](CaptureLoss& f) { return std::make_unique<LiveCanvas>(f); }},
        {"colour editor knob", [](CaptureLoss& f) { return std::make_unique<ColourEditor>(f); }},
        {"state row", [](CaptureLoss& f) { return std::make_unique<StateRow>(f); }},
        {"layer tree", [](CaptureLoss& f) { return std::make_unique<LayerTree>(f); }},
    };
    // The first entry moves the capture to the thief and lets go of it again, so nobody holds it
    // when the real release comes. The second sends WM_CANCELMODE straight to the control.
    struct Loss {
        const char* name;
        std::function<void(CaptureLoss&, HWND)> take;
    } losses[] = {
        {"another window takes the mouse",
         [](CaptureLoss& f, HWND) {
             ::SetCapture(f.thief);
             ::ReleaseCapture();
         }},
        {"the system cancels the mode", [](CaptureLoss&, HWND w) { ::SendMessageW(w, WM_CANCELMODE, 0, 0); }},
    };
    for (const Control& c : controls)
        for (const Loss& l : losses) {
            SCOPED_TRACE(std::string(c.name) + ", " + l.name);
            // The parent window and its log are shared by the runs while the subjects check
            // absolute counts, so messages of the previous run must go first.
            rec.Clear();
            std::unique_ptr<Subject> subject = c.make(*this);
            subject->Start();
            // A failed ASSERT inside Start returns from Start alone, so the test has to stop
            // itself before it uses a control that is half set up.
            if (HasFatalFailure())
                return;
            // Without the capture in the control's hands there would be nothing to lose and the
            // checks below would prove nothing.
            ASSERT_EQ(::GetCapture(), subject->Window());
            l.take(*this, subject->Window());
            headless.RunUntilIdle();
            EXPECT_NE(::GetCapture(), subject->Window());
            subject->ExpectEnded();
            // The button has been down since Start; this is the real release, arriving after the
            // control has already ended its press.
            headless.Release();
            headless.RunUntilIdle();
            subject->ExpectNothingMore();
            headless.Advance(1000); // never a double click with the next press
        }
}
