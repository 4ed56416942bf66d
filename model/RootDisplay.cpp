/*
 * Flattens a gauge into a drawing list of cached bitmaps and live elements, then repaints the
 * areas where live elements changed. Build fills the drawing list, the name map, the targets and
 * the hit list from m_root; these hold plain pointers to the root's elements, so a replaced root
 * needs Build before anything else is called. On each tick StepValues moves the elements, and
 * ComposeFrame compares their values with those it last drew to find the area to repaint. Pointer
 * input goes the other way: GetMouseRegions and ValuesFromPoints both read the hit list.
 */
#include "model/RootDisplay.h"

#include "rendering/Pictures.h"

#include <algorithm>
#include <cmath>
#include <memory>

using GGauge::GDataRoot;
using GGauge::GGroup;
using GGauge::GMember;

// ---- entries ----------------------------------------------------------------

CRootDisplayData::~CRootDisplayData()
{
    // m_member is left alone, because the entry merely points at an element of the root's layers.
    if (m_bitmap)
        DeletePictureHolder(m_bitmap);
}

void CRootDisplayData::Draw(Gdiplus::Graphics* g)
{
    if (m_member) {
        if (m_shadow)
            m_member->DrawShadow(g);
        else
            m_member->Draw(g);
    } else if (m_bitmap) {
        GaugeV3::DrawImageNaturalSize(*m_bitmap, g, 0, 0);
    }
}

void CRootDisplayData_Plot::Draw(Gdiplus::Graphics* g)
{
    // The cached picture was painted by BuildPlot through DrawLayerPart with true; the call with
    // false then adds the changing part on top of it.
    if (m_bitmap)
        GaugeV3::DrawImageNaturalSize(*m_bitmap, g, 0, 0);
    if (m_layer)
        m_layer->DrawLayerPart(g, false);
}

CRootDisplayRegionData::~CRootDisplayRegionData() { delete m_region; }

CRootDisplayMouseData::~CRootDisplayMouseData() { delete m_region; }

// ---- engine -----------------------------------------------------------------

namespace {

// The elements whose shadows the engine draws.
bool IsShadowType(int typeId)
{
    return typeId == GGauge::GT_NEEDLE_BAR_LINE || typeId == GGauge::GT_CAP ||
           typeId == GGauge::GT_NEEDLE_MARKER_LINE || typeId == GGauge::GT_NEEDLE_ROUND;
}

// Any state but display counts here, while ValuesFromPoints accepts just the three states it
// names.
bool IsInteractiveState(int state) { return state != GGauge::MEMBER_STATE_DISPLAY; }

// The static stretch being painted while building: one transparent bitmap of
// the canvas size, made on first use.
class PendingBitmap {
public:
    PendingBitmap(Gdiplus::Graphics* like, int width, int height) : m_like(like), m_width(width), m_height(height) {}

    template <class Paint>
    void DrawInto(Paint paint)
    {
        // The bitmap is kept from one call to the next, so consecutive static elements pile up in
        // it in painting order until Flush takes it away.
        if (!m_holder) {
            m_holder = std::make_unique<GPictureHolder>();
            m_holder->CreateBitmap(m_like, m_width, m_height);
        }
        std::unique_ptr<Gdiplus::Graphics> g(m_holder->CreateGraphics(Gdiplus::SmoothingModeHighQuality));
        if (g)
            paint(g.get());
    }

    // The bitmap painted so far as a cached entry at the front of the list.
    // A bitmap that could not be made (a size the drawing layer refuses)
    // gives no entry.
    void Flush(std::deque<CRootDisplayData*>& list)
    {
        // Nothing was painted since the last flush, so two adjacent live entries get no empty
        // bitmap between them.
        if (!m_holder)
            return;
        // Moving the holder out leaves m_holder null, which makes the next DrawInto begin a new
        // bitmap above the live entry that follows.
        std::unique_ptr<GPictureHolder> holder = std::move(m_holder);
        if (holder->IsEmpty())
            return;
        auto entry = std::make_unique<CRootDisplayData>();
        // Without ink bounds the whole canvas counts as inked. That costs some drawing, but
        // DrawAboveBase then cuts away no pixel that shows.
        if (!GaugeV3::GetInkBounds(holder->image, &entry->m_ink))
            entry->m_ink = Gdiplus::Rect(0, 0, m_width, m_height);
        entry->m_bitmap = holder.release();
        // The entry is released after the list has taken the pointer, so an exception from
        // push_front still frees the entry and its bitmap.
        list.push_front(entry.get());
        entry.release();
    }

private:
    Gdiplus::Graphics* m_like;
    int m_width, m_height;
    std::unique_ptr<GPictureHolder> m_holder;
};

bool IsEmptyRect(const Gdiplus::Rect& r) { return r.Width <= 0 || r.Height <= 0; }

Gdiplus::Rect UnionRect(const Gdiplus::Rect& a, const Gdiplus::Rect& b)
{
    // An empty rectangle must not take part: a default one sits at 0, 0, and joining it with 50,
    // 50, 10, 10 would stretch the result to 0, 0, 60, 60.
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    const int x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
    const int x1 = std::max(a.GetRight(), b.GetRight()), y1 = std::max(a.GetBottom(), b.GetBottom());
    return Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0);
}

Gdiplus::Rect IntersectRect(const Gdiplus::Rect& a, const Gdiplus::Rect& b)
{
    const int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const int x1 = std::min(a.GetRight(), b.GetRight()), y1 = std::min(a.GetBottom(), b.GetBottom());
    // Rectangles that merely touch give an empty result: x ranges 0 to 10 and 10 to 20 make x0 and
    // x1 both 10.
    return x0 < x1 && y0 < y1 ? Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0) : Gdiplus::Rect();
}

// The part `area` of the image drawn at the same place, over what is there
// or (with `replace`) in its stead.
void DrawImagePart(Gdiplus::Graphics* g, Gdiplus::Image* image, const Gdiplus::Rect& area, bool replace)
{
    if (!image || IsEmptyRect(area))
        return;
    // Source copy writes transparent pixels too, so the old content of the area is wiped instead
    // of showing through. The mode is set back afterwards because the elements drawn next need
    // blending.
    if (replace)
        g->SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g->DrawImage(image, area.X, area.Y, area.X, area.Y, area.Width, area.Height, Gdiplus::UnitPixel);
    if (replace)
        g->SetCompositingMode(Gdiplus::CompositingModeSourceOver);
}

void PushLive(std::deque<CRootDisplayData*>& list, GMember* member, int shadow)
{
    auto entry = std::make_unique<CRootDisplayData>();
    entry->m_member = member;
    entry->m_shadow = shadow;
    list.push_front(entry.get());
    entry.release();
}

} // namespace

CRootDisplay::~CRootDisplay()
{
    ClearDrawList();
    ClearHitList();
}

void CRootDisplay::ClearDrawList()
{
    for (CRootDisplayData* entry : m_drawList)
        delete entry;
    m_drawList.clear();
}

void CRootDisplay::ClearHitList()
{
    for (CRootDisplayRegionData* entry : m_hitList)
        delete entry;
    m_hitList.clear();
}

bool CRootDisplay::IsLiveMember(const GMember* member, int* kind)
{
    if (!member)
        return false;
    const int id = member->m_typeId;
    int k = -1;
    if (id == GGauge::GT_NEEDLE_BAR_LINE || (id >= 1513 && id <= 1518) || (id >= 1531 && id <= 1534) ||
        id == GGauge::GT_PLOT_CHANNEL)
        k = LK_ANALOG;
    else if (id == GGauge::GT_INDICATOR_STATE || id == GGauge::GT_IMAGE_STATE)
        k = LK_STATE;
    else if (id == GGauge::GT_NUMERICAL_LED)
        k = LK_NUMBER;
    else if (id >= 1535 && id <= 1537)
        k = LK_BUTTON;
    if (k < 0)
        return false;
    if (kind)
        *kind = k;
    return true;
}

void CRootDisplay::RegisterLiveMember(GMember* member)
{
    // emplace keeps the first element under a name. Both builds register from the bottom up, so of
    // two live elements with one name the lower one stays.
    if (IsLiveMember(member))
        m_liveMembers.emplace(member->m_uniqueName, member);
}

GMember* CRootDisplay::FindLiveMember(const CString& name) const
{
    auto it = m_liveMembers.find(name);
    return it == m_liveMembers.end() ? nullptr : it->second;
}

std::vector<GMember*> CRootDisplay::GetLiveMembers() const
{
    std::vector<GMember*> members;
    members.reserve(m_liveMembers.size());
    for (const auto& [name, member] : m_liveMembers)
        members.push_back(member);
    return members;
}

void CRootDisplay::GetLiveMembers(std::vector<CString>& names) const
{
    names.clear();
    for (const auto& [name, member] : m_liveMembers)
        names.push_back(name);
}

void CRootDisplay::Build()
{
    // Everything derived from the previous root or size is dropped first. Clearing m_baseValid
    // also makes ComposeFrame recount m_baseEntries before it is subtracted from the length of the
    // new list.
    m_baseValid = false;
    m_frameValid = false;
    m_regionsValid = false;
    m_base.Reset();
    ClearDrawList();
    m_liveMembers.clear();
    m_values.clear();
    if (!m_root) {
        ClearHitList();
        return;
    }
    // The bounds have to be set before any painting, since the cached bitmaps are painted once at
    // this size.
    m_root->SetBounds(0, 0, float(m_width), float(m_height));
    if (m_root->m_mode == 1) {
        BuildPlot();
        BuildHitList();
        return;
    }

    // Runs, bottom to top: consecutive shadowed needles and caps share one
    // run so that all their shadows lie below all of them.
    std::vector<CRootDisplayRun> runs;
    bool previousShadowType = false;
    const auto& layers = m_root->Layers();
    // Index 0 is the top, so both loops count down to go from bottom to top. Testing before the
    // decrement keeps the unsigned index from wrapping, also when the list is empty.
    for (size_t l = layers.size(); l-- > 0;) {
        const auto& children = layers[l]->Children();
        for (size_t c = children.size(); c-- > 0;) {
            GMember* member = children[c];
            const bool shadowType = IsShadowType(member->m_typeId);
            if (shadowType && member->HasShadow()) {
                // A needle or cap without a shadow opens a run of its own but still lets the next
                // shadowed one join it. With A unshadowed and B shadowed, the run has members A, B
                // and shadowed B, so the shadow of B lies below A.
                if (previousShadowType && !runs.empty()) {
                    runs.back().m_members.push_back(member);
                    runs.back().m_shadowed.push_back(member);
                } else {
                    runs.push_back(CRootDisplayRun{{member}, {member}});
                }
            } else {
                runs.push_back(CRootDisplayRun{{member}, {}});
            }
            previousShadowType = shadowType;
        }
    }

    // The pending bitmap keeps a plain pointer to this graphics object, which therefore has to
    // outlive it.
    std::unique_ptr<Gdiplus::Graphics> like(CreateDesktopGraphics());
    PendingBitmap pending(like.get(), m_width, m_height);
    for (const CRootDisplayRun& run : runs) {
        for (GMember* member : run.m_shadowed) {
            if (IsLiveMember(member)) {
                // Flushing before a live entry keeps the static elements painted so far below it.
                // Static S1 and S2, a live N with a shadow, then static S3 give, from the back: a
                // bitmap of S1 and S2, the shadow of N, N, a bitmap of S3.
                pending.Flush(m_drawList);
                PushLive(m_drawList, member, 1);
            } else {
                pending.DrawInto([member](Gdiplus::Graphics* g) { member->DrawShadow(g); });
            }
        }
        for (GMember* member : run.m_members) {
            RegisterLiveMember(member);
            if (IsLiveMember(member)) {
                pending.Flush(m_drawList);
                double v = member->GetValue();
                // v changes only if it is out of range, so this clamps the starting value before
                // it is filed as the element's first target.
                member->IsInRange(v, &v);
                member->SetValueIfChanged(v);
                // Only the element registered under the name has its target
                // filed: a later one of the same name must not steer it.
                if (FindLiveMember(member->m_uniqueName) == member)
                    m_values[member->m_uniqueName] = member->GetValue();
                PushLive(m_drawList, member, 0);
            } else {
                pending.DrawInto([member](Gdiplus::Graphics* g) { member->Draw(g); });
            }
        }
    }
    // Static elements above the last live one are still pending here and would be lost without
    // this flush.
    pending.Flush(m_drawList);
    BuildHitList();
}

void CRootDisplay::BuildPlot()
{
    std::unique_ptr<Gdiplus::Graphics> like(CreateDesktopGraphics());
    const auto& layers = m_root->Layers();
    for (size_t l = layers.size(); l-- > 0;) {
        GGroup* layer = layers[l];
        auto holder = std::make_unique<GPictureHolder>();
        if (holder->CreateBitmap(like.get(), m_width, m_height)) {
            std::unique_ptr<Gdiplus::Graphics> g(holder->CreateGraphics(Gdiplus::SmoothingModeHighQuality));
            if (g)
                layer->DrawLayerPart(g.get(), true);
        }
        auto entry = std::make_unique<CRootDisplayData_Plot>();
        // The entry is made even if the painting above did not take place, because the layer's
        // live part is drawn from the layer itself.
        entry->m_bitmap = holder.release();
        entry->m_layer = layer;
        m_drawList.push_front(entry.get());
        entry.release();
        const auto& children = layer->Children();
        for (size_t c = children.size(); c-- > 0;)
            RegisterLiveMember(children[c]);
    }
}

void CRootDisplay::BuildHitList()
{
    m_regionsValid = false;
    ClearHitList();
    if (!m_root)
        return;
    bool anyInteractive = false;
    for (GGroup* layer : m_root->Layers()) {
        for (GMember* member : layer->Children())
            anyInteractive = anyInteractive || IsInteractiveState(member->m_state);
    }
    // Regions of display-only elements serve just to cover interactive ones, so without an
    // interactive element the list stays empty and no region is created.
    if (!anyInteractive)
        return;
    for (GGroup* layer : m_root->Layers()) {
        for (GMember* member : layer->Children()) {
            auto entry = std::make_unique<CRootDisplayRegionData>();
            if (IsInteractiveState(member->m_state)) {
                // No region is stored for an interactive element, since its shape may follow its
                // value; GetMouseRegions creates a current one on each call.
                entry->m_member = member;
            } else {
                entry->m_region = member->CreateRegion();
                if (!entry->m_region)
                    continue;
            }
            // The layers are walked from the top and entries appended, so the list runs front to
            // back, the order GetMouseRegions needs to subtract what lies in front.
            m_hitList.push_back(entry.get());
            entry.release();
        }
    }
}

void CRootDisplay::Draw(Gdiplus::Graphics* g)
{
    if (!g)
        return;
    for (size_t i = m_drawList.size(); i-- > 0;)
        m_drawList[i]->Draw(g);
}

// ---- frames -------------------------------------------------------------------

void CRootDisplay::InvalidateFrame() { m_frameValid = false; }

bool CRootDisplay::BuildBase(const CRootDisplayBackground& paint, int width, int height)
{
    // Cleared first, so that a failure below leaves the base invalid and the next ComposeFrame
    // tries again.
    m_baseValid = false;
    m_baseEntries = 0;
    if (!m_base.CreateBitmap(nullptr, width, height))
        return false;
    std::unique_ptr<Gdiplus::Graphics> g(m_base.CreateGraphics(Gdiplus::SmoothingModeDefault));
    if (!g)
        return false;
    if (paint)
        paint(g.get());
    // A plot root's entries all change with their channels.
    if (m_root && m_root->m_mode != 1) {
        for (size_t i = m_drawList.size(); i-- > 0;) {
            CRootDisplayData* entry = m_drawList[i];
            // A bitmap above a live element must not go into the base, or it would end up below
            // that element. With a bitmap, a needle and another bitmap from the back, the count
            // stops at 1.
            if (entry->m_member || !entry->m_bitmap)
                break;
            entry->Draw(g.get());
            ++m_baseEntries;
        }
    }
    m_baseValid = true;
    return true;
}

void CRootDisplay::DrawAboveBase(Gdiplus::Graphics* g, const Gdiplus::Rect& area, const Gdiplus::Rect& whole)
{
    // The base entries are the last ones of the list, so with three entries and one in the base
    // the loop draws index 1, then 0. Without a root Build leaves the list empty, and m_root is
    // not touched.
    for (size_t i = m_drawList.size() - m_baseEntries; i-- > 0;) {
        CRootDisplayData* entry = m_drawList[i];
        if (entry->m_member || !entry->m_bitmap || m_root->m_mode == 1) {
            // Live entries are drawn in full here; the device clip set by ComposeFrame confines
            // them to the area.
            entry->Draw(g);
            continue;
        }
        DrawImagePart(g, entry->m_bitmap->image, IntersectRect(IntersectRect(entry->m_ink, area), whole), false);
    }
}

bool CRootDisplay::ComposeFrame(Gdiplus::Bitmap* frame, const CRootDisplayBackground& paint, Gdiplus::Rect* changed)
{
    if (!frame || frame->GetLastStatus() != Gdiplus::Ok)
        return false;
    const int w = int(frame->GetWidth()), h = int(frame->GetHeight());
    // What the entries recorded as drawn describes one particular bitmap, so another bitmap or
    // size makes those records useless for a partial repaint.
    if (frame != m_frame || w != m_frameWidth || h != m_frameHeight) {
        m_frameValid = false;
        m_frame = frame;
        m_frameWidth = w;
        m_frameHeight = h;
    }
    const Gdiplus::Rect whole(0, 0, w, h);
    if (!m_baseValid || !m_base.image || int(m_base.image->GetWidth()) != w || int(m_base.image->GetHeight()) != h) {
        m_frameValid = false;
        if (!BuildBase(paint, w, h))
            return false;
    }
    const bool plot = m_root && m_root->m_mode == 1;

    // The pixels to draw again: where every live element that changed was
    // and is now.
    Gdiplus::Rect area;
    for (CRootDisplayData* entry : m_drawList) {
        GMember* member = entry->m_member;
        if (!member)
            continue;
        const double value = member->GetValue();
        // The comparison is exact, so any change of value repaints. An element's shadow is an
        // entry of its own with its own record, and both get past this test when the value
        // changes.
        if (m_frameValid && entry->m_drawnValid && value == entry->m_drawnValue)
            continue;
        Gdiplus::Rect now;
        // An element that cannot tell its bounds costs a repaint of the whole frame.
        if (!member->GetLiveBounds(entry->m_shadow != 0, &now))
            now = whole;
        // The old place is included to erase the element there, the new one to show it. Old bounds
        // 10, 10, 20, 20 and new bounds 25, 10, 20, 20 give 10, 10, 35, 20.
        area = UnionRect(area, entry->m_drawnValid ? entry->m_drawn : whole);
        area = UnionRect(area, now);
        entry->m_drawn = now;
        entry->m_drawnValue = value;
        entry->m_drawnValid = true;
    }
    // Plot entries have no member, so the loop above finds no change in them and the whole frame
    // has to be asked for here.
    if (!m_frameValid || plot)
        area = whole;
    area = IntersectRect(area, whole);
    if (IsEmptyRect(area))
        return false;

    Gdiplus::Graphics g(frame);
    if (g.GetLastStatus() != Gdiplus::Ok)
        return false;
    g.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
    // Copying the base over the area removes the old pixels of the moved elements; everything
    // above the base is then drawn again inside it.
    DrawImagePart(&g, m_base.image, area, true);
    // Elements set and reset clips of their own (masks), so the area is the
    // graphics' device clip, which those work within.
    if (area.Width != w || area.Height != h)
        g.InternalSetDeviceClip(&area);
    DrawAboveBase(&g, area, whole);
    m_frameValid = true;
    if (changed)
        *changed = area;
    return true;
}

bool CRootDisplay::StepValues(const std::map<CString, double>& targets)
{
    if (m_values.empty())
        return true;
    for (const auto& [name, v] : targets) {
        // Looked up with find so that an unknown name adds no entry. Accepted targets stay filed,
        // so later calls move the elements on even with an empty map.
        auto it = m_values.find(name);
        if (it != m_values.end() && std::isfinite(v))
            it->second = v;
    }
    bool moved = false;
    for (const auto& [name, target] : m_values) {
        GMember* member = FindLiveMember(name);
        // A target out of range stays filed but moves nothing. The loop goes on after the first
        // movement, because each element has to take its step on every tick.
        if (member && member->IsInRange(target) && member->StepValue(target))
            moved = true;
    }
    return !moved;
}

std::map<CString, double> CRootDisplay::ValuesFromPoints(const std::map<CString, Gdiplus::Point>& positions)
{
    std::map<CString, double> result;
    if (m_hitList.empty())
        return result;
    std::map<CString, GMember*> interactive;
    for (CRootDisplayRegionData* entry : m_hitList) {
        // The hit list runs front to back and emplace keeps the first, so the frontmost element of
        // a name answers, as in GetMouseRegions.
        if (entry->m_member)
            interactive.emplace(entry->m_member->m_uniqueName, entry->m_member);
    }
    for (const auto& [name, point] : positions) {
        auto it = interactive.find(name);
        if (it == interactive.end())
            continue;
        GMember* member = it->second;
        const int state = member->m_state;
        if (state != GGauge::MEMBER_STATE_BUTTON && state != GGauge::MEMBER_STATE_INTERACTIVE &&
            state != GGauge::MEMBER_STATE_KNOB)
            continue;
        double v = 0;
        if (member->ValueFromPoint(point.X, point.Y, &v) && std::isfinite(v))
            result[name] = v;
    }
    return result;
}

bool CRootDisplay::MouseRegionsChanged() const
{
    if (!m_regionsValid)
        return true;
    size_t k = 0;
    for (CRootDisplayRegionData* entry : m_hitList) {
        if (!entry->m_member)
            continue;
        // k walks the saved pairs in step with the interactive entries. It compares m_value
        // itself, the same field GetMouseRegions saves, so the two must be changed together.
        if (k >= m_regionValues.size() || m_regionValues[k].first != entry->m_member ||
            m_regionValues[k].second != entry->m_member->m_value)
            return true;
        ++k;
    }
    return k != m_regionValues.size();
}

void CRootDisplay::GetMouseRegions(CRootDisplayMouseMap& out)
{
    FreeMouseRegions(out);
    m_regionValues.clear();
    // The values are saved for interactive elements that turn out to have no region as well, which
    // keeps the pairs aligned with the walk in MouseRegionsChanged.
    for (CRootDisplayRegionData* entry : m_hitList)
        if (entry->m_member)
            m_regionValues.emplace_back(entry->m_member, entry->m_member->m_value);
    m_regionsValid = true;
    Gdiplus::Region covered;
    // A new GDI+ region is infinite; without this the first Exclude would leave nothing of any
    // region.
    covered.MakeEmpty();
    for (CRootDisplayRegionData* entry : m_hitList) {
        if (!entry->m_member) {
            if (entry->m_region)
                covered.Union(entry->m_region);
            continue;
        }
        GMember* member = entry->m_member;
        std::unique_ptr<Gdiplus::Region> region(member->CreateRegion());
        if (!region)
            continue;
        // The region is trimmed by what lies in front before it is added to the cover. Adding the
        // trimmed part is enough, as the rest is covered already. This comes before the name test,
        // so a skipped duplicate still hides what is behind it.
        region->Exclude(&covered);
        covered.Union(region.get());
        // Of two elements with one name the frontmost keeps the entry.
        if (out.count(member->m_uniqueName))
            continue;
        auto data = std::make_unique<CRootDisplayMouseData>(region.get(), member->m_uniqueName, member->m_state);
        // The region is given up once the new object holds it, and that object once the map holds
        // it, so an exception in between leaks neither.
        region.release();
        out.emplace(member->m_uniqueName, data.get());
        data.release();
    }
}

CRootDisplayMouseMap CRootDisplay::GetMouseRegions()
{
    CRootDisplayMouseMap regions;
    GetMouseRegions(regions);
    return regions;
}

void CRootDisplay::FreeMouseRegions(CRootDisplayMouseMap& regions)
{
    for (auto& [name, data] : regions)
        delete data;
    // Clearing the map keeps no deleted pointers in it, so GetMouseRegions can fill the same map
    // again.
    regions.clear();
}
