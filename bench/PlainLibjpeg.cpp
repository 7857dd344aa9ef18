/*
 * Carries one JPEG from disk to window pixels in three calls: its bytes, then packed rows, then a
 * scaled copy. Nothing is kept between calls; the caller's rgb buffer is refilled for each frame,
 * so its memory can be reused.
 */
#include "PlainLibjpeg.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace bench {

std::vector<unsigned char> ReadFile(const std::string& name)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
    if (!file)
        throw std::runtime_error("cannot open " + name);
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    // A count of zero ends the loop, so an empty file gives an empty vector.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
}

void DecodePlain(
    const std::vector<unsigned char>& jpeg, std::vector<unsigned char>& rgb, int& width, int& height)
{
    jpeg_decompress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    // libjpeg reads from this memory without copying it, so jpeg must stay unchanged until
    // decoding ends.
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    // The game's decoding method, so the floor differs only in the overhead.
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    // The output sizes are final only after jpeg_start_decompress.
    const std::size_t stride = cinfo.output_width * static_cast<std::size_t>(cinfo.output_components);
    rgb.resize(stride * cinfo.output_height);
    // jpeg_read_scanlines itself advances output_scanline.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void ScaleNearest(
    const std::vector<unsigned char>& rgb, int width, int height, QImage& window, const QRect& dest)
{
    for (int y = 0; y < dest.height(); ++y) {
        // Multiplying first keeps the precision: from 70 rows to 33, y = 1 takes row 2 and y = 32
        // row 67.
        const unsigned char* source = rgb.data() + std::size_t(y * height / dest.height()) * width * 3;
        // Nothing is clipped, so dest must lie inside the window.
        auto* target = reinterpret_cast<std::uint32_t*>(window.scanLine(dest.y() + y)) + dest.x();
        for (int x = 0; x < dest.width(); ++x) {
            const unsigned char* p = source + (x * width / dest.width()) * 3;
            target[x] = 0xff000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
    }
}

}  // namespace bench
