#include "JpegDecompressor.h"

#include "Exceptions.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include <jerror.h>

namespace {

// Only a format of four bytes a pixel takes libjpeg's 32-bit rows.
constexpr Bitmap::Format FourBytes(Bitmap::Format format)
{
    return format == Bitmap::Format::Indexed8 ? Bitmap::Format::Rgb32 : format;
}

// Straight into a 32-bit bitmap row: 0xffRRGGBB in native byte order, or
// bytes red, green, blue and 255.
constexpr J_COLOR_SPACE ColorSpaceOf(Bitmap::Format format)
{
    if (format == Bitmap::Format::RgbaBytes)
        return JCS_EXT_RGBX;
    return std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
}

// Adobe writes CMYK inverted (255 means no ink), so each primary is its
// inverted ink scaled by the inverted black. The row holds four bytes per
// pixel, as many as a 32-bit pixel, so it converts in place.
void AdobeCmykToRgb(unsigned char* row, JDIMENSION width, Bitmap::Format format)
{
    for (JDIMENSION x = 0; x < width; ++x) {
        unsigned char* p = row + 4 * x;
        const unsigned k = p[3];
        StorePixel(
            p, format, OpaqueRgb((p[0] * k + 127) / 255, (p[1] * k + 127) / 255, (p[2] * k + 127) / 255));
    }
}

// libjpeg's colour map, grey or RGB, as a bitmap's colour table.
std::vector<std::uint32_t> Palette(const jpeg_decompress_struct& cinfo)
{
    const bool grey = cinfo.out_color_components == 1;
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(cinfo.actual_number_of_colors));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const unsigned r = cinfo.colormap[0][i];
        colours[i] = grey ? OpaqueRgb(r, r, r) : OpaqueRgb(r, cinfo.colormap[1][i], cinfo.colormap[2][i]);
    }
    return colours;
}

}  // namespace

JpegDecompressor::JpegDecompressor(const unsigned char* data, std::size_t size) : data_(data), size_(size)
{
    cinfo_.err = jpeg_std_error(&errors_.pub);
    errors_.pub.error_exit = ErrorExit;
    errors_.pub.emit_message = EmitMessage;
    errors_.pub.output_message = OutputMessage;
    if (setjmp(errors_.jump)) {
        const int code = errors_.pub.msg_code;
        jpeg_destroy_decompress(&cinfo_);
        throw EJPEG(code);
    }
    jpeg_create_decompress(&cinfo_);
    // libjpeg calls it before each part of the input it takes in, so a scan
    // over the limit is refused before any of its data is decoded.
    progress_.progress_monitor = CheckScanCount;
    cinfo_.progress = &progress_;
}

JpegDecompressor::~JpegDecompressor() { jpeg_destroy_decompress(&cinfo_); }

void JpegDecompressor::ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (premature end of data, corrupt entropy data) must not stop a
// picture: libjpeg then shows its best effort.
void JpegDecompressor::EmitMessage(j_common_ptr, int) {}
void JpegDecompressor::OutputMessage(j_common_ptr) {}

void JpegDecompressor::CheckScanCount(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    // libjpeg has no code of its own for too many scans (its tools stop with
    // a text of their own); this one says it refuses the file's sequence of
    // scans, and its parameter is the number of the scan refused.
    if (scan > MaxScans)
        ERREXIT1(cinfo, JERR_BAD_SCAN_SCRIPT, scan);
}

void JpegDecompressor::StartReading()
{
    // Inside the caller's setjmp scope: zero bytes are an error raised here.
    jpeg_mem_src(&cinfo_, data_, static_cast<unsigned long>(size_));
    jpeg_read_header(&cinfo_, TRUE);
}

JpegHeader JpegDecompressor::ReadHeader()
{
    if (setjmp(errors_.jump))
        throw EJPEG(errors_.pub.msg_code);
    StartReading();
    JpegHeader header;
    header.width = static_cast<int>(cinfo_.image_width);
    header.height = static_cast<int>(cinfo_.image_height);
    header.grayscale = cinfo_.jpeg_color_space == JCS_GRAYSCALE;
    header.progressive = jpeg_has_multiple_scans(&cinfo_);
    return header;
}

void JpegDecompressor::Decode(Bitmap& image, bool quantize, Bitmap::Format trueColour)
{
    image = Bitmap();
    if (setjmp(errors_.jump)) {
        ClearRowsNotDecoded(image);
        throw EJPEG(errors_.pub.msg_code);
    }
    StartReading();
    cinfo_.scale_num = 1;
    cinfo_.scale_denom = 1;
    cinfo_.dct_method = JDCT_FLOAT;
    cinfo_.do_block_smoothing = TRUE;
    cinfo_.buffered_image = FALSE;

    // libjpeg hands four-component pictures out as CMYK only; its
    // quantisers want three components or one, so these are never quantised.
    const bool adobeCmyk = cinfo_.jpeg_color_space == JCS_CMYK || cinfo_.jpeg_color_space == JCS_YCCK;
    const bool quantized = quantize && !adobeCmyk;
    if (adobeCmyk) {
        cinfo_.out_color_space = JCS_CMYK;
    } else if (quantized) {
        cinfo_.quantize_colors = TRUE;
        cinfo_.desired_number_of_colors = QuantizedColours;
    } else {
        cinfo_.out_color_space = ColorSpaceOf(trueColour);
    }

    // Before jpeg_start_decompress: for a progressive file it allocates
    // coefficient memory for the whole picture.
    if (std::uint64_t {cinfo_.image_width} * cinfo_.image_height > MaxPixels)
        ERREXIT1(&cinfo_, JERR_OUT_OF_MEMORY, 0);
    jpeg_start_decompress(&cinfo_);

    // Each row below takes exactly this many bytes per pixel.
    if (cinfo_.output_components != (quantized ? 1 : 4))
        ERREXIT(&cinfo_, JERR_CONVERSION_NOTIMPL);
    // The palette comes from a grey or an RGB colour map; libjpeg also
    // quantises a two-component file, whose map has neither.
    if (quantized && cinfo_.out_color_components != 1 && cinfo_.out_color_components != 3)
        ERREXIT(&cinfo_, JERR_CONVERSION_NOTIMPL);
    // Temporaries only: no object of this frame that needs destroying may be
    // alive when libjpeg jumps back to the setjmp above.
    image = Bitmap(static_cast<int>(cinfo_.output_width), static_cast<int>(cinfo_.output_height),
        quantized ? Bitmap::Format::Indexed8 : FourBytes(trueColour));
    if (image.IsNull())
        ERREXIT1(&cinfo_, JERR_OUT_OF_MEMORY, 0);
    if (quantized)
        image.SetColorTable(Palette(cinfo_));
    ReadScanlines(image, adobeCmyk);
    jpeg_finish_decompress(&cinfo_);
}

void JpegDecompressor::ReadScanlines(Bitmap& image, bool adobeCmyk)
{
    constexpr JDIMENSION Batch = 16;
    JSAMPROW rows[Batch];
    unsigned char* const bits = image.Bits();
    const std::size_t stride = image.BytesPerLine();
    while (cinfo_.output_scanline < cinfo_.output_height) {
        const JDIMENSION first = cinfo_.output_scanline;
        const JDIMENSION count = std::min(Batch, cinfo_.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = bits + (first + i) * stride;
        const JDIMENSION read = jpeg_read_scanlines(&cinfo_, rows, count);
        if (read == 0)
            break;  // cannot happen with an in-memory source; finish reports it
        if (adobeCmyk) {
            for (JDIMENSION i = 0; i < read; ++i)
                AdobeCmykToRgb(rows[i], cinfo_.output_width, image.PixelFormat());
        }
    }
}

void JpegDecompressor::ClearRowsNotDecoded(Bitmap& image) const
{
    if (image.IsNull())
        return;
    constexpr std::uint32_t Black = OpaqueRgb(0, 0, 0);
    for (int y = static_cast<int>(cinfo_.output_scanline); y < image.Height(); ++y) {
        unsigned char* line = image.ScanLine(y);
        if (image.PixelFormat() != Bitmap::Format::Indexed8) {
            for (int x = 0; x < image.Width(); ++x)
                StorePixel(line + 4 * static_cast<std::size_t>(x), image.PixelFormat(), Black);
        } else {
            std::memset(line, 0, image.BytesPerLine());
        }
    }
}
