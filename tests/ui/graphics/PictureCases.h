#pragma once

#include "JpegFixtures.h"
#include "TJPEGImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

class DecodedPictureCache;

// The files the picture tests decode, shared by the decoding tests and the
// drawing tests of the desktop's screen side.

// Room for every picture a test decodes.
constexpr std::size_t CacheCapacity = 4;

inline std::unique_ptr<TJPEGImage> Loaded(
    std::vector<unsigned char> bytes, DecodedPictureCache* cache = nullptr)
{
    auto picture = std::make_unique<TJPEGImage>();
    picture->LoadFromBytes(std::move(bytes), cache);
    return picture;
}

constexpr std::uint32_t Red = OpaqueRgb(200, 40, 40);
constexpr std::uint32_t Blue = OpaqueRgb(40, 40, 200);
constexpr std::uint32_t DarkGrey = OpaqueRgb(60, 60, 60);
constexpr std::uint32_t LightGrey = OpaqueRgb(190, 190, 190);

// Every kind of file the game may meet: halves of two colours, 64 by 32.
struct Kind {
    const char* name;
    JpegOptions options;
    int screenBits;
    std::uint32_t left, right;
    bool grayscale, progressive, quantised;
    friend void PrintTo(const Kind& c, std::ostream* out) { *out << c.name; }
};
const std::vector<Kind>& Kinds();
std::vector<unsigned char> KindFile(const Kind& kind);

// Errors that only decoding finds, each with the libjpeg code it throws and
// whether the rows before the fault are kept.
struct DecodeError {
    const char* name;
    std::vector<unsigned char> (*make)();
    int code;
    bool showsPicture;
    friend void PrintTo(const DecodeError& c, std::ostream* out) { *out << c.name; }
};
const std::vector<DecodeError>& DecodeErrors();

// A file of two colour components: libjpeg hands back a colour map of two
// rows when it reduces colours, which no palette of ours can be built from.
std::vector<unsigned char> TwoComponents();
