#pragma once
// The row of colour-style thumbnails in the lower part of both gauge-choosing
// windows. Two arrows page the row; the row glides to each new position on a
// worker thread that eases the view a fraction of the remaining distance every
// 30 ms and renders each step into a back buffer, which the window only
// copies to the screen. A click on a thumbnail selects it and tells the parent
// with WM_SUBTYPE_SELECTED (the item's id in wParam).

#include "platform/mfc/Afx.h"
#include "rendering/Pictures.h"
#include "rendering/ThreadHolder.h"
#include "widgets/HelperPicture.h"
#include "widgets/PictureButton.h"

#include <list>
#include <map>
#include <memory>

inline constexpr UINT WM_SUBTYPE_SELECTED = WM_USER + 1997;
inline constexpr UINT IDC_STYLE_STRIP = 10001;
inline constexpr UINT IDC_STYLE_LEFT = 10001;
inline constexpr UINT IDC_STYLE_RIGHT = 10002;

// One thumbnail of the row.
struct CSubTypeItem {
    GCanvas picture; // thumbnail size, the caption drawn in
    CString caption;
    RECT rect{}; // content coordinates: x from the start of the row
    int id = 0;
};

class CSubTypeControl : public CWnd {
    DECLARE_DYNAMIC(CSubTypeControl)
public:
    CSubTypeControl();
    ~CSubTypeControl() override;

    // The window (id 10001), its two arrows and the skin pieces cut from the
    // skin picture; the pictures stay the caller's. 1 on success.
    BOOL Create(CWnd* pParent, const RECT& rect, GCanvas* skin, GCanvas* frame, GCanvas* selectedFrame);
    // Stops the worker and appends a thumbnail made from the source (fitted,
    // centred, the caption at its lower right). The worker stays stopped.
    void AddItem(GCanvas* source, const CString& caption, int id);
    // Stops the worker and deletes every item.
    void Clear();
    // Back to the start of the row; the arrows follow the content width.
    void Rewind();
    CSubTypeItem* FindItem(int id) const;
    void SelectItem(CSubTypeItem* item);
    // (Re)starts the scroll worker.
    void StartWorker();
    void StopWorker() { m_worker.Stop(); }
    // A fresh back buffer showing the empty strip.
    void ResetBackBuffer();

    // One easing step and, when anything changed, a new back buffer; 1 when a
    // frame was made. Called by the worker; callable directly while it is
    // stopped.
    int RenderFrame();
    void PaintBackground(Gdiplus::Graphics* g, int width);

    // Read under the scroll-state lock: the worker moves them.
    int TargetPosition() const { return LockedRead(m_nTarget); }
    int CurrentPosition() const { return LockedRead(m_nCurrent); }
    void SetTargetPosition(int target);
    CSubTypeItem* SelectedItem() const { return m_pSelected; }
    const RECT& InnerArea() const { return m_inner; }
    int ContentRight() const { return m_content.right; }
    const std::list<std::unique_ptr<CSubTypeItem>>& Items() const { return m_items; }

    CCartoonButton m_btnLeft;
    CCartoonButton m_btnRight;
    int m_nThumbWidth = 80;
    int m_nThumbHeight = 80;
    int m_nGap = 8;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnButtonClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFrameReady(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    static DWORD WINAPI ScrollThreadProc(LPVOID parameter);
    std::unique_ptr<CSubTypeItem> MakeItem(const CString& caption, GCanvas* source, int id);

    CCriticalSection m_bufferLock;
    GCanvas m_backBuffer;
    CThreadHolder m_worker;
    ThreadData m_threadData;
    int LockedRead(const int& field) const
    {
        m_stateLock.Lock();
        const int value = field;
        m_stateLock.Unlock();
        return value;
    }
    mutable CCriticalSection m_stateLock;
    int m_bRedraw = 0;

    helper::YPicture m_skin; // the arrows' frames are cut from it
    GCanvas m_middle;
    GCanvas m_leftCap;
    GCanvas m_leftEdge;
    GCanvas m_rightCap;
    GCanvas m_rightEdge;
    GCanvas m_frame;
    GCanvas m_selectedFrame;

    RECT m_content{};
    RECT m_inner{};
    std::list<std::unique_ptr<CSubTypeItem>> m_items;
    std::map<int, CSubTypeItem*> m_byId;
    int m_nTarget = 0;
    int m_nCurrent = 0;
    CSubTypeItem* m_pSelected = nullptr;
};
