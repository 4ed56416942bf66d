#include "platform/gdiplus/ImageTransform.h"

#include "platform/gdiplus/GdiplusTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELTRANO_IMAGE_AVX2 1
#endif

namespace Gdiplus::detail {

namespace {

// Positions run in 32.32 fixed point: exact to far below the 7-bit weight
// grid over any row. The limits keep every product inside 64 bits.
constexpr double kOne = 4294967296.0; // 2^32
constexpr int kMaxSourceSide = 1 << 15;
constexpr double kMaxFactor = 256.0;

// The 16.16 position of a 32.32 one, rounded; its integer part is the first
// tap and bits 9..15 the weight of the second.
inline int64_t ToFixed16(int64_t p) { return (p + 0x8000) >> 16; }

inline uint32_t Lerp7(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int wx, int wy)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t left = ((tl >> shift) & 255) * uint32_t(128 - wy) + ((bl >> shift) & 255) * uint32_t(wy);
        const uint32_t right = ((tr >> shift) & 255) * uint32_t(128 - wy) + ((br >> shift) & 255) * uint32_t(wy);
        out |= ((left * uint32_t(128 - wx) + right * uint32_t(wx)) >> 14) << shift;
    }
    return out;
}

// x * a / 255 rounded, two channels at a time (red and blue, or alpha and
// green), then plus y with saturation.
inline uint32_t MulAddPair(uint32_t x, uint32_t a, uint32_t y)
{
    uint32_t t = (x & 0xFF00FF) * a + 0x800080;
    t = ((t + ((t >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    t += y & 0xFF00FF;
    t |= 0x1000100 - ((t >> 8) & 0xFF00FF);
    return t & 0xFF00FF;
}

inline uint32_t Over(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 255)
        return s;
    if (s == 0)
        return d;
    const uint32_t ia = 255 - a;
    return MulAddPair(d, ia, s) | (MulAddPair(d >> 8, ia, s >> 8) << 8);
}

// Pixels whose four taps all lie inside the image.
inline void InteriorSpanReference(const PixelsArgb& image, uint32_t* out, int n, int64_t p, int64_t dp, int64_t q,
                           int64_t dq)
{
    for (int k = 0; k < n; ++k, p += dp, q += dq) {
        const int64_t u = ToFixed16(p), v = ToFixed16(q);
        const uint32_t* r0 = image.data + (v >> 16) * image.stride + (u >> 16);
        const uint32_t* r1 = r0 + image.stride;
        const uint32_t tl = r0[0], tr = r0[1], bl = r1[0], br = r1[1];
        if ((tl | tr | bl | br) == 0)
            continue;
        out[k] = Over(Lerp7(tl, tr, bl, br, int(u >> 9) & 127, int(v >> 9) & 127), out[k]);
    }
}

#if defined(__SSE2__)
__attribute__((always_inline)) inline void InteriorSpanVector(const PixelsArgb& image, uint32_t* out, int n,
                                                             int64_t p, int64_t dp, int64_t q, int64_t dq)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i div255 = _mm_set1_epi16(0x0101);
    for (int k = 0; k < n; ++k, p += dp, q += dq) {
        const int64_t u = ToFixed16(p), v = ToFixed16(q);
        const uint32_t* r0 = image.data + (v >> 16) * image.stride + (u >> 16);
        uint64_t top, bottom;
        std::memcpy(&top, r0, 8);
        std::memcpy(&bottom, r0 + image.stride, 8);
        if ((top | bottom) == 0)
            continue;
        const int wx = int(u >> 9) & 127, wy = int(v >> 9) & 127;
        // Down the two columns, then across: every sum stays below 2^15 and
        // 2^22, as in the reference.
        const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(top)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bottom)), zero);
        const __m128i cols = _mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(short(128 - wy))),
                                           _mm_mullo_epi16(b, _mm_set1_epi16(short(wy))));
        const __m128i pairs = _mm_unpacklo_epi16(cols, _mm_srli_si128(cols, 8));
        const __m128i sum =
            _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(int((uint32_t(wx) << 16) | uint32_t(128 - wx)))), 14);
        const __m128i s16 = _mm_packs_epi32(sum, zero);
        const __m128i s8 = _mm_packus_epi16(s16, zero);
        const uint32_t s = uint32_t(_mm_cvtsi128_si32(s8));
        const uint32_t a = s >> 24;
        if (a == 255) {
            out[k] = s;
            continue;
        }
        if (s == 0)
            continue;
        const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(out[k])), zero);
        __m128i m = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_set1_epi16(short(255 - a))), half);
        m = _mm_mulhi_epu16(m, div255);
        out[k] = uint32_t(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_packus_epi16(m, zero), s8)));
    }
}
#endif

#if defined(VELTRANO_IMAGE_AVX2)
// Two pixels at a time, one in each half of the wide registers, with the same
// arithmetic as the reference (OVER without branches is exact: a source
// alpha of 255 leaves nothing of the destination, a clear source all of it).
// Positions, weights and offsets are worked out in the vector unit.
__attribute__((target("avx2"), always_inline)) inline void InteriorSpanAvx2(const PixelsArgb& image, uint32_t* out,
                                                                            int n, int64_t p, int64_t dp, int64_t q,
                                                                            int64_t dq)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c128 = _mm256_set1_epi16(128);
    const __m256i low7 = _mm256_set1_epi64x(127);
    const __m256i pickX = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1,
                                           0, -1, 0, -1, 0, -1, 0, -1, 0, -1);
    const __m256i pickY = _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1,
                                           8, -1, 8, -1, 8, -1, 8, -1, 8, -1);
    const __m256i strides = _mm256_setr_epi64x(1, image.stride, 1, image.stride);
    const __m128i zero4 = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i div255 = _mm_set1_epi16(0x0101);
    const uint32_t* const data = image.data;
    const ptrdiff_t stride = image.stride;
    // [p, q] of this pixel and the next, with the rounding of ToFixed16.
    __m256i pq = _mm256_setr_epi64x(p + 0x8000, q + 0x8000, p + dp + 0x8000, q + dq + 0x8000);
    const __m256i step = _mm256_setr_epi64x(2 * dp, 2 * dq, 2 * dp, 2 * dq);
    int k = 0;
    for (; k + 2 <= n; k += 2, pq = _mm256_add_epi64(pq, step)) {
        const __m256i ij = _mm256_srli_epi64(pq, 32);
        __m256i offsets = _mm256_mul_epu32(ij, strides);
        offsets = _mm256_add_epi64(offsets, _mm256_shuffle_epi32(offsets, 0x4E));
        const uint32_t* a = data + _mm256_extract_epi64(offsets, 0);
        const uint32_t* b = data + _mm256_extract_epi64(offsets, 2);
        const __m128i ta = _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
                         reinterpret_cast<const double*>(a + stride)));
        const __m128i tb = _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b))),
                         reinterpret_cast<const double*>(b + stride)));
        const __m256i taps = _mm256_set_m128i(tb, ta);
        if (_mm256_testz_si256(taps, taps))
            continue;
        const __m256i w = _mm256_and_si256(_mm256_srli_epi64(pq, 25), low7);
        const __m256i wy = _mm256_shuffle_epi8(w, pickY);
        const __m256i wx = _mm256_shuffle_epi8(w, pickX);
        const __m256i wxPairs = _mm256_blend_epi16(_mm256_sub_epi16(c128, wx), wx, 0xAA);
        const __m256i top = _mm256_unpacklo_epi8(taps, zero);
        const __m256i bottom = _mm256_unpackhi_epi8(taps, zero);
        const __m256i cols =
            _mm256_add_epi16(_mm256_mullo_epi16(top, _mm256_sub_epi16(c128, wy)), _mm256_mullo_epi16(bottom, wy));
        const __m256i pairs = _mm256_unpacklo_epi16(cols, _mm256_srli_si256(cols, 8));
        const __m256i sum = _mm256_srli_epi32(_mm256_madd_epi16(pairs, wxPairs), 14);
        const __m256i s16 = _mm256_packs_epi32(sum, zero);
        const __m128i s2 = _mm_unpacklo_epi64(_mm256_castsi256_si128(s16), _mm256_extracti128_si256(s16, 1));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s2, 0xFF), 0xFF);
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + k)), zero4);
        const __m128i m =
            _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c255, alpha)), half), div255);
        const __m128i r = _mm_adds_epu8(_mm_packus_epi16(m, zero4), _mm_packus_epi16(s2, zero4));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), r);
    }
    if (k < n)
        InteriorSpanVector(image, out + k, n - k, p + int64_t(k) * dp, dp, q + int64_t(k) * dq, dq);
}
#endif

#if defined(VELTRANO_IMAGE_AVX2)
// GCC 12 warns about its own placeholder operands inside the 512-bit
// intrinsics.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Four pixels at a time, one in each quarter of the widest registers; the
// same arithmetic once more.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"), always_inline)) inline void
InteriorSpanAvx512(const PixelsArgb& image, uint32_t* out, int n, int64_t p, int64_t dp, int64_t q, int64_t dq)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c128 = _mm512_set1_epi16(128);
    const __m512i low7 = _mm512_set1_epi64(127);
    const __m512i evenQwords = _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i div255 = _mm256_set1_epi16(0x0101);
    // Byte shuffles spreading weight x (byte 0 of a lane) and weight y (byte
    // 8) over the lane's 16-bit words.
    alignas(64) static const int8_t kPickX[64] = {
        0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1,
        0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1};
    alignas(64) static const int8_t kPickY[64] = {
        8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1,
        8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1, 8, -1};
    const __m512i spreadX = _mm512_load_si512(kPickX), spreadY = _mm512_load_si512(kPickY);
    const uint32_t* const data = image.data;
    const ptrdiff_t stride = image.stride;
    __m512i pq = _mm512_setr_epi64(p + 0x8000, q + 0x8000, p + dp + 0x8000, q + dq + 0x8000, p + 2 * dp + 0x8000,
                                   q + 2 * dq + 0x8000, p + 3 * dp + 0x8000, q + 3 * dq + 0x8000);
    const __m512i step = _mm512_setr_epi64(4 * dp, 4 * dq, 4 * dp, 4 * dq, 4 * dp, 4 * dq, 4 * dp, 4 * dq);
    auto lane = [stride](const uint32_t* a) {
        return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
                                             reinterpret_cast<const double*>(a + stride)));
    };
    for (int k = 0; k < n; k += 4, pq = _mm512_add_epi64(pq, step)) {
        // The last group may be short: its missing pixels read the first
        // one's taps and are not stored.
        const int here = std::min(4, n - k);
        const __mmask8 pixels = __mmask8((1u << here) - 1);
        // The taps' addresses in the scalar unit: going through memory from
        // the vector positions costs more than working them out again.
        const int64_t pk = p + int64_t(k) * dp + 0x8000, qk = q + int64_t(k) * dq + 0x8000;
        auto tap = [&](int i) { return data + ((qk + i * dq) >> 32) * stride + ((pk + i * dp) >> 32); };
        const uint32_t* a0 = tap(0);
        const uint32_t* a1 = here > 1 ? tap(1) : a0;
        const uint32_t* a2 = here > 2 ? tap(2) : a0;
        const uint32_t* a3 = here > 3 ? tap(3) : a0;
        const __m256i lo = _mm256_inserti128_si256(_mm256_castsi128_si256(lane(a0)), lane(a1), 1);
        const __m256i hi = _mm256_inserti128_si256(_mm256_castsi128_si256(lane(a2)), lane(a3), 1);
        const __m512i taps = _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
        if (_mm512_test_epi64_mask(taps, taps) == 0)
            continue;
        const __m512i w = _mm512_and_si512(_mm512_srli_epi64(pq, 25), low7);
        const __m512i wy = _mm512_shuffle_epi8(w, spreadY);
        const __m512i wx = _mm512_shuffle_epi8(w, spreadX);
        const __m512i wxPairs = _mm512_mask_blend_epi16(0xAAAAAAAAu, _mm512_sub_epi16(c128, wx), wx);
        const __m512i top = _mm512_unpacklo_epi8(taps, zero);
        const __m512i bottom = _mm512_unpackhi_epi8(taps, zero);
        const __m512i cols =
            _mm512_add_epi16(_mm512_mullo_epi16(top, _mm512_sub_epi16(c128, wy)), _mm512_mullo_epi16(bottom, wy));
        const __m512i pairs = _mm512_unpacklo_epi16(cols, _mm512_bsrli_epi128(cols, 8));
        const __m512i sum = _mm512_srli_epi32(_mm512_madd_epi16(pairs, wxPairs), 14);
        const __m512i s16 = _mm512_packs_epi32(sum, zero);
        // The four pixels' words side by side: [p0 p1 p2 p3].
        const __m256i s4 = _mm512_castsi512_si256(_mm512_permutexvar_epi64(evenQwords, s16));
        const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s4, 0xFF), 0xFF);
        const __m256i d = _mm256_cvtepu8_epi16(_mm_maskz_loadu_epi32(pixels, out + k));
        const __m256i m =
            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(c255, alpha)), half), div255);
        const __m256i r = _mm256_min_epu16(_mm256_add_epi16(m, s4), c255);
        _mm_mask_storeu_epi32(out + k, pixels, _mm256_cvtepi16_epi8(r));
    }
}
#endif

// One stretch of a row whose pixels all have their four taps inside the
// image: where it starts, how long it is, and its first pixel's position.
struct Span {
    uint32_t* out;
    int n;
    int64_t p, q;
};

using SpanFn = void (*)(const PixelsArgb&, const Span*, size_t, int64_t, int64_t);

// Every stretch of a draw through one routine, its constants set up once.
void SpansReference(const PixelsArgb& image, const Span* spans, size_t count, int64_t dp, int64_t dq)
{
    for (size_t i = 0; i < count; ++i)
        InteriorSpanReference(image, spans[i].out, spans[i].n, spans[i].p, dp, spans[i].q, dq);
}
#if defined(__SSE2__)
void SpansVector(const PixelsArgb& image, const Span* spans, size_t count, int64_t dp, int64_t dq)
{
    for (size_t i = 0; i < count; ++i)
        InteriorSpanVector(image, spans[i].out, spans[i].n, spans[i].p, dp, spans[i].q, dq);
}
#endif
#if defined(VELTRANO_IMAGE_AVX2)
__attribute__((target("avx2"))) void SpansAvx2(const PixelsArgb& image, const Span* spans, size_t count, int64_t dp,
                                               int64_t dq)
{
    for (size_t i = 0; i < count; ++i)
        InteriorSpanAvx2(image, spans[i].out, spans[i].n, spans[i].p, dp, spans[i].q, dq);
}
__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq"))) void SpansAvx512(const PixelsArgb& image,
                                                                               const Span* spans, size_t count,
                                                                               int64_t dp, int64_t dq)
{
    for (size_t i = 0; i < count; ++i)
        InteriorSpanAvx512(image, spans[i].out, spans[i].n, spans[i].p, dp, spans[i].q, dq);
}
#pragma GCC diagnostic pop
#endif

SpanFn BestInteriorSpan()
{
#if defined(VELTRANO_IMAGE_AVX2)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq"))
        return SpansAvx512;
    if (__builtin_cpu_supports("avx2"))
        return SpansAvx2;
#endif
#if defined(__SSE2__)
    return SpansVector;
#else
    return SpansReference;
#endif
}

// Floor and nearest whole number without the C library's calls (values here
// stay far inside the 64-bit range).
inline double FloorOf(double v)
{
    const double t = double(int64_t(v));
    return t > v ? t - 1 : t;
}
inline int64_t Nearest(double v) { return int64_t(v >= 0 ? v + 0.5 : v - 0.5); }

// The pixels x (a whole range, maybe empty) where lo <= a x + b < hi holds,
// grown by a pixel at each end against rounding: [*from, *to).
inline void Range(double a, double inverse, double b, double lo, double hi, double* from, double* to)
{
    if (a == 0) {
        const bool inside = b >= lo && b < hi;
        *from = inside ? -1e18 : 1e18;
        *to = inside ? 1e18 : -1e18;
        return;
    }
    double e0 = (lo - b) * inverse, e1 = (hi - b) * inverse;
    if (e0 > e1)
        std::swap(e0, e1);
    *from = FloorOf(e0) - 1;
    *to = FloorOf(e1) + 2;
}

// The smallest box holding every pixel that is not 0, inside an image with a
// clear frame (found from the edges inwards); false for a clear image.
bool InkBox(const PixelsArgb& image, Gdiplus::Rect* box)
{
    auto rowClear = [&](int y) {
        const uint32_t* row = image.data + int64_t(y) * image.stride;
        for (int x = 0; x < image.width; ++x)
            if (row[x])
                return false;
        return true;
    };
    int top = 2, bottom = image.height - 2;
    while (top < bottom && rowClear(top))
        ++top;
    if (top >= bottom)
        return false;
    while (rowClear(bottom - 1))
        --bottom;
    auto columnClear = [&](int x) {
        for (int y = top; y < bottom; ++y)
            if (image.data[int64_t(y) * image.stride + x])
                return false;
        return true;
    };
    int left = 2, right = image.width - 2;
    while (columnClear(left))
        ++left;
    while (columnClear(right - 1))
        --right;
    *box = Gdiplus::Rect(left, top, right - left, bottom - top);
    return true;
}

// The convex outline of an image turned onto the destination: for each
// destination row, the pixels whose centres lie inside it. Rows are asked for
// from the top down.
class TurnedOutline {
public:
    // False when the outline cannot be placed (a transform that flattens it).
    bool Place(const InkOutline& outline, const SourceFromDevice& m)
    {
        const size_t n = outline.hullX.size();
        const double det = m.xx * m.yy - m.xy * m.yx;
        if (n < 3 || !(std::fabs(det) > 1e-12))
            return false;
        // Device from source: the inverse of the sampling transform.
        const double ixx = m.yy / det, ixy = -m.xy / det, iyx = -m.yx / det, iyy = m.xx / det;
        xs_.resize(n);
        ys_.resize(n);
        size_t top = 0, bottom = 0;
        for (size_t i = 0; i < n; ++i) {
            const double sx = outline.hullX[i] - m.x0, sy = outline.hullY[i] - m.y0;
            xs_[i] = ixx * sx + ixy * sy;
            ys_[i] = iyx * sx + iyy * sy;
            if (!std::isfinite(xs_[i]) || !std::isfinite(ys_[i]))
                return false;
            if (ys_[i] < ys_[top])
                top = i;
            if (ys_[i] > ys_[bottom])
                bottom = i;
        }
        // The two chains from the top vertex down to the bottom one, each
        // running down monotonically (the outline is convex).
        for (int c = 0; c < 2; ++c) {
            Chain& chain = chains_[c];
            chain.x.clear();
            chain.y.clear();
            chain.at = 0;
            chain.slope = -1;
            for (size_t i = top;; i = c == 0 ? (i + 1) % n : (i + n - 1) % n) {
                chain.x.push_back(xs_[i]);
                chain.y.push_back(ys_[i]);
                if (i == bottom)
                    break;
            }
        }
        top_ = ys_[top];
        bottom_ = ys_[bottom];
        return true;
    }

    // The pixels [*from, *to) of the row whose centres lie inside; false when
    // none do.
    bool Row(int y, int* from, int* to)
    {
        const double Y = y + 0.5;
        if (Y < top_ || Y > bottom_)
            return false;
        double lo = 1e300, hi = -1e300;
        for (Chain& chain : chains_) {
            const size_t last = chain.y.size() - 1;
            if (chain.at + 1 < last && chain.y[chain.at + 1] < Y) {
                while (chain.at + 1 < last && chain.y[chain.at + 1] < Y)
                    ++chain.at;
                chain.slope = -1; // a new edge
            }
            const size_t k = chain.at, k1 = std::min(k + 1, last);
            const double dy = chain.y[k1] - chain.y[k];
            if (dy > 0) {
                if (chain.slope < 0 || chain.row + 1 != y) {
                    chain.dxdy = (chain.x[k1] - chain.x[k]) / dy;
                    chain.xAt = chain.x[k] + chain.dxdy * (Y - chain.y[k]);
                    chain.slope = 1;
                } else {
                    chain.xAt += chain.dxdy;
                }
                chain.row = y;
                lo = std::min(lo, chain.xAt);
                hi = std::max(hi, chain.xAt);
            } else {
                lo = std::min(lo, std::min(chain.x[k], chain.x[k1]));
                hi = std::max(hi, std::max(chain.x[k], chain.x[k1]));
            }
        }
        // Pixel x is inside when lo <= x + 0.5 <= hi (stepping down an edge
        // strays far less from the exact position than the outline's slack).
        lo = std::max(lo, -1e9);
        hi = std::min(hi, 1e9);
        const double a = -FloorOf(0.5 - lo), b = FloorOf(hi - 0.5) + 1;
        if (!(a < b))
            return false;
        *from = int(a);
        *to = int(b);
        return true;
    }

private:
    struct Chain {
        std::vector<double> x, y;
        size_t at = 0;
        // The current edge's x at the last row asked for, and its step.
        double xAt = 0, dxdy = 0;
        int row = 0;
        int slope = -1; // -1 until xAt holds for the current edge
    };
    std::vector<double> xs_, ys_;
    Chain chains_[2];
    double top_ = 0, bottom_ = 0;
};

bool Composite(const PixelsArgb& whole, const SourceFromDevice& full, const PixelsArgb& target, int x0, int y0, int x1,
               int y1, SpanFn interior, const InkOutline* outline, const CoveredDisc* covered)
{
    if (!whole.data || !target.data || whole.width <= 0 || whole.height <= 0)
        return false;
    if (whole.width > kMaxSourceSide || whole.height > kMaxSourceSide || target.width > kMaxSourceSide ||
        target.height > kMaxSourceSide)
        return false;
    for (double v : {full.xx, full.yx, full.xy, full.yy})
        if (!std::isfinite(v) || std::fabs(v) > kMaxFactor)
            return false;
    if (!std::isfinite(full.x0) || !std::isfinite(full.y0) || std::fabs(full.x0) > 1e6 || std::fabs(full.y0) > 1e6)
        return false;
    if (outline ? !outline->clearFrame : !HasClearFrame(whole))
        return false;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, target.width);
    y1 = std::min(y1, target.height);
    // Only the part of the image holding anything is sampled, kept in a clear
    // frame of two pixels: the samples are the same, as everything else is
    // clear too.
    Gdiplus::Rect ink;
    if (outline) {
        if (outline->empty)
            return true;
        ink = Gdiplus::Rect(outline->inkX0, outline->inkY0, outline->inkX1 - outline->inkX0,
                            outline->inkY1 - outline->inkY0);
    } else if (!InkBox(whole, &ink)) {
        return true;
    }
    ink.Inflate(2, 2);
    PixelsArgb image = whole;
    image.data = whole.data + int64_t(ink.Y) * whole.stride + ink.X;
    image.width = ink.Width;
    image.height = ink.Height;
    SourceFromDevice m = full;
    m.x0 -= ink.X;
    m.y0 -= ink.Y;
    // With the clear frame only first taps in [1, size - 3] can see anything,
    // and a pixel is safe to read when its first tap lies in [0, size - 2].
    const int w = image.width, h = image.height;
    if (w < 5 || h < 5)
        return true;
    thread_local TurnedOutline turned;
    const bool bounded = outline && turned.Place(*outline, full);
    const int64_t dp = Nearest(m.xx * kOne), dq = Nearest(m.yx * kOne);
    const double ip = m.xx != 0 ? 1 / m.xx : 0, iq = m.yx != 0 ? 1 / m.yx : 0;
    const double lowest = double(x0), highest = double(x1);
    thread_local std::vector<Span> spans;
    spans.clear();
    const bool holed = covered && std::isfinite(covered->cx) && std::isfinite(covered->cy) &&
                       std::isfinite(covered->r) && covered->r > 0 && covered->r < 1e7 &&
                       std::fabs(covered->cx) < 1e7 && std::fabs(covered->cy) < 1e7;
    for (int y = y0; y < y1; ++y) {
        int inFrom = x0, inTo = x1;
        if (bounded && !turned.Row(y, &inFrom, &inTo))
            continue;
        const double Y = y + 0.5;
        // The sample positions less half a pixel (the first tap's coordinate)
        // at the centre of pixel x: a * x + b.
        const double bp = m.xx * 0.5 + m.xy * Y + m.x0 - 0.5;
        const double bq = m.yx * 0.5 + m.yy * Y + m.y0 - 0.5;
        int from, to;
        if (bounded) {
            // The outline lies within half a pixel of the ink box, so its
            // pixels are safe to read (checked below all the same).
            from = std::max(x0, inFrom);
            to = std::min(x1, inTo);
        } else {
            double f0, f1, g0, g1;
            Range(m.xx, ip, bp, 1, w - 2, &f0, &f1);
            Range(m.yx, iq, bq, 1, h - 2, &g0, &g1);
            from = int(std::max(std::max(f0, g0), lowest));
            to = int(std::min(std::min(f1, g1), highest));
        }
        if (from >= to)
            continue;
        // Row origin at x = 0, so that a pixel's position never depends on
        // where its stretch starts.
        const int64_t p0 = Nearest(bp * kOne), q0 = Nearest(bq * kOne);
        auto safe = [&](int x) {
            const int64_t i = ToFixed16(p0 + int64_t(x) * dp) >> 16, j = ToFixed16(q0 + int64_t(x) * dq) >> 16;
            return i >= 0 && j >= 0 && i <= w - 2 && j <= h - 2;
        };
        // The positions are linear in x, so both ends safe means the whole
        // stretch is; what the ends lose sees only the clear frame.
        while (from < to && !safe(from))
            ++from;
        while (to > from && !safe(to - 1))
            --to;
        auto add = [&](int a, int b) {
            if (b > a)
                spans.push_back(
                    Span{target.data + int64_t(y) * target.stride + a, b - a, p0 + int64_t(a) * dp, q0 + int64_t(a) * dq});
        };
        const double dy = Y - (holed ? covered->cy : 0);
        if (holed && std::fabs(dy) < covered->r) {
            // Pixel x is covered when its centre x + 0.5 lies strictly inside
            // the chord; rounding inwards keeps every doubtful pixel drawn.
            const double half = std::sqrt(covered->r * covered->r - dy * dy);
            const double a = covered->cx - half, b = covered->cx + half;
            const double skipFrom = std::max(double(from), FloorOf(a - 0.5) + 1);
            const double skipTo = std::min(double(to), -FloorOf(0.5 - b));
            if (skipFrom < skipTo) {
                add(from, int(skipFrom));
                add(int(skipTo), to);
                continue;
            }
        }
        add(from, to);
    }
    interior(image, spans.data(), spans.size(), dp, dq);
    return true;
}

#if defined(__SSE2__)
// Four pixels at a time with the reference's arithmetic.
void OverRow(uint32_t* out, const uint32_t* in, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i div255 = _mm_set1_epi16(0x0101);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(s, 24), _mm_set1_epi32(255)));
        if (alphas == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF)
            continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + k));
        const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
        const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
        __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
        dlo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alo)), half), div255);
        dhi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, ahi)), half), div255);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_adds_epu8(_mm_packus_epi16(dlo, dhi), s));
    }
    for (; k < n; ++k)
        out[k] = Over(in[k], out[k]);
}
#else
void OverRow(uint32_t* out, const uint32_t* in, int n)
{
    for (int k = 0; k < n; ++k)
        out[k] = Over(in[k], out[k]);
}
#endif

} // namespace

void CopyPixels(const PixelsArgb& image, const PixelsArgb& target, int dx, int dy, int x0, int y0, int x1, int y1,
                bool replace)
{
    for (int y = y0; y < y1; ++y) {
        uint32_t* out = target.data + int64_t(y) * target.stride + x0;
        const uint32_t* in = image.data + int64_t(y - dy) * image.stride + (x0 - dx);
        if (replace)
            std::memcpy(out, in, size_t(x1 - x0) * 4);
        else
            OverRow(out, in, x1 - x0);
    }
}

bool HasClearFrame(const PixelsArgb& image)
{
    if (!image.data || image.width <= 0 || image.height <= 0)
        return false;
    const int rows = std::min(2, image.height), cols = std::min(2, image.width);
    for (int j = 0; j < image.height; ++j) {
        const uint32_t* row = image.data + int64_t(j) * image.stride;
        if (j < rows || j >= image.height - rows) {
            for (int i = 0; i < image.width; ++i)
                if (row[i])
                    return false;
            continue;
        }
        for (int i = 0; i < cols; ++i)
            if (row[i] || row[image.width - 1 - i])
                return false;
    }
    return true;
}

InkOutline MeasureInk(const PixelsArgb& image)
{
    InkOutline outline;
    outline.clearFrame = HasClearFrame(image);
    if (!outline.clearFrame)
        return outline;
    Gdiplus::Rect box;
    if (!InkBox(image, &box))
        return outline;
    outline.empty = false;
    outline.inkX0 = box.X;
    outline.inkY0 = box.Y;
    outline.inkX1 = box.GetRight();
    outline.inkY1 = box.GetBottom();
    // A tap at pixel (i, j) is seen by the sample positions within half a
    // pixel of its square [i, i + 1] x [j, j + 1], and positions are rounded
    // to far below a thousandth of a pixel: the hull of every row's first
    // and last ink square grown by that much holds them all.
    constexpr double kReach = 0.5 + 1.0 / 512;
    std::vector<std::pair<double, double>> points;
    for (int y = box.Y; y < box.GetBottom(); ++y) {
        const uint32_t* row = image.data + int64_t(y) * image.stride;
        int first = box.X, last = box.GetRight() - 1;
        while (first <= last && !row[first])
            ++first;
        if (first > last)
            continue;
        while (!row[last])
            --last;
        for (double px : {first - kReach, last + 1 + kReach})
            for (double py : {y - kReach, y + 1 + kReach})
                points.emplace_back(px, py);
    }
    // Andrew's monotone chain: the lower hull, then the upper.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    auto cross = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                    const std::pair<double, double>& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<double, double>> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    for (const auto& [x, y] : hull) {
        outline.hullX.push_back(x);
        outline.hullY.push_back(y);
    }
    return outline;
}

bool CompositeBilinearOver(const PixelsArgb& image, const SourceFromDevice& m, const PixelsArgb& target, int x0,
                           int y0, int x1, int y1, const InkOutline* outline, const CoveredDisc* covered)
{
    static const SpanFn best = BestInteriorSpan();
    return Composite(image, m, target, x0, y0, x1, y1, best, outline, covered);
}

bool CompositeBilinearOverReference(const PixelsArgb& image, const SourceFromDevice& m, const PixelsArgb& target,
                                    int x0, int y0, int x1, int y1, const InkOutline* outline,
                                    const CoveredDisc* covered)
{
    return Composite(image, m, target, x0, y0, x1, y1, SpansReference, outline, covered);
}

} // namespace Gdiplus::detail
