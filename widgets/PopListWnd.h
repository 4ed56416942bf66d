#pragma once
// A skinned drop-down list that opens over its anchor with the current entry
// level with it. It marks the current entry, highlights the one under the
// mouse, scrolls with the wheel and its two strips, and tells its owner when
// another entry is clicked. The object deletes itself when its window goes.
// The numbers of the list (size, rows, strips) come from a metrics record so
// that the font face list can reuse it at its own size.

#include "platform/mfc/Afx.h"
#include "resources/PictureIds.h"
#include "widgets/PopupFrame.h"

#include <memory>
#include <vector>

struct PopListMetrics {
    int width = 180;
    int height = 226;
    int listLeft = 4;
    int listTop = 21;
    int listWidth = 168;
    int visibleHeight = 176; // rows x row height
    int rowHeight = 22;
    int stripPng = IDB_LIST_SCROLL;
    int stripWidth = 172;
    int bottomStripY = 197;
    RECT upHit{4, 2, 172, 21};
    RECT downHit{4, 197, 172, 216};
    int hoverWidth = 166;
    int textWidth = 148;
    bool textCentred = true;
    UINT pickedMessage = WM_LIST_ITEM_PICKED;

    int Rows() const { return visibleHeight / rowHeight; }
};

class CPopListWnd : public CToolkitPopup {
public:
    struct Entry {
        CString text;
        RECT row{}; // in list coordinates
    };

    int m_tracking = 0;
    CString m_currentText;
    int m_currentIndex = 0;
    Entry* m_hover = nullptr;
    int m_anchorX = 0;
    int m_anchorY = 0;
    RECT m_windowRect{};
    CWnd* m_owner = nullptr;
    std::vector<std::unique_ptr<Entry>> m_entries;
    RECT m_listArea{};
    RECT m_view{};
    int m_offsetX = 0;
    int m_offsetY = 0; // minus the scroll position: 0 or negative
    int m_contentHeight = 0;

    CPopListWnd();
    ~CPopListWnd() override;

    // Builds and shows the pop-up at the anchor (screen point) and takes the
    // focus. FALSE when the window cannot be made; the object has then
    // deleted itself.
    BOOL Popup(CWnd* owner, const std::vector<CString>& texts, const CString& currentText, int x, int y);

    void SetItems(const std::vector<CString>& texts);
    void AddItem(const CString& text);
    void ClearItems();
    // Index of the first entry whose text equals `text` exactly; -1 if none.
    int FindText(const CString& text) const;

    const PopListMetrics& Metrics() const { return m_metrics; }
    // The scroll position (pixels) that opens a list of n entries with entry
    // c current: unscrolled while c is in the first seven rows, else c in the
    // eighth visible row, but never past the end.
    static int InitialScroll(const PopListMetrics& m, int n, int c);
    // The entry under a client point, or -1.
    int EntryAt(int x, int y) const;
    // One wheel step (positive: towards the top) or strip step.
    void ScrollBy(int towardsTop, int step);

    void RenderLayered();

protected:
    explicit CPopListWnd(const PopListMetrics& metrics);
    // Builds the frame, strips and entries, lays out and places the window,
    // then creates it; shared by the plain and the font list.
    BOOL Open(CWnd* owner);
    void DrawItems(Gdiplus::Graphics* g);
    void LayOut();
    void UpdateHover(int x, int y);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    PopListMetrics m_metrics;
    GCanvas m_background;
    GCanvas m_upStrip, m_upStripInactive, m_downStrip, m_downStripInactive;
    GCanvas m_checkMark;

    DECLARE_MESSAGE_MAP()
};
