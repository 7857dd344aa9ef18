/*
 * Packs square pictures into the bytes of a Windows icon file: a 6-byte header, a 16-byte entry
 * for each picture, then the payloads in the same order. The payloads are built first, because
 * every entry states its payload's size and offset. Pictures 256 pixels wide are stored as PNG,
 * smaller ones as bitmaps with a mask. One unsuitable picture makes the whole result empty.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdint>

namespace paint {
namespace {

// Low byte first, as the format requires: 0x1234 becomes 34 12.
void Put16(QByteArray& out, std::uint16_t v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void Put32(QByteArray& out, std::uint32_t v)
{
    Put16(out, std::uint16_t(v & 0xffff));
    Put16(out, std::uint16_t(v >> 16));
}

// A device-independent bitmap as an icon holds it: the header counts the colour rows and the mask's
// rows together, rows go bottom up, and a mask bit set marks a pixel as clear.
QByteArray Bitmap(const QImage& picture)
{
    // Gives 32-bit pixels with colours not multiplied by alpha, so the rows can be read as QRgb
    // whatever format came in.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Mask rows hold one bit per pixel, padded to 4 bytes: a width of 16 takes 4 bytes, 48 takes
    // 8.
    const int maskStride = (w + 31) / 32 * 4;
    QByteArray out;
    Put32(out, 40);
    Put32(out, std::uint32_t(w));
    Put32(out, std::uint32_t(2 * h));
    Put16(out, 1);  // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, 0);  // uncompressed
    // For 32 by 32 this is (128 + 4) * 32 = 4224 bytes, colour rows and mask together.
    Put32(out, std::uint32_t((w * 4 + maskStride) * h));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);  // resolution and palette: unused
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(mask);
    }
    return out;
}

}  // namespace

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // An empty array signals failure, which IcoFile checks for.
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray IcoFile(const std::vector<QImage>& pictures)
{
    std::vector<QByteArray> payloads;
    for (const QImage& picture : pictures) {
        // A null image has width 0 and is refused here too.
        if (picture.width() != picture.height() || picture.width() < 1 || picture.width() > 256)
            return {};
        payloads.push_back(picture.width() == 256 ? PngBytes(picture) : Bitmap(picture));
        if (payloads.back().isEmpty())
            return {};
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, std::uint16_t(pictures.size()));
    // The first payload follows all entries: with two pictures it starts at 6 + 32 = 38.
    std::uint32_t offset = std::uint32_t(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].width();
        out.append(char(size == 256 ? 0 : size));  // 0 stands for 256
        out.append(char(size == 256 ? 0 : size));
        out.append('\0');  // no palette
        out.append('\0');
        Put16(out, 1);  // planes
        Put16(out, 32);  // bits per pixel
        Put32(out, std::uint32_t(payloads[i].size()));
        Put32(out, offset);
        offset += std::uint32_t(payloads[i].size());
    }
    for (const QByteArray& payload : payloads)
        out.append(payload);
    return out;
}

}  // namespace paint
