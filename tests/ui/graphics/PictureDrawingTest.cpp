// Our bitmaps on Qt's side: drawn where they are, never copied, and a shared
// frame's scaled copy kept as a bitmap beside its pixels.

#include "PictureDrawing.h"

#include "DecodedPictureCache.h"
#include "JpegFixtures.h"
#include "QtCanvas.h"
#include "TJPEGImage.h"

#include <QPainter>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr std::uint32_t Marker = OpaqueRgb(255, 0, 255);

// Every pixel different, so a misread row or column shows.
Bitmap Patterned(int width, int height, Bitmap::Format format)
{
    Bitmap bitmap(width, height, format);
    const bool indexed = format == Bitmap::Format::Indexed8;
    if (indexed) {
        std::vector<std::uint32_t> colours;
        for (unsigned i = 0; i < 7; ++i)
            colours.push_back(OpaqueRgb(30 * i, 255 - 30 * i, 7 * i));
        bitmap.SetColorTable(colours);
    }
    for (int y = 0; y < height; ++y) {
        unsigned char* line = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (indexed) {
                line[x] = static_cast<unsigned char>((x + 3 * y) % 7);
            } else {
                StorePixel(line + 4 * x, format, OpaqueRgb(10 * x, 20 * y, x * y));
            }
        }
    }
    return bitmap;
}

struct Layout {
    const char* name;
    int width, height;
    Bitmap::Format format;
    std::size_t bytesPerLine;
    friend void PrintTo(const Layout& c, std::ostream* out) { *out << c.name; }
};

class WrapsBitmap : public ::testing::TestWithParam<Layout> {};

TEST_P(WrapsBitmap, OverItsOwnPixels)
{
    const Layout& l = GetParam();
    Bitmap bitmap = Patterned(l.width, l.height, l.format);
    ASSERT_FALSE(bitmap.IsNull());
    EXPECT_EQ(bitmap.BytesPerLine(), l.bytesPerLine);

    const QImage image = ImageOver(bitmap);
    EXPECT_EQ(image.constBits(), bitmap.Bits()) << "the pixels were copied";
    EXPECT_EQ(image.size(), QSize(l.width, l.height));
    EXPECT_EQ(static_cast<std::size_t>(image.bytesPerLine()), bitmap.BytesPerLine());
    for (int y = 0; y < l.height; ++y) {
        for (int x = 0; x < l.width; ++x)
            ASSERT_EQ(image.pixel(x, y), bitmap.Pixel(x, y)) << "at " << x << ", " << y;
    }

    // What Qt paints on the writable image lands in the bitmap itself.
    QImage target = WritableImageOver(bitmap);
    ASSERT_EQ(target.constBits(), bitmap.Bits());
    if (l.format != Bitmap::Format::Indexed8) {
        QPainter painter(&target);
        painter.fillRect(QRect(1, 1, 2, 2), QColor::fromRgb(Marker));
        painter.end();
        EXPECT_EQ(target.constBits(), bitmap.Bits()) << "the pixels were copied to be painted";
        EXPECT_EQ(bitmap.Pixel(2, 2), Marker);
        EXPECT_NE(bitmap.Pixel(0, 0), Marker);
    }
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, WrapsBitmap,
    ::testing::Values(Layout {"Rgb32", 5, 3, Bitmap::Format::Rgb32, 20},
        Layout {"RgbaBytes", 5, 3, Bitmap::Format::RgbaBytes, 20},
        // Indexed rows are padded to four bytes, as Qt pads its own.
        Layout {"Indexed8Padded", 5, 3, Bitmap::Format::Indexed8, 8},
        Layout {"Indexed8Aligned", 8, 2, Bitmap::Format::Indexed8, 8}),
    ByName {});

TEST(WrapsBitmap, NullAsNull)
{
    const Bitmap none(0, 4, Bitmap::Format::Rgb32);
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(ImageOver(none).isNull());
}

// A frame shared through the cache is scaled once for every picture of its
// bytes: the second picture draws the first one's copy as it stands, and a
// draw at another size makes the copy again.
TEST_F(PictureTest, SharedPicturesDrawOneScaledCopy)
{
    const std::vector<unsigned char> bytes = EncodeJpeg(NoisyHalves(110, 70));
    DecodedPictureCache cache(1);
    TJPEGImage first;
    first.LoadFromBytes(bytes, &cache);
    const Bitmap canvas = Drawn(first);
    Bitmap* const scaled = first.SharedScaledCopy();
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->Width(), BirdRect.width);
    ASSERT_EQ(scaled->Height(), BirdRect.height);
    EXPECT_EQ(scaled->PixelFormat(), Bitmap::Format::Rgb32);
    EXPECT_TRUE(ImageOver(canvas).copy(ToQRect(BirdRect)) == ImageOver(*scaled))
        << "drawn other than its copy";

    const std::uint32_t pixel = Marker;
    std::memcpy(scaled->ScanLine(4) + 4 * 5, &pixel, sizeof pixel);
    TJPEGImage second;
    second.LoadFromBytes(bytes, &cache);
    EXPECT_EQ(Drawn(second).Pixel(BirdRect.left + 5, BirdRect.top + 4), Marker);
    EXPECT_EQ(second.SharedScaledCopy(), scaled);

    const Rect other {BirdRect.left, BirdRect.top, 40, 20};
    EXPECT_NE(Drawn(second, other).Pixel(other.left + 5, other.top + 4), Marker);
    EXPECT_EQ(scaled->Width(), other.width);

    TJPEGImage own;
    own.LoadFromBytes(bytes);
    own.DecodeOnce();
    EXPECT_EQ(own.SharedScaledCopy(), nullptr) << "pixels of a picture's own have no shared copy";
}

}  // namespace
