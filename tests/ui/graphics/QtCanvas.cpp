/*
 * Paints pictures through Qt straight into the tests' own bitmaps, with no copy back afterwards.
 */
#include "QtCanvas.h"

#include "PictureDrawing.h"

#include <QImage>
#include <QPainter>

QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

void DrawOn(Bitmap& canvas, TJPEGImage& picture, const Rect& dest, const QTransform& transform)
{
    // The painter is declared after its image so that it ends first, also when DrawPicture throws
    // for a faulty file.
    QImage target = WritableImageOver(canvas);
    QPainter painter(&target);
    painter.setTransform(transform);
    DrawPicture(painter, ToQRect(dest), picture);
}

void DrawOn(Bitmap& canvas, const TPicture& picture, const Rect& dest)
{
    QImage target = WritableImageOver(canvas);
    QPainter painter(&target);
    DrawPicture(painter, ToQRect(dest), picture);
}

Bitmap Drawn(TJPEGImage& picture, const Rect& dest)
{
    Bitmap canvas = Canvas();
    DrawOn(canvas, picture, dest);
    return canvas;
}
