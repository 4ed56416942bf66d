#pragma once
// Picture sources: one image cut into frames, each frame covering a range of
// values (degrees for the film strips of knobs, state numbers for lamps and
// buttons). A picture fill asks its source for the frame of its value on every
// draw.

#include "rendering/GPictureHolder.h"

#include <cstdint>
#include <vector>

namespace GaugeV3 {

class GArchive;

class GShapePicture {
public:
    virtual ~GShapePicture() = default;
    virtual void Serialize(GArchive& ar);
    // The frame for the value, owned by the source and valid until the next
    // GetImage, Clear or destruction; null when none matches.
    virtual GPictureHolder* GetImage(double value);
    virtual void Clear();
    virtual int GetFrameCount();
    virtual void SetMode(int mode);
    virtual int GetMode();
    virtual void Reserved(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
    virtual void SetImage(GPictureHolder& image);
};

// The pixel rectangle of one frame inside the source image.
struct GFrameRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const GFrameRect&) const = default;
};

class GShapePictureSingle : public GShapePicture {
public:
    GShapePictureSingle() = default;
    ~GShapePictureSingle() override;
    GShapePictureSingle(const GShapePictureSingle&) = delete;
    GShapePictureSingle& operator=(const GShapePictureSingle&) = delete;

    // Mode, frame count, per frame begin, end and rectangle, then the image.
    // Loading leaves the source unchanged when the block is cut short.
    void Serialize(GArchive& ar) override;
    GPictureHolder* GetImage(double value) override;
    // Drops frames, image and cached frame; the mode stays.
    void Clear() override;
    int GetFrameCount() override { return int(m_beginAngles.size()); }
    void SetMode(int mode) override { m_mode = mode; }
    int GetMode() override { return m_mode; }
    // The whole image as one frame covering [0, 360); the mode stays.
    void SetImage(GPictureHolder& image) override;

    // Appends a frame; both ends are folded into [0, 360) and an end of 0
    // becomes 360.
    void AddFrame(const GFrameRect& source, double begin, double end);
    // Frames, mode and image of `source` (a borrowed image is shared, an owned
    // one cloned).
    void CopyFrom(const GShapePictureSingle& source);
    // A knob film strip: square cells of (H - 2) pixels between 1-pixel
    // separator lines, n = (W - 1) / (H - 1) frames of 360 / n degrees, frame 0
    // at [270, 270 + step) and each further one step lower. Mode 0. A resource
    // that does not load leaves the source empty (false).
    bool LoadAngleStripResource(int id);
    void SetAngleStrip(GPictureHolder& image);
    // `count` frames side by side, frame k covering [k, k + 1). Mode 0. A
    // resource that does not load leaves the source empty (false).
    bool LoadStateStripResource(int id, int count);
    // The whole image as the one state frame [0, 1). Mode 0.
    void SetStateImage(GPictureHolder& image);
    // A bitmap of its own holding half `index` (0 or 1) of a two-state strip,
    // as the one frame [0, 1).
    void SetHalfImage(GPictureHolder& strip, int index);

    const std::vector<double>& BeginAngles() const { return m_beginAngles; }
    const std::vector<double>& EndAngles() const { return m_endAngles; }
    const std::vector<GFrameRect>& SourceRects() const { return m_sourceRects; }
    const GPictureHolder& Image() const { return m_image; }

private:
    void TakeImage(const GPictureHolder& image);
    void LayOutAngleStrip();
    void LayOutStateStrip(int count);

    std::vector<double> m_beginAngles;
    std::vector<double> m_endAngles;
    std::vector<GFrameRect> m_sourceRects;
    GPictureHolder m_image;
    GPictureHolder* m_cachedFrame = nullptr; // owned
    int32_t m_mode = 1;
};

} // namespace GaugeV3
