#pragma once

class Bitmap;
class QImage;
class QPainter;
class QRect;
class TJPEGImage;
class TPicture;

// The pictures' bitmaps on Qt's side: Qt images over their very pixels, and
// the drawing of a picture into a control.

// A Qt image over the bitmap's own pixels, not a copy of them: it must not
// outlive them. Read-only, as Qt's drawing takes it.
QImage ImageOver(const Bitmap& bitmap);
// The same to draw into: what is painted on it lands in the bitmap.
QImage WritableImageOver(Bitmap& bitmap);

// Scales the whole picture into dest, dropping or repeating rows and columns
// (blending them on a screen of few colours: TJPEGImage::ScalesSmoothly).
// The first draw decodes, or finds the pixels in the cache; a decode error
// throws EJPEG from that draw only, and later draws show what was decoded
// before it.
void DrawPicture(QPainter& painter, const QRect& dest, TJPEGImage& picture);
// The same for the picture a container holds; an empty one draws nothing.
void DrawPicture(QPainter& painter, const QRect& dest, const TPicture& picture);
