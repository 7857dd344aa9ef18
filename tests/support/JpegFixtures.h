#pragma once

#include "Bitmap.h"
#include "JpegSegments.h"
#include "WorkDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Small JPEG files made by the tests themselves, with libjpeg's compressor,
// so every kind the decoder must meet (progressive, greyscale, CMYK) is at hand.
enum class JpegColour { Rgb, Grey, Cmyk, Ycck };

struct JpegOptions {
    JpegColour colour = JpegColour::Rgb;
    bool progressive = false;
    bool subsampled = false;  // 2x2 chroma, as the stored pictures are
    int quality = 100;
};

std::vector<unsigned char> EncodeJpeg(const Bitmap& picture, const JpegOptions& options = {});

// A colour's channels as 0xffRRGGBB holds them, and the grey it makes,
// weighted as the eye sees the three.
constexpr int RedOf(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xffu); }
constexpr int GreenOf(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xffu); }
constexpr int BlueOf(std::uint32_t p) { return static_cast<int>(p & 0xffu); }
constexpr int GreyOf(std::uint32_t p) { return (RedOf(p) * 11 + GreenOf(p) * 16 + BlueOf(p) * 5) / 32; }

// 32-bit pixels, one colour all over.
Bitmap Filled(int width, int height, std::uint32_t colour);
void SetPixel(Bitmap& bitmap, int x, int y, std::uint32_t colour);  // a 32-bit one
// The same colours in 32-bit pixels, whatever the format; null stays null.
Bitmap CopyOf(const Bitmap& bitmap);
// Same size and the same colour at every pixel, whatever the formats.
::testing::AssertionResult SamePixels(const Bitmap& a, const Bitmap& b);

// Flat left and right halves.
Bitmap Halves(int width, int height, std::uint32_t left, std::uint32_t right);
// Every pixel different: reddish on the left half, bluish on the right, so a
// copied pixel can be told from a blend of its neighbours.
Bitmap NoisyHalves(int width, int height);

bool Near(std::uint32_t a, std::uint32_t b, int tolerance);
bool RedDominant(std::uint32_t p);
bool BlueDominant(std::uint32_t p);

// Whole pixels from left, top, width by height.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int Right() const { return left + width - 1; }
    constexpr int Bottom() const { return top + height - 1; }
    constexpr int CenterY() const { return top + (height - 1) / 2; }
    constexpr bool Contains(int x, int y) const
    {
        return x >= left && x <= Right() && y >= top && y <= Bottom();
    }
    constexpr Rect Translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
};

// A widget-sized surface in a colour no picture here uses, with the
// control's rectangle inside it so overdraw would show.
constexpr std::uint32_t Untouched = 0xff00ff00;
Bitmap Canvas(int width = 100, int height = 60);
constexpr Rect BirdRect {10, 12, 73, 33};
bool OnlyInside(const Bitmap& canvas, const Rect& dest);  // nothing drawn outside dest
bool Covered(const Bitmap& canvas, const Rect& dest);  // every pixel of dest drawn

// Columns well inside each half of dest show that half's colour.
::testing::AssertionResult ShowsHalves(
    const Bitmap& canvas, const Rect& dest, std::uint32_t left, std::uint32_t right, int tolerance);

// Each drawn pixel equals a decoded pixel at the place nearest-neighbour
// scaling takes it from, give or take one for rounding.
::testing::AssertionResult IsNearestNeighbourCopy(
    const Bitmap& canvas, const Rect& dest, const Bitmap& decoded);

// Names the cases of a table by their name field.
struct ByName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& test) const
    {
        return test.param.name;
    }
};

// Each test runs in a fresh, empty working directory, at the default
// screen depth.
class PictureTest : public ::testing::Test {
protected:
    ~PictureTest() override;

private:
    ScopedWorkDir dir_ {ScopedWorkDir::Frames::None};
};
