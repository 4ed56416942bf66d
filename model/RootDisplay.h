#pragma once
// The display engine: shows one gauge on a live canvas and animates it. It
// owns a private copy of the gauge. Building sorts the elements into static
// ones, painted once into cached bitmaps (one per stretch between two live
// entries), and live ones (needles, knobs, readouts, states, buttons), drawn
// on every frame over the bitmaps in the gauge's own drawing order. It keeps
// a target per live element, steps each toward its target by its damping on
// every tick, says whether anything still moves, and turns pointer positions
// into values for the interactive elements.
//
// One thread at a time uses an engine (normally its canvas's render thread);
// it has no lock, no window and no thread of its own.

#include "model/GDataRoot.h"
#include "rendering/GPictureHolder.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace GGauge {
class GMember;
class GGroup;
} // namespace GGauge

// Live kinds, by type id.
enum : int {
    LK_ANALOG = 0,
    LK_STATE = 1,
    LK_NUMBER = 2,
    LK_BUTTON = 3,
};

// One entry of the drawing list: a cached bitmap (member null) or a live
// element, drawn itself or (shadow flag 1) as its shadow.
class CRootDisplayData {
public:
    CRootDisplayData() = default;
    CRootDisplayData(const CRootDisplayData&) = delete;
    CRootDisplayData& operator=(const CRootDisplayData&) = delete;
    // Deletes the cached bitmap unless it is borrowed.
    virtual ~CRootDisplayData();
    virtual void Draw(Gdiplus::Graphics* g);

    GPictureHolder* m_bitmap = nullptr; // owned
    GGauge::GMember* m_member = nullptr;
    int m_shadow = 0;

    // What frame composition keeps: for a cached bitmap the rectangle of its
    // pixels that show; for a live element the pixels its last drawing
    // covered and the value it showed then (not valid until drawn).
    Gdiplus::Rect m_ink;
    Gdiplus::Rect m_drawn;
    double m_drawnValue = 0;
    bool m_drawnValid = false;
};

// The entry of a plot layer: its cached static part, then its live part.
class CRootDisplayData_Plot : public CRootDisplayData {
public:
    void Draw(Gdiplus::Graphics* g) override;

    GGauge::GGroup* m_layer = nullptr;
};

// One entry of the hit list: the region of a display-only element (owned) or
// an interactive element.
class CRootDisplayRegionData {
public:
    CRootDisplayRegionData() = default;
    CRootDisplayRegionData(const CRootDisplayRegionData&) = delete;
    CRootDisplayRegionData& operator=(const CRootDisplayRegionData&) = delete;
    virtual ~CRootDisplayRegionData();

    Gdiplus::Region* m_region = nullptr;
    GGauge::GMember* m_member = nullptr;
};

// An interactive element's mouse region for the canvas. The state is the
// element's state number, which the canvas reads as its interaction mode: 0
// at the press only, 1 only while dragging, 2 at the press and while dragging
// (see GMember.h).
class CRootDisplayMouseData {
public:
    CRootDisplayMouseData(Gdiplus::Region* region, const CString& name, int state)
        : m_region(region), m_name(name), m_state(state)
    {
    }
    CRootDisplayMouseData(const CRootDisplayMouseData&) = delete;
    CRootDisplayMouseData& operator=(const CRootDisplayMouseData&) = delete;
    virtual ~CRootDisplayMouseData();

    Gdiplus::Region* m_region; // owned
    CString m_name;
    int m_state;
};

// While building: the members of one drawing run, and those whose shadows go
// first.
struct CRootDisplayRun {
    std::vector<GGauge::GMember*> m_members;
    std::vector<GGauge::GMember*> m_shadowed;
};

typedef std::map<CString, CRootDisplayMouseData*> CRootDisplayMouseMap;

// Paints a frame's background (a canvas's own texture) before the gauge.
typedef std::function<void(Gdiplus::Graphics*)> CRootDisplayBackground;

class CRootDisplay {
public:
    CRootDisplay() = default;
    CRootDisplay(const CRootDisplay&) = delete;
    CRootDisplay& operator=(const CRootDisplay&) = delete;
    // Deletes the entries, then the root.
    ~CRootDisplay();

    // Rebuilds everything from the root at the current size: the root's
    // bounds become 0, 0, width, height; static stretches are painted into
    // bitmaps; live elements are registered with their values (clamped into
    // their range); the hit list is made. Without a root everything is
    // emptied.
    void Build();
    // The drawing list from the back (bottom) to the front.
    void Draw(Gdiplus::Graphics* g);
    // Brings `frame` up to date: the background `paint` draws (nothing when
    // empty) with the gauge over it, as Draw would draw it there. Only the
    // union of the old and new pixels of the live elements whose values
    // changed since the last call is drawn again, over a kept copy of the
    // background and the static stretch below the first live element; the
    // first frame, a frame after Build or InvalidateFrame, a frame into
    // another bitmap and every frame of a plot root are drawn whole. The
    // rectangle drawn goes to `changed`; false when nothing needed drawing.
    bool ComposeFrame(Gdiplus::Bitmap* frame, const CRootDisplayBackground& paint, Gdiplus::Rect* changed);
    // The next ComposeFrame draws its frame whole (the caller changed the
    // bitmap, or its background).
    void InvalidateFrame();
    // Files the targets of known names and steps every live element once
    // toward its target. True when nothing moved (the owner then need not
    // redraw). Targets outside an element's range are ignored.
    bool StepValues(const std::map<CString, double>& targets);
    // The values the interactive elements named would take for the pointer
    // positions given, where they differ from the current ones.
    std::map<CString, double> ValuesFromPoints(const std::map<CString, Gdiplus::Point>& positions);
    // One new entry per interactive element that can be hit, front to back,
    // each region less everything in front of it. The caller frees the map
    // with FreeMouseRegions.
    CRootDisplayMouseMap GetMouseRegions();
    // The same into `out`, whose previous entries are freed first.
    void GetMouseRegions(CRootDisplayMouseMap& out);
    static void FreeMouseRegions(CRootDisplayMouseMap& regions);
    // Whether GetMouseRegions would now give other regions than it last gave:
    // after Build, or when an interactive element's value moved since.
    bool MouseRegionsChanged() const;
    // The live elements in name order.
    std::vector<GGauge::GMember*> GetLiveMembers() const;
    // Their names in the same order.
    void GetLiveMembers(std::vector<CString>& names) const;
    GGauge::GMember* FindLiveMember(const CString& name) const;
    // True for a live type id, writing the kind when asked.
    static bool IsLiveMember(const GGauge::GMember* member, int* kind = nullptr);
    // Registers a live element under its unique name unless the name is
    // taken already.
    void RegisterLiveMember(GGauge::GMember* member);
    void BuildHitList();
    // The build of a root of plot layers: one entry per layer, its static
    // part cached; the plot channels registered, no values filed.
    void BuildPlot();

    // The gauge shown, owned; the creator sets it, normally to a clone.
    std::unique_ptr<GGauge::GDataRoot> m_root;
    int m_height = 160;
    int m_width = 160;
    std::deque<CRootDisplayData*> m_drawList; // front: top
    std::map<CString, GGauge::GMember*> m_liveMembers;
    std::map<CString, double> m_values;
    std::deque<CRootDisplayRegionData*> m_hitList; // front: frontmost
    // The gauge the root was cloned from, set by the creator for its own
    // bookkeeping. The engine never reads it: the canvas deletes that gauge
    // right after Build.
    GGauge::GDataRoot* m_source = nullptr;

private:
    void ClearDrawList();
    void ClearHitList();
    // The background and the cached entries at the back of the drawing list,
    // up to the first live one, in one bitmap of the frame's size.
    bool BuildBase(const CRootDisplayBackground& paint, int width, int height);
    // Draws entries from the one above the base to the front into g, each
    // cached one only within `area`; live ones record what they drew.
    void DrawAboveBase(Gdiplus::Graphics* g, const Gdiplus::Rect& area, const Gdiplus::Rect& whole);

    GPictureHolder m_base;
    size_t m_baseEntries = 0;
    bool m_baseValid = false;
    Gdiplus::Bitmap* m_frame = nullptr; // the bitmap the last frame went into
    int m_frameWidth = 0, m_frameHeight = 0;
    bool m_frameValid = false;
    // The interactive elements' values when GetMouseRegions last ran.
    std::vector<std::pair<GGauge::GMember*, double>> m_regionValues;
    bool m_regionsValid = false;
};
