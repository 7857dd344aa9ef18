#pragma once

#include <QImage>

#include <memory>
#include <vector>

class DecodedPictureCache;
struct DecodedPicture;
class QPainter;
class QRect;

// One JPEG picture: the bytes of its file until its first draw, what its
// header says, and at most one decoded image, made at the first draw and kept
// as long as the picture.
class TJPEGImage {
public:
    TJPEGImage() = default;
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

    // Scales the whole picture into dest, dropping or repeating rows and
    // columns. The first draw decodes (or finds the pixels in the cache) and
    // lets go of the file's bytes; a decode error throws EJPEG from that draw
    // only, and later draws show what was decoded before it.
    void Draw(QPainter& painter, const QRect& dest);

    // The decoded pixels: null before the first draw and when decoding
    // failed before the picture's size was known.
    const QImage& Bitmap() const { return bitmap_; }

    // The screen's depth, which the application reads once at start. At 8
    // bits or fewer colour pictures are quantised too, and scaling smooths
    // when the screen has fewer bits than the picture.
    static void SetScreenBitsPerPixel(int bitsPerPixel);

    // Decodes so far in this process, failed ones included; pixels found in
    // a cache are none.
    static long DecodeCount();

private:
    void Decode();
    bool ScalesSmoothly() const;
    bool DrawScaledCopy(QPainter& painter, const QRect& dest);

    std::vector<unsigned char> bytes_;
    DecodedPictureCache* cache_ = nullptr;
    std::shared_ptr<DecodedPicture> decoded_;  // shared through the cache
    int width_ = 0;
    int height_ = 0;
    bool grayscale_ = false;
    bool progressive_ = false;
    bool decodeTried_ = false;
    QImage bitmap_;
};
