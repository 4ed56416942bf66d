#pragma once
// How an element's outline is filled: a solid colour, a linear, radial or
// three-band "tube" gradient, or a picture from a picture source laid into the
// outline's box. A fill is built for one draw call; brushes live only inside
// the calls below, except the one CreateBrush hands to its caller.

#include "platform/gdiplus/Gdiplus.h"

namespace GaugeV3 {

class GShapePicture;

// Fill types.
enum : int {
    FILL_SOLID = 0,
    FILL_LINEAR_HORIZONTAL = 1,
    FILL_LINEAR_VERTICAL = 3,
    FILL_LINEAR_BACKWARD_DIAGONAL = 4,
    FILL_LINEAR_FORWARD_DIAGONAL = 5,
    FILL_RADIAL = 6,
    FILL_TUBE_HORIZONTAL = 7,
    FILL_TUBE_VERTICAL = 8,
    FILL_TUBE_BACKWARD_DIAGONAL = 9,
    FILL_TUBE_FORWARD_DIAGONAL = 10,
    FILL_NONE = 11,
    FILL_PICTURE_FIT = 100,
    FILL_PICTURE_STRETCH = 101,
    FILL_PICTURE_102 = 102,
    FILL_PICTURE_103 = 103,
};

class GFill {
public:
    // Colours 0xFF000000, frame value 0, no brush. The picture is kept only for
    // the picture types 100..103.
    GFill(int type, GShapePicture* picture);
    virtual ~GFill() = default;

    // Same type, colours and picture; frame value 0 and no brush.
    // Returns a new object; the caller owns it.
    virtual GFill* Clone() const;
    // Clone with the gradient turned for a vertical layout (1<->3, 4<->5,
    // 7<->8, 9<->10; colours swapped where the turn needs it).
    // Returns a new object; the caller owns it.
    GFill* CloneTransposed() const;

    static bool IsPictureType(int type) { return type >= FILL_PICTURE_FIT && type <= FILL_PICTURE_103; }

    // Fills the path by the type. Gradients are laid out over bounds grown by
    // 1 on each side; pictures go into the bounds themselves.
    void FillPath(Gdiplus::Graphics* g, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& bounds);
    // The brush FillPath would use for types 0..10 (null otherwise) in m_brush,
    // and a new matrix holding the brush's initial transform in m_matrix.
    // Both are new objects; the caller owns them (and any previous ones).
    void CreateBrush(const Gdiplus::RectF& bounds, Gdiplus::GraphicsPath* path);
    // 0 unless this is a picture fill whose picture has two frames or more;
    // then 2 for a picture of mode 0 (each placed copy shows its own frame,
    // unturned) and 1 for any other mode.
    int GetPictureMode() const;

    int m_type;
    Gdiplus::ARGB m_color1 = 0xFF000000;
    Gdiplus::ARGB m_color2 = 0xFF000000;
    GShapePicture* m_picture = nullptr; // shared, never owned
    double m_frameValue = 0;            // chooses the picture's frame
    Gdiplus::Brush* m_brush = nullptr;  // from CreateBrush, owned by its caller
    Gdiplus::Matrix* m_matrix = nullptr;

private:
    // A brush for the gradient types over the (already grown) box; null for
    // every other type.
    // Returns a new object; the caller owns it.
    Gdiplus::Brush* NewBrush(const Gdiplus::RectF& box, Gdiplus::GraphicsPath* path) const;
    void FillPicture(Gdiplus::Graphics* g, const Gdiplus::RectF& bounds);
};

} // namespace GaugeV3
