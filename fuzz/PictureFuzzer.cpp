// libFuzzer target: each input is the bytes of a picture file, loaded the way
// the game loads its built-in pictures and drawn the way it draws a bird, so
// both the header read and the decode at first draw see it, up to the
// decoder's own ceiling. A refusal (EJPEG) is an answer; any other exception,
// a crash, a leak, a sanitizer report or a slow input (libFuzzer's -timeout)
// is a finding.
#include "Exceptions.h"
#include "JpegDecompressor.h"
#include "PictureDrawing.h"
#include "TJPEGImage.h"
#include "TPicture.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr QRect BirdRect {0, 0, 73, 33};
constexpr QRgb Background = 0xff00ff00;

// Small enough to be drawn once more at their own size, unscaled.
constexpr std::uint64_t UnscaledPixelsAtMost = 256 * 256;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "picture_fuzzer: %s\n", what);
    std::abort();
}

// Reads every decoded byte, so ASan checks the whole buffer, and checks what
// Qt relies on when it draws: the header's size, opaque RGB32 pixels, and
// palette indices inside the palette (Qt reads the table unchecked). Left
// out of coverage: a per-pixel comparison traced for a picture at the
// ceiling costs more than its decode and steers nothing.
__attribute__((no_sanitize("coverage"))) void CheckBitmap(const TJPEGImage& picture)
{
    const Bitmap& bitmap = picture.Bitmap();
    if (bitmap.IsNull())
        return;
    if (bitmap.Width() != picture.Width() || bitmap.Height() != picture.Height())
        Fail("decoded size differs from the header's");
    const bool indexed = bitmap.PixelFormat() == Bitmap::Format::Indexed8;
    if (!indexed && bitmap.PixelFormat() != Bitmap::Format::Rgb32)
        Fail("decoded into an unexpected pixel format");
    if (bitmap.BytesPerLine() % 4 != 0
        || bitmap.BytesPerLine() < static_cast<std::size_t>(bitmap.Width()) * (indexed ? 1 : 4))
        Fail("rows not laid out as Qt takes them");
    if (indexed && bitmap.ColorTable().empty())
        Fail("indexed picture without a palette");
    if (!indexed && !bitmap.ColorTable().empty())
        Fail("RGB32 picture with a palette");
    for (int y = 0; y < bitmap.Height(); ++y) {
        const unsigned char* line = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            std::uint32_t word = 0;
            if (!indexed)
                std::memcpy(&word, line + 4 * static_cast<std::size_t>(x), sizeof word);
            if (indexed ? line[x] >= bitmap.ColorTable().size() : word >> 24 != 0xff)
                Fail(indexed ? "palette index past the palette" : "RGB32 pixel not opaque");
        }
    }
}

void DrawAt(TPicture& picture, int width, int height)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Background);
    QPainter painter(&canvas);
    DrawPicture(painter, QRect(0, 0, width, height), picture);
}

void LoadAndDraw(const std::uint8_t* data, std::size_t size, int screenBits)
{
    TJPEGImage::SetScreenBitsPerPixel(screenBits);
    TPicture picture;
    try {
        picture.LoadFromMemory(data, size);
    } catch (const EJPEG&) {
        return;
    }
    const TJPEGImage* jpeg = picture.Graphic();
    if (jpeg == nullptr)
        Fail("a load succeeded without a picture");
    const auto pixels = std::uint64_t(jpeg->Width()) * std::uint64_t(jpeg->Height());
    if (size > 0 && pixels == 0)
        Fail("a picture with no pixels was accepted");

    const long decodes = TJPEGImage::DecodeCount();
    try {
        DrawAt(picture, BirdRect.width(), BirdRect.height());
    } catch (const EJPEG&) {
        // Decode errors surface from the first draw only.
    }
    if (TJPEGImage::DecodeCount() != decodes + 1)
        Fail("the first draw did not decode exactly once");
    CheckBitmap(*jpeg);
    if (pixels > JpegDecompressor::MaxPixels && !jpeg->Bitmap().IsNull())
        Fail("a picture over the ceiling was decoded");

    // Later draws show what the first one decoded, without decoding or
    // throwing again; an EJPEG here escapes and is a finding.
    if (pixels > 0 && pixels <= UnscaledPixelsAtMost)
        DrawAt(picture, jpeg->Width(), jpeg->Height());
    else
        DrawAt(picture, BirdRect.width(), BirdRect.height());
    if (TJPEGImage::DecodeCount() != decodes + 1)
        Fail("a later draw decoded again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // 8 bits is a palette screen: colour pictures are quantised there.
    for (const int screenBits : {32, 8})
        LoadAndDraw(data, size, screenBits);
    return 0;
}
