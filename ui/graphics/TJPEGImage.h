#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

class DecodedPictureCache;
struct DecodedPicture;

// One JPEG picture: the bytes of its file until its first draw, what its
// header says, and at most one decoded bitmap, made at the first draw and
// kept as long as the picture. Drawing it is the screen side's: that calls
// DecodeOnce() and draws Bitmap().
class TJPEGImage {
public:
    TJPEGImage();
    ~TJPEGImage();
    TJPEGImage(const TJPEGImage&) = delete;  // pictures are never shared
    TJPEGImage& operator=(const TJPEGImage&) = delete;

    // Keeps bytes as the picture's file and reads its header, unless there
    // are no bytes at all: an empty file is accepted here and fails at its
    // first draw. Throws EJPEG and leaves the picture as it was. With a
    // cache that holds the same bytes, the header and, at the first draw,
    // the pixels are those they gave before; a successful decode is left
    // there.
    void LoadFromBytes(std::vector<unsigned char> bytes, DecodedPictureCache* cache = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Grayscale() const { return grayscale_; }
    bool ProgressiveEncoding() const { return progressive_; }

    // What every draw does first. The first call decodes (or finds the
    // pixels in the cache) and lets go of the file's bytes; a decode error
    // throws EJPEG from that call only, and later calls leave what was
    // decoded before it.
    void DecodeOnce();

    // The decoded pixels: null before the first draw and when decoding
    // failed before the picture's size was known.
    const ::Bitmap& Bitmap() const;

    // What keeps the decoded pixels alive: one owner for every picture
    // that shares them through a cache. A screen side that keeps a drawn
    // copy of them holds it weakly, to know the copy's pixels again and to
    // see when they are gone.
    std::weak_ptr<const void> PixelsOwner() const { return decoded_; }

    // Pixels shared through a cache keep one copy of themselves as drawn
    // scaled to one size, for every picture of them drawn at that size: its
    // place, or null when the pixels are this picture's own.
    ::Bitmap* SharedScaledCopy() const;

    // Whether drawing at another size blends pixels rather than dropping or
    // repeating rows and columns: on a screen of few colours, for a deeper
    // picture.
    bool ScalesSmoothly() const;

    // The screen's depth, which the application reads once at start. At 8
    // bits or fewer colour pictures are quantised too, and scaling smooths
    // when the screen has fewer bits than the picture.
    static void SetScreenBitsPerPixel(int bitsPerPixel);

    // How the screen side takes 32-bit pixels, read with the depth: a
    // picture not quantised is decoded straight into it.
    static void SetTrueColourFormat(Bitmap::Format format);

    // Decodes so far in this process, failed ones included; pixels found in
    // a cache are none.
    static long DecodeCount();

    // The most pixels a decoded picture has; no copy of one needs more.
    static const std::uint64_t MaxPixels;

private:
    std::vector<unsigned char> bytes_;
    DecodedPictureCache* cache_ = nullptr;
    std::shared_ptr<DecodedPicture> decoded_;  // shared through the cache when shared_
    bool shared_ = false;
    int width_ = 0;
    int height_ = 0;
    bool grayscale_ = false;
    bool progressive_ = false;
    bool decodeTried_ = false;
};
