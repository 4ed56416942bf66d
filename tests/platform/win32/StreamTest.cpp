/*
 * Exercises in-memory streams and the global memory blocks beneath them. A block is made first and
 * wrapped, or the stream makes its own; bytes then go through Read, Write and Seek and are
 * compared with what was put in. Ownership runs through all of it: the second argument of
 * CreateStreamOnHGlobal decides whether the last Release frees the block or the caller has to.
 * Handles that are foreign or already freed must be refused rather than followed.
 */
#include "platform/base/Stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The distance is signed, so negative values move back from the chosen origin.
LARGE_INTEGER Offset(LONGLONG value) { return LARGE_INTEGER{value}; }

// Leaving the name out of the Stat result means there is no string to free afterwards. If Stat
// fails, the failure is recorded and the zeroed structure should yield 0.
ULONGLONG SizeOf(IStream* stream)
{
    STATSTG stat{};
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    return stat.cbSize.QuadPart;
}

// A fixed block holding a copy of `bytes`, as the picture loaders make one.
HGLOBAL FixedCopy(const std::string& bytes)
{
    // The block belongs to the caller until it is freed or given to a stream that deletes on
    // release; null means the allocation failed. The lock below needs no matching unlock, as fixed
    // blocks keep no lock count.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes.size());
    if (block)
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    return block;
}

} // namespace

TEST(Stream, ReadsSeeksAndStatsOverAFixedCopy)
{
    // The hex escape ends at P, which is no hex digit, so it makes one byte and the whole string
    // has 15.
    const std::string bytes = "\x89PNG-body-bytes";
    HGLOBAL block = FixedCopy(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), block); // a fixed block is its own address
    EXPECT_EQ(GlobalSize(block), bytes.size());

    IStream* stream = nullptr;
    // With TRUE the stream owns the block from here on, so the test must not free it.
    ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    EXPECT_EQ(SizeOf(stream), bytes.size());

    char head[4];
    ULONG read = 0;
    EXPECT_EQ(stream->Read(head, 4, &read), S_OK);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(head, 4), "\x89PNG");

    ULARGE_INTEGER at{};
    // Five back from the end of 15 bytes is position 10, where the last word begins.
    EXPECT_EQ(stream->Seek(Offset(-5), STREAM_SEEK_END, &at), S_OK);
    EXPECT_EQ(at.QuadPart, bytes.size() - 5);
    char tail[16] = {};
    // Asks for 16 bytes with 5 left: the call still succeeds, so callers have to go by the count
    // and not by the result.
    EXPECT_EQ(stream->Read(tail, sizeof tail, &read), S_OK);
    EXPECT_EQ(std::string(tail, read), "bytes"); // a short read at the end
    // The end of the stream is no error either; it shows only as a count of 0.
    EXPECT_EQ(stream->Read(tail, sizeof tail, &read), S_OK);
    EXPECT_EQ(read, 0u);

    EXPECT_EQ(stream->Seek(Offset(1), STREAM_SEEK_SET, nullptr), S_OK);
    // Counts from the position set just before: 1 + 2 = 3.
    EXPECT_EQ(stream->Seek(Offset(2), STREAM_SEEK_CUR, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 3u);

    // Seeking before the start fails and leaves the position alone.
    EXPECT_NE(stream->Seek(Offset(-4), STREAM_SEEK_CUR, &at), S_OK);
    // 7 is none of the three seek origins.
    EXPECT_NE(stream->Seek(Offset(0), 7, nullptr), S_OK);
    // A move by 0 from the current position is the way to ask where the stream stands.
    EXPECT_EQ(stream->Seek(Offset(0), STREAM_SEEK_CUR, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 3u);

    // A fixed block cannot move, so the stream over it cannot grow.
    EXPECT_EQ(stream->Seek(Offset(0), STREAM_SEEK_END, nullptr), S_OK);
    // Starts at 99 to show that a failed write sets the count to 0 rather than leaving it alone.
    ULONG written = 99;
    EXPECT_TRUE(FAILED(stream->Write("x", 1, &written)));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(SizeOf(stream), bytes.size());

    // This lends out the handle without passing on ownership; the stream still frees the block.
    HGLOBAL under = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream, &under), S_OK);
    EXPECT_EQ(under, block);
    EXPECT_EQ(stream->Release(), 0u); // frees the block
}

TEST(Stream, GrowableStreamWritesAndRewinds)
{
    IStream* stream = nullptr;
    // Given no block, the stream makes one of its own that can grow.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    EXPECT_EQ(SizeOf(stream), 0u);

    std::string written;
    for (int i = 0; i < 1000; ++i) {
        // Chunks are 7 to 9 bytes long, so growth is met at uneven offsets; together they make 70
        // + 720 + 8100 = 8890 bytes.
        const std::string chunk = "chunk" + std::to_string(i) + ";";
        ULONG n = 0;
        ASSERT_EQ(stream->Write(chunk.data(), static_cast<ULONG>(chunk.size()), &n), S_OK);
        ASSERT_EQ(n, chunk.size());
        written += chunk;
    }
    EXPECT_EQ(SizeOf(stream), written.size());
    ULARGE_INTEGER end{};
    EXPECT_EQ(stream->Seek(Offset(0), STREAM_SEEK_END, &end), S_OK);
    EXPECT_EQ(end.QuadPart, written.size());

    HGLOBAL block = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    // The block reports exactly the bytes written, with no spare room showing in its size.
    EXPECT_EQ(GlobalSize(block), written.size());

    std::string back(written.size(), '\0');
    ULONG read = 0;
    EXPECT_EQ(stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(stream->Read(back.data(), static_cast<ULONG>(back.size()), &read), S_OK);
    EXPECT_EQ(read, written.size());
    EXPECT_EQ(back, written);

    // Writing past the end leaves a gap of zeros.
    EXPECT_EQ(stream->Seek(Offset(3), STREAM_SEEK_END, nullptr), S_OK);
    EXPECT_EQ(stream->Write("Z", 1, nullptr), S_OK);
    // Three skipped bytes and the one written add 4 to the size.
    EXPECT_EQ(SizeOf(stream), written.size() + 4);
    // Filled with ones, so that the zeros compared below must have come from the stream.
    char gap[4] = {1, 1, 1, 1};
    EXPECT_EQ(stream->Seek(Offset(-4), STREAM_SEEK_END, nullptr), S_OK);
    EXPECT_EQ(stream->Read(gap, 4, &read), S_OK);
    // The explicit length matters: without it the string would end at the first zero.
    EXPECT_EQ(std::string(gap, 4), std::string("\0\0\0Z", 4));

    stream->Release();
}

TEST(Stream, LastReferenceFreesTheBlockExactlyOnce)
{
    HGLOBAL block = FixedCopy("bytes");
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);

    // A bitmap keeps its own reference; the loader drops its reference at once.
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(GlobalSize(block), 5u); // still alive for the holder
    char c = 0;
    EXPECT_EQ(stream->Read(&c, 1, nullptr), S_OK);
    EXPECT_EQ(c, 'b');
    // The count reaches 0 here, and the stream takes its block with it.
    EXPECT_EQ(stream->Release(), 0u);

    // Gone now: the handle is refused rather than freed a second time.
    EXPECT_EQ(GlobalSize(block), 0u);
    // GlobalFree returns null on success and the handle itself on failure, so getting the block
    // back means it was refused.
    EXPECT_EQ(GlobalFree(block), block);
}

TEST(Stream, WithoutDeleteOnReleaseTheCallerKeepsTheBlock)
{
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, &stream), S_OK);
    EXPECT_EQ(stream->Write("abc", 3, nullptr), S_OK);
    HGLOBAL block = nullptr;
    // The handle has to be fetched before the release; afterwards nothing would lead to the block
    // and it would leak.
    ASSERT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    stream->Release();

    // Guards the comparison below, which reads 3 bytes.
    ASSERT_EQ(GlobalSize(block), 3u);
    const void* data = GlobalLock(block);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, "abc", 3), 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(Stream, BadHandlesAndArgumentsFailCleanly)
{
    // Starts as a non-null value, so the null seen after the failed call must have been written by
    // it.
    IStream* stream = reinterpret_cast<IStream*>(1);
    int notABlock = 0;
    // The address of a local variable did not come from GlobalAlloc, and is rejected as a handle.
    EXPECT_EQ(CreateStreamOnHGlobal(&notABlock, TRUE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
    EXPECT_EQ(GlobalFree(&notABlock), static_cast<HGLOBAL>(&notABlock));
    EXPECT_EQ(GlobalLock(&notABlock), nullptr);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    // Freeing null counts as success, which is also reported as null.
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, ~static_cast<SIZE_T>(0)), nullptr);
    HGLOBAL none = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(GetHGlobalFromStream(nullptr, &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);

    // A moveable block is a handle of its own, zeroed, and locks count.
    HGLOBAL moveable = GlobalAlloc(GHND, 8);
    ASSERT_NE(moveable, nullptr);
    auto* p = static_cast<unsigned char*>(GlobalLock(moveable));
    ASSERT_NE(p, nullptr);
    // Unlike a fixed block, this handle is not the address of the data; the pointer has to come
    // from GlobalLock.
    EXPECT_NE(static_cast<void*>(p), moveable);
    EXPECT_EQ(p[7], 0);
    // False means that no lock is left, so both this call and the surplus one after it return the
    // same.
    EXPECT_FALSE(GlobalUnlock(moveable)); // last lock released
    EXPECT_FALSE(GlobalUnlock(moveable)); // not locked
    EXPECT_EQ(GlobalFree(moveable), nullptr);

    // A block freed behind a stream's back makes the stream fail, not crash.
    HGLOBAL block = FixedCopy("abc");
    // FALSE keeps the stream from freeing the block, which is freed by hand on the next line.
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    EXPECT_EQ(GlobalFree(block), nullptr);
    char c;
    EXPECT_TRUE(FAILED(stream->Read(&c, 1, nullptr)));
    STATSTG stat{};
    EXPECT_TRUE(FAILED(stream->Stat(&stat, STATFLAG_DEFAULT)));
    stream->Release();
}
