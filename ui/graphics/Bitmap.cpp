#include "Bitmap.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

Bitmap::Bitmap(int width, int height, Format format)
{
    if (width <= 0 || height <= 0)
        return;
    const auto columns = static_cast<std::size_t>(width);
    const std::size_t bytesPerLine = format == Format::Rgb32 ? 4 * columns : (columns + 3) / 4 * 4;
    if (bytesPerLine > std::numeric_limits<std::size_t>::max() / static_cast<std::size_t>(height))
        return;
    // Not cleared: the decoder writes every row, or clears those it could not.
    pixels_.reset(new (std::nothrow) unsigned char[bytesPerLine * static_cast<std::size_t>(height)]);
    if (pixels_ == nullptr)
        return;
    width_ = width;
    height_ = height;
    bytesPerLine_ = bytesPerLine;
    format_ = format;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      bytesPerLine_(std::exchange(other.bytesPerLine_, 0)),
      format_(std::exchange(other.format_, Format::Rgb32)),
      pixels_(std::move(other.pixels_)),
      colorTable_(std::exchange(other.colorTable_, {}))
{
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bytesPerLine_ = std::exchange(other.bytesPerLine_, 0);
        format_ = std::exchange(other.format_, Format::Rgb32);
        pixels_ = std::move(other.pixels_);
        colorTable_ = std::exchange(other.colorTable_, {});
    }
    return *this;
}

std::uint32_t Bitmap::Pixel(int x, int y) const
{
    const unsigned char* line = ScanLine(y);
    if (format_ == Format::Indexed8) {
        const unsigned char index = line[x];
        return index < colorTable_.size() ? colorTable_[index] : 0;
    }
    std::uint32_t pixel;
    std::memcpy(&pixel, line + 4 * static_cast<std::size_t>(x), sizeof pixel);
    return pixel;
}
