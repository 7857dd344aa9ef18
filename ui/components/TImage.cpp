#include "TImage.h"

#include "TJPEGImage.h"

#include <QPainter>
#include <QWidget>

TImage::TImage(TForm* parent) : TGraphicControl(parent)
{
    // A new picture shows at the next repaint, together with every other
    // change of the same handler.
    Picture.OnChange = [this] { Handle()->update(); };
}

void TImage::Paint(QPainter& painter)
{
    TJPEGImage* graphic = Picture.Graphic();
    if (graphic == nullptr)
        return;
    const QRect dest = Stretch ? QRect(0, 0, Width(), Height()) : QRect(0, 0, graphic->Width(), graphic->Height());
    Picture.Draw(painter, dest);
}
