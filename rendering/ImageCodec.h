#pragma once
// PNG files in memory: the encoder look-up and the memory streams that carry
// images to and from byte buffers (the byte archive's image blocks, the
// program's PNG resources).

#include "platform/base/Stream.h"
#include "platform/gdiplus/Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Index of the first image encoder whose MIME type is exactly "image/png",
// with its class id stored in `out`; -1 (and `out` untouched) when there is
// none.
int GetPngEncoderClsid(CLSID& out);

// A stream over a new fixed memory block holding a copy of `count` bytes; the
// stream frees the block when its last reference is released. Null when the
// block or the stream cannot be made.
// Returns a new object; the caller owns it (its one reference: Release it).
IStream* CreateStreamOnBytesCopy(const void* bytes, size_t count);

// Appends everything in `stream`, from its start, to `out`. False (and `out`
// unchanged) when the stream cannot be sized or read in full.
bool AppendStreamBytes(IStream* stream, std::vector<uint8_t>& out);

// The image encoded as a PNG file into `out` (replacing its contents). Any
// failure (no encoder, an encoder error, an image without pixels) leaves `out`
// empty; an encoder error is also recorded in the image's last status.
void EncodeImageToPng(Gdiplus::Image& image, std::vector<uint8_t>& out);

// The image decoded from `count` bytes, keeping its own copy of the bytes for
// as long as it lives; null when the bytes do not decode.
// Returns a new object; the caller owns it.
Gdiplus::Image* DecodeImageFromBytes(const void* bytes, size_t count);

// Whether two images (either may be null) stand for the same picture: the
// same image or pixel store (copies share theirs), or equal PNG encodings.
// The encodings are made only when the stores differ.
bool SamePicture(Gdiplus::Image* a, Gdiplus::Image* b);
