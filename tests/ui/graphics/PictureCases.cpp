/*
 * Builds the JPEG files that the decoding and drawing tests share, as two tables and the functions
 * behind them. The good files come straight from the encoder; the faulty ones start as a valid
 * two-colour picture whose bytes are then altered, so that loading succeeds and only decoding
 * fails. Both tables are built at the first call and live until the program ends, so references to
 * their entries stay valid.
 */
#include "PictureCases.h"

#include "JpegDecompressor.h"
#include "JpegWriter.h"

#include <algorithm>
#include <cstddef>

#include <jerror.h>

const std::vector<Kind>& Kinds()
{
    // The last flag expects an indexed bitmap: grey files give one even on a 32 bit screen, while
    // CMYK stays unindexed even at 8 bits.
    static const std::vector<Kind> kinds {
        {"Baseline", {JpegColour::Rgb, false, true, 90}, 32, Red, Blue, false, false, false},
        {"Progressive", {JpegColour::Rgb, true, false, 100}, 32, Red, Blue, false, true, false},
        {"Greyscale", {JpegColour::Grey, false, false, 100}, 32, DarkGrey, LightGrey, true, false, true},
        {"GreyscaleProgressive", {JpegColour::Grey, true, false, 100}, 32, DarkGrey, LightGrey, true, true,
            true},
        {"ColourOnEightBitScreen", {JpegColour::Rgb, false, false, 100}, 8, Red, Blue, false, false, true},
        // Four components: shown in colour, never written past a row.
        {"AdobeCmyk", {JpegColour::Cmyk, false, false, 100}, 32, Red, Blue, false, false, false},
        {"AdobeYcck", {JpegColour::Ycck, false, false, 100}, 32, Red, Blue, false, false, false},
        {"CmykOnEightBitScreen", {JpegColour::Cmyk, false, false, 100}, 8, Red, Blue, false, false, false},
    };
    return kinds;
}

std::vector<unsigned char> KindFile(const Kind& kind)
{
    // The decoding tests expect exactly 64 by 32, so a change of size here must be made there too.
    return EncodeJpeg(Halves(64, 32, kind.left, kind.right), kind.options);
}

namespace {

std::vector<unsigned char> FrameHeaderAfterScan()
{
    std::vector<unsigned char> jpeg = EncodeJpeg(Halves(64, 32, Red, Blue));
    const std::size_t sof = FindSegment(jpeg, 0xC0);
    // The big-endian length field counts itself but not the two marker bytes. With three
    // components it reads 0x00 0x11, or 17, so 19 bytes are copied.
    const std::size_t length = 2 + (std::size_t {jpeg[sof + 2]} << 8 | jpeg[sof + 3]);
    // Copied out first, because a vector can't insert a range of its own elements. The scan before
    // it stays whole, which is why this error still shows the picture.
    const std::vector<unsigned char> frame(
        jpeg.begin() + static_cast<long>(sof), jpeg.begin() + static_cast<long>(sof + length));
    jpeg.insert(jpeg.end() - 2, frame.begin(), frame.end());  // before EOI
    return jpeg;
}

std::vector<unsigned char> HugeBaseline()
{
    // Only the header claims 3.6 billion pixels; the scan data still belongs to 64 by 32.
    return WithClaimedSize(EncodeJpeg(Halves(64, 32, Red, Blue)), 60000, 60000);
}

std::vector<unsigned char> HugeProgressive()
{
    return WithClaimedSize(EncodeJpeg(Halves(64, 32, Red, Blue), {JpegColour::Rgb, true}), 60000, 60000);
}

// One row more than the ceiling allows: refused before anything is allocated.
std::vector<unsigned char> HeaderJustOverTheCeiling()
{
    constexpr int Width = 1024;
    // The division rounds down, so the extra row passes the ceiling whatever MaxPixels is.
    constexpr int Height = static_cast<int>(JpegDecompressor::MaxPixels / Width) + 1;
    return WithClaimedSize(EncodeJpeg(Halves(64, 32, Red, Blue)), Width, Height);
}

// One scan more than the decoder takes, each a pass over the whole picture.
std::vector<unsigned char> ScanBomb()
{
    return WithFirstScanRepeated(
        EncodeJpeg(Halves(64, 32, Red, Blue), {JpegColour::Rgb, true}), JpegDecompressor::MaxScans + 1);
}

// Cut inside the Huffman table of the second scan: libjpeg reads its
// inserted end marker as table data.
std::vector<unsigned char> ProgressiveCutInsideTable()
{
    std::vector<unsigned char> jpeg = EncodeJpeg(Halves(64, 32, Red, Blue), {JpegColour::Rgb, true});
    // The search starts after the first scan to skip the earlier tables. A table segment opens
    // with marker, length, id and 16 count bytes, 21 in all, so eight bytes end among the counts.
    jpeg.resize(FindMarker(jpeg, 0xC4, FirstScanEnd(jpeg)) + 8);
    return jpeg;
}

}  // namespace

const std::vector<DecodeError>& DecodeErrors()
{
    // Holds functions rather than bytes, so each file is built only when a test calls make.
    static const std::vector<DecodeError> errors {
        {"FrameHeaderAfterScan", FrameHeaderAfterScan, JERR_SOF_DUPLICATE, true},
        {"ProgressiveCutInsideTable", ProgressiveCutInsideTable, JERR_BAD_HUFF_TABLE, false},
        {"HugeBaselineHeader", HugeBaseline, JERR_OUT_OF_MEMORY, false},
        {"HugeProgressiveHeader", HugeProgressive, JERR_OUT_OF_MEMORY, false},
        {"HeaderJustOverTheCeiling", HeaderJustOverTheCeiling, JERR_OUT_OF_MEMORY, false},
        {"ScanBomb", ScanBomb, JERR_BAD_SCAN_SCRIPT, false},
    };
    return errors;
}

std::vector<unsigned char> TwoComponents()
{
    // Each row is 16 pixels of 2 samples, hence 32 bytes.
    return jpegwriter::WriteJpeg({.width = 16, .height = 8, .components = 2},
        [](int, unsigned char* row) { std::fill_n(row, 32, 128); });
}
