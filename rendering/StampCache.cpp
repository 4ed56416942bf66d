/*
 * Keeps one rendered picture of a shape so that drawing it again costs a key comparison instead of
 * a render. Get turns the outline, fill and border into a byte key and hands back the stored stamp
 * while that key matches; otherwise it clears the cache, renders, adds the frame and stores stamp
 * and key together. OpaqueRadius scans the stored pixels on first request, and Clear discards that
 * measurement along with the stamp it belongs to.
 */
#include "rendering/StampCache.h"

#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GShape.h"
#include "rendering/ShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace GaugeV3 {

namespace {

template <class T>
void Append(std::vector<unsigned char>& key, const T& value)
{
    const size_t at = key.size();
    key.resize(at + sizeof(T));
    std::memcpy(key.data() + at, &value, sizeof(T));
}

} // namespace

GStampCache::~GStampCache() { Clear(); }

void GStampCache::Clear()
{
    m_stamp.reset();
    m_key.clear();
    m_opaqueRadius = -1;
}

double GStampCache::OpaqueRadius()
{
    // Zero is a valid result, so only a negative value means unmeasured. Setting 0 before the
    // checks makes each early return below a remembered answer too, until Clear.
    if (m_opaqueRadius >= 0)
        return m_opaqueRadius;
    m_opaqueRadius = 0;
    cairo_surface_t* s = m_stamp && m_stamp->image ? m_stamp->image->InternalSurface() : nullptr;
    if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32)
        return m_opaqueRadius;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    if (!data || w <= 0 || h <= 0)
        return m_opaqueRadius;
    // The nearest pixel centre that is not fully opaque; outside the image
    // everything is clear, and the stamp's own frame is clear too.
    const double cx = w / 2.0, cy = h / 2.0;
    // Starts at the nearest image edge: a 10 x 8 image has its centre at (5, 4), so the radius
    // can't exceed 4. Distances stay squared until the end.
    double nearest = std::min(std::min(cx, double(w) - cx), std::min(cy, double(h) - cy));
    double nearest2 = nearest * nearest;
    for (int j = 0; j < h; ++j) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(j) * stride);
        const double dy = j + 0.5 - cy;
        // The vertical distance alone already reaches the best found, so no pixel in this row can
        // lower it.
        if (dy * dy >= nearest2)
            continue;
        for (int i = 0; i < w; ++i) {
            // ARGB32 pixels are native-endian 32-bit words, so the shift finds alpha on any byte
            // order.
            if ((row[i] >> 24) == 255)
                continue;
            // In that 10 x 8 image, a clear pixel at i = 7, j = 4 gives 2.5² + 0.5² = 6.5, a
            // radius of about 2.55.
            const double dx = i + 0.5 - cx;
            nearest2 = std::min(nearest2, dx * dx + dy * dy);
        }
    }
    m_opaqueRadius = std::sqrt(nearest2);
    return m_opaqueRadius;
}

bool GStampCache::CanKeep(const GFill* fill) { return !fill || !GFill::IsPictureType(fill->m_type); }

std::vector<unsigned char> GStampCache::KeyOf(GBorder* border, GShape* shape, GFill* fill)
{
    std::vector<unsigned char> key;
    if (!shape)
        return key;
    // The outline as it is filled: the path's points and point types, its
    // fill mode, and the rectangle gradients are laid out over.
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape->CreatePath());
    // -1 keeps a missing path distinct from an empty one.
    const int count = path ? path->GetPointCount() : -1;
    key.reserve(64 + (count > 0 ? count * 9 : 0));
    Append(key, count);
    if (count > 0) {
        // Points go first, then one type byte each, written straight into the key: 4 points take
        // 32 + 4 bytes.
        const size_t at = key.size();
        key.resize(at + size_t(count) * (sizeof(Gdiplus::PointF) + 1));
        path->GetPathPoints(reinterpret_cast<Gdiplus::PointF*>(key.data() + at), count);
        path->GetPathTypes(key.data() + at + size_t(count) * sizeof(Gdiplus::PointF), count);
        Append(key, int(path->GetFillMode()));
    }
    Append(key, shape->X);
    Append(key, shape->Y);
    Append(key, shape->Width);
    Append(key, shape->Height);
    // The flag keeps a null fill distinct from one with fields; the border does the same below.
    Append(key, fill != nullptr);
    if (fill) {
        Append(key, fill->m_type);
        Append(key, fill->m_color1);
        Append(key, fill->m_color2);
    }
    Append(key, border != nullptr);
    if (border) {
        Append(key, border->m_type);
        Append(key, border->m_width);
        Append(key, border->m_color);
    }
    return key;
}

bool GStampCache::WouldRender(GBorder* border, GShape* shape, GFill* fill) const
{
    return !CanKeep(fill) || !m_stamp || KeyOf(border, shape, fill) != m_key;
}

GPictureHolder* GStampCache::Get(GBorder* border, GShape* shape, GFill* fill)
{
    // Returning here leaves the stamp already kept, and its key, untouched.
    if (!shape || !CanKeep(fill))
        return nullptr;
    std::vector<unsigned char> key = KeyOf(border, shape, fill);
    if (m_stamp && key == m_key)
        return m_stamp.get();
    // Frees the old stamp, so a pointer from an earlier Get is valid only until this point or
    // another Clear.
    Clear();
    m_stamp = Framed(std::unique_ptr<GPictureHolder>(RenderShapeToImage(border, shape, fill, nullptr)));
    ++m_renders;
    // After a failed render the key stays empty and the next Get tries again.
    if (m_stamp)
        m_key = std::move(key);
    return m_stamp.get();
}

std::unique_ptr<GPictureHolder> GStampCache::Framed(std::unique_ptr<GPictureHolder> stamp)
{
    if (!stamp || !stamp->image)
        return stamp;
    const int w = int(stamp->image->GetWidth()), h = int(stamp->image->GetHeight());
    auto framed = std::make_unique<GPictureHolder>();
    // A 60 x 20 stamp becomes 64 x 24 with its content at (2, 2).
    if (!framed->CreateBitmap(nullptr, w + 2 * kFrame, h + 2 * kFrame))
        return stamp;
    std::unique_ptr<Gdiplus::Graphics> g(framed->CreateGraphics(Gdiplus::SmoothingModeNone));
    if (!g)
        return stamp;
    // Copies colour and alpha as they are instead of blending them over the new bitmap.
    g->SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g->DrawImage(stamp->image, kFrame, kFrame, w, h);
    g.reset();
    // Nothing draws into a kept stamp again: its turned copies can skip what
    // it leaves clear without looking at it every time.
    framed->image->InternalKeepPixels();
    return framed;
}

} // namespace GaugeV3
