#include "TImage.h"

#include "PictureDrawing.h"
#include "TJPEGImage.h"

#include <QPainter>
#include <QWidget>

TImage::TImage(TForm* parent) : TGraphicControl(parent)
{
    // A new picture shows at the next repaint, together with every other
    // change of the same handler.
    Picture.OnChange = [this] {
        scaled_ = QImage();
        paintsAtThisSize_ = 0;
        Handle()->update();
    };
}

void TImage::Paint(QPainter& painter)
{
    TJPEGImage* graphic = Picture.Graphic();
    if (graphic == nullptr)
        return;
    const QRect dest
        = Stretch ? QRect(0, 0, Width(), Height()) : QRect(0, 0, graphic->Width(), graphic->Height());
    if (dest.size() != paintedSize_) {
        scaled_ = QImage();
        paintsAtThisSize_ = 0;
        paintedSize_ = dest.size();
    }
    if (!scaled_.isNull()) {
        painter.drawImage(0, 0, scaled_);
        return;
    }
    // The first paint decodes; a picture with no pixels draws nothing.
    if (++paintsAtThisSize_ < 2 || graphic->Bitmap().IsNull() || !Stretch || dest.isEmpty()) {
        DrawPicture(painter, dest, *graphic);
        return;
    }
    // Scaled once by the same drawing as every paint before, so the pixels
    // are the same: only the copy under the clip is new.
    QImage scaled(dest.size(), QImage::Format_RGB32);
    QPainter copy(&scaled);
    DrawPicture(copy, dest, *graphic);
    copy.end();
    scaled_ = std::move(scaled);
    painter.drawImage(0, 0, scaled_);
}
