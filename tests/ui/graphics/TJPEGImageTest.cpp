#include "TJPEGImage.h"
#include "DecodedPictureCache.h"
#include "Exceptions.h"
#include "JpegDecompressor.h"
#include "JpegFixtures.h"
#include "JpegWriter.h"
#include "PictureDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <jerror.h>

namespace {

constexpr QRgb Red = qRgb(200, 40, 40);
constexpr QRgb Blue = qRgb(40, 40, 200);
constexpr QRgb DarkGrey = qRgb(60, 60, 60);
constexpr QRgb LightGrey = qRgb(190, 190, 190);
// Room for every picture a test here decodes.
constexpr std::size_t CacheCapacity = 4;

void DrawOn(QImage& canvas, TJPEGImage& picture, const QRect& dest = BirdRect)
{
    QPainter painter(&canvas);
    DrawPicture(painter, dest, picture);
}

std::unique_ptr<TJPEGImage> Loaded(std::vector<unsigned char> bytes, DecodedPictureCache* cache = nullptr)
{
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromBytes(std::move(bytes), cache);
    return picture;
}

QImage Drawn(TJPEGImage& picture)
{
    QImage canvas = Canvas();
    DrawOn(canvas, picture);
    return canvas;
}

// Columns well inside each half of the control show that half's colour.
void ExpectHalves(const QImage& canvas, const QRect& dest, QRgb left, QRgb right, int tolerance)
{
    for (int y = dest.top(); y <= dest.bottom(); ++y) {
        for (int x = dest.left(); x <= dest.right(); ++x) {
            const int column = x - dest.left();
            if (column < dest.width() / 2 - 2) {
                ASSERT_TRUE(Near(canvas.pixel(x, y), left, tolerance)) << "at " << x << ", " << y;
            } else if (column > dest.width() / 2 + 1) {
                ASSERT_TRUE(Near(canvas.pixel(x, y), right, tolerance)) << "at " << x << ", " << y;
            }
        }
    }
}

// Every kind of file the game may meet, decoded and drawn at bird size.
struct Kind {
    const char* name;
    JpegOptions options;
    int screenBits;
    QRgb left, right;
    bool grayscale, progressive, quantised;
    friend void PrintTo(const Kind& c, std::ostream* out) { *out << c.name; }
};

class DecodesKind : public PictureTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(DecodesKind, ReadsHeaderAndDrawsItsColours)
{
    const Kind& kind = GetParam();
    TJPEGImage::SetScreenBitsPerPixel(kind.screenBits);
    auto picture = Loaded(EncodeJpeg(Halves(64, 32, kind.left, kind.right), kind.options));
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 32);
    EXPECT_EQ(picture->Grayscale(), kind.grayscale);
    EXPECT_EQ(picture->ProgressiveEncoding(), kind.progressive);

    QImage canvas = Canvas();
    DrawOn(canvas, *picture);
    EXPECT_TRUE(OnlyInside(canvas, BirdRect));
    EXPECT_TRUE(Covered(canvas, BirdRect));
    ExpectHalves(canvas, BirdRect, kind.left, kind.right, 10);
    if (kind.grayscale) {
        for (int x = BirdRect.left(); x <= BirdRect.right(); ++x) {
            const QRgb p = canvas.pixel(x, BirdRect.center().y());
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << "not grey at " << x;
        }
    }
    const Bitmap& decoded = picture->Bitmap();
    EXPECT_EQ(decoded.Width(), 64);
    EXPECT_EQ(decoded.Height(), 32);
    EXPECT_EQ(decoded.PixelFormat() == Bitmap::Format::Indexed8, kind.quantised);
    if (kind.quantised) {
        EXPECT_LE(decoded.ColorTable().size(), 236u);
    }
}

// Pixels shared through a cache are drawn from a copy scaled once, but only
// where that lands the same pixels as scaling them there: under a painter
// that scales, turns or moves by part of a pixel they are scaled as always.
TEST_F(PictureTest, DrawsThroughACacheAsDecodedUnderEveryPainter)
{
    const std::vector<unsigned char> bytes = EncodeJpeg(NoisyHalves(110, 70));
    const std::pair<const char*, QTransform> painters[] = {
        {"plain", QTransform()},
        {"moved", QTransform::fromTranslate(7, 3)},
        {"moved by half a pixel", QTransform::fromTranslate(0.5, 0.5)},
        {"scaled", QTransform::fromScale(1.5, 1.5)},
        {"turned", QTransform().rotate(10)},
    };
    DecodedPictureCache cache(CacheCapacity);
    for (const auto& [name, painterTransform] : painters) {
        SCOPED_TRACE(name);
        // A lambda takes no structured binding with clang 14 (the browser build).
        const QTransform& transform = painterTransform;
        const auto drawn = [&transform](TJPEGImage& picture) {
            QImage canvas(200, 120, QImage::Format_RGB32);
            canvas.fill(Untouched);
            QPainter painter(&canvas);
            painter.setTransform(transform);
            DrawPicture(painter, BirdRect, picture);
            return canvas;
        };
        const QImage decoded = drawn(*Loaded(bytes));
        for (int load = 1; load <= 2; ++load)
            EXPECT_TRUE(drawn(*Loaded(bytes, &cache)) == decoded) << "load " << load;
    }
    EXPECT_EQ(cache.Size(), 1u);
}

// A second picture of the same bytes takes the first one's pixels from the
// cache, exactly as decoding them would give them; on a screen of the other
// depth the same bytes are decoded again, as that screen has them, unless
// they are grey, which every screen has quantised.
TEST_P(DecodesKind, ThroughACacheAsDecoded)
{
    const Kind& kind = GetParam();
    const std::vector<unsigned char> bytes = EncodeJpeg(Halves(64, 32, kind.left, kind.right), kind.options);
    DecodedPictureCache cache(CacheCapacity);
    const int otherScreenBits = kind.screenBits > 8 ? 8 : 32;
    for (const int screenBits : {kind.screenBits, otherScreenBits}) {
        SCOPED_TRACE(screenBits);
        TJPEGImage::SetScreenBitsPerPixel(screenBits);
        const QImage decoded = Drawn(*Loaded(bytes));
        const long before = TJPEGImage::DecodeCount();
        auto first = Loaded(bytes, &cache);
        EXPECT_EQ(Drawn(*first), decoded);
        auto second = Loaded(bytes, &cache);
        EXPECT_EQ(
            std::tuple(second->Width(), second->Height(), second->Grayscale(), second->ProgressiveEncoding()),
            std::tuple(64, 32, kind.grayscale, kind.progressive));
        EXPECT_EQ(Drawn(*second), decoded);
        const bool decodedAlready = screenBits != kind.screenBits && kind.grayscale;
        EXPECT_EQ(TJPEGImage::DecodeCount(), before + (decodedAlready ? 0 : 1));
        EXPECT_EQ(second->Bitmap().Bits(), first->Bitmap().Bits());
    }
    EXPECT_EQ(cache.Size(), kind.grayscale ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DecodesKind,
    ::testing::Values(
        Kind {"Baseline", {JpegColour::Rgb, false, true, 90}, 32, Red, Blue, false, false, false},
        Kind {"Progressive", {JpegColour::Rgb, true, false, 100}, 32, Red, Blue, false, true, false},
        Kind {"Greyscale", {JpegColour::Grey, false, false, 100}, 32, DarkGrey, LightGrey, true, false, true},
        Kind {"GreyscaleProgressive", {JpegColour::Grey, true, false, 100}, 32, DarkGrey, LightGrey, true,
            true, true},
        Kind {
            "ColourOnEightBitScreen", {JpegColour::Rgb, false, false, 100}, 8, Red, Blue, false, false, true},
        // Four components: shown in colour, never written past a row.
        Kind {"AdobeCmyk", {JpegColour::Cmyk, false, false, 100}, 32, Red, Blue, false, false, false},
        Kind {"AdobeYcck", {JpegColour::Ycck, false, false, 100}, 32, Red, Blue, false, false, false},
        Kind {"CmykOnEightBitScreen", {JpegColour::Cmyk, false, false, 100}, 8, Red, Blue, false, false,
            false}),
    ByName {});

// Any size is drawn at the control's size: rows and columns dropped or
// repeated, never blended, except that a screen of few colours smooths a
// deeper picture.
struct Scaling {
    const char* name;
    int width, height;
    QRect dest;
    int screenBits;
    bool nearest;
    friend void PrintTo(const Scaling& c, std::ostream* out) { *out << c.name; }
};

class ScalesToControl : public PictureTest, public ::testing::WithParamInterface<Scaling> {};

TEST_P(ScalesToControl, CopiesOrBlendsPixels)
{
    const Scaling& s = GetParam();
    TJPEGImage::SetScreenBitsPerPixel(s.screenBits);
    auto picture = Loaded(EncodeJpeg(NoisyHalves(s.width, s.height)));
    QImage canvas(s.dest.right() + 12, s.dest.bottom() + 12, QImage::Format_RGB32);
    canvas.fill(Untouched);
    DrawOn(canvas, *picture, s.dest);

    EXPECT_TRUE(OnlyInside(canvas, s.dest));
    EXPECT_TRUE(Covered(canvas, s.dest));
    if (s.nearest)
        EXPECT_TRUE(IsNearestNeighbourCopy(canvas, s.dest, picture->Bitmap()));
    else
        EXPECT_FALSE(IsNearestNeighbourCopy(canvas, s.dest, picture->Bitmap()));
    for (int y = s.dest.top(); y <= s.dest.bottom(); ++y) {
        ASSERT_TRUE(RedDominant(canvas.pixel(s.dest.left() + 1, y))) << "row " << y;
        ASSERT_TRUE(BlueDominant(canvas.pixel(s.dest.right() - 1, y))) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScalesToControl,
    ::testing::Values(Scaling {"Squeezed200x100", 200, 100, BirdRect, 32, true},
        Scaling {"Stretched40x20", 40, 20, BirdRect, 32, true},
        // A bird's frame: every picture is opaque, drawn over its whole rectangle.
        Scaling {"Bird110x70", 110, 70, BirdRect, 32, true},
        Scaling {"Background", 551, 472, QRect(0, 0, 689, 478), 32, true},
        Scaling {"EightBitScreenSameDepth", 40, 20, BirdRect, 8, true},
        Scaling {"FourBitScreenSmooths", 40, 20, BirdRect, 4, false}),
    ByName {});

TEST_F(PictureTest, DecodesAtFirstDrawOnlyAndOnce)
{
    auto picture = Loaded(EncodeJpeg(Halves(110, 70, Red, Blue)));
    const long before = TJPEGImage::DecodeCount();
    auto neverDrawn = Loaded(EncodeJpeg(Halves(110, 70, Red, Blue)));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before);
    EXPECT_TRUE(picture->Bitmap().IsNull());

    QImage first = Canvas();
    DrawOn(first, *picture);
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    const unsigned char* pixels = picture->Bitmap().Bits();

    QImage second = Canvas();
    DrawOn(second, *picture, BirdRect.translated(3, 4));
    DrawOn(second, *picture, QRect(0, 0, 20, 10));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_EQ(picture->Bitmap().Bits(), pixels);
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

    QImage canvas = Canvas();
    ASSERT_NO_THROW(DrawOn(canvas, *picture));
    EXPECT_TRUE(Covered(canvas, BirdRect));
    EXPECT_TRUE(Near(canvas.pixel(BirdRect.left(), BirdRect.top()), Red, 24));
    EXPECT_TRUE(Near(canvas.pixel(BirdRect.right(), BirdRect.top()), Blue, 24));
}

INSTANTIATE_TEST_SUITE_P(Pictures, TruncatedData,
    ::testing::Values(Truncation {"Baseline", false}, Truncation {"Progressive", true}), ByName {});

// Errors that only decoding finds: reported by the first draw alone; later
// draws show what was decoded (nothing, if it failed before any row).
struct DecodeError {
    const char* name;
    std::vector<unsigned char> (*make)();
    int code;
    bool showsPicture;
    friend void PrintTo(const DecodeError& c, std::ostream* out) { *out << c.name; }
};

std::vector<unsigned char> FrameHeaderAfterScan()
{
    std::vector<unsigned char> jpeg = EncodeJpeg(Halves(64, 32, Red, Blue));
    const std::size_t sof = FindSegment(jpeg, 0xC0);
    const std::size_t length = 2 + (std::size_t {jpeg[sof + 2]} << 8 | jpeg[sof + 3]);
    const std::vector<unsigned char> frame(
        jpeg.begin() + static_cast<long>(sof), jpeg.begin() + static_cast<long>(sof + length));
    jpeg.insert(jpeg.end() - 2, frame.begin(), frame.end());  // before EOI
    return jpeg;
}

std::vector<unsigned char> HugeBaseline()
{
    return WithClaimedSize(EncodeJpeg(Halves(64, 32, Red, Blue)), 60000, 60000);
}

std::vector<unsigned char> HugeProgressive()
{
    return WithClaimedSize(EncodeJpeg(Halves(64, 32, Red, Blue), {JpegColour::Rgb, true}), 60000, 60000);
}

// One row more than the ceiling allows: refused before anything is allocated.
std::vector<unsigned char> HeaderJustOverTheCeiling()
{
    constexpr int Width = 1024;
    constexpr int Height = static_cast<int>(JpegDecompressor::MaxPixels / Width) + 1;
    return WithClaimedSize(EncodeJpeg(Halves(64, 32, Red, Blue)), Width, Height);
}

// One scan more than the decoder takes, each a pass over the whole picture.
std::vector<unsigned char> ScanBomb()
{
    return WithFirstScanRepeated(
        EncodeJpeg(Halves(64, 32, Red, Blue), {JpegColour::Rgb, true}), JpegDecompressor::MaxScans + 1);
}

// Cut inside the Huffman table of the second scan: libjpeg reads its
// inserted end marker as table data.
std::vector<unsigned char> ProgressiveCutInsideTable()
{
    std::vector<unsigned char> jpeg = EncodeJpeg(Halves(64, 32, Red, Blue), {JpegColour::Rgb, true});
    jpeg.resize(FindMarker(jpeg, 0xC4, FirstScanEnd(jpeg)) + 8);
    return jpeg;
}

class FailsAtFirstDraw : public PictureTest, public ::testing::WithParamInterface<DecodeError> {};

TEST_P(FailsAtFirstDraw, ThenKeepsWhatWasDecoded)
{
    const DecodeError& e = GetParam();
    TJPEGImage picture;
    ASSERT_NO_THROW(picture.LoadFromBytes(e.make()));
    const long before = TJPEGImage::DecodeCount();

    QImage first = Canvas();
    try {
        DrawOn(first, picture);
        FAIL() << "the first draw reported nothing";
    } catch (const EJPEG& error) {
        EXPECT_EQ(error.Code(), e.code);
        EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(e.code));
    }

    QImage later = Canvas();
    ASSERT_NO_THROW(DrawOn(later, picture));
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_TRUE(OnlyInside(later, BirdRect));
    if (e.showsPicture)
        ExpectHalves(later, BirdRect, Red, Blue, 10);
    else
        EXPECT_EQ(later, Canvas());
}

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
        QImage canvas = Canvas();
        ASSERT_NO_THROW(DrawOn(canvas, picture));
        ExpectHalves(canvas, BirdRect, Red, Blue, 10);
    }
}

// A file of two colour components: libjpeg hands back a colour map of two
// rows when it reduces colours, which no palette of ours can be built from.
std::vector<unsigned char> TwoComponents()
{
    return jpegwriter::WriteJpeg({.width = 16, .height = 8, .components = 2},
        [](int, unsigned char* row) { std::fill_n(row, 32, 128); });
}

TEST_F(PictureTest, RefusesTwoComponentFilesOnEveryScreen)
{
    for (int screenBits : {32, 8}) {
        SCOPED_TRACE(screenBits);
        TJPEGImage::SetScreenBitsPerPixel(screenBits);
        TJPEGImage picture;
        ASSERT_NO_THROW(picture.LoadFromBytes(TwoComponents()));
        QImage canvas = Canvas();
        try {
            DrawOn(canvas, picture);
            ADD_FAILURE() << "a two-component file was drawn";
        } catch (const EJPEG& error) {
            EXPECT_EQ(error.Code(), JERR_CONVERSION_NOTIMPL);
        }
        EXPECT_TRUE(OnlyInside(canvas, BirdRect));
    }
    TJPEGImage::SetScreenBitsPerPixel(32);
}

// What a picture shows at its first draw, which must fail with this code,
// and at the draw after it.
std::pair<QImage, QImage> FailingDraws(TJPEGImage& picture, int code)
{
    QImage first = Canvas();
    try {
        DrawOn(first, picture);
        ADD_FAILURE() << "the first draw reported nothing";
    } catch (const EJPEG& error) {
        EXPECT_EQ(error.Code(), code);
    }
    QImage later = Canvas();
    EXPECT_NO_THROW(DrawOn(later, picture));
    return {first, later};
}

// A cache keeps no failed decode: every picture of those bytes fails at its
// first draw as one without the cache does, and shows what that one shows.
TEST_P(FailsAtFirstDraw, AgainForEveryPictureThroughACache)
{
    const DecodeError& e = GetParam();
    const std::vector<unsigned char> bytes = e.make();
    const auto uncached = FailingDraws(*Loaded(bytes), e.code);
    DecodedPictureCache cache(CacheCapacity);
    const long before = TJPEGImage::DecodeCount();
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        EXPECT_TRUE(FailingDraws(*Loaded(bytes, &cache), e.code) == uncached);
    }
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 2);
    EXPECT_EQ(cache.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FailsAtFirstDraw,
    ::testing::Values(DecodeError {"FrameHeaderAfterScan", FrameHeaderAfterScan, JERR_SOF_DUPLICATE, true},
        DecodeError {"ProgressiveCutInsideTable", ProgressiveCutInsideTable, JERR_BAD_HUFF_TABLE, false},
        DecodeError {"HugeBaselineHeader", HugeBaseline, JERR_OUT_OF_MEMORY, false},
        DecodeError {"HugeProgressiveHeader", HugeProgressive, JERR_OUT_OF_MEMORY, false},
        DecodeError {"HeaderJustOverTheCeiling", HeaderJustOverTheCeiling, JERR_OUT_OF_MEMORY, false},
        DecodeError {"ScanBomb", ScanBomb, JERR_BAD_SCAN_SCRIPT, false}),
    ByName {});

}  // namespace
