/*
 * Keeps an image pointer together with a flag that decides whether letting go deletes the image.
 * Assignment, Attach, Borrow and CreateBitmap all call Reset before they take a new image, so an
 * owned one is released once and the flag never outlives its image. CutFrom builds on CreateBitmap
 * and CreateGraphics.
 */
#include "rendering/GPictureHolder.h"

#include "rendering/Pictures.h"

#include <memory>
#include <new>

// The member initialisers have already run, so the Reset inside the assignment finds an empty
// holder.
GPictureHolder::GPictureHolder(const GPictureHolder& other)
{
    *this = other;
}

GPictureHolder& GPictureHolder::operator=(const GPictureHolder& other)
{
    if (this == &other)
        return *this;
    // Clone before letting go of our own image, which `other` may share.
    Gdiplus::Image* copy = nullptr;
    if (other.image)
        copy = other.borrowed ? other.image : other.image->Clone();
    Reset();
    image = copy;
    borrowed = other.borrowed;
    return *this;
}

void GPictureHolder::Reset()
{
    if (borrowed)
        borrowed = 0;
    else
        delete image;
    image = nullptr;
}

// The new image must not be the one already owned, because Reset deletes that first.
void GPictureHolder::Attach(Gdiplus::Image* newImage)
{
    Reset();
    image = newImage;
}

void GPictureHolder::Borrow(Gdiplus::Image* newImage)
{
    Reset();
    image = newImage;
    borrowed = newImage ? 1 : 0;
}

bool GPictureHolder::CreateBitmap(Gdiplus::Graphics* like, int w, int h)
{
    Reset();
    Gdiplus::Graphics* model = like;
    std::unique_ptr<Gdiplus::Graphics> desktop;
    if (!model) {
        desktop.reset(CreateDesktopGraphics());
        if (!desktop)
            return false;
        model = desktop.get();
    }
    std::unique_ptr<Gdiplus::Bitmap> bitmap(new Gdiplus::Bitmap(w, h, model));
    desktop.reset();
    // GDI+ constructors report failure through the status, so a bitmap object exists even when it
    // is unusable; the unique_ptr then deletes it.
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return false;
    Attach(bitmap.release());
    return true;
}

Gdiplus::Graphics* GPictureHolder::CreateGraphics(int smoothingMode) const
{
    if (!image || !image->InternalSurface())
        return nullptr;
    std::unique_ptr<Gdiplus::Graphics> g(new Gdiplus::Graphics(image));
    if (g->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    g->SetSmoothingMode(static_cast<Gdiplus::SmoothingMode>(smoothingMode));
    return g.release();
}

bool GPictureHolder::CutFrom(const GPictureHolder& source, int x, int w, int h)
{
    // The source may be this very holder: keep its image alive until the cell
    // has been copied.
    GPictureHolder keep;
    // Moves the pointer by hand instead of cloning. With this holder emptied, the Reset in
    // CreateBitmap cannot delete the source, and keep's destructor releases it on each return
    // path, failure included.
    if (&source == this) {
        keep.image = image;
        keep.borrowed = borrowed;
        image = nullptr;
        borrowed = 0;
    }
    const GPictureHolder& from = (&source == this) ? keep : source;

    std::unique_ptr<Gdiplus::Graphics> model(from.CreateGraphics(Gdiplus::SmoothingModeDefault));
    const bool made = CreateBitmap(model.get(), w, h);
    model.reset();
    if (!made)
        return false;
    if (from.image) {
        std::unique_ptr<Gdiplus::Graphics> g(CreateGraphics(Gdiplus::SmoothingModeDefault));
        if (g)
            g->DrawImage(from.image, 0, 0, x, 0, w, h, Gdiplus::UnitPixel);
    }
    return true;
}

void DeletePictureHolder(GPictureHolder* holder)
{
    if (!holder)
        return;
    holder->Reset();
    delete holder;
}
