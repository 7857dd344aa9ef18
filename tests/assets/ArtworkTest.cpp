// The committed pictures of the ducks, the stored ones and the frame files,
// decoded as the game decodes them.

#include "JpegDecompressor.h"
#include "JpegFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const Flying[] = {"frames/b1.jpg", "frames/b2.jpg", "frames/b3.jpg", "frames/b4.jpg",
    "frames/b5.jpg", "stored/bird1.jpg", "stored/bird2.jpg", "stored/bird3.jpg"};
const char* const Falling[] = {"frames/d1.jpg", "frames/d2.jpg", "frames/d3.jpg", "frames/d4.jpg"};

// The sky-coloured backdrop every bird stands on.
constexpr std::uint32_t Backdrop = OpaqueRgb(137, 142, 161);

Bitmap Decoded(const std::string& name)
{
    const std::vector<unsigned char> bytes = ReadBytes(std::string(ZUNK_ASSETS_DIR) + "/" + name);
    Bitmap image;
    JpegDecompressor(bytes.data(), bytes.size()).Decode(image, false);
    return image;
}

int Distance(std::uint32_t a, std::uint32_t b)
{
    return std::max(
        {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

// Pixels that are plainly duck, not backdrop nor the compression's ripples.
int DuckPixels(const Bitmap& image)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            count += Distance(image.Pixel(x, y), Backdrop) > 40;
    }
    return count;
}

}  // namespace

TEST(Artwork, EveryDuckStaysInsideItsPictureWithAMargin)
{
    // Two pixels all round a 110 by 70 picture are one pixel of the 73 by 33 bird on screen.
    constexpr int Margin = 2;
    std::vector<std::string> names(std::begin(Flying), std::end(Flying));
    names.insert(names.end(), std::begin(Falling), std::end(Falling));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Bitmap image = Decoded(name);
        ASSERT_EQ(image.Width(), 110);
        ASSERT_EQ(image.Height(), 70);
        int worst = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const bool edge
                    = x < Margin || y < Margin || x >= image.Width() - Margin || y >= image.Height() - Margin;
                if (edge)
                    worst = std::max(worst, Distance(image.Pixel(x, y), Backdrop));
            }
        }
        EXPECT_LE(worst, 24) << "the duck reaches the picture's edge";
    }
}

TEST(Artwork, AFallingDuckIsAsLargeAsAFlyingOne)
{
    double flying = 0;
    for (const char* name : Flying)
        flying += DuckPixels(Decoded(name));
    flying /= std::size(Flying);
    for (const char* name : Falling) {
        SCOPED_TRACE(name);
        const int falling = DuckPixels(Decoded(name));
        EXPECT_GT(falling, 0.8 * flying);
        EXPECT_LT(falling, 1.2 * flying);
    }
}
