#pragma once

#include "JpegFixtures.h"

#include <QRect>
#include <QTransform>

class TJPEGImage;
class TPicture;

// The desktop's drawing of pictures, onto canvases that are our own bitmaps,
// so its tests inspect them as the decoding tests do.

QRect ToQRect(const Rect& rect);

// Draws as a control's paint does, under a painter with this transform.
void DrawOn(
    Bitmap& canvas, TJPEGImage& picture, const Rect& dest = BirdRect, const QTransform& transform = {});
void DrawOn(Bitmap& canvas, const TPicture& picture, const Rect& dest = BirdRect);
// The same onto a fresh Canvas().
Bitmap Drawn(TJPEGImage& picture, const Rect& dest = BirdRect);
