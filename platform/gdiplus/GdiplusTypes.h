/*
 * Gives the drawing classes their shared vocabulary: a status code, plain geometry values, a
 * packed colour and enumerations. The geometry types store what they are given and check nothing,
 * so tests for finite values and signs belong to the code that receives them. Enumerations such as
 * SmoothingMode run without gaps from their default to their last value, and the setters in
 * Graphics.cpp depend on that for their range checks. GdiplusBase changes how heap allocation
 * fails for the classes derived from it, while the value types stand apart from it. The token that
 * GdiplusStartup hands out is the one GdiplusShutdown takes.
 */
#pragma once
// Value types, status codes and enumerations of the drawing layer. Enumeration
// values are the ones the gauge code computes with or stores, so they keep the
// platform's numbers.
//
// Coordinates: the y axis points down, angles are degrees, clockwise positive.
// Every Graphics and Bitmap works at 96 dpi, so one world unit is one device
// pixel unless a transform says otherwise.

#include "platform/base/WinTypes.h"

#include <cmath>
#include <new>

#define LANG_NEUTRAL 0x00

namespace Gdiplus {

// Single precision holds whole numbers exactly up to 16,777,216. Graphics.cpp therefore widens to
// double before adding an extent to a position.
typedef float REAL;
typedef WORD LANGID;
typedef DWORD ARGB;
typedef INT PixelFormat;

// Ok is zero and every other value is a failure. The order carries no severity, so compare with Ok
// rather than with less-than or greater-than.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

// The drawing classes return null from new on exhaustion instead of throwing,
// as the platform's classes do; callers test the pointer.
class GdiplusBase {
public:
    // Because this operator is noexcept and may return null, the language skips the constructor
    // and the new expression yields null. Declaring it in the class also hides the global forms,
    // so a plain new is the way to create derived objects; new (std::nothrow) would not compile
    // for them.
    static void* operator new(size_t n) noexcept { return ::operator new(n, std::nothrow); }
    static void* operator new[](size_t n) noexcept { return ::operator new[](n, std::nothrow); }
    // Matches the nothrow new above, and deleting a null pointer does nothing. Memory must be
    // released through the form that fits its allocation, scalar or array.
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    static void operator delete[](void* p) noexcept { ::operator delete[](p); }
};

// False for NaN and both infinities. A range test alone lets NaN through, since every ordering
// comparison with NaN is false.
inline bool IsFiniteReal(REAL v) { return std::isfinite(v); }

struct SizeF {
    REAL Width = 0, Height = 0;
    SizeF() = default;
    SizeF(REAL w, REAL h) : Width(w), Height(h) {}
    // Both extents must be zero: 5 x 0 is not empty here, although a rectangle of that size has an
    // empty area by RectF::IsEmptyArea.
    bool Empty() const { return Width == 0 && Height == 0; }
};

struct Size {
    INT Width = 0, Height = 0;
    Size() = default;
    Size(INT w, INT h) : Width(w), Height(h) {}
};

struct PointF {
    REAL X = 0, Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    PointF operator+(const PointF& o) const { return PointF(X + o.X, Y + o.Y); }
    PointF operator-(const PointF& o) const { return PointF(X - o.X, Y - o.Y); }
    // Exact comparison without a tolerance, so two results that differ by rounding are unequal,
    // and a NaN coordinate is unequal even to itself.
    bool Equals(const PointF& o) const { return X == o.X && Y == o.Y; }
};

struct Point {
    INT X = 0, Y = 0;
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
    Point operator+(const Point& o) const { return Point(X + o.X, Y + o.Y); }
    Point operator-(const Point& o) const { return Point(X - o.X, Y - o.Y); }
    bool Equals(const Point& o) const { return X == o.X && Y == o.Y; }
};

// Derivable: the gauge code's placement rectangle extends it.
class RectF {
public:
    // Right and bottom are not stored but derived as X + Width and Y + Height, so changing X moves
    // the rectangle instead of resizing it. Negative extents are kept as given.
    REAL X = 0, Y = 0, Width = 0, Height = 0;

    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    RectF(const PointF& p, const SizeF& s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}

    // The caller owns the copy and must test it for null. The nothrow form is spelled out because
    // RectF does not derive from GdiplusBase. A derived object is copied as a bare RectF.
    RectF* Clone() const { return new (std::nothrow) RectF(X, Y, Width, Height); }
    // The output pointers of these three getters are written without a test, so they must not be
    // null.
    void GetLocation(PointF* p) const { p->X = X; p->Y = Y; }
    void GetSize(SizeF* s) const { s->Width = Width; s->Height = Height; }
    void GetBounds(RectF* r) const { r->X = X; r->Y = Y; r->Width = Width; r->Height = Height; }
    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    // A zero or negative extent on either axis is enough. Intersect and Union use this to decide
    // their return value.
    BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    BOOL Equals(const RectF& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
    // Right and bottom edges are outside.
    BOOL Contains(REAL x, REAL y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    BOOL Contains(const PointF& p) const { return Contains(p.X, p.Y); }
    // Unlike the point test, the far edges are inclusive, so a rectangle contains itself: {0, 0,
    // 10, 10} contains {5, 5, 5, 5} because 10 <= 10.
    BOOL Contains(const RectF& r) const
    {
        return X <= r.X && r.X + r.Width <= X + Width && Y <= r.Y && r.Y + r.Height <= Y + Height;
    }
    // The origin moves by dx and the width grows by twice that, keeping the centre: {10, 10, 20,
    // 20} inflated by 5 becomes {5, 5, 30, 30}. Negative amounts shrink and may leave negative
    // extents.
    void Inflate(REAL dx, REAL dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
    void Inflate(const PointF& p) { Inflate(p.X, p.Y); }
    void Offset(REAL dx, REAL dy) { X += dx; Y += dy; }
    void Offset(const PointF& p) { Offset(p.X, p.Y); }
    // Output and first input are the same object here. That works because the static form reads
    // its edges into locals before it writes out.
    BOOL Intersect(const RectF& r) { return Intersect(*this, *this, r); }
    // Takes the larger of the near edges and the smaller of the far ones. The output is written
    // even when nothing is shared: {0, 0, 10, 10} with {20, 0, 10, 10} gives X = 20, Width = -10
    // and returns FALSE.
    static BOOL Intersect(RectF& out, const RectF& a, const RectF& b)
    {
        REAL l = a.X > b.X ? a.X : b.X, t = a.Y > b.Y ? a.Y : b.Y;
        REAL r = a.GetRight() < b.GetRight() ? a.GetRight() : b.GetRight();
        REAL bo = a.GetBottom() < b.GetBottom() ? a.GetBottom() : b.GetBottom();
        out = RectF(l, t, r - l, bo - t);
        return !out.IsEmptyArea();
    }
    // Strict comparisons, so rectangles that merely touch do not intersect: {0, 0, 10, 10} and
    // {10, 0, 5, 5} fail on 10 > 10.
    BOOL IntersectsWith(const RectF& r) const
    {
        return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() &&
               GetBottom() > r.GetTop();
    }
    // The bounding box of both, gap included. An empty input is not ignored: {0, 0, 0, 0} with
    // {10, 10, 5, 5} gives {0, 0, 15, 15}.
    static BOOL Union(RectF& out, const RectF& a, const RectF& b)
    {
        REAL l = a.X < b.X ? a.X : b.X, t = a.Y < b.Y ? a.Y : b.Y;
        REAL r = a.GetRight() > b.GetRight() ? a.GetRight() : b.GetRight();
        REAL bo = a.GetBottom() > b.GetBottom() ? a.GetBottom() : b.GetBottom();
        out = RectF(l, t, r - l, bo - t);
        return !out.IsEmptyArea();
    }
};

// Integer counterpart of RectF with the same half-open point test. The sums X + Width and Y +
// Height must fit an INT.
class Rect {
public:
    INT X = 0, Y = 0, Width = 0, Height = 0;

    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
    INT GetLeft() const { return X; }
    INT GetTop() const { return Y; }
    INT GetRight() const { return X + Width; }
    INT GetBottom() const { return Y + Height; }
    BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    BOOL Equals(const Rect& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
    BOOL Contains(INT x, INT y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    BOOL Contains(const Point& p) const { return Contains(p.X, p.Y); }
    void Inflate(INT dx, INT dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
    void Offset(INT dx, INT dy) { X += dx; Y += dy; }
};

// Holds one 32-bit value laid out as 0xAARRGGBB. The colour bytes are not multiplied by alpha;
// Graphics.cpp passes the four parts to Cairo separately.
class Color {
public:
    enum : ARGB {
        AlphaShift = 24,
        RedShift = 16,
        GreenShift = 8,
        BlueShift = 0,
    };
    enum : ARGB {
        Black = 0xFF000000,
        White = 0xFFFFFFFF,
        // White with zero alpha, so dropping the alpha, as ToCOLORREF does, turns it into white
        // and not black.
        Transparent = 0x00FFFFFF,
        Red = 0xFFFF0000,
        // Half-intensity green (0, 128, 0), not 0x00FF00.
        Green = 0xFF008000,
        Blue = 0xFF0000FF,
        Gray = 0xFF808080,
    };

    Color() : Argb(0xFF000000) {}
    // Implicit, so an enumerator such as Color::Red or a packed value can be passed where a Color
    // is expected. The top byte is alpha: 0x00FF0000 is a fully transparent red.
    Color(ARGB argb) : Argb(argb) {}
    Color(BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(a, r, g, b)) {}

    // The shift brings the wanted byte to the bottom and the BYTE cast drops what lies above it:
    // for 0x80FF4020, red is 0x80FF cut to 0xFF.
    BYTE GetAlpha() const { return BYTE(Argb >> AlphaShift); }
    BYTE GetA() const { return GetAlpha(); }
    BYTE GetRed() const { return BYTE(Argb >> RedShift); }
    BYTE GetR() const { return GetRed(); }
    BYTE GetGreen() const { return BYTE(Argb >> GreenShift); }
    BYTE GetG() const { return GetGreen(); }
    BYTE GetBlue() const { return BYTE(Argb >> BlueShift); }
    BYTE GetB() const { return GetBlue(); }
    ARGB GetValue() const { return Argb; }
    void SetValue(ARGB argb) { Argb = argb; }
    // From a COLORREF (0x00BBGGRR) to an opaque colour.
    void SetFromCOLORREF(COLORREF rgb) { Argb = MakeARGB(255, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)); }
    // Alpha is lost here, so going through a COLORREF and back with SetFromCOLORREF yields an
    // opaque colour.
    COLORREF ToCOLORREF() const { return RGB(GetRed(), GetGreen(), GetBlue()); }

    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        // Each byte is widened to ARGB before the shift; as a promoted signed int, 255 << 24 would
        // not fit. Example: (255, 0, 128, 0) gives 0xFF008000.
        return (ARGB(a) << AlphaShift) | (ARGB(r) << RedShift) | (ARGB(g) << GreenShift) | (ARGB(b) << BlueShift);
    }

protected:
    ARGB Argb;
};

// Alternate is the even-odd rule, where overlaps can become holes; winding is the non-zero rule.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

// Default, low and high share the numbers 0, 1 and 2 with the first values of the smoothing,
// interpolation, compositing quality and pixel offset enumerations below.
enum QualityMode { QualityModeInvalid = -1, QualityModeDefault = 0, QualityModeLow = 1, QualityModeHigh = 2 };

// 0, 1 and 3 draw aliased (a pixel is covered when its centre is inside); 2 and
// 4 draw anti-aliased.
enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

// Graphics::Filter reduces these to three Cairo filters: 5 is nearest, 2, 4, 6 and 7 are best, and
// the others are bilinear.
enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

// Source over blends by alpha; source copy replaces the destination, alpha included.
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

enum CompositingQuality {
    CompositingQualityInvalid = -1,
    CompositingQualityDefault = 0,
    CompositingQualityHighSpeed = 1,
    CompositingQualityHighQuality = 2,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4,
};

enum PixelOffsetMode {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault = 0,
    PixelOffsetModeHighSpeed = 1,
    PixelOffsetModeHighQuality = 2,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4,
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

// Graphics::SetPageUnit accepts the range from UnitDisplay to UnitMillimeter, so UnitWorld must
// stay below it.
enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

// Prepend makes the new operation act on points before the existing transform, append after it.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

// Exclude keeps the current area minus the new one, complement the new one minus the current.
// Graphics::SetClip range-checks from the first value to the last.
enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};

enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};

enum LinearGradientMode {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};

enum DashStyle {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,
};

// Graphics.cpp has matching Cairo caps for square and round and draws the other two as flat ends.
enum LineCap {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
};

enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };

enum LineJoin {
    LineJoinMiter = 0,
    LineJoinBevel = 1,
    LineJoinRound = 2,
    LineJoinMiterClipped = 3,
};

enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };

enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4,
};

// The low three bits give the kind of point and the higher bits are flags on it. A Bézier point
// that closes its figure is 0x83, and 0x83 & 0x07 gives 3 again.
enum PathPointType {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
    PathPointTypeBezier3 = 3,
};

// Bits to be combined: bold underlined is 1 | 4 = 5, and BoldItalic is the union of its two parts.
enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

enum StringTrimming {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5,
};

// Independent bits combined with OR, so test them with a mask and not with equality.
enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x00000001,
    StringFormatFlagsDirectionVertical = 0x00000002,
    StringFormatFlagsNoFitBlackBox = 0x00000004,
    StringFormatFlagsDisplayFormatControl = 0x00000020,
    StringFormatFlagsNoFontFallback = 0x00000400,
    StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
    StringFormatFlagsNoWrap = 0x00001000,
    StringFormatFlagsLineLimit = 0x00002000,
    StringFormatFlagsNoClip = 0x00004000,
};

enum HotkeyPrefix { HotkeyPrefixNone = 0, HotkeyPrefixShow = 1, HotkeyPrefixHide = 2 };

enum ImageLockMode {
    ImageLockModeRead = 0x0001,
    ImageLockModeWrite = 0x0002,
    ImageLockModeUserInputBuf = 0x0004,
};

enum ColorMatrixFlags {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2,
};

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
};

enum ImageType { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };

// Pixel formats carry the platform's values.
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
// The low byte is an index, the next byte the bits per pixel, and the bits above are the flags.
// This one is 0x00021808, and (value >> 8) & 0xFF gives 24.
constexpr PixelFormat PixelFormat24bppRGB = (8 | (24 << 8) | PixelFormatGDI);
constexpr PixelFormat PixelFormat32bppRGB = (9 | (32 << 8) | PixelFormatGDI);
constexpr PixelFormat PixelFormat32bppARGB = (10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical);
// PAlpha marks colour bytes already multiplied by alpha, which sets this format apart from
// 32bppARGB.
constexpr PixelFormat PixelFormat32bppPARGB = (11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI);

// Indexed [row][column]. A colour is the row vector (r, g, b, a, 1), so m[3][3] scales alpha and
// row 4 holds the offsets. There are no default values: initialise it before use.
struct ColorMatrix {
    REAL m[5][5];
};

struct BitmapData {
    UINT Width;
    UINT Height;
    // Bytes from one row to the next, which may exceed Width times the pixel size.
    INT Stride;
    // Declared as INT because the member's own name hides the PixelFormat type inside this struct.
    INT PixelFormat; // a PixelFormat value
    void* Scan0;
    UINT_PTR Reserved;
};

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    // These strings and the signature blocks further down are plain pointers, so copying the
    // struct copies no text and frees none.
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

// Incomplete at this point, so code that sees just this declaration can pass pointers to it but
// not create one.
struct EncoderParameters;

struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

} // namespace Gdiplus
