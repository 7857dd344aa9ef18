#include "JpegFixtures.h"

#include "JpegWriter.h"
#include "TJPEGImage.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// Adobe's inverted CMYK, the inverse of R = C*K/255.
void ToInvertedCmyk(QRgb p, unsigned char* out)
{
    const int k = std::max({qRed(p), qGreen(p), qBlue(p)});
    const int channels[3] = {qRed(p), qGreen(p), qBlue(p)};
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

std::vector<unsigned char> EncodeJpeg(const QImage& picture, const JpegOptions& options)
{
    jpegwriter::JpegSettings settings {.width = picture.width(),
        .height = picture.height(),
        .components = Components(options.colour),
        .quality = options.quality,
        .subsampled = options.subsampled,
        .scans = options.progressive ? jpegwriter::Scans::Progressive : jpegwriter::Scans::Interleaved};
    if (options.colour == JpegColour::Ycck)
        settings.stored = JCS_YCCK;
    return jpegwriter::WriteJpeg(settings, [&](int y, unsigned char* row) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            unsigned char* out = row + x * settings.components;
            switch (options.colour) {
            case JpegColour::Rgb:
                out[0] = static_cast<unsigned char>(qRed(p));
                out[1] = static_cast<unsigned char>(qGreen(p));
                out[2] = static_cast<unsigned char>(qBlue(p));
                break;
            case JpegColour::Grey:
                out[0] = static_cast<unsigned char>(qGray(p));
                break;
            case JpegColour::Cmyk:
            case JpegColour::Ycck:
                ToInvertedCmyk(p, out);
                break;
            }
        }
    });
}

QImage Halves(int width, int height, QRgb left, QRgb right)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, x < width / 2 ? left : right);
    }
    return picture;
}

QImage NoisyHalves(int width, int height)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> strong(190, 255);
    std::uniform_int_distribution<int> weak(0, 50);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int s = strong(random);
            const int g = weak(random);
            const int w = weak(random);
            picture.setPixel(x, y, x < width / 2 ? qRgb(s, g, w) : qRgb(w, g, s));
        }
    }
    return picture;
}

bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool RedDominant(QRgb p) { return qRed(p) > qBlue(p) + 60 && qRed(p) > qGreen(p) + 60; }
bool BlueDominant(QRgb p) { return qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60; }

QImage Canvas()
{
    QImage canvas(100, 60, QImage::Format_RGB32);
    canvas.fill(Untouched);
    return canvas;
}

bool OnlyInside(const QImage& canvas, const QRect& dest)
{
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!dest.contains(x, y) && canvas.pixel(x, y) != Untouched)
                return false;
        }
    }
    return true;
}

bool Covered(const QImage& canvas, const QRect& dest)
{
    for (int y = dest.top(); y <= dest.bottom(); ++y) {
        for (int x = dest.left(); x <= dest.right(); ++x) {
            if (canvas.pixel(x, y) == Untouched)
                return false;
        }
    }
    return true;
}

::testing::AssertionResult IsNearestNeighbourCopy(
    const QImage& canvas, const QRect& dest, const Bitmap& decoded)
{
    const int sw = decoded.Width();
    const int sh = decoded.Height();
    for (int y = 0; y < dest.height(); ++y) {
        for (int x = 0; x < dest.width(); ++x) {
            const QRgb drawn = canvas.pixel(dest.x() + x, dest.y() + y);
            const int sx = (2 * x + 1) * sw / (2 * dest.width());
            const int sy = (2 * y + 1) * sh / (2 * dest.height());
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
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

PictureTest::~PictureTest() { TJPEGImage::SetScreenBitsPerPixel(32); }
