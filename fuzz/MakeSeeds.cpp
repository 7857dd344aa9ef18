// Writes the fuzzer's seed pictures: one small JPEG file of each kind the
// picture loader meets, made with libjpeg's own compressor so every one is a
// real file, plus cut-off copies of some. Usage: picture_seeds DIRECTORY
#include "JpegWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Kind {
    std::string name;
    int width = 48;
    int height = 24;
    // RGB stored as YCbCr with 2x2 chroma, as the game's pictures are, unless
    // said otherwise.
    jpegwriter::JpegSettings settings {};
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

std::vector<unsigned char> Encode(const Kind& kind)
{
    jpegwriter::JpegSettings settings = kind.settings;
    settings.width = kind.width;
    settings.height = kind.height;
    return jpegwriter::WriteJpeg(settings, [&](int y, unsigned char* row) {
        for (int x = 0; x < kind.width; ++x) {
            for (int c = 0; c < settings.components; ++c)
                row[x * settings.components + c] = Sample(x, y, c, kind.width, kind.height);
        }
    });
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

    const auto comment = [](jpeg_compress_struct& c) {
        static const char text[] = "ZUNK!!! seed";
        jpeg_write_marker(&c, JPEG_COM, reinterpret_cast<const JOCTET*>(text), sizeof text - 1);
    };
    const auto iccProfile = [](jpeg_compress_struct& c) {
        const std::vector<JOCTET> profile(300, 0x5A);
        jpeg_write_icc_profile(&c, profile.data(), static_cast<unsigned>(profile.size()));
    };

    using enum jpegwriter::Scans;
    const std::vector<Kind> kinds = {
        {.name = "baseline"},
        {.name = "baseline-bird", .width = 73, .height = 33},
        {.name = "baseline-444-q100", .settings = {.quality = 100, .subsampled = false}},
        {.name = "baseline-optimized",
            .settings = {.tune = [](jpeg_compress_struct& c) { c.optimize_coding = TRUE; }}},
        {.name = "baseline-h2v1-odd",
            .width = 17,
            .height = 9,
            .settings = {.tune = [](jpeg_compress_struct& c) { c.comp_info[0].v_samp_factor = 1; }}},
        {.name = "one-pixel", .width = 1, .height = 1},
        {.name = "progressive", .settings = {.scans = Progressive}},
        {.name = "progressive-bird", .width = 73, .height = 33, .settings = {.scans = Progressive}},
        {.name = "grey", .settings = {.components = 1}},
        {.name = "grey-progressive", .settings = {.components = 1, .scans = Progressive}},
        // libjpeg quantises this one on an 8-bit screen but has no RGB map for it.
        {.name = "two-component", .width = 16, .height = 8, .settings = {.components = 2}},
        {.name = "rgb-stored-as-rgb", .settings = {.stored = JCS_RGB, .subsampled = false}},
        {.name = "cmyk", .settings = {.components = 4, .subsampled = false}},
        {.name = "ycck", .settings = {.components = 4, .stored = JCS_YCCK}},
        {.name = "cmyk-progressive", .settings = {.components = 4, .scans = Progressive}},
        {.name = "arithmetic", .settings = {.arithmetic = true}},
        {.name = "arithmetic-progressive", .settings = {.scans = Progressive, .arithmetic = true}},
        {.name = "arithmetic-grey", .settings = {.components = 1, .arithmetic = true}},
        {.name = "restart-every-mcu", .settings = {.restartInterval = 1}},
        {.name = "restart-every-row",
            .width = 73,
            .height = 33,
            .settings = {.tune = [](jpeg_compress_struct& c) { c.restart_in_rows = 1; }}},
        {.name = "restart-progressive", .settings = {.scans = Progressive, .restartInterval = 2}},
        {.name = "restart-arithmetic", .settings = {.arithmetic = true, .restartInterval = 3}},
        {.name = "non-interleaved", .settings = {.scans = OnePerComponent}},
        {.name = "no-jfif",
            .settings = {.tune = [](jpeg_compress_struct& c) { c.write_JFIF_header = FALSE; }}},
        {.name = "comment", .settings = {.markers = comment}},
        {.name = "icc-profile", .settings = {.markers = iccProfile}},
    };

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

    // Only the tables, as an abbreviated-format writer emits them: the loader
    // must refuse it.
    Write(directory / "tables-only.jpg", jpegwriter::WriteJpegTables(3));
    ++written;
    std::printf("picture_seeds: %d files in %s\n", written, directory.c_str());
    return 0;
}
