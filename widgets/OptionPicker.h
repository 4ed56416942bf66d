#pragma once
// Choosing one value of a property from a few options shown as pictures. A
// provider knows the options and draws their thumbnails; the picker button
// shows the selected option and opens a grid of all of them above itself; a
// click on a cell picks it, and the button tells its parent page with a
// posted WM_SELECT_ONE_CHANGED.

#include "platform/mfc/Afx.h"
#include "widgets/PopupFrame.h"

#include <vector>

// Render key that asks a provider for every option; never an option id.
inline constexpr int SELECT_ONE_ALL = -100;
// A picker button's selected id when nothing is selected.
inline constexpr int SELECT_ONE_NONE = -10000;
inline constexpr UINT IDC_SELECT_ONE = 1000;

class CSelectOnePicture {
public:
    int m_margin = 6;
    int m_columns = 4;
    int m_cellWidth = 56;
    int m_cellHeight = 50;
    int m_pictureWidth = 36;
    int m_pictureHeight = 36;

    virtual ~CSelectOnePicture() = default;
    // Appends, in display order, a new holder with a width x height picture
    // and the option's id for every option (key SELECT_ONE_ALL), or at least
    // for the option whose id is `key`. Each is a new object; the caller owns
    // it.
    virtual void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                             int key) = 0;
};

// Resets and deletes every holder, then empties both lists.
void FreeOptionPictures(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids);

class CBtnSelectOne : public CWnd {
public:
    GPictureHolder m_faceCache;
    int m_selectedId = SELECT_ONE_NONE;
    std::vector<GPictureHolder*> m_pictures;
    std::vector<int> m_ids;
    int m_margin = 1;
    CSelectOnePicture* m_provider = nullptr;
    int m_renderMode = 1;

    CBtnSelectOne() = default;
    ~CBtnSelectOne() override;

    // The child window (id 1000), 28 x 28 when square. Takes the provider
    // when not null. The result is the window's creation.
    BOOL Create(const RECT& rect, CSelectOnePicture* provider, CWnd* parent, BOOL square);
    // Deletes the current provider and takes this one (which may be null).
    void SetProvider(CSelectOnePicture* provider);
    // Render mode 1 renders every option when the provider changed; mode 0
    // renders the selected option when the selection changed.
    void UpdatePictures(BOOL providerChanged);
    void ComposeFace(Gdiplus::Graphics* g, int w, int h);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSelectOnePicked(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CPopDlgSelectOne : public CToolkitPopup {
public:
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_cellWidth = 56;
    int m_cellHeight = 50;
    int m_margin = 6;
    int m_columns = 4;
    int m_selectedId = 0;
    RECT m_windowRect{};
    CBtnSelectOne* m_owner = nullptr;
    CPopupFrame m_frame;
    std::vector<GPictureHolder*> m_pictures;
    std::vector<int> m_ids;
    int m_pictureWidth = 36;
    int m_pictureHeight = 36;

    CPopDlgSelectOne() = default;
    ~CPopDlgSelectOne() override;

    // Renders every option, opens above the anchor and takes the focus.
    // FALSE (object gone) without a window.
    BOOL Popup(CSelectOnePicture* provider, CBtnSelectOne* owner, int selectedId, int margin, int columns,
               int anchorX, int anchorY, int cellWidth, int cellHeight, int pictureWidth, int pictureHeight);
    // The rectangle for n options: above the anchor, kept below the work
    // area's top, then right of its left, then left of its right edge.
    RECT PlaceWindow(int n, const RECT& work) const;
    // The picture rectangle of option i, in client coordinates.
    RECT CellRect(int i) const;
    void RenderLayered();

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};

// The "none" cell: the none symbol fitted and centred.
void DrawEmptyOptionPicture(Gdiplus::Graphics* g, int width, int height);
// The user's-own-picture cell: a photo stack fitted and centred with the
// caption "自定义图片" over its lower part.
void DrawCustomPictureOption(Gdiplus::Graphics* g, int width, int height);
