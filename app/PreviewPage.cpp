/*
 * Hosts a live canvas above a control bar and restarts the preview on request. OnCreate builds
 * both children and records the area left for the canvas; StartPreview then chooses a gauge, fits
 * the canvas to it and lets the bar feed it. The bar keeps a pointer to the canvas, so the feed is
 * stopped before either window is destroyed.
 */
#include "app/PreviewPage.h"

#include "app/DataMgr.h"
#include "app/NewGaugeInfo.h"

IMPLEMENT_DYNAMIC(CWndView, CWnd)

BEGIN_MESSAGE_MAP(CWndView, CWnd)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWndView::~CWndView()
{
    m_bar.StopDataSources();
    if (m_bar.m_hWnd)
        m_bar.DestroyWindow();
    if (m_canvas.m_hWnd)
        m_canvas.DestroyWindow();
}

int CWndView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    m_bar.CreateControls(this, CRect(client.left, client.bottom - kPreviewBarHeight, client.right, client.bottom));
    m_previewWidth = client.right - client.left;
    m_previewHeight = client.bottom - kPreviewBarHeight - client.top;
    m_canvas.Create(this, CRect(client.left, client.top, client.right, client.bottom - kPreviewBarHeight),
                    IDC_PREVIEW_CANVAS);
    return 0;
}

void CWndView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(RGB(60, 60, 60));
    ::FillRect(dc.m_hDC, &client, brush);
    ::DeleteObject(brush);
}

void CWndView::OnDestroy()
{
    m_bar.StopDataSources();
    CWnd::OnDestroy();
}

CRect PreviewCanvasRect(int areaWidth, int areaHeight, int gaugeWidth, int gaugeHeight)
{
    // A degenerate gauge size would divide by zero: treat it as square.
    if (gaugeWidth <= 0 || gaugeHeight <= 0)
        gaugeWidth = gaugeHeight = 1;
    if (areaWidth <= 0 || areaHeight <= 0)
        return CRect(0, 0, 0, 0);
    const double r = double(gaugeHeight) / double(gaugeWidth);
    int w, h;
    // The tighter side decides the size. An 800 x 600 area with a square gauge (r = 1) has ratio
    // 0.75, so w = 600 and h = 390, placed at (100, 105). A 400 x 600 area has ratio 1.5, so w =
    // 400 and h = 260, placed at (0, 170).
    if (double(areaHeight) / double(areaWidth) > r) {
        w = areaWidth;
        h = int(0.65 * int(r * areaWidth));
    } else {
        w = int(areaHeight / r);
        h = int(0.65 * areaHeight);
    }
    const int x = (areaWidth - w) / 2;
    const int y = (areaHeight - h) / 2;
    return CRect(x, y, x + w, y + h);
}

void CWndView::StartPreview()
{
    int gw = 160, gh = 160;
    GGauge::GDataRoot* gauge = nullptr;
    if (g_pDataMgr) {
        if (g_pDataMgr->m_pNewGaugeInfo) {
            gw = g_pDataMgr->m_pNewGaugeInfo->m_width;
            gh = g_pDataMgr->m_pNewGaugeInfo->m_height;
        }
        gauge = g_pDataMgr->m_pPendingRoot ? g_pDataMgr->m_pPendingRoot : g_pDataMgr->m_pRoot;
    }
    if (m_canvas.m_hWnd) {
        const CRect r = PreviewCanvasRect(m_previewWidth, m_previewHeight, gw, gh);
        m_canvas.MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
        m_canvas.Invalidate();
    }
    // The canvas takes the new gauge before the bar starts feeding, so that new values do not meet
    // the previous gauge.
    m_canvas.SetGauge(gauge);
    if (m_bar.m_hWnd)
        m_bar.CreateDataSources(gauge, &m_canvas);
}
