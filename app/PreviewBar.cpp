/*
 * Drives a preview canvas from a window timer and lets the user take over by hand.
 * CreateDataSources keeps the canvas pointer, rebuilds the sources and starts the timer, and each
 * tick passes the canvas to the sources. The child buttons report back by window message; the run
 * button switches the other two the opposite way to the timer. The channel caption is the shared
 * key: the list opens on it, SelectChannel is called with the same name, and a manual value is
 * sent under it. CreateControls has to come before CreateDataSources, which works on the button
 * windows.
 */
#include "app/PreviewBar.h"

#include "rendering/Pictures.h"
#include "resources/PictureIds.h"
#include "widgets/PopListWnd.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CWndViewBtnBox, CWnd)

BEGIN_MESSAGE_MAP(CWndViewBtnBox, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_BUTTON_CLICKED, &CWndViewBtnBox::OnButtonClicked)
    ON_MESSAGE(WM_LIST_ITEM_PICKED, &CWndViewBtnBox::OnChannelChosen)
    ON_MESSAGE(WM_POP_VALUE_CHANGED, &CWndViewBtnBox::OnManualValue)
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT kFeedPeriodMs = 15;

void LoadPicture(int png, GCanvas& canvas)
{
    // The decoded bitmap dies with this function, so the canvas must hold its own pixels
    // afterwards. If loading fails the canvas stays as it was.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(png));
    if (bitmap)
        canvas.CreateFromImage(bitmap.get());
}

} // namespace

CWndViewBtnBox::~CWndViewBtnBox()
{
    // If the window is already gone, StopTimer skips KillTimer and only clears the flag.
    StopDataSources();
}

BOOL CWndViewBtnBox::CreateControls(CWnd* pParent, const RECT& rect)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    if (!cls || !CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                          pParent, IDC_VIEW_BAR))
        return FALSE;
    helper::SetArrowCursor();

    CRect client;
    GetClientRect(&client);
    if (m_cache.Create(client.Width(), client.Height(), Gdiplus::SmoothingModeHighQuality, nullptr)) {
        GCanvas skin;
        LoadPicture(IDB_DARK_BAR, skin);
        GCanvas start, middle, end;
        // The cuts at x = 0, 3 and 13 give two fixed ends of 3 pixels and a middle of 10 that
        // fills the rest of the bar.
        start.CreateFromPart(skin, 0, 0, 3, 30);
        middle.CreateFromPart(skin, 3, 0, 10, 30);
        end.CreateFromPart(skin, 13, 0, 3, 30);
        // The skin's antialiased edges are half covered: over the preview
        // page's colour they never show what lay there before.
        if (m_cache.graphics)
            m_cache.graphics->Clear(Gdiplus::Color(0xFF3C3C3C));
        // The pieces only borrow the three bitmaps, so the canvases must live until the bar is
        // drawn.
        helper::BarSkinPieces pieces;
        pieces.slices[helper::BS_START] = start.bitmap;
        pieces.slices[helper::BS_MIDDLE] = middle.bitmap;
        pieces.slices[helper::BS_END] = end.bitmap;
        helper::DrawBarSkinHorizontal(m_cache.graphics, client.Width(), pieces);
    }

    LoadPicture(IDB_RUN_PAUSE, m_runSkin);
    m_btnRun.Create(CBM_TOGGLE_HOLD, 0, this, CRect(15, 5, 15 + 25, 5 + 22), IDC_VIEW_AUTORUN, 0, 1, 1, 3, 2, &m_runSkin,
                    0, 0, 4, FALSE);
    m_btnRun.SetState(1);

    LoadPicture(IDB_CHANNEL_BUTTON, m_channelSkin);
    // The sheet holds three pictures side by side. A 408 pixel sheet gives 136, as does the
    // fallback, and the button then ends at 40 + 136 = 176, where the value button begins.
    const int channelWidth = m_channelSkin.bitmap ? int(m_channelSkin.bitmap->GetWidth()) / 3 : 136;
    m_btnChannel.Create(CBM_PUSH, 1, this, CRect(40, 5, 40 + channelWidth, 5 + 22), IDC_VIEW_CHANNEL, 0, 1, 1, 2, 2,
                        &m_channelSkin, 0, 0, 3, FALSE);
    m_btnChannel.m_strCaption = L"指针1 leNeedle Needle 1";
    m_btnChannel.m_textColor = 0xFF000000;
    m_btnChannel.m_disabledTextColor = 0xFF808080;
    m_btnChannel.m_textRect = Gdiplus::RectF(2, 4, 120, 16);

    m_btnValue.Create(CRect(176, 5, 176 + 19, 5 + 22), this, IDC_VIEW_VALUE);
    m_btnValue.EnableSendMsgMode();
    return TRUE;
}

void CWndViewBtnBox::StartTimer()
{
    // The flag prevents a second start and is set only if SetTimer succeeds, so a failed start can
    // be tried again.
    if (!m_bTimer && m_hWnd)
        m_bTimer = SetTimer(IDT_PREVIEW_DATA, kFeedPeriodMs) != 0;
}

void CWndViewBtnBox::StopTimer()
{
    if (m_bTimer && m_hWnd)
        KillTimer(IDT_PREVIEW_DATA);
    m_bTimer = false;
}

void CWndViewBtnBox::CreateDataSources(const GGauge::GDataRoot* root, ILiveValueSink* canvas)
{
    m_pCanvas = canvas;
    m_sources.Build(root);
    const bool any = !m_sources.m_channels.empty();
    // Checked means paused, as OnButtonClicked reads it, so a gauge without channels shows a
    // paused, disabled run button.
    m_btnRun.SetCheck(!any);
    m_btnRun.SetDisabled(!any);
    m_btnRun.SetState(any ? 1 : 4);
    m_btnChannel.m_strCaption = any ? m_sources.m_channels.front().name : CString();
    m_btnChannel.SetDisabled(TRUE);
    m_btnChannel.Invalidate(FALSE);
    m_btnValue.EnableWindow(FALSE);
    if (any) {
        SelectChannel(m_sources.m_channels.front().name);
        StartTimer();
    }
}

void CWndViewBtnBox::StopDataSources()
{
    StopTimer();
    // Without sources OnButtonClicked no longer restarts the timer.
    m_sources.m_sources.clear();
}

void CWndViewBtnBox::SelectChannel(const CString& name)
{
    const CPreviewDataSources::Channel* channel = m_sources.FindChannel(name);
    if (!channel)
        return;
    // A channel may run backwards: 100 to 0 becomes minimum 0 and maximum 100. An unknown name has
    // returned above and leaves the old range.
    m_btnValue.m_minimum = std::min(channel->minimum, channel->maximum);
    m_btnValue.m_maximum = std::max(channel->minimum, channel->maximum);
    m_btnValue.m_sliderLength = 100;
}

void CWndViewBtnBox::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_PREVIEW_DATA && m_pCanvas)
        m_sources.Tick(*m_pCanvas);
    CWnd::OnTimer(nIDEvent);
}

LRESULT CWndViewBtnBox::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CCartoonButton*>(wParam);
    if (button == &m_btnRun) {
        const bool paused = m_btnRun.m_bChecked != 0;
        if (paused)
            StopTimer();
        // The two calls take opposite senses: when paused, SetDisabled gets false and EnableWindow
        // gets true.
        m_btnChannel.SetDisabled(!paused);
        m_btnValue.EnableWindow(paused);
        m_btnValue.Invalidate(FALSE);
        if (!paused && !m_sources.m_sources.empty())
            StartTimer();
    } else if (button == &m_btnChannel) {
        std::vector<CString> names;
        for (const auto& channel : m_sources.m_channels)
            names.push_back(channel.name);
        CRect r;
        m_btnChannel.GetWindowRect(&r);
        // The list deletes itself when its window goes.
        auto* list = new CPopListWnd;
        list->Popup(this, names, m_btnChannel.m_strCaption, r.left + 5, r.top + 3);
    }
    return 0;
}

LRESULT CWndViewBtnBox::OnChannelChosen(WPARAM wParam, LPARAM)
{
    auto* list = reinterpret_cast<CPopListWnd*>(wParam);
    if (!list)
        return 0;
    m_btnChannel.m_strCaption = list->m_currentText;
    m_btnChannel.Invalidate(FALSE);
    SelectChannel(list->m_currentText);
    return 0;
}

LRESULT CWndViewBtnBox::OnManualValue(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CButtonPopValue*>(wParam);
    // The value goes straight to the canvas; the simulated sources are not told of it.
    if (button && m_pCanvas)
        m_pCanvas->SetValue(m_btnChannel.m_strCaption, button->m_value);
    return 0;
}

void CWndViewBtnBox::OnPaint()
{
    // The background was rendered once in CreateControls at the size the bar had then; painting
    // only presents it.
    CCachedPaint paint(*this, m_cache, Gdiplus::SmoothingModeDefault);
    paint.Present();
}

BOOL CWndViewBtnBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
