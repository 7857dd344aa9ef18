#include "Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bitmap Rgb32(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    Bitmap bitmap(width, height, Bitmap::Format::Rgb32);
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.ScanLine(y), &pixels[static_cast<std::size_t>(y * width)],
            4 * static_cast<std::size_t>(width));
    return bitmap;
}

Bitmap Indexed(int width, int height, const Bytes& indices, std::vector<std::uint32_t> table)
{
    Bitmap bitmap(width, height, Bitmap::Format::Indexed8);
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.ScanLine(y), &indices[static_cast<std::size_t>(y * width)],
            static_cast<std::size_t>(width));
    bitmap.SetColorTable(std::move(table));
    return bitmap;
}

}  // namespace

// Each pixel as red, green, blue, alpha bytes, whatever it held in its alpha
// byte, and only the corner asked for: a cut picture's rows stay whole.
TEST(CopyRgba, GivesTheCornerAsOpaqueBytesInCanvasOrder)
{
    // Three by two, the last column left out; rows padded to a word each.
    const Bitmap rgb
        = Rgb32(3, 2, {0xff102030u, 0x00a0b0c0u, 0xffffffffu, 0xff000000u, 0x12345678u, 0xff0000ffu});
    Bytes rgba {0xee};
    CopyRgba(rgb, 2, 2, rgba);
    EXPECT_EQ(rgba,
        (Bytes {
            0x10, 0x20, 0x30, 0xff, 0xa0, 0xb0, 0xc0, 0xff, 0x00, 0x00, 0x00, 0xff, 0x34, 0x56, 0x78, 0xff}));

    // Five wide (each row padded to eight bytes), two tall, the bottom row
    // left out; an index past the table is black.
    const Bitmap indexed = Indexed(5, 2, {0, 1, 2, 1, 0, 2, 2, 2, 2, 2}, {0xffff0000u, 0xff00ff00u});
    CopyRgba(indexed, 5, 1, rgba);
    EXPECT_EQ(rgba,
        (Bytes {0xff, 0, 0, 0xff, 0, 0xff, 0, 0xff, 0, 0, 0, 0xff, 0, 0xff, 0, 0xff, 0xff, 0, 0, 0xff}));

    CopyRgba(indexed, 0, 0, rgba);
    EXPECT_TRUE(rgba.empty());
}

// Bytes red, green, blue, alpha, as the page decodes them: read as the same
// colours, copied for a canvas as they are but opaque, the corner only.
TEST(CopyRgba, TakesTheCanvasLayoutAsItIs)
{
    Bitmap canvas(3, 2, Bitmap::Format::RgbaBytes);
    ASSERT_EQ(canvas.BytesPerLine(), 12u);
    const Bytes rows {0x10, 0x20, 0x30, 0xff, 0xa0, 0xb0, 0xc0, 0x00, 1, 2, 3, 0xff, 4, 5, 6, 0xff, 7, 8, 9,
        0xff, 0xee, 0xee, 0xee, 0xff};
    std::memcpy(canvas.Bits(), rows.data(), rows.size());
    EXPECT_EQ(canvas.Pixel(0, 0), 0xff102030u);
    EXPECT_EQ(canvas.Pixel(1, 0), 0x00a0b0c0u);
    EXPECT_EQ(canvas.Pixel(2, 1), 0xffeeeeeeu);
    Bytes rgba;
    CopyRgba(canvas, 2, 2, rgba);
    EXPECT_EQ(rgba, (Bytes {0x10, 0x20, 0x30, 0xff, 0xa0, 0xb0, 0xc0, 0xff, 4, 5, 6, 0xff, 7, 8, 9, 0xff}));
}

// What the decoder writes into either 32-bit layout reads back the same.
TEST(StorePixel, WritesWhatPixelReadsInEither32BitLayout)
{
    for (const Bitmap::Format format : {Bitmap::Format::Rgb32, Bitmap::Format::RgbaBytes}) {
        Bitmap bitmap(2, 1, format);
        StorePixel(bitmap.ScanLine(0), format, 0xff123456u);
        StorePixel(bitmap.ScanLine(0) + 4, format, 0x00abcdefu);
        EXPECT_EQ(bitmap.Pixel(0, 0), 0xff123456u);
        EXPECT_EQ(bitmap.Pixel(1, 0), 0x00abcdefu);
    }
}
