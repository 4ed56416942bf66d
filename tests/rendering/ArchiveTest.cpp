/*
 * Fixes the archive's byte format and its behaviour on short input. Values are stored
 * little-endian without type tags or padding, and texts as UTF-8 ended by a NUL, so a reader must
 * ask for the same types in the same order as the writer. The Serialize calls work in both
 * directions, chosen by the archive's mode. A read that runs out of bytes throws, leaving target
 * and position unchanged. The sample class at the end builds on this to load a versioned block
 * completely or not at all.
 */
#include "rendering/GArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

GArchive Storing()
{
    GArchive ar;
    ar.m_storing = 1;
    return ar;
}

// Sets mode, bytes and position explicitly, so a test starts reading at the first byte whatever
// the defaults are.
GArchive Loading(Bytes bytes)
{
    GArchive ar;
    ar.m_storing = 0;
    ar.m_bytes = std::move(bytes);
    ar.m_readPos = 0;
    return ar;
}

// Gives the bytes of a literal as the archive stores a text. Leaving out the NUL makes the
// unterminated input for the truncation test.
Bytes Utf8(const char* text, bool withNul = true)
{
    Bytes b(text, text + std::strlen(text));
    if (withNul)
        b.push_back(0);
    return b;
}

// Runs the read and returns the archive error's code, or -1 if nothing was thrown, so a read that
// wrongly succeeds fails the comparison.
int ErrorCode(const std::function<void()>& read)
{
    try {
        read();
    } catch (const GArchiveException& e) {
        return e.GetCode();
    }
    return -1;
}

} // namespace

TEST(ArchiveValues, StoredLittleEndianByteForByte)
{
    GArchive ar = Storing();
    ar.WriteValue(int32_t{1});
    ar.WriteValue(int32_t{-2});
    ar.WriteValue(uint32_t{0xFFDC143C}); // a colour: blue, green, red, alpha
    ar.WriteValue(1.0f);
    // The argument's type sets the width: this literal is a double and takes eight bytes, while
    // the 1.0f before it takes four.
    ar.WriteValue(-2.5);
    // A rectangle is four floats in the order x, y, width, height, with nothing before or between
    // them.
    ar.WriteRect(Gdiplus::RectF(1.0f, -2.0f, 0.5f, 3.0f));
    const Bytes expected = {
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x3C, 0x14, 0xDC, 0xFF, 0x00, 0x00, 0x80, 0x3F,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0, // -2.5
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x40, 0x40,
    };
    EXPECT_EQ(ar.m_bytes, expected);
}

TEST(ArchiveValues, RoundTripThroughSerialize)
{
    // Edge values show that bits are copied and not converted: the lowest integer, negative zero,
    // the smallest denormal and a NaN.
    int32_t i = std::numeric_limits<int32_t>::min();
    uint32_t colour = 0x80FF0010;
    float f = -0.0f;
    double d = std::numeric_limits<double>::denorm_min();
    double nan = std::numeric_limits<double>::quiet_NaN();
    float rect[4] = {1.5f, 2.5f, -3.5f, 1e30f};

    GArchive out = Storing();
    out.SerializeValue(i);
    out.SerializeValue(colour);
    out.SerializeValue(f);
    out.SerializeValue(d);
    out.SerializeValue(nan);
    out.WriteRect(Gdiplus::RectF(rect[0], rect[1], rect[2], rect[3]));
    // The sum leaves no room for padding, not even before the doubles.
    ASSERT_EQ(out.m_bytes.size(), 4u + 4 + 4 + 8 + 8 + 16);

    GArchive in = Loading(out.m_bytes);
    int32_t i2 = 0;
    uint32_t colour2 = 0;
    float f2 = 1;
    double d2 = 0, nan2 = 0;
    in.SerializeValue(i2);
    in.SerializeValue(colour2);
    in.SerializeValue(f2);
    in.SerializeValue(d2);
    in.SerializeValue(nan2);
    EXPECT_EQ(i2, i);
    EXPECT_EQ(colour2, colour);
    // Negative zero compares equal to zero, so the sign bit has to be checked separately.
    EXPECT_TRUE(f2 == 0 && std::signbit(f2));
    EXPECT_EQ(d2, d);
    // A NaN is not equal even to itself, so equality cannot be used here.
    EXPECT_TRUE(std::isnan(nan2));
    for (float expected : rect) { // readers take the rectangle's floats one by one
        float v = 0;
        in.ReadValue(v);
        EXPECT_EQ(v, expected);
    }
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveVersion, LoadedVersionNeverChangesTheWrittenOne)
{
    GVersionBlock block;
    // Both fields start at 2, so the loaded 1 shows which of them the read changed.
    block.version = 2;
    block.loadedVersion = 2;

    GArchive in = Loading({0x01, 0x00, 0x00, 0x00});
    in.SerializeVersion(block);
    EXPECT_EQ(block.version, 2);
    EXPECT_EQ(block.loadedVersion, 1);

    GArchive out = Storing();
    out.SerializeVersion(block);
    // The block was loaded as version 1, but its own version, 2, is what gets written.
    EXPECT_EQ(out.m_bytes, (Bytes{0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(block.loadedVersion, 1);

    // Classes that keep the pair as two plain fields use the same word.
    int version = 7, loaded = 7;
    GArchive in2 = Loading({0x03, 0x00, 0x00, 0x00});
    in2.SerializeVersion(version, loaded);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(loaded, 3);
}

TEST(ArchiveText, StoredAsUtf8WithItsTerminator)
{
    struct Case {
        const wchar_t* text;
        Bytes bytes;
    } cases[] = {
        {L"", {0x00}},
        {L"Cap1", Utf8("Cap1")},
        {L"控制层", Utf8("\xE6\x8E\xA7\xE5\x88\xB6\xE5\xB1\x82")},
        {L"\U0001F600x", {0xF0, 0x9F, 0x98, 0x80, 'x', 0x00}}, // outside the BMP: 4 bytes
        {L"\u00E9\U00010348", {0xC3, 0xA9, 0xF0, 0x90, 0x8D, 0x88, 0x00}},
    };
    for (const Case& c : cases) {
        GArchive out = Storing();
        out.WriteString(c.text);
        EXPECT_EQ(out.m_bytes, c.bytes) << "writing " << CString(c.text).ToUtf8();

        GArchive in = Loading(c.bytes);
        // Without a byte behind the terminator, a reader that ran to the end of the data would
        // pass as well.
        in.m_bytes.push_back(0x2A); // the next field
        // The old content must be replaced, even when the text read is empty.
        CString back(L"previous");
        in.ReadString(back);
        EXPECT_EQ(back, c.text);
        EXPECT_EQ(in.m_readPos, c.bytes.size());
    }
}

TEST(ArchiveText, ConsecutiveTextsAndTheFieldAfterThem)
{
    // Two texts of one letter, an empty text that is just its NUL, then the integer 5.
    GArchive in = Loading({'A', 0x00, 'B', 0x00, 0x00, 0x05, 0x00, 0x00, 0x00});
    CString a, b, empty(L"x");
    int32_t next = 0;
    in.ReadString(a);
    in.ReadString(b);
    EXPECT_EQ(a, L"A");
    EXPECT_EQ(b, L"B");
    // Two letters and two terminators have been consumed.
    EXPECT_EQ(in.m_readPos, 4u);
    in.ReadString(empty);
    in.ReadValue(next);
    EXPECT_EQ(empty, L"");
    EXPECT_EQ(next, 5);
}

TEST(ArchiveText, InvalidInputBecomesReplacementCharacters)
{
    // A wide text that is no valid Unicode is still written as valid UTF-8.
    GArchive out;
    out.m_storing = 1;
    out.WriteString(CString(std::wstring{L'a', wchar_t(0xD800), L'b'}));
    EXPECT_EQ(out.m_bytes, (Bytes{'a', 0xEF, 0xBF, 0xBD, 'b', 0x00}));

    // FF can start no sequence and C3 lacks its continuation byte, so each is replaced, while the
    // b after C3 is kept. The NUL still ends the text, which lets the second read find z.
    GArchive in = Loading({'a', 0xFF, 0xC3, 'b', 0x00, 'z', 0x00});
    CString text, next;
    in.ReadString(text);
    in.ReadString(next);
    EXPECT_EQ(text, L"a\uFFFD\uFFFDb");
    EXPECT_EQ(next, L"z");
}

namespace {

// One target of every kind, each holding a value no read below produces.
struct Targets {
    int32_t i = 9;
    uint32_t colour = 9;
    float f = 9;
    double d = 9;
    GVersionBlock block{2, 2};
    CString text = L"keep";
    uint8_t raw[4] = {9, 9, 9, 9};

    // Compares each member with its initial value, so a read that stored even part of its result
    // is noticed.
    bool Intact() const
    {
        return i == 9 && colour == 9 && f == 9 && d == 9 && block.version == 2 && block.loadedVersion == 2 &&
               text == L"keep" && raw[0] == 9 && raw[1] == 9 && raw[2] == 9 && raw[3] == 9;
    }
};

} // namespace

// Every reader, given too few bytes, throws an archive error and leaves both its
// target and the read position as they were.
TEST(ArchiveTruncated, EveryReaderFailsCleanly)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(GArchive&, Targets&)> read;
    } cases[] = {
        {"int", {0x01, 0x02, 0x03}, [](GArchive& ar, Targets& t) { ar.ReadValue(t.i); }},
        {"colour", {}, [](GArchive& ar, Targets& t) { ar.ReadValue(t.colour); }},
        {"float", {0x00, 0x00}, [](GArchive& ar, Targets& t) { ar.ReadValue(t.f); }},
        {"double", Bytes(7, 0x11), [](GArchive& ar, Targets& t) { ar.ReadValue(t.d); }},
        {"version", {0x02, 0x00}, [](GArchive& ar, Targets& t) { ar.SerializeVersion(t.block); }},
        {"text without NUL", Utf8("abc", false), [](GArchive& ar, Targets& t) { ar.ReadString(t.text); }},
        {"text at the end", {}, [](GArchive& ar, Targets& t) { ar.ReadString(t.text); }},
        {"raw bytes", {1, 2, 3}, [](GArchive& ar, Targets& t) { ar.ReadBytes(t.raw, 4); }},
    };
    for (const Case& c : cases) {
        for (size_t skip : {size_t{0}, size_t{3}}) { // at the start and after earlier fields
            // The zero bytes stand for fields already read; the short input follows them.
            Bytes bytes(skip, 0x00);
            bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
            GArchive in = Loading(bytes);
            in.m_readPos = skip;
            Targets targets;
            EXPECT_EQ(ErrorCode([&] { c.read(in, targets); }), GArchiveException::ReadPastEnd) << c.what;
            // A reader that filled its target before noticing the shortage would fail here.
            EXPECT_TRUE(targets.Intact()) << c.what;
            EXPECT_EQ(in.m_readPos, skip) << c.what;
        }
    }
}

TEST(ArchiveTruncated, ReadPositionBeyondTheBytes)
{
    GArchive in = Loading({1, 2, 3, 4});
    // The position lies beyond the four bytes, so an unsigned size minus position would wrap to a
    // huge number. Remaining must give 0 instead, and the reads must throw.
    in.m_readPos = 100;
    int32_t v = 9;
    CString t(L"keep");
    EXPECT_EQ(ErrorCode([&] { in.ReadValue(v); }), GArchiveException::ReadPastEnd);
    EXPECT_EQ(ErrorCode([&] { in.ReadString(t); }), GArchiveException::ReadPastEnd);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(t, L"keep");
    EXPECT_EQ(in.Remaining(), 0u);
}

namespace {

// A versioned block in the way model classes write theirs: a field added in
// version 2 is read only from version-2 blocks, and a failed load leaves the
// object as it was because the fields are read into locals first.
struct Sample {
    GVersionBlock ver{2, 2};
    int32_t count = 10;
    double angle = 0;
    CString name = L"名称";
    uint32_t colour = 0xFF000000;

    void Serialize(GArchive& ar)
    {
        // The order here, version, count, name, angle, colour, has to match the load branch below,
        // since the bytes carry no field names.
        if (ar.IsStoring()) {
            ar.SerializeVersion(ver);
            ar.WriteValue(count);
            ar.WriteString(name);
            ar.WriteValue(angle);
            ar.WriteValue(colour);
            return;
        }
        // Copied from the member because the read changes only loadedVersion and the class's own
        // version has to survive.
        GVersionBlock v = ver;
        int32_t c = 0;
        CString n;
        // Starts from the present value, which is what remains when an old block has no angle.
        double a = angle;
        uint32_t col = 0;
        ar.SerializeVersion(v);
        ar.ReadValue(c);
        ar.ReadString(n);
        // Must test the version just read and not the class's own, which is 2 even for an old
        // block.
        if (v.loadedVersion >= 2)
            ar.ReadValue(a);
        ar.ReadValue(col);
        // Reached only when the reads above succeeded, as a failed one throws; until here the
        // object is untouched.
        ver = v;
        count = c;
        name = n;
        angle = a;
        colour = col;
    }
};

} // namespace

TEST(ArchiveSerialize, VersionedBlockRoundTripAndFailedLoad)
{
    Sample a;
    a.count = -3;
    a.angle = 12.5;
    a.colour = 0x7F102030;
    GArchive out = Storing();
    a.Serialize(out);

    Sample b;
    GArchive in = Loading(out.m_bytes);
    b.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(b.count, -3);
    EXPECT_EQ(b.name, L"名称");
    EXPECT_EQ(b.angle, 12.5);
    EXPECT_EQ(b.colour, 0x7F102030u);

    // A version-1 block has no angle: the default stays.
    Bytes v1 = {0x01, 0, 0, 0, 0x04, 0, 0, 0, 'n', 0, 0x01, 0x02, 0x03, 0x04};
    Sample c;
    // After version 1, count 4 and the text n, four bytes remain. They are the colour, 0x04030201
    // in little-endian order; reading an angle first would need eight.
    GArchive in1 = Loading(v1);
    c.Serialize(in1);
    EXPECT_EQ(c.ver.loadedVersion, 1);
    EXPECT_EQ(c.ver.version, 2);
    EXPECT_EQ(c.angle, 0);
    EXPECT_EQ(c.colour, 0x04030201u);

    // Every truncation of the full block fails and leaves the object intact.
    for (size_t n = 0; n < out.m_bytes.size(); ++n) {
        Sample d;
        // The full block has 4 + 4 + 7 + 8 + 4 = 27 bytes, so the cuts run from 0 to 26 bytes and
        // hit each field, including the middle of the text.
        GArchive cut = Loading(Bytes(out.m_bytes.begin(), out.m_bytes.begin() + n));
        EXPECT_EQ(ErrorCode([&] { d.Serialize(cut); }), GArchiveException::ReadPastEnd) << n;
        EXPECT_EQ(d.count, 10);
        EXPECT_EQ(d.name, L"名称");
        EXPECT_EQ(d.colour, 0xFF000000u);
    }
}
