/*
 * Turns settings and a row callback into the bytes of a JPEG file, using libjpeg's compressor with
 * a memory destination. Compressor owns the libjpeg state, the output buffer and the scan script,
 * and releases them on every way out, including a callback that throws. WriteJpeg configures it,
 * feeds it row by row and copies the result. The order of the settings matters, since some libjpeg
 * calls overwrite what earlier ones set.
 */
#include "JpegWriter.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace jpegwriter {

namespace {

// One compression into memory; the buffer is libjpeg's, freed with free().
class Compressor {
public:
    explicit Compressor(int components)
    {
        // Checked before libjpeg allocates anything, because the destructor does not run when a
        // constructor throws. It also keeps the index into Input in range: 3 components pick
        // Input[2], JCS_RGB.
        if (components < 1 || components > 4)
            throw std::invalid_argument("JPEG files of " + std::to_string(components) + " components");
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        // libjpeg keeps the addresses of buffer and size and fills them in later, which is why a
        // Compressor must not be copied.
        jpeg_mem_dest(&cinfo, &buffer, &size);
        static constexpr J_COLOR_SPACE Input[] = {JCS_GRAYSCALE, JCS_UNKNOWN, JCS_RGB, JCS_CMYK};
        cinfo.input_components = components;
        cinfo.in_color_space = Input[components - 1];
        jpeg_set_defaults(&cinfo);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Meaningful only after jpeg_finish_compress or jpeg_write_tables, which store the final
    // buffer and size.
    std::vector<unsigned char> Bytes() const { return {buffer, buffer + size}; }

    jpeg_compress_struct cinfo {};
    // Must outlive the compression: libjpeg reads it scan by scan.
    std::vector<jpeg_scan_info> scanScript;

private:
    jpeg_error_mgr errors {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

void OneScanPerComponent(Compressor& c)
{
    // Each scan holds one component with all coefficients, 0 to 63, at full precision, which keeps
    // the file sequential.
    for (int i = 0; i < c.cinfo.num_components; ++i)
        c.scanScript.push_back(jpeg_scan_info {1, {i, 0, 0, 0}, 0, 63, 0, 0});
    // Taken after the last push_back, since a growing vector moves its elements.
    c.cinfo.scan_info = c.scanScript.data();
    c.cinfo.num_scans = c.cinfo.num_components;
}

}  // namespace

std::vector<unsigned char> WriteJpeg(const JpegSettings& settings, const RowWriter& rows)
{
    Compressor c(settings.components);
    jpeg_compress_struct& cinfo = c.cinfo;
    cinfo.image_width = static_cast<JDIMENSION>(settings.width);
    cinfo.image_height = static_cast<JDIMENSION>(settings.height);
    // Resets the component list and its sampling factors, so it has to precede the sampling loop
    // and the scan scripts, which rely on the component count.
    if (settings.stored)
        jpeg_set_colorspace(&cinfo, *settings.stored);
    jpeg_set_quality(&cinfo, settings.quality, TRUE);
    if (!settings.subsampled) {
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    }
    switch (settings.scans) {
    case Scans::Interleaved:
        break;
    case Scans::OnePerComponent:
        OneScanPerComponent(c);
        break;
    case Scans::Progressive:
        jpeg_simple_progression(&cinfo);
        break;
    }
    cinfo.arith_code = settings.arithmetic ? TRUE : FALSE;
    cinfo.restart_interval = settings.restartInterval;
    if (settings.tune)
        settings.tune(cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    if (settings.markers)
        settings.markers(cinfo);
    std::vector<unsigned char> row(static_cast<std::size_t>(settings.width * settings.components));
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and numbers the row
    // asked for.
    while (cinfo.next_scanline < cinfo.image_height) {
        rows(static_cast<int>(cinfo.next_scanline), row.data());
        JSAMPROW one[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, one, 1);
    }
    jpeg_finish_compress(&cinfo);
    return c.Bytes();
}

std::vector<unsigned char> WriteJpegTables(int components)
{
    Compressor c(components);
    jpeg_write_tables(&c.cinfo);
    return c.Bytes();
}

}  // namespace jpegwriter
