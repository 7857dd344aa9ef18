#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// An opaque colour as a 32-bit pixel holds it: 0xffRRGGBB.
constexpr std::uint32_t OpaqueRgb(unsigned red, unsigned green, unsigned blue)
{
    return 0xff000000u | (red & 0xffu) << 16 | (green & 0xffu) << 8 | (blue & 0xffu);
}

// Decoded pixels, laid out the way the screen's drawing takes them without a
// conversion: rows from the top, each BytesPerLine() long, a multiple of
// four bytes, in one block that stays where it is as long as the bitmap.
// Move-only: a picture's pixels are shared by pointing at them, never copied.
class Bitmap {
public:
    enum class Format {
        Rgb32,  // a 32-bit word a pixel, 0xffRRGGBB in the machine's byte order
        Indexed8,  // a byte a pixel, the index of its colour in ColorTable()
        RgbaBytes,  // four bytes a pixel, red, green, blue and 255, as a web canvas takes them
    };

    Bitmap() = default;
    // Room for width by height pixels, their values undefined; null when
    // either side is not positive or the memory cannot be had.
    Bitmap(int width, int height, Format format);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap() = default;

    bool IsNull() const { return pixels_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t BytesPerLine() const { return bytesPerLine_; }
    Format PixelFormat() const { return format_; }

    unsigned char* Bits() { return pixels_.get(); }
    const unsigned char* Bits() const { return pixels_.get(); }
    unsigned char* ScanLine(int y) { return pixels_.get() + static_cast<std::size_t>(y) * bytesPerLine_; }
    const unsigned char* ScanLine(int y) const
    {
        return pixels_.get() + static_cast<std::size_t>(y) * bytesPerLine_;
    }

    // An indexed bitmap's colours, 0xffRRGGBB each; empty for 32-bit pixels.
    const std::vector<std::uint32_t>& ColorTable() const { return colorTable_; }
    void SetColorTable(std::vector<std::uint32_t> colours) { colorTable_ = std::move(colours); }

    // The colour at x, y (inside the bitmap) as 0xffRRGGBB in any format;
    // 0 for an index past the colour table.
    std::uint32_t Pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::size_t bytesPerLine_ = 0;
    Format format_ = Format::Rgb32;
    std::unique_ptr<unsigned char[]> pixels_;
    std::vector<std::uint32_t> colorTable_;
};

// Writes pixel, 0xAARRGGBB, at the place of one pixel of a 32-bit format.
void StorePixel(unsigned char* at, Bitmap::Format format, std::uint32_t pixel);

// The top-left width by height pixels (inside the bitmap) as a web canvas
// takes them: bytes red, green, blue and alpha, opaque, rows one after the
// other. An index past the colour table gives black.
void CopyRgba(const Bitmap& bitmap, int width, int height, std::vector<unsigned char>& rgba);
