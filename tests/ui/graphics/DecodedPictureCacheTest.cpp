/*
 * Checks a cache of decoded pictures that is keyed by a file's full contents together with the
 * pixel layout asked for. The tests store small made-up files with distinct picture objects, then
 * look them up to see which entries survive. They cover matching, the order of replacement, the
 * limit on file size and a capacity of zero. Lookups are part of the sequence, because a
 * successful one changes which entry is replaced next.
 */
#include "DecodedPictureCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Width and height differ, and so do the two flags, so a header returned with either pair swapped
// would fail the comparison.
constexpr JpegHeader Header {4, 2, false, true};
// Room for more entries than any test here stores.
constexpr std::size_t Capacity = 8;

using Picture = std::shared_ptr<DecodedPicture>;

// The layouts a decode may be asked for.
constexpr Bitmap::Format Rgb = Bitmap::Format::Rgb32;
constexpr Bitmap::Format Quantised = Bitmap::Format::Indexed8;

// A picture of its own for each entry.
Picture Pixels()
{
    auto decoded = std::make_shared<DecodedPicture>();
    decoded->image = Bitmap(4, 2, Bitmap::Format::Rgb32);
    return decoded;
}

Bytes File(unsigned char first, std::size_t size = 64)
{
    // The size must be at least 1, because front() on an empty vector is undefined; the empty file
    // is written as Bytes() instead.
    Bytes bytes(size, 0x5a);
    bytes.front() = first;
    return bytes;
}

bool Holds(DecodedPictureCache& cache, const Bytes& bytes, const Picture& image, Bitmap::Format layout = Rgb)
{
    // Pointers are compared, not pixels, so equal pictures from different Pixels() calls still
    // count as different. A successful call also adds a hit and makes the entry the most recently
    // used.
    const auto found = cache.Find(bytes, layout);
    return found != nullptr && found == image;
}

TEST(DecodedPictureCache, FindsOnlyTheSameBytesDecodedTheSameWay)
{
    DecodedPictureCache cache(Capacity);
    const Bytes file = File('a');
    const Picture image = Pixels();
    cache.Store(file, Header, Rgb, image);

    EXPECT_TRUE(Holds(cache, Bytes(file), image)) << "a copy of the bytes elsewhere";
    Bytes lastByte = file;
    // Flips one bit, 0x5a to 0x5b, leaving the size and the other 63 bytes equal, so a match on
    // length or on the leading bytes alone would be caught.
    lastByte.back() ^= 1;
    const std::pair<const char*, Bytes> others[] = {
        {"the last byte differs", lastByte},
        {"one byte shorter", File('a', file.size() - 1)},
        {"one byte longer", File('a', file.size() + 1)},
        {"empty", Bytes()},
    };
    for (const auto& [name, bytes] : others)
        EXPECT_FALSE(cache.Find(bytes, Rgb)) << name;
    EXPECT_FALSE(cache.Find(file, Quantised)) << "the same bytes quantised";
    EXPECT_FALSE(cache.Find(file, Bitmap::Format::RgbaBytes)) << "the same bytes for a canvas";
    // Only the Holds call succeeded; the six failed lookups after it add nothing.
    EXPECT_EQ(cache.Hits(), 1);
    // The header is the bytes' own, whatever the setting.
    const std::optional<JpegHeader> header = cache.FindHeader(Bytes(file));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(std::tuple(header->width, header->height, header->grayscale, header->progressive),
        std::tuple(Header.width, Header.height, Header.grayscale, Header.progressive));
    EXPECT_FALSE(cache.FindHeader(lastByte));
    EXPECT_FALSE(cache.FindHeader(Bytes()));

    // The other setting is an entry of its own beside the first.
    const Picture quantized = Pixels();
    cache.Store(file, Header, Quantised, quantized);
    EXPECT_TRUE(Holds(cache, file, quantized, Quantised));
    EXPECT_TRUE(Holds(cache, file, image, Rgb));
    // The same decode stored again hands out the first one's pixels.
    const auto kept = cache.Store(file, Header, Rgb, Pixels());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept, image);
    // One entry for each layout; the repeated Rgb store added none.
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(DecodedPictureCache, ReplacesTheEntryUsedLeastRecently)
{
    DecodedPictureCache cache(3);
    const Bytes a = File('a'), b = File('b'), c = File('c'), d = File('d');
    const Picture pa = Pixels(), pb = Pixels(), pc = Pixels(), pd = Pixels();
    cache.Store(a, Header, Rgb, pa);
    cache.Store(b, Header, Rgb, pb);
    cache.Store(c, Header, Rgb, pc);
    // From oldest to newest the order goes from a, b, c to b, c, a, so storing d in the full cache
    // drops b.
    EXPECT_TRUE(Holds(cache, a, pa));  // now b is the oldest
    cache.Store(d, Header, Rgb, pd);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_FALSE(cache.Find(b, Rgb));
    EXPECT_TRUE(Holds(cache, a, pa));
    EXPECT_TRUE(Holds(cache, c, pc));
    // This lookup comes last on purpose: it leaves d the most recently used, the one entry that
    // must survive the cut to a capacity of 1.
    EXPECT_TRUE(Holds(cache, d, pd));

    // Fewer entries keep the ones used last; none switch it off.
    cache.SetCapacity(1);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_TRUE(Holds(cache, d, pd));
    cache.SetCapacity(0);
    cache.Store(a, Header, Rgb, pa);
    EXPECT_EQ(cache.Size(), 0u);
    // Setting the capacity to zero also drops what was already held, not just later stores.
    EXPECT_FALSE(cache.Find(d, Rgb));
}

TEST(DecodedPictureCache, HoldsNoLargeFileAndNoFailedDecode)
{
    DecodedPictureCache cache(Capacity);
    // The limit is inclusive: a file of exactly MaxFileBytes is kept, and one byte more is
    // refused.
    const Bytes largest = File('l', DecodedPictureCache::MaxFileBytes);
    const Bytes larger = File('l', DecodedPictureCache::MaxFileBytes + 1);
    const Picture image = Pixels();
    cache.Store(larger, Header, Rgb, image);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_FALSE(cache.Find(larger, Rgb));
    // A picture whose image was never set and a null pointer both stand for a failed decode, and
    // neither takes up an entry.
    cache.Store(File('n'), Header, Rgb, std::make_shared<DecodedPicture>());
    cache.Store(File('n'), Header, Rgb, nullptr);
    EXPECT_EQ(cache.Size(), 0u);
    cache.Store(largest, Header, Rgb, image);
    EXPECT_TRUE(Holds(cache, largest, image));
}

// The layer knows no program's files: a cache nobody sized keeps nothing.
TEST(DecodedPictureCache, KeepsNothingUntilItsUserSizesIt)
{
    DecodedPictureCache cache;
    EXPECT_EQ(cache.Capacity(), 0u);
    // Store returns null when it keeps nothing, so its result cannot stand in for the picture
    // passed in.
    EXPECT_EQ(cache.Store(File('a'), Header, Rgb, Pixels()), nullptr);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_FALSE(cache.Find(File('a'), Rgb));
    EXPECT_FALSE(cache.FindHeader(File('a')));
}

}  // namespace
