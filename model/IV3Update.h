#pragma once
// The style part of drawn elements: a border block, a fill block and a style
// number, where -10 stands for the user's own picture. IMbV3Update joins it to
// an element (the element part first).

#include "model/GMember.h"
#include "model/SettingBlocks.h"

struct GPictureHolder;

namespace GGauge {

enum : int { STYLE_USER_PICTURE = -10 };

class IPictureStyle {
public:
    virtual ~IPictureStyle() = default;
    // 0 a vector style drawn from the colours, 1 a built-in picture, 2 the
    // user's own picture.
    virtual int GetStyleKind(int style) = 0;
    // Makes the holder's picture the element's style.
    virtual void SetUserPicture(GPictureHolder* holder) = 0;
    // SetUserPicture with a holder, else SetStyle.
    virtual void ApplyStyle(GPictureHolder* holder, int style) = 0;
};

class IV3Update : public IPictureStyle {
public:
    IV3Update() = default;
    // Copies the border, the fill with a copy of its picture, and the style.
    IV3Update(const IV3Update& other) = default;
    IV3Update& operator=(const IV3Update& other) = default;

    // 2 for -10, else 0.
    int GetStyleKind(int style) override;
    // Style -10, picture mode 100, the holder's image as the one picture
    // frame over the whole turn, picture flag set. The picture is copied (an
    // owned image cloned), so the caller may delete the holder afterwards. A
    // null holder changes nothing.
    void SetUserPicture(GPictureHolder* holder) override;
    void ApplyStyle(GPictureHolder* holder, int style) override;
    // Stores the style; any style but -10 clears the picture flag and empties
    // the picture.
    virtual void SetStyle(int style);

    // The border block, the fill block, the style. A block cut short changes
    // nothing.
    void SerializeSettings(GArchive& ar);

    GBorderSetting m_border;
    FillHelper m_fill;
    int m_style = 0;
};

class IMbV3Update : public GMember, public IV3Update {
public:
    IMbV3Update() = default;

    IMbV3Update* Clone() const override;
    // The member block, then the style settings.
    void Serialize(GArchive& ar) override;

    // Fills the layer's pixel rectangle with the fill block; nothing without
    // a layer or a fill.
    void FillLayerRect(Gdiplus::Graphics* g);

    // The element fields and the style part (border, fill with its picture,
    // style).
    IMbV3Update& operator=(const IMbV3Update& other) = default;

protected:
    IMbV3Update(const IMbV3Update& other) = default;

    // The member block, the style settings, then the subclass's own part,
    // written or read by `part(ar)`. A load whose own part fails puts the
    // member fields and the style part back and passes the failure on; the
    // part itself must leave its fields as they were when it fails.
    template <class Part>
    void SerializeStyleThen(GArchive& ar, Part&& part)
    {
        SerializeMemberThen(ar, [&](GArchive& a) {
            if (a.IsStoring()) {
                SerializeSettings(a);
                part(a);
                return;
            }
            const IV3Update savedStyle(*this);
            SerializeSettings(a);
            try {
                part(a);
            } catch (...) {
                static_cast<IV3Update&>(*this) = savedStyle;
                throw;
            }
        });
    }
};

} // namespace GGauge
