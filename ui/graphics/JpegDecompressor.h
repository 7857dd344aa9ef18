#pragma once

#include "Bitmap.h"
#include "JpegHeader.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

// One libjpeg decompressor over bytes the caller keeps alive, for one use:
// reading a header or decoding a picture. It lives exactly as long as this
// object, so it is destroyed on every path, also when libjpeg fails.
//
// libjpeg reports errors by calling back into us; we longjmp out of its C
// frames into the member that started the operation and throw EJPEG from
// there, so no C++ exception ever unwinds through libjpeg.
class JpegDecompressor {
public:
    JpegDecompressor(const unsigned char* data, std::size_t size);
    ~JpegDecompressor();
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    // Markers up to the first scan; a stream of tables only is refused.
    JpegHeader ReadHeader();

    // Decodes the whole picture at its own size into image. Quantised: an
    // 8-bit indexed bitmap with libjpeg's palette; otherwise 32-bit RGB in
    // trueColour, one of the two 32-bit formats. Four-component (CMYK, YCCK)
    // pictures always come out as 32-bit RGB. On error image keeps the rows
    // decoded so far (the rest cleared: black, or the palette's first
    // colour), or stays null when the error came before its size was known.
    void Decode(Bitmap& image, bool quantize, Bitmap::Format trueColour = Bitmap::Format::Rgb32);

    static constexpr int QuantizedColours = 236;
    // Larger pictures are refused before anything is allocated for them: a
    // bird is drawn 73 by 33 and the stored background is 551 by 472, so no
    // picture here needs more than 1024 by 1024 (4 MiB decoded).
    static constexpr std::uint64_t MaxPixels = std::uint64_t {1} << 20;
    // libjpeg's own progressive script writes at most 18 scans; each scan may
    // walk every block of the picture again, so more than this are refused
    // before their data is decoded.
    static constexpr int MaxScans = 32;

private:
    struct ErrorManager {
        jpeg_error_mgr pub;  // first, so libjpeg's pointer is ours
        std::jmp_buf jump;
    };

    static void ErrorExit(j_common_ptr cinfo);
    static void EmitMessage(j_common_ptr cinfo, int level);
    static void OutputMessage(j_common_ptr cinfo);
    static void CheckScanCount(j_common_ptr cinfo);

    // Only ever called below a setjmp of the calling member.
    void StartReading();
    void ReadScanlines(Bitmap& image, bool adobeCmyk);
    void ClearRowsNotDecoded(Bitmap& image) const;

    jpeg_decompress_struct cinfo_ {};
    ErrorManager errors_ {};
    jpeg_progress_mgr progress_ {};
    const unsigned char* data_;
    std::size_t size_;
};
