// The preview page: where its canvas sits for a gauge's aspect, its dark
// background, and which gauge it shows.

#include "app/PreviewPage.h"

#include "app/DataMgr.h"
#include "app/NewGaugeInfo.h"
#include "platform/backend/Headless.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace model_test;

// Checks the canvas placement as a plain calculation, then the page itself with real windows and
// the global data manager. The page's StartPreview picks a gauge from the manager, the pending one
// before the edited one, and hands it to the bar, so the tests recognise the chosen gauge by the
// bar's channel caption. The manager must exist before the page is created and be deleted after it
// is destroyed.
TEST(PreviewCanvasRect, KeepsTheAspectInTheWidthAndScalesTheHeight)
{
    // The width is the smaller of W and H * gw / gh, the height is 0.65 of what the aspect asks
    // for, and the result is centred with fractions dropped. For 320 x 160 the width is 978 and
    // the height 489 * 0.65 = 317, so the top is (500 - 317) / 2 = 91. A gauge size of 0 is
    // treated as a square.
    struct Case {
        int W, H, gw, gh;
        CRect expected;
    } cases[] = {
        {978, 500, 160, 160, CRect(239, 87, 239 + 500, 87 + 325)}, // the host's page
        {200, 500, 160, 160, CRect(0, 185, 200, 185 + 130)},       // a tall area
        {978, 500, 320, 160, CRect(0, 91, 978, 91 + 317)},         // a wide gauge
        {978, 500, 0, 160, CRect(239, 87, 239 + 500, 87 + 325)},   // degenerate size
        {0, 0, 160, 160, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewCanvasRect(c.W, c.H, c.gw, c.gh), c.expected) << c.W << "x" << c.H << " " << c.gw;
}

class PreviewPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        // The manager only borrows this member of the fixture, so TearDown takes the pointer back
        // before deleting the manager.
        g_pDataMgr->m_pNewGaugeInfo = &info;
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 978, 530});
        ASSERT_NE(top, nullptr);
        LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
        ASSERT_TRUE(view.CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 978, 530), CWnd::FromHandle(top),
                                  10006));
    }
    void TearDown() override
    {
        // Windows go first, the child before its parent, while the manager they may still use
        // exists.
        view.DestroyWindow();
        ::DestroyWindow(top);
        g_pDataMgr->m_pNewGaugeInfo = nullptr;
        DeleteDataMgr();
    }

    veltrano::backend::Headless headless;
    veltrano::backend::MessageRecorder rec;
    CNewGaugeInfo info;
    HWND top = nullptr;
    CWndView view;
};

TEST_F(PreviewPage, LaysOutCanvasAndBarOverADarkBackground)
{
    EXPECT_EQ(view.m_previewWidth, 978);
    // The bar takes the lowest 30 of the 530 pixels, which leaves 500 for the preview.
    EXPECT_EQ(view.m_previewHeight, 500);
    CRect bar;
    view.m_bar.GetWindowRect(&bar);
    EXPECT_EQ(bar, CRect(0, 500, 978, 530));
    headless.RunUntilIdle();
    view.StartPreview();
    headless.RunUntilIdle();
    auto shot = headless.WindowPixels(top);
    ASSERT_NE(shot, nullptr);
    Gdiplus::Color c;
    shot->GetPixel(20, 20, &c);
    EXPECT_EQ(c.GetValue(), 0xFF3C3C3Cu);
}

TEST_F(PreviewPage, ShowsThePendingPresetElseTheEditedGaugeAndFeedsIt)
{
    GGauge::GGroupLayer* layer = nullptr;
    // The manager holds a raw pointer, so release() gives up the unique_ptr's claim; otherwise the
    // root would be freed at the end of this statement.
    g_pDataMgr->m_pRoot = RootWithLayer(&layer).release();
    g_pDataMgr->m_pRoot->AddMember(layer, Element(kNeedle, L"Edited"));
    view.StartPreview();
    EXPECT_TRUE(view.m_bar.IsFeeding());
    // rfind with position 0 tests only the beginning, so the number added to the base name does
    // not matter.
    EXPECT_EQ(view.m_bar.m_btnChannel.m_strCaption.ToUtf8().rfind("Edited", 0), 0u);

    GGauge::GGroupLayer* pendingLayer = nullptr;
    g_pDataMgr->m_pPendingRoot = RootWithLayer(&pendingLayer).release();
    g_pDataMgr->m_pPendingRoot->AddMember(pendingLayer, Element(kNeedle, L"Picked"));
    // Stops the first feed so that IsFeeding below can only be true through the second start. The
    // edited gauge is still set, which makes the pending one win by precedence.
    view.m_bar.StopDataSources();
    view.StartPreview();
    EXPECT_TRUE(view.m_bar.IsFeeding());
    EXPECT_EQ(view.m_bar.m_btnChannel.m_strCaption.ToUtf8().rfind("Picked", 0), 0u);
}
