// The preview bar: the 15 ms feed of simulated values, pausing and resuming
// it with the run button, a hand-set value while paused, and a gauge with
// nothing alive.

#include "app/PreviewBar.h"
#include "platform/backend/Headless.h"
#include "tests/support/PngDump.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace model_test;
using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Checks the preview bar's feed by replacing the receiver of its values with a recorder and
// stepping the clock by hand. The fixture builds a gauge with two needles and one static element;
// CreateDataSources turns it into channels, and the timer then pushes a value per channel into the
// recorder, which keeps a count and the last value under the channel's name. Clicking the run
// button stops or resumes the timer, and the tests compare the counts before and after.
struct Recorder : ILiveValueSink {
    void SetValue(const CString& name, double value) override
    {
        ++counts[name.ToUtf8()];
        last[name.ToUtf8()] = value;
    }
    std::map<std::string, int> counts;
    std::map<std::string, double> last;
};

// Hosts the bar 40 pixels down in a popup at (100, 100) and prepares the gauge, but starts no
// feed; a test does that with CreateDataSources.
class PreviewBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 600, 200});
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(bar.CreateControls(CWnd::FromHandle(top), RECT{0, 40, 500, 70}));
        GGauge::GGroupLayer* layer = nullptr;
        gauge = RootWithLayer(&layer);
        gauge->AddMember(layer, Element(kNeedle, L"N"));
        gauge->AddMember(layer, Element(kNeedle, L"N"));
        // The static element is there to be left out: it must get no channel and no values.
        gauge->AddMember(layer, Element(kStatic, L"F"));
    }
    void ClickRun()
    {
        // Screen position of the run button: the popup's corner, plus the bar's offset of 40 down,
        // plus the point (27, 16) within the bar.
        headless.Click(100 + 27, 100 + 40 + 16);
        headless.RunUntilIdle();
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CWndViewBtnBox bar;
    std::unique_ptr<GGauge::GDataRoot> gauge;
    Recorder sink;
};

} // namespace

TEST_F(PreviewBar, CreatesItsButtons)
{
    EXPECT_EQ(bar.GetDlgCtrlID(), 10011);
    for (UINT id : {IDC_VIEW_AUTORUN, IDC_VIEW_CHANNEL, IDC_VIEW_VALUE})
        EXPECT_NE(::GetDlgItem(bar.m_hWnd, int(id)), nullptr) << id;
    CRect r;
    bar.m_btnChannel.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 136);
    EXPECT_FALSE(bar.IsFeeding());
}

TEST_F(PreviewBar, FeedsEveryChannelEvery15Milliseconds)
{
    bar.CreateDataSources(gauge.get(), &sink);
    // The first targets are random; put them far away so that the ramps below
    // do not turn (a first target drawn at 0 left a ramp falling).
    for (auto& source : bar.m_sources.m_sources)
        if (auto* ramp = dynamic_cast<CRandom*>(source.get())) {
            // With the target at the top of the range and the direction rising, the ramp climbs by
            // a fixed step throughout the test, so its values can be worked out exactly.
            ramp->m_target = ramp->m_max;
            ramp->m_bRising = 1;
        }
    EXPECT_TRUE(bar.IsFeeding());
    // The first channel is chosen without a click. While the feed runs, the channel and value
    // buttons are locked and only the run button answers.
    EXPECT_EQ(bar.m_btnChannel.m_strCaption, L"N1");
    EXPECT_TRUE(bar.m_btnChannel.m_bDisabled);
    EXPECT_FALSE(bar.m_btnRun.m_bDisabled);
    EXPECT_FALSE(bar.m_btnValue.IsWindowEnabled());
    EXPECT_EQ(bar.m_btnValue.m_minimum, 0);
    EXPECT_EQ(bar.m_btnValue.m_maximum, 100);

    headless.Advance(150);
    // 150 ms at 15 ms per tick are 10 ticks, and each tick serves both channels.
    EXPECT_EQ(sink.counts["N1"], 10);
    EXPECT_EQ(sink.counts["N2"], 10);
    // Uses count() because operator[] would itself insert an entry for F1.
    EXPECT_EQ(sink.counts.count("F1"), 0u);
    EXPECT_DOUBLE_EQ(sink.last["N1"], 7.5) << "ten steps of 0.75 from 0";
    headless.RunUntilIdle();
    if (auto pixels = headless.WindowPixels(top))
        WriteBitmapPng(*pixels, "preview_bar");

    // Paused: no more values; the channel and value buttons come alive and a
    // hand-set value goes to the chosen channel.
    ClickRun();
    // Checked means paused. If the click missed the button, the later checks would be meaningless,
    // so the test stops here.
    ASSERT_TRUE(bar.m_btnRun.m_bChecked);
    EXPECT_FALSE(bar.IsFeeding());
    EXPECT_FALSE(bar.m_btnChannel.m_bDisabled);
    EXPECT_TRUE(bar.m_btnValue.IsWindowEnabled());
    headless.Advance(150);
    EXPECT_EQ(sink.counts["N1"], 10);
    // Writing the field notifies nobody, so the message is sent by hand, with the button's address
    // in wParam to say which one changed.
    bar.m_btnValue.m_value = 42;
    bar.SendMessage(WM_POP_VALUE_CHANGED, reinterpret_cast<WPARAM>(&bar.m_btnValue), 0);
    EXPECT_EQ(sink.last["N1"], 42);

    // Resumed: the ramps go on where they stood.
    ClickRun();
    EXPECT_TRUE(bar.IsFeeding());
    headless.Advance(15);
    // One more step from 7.5 gives 8.25. The hand-set 42 reached the sink but did not become the
    // ramp's own position.
    EXPECT_DOUBLE_EQ(sink.last["N1"], 8.25);

    bar.StopDataSources();
    EXPECT_FALSE(bar.IsFeeding());
    EXPECT_TRUE(bar.m_sources.m_sources.empty());
    EXPECT_EQ(bar.m_sources.m_channels.size(), 2u) << "the channel list stays";
}

TEST_F(PreviewBar, AChosenNameThatMatchesNoChannelKeepsTheRange)
{
    bar.CreateDataSources(gauge.get(), &sink);
    // A marker that no channel sets: it survives the lookup of "n1", which shows that names are
    // compared with case, and gives way to 0 once N2 is found.
    bar.m_btnValue.m_minimum = 3;
    bar.SelectChannel(L"n1");
    EXPECT_EQ(bar.m_btnValue.m_minimum, 3);
    bar.SelectChannel(L"N2");
    EXPECT_EQ(bar.m_btnValue.m_minimum, 0);
}

TEST_F(PreviewBar, AGaugeWithNothingAliveLeavesTheBarIdle)
{
    GGauge::GGroupLayer* layer = nullptr;
    auto still = RootWithLayer(&layer);
    still->AddMember(layer, Element(kStatic, L"F"));
    bar.CreateDataSources(still.get(), &sink);
    EXPECT_FALSE(bar.IsFeeding());
    // With no channels the run button stays in its paused look and is disabled as well, so a click
    // cannot start an empty feed.
    EXPECT_TRUE(bar.m_btnRun.m_bChecked);
    EXPECT_TRUE(bar.m_btnRun.m_bDisabled);
    EXPECT_TRUE(bar.m_btnChannel.m_strCaption.IsEmpty());
    headless.Advance(100);
    EXPECT_TRUE(sink.counts.empty());
}
