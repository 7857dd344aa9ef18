#pragma once

// The least any program could do for a bird's frame: read the file, decode
// it with plain libjpeg, scale it with a plain nearest-neighbour loop. The
// floor the game's own picture work is measured against.

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace bench {

std::vector<unsigned char> ReadFile(const std::string& name);

// Packed RGB, three bytes a pixel. libjpeg's own error exit ends the
// process: the frames measured are sound.
void DecodePlain(
    const std::vector<unsigned char>& jpeg, std::vector<unsigned char>& rgb, int& width, int& height);

// Into an RGB32 window image at dest, rows and columns dropped or repeated.
void ScaleNearest(
    const std::vector<unsigned char>& rgb, int width, int height, QImage& window, const QRect& dest);

}  // namespace bench
