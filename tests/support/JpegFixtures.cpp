/*
 * Makes and judges test pictures. The makers build on Filled, which allocates 32-bit pixels, and
 * SetPixel, which writes them; EncodeJpeg hands a picture row by row to the JPEG writer. The
 * judges read pixels back: Canvas fills a surface with Untouched, so that OnlyInside and Covered
 * can tell drawn pixels from undrawn ones, while ShowsHalves and IsNearestNeighbourCopy compare
 * what was drawn with what was expected.
 */
#include "JpegFixtures.h"

#include "JpegWriter.h"
#include "TJPEGImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// Adobe's inverted CMYK, the inverse of R = C*K/255.
void ToInvertedCmyk(std::uint32_t p, unsigned char* out)
{
    // K is the brightest channel and the others are scaled up against it, rounded. For 200, 100,
    // 50 that gives 255, 128, 64 and K 200; back again, 128 * 200 / 255 is 100. Black has K 0,
    // which must not be divided by.
    const int k = std::max({RedOf(p), GreenOf(p), BlueOf(p)});
    const int channels[3] = {RedOf(p), GreenOf(p), BlueOf(p)};
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<unsigned char>(k == 0 ? 0 : (channels[i] * 255 + k / 2) / k);
    out[3] = static_cast<unsigned char>(k);
}

int Components(JpegColour colour)
{
    switch (colour) {
    case JpegColour::Grey:
        return 1;
    case JpegColour::Cmyk:
    case JpegColour::Ycck:
        return 4;
    case JpegColour::Rgb:
        break;
    }
    return 3;
}

}  // namespace

std::vector<unsigned char> EncodeJpeg(const Bitmap& picture, const JpegOptions& options)
{
    jpegwriter::JpegSettings settings {.width = picture.Width(),
        .height = picture.Height(),
        .components = Components(options.colour),
        .quality = options.quality,
        .subsampled = options.subsampled,
        .scans = options.progressive ? jpegwriter::Scans::Progressive : jpegwriter::Scans::Interleaved};
    // Both four-channel kinds get the same row values below; this setting alone sets them apart.
    if (options.colour == JpegColour::Ycck)
        settings.stored = JCS_YCCK;
    return jpegwriter::WriteJpeg(settings, [&](int y, unsigned char* row) {
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t p = picture.Pixel(x, y);
            unsigned char* out = row + x * settings.components;
            switch (options.colour) {
            case JpegColour::Rgb:
                out[0] = static_cast<unsigned char>(RedOf(p));
                out[1] = static_cast<unsigned char>(GreenOf(p));
                out[2] = static_cast<unsigned char>(BlueOf(p));
                break;
            case JpegColour::Grey:
                out[0] = static_cast<unsigned char>(GreyOf(p));
                break;
            case JpegColour::Cmyk:
            case JpegColour::Ycck:
                ToInvertedCmyk(p, out);
                break;
            }
        }
    });
}

void SetPixel(Bitmap& bitmap, int x, int y, std::uint32_t colour)
{
    // Steps four bytes a pixel, so the bitmap must have 32-bit pixels and x and y must lie inside
    // it: nothing is checked here.
    std::memcpy(bitmap.ScanLine(y) + 4 * static_cast<std::size_t>(x), &colour, sizeof colour);
}

Bitmap Filled(int width, int height, std::uint32_t colour)
{
    Bitmap bitmap(width, height, Bitmap::Format::Rgb32);
    // Stops here, before the loops would write to pixels that were not allocated.
    if (bitmap.IsNull())
        throw std::runtime_error("no room for a fixture's pixels");
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            SetPixel(bitmap, x, y, colour);
    }
    return bitmap;
}

Bitmap CopyOf(const Bitmap& bitmap)
{
    if (bitmap.IsNull())
        return Bitmap();
    Bitmap copy = Filled(bitmap.Width(), bitmap.Height(), 0);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            SetPixel(copy, x, y, bitmap.Pixel(x, y));
    }
    return copy;
}

::testing::AssertionResult SamePixels(const Bitmap& a, const Bitmap& b)
{
    // Sizes are settled first, so the loops below can use a's coordinates on b.
    if (a.IsNull() != b.IsNull() || a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure()
            << (a.IsNull() ? "null " : "") << a.Width() << "x" << a.Height() << " against "
            << (b.IsNull() ? "null " : "") << b.Width() << "x" << b.Height();
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return ::testing::AssertionFailure() << "at " << x << ", " << y << ": " << std::hex
                                                     << a.Pixel(x, y) << " against " << b.Pixel(x, y);
        }
    }
    return ::testing::AssertionSuccess();
}

Bitmap Halves(int width, int height, std::uint32_t left, std::uint32_t right)
{
    Bitmap picture = Filled(width, height, right);
    for (int y = 0; y < height; ++y) {
        // An odd width gives the extra column to the right half: of 5 columns, 0 and 1 are left
        // and 2 to 4 right.
        for (int x = 0; x < width / 2; ++x)
            SetPixel(picture, x, y, left);
    }
    return picture;
}

Bitmap NoisyHalves(int width, int height)
{
    // The fixed seed repeats the same picture at each run, so a failure can be reproduced.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> strong(190, 255);
    std::uniform_int_distribution<int> weak(0, 50);
    Bitmap picture = Filled(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Three statements rather than three calls inside OpaqueRgb, because C++ leaves the
            // order of evaluating arguments open. The strong channel is at least 190 and the weak
            // ones at most 50, a gap of 140 that RedDominant and BlueDominant, which ask for more
            // than 60, accept.
            const unsigned s = static_cast<unsigned>(strong(random));
            const unsigned g = static_cast<unsigned>(weak(random));
            const unsigned w = static_cast<unsigned>(weak(random));
            SetPixel(picture, x, y, x < width / 2 ? OpaqueRgb(s, g, w) : OpaqueRgb(w, g, s));
        }
    }
    return picture;
}

// Compares channel by channel, the limit included; the top eight bits play no part.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance
        && std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

bool RedDominant(std::uint32_t p) { return RedOf(p) > BlueOf(p) + 60 && RedOf(p) > GreenOf(p) + 60; }
bool BlueDominant(std::uint32_t p) { return BlueOf(p) > RedOf(p) + 60 && BlueOf(p) > GreenOf(p) + 60; }

Bitmap Canvas(int width, int height) { return Filled(width, height, Untouched); }

bool OnlyInside(const Bitmap& canvas, const Rect& dest)
{
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (!dest.Contains(x, y) && canvas.Pixel(x, y) != Untouched)
                return false;
        }
    }
    return true;
}

// The whole of dest must lie on the canvas, since its coordinates go to Pixel as they are. An
// empty dest counts as covered.
bool Covered(const Bitmap& canvas, const Rect& dest)
{
    for (int y = dest.top; y <= dest.Bottom(); ++y) {
        for (int x = dest.left; x <= dest.Right(); ++x) {
            if (canvas.Pixel(x, y) == Untouched)
                return false;
        }
    }
    return true;
}

::testing::AssertionResult ShowsHalves(
    const Bitmap& canvas, const Rect& dest, std::uint32_t left, std::uint32_t right, int tolerance)
{
    for (int y = dest.top; y <= dest.Bottom(); ++y) {
        for (int x = dest.left; x <= dest.Right(); ++x) {
            const int column = x - dest.left;
            // Leaves out the columns around the seam, where scaling may blend the halves. For a
            // width of 73 the middle is 36: columns 0 to 33 must be left, 38 to 72 right, and 34
            // to 37 are not judged.
            const bool inLeft = column < dest.width / 2 - 2;
            const bool inRight = column > dest.width / 2 + 1;
            if ((inLeft && !Near(canvas.Pixel(x, y), left, tolerance))
                || (inRight && !Near(canvas.Pixel(x, y), right, tolerance)))
                return ::testing::AssertionFailure()
                    << "at " << x << ", " << y << ": " << std::hex << canvas.Pixel(x, y);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsNearestNeighbourCopy(
    const Bitmap& canvas, const Rect& dest, const Bitmap& decoded)
{
    const int sw = decoded.Width();
    const int sh = decoded.Height();
    for (int y = 0; y < dest.height; ++y) {
        for (int x = 0; x < dest.width; ++x) {
            const std::uint32_t drawn = canvas.Pixel(dest.left + x, dest.top + y);
            // Maps the centre of the drawn pixel, x + 1/2, into the decoded picture, with both
            // sides doubled to stay in whole numbers. With 146 decoded columns drawn on 73, x = 0
            // takes column 1 and x = 72 takes column 145.
            const int sx = (2 * x + 1) * sw / (2 * dest.width);
            const int sy = (2 * y + 1) * sh / (2 * dest.height);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    // Keeps the neighbours of an edge pixel inside the picture. The decoded
                    // picture must not be empty, as clamp needs its upper bound no lower than 0.
                    const int px = std::clamp(sx + dx, 0, sw - 1);
                    const int py = std::clamp(sy + dy, 0, sh - 1);
                    found = decoded.Pixel(px, py) == drawn;
                }
            }
            if (!found)
                return ::testing::AssertionFailure()
                    << "drawn pixel (" << x << ", " << y << ") = " << std::hex << drawn
                    << " is no decoded pixel near (" << std::dec << sx << ", " << sy << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

PictureTest::~PictureTest()
{
    // These settings are static and outlive the test, so they are put back here, whether it passed
    // or failed, before the next one starts.
    TJPEGImage::SetScreenBitsPerPixel(32);
    TJPEGImage::SetTrueColourFormat(Bitmap::Format::Rgb32);
}
