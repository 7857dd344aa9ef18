// The pictures as decoded, which every screen side draws: their headers,
// their pixels, what the cache shares and what a faulty file leaves.

#include "TJPEGImage.h"
#include "DecodedPictureCache.h"
#include "Exceptions.h"
#include "JpegDecompressor.h"
#include "JpegFixtures.h"
#include "PictureCases.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <jerror.h>

namespace {

// What every draw starts with: the pixels, decoded at the first call.
const Bitmap& Decoded(TJPEGImage& picture)
{
    picture.DecodeOnce();
    return picture.Bitmap();
}

Rect Whole(const Bitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

class DecodesKind : public PictureTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(DecodesKind, ReadsHeaderAndDecodesItsColours)
{
    const Kind& kind = GetParam();
    TJPEGImage::SetScreenBitsPerPixel(kind.screenBits);
    auto picture = Loaded(KindFile(kind));
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 32);
    EXPECT_EQ(picture->Grayscale(), kind.grayscale);
    EXPECT_EQ(picture->ProgressiveEncoding(), kind.progressive);

    const Bitmap& decoded = Decoded(*picture);
    ASSERT_EQ(decoded.Width(), 64);
    ASSERT_EQ(decoded.Height(), 32);
    EXPECT_TRUE(ShowsHalves(decoded, Whole(decoded), kind.left, kind.right, 10));
    if (kind.grayscale) {
        for (int x = 0; x < decoded.Width(); ++x) {
            const std::uint32_t p = decoded.Pixel(x, decoded.Height() / 2);
            ASSERT_TRUE(RedOf(p) == GreenOf(p) && GreenOf(p) == BlueOf(p)) << "not grey at " << x;
        }
    }
    EXPECT_EQ(decoded.PixelFormat() == Bitmap::Format::Indexed8, kind.quantised);
    if (kind.quantised) {
        EXPECT_LE(decoded.ColorTable().size(), 236u);
    }
}

// A second picture of the same bytes takes the first one's pixels from the
// cache, exactly as decoding them would give them; on a screen of the other
// depth the same bytes are decoded again, as that screen has them, unless
// they are grey, which every screen has quantised.
TEST_P(DecodesKind, ThroughACacheAsDecoded)
{
    const Kind& kind = GetParam();
    const std::vector<unsigned char> bytes = KindFile(kind);
    DecodedPictureCache cache(CacheCapacity);
    const int otherScreenBits = kind.screenBits > 8 ? 8 : 32;
    for (const int screenBits : {kind.screenBits, otherScreenBits}) {
        SCOPED_TRACE(screenBits);
        TJPEGImage::SetScreenBitsPerPixel(screenBits);
        const auto uncached = Loaded(bytes);
        const Bitmap& decoded = Decoded(*uncached);
        const long before = TJPEGImage::DecodeCount();
        auto first = Loaded(bytes, &cache);
        EXPECT_TRUE(SamePixels(Decoded(*first), decoded));
        EXPECT_EQ(Decoded(*first).PixelFormat(), decoded.PixelFormat());
        auto second = Loaded(bytes, &cache);
        EXPECT_EQ(
            std::tuple(second->Width(), second->Height(), second->Grayscale(), second->ProgressiveEncoding()),
            std::tuple(64, 32, kind.grayscale, kind.progressive));
        EXPECT_TRUE(SamePixels(Decoded(*second), decoded));
        const bool decodedAlready = screenBits != kind.screenBits && kind.grayscale;
        EXPECT_EQ(TJPEGImage::DecodeCount(), before + (decodedAlready ? 0 : 1));
        EXPECT_EQ(second->Bitmap().Bits(), first->Bitmap().Bits());
    }
    EXPECT_EQ(cache.Size(), kind.grayscale ? 1u : 2u);
}

// Decoded for a canvas, a picture shows the colours it shows on the
// desktop, exactly; a quantised one keeps its palette.
TEST_P(DecodesKind, ForACanvasAsForTheDesktop)
{
    const Kind& kind = GetParam();
    TJPEGImage::SetScreenBitsPerPixel(kind.screenBits);
    const std::vector<unsigned char> bytes = KindFile(kind);
    const auto desktop = Loaded(bytes);
    Decoded(*desktop);
    TJPEGImage::SetTrueColourFormat(Bitmap::Format::RgbaBytes);
    const auto canvas = Loaded(bytes);
    const Bitmap& decoded = Decoded(*canvas);
    const bool palette = kind.quantised;
    EXPECT_EQ(decoded.PixelFormat(), palette ? Bitmap::Format::Indexed8 : Bitmap::Format::RgbaBytes);
    EXPECT_TRUE(SamePixels(decoded, desktop->Bitmap()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, DecodesKind, ::testing::ValuesIn(Kinds()), ByName {});

// Only a screen of few colours blends a deeper picture when it scales it.
TEST_F(PictureTest, ScalesSmoothlyOnlyAPictureDeeperThanTheScreen)
{
    const struct {
        int screenBits;
        bool smooth;
    } screens[] = {{32, false}, {16, false}, {8, false}, {4, true}, {1, true}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.screenBits);
        TJPEGImage::SetScreenBitsPerPixel(screen.screenBits);
        auto picture = Loaded(EncodeJpeg(NoisyHalves(40, 20)));
        Decoded(*picture);
        EXPECT_EQ(picture->ScalesSmoothly(), screen.smooth);
    }
}

TEST_F(PictureTest, DecodesAtFirstDrawOnlyAndOnce)
{
    auto picture = Loaded(EncodeJpeg(Halves(110, 70, Red, Blue)));
    const long before = TJPEGImage::DecodeCount();
    auto neverDrawn = Loaded(EncodeJpeg(Halves(110, 70, Red, Blue)));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before);
    EXPECT_TRUE(picture->Bitmap().IsNull());

    const unsigned char* pixels = Decoded(*picture).Bits();
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    for (int draw = 2; draw <= 3; ++draw)
        EXPECT_EQ(Decoded(*picture).Bits(), pixels) << "draw " << draw;
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_TRUE(neverDrawn->Bitmap().IsNull());
}

// Data cut off inside a scan is only a warning for libjpeg: its best effort
// is shown and nothing is reported.
struct Truncation {
    const char* name;
    bool progressive;
    friend void PrintTo(const Truncation& c, std::ostream* out) { *out << c.name; }
};

class TruncatedData : public PictureTest, public ::testing::WithParamInterface<Truncation> {};

TEST_P(TruncatedData, ShowsWhatCameBeforeTheCutWithoutError)
{
    std::vector<unsigned char> jpeg
        = EncodeJpeg(Halves(64, 64, Red, Blue), {JpegColour::Rgb, GetParam().progressive});
    const std::size_t scan = FirstScanData(jpeg);
    jpeg.resize(scan + (FirstScanEnd(jpeg) - scan) / 2);
    auto picture = Loaded(std::move(jpeg));

    ASSERT_NO_THROW(picture->DecodeOnce());
    const Bitmap& decoded = picture->Bitmap();
    ASSERT_EQ(decoded.Width(), 64);
    ASSERT_EQ(decoded.Height(), 64);
    EXPECT_TRUE(Near(decoded.Pixel(0, 0), Red, 24));
    EXPECT_TRUE(Near(decoded.Pixel(63, 0), Blue, 24));
}

INSTANTIATE_TEST_SUITE_P(Pictures, TruncatedData,
    ::testing::Values(Truncation {"Baseline", false}, Truncation {"Progressive", true}), ByName {});

// Errors that only decoding finds: reported by the first draw alone; later
// draws show what was decoded (nothing, if it failed before any row).
class FailsAtFirstDraw : public PictureTest, public ::testing::WithParamInterface<DecodeError> {};

TEST_P(FailsAtFirstDraw, ThenKeepsWhatWasDecoded)
{
    const DecodeError& e = GetParam();
    TJPEGImage picture;
    ASSERT_NO_THROW(picture.LoadFromBytes(e.make()));
    const long before = TJPEGImage::DecodeCount();

    try {
        picture.DecodeOnce();
        FAIL() << "the first draw reported nothing";
    } catch (const EJPEG& error) {
        EXPECT_EQ(error.Code(), e.code);
        EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(e.code));
    }

    ASSERT_NO_THROW(picture.DecodeOnce());
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    const Bitmap& kept = picture.Bitmap();
    if (e.showsPicture) {
        ASSERT_EQ(std::tuple(kept.Width(), kept.Height()), std::tuple(64, 32));
        EXPECT_TRUE(ShowsHalves(kept, Whole(kept), Red, Blue, 10));
    } else {
        EXPECT_TRUE(kept.IsNull());
    }
}

// What a picture holds after its first decode, which must fail with this
// code, and after the one after it.
std::pair<Bitmap, Bitmap> FailingDecodes(TJPEGImage& picture, int code)
{
    try {
        picture.DecodeOnce();
        ADD_FAILURE() << "the first draw reported nothing";
    } catch (const EJPEG& error) {
        EXPECT_EQ(error.Code(), code);
    }
    Bitmap first = CopyOf(picture.Bitmap());
    EXPECT_NO_THROW(picture.DecodeOnce());
    return {std::move(first), CopyOf(picture.Bitmap())};
}

// A cache keeps no failed decode: every picture of those bytes fails at its
// first draw as one without the cache does, and holds what that one holds.
TEST_P(FailsAtFirstDraw, AgainForEveryPictureThroughACache)
{
    const DecodeError& e = GetParam();
    const std::vector<unsigned char> bytes = e.make();
    const auto uncached = FailingDecodes(*Loaded(bytes), e.code);
    DecodedPictureCache cache(CacheCapacity);
    const long before = TJPEGImage::DecodeCount();
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        const auto cached = FailingDecodes(*Loaded(bytes, &cache), e.code);
        EXPECT_TRUE(SamePixels(cached.first, uncached.first));
        EXPECT_TRUE(SamePixels(cached.second, uncached.second));
    }
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 2);
    EXPECT_EQ(cache.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FailsAtFirstDraw, ::testing::ValuesIn(DecodeErrors()), ByName {});

// The bounds themselves are taken: a picture of exactly the ceiling's size,
// and a progressive file of exactly as many scans as the decoder takes.
TEST_F(PictureTest, DecodesPicturesAtTheBounds)
{
    constexpr int Width = 1024;
    constexpr int Height = static_cast<int>(JpegDecompressor::MaxPixels / Width);
    static_assert(std::uint64_t {Width} * Height == JpegDecompressor::MaxPixels);
    const std::pair<const char*, std::vector<unsigned char>> files[] = {
        {"at the ceiling", EncodeJpeg(Halves(Width, Height, Red, Blue))},
        {"at the scan limit",
            WithFirstScanRepeated(
                EncodeJpeg(Halves(64, 32, Red, Blue), {JpegColour::Rgb, true}), JpegDecompressor::MaxScans)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        TJPEGImage picture;
        picture.LoadFromBytes(bytes);
        ASSERT_NO_THROW(picture.DecodeOnce());
        EXPECT_EQ(picture.Bitmap().Width(), picture.Width());
        EXPECT_TRUE(ShowsHalves(picture.Bitmap(), Whole(picture.Bitmap()), Red, Blue, 10));
    }
}

TEST_F(PictureTest, RefusesTwoComponentFilesOnEveryScreen)
{
    for (int screenBits : {32, 8}) {
        SCOPED_TRACE(screenBits);
        TJPEGImage::SetScreenBitsPerPixel(screenBits);
        TJPEGImage picture;
        ASSERT_NO_THROW(picture.LoadFromBytes(TwoComponents()));
        try {
            picture.DecodeOnce();
            ADD_FAILURE() << "a two-component file was decoded";
        } catch (const EJPEG& error) {
            EXPECT_EQ(error.Code(), JERR_CONVERSION_NOTIMPL);
        }
    }
}

}  // namespace
