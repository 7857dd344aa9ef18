#include "TJPEGImage.h"

#include "JpegDecompressor.h"

#include <QPainter>

#include <utility>

namespace {
// A screen of true colour until the application has read the real one.
int screenBitsPerPixel = 32;
long decodeCount = 0;
}  // namespace

void TJPEGImage::SetScreenBitsPerPixel(int bitsPerPixel) { screenBitsPerPixel = bitsPerPixel; }
long TJPEGImage::DecodeCount() { return decodeCount; }

void TJPEGImage::LoadFromBytes(std::vector<unsigned char> bytes)
{
    JpegHeader header;
    if (!bytes.empty())
        header = JpegDecompressor(bytes.data(), bytes.size()).ReadHeader();
    bytes_ = std::move(bytes);
    width_ = header.width;
    height_ = header.height;
    grayscale_ = header.grayscale;
    progressive_ = header.progressive;
    decodeTried_ = false;
    bitmap_ = QImage();
}

void TJPEGImage::Decode()
{
    // Marked first: whatever happens, this picture is decoded only once.
    decodeTried_ = true;
    ++decodeCount;
    JpegDecompressor decompressor(bytes_.data(), bytes_.size());
    decompressor.Decode(bitmap_, grayscale_ || screenBitsPerPixel <= 8);
}

// What a screen of few colours does to scale a deeper picture; anywhere
// else rows and columns are simply dropped or repeated.
bool TJPEGImage::ScalesSmoothly() const
{
    const int pictureBits = bitmap_.format() == QImage::Format_Indexed8 ? 8 : 24;
    return screenBitsPerPixel <= 8 && screenBitsPerPixel < pictureBits;
}

void TJPEGImage::Draw(QPainter& painter, const QRect& dest)
{
    if (!decodeTried_)
        Decode();
    if (bitmap_.isNull())
        return;
    const bool smooth = ScalesSmoothly();
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(dest, bitmap_);
    if (smooth != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}
