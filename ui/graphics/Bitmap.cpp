/*
 * Keeps a picture's pixels in one heap block and converts them between three layouts: one-byte
 * palette indices, native 32-bit words, and red, green, blue, alpha bytes. Pixel and StorePixel
 * read and write single pixels as 0xAARRGGBB values whatever the byte layout, while CopyRgba turns
 * whole rows into opaque RGBA bytes. Indexed pixels get their colour from the bitmap's colour
 * table at the time of reading.
 */
#include "Bitmap.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

Bitmap::Bitmap(int width, int height, Format format)
{
    // Each early return comes before the members are set, so a bad size or a failed allocation
    // never leaves dimensions without pixels behind them.
    if (width <= 0 || height <= 0)
        return;
    const auto columns = static_cast<std::size_t>(width);
    // Indexed rows are padded to a multiple of four bytes: a width of 5 takes (5 + 3) / 4 * 4 = 8
    // bytes, against 20 in the four-byte formats.
    const std::size_t bytesPerLine = format == Format::Indexed8 ? (columns + 3) / 4 * 4 : 4 * columns;
    // Dividing the limit by the height tests the product below without overflowing in the test
    // itself.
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

// The source's size goes to zero along with its pixels, so it can't describe memory it has given
// up.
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
        // An index past the end of the table reads as 0, which has zero alpha too.
        return index < colorTable_.size() ? colorTable_[index] : 0;
    }
    const unsigned char* at = line + 4 * static_cast<std::size_t>(x);
    if (format_ == Format::RgbaBytes)
        return std::uint32_t {at[3]} << 24 | std::uint32_t {at[0]} << 16 | std::uint32_t {at[1]} << 8 | at[2];
    std::uint32_t pixel;
    std::memcpy(&pixel, at, sizeof pixel);
    return pixel;
}

void StorePixel(unsigned char* at, Bitmap::Format format, std::uint32_t pixel)
{
    // Only for the four-byte formats: with Indexed8 the else branch would write over four
    // neighbouring pixels.
    if (format == Bitmap::Format::RgbaBytes) {
        const unsigned char bytes[4]
            = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                static_cast<unsigned char>(pixel), static_cast<unsigned char>(pixel >> 24)};
        std::memcpy(at, bytes, sizeof bytes);
    } else {
        std::memcpy(at, &pixel, sizeof pixel);
    }
}

namespace {

// 0xffRRGGBB as the word whose bytes in memory are red, green, blue, alpha.
constexpr std::uint32_t RgbaWord(std::uint32_t pixel)
{
    const std::uint32_t red = pixel >> 16 & 0xffu;
    const std::uint32_t green = pixel >> 8 & 0xffu;
    const std::uint32_t blue = pixel & 0xffu;
    // The incoming alpha is dropped for 0xff. On a little-endian machine 0xff102030 becomes
    // 0xff302010, which lies in memory as 10 20 30 ff.
    if constexpr (std::endian::native == std::endian::little)
        return 0xff000000u | blue << 16 | green << 8 | red;
    else
        return red << 24 | green << 16 | blue << 8 | 0xffu;
}

}  // namespace

// A word a pixel, with no branch inside a row: the whole landscape passes
// here before the page's first frame.
void CopyRgba(const Bitmap& bitmap, int width, int height, std::vector<unsigned char>& rgba)
{
    // Neither width nor height is checked against the bitmap, so the caller must not ask for more
    // than it holds.
    const auto columns = static_cast<std::size_t>(width);
    rgba.resize(columns * static_cast<std::size_t>(height) * 4);
    unsigned char* out = rgba.data();
    if (bitmap.PixelFormat() == Bitmap::Format::Indexed8) {
        // With all 256 entries filled, any index byte can be looked up untested; those beyond the
        // table come out opaque black.
        std::array<std::uint32_t, 256> words {};
        const std::vector<std::uint32_t>& table = bitmap.ColorTable();
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = RgbaWord(i < table.size() ? table[i] : 0);
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = bitmap.ScanLine(y);
            for (std::size_t x = 0; x < columns; ++x, out += 4)
                std::memcpy(out, &words[row[x]], 4);
        }
        return;
    }
    if (bitmap.PixelFormat() == Bitmap::Format::RgbaBytes) {
        for (int y = 0; y < height; ++y, out += 4 * columns)
            std::memcpy(out, bitmap.ScanLine(y), 4 * columns);
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 0xff;
        return;
    }
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bitmap.ScanLine(y);
        for (std::size_t x = 0; x < columns; ++x, out += 4) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            const std::uint32_t word = RgbaWord(pixel);
            std::memcpy(out, &word, 4);
        }
    }
}
