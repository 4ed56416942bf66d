#pragma once
// The small building blocks of the toolkit's self-drawn controls: the picture
// record and the owning collection that holds pictures, animation strips and
// scroll-bar parts; the frame animator that walks a skin strip toward the
// frame of a visual state; the mouse tracker that turns raw mouse messages
// into result codes; the per-pixel-alpha canvas of layered pop-ups; and the
// painters of eight-piece frames and three-piece bars.

#include "platform/gdiplus/Gdiplus.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "rendering/FormatNumber.h"
#include "rendering/Pictures.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace helper {

// The toolkit's picture: a bitmap and a graphics drawing on it, both owned,
// either may be null. It is a canvas, so every canvas operation serves it.
struct YPicture : GCanvas {};

// Frees the bitmap and the graphics, then the record itself. Null is allowed.
void DeletePicture(YPicture* picture);

// A picture held by one owner and freed with DeletePicture.
struct PictureDeleter {
    void operator()(YPicture* picture) const { DeletePicture(picture); }
};
using PicturePtr = std::unique_ptr<YPicture, PictureDeleter>;

// An owning list. `cursor` is the index of the next item of an iteration in
// progress. Pictures are deleted with DeletePicture, anything else through
// its virtual destructor.
template <class T>
class ICollection {
public:
    std::vector<T*> items;
    int cursor = 0;
    int ownsItems = 1;

    ICollection() = default;
    ICollection(const ICollection&) = delete;
    ICollection& operator=(const ICollection&) = delete;
    virtual ~ICollection()
    {
        Clear();
        std::vector<T*>().swap(items);
    }

    virtual void Clear()
    {
        if (ownsItems) {
            for (T* item : items) {
                if constexpr (std::is_same_v<T, YPicture>)
                    DeletePicture(item);
                else
                    delete item;
            }
        }
        items.clear();
        cursor = 0;
    }

    void Add(T* item) { items.push_back(item); }
    int Count() const { return static_cast<int>(items.size()); }
    // The item at `index`, or null when the index is outside the list.
    T* At(int index) const
    {
        return index >= 0 && index < Count() ? items[static_cast<size_t>(index)] : nullptr;
    }
};

using FrameStrip = ICollection<YPicture>;

// Visual states of a skinned control.
enum {
    VS_DISABLED = 0,
    VS_NORMAL = 1,
    VS_ACTIVE = 2,  // the surrounding control is active
    VS_HOVER = 3,
    VS_PRESSED = 4, // pressed or checked
    VS_CHECKED_HOVER = 5,
};

// Shows one frame of a skin strip per visual state and walks frame by frame
// toward the frame of a new state, one step per timer tick. The six targets
// are frame indices within the strip in use.
struct CFrameAnimator {
    int frameOfState0 = 0;
    int frameOfState1 = 0;
    int frameOfState3 = 0;
    int frameOfState2 = 0;
    int frameOfState4 = 0;
    int frameOfState5 = 0;
    int currentFrame = 0;
    int arrived = 0;
    ICollection<FrameStrip> strips;
    int currentStrip = 0;
    int lastDrawnStrip = -1;
    int visualState = VS_NORMAL;

    // The target frame of a state; a state outside 0..5 reads state 1's.
    int TargetOf(int state) const;
    // Ignored for a state outside 0..5.
    void SetTarget(int state, int frame);
    // The six targets of states 0..5 at once.
    void SetTargets(const int (&frames)[6]);

    // Appends an empty strip that owns its frames.
    void AddStrip();
    // The item at `index` of a strip list or of a strip; null past the end.
    template <class T>
    static T* GetStrip(const ICollection<T>& collection, int index)
    {
        return collection.At(index);
    }

    // One animation tick: hands out the frame to show and returns 1 when the
    // owner should repaint, 0 when nothing changed (the owner then stops its
    // timer). A missing strip or frame hands out null.
    int Step(YPicture*& out);

private:
    YPicture* CurrentPicture() const;
};

// Appends the (x, y, w, h) part of `source` as a new frame of strip
// `stripIndex`. Nothing happens for a null source or a strip that does not
// exist; false then.
bool AddFrameToStrip(CFrameAnimator& animator, const GCanvas* source, int x, int y, int w, int h, int stripIndex);

// Mouse event kinds handed to the tracker.
enum {
    MCE_LBUTTONDOWN = 0,
    MCE_LBUTTONUP = 1,
    MCE_MOUSEMOVE = 2,
    MCE_MOUSELEAVE = 3,
};

// Result codes of the tracker.
enum {
    MCS_ENTER_PRESSED = 4,
    MCS_LEAVE_PRESSED = 5,
    MCS_ENTER = 6,
    MCS_LEAVE = 7,
    MCS_MOVE_INSIDE_PRESSED = 8,
    MCS_MOVE_OUTSIDE_PRESSED = 9,
    MCS_MOVE_INSIDE = 10,
    MCS_MOVE_OUTSIDE = 11,
    MCS_PRESS_HIT = 12,
    MCS_PRESS_MISS = 13,
    MCS_CLICK = 14,
    MCS_RELEASE = 15,
    MCS_LEFT_WINDOW = 16,
    MCS_LEFT_WINDOW_INSIDE = 17,
    MCS_UNKNOWN_EVENT = 18,
};

struct CMouseEventInfo {
    int x = 0;
    int y = 0;
    int kind = MCE_MOUSEMOVE;
    int result = 0;
};

// Hit tester and mouse-state tracker of one control or control part.
class IMouseCtrlEx {
public:
    Gdiplus::Region* region = nullptr; // owned; hit-tested when useRegion is set
    int pressed = 0;
    int inside = 0;
    RECT rect{}; // client coordinates
    int useRegion = 0;

    IMouseCtrlEx() = default;
    IMouseCtrlEx(const IMouseCtrlEx&) = delete;
    IMouseCtrlEx& operator=(const IMouseCtrlEx&) = delete;
    ~IMouseCtrlEx();

    // Writes the code into event.result and returns it.
    virtual int HandleMouseEvent(CMouseEventInfo& event);

    // Region test (a miss without a region or on a failing status) or the
    // rectangle (left and top edges inside, right and bottom outside).
    BOOL HitTest(int x, int y) const;
    BOOL OnButtonDown(int x, int y);
    int OnMove(int x, int y);
};

// A per-pixel-alpha canvas for a layered pop-up: the caller draws the whole
// window image into the graphics Create returns, then Present shows it.
struct CLayeredCanvas {
    HDC windowDC = nullptr;
    HDC memoryDC = nullptr;
    HBITMAP bitmap = nullptr;
    HDC updateDC = nullptr;
    int width = 0;
    int height = 0;
    HWND window = nullptr;
    Gdiplus::Graphics* graphics = nullptr;

    CLayeredCanvas() = default;
    CLayeredCanvas(const CLayeredCanvas&) = delete;
    CLayeredCanvas& operator=(const CLayeredCanvas&) = delete;
    ~CLayeredCanvas() { Release(); }

    // Releases what the canvas holds, then makes a width x height surface for
    // the window and returns its graphics, which the canvas owns. Null (and
    // the canvas empty) when the window has no DC or the size is not possible.
    Gdiplus::Graphics* Create(int w, int h, HWND hwnd);
    // Makes the window layered if it is not, then shows the canvas as its
    // appearance at screen (x, y). FALSE without a canvas.
    BOOL Present(int x, int y);
    // Frees everything; safe to call any number of times.
    void Release();
};

// The slices a frame painter lays out around a width x height rectangle, in
// the order: top-left, top-right, bottom-right, bottom-left corners, then the
// left, top, right and bottom edges. A null slice is left out.
struct FrameSkinPieces {
    int width = 0;
    int height = 0;
    Gdiplus::Image* slices[8] = {};
};
enum { FS_TOP_LEFT, FS_TOP_RIGHT, FS_BOTTOM_RIGHT, FS_BOTTOM_LEFT, FS_LEFT, FS_TOP, FS_RIGHT, FS_BOTTOM };

// The three slices of a bar: start, middle (tiled), end.
struct BarSkinPieces {
    Gdiplus::Image* slices[3] = {};
};
enum { BS_START, BS_MIDDLE, BS_END };

// Edges tiled with mirroring, corners drawn over them flush with the
// rectangle's corners. The painters own nothing.
void DrawFrameSkin(Gdiplus::Graphics* g, const FrameSkinPieces& frame);
// The frame of eight slices, in the order of FrameSkinPieces, around a
// width x height rectangle.
void DrawFrameSkin(Gdiplus::Graphics* g, int width, int height, Gdiplus::Bitmap* const (&slices)[8]);
void DrawBarSkinVertical(Gdiplus::Graphics* g, int length, const BarSkinPieces& bar);
void DrawBarSkinHorizontal(Gdiplus::Graphics* g, int length, const BarSkinPieces& bar);

// Shows the arrow cursor (the toolkit's self-drawn controls have no class
// cursor of their own).
void SetArrowCursor();

// Asks the window layer for one WM_MOUSELEAVE to the window; false when the
// window is unknown.
bool RequestMouseLeave(HWND hwnd);
// The leave request of a mouse move: unless `armed` says a request stands,
// asks for one and sets `armed` once it is taken; the window's leave handler
// clears `armed`. True when this call made the request.
template <class Flag>
bool TrackMouseLeave(HWND hwnd, Flag& armed)
{
    if (armed || !RequestMouseLeave(hwnd))
        return false;
    armed = 1;
    return true;
}

// An opaque ARGB colour from a COLORREF (0x00BBGGRR).
inline Gdiplus::ARGB ArgbFromColorRef(COLORREF c)
{
    return 0xFF000000u | (static_cast<Gdiplus::ARGB>(GetRValue(c)) << 16) |
           (static_cast<Gdiplus::ARGB>(GetGValue(c)) << 8) | static_cast<Gdiplus::ARGB>(GetBValue(c));
}

} // namespace helper
