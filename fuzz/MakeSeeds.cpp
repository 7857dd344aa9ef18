// Writes the fuzzer's seed pictures: one small JPEG file of each kind the
// picture loader meets, made with libjpeg's own compressor so every one is a
// real file, plus cut-off copies of some. Usage: picture_seeds DIRECTORY
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace {

struct Kind {
    std::string name;
    int width = 48;
    int height = 24;
    int components = 3;  // 1 grey, 2 of no known colour space, 3 RGB, 4 Adobe CMYK
    J_COLOR_SPACE stored = JCS_YCbCr;
    int quality = 75;
    bool subsampled = true;  // 2x2 chroma, as the game's pictures are
    std::function<void(jpeg_compress_struct&)> tune;  // after the defaults
    std::function<void(jpeg_compress_struct&)> markers;  // after SOI and the headers
};

// A duck-like scene: sky gradient, a dark blob, a light band, so every
// component carries both flat areas and edges.
unsigned char Sample(int x, int y, int c, int width, int height)
{
    const double dx = x - width * 0.6;
    const double dy = y - height * 0.5;
    const bool blob = dx * dx / 4 + dy * dy < height * height / 9.0;
    const int sky = 120 + 100 * y / height + 20 * c;
    const int value = blob ? 30 + 40 * c : (y > height * 3 / 4 ? 200 - 60 * c + (x % 7) * 5 : sky);
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

// libjpeg's own error exit ends the program: a seed it cannot write is a
// broken seed maker, nothing to recover from.
std::vector<unsigned char> Encode(const Kind& kind)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(kind.width);
    cinfo.image_height = static_cast<JDIMENSION>(kind.height);
    cinfo.input_components = kind.components;
    static constexpr J_COLOR_SPACE Input[] = {JCS_UNKNOWN, JCS_GRAYSCALE, JCS_UNKNOWN, JCS_RGB, JCS_CMYK};
    cinfo.in_color_space = Input[kind.components];
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, kind.stored);
    jpeg_set_quality(&cinfo, kind.quality, TRUE);
    if (!kind.subsampled) {
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    }
    if (kind.tune)
        kind.tune(cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    if (kind.markers)
        kind.markers(cinfo);
    std::vector<unsigned char> row(static_cast<std::size_t>(kind.width * kind.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < kind.width; ++x) {
            for (int c = 0; c < kind.components; ++c)
                row[static_cast<std::size_t>(x * kind.components + c)]
                    = Sample(x, y, c, kind.width, kind.height);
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

// Only the tables, as an abbreviated-format writer emits them: the loader
// must refuse it.
std::vector<unsigned char> TablesOnly()
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_write_tables(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// One sequential scan per component instead of one interleaved scan.
void NonInterleaved(jpeg_compress_struct& cinfo)
{
    static jpeg_scan_info scans[4];
    for (int i = 0; i < cinfo.num_components; ++i)
        scans[i] = jpeg_scan_info {1, {i, 0, 0, 0}, 0, 63, 0, 0};
    cinfo.scan_info = scans;
    cinfo.num_scans = cinfo.num_components;
}

// Where the entropy-coded data of the first scan begins: just past the SOS
// segment, found by walking the segments after SOI.
std::size_t FirstScanData(const std::vector<unsigned char>& jpeg)
{
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const std::size_t length = std::size_t {jpeg[at + 2]} << 8 | jpeg[at + 3];
        if (jpeg[at + 1] == 0xDA)
            return at + 2 + length;
        at += 2 + length;
    }
    std::fprintf(stderr, "picture_seeds: a seed without a scan\n");
    std::exit(1);
}

// The first marker after from that is neither a stuffed 0xFF nor a restart.
std::size_t ScanEnd(const std::vector<unsigned char>& jpeg, std::size_t from)
{
    for (std::size_t at = from; at + 1 < jpeg.size(); ++at) {
        const unsigned char next = jpeg[at + 1];
        if (jpeg[at] == 0xFF && next != 0x00 && (next < 0xD0 || next > 0xD7))
            return at;
    }
    return jpeg.size();
}

void Write(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "picture_seeds: cannot write %s\n", file.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_seeds DIRECTORY\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);

    const auto progressive = [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); };
    const auto arithmetic = [](jpeg_compress_struct& c) { c.arith_code = TRUE; };
    const auto comment = [](jpeg_compress_struct& c) {
        static const char text[] = "ZUNK!!! seed";
        jpeg_write_marker(&c, JPEG_COM, reinterpret_cast<const JOCTET*>(text), sizeof text - 1);
    };
    const auto iccProfile = [](jpeg_compress_struct& c) {
        const std::vector<JOCTET> profile(300, 0x5A);
        jpeg_write_icc_profile(&c, profile.data(), static_cast<unsigned>(profile.size()));
    };

    std::vector<Kind> kinds;
    kinds.push_back({.name = "baseline"});
    kinds.push_back({.name = "baseline-bird", .width = 73, .height = 33});
    kinds.push_back({.name = "baseline-444-q100", .quality = 100, .subsampled = false});
    kinds.push_back(
        {.name = "baseline-optimized", .tune = [](jpeg_compress_struct& c) { c.optimize_coding = TRUE; }});
    kinds.push_back(
        {.name = "baseline-h2v1-odd", .width = 17, .height = 9, .tune = [](jpeg_compress_struct& c) {
             c.comp_info[0].v_samp_factor = 1;
         }});
    kinds.push_back({.name = "one-pixel", .width = 1, .height = 1});
    kinds.push_back({.name = "progressive", .tune = progressive});
    kinds.push_back({.name = "progressive-bird", .width = 73, .height = 33, .tune = progressive});
    kinds.push_back({.name = "grey", .components = 1, .stored = JCS_GRAYSCALE});
    kinds.push_back(
        {.name = "grey-progressive", .components = 1, .stored = JCS_GRAYSCALE, .tune = progressive});
    // libjpeg quantises this one on an 8-bit screen but has no RGB map for it.
    kinds.push_back(
        {.name = "two-component", .width = 16, .height = 8, .components = 2, .stored = JCS_UNKNOWN});
    kinds.push_back({.name = "rgb-stored-as-rgb", .stored = JCS_RGB, .subsampled = false});
    kinds.push_back({.name = "cmyk", .components = 4, .stored = JCS_CMYK, .subsampled = false});
    kinds.push_back({.name = "ycck", .components = 4, .stored = JCS_YCCK});
    kinds.push_back({.name = "cmyk-progressive", .components = 4, .stored = JCS_CMYK, .tune = progressive});
    kinds.push_back({.name = "arithmetic", .tune = arithmetic});
    kinds.push_back({.name = "arithmetic-progressive", .tune = [](jpeg_compress_struct& c) {
                         c.arith_code = TRUE;
                         jpeg_simple_progression(&c);
                     }});
    kinds.push_back(
        {.name = "arithmetic-grey", .components = 1, .stored = JCS_GRAYSCALE, .tune = arithmetic});
    kinds.push_back(
        {.name = "restart-every-mcu", .tune = [](jpeg_compress_struct& c) { c.restart_interval = 1; }});
    kinds.push_back(
        {.name = "restart-every-row", .width = 73, .height = 33, .tune = [](jpeg_compress_struct& c) {
             c.restart_in_rows = 1;
         }});
    kinds.push_back({.name = "restart-progressive", .tune = [](jpeg_compress_struct& c) {
                         c.restart_interval = 2;
                         jpeg_simple_progression(&c);
                     }});
    kinds.push_back({.name = "restart-arithmetic", .tune = [](jpeg_compress_struct& c) {
                         c.restart_interval = 3;
                         c.arith_code = TRUE;
                     }});
    kinds.push_back({.name = "non-interleaved", .tune = NonInterleaved});
    kinds.push_back(
        {.name = "no-jfif", .tune = [](jpeg_compress_struct& c) { c.write_JFIF_header = FALSE; }});
    kinds.push_back({.name = "comment", .markers = comment});
    kinds.push_back({.name = "icc-profile", .markers = iccProfile});

    int written = 0;
    for (const Kind& kind : kinds) {
        const std::vector<unsigned char> jpeg = Encode(kind);
        Write(directory / (kind.name + ".jpg"), jpeg);
        ++written;
    }

    // Cut short in the headers, in the middle of the first scan's data, and
    // just before the end: the decoder must show what it has and stop cleanly.
    for (const char* name :
        {"baseline", "progressive", "arithmetic", "grey-progressive", "restart-every-mcu"}) {
        std::ifstream in(directory / (std::string(name) + ".jpg"), std::ios::binary);
        const std::vector<unsigned char> whole(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t scan = FirstScanData(whole);
        const std::pair<const char*, std::size_t> cuts[] = {
            {"headers", scan / 2},
            {"first-scan", scan + (ScanEnd(whole, scan) - scan) / 2},
            {"end", whole.size() - 10},
        };
        for (const auto& [where, length] : cuts) {
            Write(directory / (std::string(name) + "-cut-" + where + ".jpg"),
                std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(length)));
            ++written;
        }
    }

    Write(directory / "tables-only.jpg", TablesOnly());
    ++written;
    std::printf("picture_seeds: %d files in %s\n", written, directory.c_str());
    return 0;
}
