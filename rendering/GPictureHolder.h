#pragma once
// An image that a holder either owns or borrows. A borrowed image belongs to
// someone else and is never deleted through the holder.

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"

struct GPictureHolder {
    Gdiplus::Image* image = nullptr;
    int borrowed = 0;

    GPictureHolder() = default;
    // Copying shares a borrowed image and clones an owned one.
    GPictureHolder(const GPictureHolder& other);
    GPictureHolder& operator=(const GPictureHolder& other);
    ~GPictureHolder() { Reset(); }

    bool IsEmpty() const { return image == nullptr; }

    // Deletes an owned image or lets a borrowed one go (clearing the flag);
    // the holder is empty afterwards. Resetting an empty holder does nothing.
    void Reset();
    // Reset, then own `newImage`.
    void Attach(Gdiplus::Image* newImage);
    // Reset, then borrow `newImage`.
    void Borrow(Gdiplus::Image* newImage);

    // Reset, then own a new, fully transparent w x h bitmap made compatible
    // with `like` (a temporary desktop graphics when null). False, and the
    // holder empty, when no bitmap can be made (no desktop, bad size).
    bool CreateBitmap(Gdiplus::Graphics* like, int w, int h);
    // A graphics drawing on the held image with the smoothing mode; null when
    // the holder is empty or the image holds no pixels.
    // Returns a new object; the caller owns it.
    Gdiplus::Graphics* CreateGraphics(int smoothingMode) const;
    // This holder's image becomes a new w x h bitmap holding the source's cell
    // at (x, 0). An empty source gives a blank bitmap. False when no bitmap can
    // be made (the holder is then empty).
    bool CutFrom(const GPictureHolder& source, int x, int w, int h);
};

// Deletes the held image unless it is borrowed, then the holder itself.
void DeletePictureHolder(GPictureHolder* holder);
