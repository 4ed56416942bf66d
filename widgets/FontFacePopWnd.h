#pragma once
// The font face chooser: the pop-up list at a taller size whose entries are
// the installed font families, each shown in its own typeface. The owner
// stores the anchor and the current face name before calling Popup and reads
// the chosen name from the current text on WM_FONT_FACE_PICKED.

#include "widgets/PopListWnd.h"

class CFontComboPopWnd : public CPopListWnd {
public:
    CFontComboPopWnd();

    // Re-reads the families and opens at (m_anchorX, m_anchorY). A face that
    // is not installed selects "Tahoma"; when that is missing too, no entry is
    // current, so any pick reports. FALSE (object gone) without a window.
    BOOL Popup(CWnd* owner);
    // The installed families, in the order the font collection gives them.
    // Virtual so that a list of known families can stand in for them.
    virtual void LoadFamilies();
    // The list numbers of this pop-up.
    static PopListMetrics FontMetrics();
    // Picks the current entry for m_currentText among the loaded entries.
    void ChooseCurrent();
};
