#include "PictureDrawing.h"

#include "Bitmap.h"
#include "TJPEGImage.h"
#include "TPicture.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// A decoded row is laid out as these formats lay theirs: 0xffRRGGBB words
// in the machine's order, bytes red, green, blue and 255, or one palette
// index a byte; rows four-byte aligned.
QImage::Format QtFormat(const Bitmap& bitmap)
{
    switch (bitmap.PixelFormat()) {
    case Bitmap::Format::Indexed8:
        return QImage::Format_Indexed8;
    case Bitmap::Format::RgbaBytes:
        return QImage::Format_RGBX8888;
    case Bitmap::Format::Rgb32:
        break;
    }
    return QImage::Format_RGB32;
}

// Pixels: const for an image Qt only reads, which it copies before any
// change; otherwise Qt draws into them.
template <class Pixels> QImage Over(Pixels* bits, const Bitmap& bitmap)
{
    if (bitmap.IsNull())
        return QImage();
    QImage image(bits, bitmap.Width(), bitmap.Height(), static_cast<qsizetype>(bitmap.BytesPerLine()),
        QtFormat(bitmap));
    // Set while the image is its own: Qt then changes its table without
    // copying the pixels.
    if (bitmap.PixelFormat() == Bitmap::Format::Indexed8)
        image.setColorTable(QList<QRgb>(bitmap.ColorTable().begin(), bitmap.ColorTable().end()));
    return image;
}

// A frame comes back at every few steps, and scaling it to the bird's size
// costs more than the rest of drawing it; so pixels shared through the cache
// are scaled once, by the same drawing as below into a copy kept beside
// them, and the copy is drawn as it is. Only where the painter neither
// scales nor moves by part of a pixel: the copy's pixels then land where the
// scaled ones would.
bool DrawScaledCopy(QPainter& painter, const QRect& dest, const TJPEGImage& picture)
{
    Bitmap* const scaled = picture.SharedScaledCopy();
    const Bitmap& bitmap = picture.Bitmap();
    const QTransform& device = painter.deviceTransform();
    if (scaled == nullptr || dest.isEmpty()
        || (dest.width() == bitmap.Width() && dest.height() == bitmap.Height())
        || std::uint64_t(dest.width()) * std::uint64_t(dest.height()) > TJPEGImage::MaxPixels
        || device.type() > QTransform::TxTranslate || device.dx() != std::round(device.dx())
        || device.dy() != std::round(device.dy()))
        return false;
    if (scaled->Width() != dest.width() || scaled->Height() != dest.height()) {
        Bitmap copy(dest.width(), dest.height(), Bitmap::Format::Rgb32);
        if (copy.IsNull())
            return false;
        QImage target = WritableImageOver(copy);
        QPainter copyPainter(&target);
        copyPainter.drawImage(QRect(QPoint(0, 0), dest.size()), ImageOver(bitmap));
        copyPainter.end();
        *scaled = std::move(copy);
    }
    painter.drawImage(dest.topLeft(), ImageOver(*scaled));
    return true;
}

}  // namespace

QImage ImageOver(const Bitmap& bitmap) { return Over(bitmap.Bits(), bitmap); }

QImage WritableImageOver(Bitmap& bitmap) { return Over(bitmap.Bits(), bitmap); }

void DrawPicture(QPainter& painter, const QRect& dest, TJPEGImage& picture)
{
    picture.DecodeOnce();
    const Bitmap& bitmap = picture.Bitmap();
    if (bitmap.IsNull())
        return;
    const bool smooth = picture.ScalesSmoothly();
    if (!smooth && DrawScaledCopy(painter, dest, picture))
        return;
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(dest, ImageOver(bitmap));
    if (smooth != wasSmooth)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

void DrawPicture(QPainter& painter, const QRect& dest, const TPicture& picture)
{
    if (TJPEGImage* graphic = picture.Graphic())
        DrawPicture(painter, dest, *graphic);
}
