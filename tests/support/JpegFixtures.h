#pragma once

#include "Bitmap.h"
#include "JpegSegments.h"
#include "WorkDir.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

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

std::vector<unsigned char> EncodeJpeg(const QImage& picture, const JpegOptions& options = {});

// Flat left and right halves.
QImage Halves(int width, int height, QRgb left, QRgb right);
// Every pixel different: reddish on the left half, bluish on the right, so a
// copied pixel can be told from a blend of its neighbours.
QImage NoisyHalves(int width, int height);

bool Near(QRgb a, QRgb b, int tolerance);
bool RedDominant(QRgb p);
bool BlueDominant(QRgb p);

// A widget-sized surface in a colour no picture here uses, with the
// control's rectangle inside it so overdraw would show.
constexpr QRgb Untouched = 0xff00ff00;
QImage Canvas();
constexpr QRect BirdRect {10, 12, 73, 33};
bool OnlyInside(const QImage& canvas, const QRect& dest);  // nothing drawn outside dest
bool Covered(const QImage& canvas, const QRect& dest);  // every pixel of dest drawn

// Each drawn pixel equals a decoded pixel at the place nearest-neighbour
// scaling takes it from, give or take one for rounding.
::testing::AssertionResult IsNearestNeighbourCopy(
    const QImage& canvas, const QRect& dest, const Bitmap& decoded);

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
