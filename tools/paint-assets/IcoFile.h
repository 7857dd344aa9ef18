#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace paint {

// A picture as a PNG file; empty if it cannot be encoded.
QByteArray PngBytes(const QImage& image);

// A Windows icon file holding every picture given, square and at most 256 pixels: 256 stored as PNG,
// as Windows keeps its largest icons, the smaller ones as 32-bit bitmaps with their transparency
// mask, which every reader of icons takes.
QByteArray IcoFile(const std::vector<QImage>& pictures);

}  // namespace paint
