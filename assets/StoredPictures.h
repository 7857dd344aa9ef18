#pragma once

// The four pictures built into the program: complete JPEG files, byte for byte as in assets/stored/.

#include <span>

namespace zunk::assets {

std::span<const unsigned char> Background();
std::span<const unsigned char> Bird(int n);  // 1..3; empty for any other n

}  // namespace zunk::assets
