#include "WorstJpegs.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

namespace {

constexpr std::size_t MaxFileBytes = 1 << 20;

struct Kind {
    std::string name;
    int components = 3;  // 1 grey, 3 YCbCr, 4 Adobe CMYK
    bool subsampled = false;  // 2x2 chroma; otherwise every component at full size, most blocks
    bool progressive = false;
    bool separateScans = false;  // sequential, one scan per component
    bool arithmetic = false;
    int restartInterval = 0;
};

// A smooth diagonal ramp: few AC coefficients, so progressive AC scans are
// mostly end-of-band runs and a megabyte holds as many scans as possible.
unsigned char Sample(int x, int y, int c) { return static_cast<unsigned char>((x + y + 40 * c) / 16 % 256); }

std::vector<unsigned char> Encode(const Kind& kind, int width, int height)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);  // a file it cannot write is a broken maker: exit
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kind.components;
    cinfo.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : kind.components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    if (!kind.subsampled) {
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    }
    static jpeg_scan_info separate[4];
    if (kind.separateScans) {
        for (int i = 0; i < cinfo.num_components; ++i)
            separate[i] = jpeg_scan_info {1, {i, 0, 0, 0}, 0, 63, 0, 0};
        cinfo.scan_info = separate;
        cinfo.num_scans = cinfo.num_components;
    }
    if (kind.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = kind.arithmetic ? TRUE : FALSE;
    cinfo.restart_interval = static_cast<unsigned>(kind.restartInterval);

    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width * kind.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < kind.components; ++c)
                row[static_cast<std::size_t>(x * kind.components + c)] = Sample(x, y, c);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// One scan: its SOS segment and its entropy-coded data, restarts included.
struct Scan {
    std::size_t begin;
    std::size_t end;
};

std::vector<Scan> Scans(const std::vector<unsigned char>& jpeg)
{
    std::vector<Scan> scans;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xD9) {
        const std::size_t length = std::size_t {jpeg[at + 2]} << 8 | jpeg[at + 3];
        std::size_t next = at + 2 + length;
        if (jpeg[at + 1] == 0xDA) {
            while (next + 1 < jpeg.size()
                && !(jpeg[next] == 0xFF && jpeg[next + 1] != 0x00
                    && (jpeg[next + 1] < 0xD0 || jpeg[next + 1] > 0xD7)))
                ++next;
            scans.push_back({at, next});
        }
        at = next;
    }
    return scans;
}

// The file with scan k written copies times in a row.
std::vector<unsigned char> Repeated(
    const std::vector<unsigned char>& jpeg, const Scan& scan, std::size_t copies)
{
    std::vector<unsigned char> out(jpeg.begin(), jpeg.begin() + static_cast<long>(scan.begin));
    for (std::size_t i = 0; i < copies; ++i)
        out.insert(out.end(), jpeg.begin() + static_cast<long>(scan.begin),
            jpeg.begin() + static_cast<long>(scan.end));
    out.insert(out.end(), jpeg.begin() + static_cast<long>(scan.end), jpeg.end());
    return out;
}

}  // namespace

std::vector<WorstJpeg> WorstJpegs(int width, int height, int scans)
{
    const std::vector<Kind> kinds = {
        {.name = "colour"},
        {.name = "colour-420", .subsampled = true},
        {.name = "grey", .components = 1},
        {.name = "cmyk", .components = 4},
        {.name = "colour-arith", .arithmetic = true},
        {.name = "colour-restart", .restartInterval = 1},
        {.name = "colour-progressive", .progressive = true},
        {.name = "colour-progressive-arith", .progressive = true, .arithmetic = true},
        {.name = "colour-progressive-restart", .progressive = true, .restartInterval = 1},
        {.name = "colour-progressive-arith-restart",
            .progressive = true,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "grey-progressive-arith-restart",
            .components = 1,
            .progressive = true,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "cmyk-progressive-arith-restart",
            .components = 4,
            .progressive = true,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "cmyk-separate-arith-restart",
            .components = 4,
            .separateScans = true,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "grey-progressive", .components = 1, .progressive = true},
        {.name = "grey-progressive-arith", .components = 1, .progressive = true, .arithmetic = true},
        {.name = "cmyk-progressive", .components = 4, .progressive = true},
        {.name = "cmyk-progressive-arith", .components = 4, .progressive = true, .arithmetic = true},
        {.name = "colour-separate", .separateScans = true},
        {.name = "colour-separate-arith", .separateScans = true, .arithmetic = true},
        {.name = "cmyk-separate", .components = 4, .separateScans = true},
        {.name = "cmyk-separate-arith", .components = 4, .separateScans = true, .arithmetic = true},
    };
    std::vector<WorstJpeg> files;
    for (const Kind& kind : kinds) {
        const std::vector<unsigned char> jpeg = Encode(kind, width, height);
        if (jpeg.size() > MaxFileBytes) {
            std::fprintf(
                stderr, "%s left out: over a megabyte before any scan is repeated\n", kind.name.c_str());
            continue;
        }
        const std::vector<Scan> found = Scans(jpeg);
        if (found.size() == 1) {
            files.push_back({kind.name, jpeg});
            continue;
        }
        for (std::size_t k = 0; k < found.size(); ++k) {
            const std::size_t scanBytes = found[k].end - found[k].begin;
            const std::size_t room = (MaxFileBytes - jpeg.size()) / scanBytes + 1;  // copies that fit
            const std::size_t atLimit = static_cast<std::size_t>(scans) + 1 - found.size();
            const std::string name = kind.name + "-scan" + std::to_string(k);
            const std::size_t copies = std::min(atLimit, room);
            files.push_back({name + "-x" + std::to_string(copies), Repeated(jpeg, found[k], copies)});
            if (room > atLimit)
                files.push_back({name + "-x" + std::to_string(room), Repeated(jpeg, found[k], room)});
        }
    }
    // As wide as libjpeg takes, as tall as the ceiling then allows.
    const int wide = std::min(65500, width * height / 16);
    files.push_back({"colour-wide", Encode(kinds.front(), wide, width * height / wide)});
    return files;
}

}  // namespace bench
