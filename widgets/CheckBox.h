#pragma once
// Check boxes and radio buttons of the setting pages drawn as 16 x 16 skin
// pictures of an empty or a ticked box. They do not react to clicks
// themselves: the button becomes owner-drawn, every click reaches the page
// as BN_CLICKED, and the page writes m_bChecked and repaints.

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Afx.h"
#include "platform/mfc/AfxCtrl.h"
#include "resources/PictureIds.h"
#include "widgets/HelperPicture.h"


class CCheckBox : public CButton {
    DECLARE_DYNAMIC(CCheckBox)
public:
    CCheckBox() = default;
    ~CCheckBox() override;

    helper::YPicture m_faceCache;
    helper::YPicture m_tickedPicture;
    helper::YPicture m_emptyPicture;
    int m_bChecked = 0;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Composes the face of a W x H box in `g`: the page colour, then the
    // picture of the checked state centred, faded when not `enabled`.
    void DrawFace(Gdiplus::Graphics* g, int w, int h, bool enabled);

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The skin the pictures are cut from, and whether a disabled box (or one
    // on a disabled page) is drawn faded.
    virtual int SkinPng() const { return IDB_CHECK_BOX; }
    virtual bool FadesWhenDisabled() const { return true; }

    DECLARE_MESSAGE_MAP()
};

// The same look with the round skin, never faded.
class CRadioBox : public CCheckBox {
    DECLARE_DYNAMIC(CRadioBox)
public:
    CRadioBox() = default;

protected:
    int SkinPng() const override { return IDB_RADIO_BOX; }
    bool FadesWhenDisabled() const override { return false; }
};
