#pragma once

// The game's icon built into the program for its window: the PNG files of assets/icon/, byte for
// byte, from 16 to 128 pixels. The desktops take the larger ones from the installed files.

#include <span>

namespace zunk::assets {

std::span<const std::span<const unsigned char>> IconPictures();

}  // namespace zunk::assets
