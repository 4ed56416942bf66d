/*
 * Draws one tick shape at many places by rendering it once to an image, the stamp, and placing
 * that stamp for each value in m_angles. The circular painter turns it about the dial's centre;
 * the linear ones shift it along a track, where 360 stands for the full length. In each painter
 * Draw, StampBounds and CreatePath start from the same placed box, so a change to the placement or
 * the value mapping in one must be made in the others. Stamps come either from the stamp cache,
 * which keeps them, or from Render, whose holder frees them.
 */
#include "rendering/GPaintCircular.h"

#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GShape.h"
#include "rendering/Pictures.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/StampCache.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GaugeV3 {

using namespace Gdiplus;

namespace {

// The anchor of the tick box on its reference point for anchor modes 0, 1, 2;
// any other mode gets an anchor outside 0..8, which leaves the box at (0, 0).
int AnchorFor(int mode, int inside, int centred, int outside)
{
    switch (mode) {
    case 0:
        return inside;
    case 1:
        return centred;
    case 2:
        return outside;
    default:
        return -1;
    }
}

// Restores the graphics' smoothing mode when the scope ends.
class SmoothingScope {
public:
    // Needs a non-null graphics that outlives the scope, since the destructor uses it again.
    // Callers therefore test g first.
    SmoothingScope(Graphics* g, SmoothingMode mode) : g_(g), saved_(g->GetSmoothingMode()) { g_->SetSmoothingMode(mode); }
    ~SmoothingScope() { g_->SetSmoothingMode(saved_); }
    SmoothingScope(const SmoothingScope&) = delete;
    SmoothingScope& operator=(const SmoothingScope&) = delete;

private:
    Graphics* g_;
    SmoothingMode saved_;
};

using HolderPtr = std::unique_ptr<GPictureHolder, void (*)(GPictureHolder*)>;

// The result owns its image through DeletePictureHolder and may be empty, so callers test it
// before use.
HolderPtr Render(GBorder* border, GShape* shape, GFill* fill)
{
    return HolderPtr(RenderShapeToImage(border, shape, fill, nullptr), DeletePictureHolder);
}

// The margin RenderShapeToImage leaves around a tick of the given width.
float MarginOf(const GPictureHolder& image, float tickWidth)
{
    const float imageWidth = image.image ? float(image.image->GetWidth()) : tickWidth;
    return (imageWidth - tickWidth) / 2;
}

// Appends the tick's outline placed at `box` and moved by `move` to `out`.
void AppendPlaced(GraphicsPath* out, const GShape& tick, const RectF& box, const Matrix& move)
{
    std::unique_ptr<GShape> placed(tick.Clone());
    if (!placed)
        return;
    placed->SetRect(box);
    std::unique_ptr<GraphicsPath> path(placed->CreatePath());
    if (!path)
        return;
    path->Transform(&move);
    // FALSE starts a new figure; otherwise a line would join this tick to the one before.
    out->AddPath(path.get(), FALSE);
}

} // namespace

void DrawImageRotated(const PointF& pivot, Graphics* g, GPictureHolder* image, float x, float y, float angle)
{
    if (!g || !image || !image->image)
        return;
    // A position that is not a number has no place on the dial: no stamp, rather
    // than one left unturned.
    if (!std::isfinite(angle) || !std::isfinite(x) || !std::isfinite(y))
        return;
    Matrix saved;
    g->GetTransform(&saved);
    Matrix turn;
    turn.RotateAt(angle, pivot);
    // This replaces the graphics' transform instead of adding to it, so the pivot and position are
    // taken without any world transform set earlier.
    g->SetTransform(&turn);
    DrawImageNaturalSize(*image, g, x, y);
    g->SetTransform(&saved);
}

GPaintCircular::GPaintCircular() : m_angles{0.0}, m_rect(50.0f, 50.0f, 50.0f) {}

// Places an unturned tick at 12 o'clock, the top middle of m_rect. Mode 0 hangs the box below that
// point, mode 1 centres it there and mode 2 stands it on top; a positive offset moves it outwards.
// For a dial at (0, 0) of 200 x 200, a 4 x 20 tick in mode 0 with offset 5 gets X = 98 and Y = -5.
Position GPaintCircular::PlaceOnDial(float w, float h) const
{
    const float cx = m_rect.X + m_rect.Width / 2;
    Position box(AnchorFor(m_anchorMode, 1, 4, 7), cx, m_rect.Y, w, h);
    box.Y -= m_offset;
    return box;
}

void GPaintCircular::DrawImageAt(Graphics* g, GPictureHolder* image, double angle, float imageWidth,
                                 float imageHeight, float tickWidth, float tickHeight)
{
    (void)imageHeight; // the margin is the same on every side
    if (!g || !image || !image->image)
        return;
    // A width of -100 means that the size is to be read from the image. The exact comparison works
    // because callers pass that very literal. If both widths come from the image, the margin is 0.
    if (tickWidth == -100.0f) {
        tickWidth = float(image->image->GetWidth());
        tickHeight = float(image->image->GetHeight());
    }
    if (imageWidth == -100.0f)
        imageWidth = float(image->image->GetWidth());
    // The stamp is larger than the tick, so it is moved back by the margin to put the tick itself,
    // not the image's corner, on the box.
    const float m = (imageWidth - tickWidth) / 2;
    const Position box = PlaceOnDial(tickWidth, tickHeight);
    // Whole-degree turns get a ten-thousandth of a degree more: the stamps'
    // placement on the pixel grid was tuned with that nudge.
    double r = angle - 180.0;
    if (r == std::trunc(r))
        r += 0.0001;
    const PointF centre(m_rect.X + m_rect.Width / 2, m_rect.Y + m_rect.Height / 2);
    DrawImageRotated(centre, g, image, box.X - m, box.Y - m, float(r));
}

// Finds where the middle of the stamp for the first angle lands; later angles play no part. On
// failure *at is left untouched.
bool GPaintCircular::StampCentre(const GShape* tick, GPictureHolder* image, PointF* at) const
{
    if (!tick || !image || !image->image || !at || m_angles.empty())
        return false;
    // DrawImageAt's placement, for the same stamp.
    const float w = float(image->image->GetWidth()), h = float(image->image->GetHeight());
    const float m = (w - tick->Width) / 2;
    const Position box = PlaceOnDial(tick->Width, tick->Height);
    double r = m_angles.front() - 180.0;
    if (r == std::trunc(r))
        r += 0.0001;
    if (!std::isfinite(r))
        return false;
    const PointF centre(m_rect.X + m_rect.Width / 2, m_rect.Y + m_rect.Height / 2);
    Matrix turn;
    turn.RotateAt(float(r), centre);
    // The image's corner is the box less the margin; half the image's size further is its middle.
    // That point is then turned about the dial like the stamp.
    PointF p(float(box.X - m) + w / 2, float(box.Y - m) + h / 2);
    turn.TransformPoints(&p, 1);
    if (!std::isfinite(p.X) || !std::isfinite(p.Y))
        return false;
    *at = p;
    return true;
}

void GPaintCircular::Draw(Graphics* g, GShape* tick, GFill* fill, GBorder* border)
{
    if (m_angles.empty() || !g || !tick)
        return;
    std::unique_ptr<GShape> clone(tick->Clone());
    if (!clone)
        return;
    const int pictureMode = fill ? fill->GetPictureMode() : 0;
    if (pictureMode != 0) {
        // Each tick shows the frame of its own angle. A film strip (picture
        // mode 2) shows the direction in the frame itself, so its frames are
        // drawn unturned at 12 o'clock.
        for (double angle : m_angles) {
            // The frame is chosen through the caller's fill, which keeps the last angle's value
            // afterwards. As the image depends on the angle, it has to be rendered again on each
            // pass, and it is drawn without a border.
            fill->m_frameValue = angle;
            HolderPtr image = Render(nullptr, clone.get(), fill);
            if (image)
                DrawImageAt(g, image.get(), pictureMode == 1 ? angle : 180.0, -100.0f, -100.0f, clone->Width,
                            clone->Height);
        }
        return;
    }
    if (m_stampCache && GStampCache::CanKeep(fill)) {
        // The cache owns this stamp, so it is not put in a HolderPtr. A null result is harmless
        // here: DrawImageAt returns at once.
        GPictureHolder* kept = m_stampCache->Get(border, clone.get(), fill);
        for (double angle : m_angles)
            DrawImageAt(g, kept, angle, -100.0f, -100.0f, clone->Width, clone->Height);
        return;
    }
    // Without a picture per angle only the turn differs, so one image serves all ticks.
    HolderPtr image = Render(border, clone.get(), fill);
    if (!image)
        return;
    for (double angle : m_angles)
        DrawImageAt(g, image.get(), angle, -100.0f, -100.0f, clone->Width, clone->Height);
}

// Differs from Draw in three ways: it renders one image even for a picture with several frames, it
// leaves the stamp cache alone, and it adds the small extra turn to every angle, not just to whole
// degrees. The tick is handed to the renderer itself, not as a clone.
void GPaintCircular::DrawCached(Graphics* g, GShape* tick, GFill* fill, GBorder* border)
{
    if (m_angles.empty() || !g || !tick)
        return;
    HolderPtr image = Render(border, tick, fill);
    if (!image || !image->image)
        return;
    const float m = MarginOf(*image, tick->Width);
    const Position box = PlaceOnDial(tick->Width, tick->Height);
    const PointF centre(m_rect.X + m_rect.Width / 2, m_rect.Y + m_rect.Height / 2);
    SmoothingScope smooth(g, SmoothingModeHighQuality);
    for (double angle : m_angles)
        DrawImageRotated(centre, g, image.get(), box.X - m, box.Y - m, float(angle - 180.0 + 0.0001));
}

namespace {

// What a stamp can hold beyond its tick's box: the margin of the border
// rounded up plus 2, a kept stamp's frame and a pixel of rounding.
float StampGrowth(const GBorder* border)
{
    return (border ? std::ceil(border->m_width) : 0.0f) + 3.0f + float(GStampCache::kFrame);
}

// The whole pixels around [x0, x1] x [y0, y1], a sampled pixel's reach
// further; false for positions beyond any surface.
bool PixelBox(float x0, float y0, float x1, float y1, Rect* bounds)
{
    // Up to this limit the conversions to int below cannot overflow.
    constexpr float kLimit = 1e7f;
    for (float v : {x0, y0, x1, y1})
        if (!std::isfinite(v) || std::fabs(v) > kLimit)
            return false;
    // From 10.3 to 20.2 the edges become 10 - 2 = 8 and 21 + 2 = 23, a width of 15.
    const int ix0 = int(std::floor(x0)) - 2, iy0 = int(std::floor(y0)) - 2;
    const int ix1 = int(std::ceil(x1)) + 2, iy1 = int(std::ceil(y1)) + 2;
    *bounds = Rect(ix0, iy0, ix1 - ix0, iy1 - iy0);
    return true;
}

} // namespace

bool GPaintCircular::StampBounds(const GShape* tick, const GFill* fill, const GBorder* border, Rect* bounds) const
{
    if (!tick || !bounds || m_angles.empty())
        return false;
    // A stamp is the tick with a margin of the border rounded up plus 2 (and
    // a kept one a frame more), placed centred on the tick's box; nothing it
    // holds lies beyond the box grown by that margin and a pixel of rounding.
    const int pictureMode = fill ? fill->GetPictureMode() : 0;
    // Draw leaves the border off picture stamps with several frames, so it adds nothing to their
    // bounds.
    const float grow = StampGrowth(pictureMode == 0 ? border : nullptr);
    const Position box = PlaceOnDial(tick->Width, tick->Height);
    const PointF centre(m_rect.X + m_rect.Width / 2, m_rect.Y + m_rect.Height / 2);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (double angle : m_angles) {
        const double at = pictureMode == 2 ? 180.0 : angle;
        // The extra turn is added to fractional angles too; the difference from Draw's placement
        // is far below the pixel of rounding.
        const float r = float(at - 180.0 + 0.0001);
        if (!std::isfinite(angle) || !std::isfinite(r))
            continue;
        // A turned rectangle reaches furthest at its corners, so these four points are enough.
        PointF corners[4] = {PointF(box.X - grow, box.Y - grow), PointF(box.X + box.Width + grow, box.Y - grow),
                             PointF(box.X + box.Width + grow, box.Y + box.Height + grow),
                             PointF(box.X - grow, box.Y + box.Height + grow)};
        Matrix turn;
        turn.RotateAt(r, centre);
        turn.TransformPoints(corners, 4);
        for (const PointF& c : corners) {
            if (!std::isfinite(c.X) || !std::isfinite(c.Y))
                return false;
            // The first corner sets the range; starting from the zeros would pull the point (0, 0)
            // into the bounds.
            minX = any ? std::min(minX, c.X) : c.X;
            maxX = any ? std::max(maxX, c.X) : c.X;
            minY = any ? std::min(minY, c.Y) : c.Y;
            maxY = any ? std::max(maxY, c.Y) : c.Y;
            any = true;
        }
    }
    // With no finite angle there is nothing to bound: the result is false and *bounds keeps its
    // value.
    return any && PixelBox(minX, minY, maxX, maxY, bounds);
}

// Collects the outlines of all ticks in one path, which the caller owns; a null tick gives an
// empty path. No stamp is involved, so there is no margin to take off. With the alternate fill
// mode, an area covered by two ticks counts as outside.
GraphicsPath* GPaintCircular::CreatePath(GShape* tick)
{
    GraphicsPath* out = new GraphicsPath(FillModeAlternate);
    if (!out || !tick)
        return out;
    const Position box = PlaceOnDial(tick->Width, tick->Height);
    const PointF centre(m_rect.X + m_rect.Width / 2, m_rect.Y + m_rect.Height / 2);
    for (double angle : m_angles) {
        if (!std::isfinite(angle))
            continue;
        Matrix turn;
        turn.RotateAt(float(angle - 180.0), centre);
        AppendPlaced(out, *tick, box, turn);
    }
    return out;
}

// ---------------------------------------------------------------------------

Position GPaintLinearH::PlaceOnTrack(float w, float h) const
{
    const float cy = m_rect.Y + m_rect.Height / 2;
    Position box(AnchorFor(m_anchorMode, 1, 4, 7), m_rect.X, cy, w, h);
    box.Y -= m_offset;
    return box;
}

void GPaintLinearH::Draw(Graphics* g, GShape* tick, GFill* fill, GBorder* border)
{
    if (m_angles.empty() || !g || !tick)
        return;
    std::unique_ptr<GShape> clone(tick->Clone());
    if (!clone)
        return;
    // Owns the image only when it was rendered here; it stays empty for a cached one. It must live
    // until the loop is done, because image is a bare pointer into it.
    HolderPtr rendered(nullptr, DeletePictureHolder);
    GPictureHolder* image = m_stampCache && GStampCache::CanKeep(fill) ? m_stampCache->Get(border, clone.get(), fill)
                                                                       : (rendered = Render(border, clone.get(), fill)).get();
    if (!image || !image->image)
        return;
    const float m = MarginOf(*image, clone->Width);
    const Position box = PlaceOnTrack(clone->Width, clone->Height);
    SmoothingScope smooth(g, SmoothingModeHighQuality);
    for (double v : m_angles) {
        // Value 90 on a track 400 wide moves the stamp 90 * 400 / 360 = 100 to the right. Values
        // that are not finite are left out here, as no turn follows that would reject them.
        if (std::isfinite(v))
            DrawImageNaturalSize(*image, g, box.X - m + v * m_rect.Width / 360.0, box.Y - m);
    }
}

bool GPaintLinearH::StampBounds(const GShape* tick, const GFill*, const GBorder* border, Rect* bounds) const
{
    if (!tick || !bounds || m_angles.empty())
        return false;
    // Draw passes the border for every fill, so it counts here whatever the fill is.
    const float grow = StampGrowth(border);
    const Position box = PlaceOnTrack(tick->Width, tick->Height);
    float lo = 0, hi = 0;
    bool any = false;
    for (double v : m_angles) {
        if (!std::isfinite(v))
            continue;
        const float at = float(v * m_rect.Width / 360.0);
        // Only the shift along the track varies, so its smallest and largest values are enough.
        // Values 90 and 270 on a width of 400 give lo = 100 and hi = 300, added to the left and
        // right edges.
        lo = any ? std::min(lo, at) : at;
        hi = any ? std::max(hi, at) : at;
        any = true;
    }
    return any && PixelBox(box.X - grow + lo, box.Y - grow, box.X + box.Width + grow + hi, box.Y + box.Height + grow,
                           bounds);
}

GraphicsPath* GPaintLinearH::CreatePath(GShape* tick)
{
    GraphicsPath* out = new GraphicsPath(FillModeAlternate);
    if (!out || !tick)
        return out;
    const Position box = PlaceOnTrack(tick->Width, tick->Height);
    for (double v : m_angles) {
        if (!std::isfinite(v))
            continue;
        Matrix move;
        // The same shift as in Draw, so the outlines lie where the stamps are drawn.
        move.Translate(float(v * m_rect.Width / 360.0), 0.0f);
        AppendPlaced(out, *tick, box, move);
    }
    return out;
}

// ---------------------------------------------------------------------------

Position GPaintLinearV::PlaceOnTrack(float w, float h) const
{
    const float cx = m_rect.X + m_rect.Width / 2;
    const float bottom = m_rect.Y + m_rect.Height;
    Position box(AnchorFor(m_anchorMode, 3, 4, 5), cx, bottom, w, h);
    box.X -= m_offset;
    return box;
}

void GPaintLinearV::Draw(Graphics* g, GShape* tick, GFill* fill, GBorder* border)
{
    if (m_angles.empty() || !g || !tick)
        return;
    // Both the tick and the fill are turned before rendering, so the stamp itself needs no
    // rotation. The fill's copy starts with frame value 0, whatever the caller's fill holds.
    std::unique_ptr<GShape> turned(tick->CloneTransposed());
    if (!turned)
        return;
    std::unique_ptr<GFill> turnedFill(fill ? fill->CloneTransposed() : nullptr);
    HolderPtr rendered(nullptr, DeletePictureHolder);
    GPictureHolder* image = m_stampCache && GStampCache::CanKeep(turnedFill.get())
                                ? m_stampCache->Get(border, turned.get(), turnedFill.get())
                                : (rendered = Render(border, turned.get(), turnedFill.get())).get();
    turnedFill.reset();
    if (!image || !image->image)
        return;
    const float m = MarginOf(*image, turned->Width);
    const Position box = PlaceOnTrack(turned->Width, turned->Height);
    SmoothingScope smooth(g, SmoothingModeHighQuality);
    for (double v : m_angles) {
        // Subtracted because y grows downwards: value 90 on a height of 200 lies 50 above the
        // bottom.
        if (std::isfinite(v))
            DrawImageNaturalSize(*image, g, box.X - m, box.Y - m - v * m_rect.Height / 360.0);
    }
}

bool GPaintLinearV::StampBounds(const GShape* tick, const GFill*, const GBorder* border, Rect* bounds) const
{
    if (!tick || !bounds || m_angles.empty())
        return false;
    // The box must be measured on the turned copy, as that is the shape Draw renders.
    std::unique_ptr<GShape> turned(tick->CloneTransposed());
    if (!turned)
        return false;
    const float grow = StampGrowth(border);
    const Position box = PlaceOnTrack(turned->Width, turned->Height);
    float lo = 0, hi = 0;
    bool any = false;
    for (double v : m_angles) {
        if (!std::isfinite(v))
            continue;
        // The sign is already turned here, so lo belongs to the highest tick and extends the top
        // edge, while hi extends the bottom one.
        const float at = float(-v * m_rect.Height / 360.0);
        lo = any ? std::min(lo, at) : at;
        hi = any ? std::max(hi, at) : at;
        any = true;
    }
    return any && PixelBox(box.X - grow, box.Y - grow + lo, box.X + box.Width + grow, box.Y + box.Height + grow + hi,
                           bounds);
}

GraphicsPath* GPaintLinearV::CreatePath(GShape* tick)
{
    GraphicsPath* out = new GraphicsPath(FillModeAlternate);
    if (!out || !tick)
        return out;
    // If the turned copy cannot be made, the caller still gets a path, just an empty one.
    std::unique_ptr<GShape> turned(tick->CloneTransposed());
    if (!turned)
        return out;
    const Position box = PlaceOnTrack(turned->Width, turned->Height);
    for (double v : m_angles) {
        if (!std::isfinite(v))
            continue;
        Matrix move;
        move.Translate(0.0f, float(-v * m_rect.Height / 360.0));
        AppendPlaced(out, *turned, box, move);
    }
    return out;
}

} // namespace GaugeV3
