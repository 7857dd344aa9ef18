#pragma once

#include <cstddef>
#include <vector>

// A JPEG file's marker segments, found and edited in place, so a test can
// make the file the decoder must refuse from one it takes. Each throws when
// the file has no such part.

// The byte offset of the first marker segment of this kind (0xC0 SOF0...),
// found by walking the segments before the first scan.
std::size_t FindSegment(const std::vector<unsigned char>& jpeg, unsigned char marker);
// Where the entropy-coded data of the first scan begins and ends.
std::size_t FirstScanData(const std::vector<unsigned char>& jpeg);
std::size_t FirstScanEnd(const std::vector<unsigned char>& jpeg);
// The next marker of this kind at or after from (scan data never holds one).
std::size_t FindMarker(const std::vector<unsigned char>& jpeg, unsigned char marker, std::size_t from);
// The first scan written again right after itself until the file has this
// many scans. A progressive file's first scan only sets the DC values, so
// the picture stays the same.
std::vector<unsigned char> WithFirstScanRepeated(std::vector<unsigned char> jpeg, int scans);
// Rewrites the frame header's picture size (a baseline or progressive one).
std::vector<unsigned char> WithClaimedSize(std::vector<unsigned char> jpeg, int width, int height);
