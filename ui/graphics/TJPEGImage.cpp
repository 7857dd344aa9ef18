#include "TJPEGImage.h"

#include "DecodedPictureCache.h"
#include "JpegDecompressor.h"

#include <QPainter>

#include <optional>
#include <utility>

namespace {
// A screen of true colour until the application has read the real one.
int screenBitsPerPixel = 32;
long decodeCount = 0;
}  // namespace

void TJPEGImage::SetScreenBitsPerPixel(int bitsPerPixel) { screenBitsPerPixel = bitsPerPixel; }
long TJPEGImage::DecodeCount() { return decodeCount; }

void TJPEGImage::LoadFromBytes(std::vector<unsigned char> bytes, DecodedPictureCache* cache)
{
    JpegHeader header;
    if (!bytes.empty())
        header = JpegDecompressor(bytes.data(), bytes.size()).ReadHeader();
    bytes_ = std::move(bytes);
    cache_ = cache;
    width_ = header.width;
    height_ = header.height;
    grayscale_ = header.grayscale;
    progressive_ = header.progressive;
    decodeTried_ = false;
    bitmap_ = QImage();
}

void TJPEGImage::Decode()
{
    // Marked first: whatever happens, this picture is decoded only once, so
    // its file is not kept past this draw. A picture that held on to it would
    // double what a large file costs when the next one is read.
    decodeTried_ = true;
    std::vector<unsigned char> bytes = std::exchange(bytes_, {});
    const bool quantize = grayscale_ || screenBitsPerPixel <= 8;
    if (cache_ != nullptr) {
        if (std::optional<QImage> decoded = cache_->Find(bytes, quantize)) {
            bitmap_ = *std::move(decoded);
            return;
        }
    }
    ++decodeCount;
    JpegDecompressor(bytes.data(), bytes.size()).Decode(bitmap_, quantize);
    if (cache_ != nullptr)
        cache_->Store(std::move(bytes), quantize, bitmap_);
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
