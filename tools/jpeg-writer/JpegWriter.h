#pragma once

// JPEG files written with libjpeg's own compressor, for the programs that
// need real files of every kind: the picture tests, the worst-case decode
// benchmark and the fuzzer's seed maker.

#include <cstdio>  // jpeglib.h uses FILE and size_t without including them

#include <jpeglib.h>

#include <functional>
#include <optional>
#include <vector>

namespace jpegwriter {

enum class Scans {
    Interleaved,  // libjpeg's default: one sequential scan of all components
    OnePerComponent,  // sequential, one scan for each component in turn
    Progressive,  // libjpeg's own progressive script
};

struct JpegSettings {
    int width = 0;
    int height = 0;
    // Samples per pixel handed in: 1 grey, 2 of no known colour space, 3 RGB,
    // 4 Adobe's inverted CMYK.
    int components = 3;
    // The colour space the file stores; unset, libjpeg's choice for the input
    // (YCbCr for RGB, grey, CMYK, none for two components).
    std::optional<J_COLOR_SPACE> stored {};
    int quality = 75;
    // libjpeg's 2x2 chroma of YCbCr and YCCK; off, every component at full size.
    bool subsampled = true;
    Scans scans = Scans::Interleaved;
    bool arithmetic = false;
    unsigned restartInterval = 0;  // MCUs between restart markers; 0 writes none
    // Anything else, applied last before compressing starts.
    std::function<void(jpeg_compress_struct&)> tune {};
    // Extra marker segments, written after the headers and before the first scan.
    std::function<void(jpeg_compress_struct&)> markers {};
};

// Fills one row of width * components samples, pixel after pixel.
using RowWriter = std::function<void(int y, unsigned char* row)>;

// The file's bytes. libjpeg's own error exit ends the program: a file it
// cannot write means broken settings in the caller, nothing to recover from.
std::vector<unsigned char> WriteJpeg(const JpegSettings& settings, const RowWriter& rows);

// The tables alone, as an abbreviated-format writer emits them (no frame, no
// scan), for a picture of that many components.
std::vector<unsigned char> WriteJpegTables(int components);

}  // namespace jpegwriter
