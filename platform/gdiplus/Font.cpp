/*
 * Resolves font names to shared family data and turns a font's size, unit and style into pixel
 * metrics. ResolveFontFamily looks in a process-wide cache and on a miss has BuildFamily settle
 * the name, from the mapped list or fontconfig, and read metrics for four styles through FreeType.
 * FontFamily holds a shared pointer to that data, and Font adds size, style and unit to a family.
 * Errors are kept in the objects: GetLastStatus returns the latest one and resets it to Ok. The
 * cache lock is held while the FreeType lock is taken, so code under the FreeType lock must not
 * resolve families.
 */
#include "platform/gdiplus/Font.h"

#include "platform/base/TextConvert.h"
#include "platform/gdiplus/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace Gdiplus {

namespace {

using veltrano::text::AsciiLower;
using veltrano::text::CompareNoCaseAscii;
using veltrano::text::Utf16Length;

// Longest family name looked up at all; fontconfig names are far shorter.
constexpr size_t kMaxFamilyNameLength = 256;
// Largest em size a font may have, in pixels. Pango keeps sizes in 22.10 fixed
// point, so anything near 2^21 px would overflow.
constexpr REAL kMaxEmPixels = 100000.0f;
// The em size a LOGFONT of height 0 gets (9 pt at 96 dpi, the dialog default).
constexpr REAL kDefaultLogfontEmPixels = 12.0f;

// Folds ASCII letters only, matching CompareNoCaseAscii, so "ARIAL" and "arial" share one cache
// entry while other scripts compare exactly.
std::wstring FoldedKey(const std::wstring& name)
{
    std::wstring key = name;
    for (wchar_t& c : key)
        c = AsciiLower(c);
    return key;
}

std::string ExecutableDirectory()
{
    char buf[4096];
    // readlink does not terminate the buffer, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Tests that the path can be read, not merely that it exists, since an unreadable configuration
// would be of no use.
bool FileExists(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// The shipped configuration: an installed copy next to the executable wins over
// the one in the source tree.
std::string ShippedConfigPath()
{
    std::string dir = ExecutableDirectory();
    if (!dir.empty() && FileExists(dir + "/fonts/fonts.conf"))
        return dir + "/fonts/fonts.conf";
#ifdef VELTRANO_FONTCONFIG_DIR
    std::string built = std::string(VELTRANO_FONTCONFIG_DIR) + "/fonts.conf";
    if (FileExists(built))
        return built;
#endif
    return {};
}

FontFaceMetrics FallbackMetrics()
{
    // A sans-serif face of 2048 units: the proportions of DejaVu Sans.
    FontFaceMetrics m;
    m.emHeight = 2048;
    m.cellAscent = 1901;
    m.cellDescent = 483;
    m.lineSpacing = 2384;
    // Ascent plus descent equals the line spacing here (1901 + 483 = 2384), so the fallback adds
    // no extra gap between lines.
    return m;
}

UINT16 ClampUnits(long v) { return static_cast<UINT16>(std::clamp<long>(v, 0, 65535)); }

std::mutex& FreeTypeMutex()
{
    // Allocated once and never deleted, so the lock remains usable while other static objects are
    // being destroyed at exit.
    static std::mutex* m = new std::mutex;
    return *m;
}

// Reads the platform's metrics from the face file; FreeType is used under a lock.
bool ReadFaceMetrics(const char* file, int index, FontFaceMetrics* out)
{
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    // One library instance serves every call and is never released. After a failed initialisation
    // the pointer goes back to null, so the next call tries again.
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, index, &face) != 0 || !face)
        return false;
    bool ok = false;
    // Bitmap-only faces have no design units to scale from, so they are left to the caller's
    // fallback.
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        FontFaceMetrics m;
        m.emHeight = face->units_per_EM;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // FreeType marks a missing OS/2 table with version 0xFFFF. The Windows ascent and descent
        // are preferred, and a table with both at zero is treated like a missing one.
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
            m.cellAscent = os2->usWinAscent;
            m.cellDescent = os2->usWinDescent;
        } else {
            m.cellAscent = ClampUnits(face->ascender);
            // FreeType's descender is normally negative, below the baseline, so it is negated:
            // -483 becomes 483. A positive one would clamp to 0.
            m.cellDescent = ClampUnits(-face->descender);
        }
        long spacing = face->height > 0 ? face->height : long(m.cellAscent) + m.cellDescent;
        m.lineSpacing = ClampUnits(spacing);
        // Later code divides by these sums, so a face with an empty cell is rejected. The output
        // is written only on success, which lets callers preload it with defaults.
        ok = m.cellAscent + m.cellDescent > 0 && m.lineSpacing > 0;
        if (ok)
            *out = m;
    }
    FT_Done_Face(face);
    return ok;
}

// The face fontconfig picks for the name and style.
FcPattern* MatchFace(const std::string& family, int style)
{
    FcConfig* config = TextFontConfig();
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & FontStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & FontStyleItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before the match: the first applies the configuration's rules
    // and aliases, the second fills in properties still unset. The caller destroys the returned
    // pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

FontFaceMetrics MetricsFor(const std::string& family, int style)
{
    // Starts from the fallback, which stands if no face matches, the match has no file, or the
    // file cannot be read.
    FontFaceMetrics m = FallbackMetrics();
    if (FcPattern* match = MatchFace(family, style)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            ReadFaceMetrics(reinterpret_cast<const char*>(file), index, &m);
        }
        // The file string belongs to the pattern, so the pattern is released only after the
        // metrics have been read.
        FcPatternDestroy(match);
    }
    return m;
}

// The installed family the name denotes, spelled as installed; empty when the
// face fontconfig matches goes by another name.
std::wstring InstalledFamilyName(const std::wstring& name)
{
    std::wstring found;
    FcPattern* match = MatchFace(ToUtf8(name), FontStyleRegular);
    if (!match)
        return found;
    FcChar8* family = nullptr;
    // fontconfig returns its nearest face even for an unknown name, so a match alone proves
    // nothing. A face may list several family names, for example in different languages, and any
    // of them may be the one asked for.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        std::wstring candidate = FromUtf8(reinterpret_cast<const char*>(family));
        if (CompareNoCaseAscii(candidate, name) == 0) {
            found = candidate;
            break;
        }
    }
    FcPatternDestroy(match);
    return found;
}

std::shared_ptr<const FontFamilyData> BuildFamily(const std::wstring& name)
{
    std::wstring canonical;
    // Mapped names are accepted without asking whether a font of that name is installed;
    // fontconfig then supplies a substitute when the metrics are read. This also fixes the
    // spelling, so "arial" is stored as "Arial".
    for (const std::wstring& mapped : MappedFontNames())
        if (CompareNoCaseAscii(mapped, name) == 0)
            canonical = mapped;
    if (canonical.empty())
        canonical = InstalledFamilyName(name);
    if (canonical.empty())
        return nullptr;
    auto data = std::make_shared<FontFamilyData>();
    data->name = canonical;
    data->pangoName = ToUtf8(canonical);
    // The index is the style's low two bits: 0 regular, 1 bold, 2 italic, 3 both. Underline and
    // strikeout do not change metrics, hence the "& 3" wherever this array is read.
    for (int style = 0; style < 4; ++style)
        data->metrics[style] = MetricsFor(data->pangoName, style);
    return data;
}

// Maps folded names to family data and holds null for names that could not be resolved. The mutex
// guards the map and is also held while an entry is built.
struct FamilyCache {
    std::mutex mutex;
    std::map<std::wstring, std::shared_ptr<const FontFamilyData>> byKey;
};

FamilyCache& Families()
{
    static FamilyCache* cache = new FamilyCache;
    return *cache;
}

// Installed family names, built once.
const std::vector<std::wstring>& CollectionNames()
{
    static const std::vector<std::wstring>* names = [] {
        auto* list = new std::vector<std::wstring>;
        std::vector<std::wstring> candidates = MappedFontNames();
        FcPattern* all = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = (all && objects) ? FcFontList(TextFontConfig(), all, objects) : nullptr;
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* family = nullptr;
                for (int j = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, j, &family) == FcResultMatch; ++j)
                    candidates.push_back(FromUtf8(reinterpret_cast<const char*>(family)));
            }
            FcFontSetDestroy(set);
        }
        if (objects)
            FcObjectSetDestroy(objects);
        if (all)
            FcPatternDestroy(all);
        // Names that differ only in case must end up adjacent, because the loop below compares
        // each one just with the last accepted. The exact comparison breaks ties, so "Arial" sorts
        // before "arial" and is the spelling kept.
        std::stable_sort(candidates.begin(), candidates.end(), [](const std::wstring& a, const std::wstring& b) {
            int c = CompareNoCaseAscii(a, b);
            return c != 0 ? c < 0 : a < b;
        });
        for (const std::wstring& name : candidates) {
            // Length is counted in UTF-16 units, as LF_FACESIZE is, since a wchar_t here may hold
            // a character that needs two. Longer names would not fit a LOGFONT.
            size_t units = Utf16Length(name);
            if (units == 0 || units > LF_FACESIZE - 1)
                continue;
            if (!list->empty() && CompareNoCaseAscii(list->back(), name) == 0)
                continue;
            // This takes the cache lock for each name, so the list must never be built by code
            // that already holds that lock.
            if (ResolveFontFamily(name))
                list->push_back(name);
        }
        return list;
    }();
    return *names;
}

} // namespace

// Builds the one configuration used for matching and listing: the system's default files first,
// then the shipped file on top. Either one loading is enough. If neither loads or the font scan
// fails, the library's own default setup is used. The result is shared for the life of the
// process, so callers must not destroy it.
FcConfig* TextFontConfig()
{
    static FcConfig* const config = [] {
        FcConfig* c = FcConfigCreate();
        bool loaded = c && FcConfigParseAndLoad(c, nullptr, FcFalse);
        std::string shipped = ShippedConfigPath();
        // The call stands before "|| loaded" so that it runs even when the system configuration
        // has already loaded.
        if (c && !shipped.empty())
            loaded = FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(shipped.c_str()), FcFalse) || loaded;
        if (c && loaded && FcConfigBuildFonts(c))
            return c;
        if (c)
            FcConfigDestroy(c);
        return FcInitLoadConfigAndFonts();
    }();
    return config;
}

const std::vector<std::wstring>& MappedFontNames()
{
    // Keep in step with resources/fonts/fonts.conf.
    static const std::vector<std::wstring>* const names = new std::vector<std::wstring>{
        L"Arial",         L"Courier New", L"Microsoft Sans Serif", L"Microsoft YaHei", L"MS Sans Serif",
        L"MS Shell Dlg",  L"MS Shell Dlg 2", L"Segoe UI",          L"SimHei",          L"SimSun",
        L"Tahoma",        L"Times New Roman", L"Verdana",          L"宋体",            L"微软雅黑",
        L"黑体",
    };
    return *names;
}

// Returns shared, immutable data, or null for a name that is empty, too long, contains a null
// character or is unknown.
std::shared_ptr<const FontFamilyData> ResolveFontFamily(const std::wstring& name)
{
    if (name.empty() || name.size() > kMaxFamilyNameLength || name.find(L'\0') != std::wstring::npos)
        return nullptr;
    FamilyCache& cache = Families();
    std::wstring key = FoldedKey(name);
    // Held through the build, so threads asking for the same new name wait and share one result
    // instead of building it twice.
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.byKey.find(key);
    if (it != cache.byKey.end())
        return it->second;
    auto data = BuildFamily(name);
    // Failures are cached as null too, so an unknown name costs one search, and a font installed
    // later is not noticed by the running process.
    cache.byKey.emplace(key, data);
    return data;
}

// Assumes 96 pixels per inch, so 12 points become 16 pixels. An unknown unit gives 0, which
// Font::Init uses to reject it.
REAL PixelsPerUnit(Unit unit)
{
    switch (unit) {
    case UnitWorld:
    case UnitDisplay:
    case UnitPixel:
        return 1.0f;
    case UnitPoint:
        return 96.0f / 72.0f;
    case UnitInch:
        return 96.0f;
    case UnitDocument:
        return 96.0f / 300.0f;
    case UnitMillimeter:
        return 96.0f / 25.4f;
    }
    return 0.0f;
}

// ---------------------------------------------------------------- FontFamily

FontFamily::FontFamily() : lastStatus_(FontFamilyNotFound) {}

FontFamily::FontFamily(const WCHAR* name, const FontCollection*)
{
    if (!name) {
        lastStatus_ = InvalidParameter;
        return;
    }
    data_ = ResolveFontFamily(name);
    if (!data_)
        lastStatus_ = FontFamilyNotFound;
}

FontFamily::FontFamily(std::shared_ptr<const FontFamilyData> data) : data_(std::move(data)) {}

FontFamily::FontFamily(const FontFamily& other) : data_(other.data_), lastStatus_(other.lastStatus_) {}

FontFamily& FontFamily::operator=(const FontFamily& other)
{
    data_ = other.data_;
    lastStatus_ = other.lastStatus_;
    return *this;
}

FontFamily::~FontFamily() = default;

FontFamily* FontFamily::Clone() const { return new FontFamily(*this); }

// The generic families are created on first use and shared by all callers, who must not delete
// them.
const FontFamily* FontFamily::GenericSansSerif()
{
    static const FontFamily* const family = new FontFamily(L"Microsoft Sans Serif");
    return family;
}

const FontFamily* FontFamily::GenericSerif()
{
    static const FontFamily* const family = new FontFamily(L"Times New Roman");
    return family;
}

const FontFamily* FontFamily::GenericMonospace()
{
    static const FontFamily* const family = new FontFamily(L"Courier New");
    return family;
}

Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE], LANGID) const
{
    if (!name)
        return lastStatus_ = InvalidParameter;
    if (!data_) {
        name[0] = 0;
        return lastStatus_ = FontFamilyNotFound;
    }
    // Truncates to leave room for the terminator. Without data the buffer receives an empty
    // string, so it is terminated on either path once the name pointer is valid.
    size_t n = std::min<size_t>(data_->name.size(), LF_FACESIZE - 1);
    std::copy_n(data_->name.data(), n, name);
    name[n] = 0;
    return Ok;
}

BOOL FontFamily::IsAvailable() const { return data_ != nullptr; }

// The style is ignored: any family that resolved has metrics for all four combinations, taken from
// the nearest face.
BOOL FontFamily::IsStyleAvailable(INT) const { return data_ != nullptr; }

UINT16 FontFamily::GetEmHeight(INT style) const { return data_ ? data_->metrics[style & 3].emHeight : 0; }
UINT16 FontFamily::GetCellAscent(INT style) const { return data_ ? data_->metrics[style & 3].cellAscent : 0; }
UINT16 FontFamily::GetCellDescent(INT style) const { return data_ ? data_->metrics[style & 3].cellDescent : 0; }
UINT16 FontFamily::GetLineSpacing(INT style) const { return data_ ? data_->metrics[style & 3].lineSpacing : 0; }

// Reading the status clears it, so a second call returns Ok unless something has failed in
// between.
Status FontFamily::GetLastStatus() const
{
    Status s = lastStatus_;
    lastStatus_ = Ok;
    return s;
}

// ------------------------------------------------------------ FontCollection

INT FontCollection::GetFamilyCount() const { return static_cast<INT>(CollectionNames().size()); }

Status FontCollection::GetFamilies(INT numSought, FontFamily* families, INT* numFound) const
{
    if (numSought <= 0 || !families || !numFound)
        return lastStatus_ = InvalidParameter;
    const std::vector<std::wstring>& names = CollectionNames();
    // Fills no more than the array holds, in the sorted order of the collection; numFound tells
    // how many entries were written.
    INT n = std::min<INT>(numSought, static_cast<INT>(names.size()));
    for (INT i = 0; i < n; ++i)
        families[i] = FontFamily(ResolveFontFamily(names[i]));
    *numFound = n;
    return Ok;
}

Status FontCollection::GetLastStatus() const
{
    Status s = lastStatus_;
    lastStatus_ = Ok;
    return s;
}

// ---------------------------------------------------------------------- Font

Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const FontCollection* collection)
{
    if (!familyName) {
        // The status_ field keeps the construction result for good, while lastStatus_ is the one
        // that GetLastStatus clears.
        status_ = lastStatus_ = InvalidParameter;
        return;
    }
    Init(FontFamily(familyName, collection), emSize, style, unit);
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
{
    if (!family) {
        status_ = lastStatus_ = InvalidParameter;
        return;
    }
    Init(*family, emSize, style, unit);
}

Font::Font(HDC, const LOGFONTW* logfont)
{
    if (!logfont) {
        status_ = lastStatus_ = InvalidParameter;
        return;
    }
    // The name field need not be terminated: never read past it.
    size_t n = 0;
    while (n < LF_FACESIZE && logfont->lfFaceName[n] != 0)
        ++n;
    FontFamily family(std::wstring(logfont->lfFaceName, n).c_str());
    // An unknown or empty face name falls back to the generic sans serif instead of failing.
    if (!family.IsAvailable())
        family = *FontFamily::GenericSansSerif();

    INT style = FontStyleRegular;
    if (logfont->lfWeight >= 600)
        style |= FontStyleBold;
    if (logfont->lfItalic)
        style |= FontStyleItalic;
    if (logfont->lfUnderline)
        style |= FontStyleUnderline;
    if (logfont->lfStrikeOut)
        style |= FontStyleStrikeout;

    double height = static_cast<double>(logfont->lfHeight);
    double em = kDefaultLogfontEmPixels;
    // A negative height is the em size itself. Working in double keeps the negation of the
    // smallest LONG from overflowing.
    if (height < 0) {
        em = -height;
    } else if (height > 0) {
        const FontFaceMetrics* m = family.InternalData() ? &family.InternalData()->metrics[style & 3] : nullptr;
        double cell = m ? double(m->cellAscent) + m->cellDescent : 0;
        // A positive height is the whole cell, ascent plus descent, so it is scaled down to the
        // em. With the fallback metrics a height of 24 gives 24 * 2048 / 2384, about 20.6 pixels.
        em = (m && cell > 0) ? height * m->emHeight / cell : height;
    }
    Init(family, static_cast<REAL>(em), style, UnitWorld);
}

Font::Font(const Font& other)
    : family_(other.family_), emSize_(other.emSize_), style_(other.style_), unit_(other.unit_),
      status_(other.status_), lastStatus_(other.lastStatus_)
{
}

Font::~Font() = default;

// Shared by the constructors. The family is stored only when every check passes, so a failed font
// has no family data and its internal metric functions return 0. The limit applies after
// conversion to pixels: 80000 points would be about 106667 pixels and is refused.
void Font::Init(const FontFamily& family, REAL emSize, INT style, Unit unit)
{
    emSize_ = emSize;
    style_ = style;
    unit_ = unit;
    if (!family.IsAvailable())
        status_ = FontFamilyNotFound;
    else if (!std::isfinite(emSize) || emSize <= 0 || PixelsPerUnit(unit) == 0 ||
             emSize * PixelsPerUnit(unit) > kMaxEmPixels || (style & ~0xF) != 0)
        status_ = InvalidParameter;
    else
        family_ = family;
    lastStatus_ = status_;
}

Font* Font::Clone() const { return new Font(*this); }

Status Font::GetFamily(FontFamily* family) const
{
    if (!family)
        return lastStatus_ = InvalidParameter;
    if (status_ != Ok)
        return lastStatus_ = status_;
    *family = family_;
    return Ok;
}

REAL Font::InternalEmPixels() const { return emSize_ * PixelsPerUnit(unit_); }

REAL Font::InternalLineSpacingPixels() const
{
    const FontFamilyData* d = family_.InternalData();
    if (!d)
        return 0;
    const FontFaceMetrics& m = d->metrics[style_ & 3];
    // Design units scale by em pixels over em height: at 16 pixels the fallback metrics give 16 *
    // 2384 / 2048 = 18.625.
    return InternalEmPixels() * m.lineSpacing / m.emHeight;
}

REAL Font::InternalAscentPixels() const
{
    const FontFamilyData* d = family_.InternalData();
    if (!d)
        return 0;
    const FontFaceMetrics& m = d->metrics[style_ & 3];
    return InternalEmPixels() * m.cellAscent / m.emHeight;
}

// The graphics object is only checked for null; its resolution is not consulted, and the height is
// always given for 96 dpi.
REAL Font::GetHeight(const Graphics* graphics) const
{
    if (!graphics) {
        lastStatus_ = InvalidParameter;
        return 0;
    }
    return GetHeight(96.0f);
}

REAL Font::GetHeight(REAL dpi) const
{
    if (status_ != Ok) {
        lastStatus_ = status_;
        return 0;
    }
    if (!std::isfinite(dpi) || dpi <= 0) {
        lastStatus_ = InvalidParameter;
        return 0;
    }
    // The stored spacing is for 96 dpi and scales linearly, so 18.625 becomes 37.25 at 192 dpi.
    return InternalLineSpacingPixels() * dpi / 96.0f;
}

Status Font::GetLogFontW(const Graphics*, LOGFONTW* logfont) const
{
    if (!logfont)
        return lastStatus_ = InvalidParameter;
    if (status_ != Ok)
        return lastStatus_ = status_;
    *logfont = LOGFONTW{};
    // Negative marks an em height, which the LOGFONT constructor reads back the same way. Rounding
    // drops the fraction: 10 points are 13.33 pixels and become -13.
    logfont->lfHeight = -static_cast<LONG>(std::lround(InternalEmPixels()));
    logfont->lfWeight = (style_ & FontStyleBold) ? 700 : 400;
    logfont->lfItalic = (style_ & FontStyleItalic) ? 1 : 0;
    logfont->lfUnderline = (style_ & FontStyleUnderline) ? 1 : 0;
    logfont->lfStrikeOut = (style_ & FontStyleStrikeout) ? 1 : 0;
    logfont->lfCharSet = 1; // DEFAULT_CHARSET
    family_.GetFamilyName(logfont->lfFaceName);
    return Ok;
}

BOOL Font::IsAvailable() const { return status_ == Ok; }

Status Font::GetLastStatus() const
{
    Status s = lastStatus_;
    lastStatus_ = Ok;
    return s;
}

Status GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, Font** font)
{
    if (!logfont || !font)
        return InvalidParameter;
    Font* created = new Font(hdc, logfont);
    if (!created)
        return OutOfMemory;
    // IsAvailable reads the lasting result, so the clearing GetLastStatus is called only to fetch
    // the error of a failed font.
    Status s = created->IsAvailable() ? Ok : created->GetLastStatus();
    if (s != Ok) {
        delete created;
        *font = nullptr;
        return s;
    }
    *font = created;
    return Ok;
}

Status GdipDeleteFont(Font* font)
{
    if (!font)
        return InvalidParameter;
    delete font;
    return Ok;
}

} // namespace Gdiplus
