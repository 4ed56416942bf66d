#include "rendering/PictureSource.h"

#include "rendering/GArchive.h"
#include "rendering/Pictures.h"
#include "rendering/ScaleMath.h"

#include <memory>
#include <new>

namespace GaugeV3 {

// ---- the interface: every operation is a no-op or a constant --------------

void GShapePicture::Serialize(GArchive&) {}
GPictureHolder* GShapePicture::GetImage(double) { return nullptr; }
void GShapePicture::Clear() {}
int GShapePicture::GetFrameCount() { return 0; }
void GShapePicture::SetMode(int) {}
int GShapePicture::GetMode() { return 0; }
void GShapePicture::Reserved(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void GShapePicture::SetImage(GPictureHolder&) {}

// ---- GShapePictureSingle ----------------------------------------------------

namespace {

// Moves the image of `from` into the empty holder `to`, with its flag.
void MoveInto(GPictureHolder& to, GPictureHolder& from)
{
    to.Reset();
    to.image = from.image;
    to.borrowed = from.borrowed;
    from.image = nullptr;
    from.borrowed = 0;
}

int ImageWidth(const GPictureHolder& h) { return h.image ? static_cast<int>(h.image->GetWidth()) : 0; }
int ImageHeight(const GPictureHolder& h) { return h.image ? static_cast<int>(h.image->GetHeight()) : 0; }

} // namespace

GShapePictureSingle::~GShapePictureSingle()
{
    Clear();
}

void GShapePictureSingle::Clear()
{
    DeletePictureHolder(m_cachedFrame);
    m_cachedFrame = nullptr;
    m_sourceRects.clear();
    m_image.Reset();
    m_beginAngles.clear();
    m_endAngles.clear();
}

void GShapePictureSingle::TakeImage(const GPictureHolder& image)
{
    // Copy first: the given holder may be one this source is about to clear
    // (its own image or its cached frame).
    GPictureHolder incoming(image);
    Clear();
    MoveInto(m_image, incoming);
}

void GShapePictureSingle::AddFrame(const GFrameRect& source, double begin, double end)
{
    begin = NormalizeAngleFrom(begin, 0);
    end = NormalizeAngleFrom(end, 0);
    if (end == 0)
        end = 360;
    m_beginAngles.push_back(begin);
    m_endAngles.push_back(end);
    m_sourceRects.push_back(source);
}

void GShapePictureSingle::SetImage(GPictureHolder& image)
{
    TakeImage(image);
    AddFrame(GFrameRect{0, 0, ImageWidth(m_image), ImageHeight(m_image)}, 0, 0);
}

void GShapePictureSingle::CopyFrom(const GShapePictureSingle& source)
{
    if (&source == this)
        return;
    TakeImage(source.m_image);
    m_mode = source.m_mode;
    m_beginAngles = source.m_beginAngles;
    m_endAngles = source.m_endAngles;
    m_sourceRects = source.m_sourceRects;
}

void GShapePictureSingle::LayOutAngleStrip()
{
    const long long w = ImageWidth(m_image);
    const long long h = ImageHeight(m_image);
    if (h < 2)
        return; // no cell fits between the separator lines
    const long long n = (w - 1) / (h - 1);
    if (n < 1)
        return;
    const double step = 360.0 / double(n);
    for (long long i = 0; i < n; ++i) {
        const GFrameRect cell{static_cast<int32_t>(1 + i * (h - 1)), 1, static_cast<int32_t>(h - 2),
                              static_cast<int32_t>(h - 2)};
        AddFrame(cell, 270 - double(i) * step, 270 - double(i - 1) * step);
    }
}

void GShapePictureSingle::LayOutStateStrip(int count)
{
    // Every frame is at least one pixel wide: a count beyond the image's width
    // (bad input) adds no frames instead of a flood of empty ones.
    if (count <= 0 || count > ImageWidth(m_image))
        return;
    const int w = ImageWidth(m_image) / count;
    const int h = ImageHeight(m_image);
    for (int k = 0; k < count; ++k) {
        m_beginAngles.push_back(k);
        m_endAngles.push_back(k + 1.0);
        m_sourceRects.push_back(GFrameRect{k * w, 0, w, h});
    }
}

bool GShapePictureSingle::LoadAngleStripResource(int id)
{
    Clear();
    Gdiplus::Bitmap* strip = LoadPngResourceChecked(id);
    if (!strip)
        return false;
    m_image.Attach(strip);
    LayOutAngleStrip();
    SetMode(0);
    return true;
}

void GShapePictureSingle::SetAngleStrip(GPictureHolder& image)
{
    TakeImage(image);
    LayOutAngleStrip();
    SetMode(0);
}

bool GShapePictureSingle::LoadStateStripResource(int id, int count)
{
    Clear();
    Gdiplus::Bitmap* strip = LoadPngResourceChecked(id);
    if (!strip)
        return false;
    m_image.Attach(strip);
    LayOutStateStrip(count);
    SetMode(0);
    return true;
}

void GShapePictureSingle::SetStateImage(GPictureHolder& image)
{
    TakeImage(image);
    m_beginAngles.push_back(0);
    m_endAngles.push_back(1);
    m_sourceRects.push_back(GFrameRect{0, 0, ImageWidth(m_image), ImageHeight(m_image)});
    SetMode(0);
}

void GShapePictureSingle::SetHalfImage(GPictureHolder& strip, int index)
{
    // Cut the half before clearing: the strip may be this source's own image.
    const int w = ImageWidth(strip) / 2;
    const int h = ImageHeight(strip);
    GPictureHolder half;
    bool made = false;
    if (strip.image) {
        std::unique_ptr<Gdiplus::Graphics> model(strip.CreateGraphics(Gdiplus::SmoothingModeDefault));
        if (model && half.CreateBitmap(model.get(), w, h)) {
            std::unique_ptr<Gdiplus::Graphics> g(half.CreateGraphics(Gdiplus::SmoothingModeDefault));
            // Only the strip's two halves exist; any other index leaves the
            // new bitmap blank.
            const long long x = (long long)index * w;
            if (g && index >= 0 && index <= 1)
                g->DrawImage(strip.image, 0, 0, static_cast<int>(x), 0, w, h, Gdiplus::UnitPixel);
            made = true;
        }
    }
    Clear();
    if (!made)
        return;
    MoveInto(m_image, half);
    m_beginAngles.push_back(0);
    m_endAngles.push_back(1);
    m_sourceRects.push_back(GFrameRect{0, 0, w, h});
}

GPictureHolder* GShapePictureSingle::GetImage(double value)
{
    if (m_beginAngles.empty() || !m_image.image)
        return nullptr;
    if (m_beginAngles.size() == 1)
        return &m_image;
    const double v = NormalizeAngleFrom(value, 0);
    size_t match = m_beginAngles.size();
    for (size_t i = 0; i < m_beginAngles.size(); ++i) {
        const double begin = m_beginAngles[i];
        const double end = m_endAngles[i];
        // A range whose begin lies above its end crosses the 0/360 seam.
        const bool inside = begin <= end ? (begin <= v && v < end) : (v >= begin || v < end);
        if (inside) {
            match = i;
            break;
        }
    }
    if (match == m_beginAngles.size())
        return nullptr;
    const GFrameRect& cell = m_sourceRects[match];
    if (!m_cachedFrame) {
        m_cachedFrame = new (std::nothrow) GPictureHolder;
        if (!m_cachedFrame)
            return nullptr;
    }
    std::unique_ptr<Gdiplus::Graphics> model(m_image.CreateGraphics(Gdiplus::SmoothingModeDefault));
    if (!model || !m_cachedFrame->CreateBitmap(model.get(), cell.width, cell.height))
        return nullptr;
    std::unique_ptr<Gdiplus::Graphics> g(m_cachedFrame->CreateGraphics(Gdiplus::SmoothingModeDefault));
    if (g)
        g->DrawImage(m_image.image, 0, 0, cell.x, cell.y, cell.width, cell.height, Gdiplus::UnitPixel);
    return m_cachedFrame;
}

void GShapePictureSingle::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        const int32_t count = GetFrameCount();
        ar.WriteValue(m_mode);
        ar.WriteValue(count);
        for (int32_t i = 0; i < count; ++i) {
            ar.WriteValue(m_beginAngles[i]);
            ar.WriteValue(m_endAngles[i]);
            const GFrameRect& r = m_sourceRects[i];
            ar.WriteValue(r.x);
            ar.WriteValue(r.y);
            ar.WriteValue(r.width);
            ar.WriteValue(r.height);
        }
        ar.WriteImage(m_image);
        return;
    }

    // Everything is read into locals first, so that a block cut short leaves
    // the source as it was. Frames are appended as they are read (no
    // reservation from the count), so a false count cannot allocate beyond
    // the bytes that are really there.
    int32_t mode = 0;
    int32_t count = 0;
    ar.ReadValue(mode);
    ar.ReadValue(count);
    std::vector<double> begins, ends;
    std::vector<GFrameRect> rects;
    for (int32_t i = 0; i < count; ++i) {
        double begin = 0, end = 0;
        GFrameRect r;
        ar.ReadValue(begin);
        ar.ReadValue(end);
        ar.ReadValue(r.x);
        ar.ReadValue(r.y);
        ar.ReadValue(r.width);
        ar.ReadValue(r.height);
        begins.push_back(begin);
        ends.push_back(end);
        rects.push_back(r);
    }
    GPictureHolder image;
    ar.ReadImage(image);

    Clear();
    m_mode = mode;
    m_beginAngles = std::move(begins);
    m_endAngles = std::move(ends);
    m_sourceRects = std::move(rects);
    MoveInto(m_image, image);
}

} // namespace GaugeV3
