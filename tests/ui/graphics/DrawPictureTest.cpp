// The desktop's drawing of a picture into a control: every kind at the
// control's size, inside its rectangle only, scaled by copying pixels, the
// same through the cache under every painter, and what a faulty file shows.

#include "DecodedPictureCache.h"
#include "Exceptions.h"
#include "PictureCases.h"
#include "QtCanvas.h"
#include "TJPEGImage.h"
#include "TPicture.h"

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include <jerror.h>

namespace {

class DrawsKind : public PictureTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(DrawsKind, OverTheControlInItsColours)
{
    const Kind& kind = GetParam();
    TJPEGImage::SetScreenBitsPerPixel(kind.screenBits);
    auto picture = Loaded(KindFile(kind));
    const Bitmap canvas = Drawn(*picture);
    EXPECT_TRUE(OnlyInside(canvas, BirdRect));
    EXPECT_TRUE(Covered(canvas, BirdRect));
    EXPECT_TRUE(ShowsHalves(canvas, BirdRect, kind.left, kind.right, 10));
    if (kind.grayscale) {
        for (int x = BirdRect.left; x <= BirdRect.Right(); ++x) {
            const std::uint32_t p = canvas.Pixel(x, BirdRect.CenterY());
            ASSERT_TRUE(RedOf(p) == GreenOf(p) && GreenOf(p) == BlueOf(p)) << "not grey at " << x;
        }
    }
}

// Pixels shared through a cache are drawn as the picture's own are, on
// either screen depth.
TEST_P(DrawsKind, ThroughACacheAsDecoded)
{
    const Kind& kind = GetParam();
    const std::vector<unsigned char> bytes = KindFile(kind);
    DecodedPictureCache cache(CacheCapacity);
    for (const int screenBits : {kind.screenBits, kind.screenBits > 8 ? 8 : 32}) {
        SCOPED_TRACE(screenBits);
        TJPEGImage::SetScreenBitsPerPixel(screenBits);
        const Bitmap decoded = Drawn(*Loaded(bytes));
        for (int load = 1; load <= 2; ++load)
            EXPECT_TRUE(SamePixels(Drawn(*Loaded(bytes, &cache)), decoded)) << "load " << load;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, DrawsKind, ::testing::ValuesIn(Kinds()), ByName {});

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
        // A lambda takes no structured binding with clang 14.
        const QTransform& transform = painterTransform;
        const auto drawn = [&transform](TJPEGImage& picture) {
            Bitmap canvas = Canvas(200, 120);
            DrawOn(canvas, picture, BirdRect, transform);
            return canvas;
        };
        const Bitmap decoded = drawn(*Loaded(bytes));
        for (int load = 1; load <= 2; ++load)
            EXPECT_TRUE(SamePixels(drawn(*Loaded(bytes, &cache)), decoded)) << "load " << load;
    }
    EXPECT_EQ(cache.Size(), 1u);
}

// Any size is drawn at the control's size: rows and columns dropped or
// repeated, never blended, except that a screen of few colours smooths a
// deeper picture.
struct Scaling {
    const char* name;
    int width, height;
    Rect dest;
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
    Bitmap canvas = Canvas(s.dest.Right() + 12, s.dest.Bottom() + 12);
    DrawOn(canvas, *picture, s.dest);

    EXPECT_TRUE(OnlyInside(canvas, s.dest));
    EXPECT_TRUE(Covered(canvas, s.dest));
    if (s.nearest)
        EXPECT_TRUE(IsNearestNeighbourCopy(canvas, s.dest, picture->Bitmap()));
    else
        EXPECT_FALSE(IsNearestNeighbourCopy(canvas, s.dest, picture->Bitmap()));
    for (int y = s.dest.top; y <= s.dest.Bottom(); ++y) {
        ASSERT_TRUE(RedDominant(canvas.Pixel(s.dest.left + 1, y))) << "row " << y;
        ASSERT_TRUE(BlueDominant(canvas.Pixel(s.dest.Right() - 1, y))) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScalesToControl,
    ::testing::Values(Scaling {"Squeezed200x100", 200, 100, BirdRect, 32, true},
        Scaling {"Stretched40x20", 40, 20, BirdRect, 32, true},
        // A bird's frame: every picture is opaque, drawn over its whole rectangle.
        Scaling {"Bird110x70", 110, 70, BirdRect, 32, true},
        Scaling {"Background", 551, 472, Rect {0, 0, 689, 478}, 32, true},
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

    Drawn(*picture);
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    const unsigned char* pixels = picture->Bitmap().Bits();

    Bitmap second = Canvas();
    DrawOn(second, *picture, BirdRect.Translated(3, 4));
    DrawOn(second, *picture, Rect {0, 0, 20, 10});
    EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
    EXPECT_EQ(picture->Bitmap().Bits(), pixels);
    EXPECT_TRUE(neverDrawn->Bitmap().IsNull());
}

// The first draw of a faulty file throws before it paints; later draws
// paint what was decoded, inside the control, or nothing.
class FailedPicture : public PictureTest, public ::testing::WithParamInterface<DecodeError> {};

TEST_P(FailedPicture, DrawsOnlyWhatWasDecoded)
{
    const DecodeError& e = GetParam();
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "through a cache" : "decoded");
        DecodedPictureCache cache(CacheCapacity);
        auto picture = Loaded(e.make(), cached ? &cache : nullptr);
        Bitmap first = Canvas();
        try {
            DrawOn(first, *picture);
            ADD_FAILURE() << "the first draw reported nothing";
        } catch (const EJPEG& error) {
            EXPECT_EQ(error.Code(), e.code);
        }
        EXPECT_TRUE(SamePixels(first, Canvas()));
        Bitmap later = Canvas();
        ASSERT_NO_THROW(DrawOn(later, *picture));
        EXPECT_TRUE(OnlyInside(later, BirdRect));
        if (e.showsPicture)
            EXPECT_TRUE(ShowsHalves(later, BirdRect, Red, Blue, 10));
        else
            EXPECT_TRUE(SamePixels(later, Canvas()));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, FailedPicture, ::testing::ValuesIn(DecodeErrors()), ByName {});

TEST_F(PictureTest, RefusedTwoComponentFileDrawsNothingOutside)
{
    for (int screenBits : {32, 8}) {
        SCOPED_TRACE(screenBits);
        TJPEGImage::SetScreenBitsPerPixel(screenBits);
        auto picture = Loaded(TwoComponents());
        Bitmap canvas = Canvas();
        EXPECT_THROW(DrawOn(canvas, *picture), EJPEG);
        EXPECT_NO_THROW(DrawOn(canvas, *picture));
        EXPECT_TRUE(OnlyInside(canvas, BirdRect));
    }
}

// A container draws the picture it holds, and nothing while it holds none.
TEST_F(PictureTest, ContainerDrawsItsPictureOrNothing)
{
    TPicture picture;
    Bitmap canvas = Canvas();
    DrawOn(canvas, picture);
    EXPECT_TRUE(SamePixels(canvas, Canvas()));

    const std::vector<unsigned char> bytes = EncodeJpeg(Halves(110, 70, Red, Blue));
    picture.LoadFromMemory(bytes.data(), bytes.size());
    DrawOn(canvas, picture);
    EXPECT_TRUE(SamePixels(canvas, Drawn(*Loaded(bytes))));
    EXPECT_TRUE(ShowsHalves(canvas, BirdRect, Red, Blue, 10));
}

}  // namespace
