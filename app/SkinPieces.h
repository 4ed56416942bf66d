#pragma once
// Window frames and bars drawn from small PNG skins: a skin picture is cut
// once into slices that own their pixels, and the painters of the toolkit
// tile them around a rectangle or along a bar. A frame renders itself once per
// size into a cache and then costs one image draw per paint.

#include "rendering/Pictures.h"

// Makes `out` a copy of the whole of the source's picture that owns its
// pixels; `out` is left empty when the source is null or has no bitmap.
void CopyPicture(GCanvas* source, GCanvas& out);

// One rectangle cut out of a skin picture.
struct CSkinSlice {
    GCanvas canvas;
    // The whole skin picture; only read while extracting.
    GCanvas* source = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // (Re)creates the slice's canvas as width x height and copies the
    // rectangle of the source into it; blank when the source has no bitmap.
    void Extract();
};

// Eight slices framing a rectangle of width x height.
struct CSkinFrame {
    GCanvas cache;
    int width = 0;
    int height = 0;
    // Top-left, top-right, bottom-right, bottom-left corners; left, top,
    // right, bottom edges.
    CSkinSlice slices[8];

    CSkinFrame();
    ~CSkinFrame();
    CSkinFrame(const CSkinFrame&) = delete;
    CSkinFrame& operator=(const CSkinFrame&) = delete;

    // Draws the frame at the target's origin. The first draw after the cache
    // was freed renders the slices; later draws copy the cache.
    void Draw(Gdiplus::Graphics* target);
    // How often the slices were rendered into the cache.
    int m_renderCount = 0;
};

// Three slices for a bar of variable length: start, middle, end.
struct CSkinBar {
    GCanvas cache;
    int width = 0;
    int height = 0;
    CSkinSlice slices[3];

    CSkinBar();
    ~CSkinBar();
    CSkinBar(const CSkinBar&) = delete;
    CSkinBar& operator=(const CSkinBar&) = delete;
};
