/*
 * Finds, measures and edits the parts of a JPEG held in memory. FindSegment steps over the header
 * segments by their lengths, and the others build on it: FirstScanData starts from the SOS segment
 * it finds, and FirstScanEnd searches on from there byte by byte, since scan data carries no
 * length. The two With functions take the file by value, so the caller's bytes stay as they were.
 */
#include "JpegSegments.h"

#include <stdexcept>

std::size_t FindSegment(const std::vector<unsigned char>& jpeg, unsigned char marker)
{
    std::size_t at = 2;  // after SOI
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == marker)
            return at;
        // The walk stops at SOS because entropy-coded data follows it. The comparison above comes
        // first, so SOS itself can still be asked for.
        if (jpeg[at + 1] == 0xDA)
            break;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length
        // bytes 00 10 puts the next one at 2 + 2 + 16 = 20.
        at += 2 + (std::size_t {jpeg[at + 2]} << 8 | jpeg[at + 3]);
    }
    throw std::runtime_error("fixture has no such marker segment");
}

std::size_t FirstScanData(const std::vector<unsigned char>& jpeg)
{
    const std::size_t sos = FindSegment(jpeg, 0xDA);
    return sos + 2 + (std::size_t {jpeg[sos + 2]} << 8 | jpeg[sos + 3]);
}

std::size_t FirstScanEnd(const std::vector<unsigned char>& jpeg)
{
    for (std::size_t at = FirstScanData(jpeg); at + 1 < jpeg.size(); ++at) {
        const unsigned char next = jpeg[at + 1];
        // FF 00 is a stuffed data byte and FF D0 to FF D7 are restart markers, so the scan goes on
        // past them.
        if (jpeg[at] == 0xFF && next != 0x00 && (next < 0xD0 || next > 0xD7))
            return at;
    }
    throw std::runtime_error("fixture scan has no end");
}

std::size_t FindMarker(const std::vector<unsigned char>& jpeg, unsigned char marker, std::size_t from)
{
    for (std::size_t at = from; at + 1 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == marker)
            return at;
    }
    throw std::runtime_error("fixture has no such marker");
}

std::vector<unsigned char> WithFirstScanRepeated(std::vector<unsigned char> jpeg, int scans)
{
    const std::size_t first = FindSegment(jpeg, 0xDA);
    const std::size_t end = FirstScanEnd(jpeg);
    int found = 0;
    for (std::size_t at = first; at + 1 < jpeg.size(); ++at)
        found += jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA;
    if (found > scans)
        throw std::runtime_error("fixture has more scans than asked for");
    const std::vector<unsigned char> scan(
        jpeg.begin() + static_cast<long>(first), jpeg.begin() + static_cast<long>(end));
    // Bytes before end do not move, so the same offset serves for each copy; with one scan found
    // and three wanted, two copies go in.
    for (; found < scans; ++found)
        jpeg.insert(jpeg.begin() + static_cast<long>(end), scan.begin(), scan.end());
    return jpeg;
}

std::vector<unsigned char> WithClaimedSize(std::vector<unsigned char> jpeg, int width, int height)
{
    std::size_t sof = 0;
    try {
        sof = FindSegment(jpeg, 0xC0);
    } catch (const std::runtime_error&) {
        sof = FindSegment(jpeg, 0xC2);
    }
    // FF Cn, length (2), precision (1), height (2), width (2)
    jpeg[sof + 5] = static_cast<unsigned char>(height >> 8);
    jpeg[sof + 6] = static_cast<unsigned char>(height);
    jpeg[sof + 7] = static_cast<unsigned char>(width >> 8);
    jpeg[sof + 8] = static_cast<unsigned char>(width);
    return jpeg;
}
