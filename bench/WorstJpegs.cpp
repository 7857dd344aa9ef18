/*
 * Builds the test files in memory: each entry of a table of encoder settings is compressed once
 * from a synthetic picture, its scans are located by walking the markers, and a new file is
 * spliced for each scan with that scan repeated. Two budgets bound the splicing: the byte cap and
 * the caller's scan count. Encodings already over the cap are dropped with a message, and those
 * with a single scan are kept as they are. One extra, very wide picture closes the list.
 */
#include "WorstJpegs.h"

#include "JpegWriter.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// Checked before splicing, so the later subtraction from it cannot wrap below zero.
constexpr std::size_t MaxFileBytes = 1 << 20;

// The defaults describe a full-size YCbCr picture in one interleaved Huffman scan; each table
// entry states only what differs.
struct Kind {
    std::string name;
    int components = 3;  // 1 grey, 3 YCbCr, 4 Adobe CMYK
    bool subsampled = false;  // 2x2 chroma; otherwise every component at full size, most blocks
    jpegwriter::Scans scans = jpegwriter::Scans::Interleaved;
    bool arithmetic = false;
    // Counted in MCUs: 1 puts a restart marker between every two, 0 writes none.
    unsigned restartInterval = 0;
};

// A smooth diagonal ramp: few AC coefficients, so progressive AC scans are
// mostly end-of-band runs and a megabyte holds as many scans as possible.
unsigned char Sample(int x, int y, int c) { return static_cast<unsigned char>((x + y + 40 * c) / 16 % 256); }

std::vector<unsigned char> Encode(const Kind& kind, int width, int height)
{
    const jpegwriter::JpegSettings settings {.width = width,
        .height = height,
        .components = kind.components,
        .subsampled = kind.subsampled,
        .scans = kind.scans,
        .arithmetic = kind.arithmetic,
        .restartInterval = kind.restartInterval};
    // The callback fills one row at a time, with the components of a pixel side by side.
    return jpegwriter::WriteJpeg(settings, [&](int y, unsigned char* row) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < kind.components; ++c)
                row[x * kind.components + c] = Sample(x, y, c);
        }
    });
}

// One scan: its SOS segment and its entropy-coded data, restarts included.
struct Scan {
    // Offset of the SOS marker's 0xFF; end is one past the last data byte. Tables written between
    // scans lie outside both ranges.
    std::size_t begin;
    std::size_t end;
};

std::vector<Scan> Scans(const std::vector<unsigned char>& jpeg)
{
    std::vector<Scan> scans;
    // Skips the two-byte SOI, which has no length field.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xD9) {
        // Big-endian and counting its own two bytes but not the marker: 0x00 0x11 is 17, so the
        // next segment starts at + 19.
        const std::size_t length = std::size_t {jpeg[at + 2]} << 8 | jpeg[at + 3];
        std::size_t next = at + 2 + length;
        if (jpeg[at + 1] == 0xDA) {
            // Entropy-coded data has no length, so search for the marker that ends it. FF 00 is a
            // stuffed data byte and FF D0 to FF D7 are restarts; both belong to the scan.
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
    // Everything before the scan is kept once, so all copies decode with the tables in force
    // there.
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
    using enum jpegwriter::Scans;
    const std::vector<Kind> kinds = {
        {.name = "colour"},
        {.name = "colour-420", .subsampled = true},
        {.name = "grey", .components = 1},
        {.name = "cmyk", .components = 4},
        {.name = "colour-arith", .arithmetic = true},
        {.name = "colour-restart", .restartInterval = 1},
        {.name = "colour-progressive", .scans = Progressive},
        {.name = "colour-progressive-arith", .scans = Progressive, .arithmetic = true},
        {.name = "colour-progressive-restart", .scans = Progressive, .restartInterval = 1},
        {.name = "colour-progressive-arith-restart",
            .scans = Progressive,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "grey-progressive-arith-restart",
            .components = 1,
            .scans = Progressive,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "cmyk-progressive-arith-restart",
            .components = 4,
            .scans = Progressive,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "cmyk-separate-arith-restart",
            .components = 4,
            .scans = OnePerComponent,
            .arithmetic = true,
            .restartInterval = 1},
        {.name = "grey-progressive", .components = 1, .scans = Progressive},
        {.name = "grey-progressive-arith", .components = 1, .scans = Progressive, .arithmetic = true},
        {.name = "cmyk-progressive", .components = 4, .scans = Progressive},
        {.name = "cmyk-progressive-arith", .components = 4, .scans = Progressive, .arithmetic = true},
        {.name = "colour-separate", .scans = OnePerComponent},
        {.name = "colour-separate-arith", .scans = OnePerComponent, .arithmetic = true},
        {.name = "cmyk-separate", .components = 4, .scans = OnePerComponent},
        {.name = "cmyk-separate-arith", .components = 4, .scans = OnePerComponent, .arithmetic = true},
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
        // With one scan there is nothing to splice.
        if (found.size() == 1) {
            files.push_back({kind.name, jpeg});
            continue;
        }
        for (std::size_t k = 0; k < found.size(); ++k) {
            const std::size_t scanBytes = found[k].end - found[k].begin;
            // The file already holds one copy, hence the + 1: with 200,000 bytes and a 10,000-byte
            // scan, 84 more fit, making 85.
            const std::size_t room = (MaxFileBytes - jpeg.size()) / scanBytes + 1;  // copies that fit
            // The other scans count too: with a limit of 100 and 10 scans found, 91 copies plus
            // the other 9 make 100. Unsigned, so scans must not be below found.size() - 1.
            const std::size_t atLimit = static_cast<std::size_t>(scans) + 1 - found.size();
            const std::string name = kind.name + "-scan" + std::to_string(k);
            const std::size_t copies = std::min(atLimit, room);
            files.push_back({name + "-x" + std::to_string(copies), Repeated(jpeg, found[k], copies)});
            // If bytes remain beyond the scan limit, a second file fills the megabyte and exceeds
            // that limit.
            if (room > atLimit)
                files.push_back({name + "-x" + std::to_string(room), Repeated(jpeg, found[k], room)});
        }
    }
    // As wide as libjpeg takes, as tall as the ceiling then allows.
    const int wide = std::min(65500, width * height / 16);
    // Uses the first table entry, so plain colour must stay first. Dividing by wide rounds down,
    // keeping the area within width * height.
    files.push_back({"colour-wide", Encode(kinds.front(), wide, width * height / wide)});
    return files;
}

}  // namespace bench
