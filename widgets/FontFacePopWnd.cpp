/*
 * Fills a pop-up list with the installed font families and marks the current face before it opens.
 * The families must be loaded first, since the current index is searched among the loaded entries.
 */
#include "widgets/FontFacePopWnd.h"

#include "resources/PictureIds.h"

#include <vector>

PopListMetrics CFontComboPopWnd::FontMetrics()
{
    PopListMetrics m;
    m.width = 254;
    m.height = 386;
    m.listWidth = 242;
    // 336 holds 14 rows of 24. The pieces join without a gap: 21, the bottom of the up strip, plus
    // 336 is 357, where the bottom strip begins.
    m.visibleHeight = 336;
    m.rowHeight = 24;
    m.stripPng = IDB_FONT_LIST_SCROLL;
    m.stripWidth = 246;
    m.bottomStripY = 357;
    m.upHit = RECT{4, 2, 246, 21};
    m.downHit = RECT{4, 357, 246, 376};
    m.hoverWidth = 240;
    m.textWidth = 222;
    m.textCentred = false;
    m.pickedMessage = WM_FONT_FACE_PICKED;
    return m;
}

CFontComboPopWnd::CFontComboPopWnd() : CPopListWnd(FontMetrics())
{
    m_currentText = L"Tahoma";
}

void CFontComboPopWnd::LoadFamilies()
{
    // Cleared first, so an early return below leaves an empty list and not the families of the
    // last opening.
    ClearItems();
    Gdiplus::InstalledFontCollection collection;
    const INT count = collection.GetFamilyCount();
    if (count <= 0)
        return;
    std::vector<Gdiplus::FontFamily> families(static_cast<size_t>(count));
    INT found = 0;
    if (collection.GetFamilies(count, families.data(), &found) != Gdiplus::Ok)
        return;
    for (INT i = 0; i < found && i < count; ++i) {
        WCHAR name[LF_FACESIZE] = {};
        if (families[static_cast<size_t>(i)].GetFamilyName(name, LANG_NEUTRAL) == Gdiplus::Ok)
            AddItem(CString(name));
    }
}

void CFontComboPopWnd::ChooseCurrent()
{
    m_currentIndex = FindText(m_currentText);
    if (m_currentIndex < 0) {
        m_currentText = L"Tahoma";
        m_currentIndex = FindText(m_currentText);
    }
}

BOOL CFontComboPopWnd::Popup(CWnd* owner)
{
    LoadFamilies();
    ChooseCurrent();
    return Open(owner);
}
