/*
 * Copies pictures and slices into canvases of their own and draws a frame through a cache. Extract
 * needs a slice's source and rectangle set first; Draw then joins the eight slices into the cache
 * and reuses it. Changed slices or sizes show only after the cache has been freed.
 */
#include "app/SkinPieces.h"

#include "widgets/HelperPicture.h"

void CopyPicture(GCanvas* source, GCanvas& out)
{
    // Freed before the source is looked at, so the source must not be the output canvas itself.
    out.Free();
    if (!source || !source->bitmap)
        return;
    const int w = int(source->bitmap->GetWidth());
    const int h = int(source->bitmap->GetHeight());
    if (out.Create(w, h, Gdiplus::SmoothingModeAntiAlias, nullptr) && out.graphics)
        out.graphics->DrawImage(source->bitmap, 0, 0, w, h);
}

void CSkinSlice::Extract()
{
    Gdiplus::Graphics* like = source ? source->graphics : nullptr;
    canvas.Free();
    if (width <= 0 || height <= 0)
        return;
    if (!canvas.Create(width, height, Gdiplus::SmoothingModeHighQuality, like))
        return;
    if (source && source->bitmap && canvas.graphics)
        canvas.graphics->DrawImage(source->bitmap, 0, 0, x, y, width, height, Gdiplus::UnitPixel);
}

CSkinFrame::CSkinFrame() = default;

CSkinFrame::~CSkinFrame()
{
    for (int i = 7; i >= 0; --i)
        slices[i].canvas.Free();
    cache.Free();
}

void CSkinFrame::Draw(Gdiplus::Graphics* target)
{
    if (!target)
        return;
    if (cache.IsEmpty()) {
        if (width <= 0 || height <= 0)
            return;
        cache.Create(width, height, Gdiplus::SmoothingModeDefault, target);
        // A failed cache draws nothing, and the next Draw tries again.
        if (cache.IsEmpty())
            return;
        helper::FrameSkinPieces pieces;
        pieces.width = width;
        pieces.height = height;
        // The pieces borrow the bitmaps; the slices go on owning them.
        for (int i = 0; i < 8; ++i)
            pieces.slices[i] = slices[i].canvas.bitmap;
        helper::DrawFrameSkin(cache.graphics, pieces);
        ++m_renderCount;
    }
    // A failing draw leaves its status in the target; painting goes on.
    target->DrawImage(cache.bitmap, 0, 0);
}

CSkinBar::CSkinBar() = default;

CSkinBar::~CSkinBar()
{
    for (int i = 2; i >= 0; --i)
        slices[i].canvas.Free();
    cache.Free();
}
