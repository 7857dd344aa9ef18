#include "TJPEGImage.h"

#include "DecodedPictureCache.h"
#include "JpegDecompressor.h"

#include <optional>
#include <utility>

namespace {
// A screen of true colour until the application has read the real one.
int screenBitsPerPixel = 32;
Bitmap::Format trueColourFormat = Bitmap::Format::Rgb32;
long decodeCount = 0;
const Bitmap noPixels;
}  // namespace

const std::uint64_t TJPEGImage::MaxPixels = JpegDecompressor::MaxPixels;

void TJPEGImage::SetScreenBitsPerPixel(int bitsPerPixel) { screenBitsPerPixel = bitsPerPixel; }
void TJPEGImage::SetTrueColourFormat(Bitmap::Format format) { trueColourFormat = format; }
long TJPEGImage::DecodeCount() { return decodeCount; }

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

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
    shared_ = false;
}

const Bitmap& TJPEGImage::Bitmap() const { return decoded_ != nullptr ? decoded_->image : noPixels; }

Bitmap* TJPEGImage::SharedScaledCopy() const { return shared_ ? &decoded_->scaled : nullptr; }

void TJPEGImage::DecodeOnce()
{
    if (decodeTried_)
        return;
    // Marked first: whatever happens, this picture is decoded only once, so
    // its file is not kept past this draw. A picture that held on to it would
    // double what a large file costs when the next one is read.
    decodeTried_ = true;
    std::vector<unsigned char> bytes = std::exchange(bytes_, {});
    const bool quantize = grayscale_ || screenBitsPerPixel <= 8;
    const Bitmap::Format layout = quantize ? Bitmap::Format::Indexed8 : trueColourFormat;
    if (cache_ != nullptr) {
        decoded_ = cache_->Find(bytes, layout);
        if (decoded_ != nullptr) {
            shared_ = true;
            return;
        }
    }
    ++decodeCount;
    // Kept when decoding fails too: the rows decoded before the error show.
    decoded_ = std::make_shared<DecodedPicture>();
    JpegDecompressor(bytes.data(), bytes.size()).Decode(decoded_->image, quantize, trueColourFormat);
    if (cache_ == nullptr)
        return;
    if (auto kept
        = cache_->Store(std::move(bytes), {width_, height_, grayscale_, progressive_}, layout, decoded_)) {
        decoded_ = std::move(kept);
        shared_ = true;
    }
}

// What a screen of few colours does to scale a deeper picture; anywhere
// else rows and columns are simply dropped or repeated.
bool TJPEGImage::ScalesSmoothly() const
{
    const int pictureBits = Bitmap().PixelFormat() == Bitmap::Format::Indexed8 ? 8 : 24;
    return screenBitsPerPixel <= 8 && screenBitsPerPixel < pictureBits;
}
