#include "TJPEGImage.h"

#include "DecodedPictureCache.h"
#include "JpegDecompressor.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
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
    if (const auto known = cache != nullptr ? cache->FindHeader(bytes) : std::nullopt)
        header = *known;
    else if (!bytes.empty())
        header = JpegDecompressor(bytes.data(), bytes.size()).ReadHeader();
    bytes_ = std::move(bytes);
    cache_ = cache;
    width_ = header.width;
    height_ = header.height;
    grayscale_ = header.grayscale;
    progressive_ = header.progressive;
    decodeTried_ = false;
    decoded_ = nullptr;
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
        decoded_ = cache_->Find(bytes, quantize);
        if (decoded_ != nullptr) {
            bitmap_ = decoded_->image;
            return;
        }
    }
    ++decodeCount;
    JpegDecompressor(bytes.data(), bytes.size()).Decode(bitmap_, quantize);
    if (cache_ != nullptr)
        decoded_
            = cache_->Store(std::move(bytes), {width_, height_, grayscale_, progressive_}, quantize, bitmap_);
}

// What a screen of few colours does to scale a deeper picture; anywhere
// else rows and columns are simply dropped or repeated.
bool TJPEGImage::ScalesSmoothly() const
{
    const int pictureBits = bitmap_.format() == QImage::Format_Indexed8 ? 8 : 24;
    return screenBitsPerPixel <= 8 && screenBitsPerPixel < pictureBits;
}

// A frame comes back at every few steps, and scaling it to the bird's size
// costs more than the rest of drawing it; so pixels shared through the cache
// are scaled once, by the same drawing as below into a copy, and the copy is
// drawn as it is. Only where the painter neither scales nor moves by part of
// a pixel: the copy's pixels then land where the scaled ones would.
bool TJPEGImage::DrawScaledCopy(QPainter& painter, const QRect& dest)
{
    const QTransform& device = painter.deviceTransform();
    if (decoded_ == nullptr || dest.isEmpty() || dest.size() == bitmap_.size()
        || std::uint64_t(dest.width()) * std::uint64_t(dest.height()) > JpegDecompressor::MaxPixels
        || device.type() > QTransform::TxTranslate || device.dx() != std::round(device.dx())
        || device.dy() != std::round(device.dy()))
        return false;
    QImage& scaled = decoded_->scaled;
    if (scaled.size() != dest.size()) {
        QImage copy(dest.size(), QImage::Format_RGB32);
        QPainter copyPainter(&copy);
        copyPainter.drawImage(QRect(QPoint(0, 0), dest.size()), bitmap_);
        copyPainter.end();
        scaled = std::move(copy);
    }
    painter.drawImage(dest.topLeft(), scaled);
    return true;
}

void TJPEGImage::Draw(QPainter& painter, const QRect& dest)
{
    if (!decodeTried_)
        Decode();
    if (bitmap_.isNull())
        return;
    const bool smooth = ScalesSmoothly();
    if (!smooth && DrawScaledCopy(painter, dest))
        return;
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(dest, bitmap_);
    if (smooth != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}
