#include "DrawnPeer.h"
#include "PictureDrawing.h"
#include "TImage.h"
#include "TJPEGImage.h"

#include <QImage>
#include <QPainter>

namespace {

// A picture painted into the control, scaled into its whole rectangle when
// the image stretches.
class QtImagePeer final : public DrawnPeer<ImagePeer> {
public:
    explicit QtImagePeer(TImage& image) : DrawnPeer<ImagePeer>(image), image_(image) {}

    // A new picture shows at the next repaint, together with every other
    // change of the same handler.
    void PictureChanged() override
    {
        scaled_ = QImage();
        paintsAtThisSize_ = 0;
        widget_->update();
    }

    void Paint(QPainter& painter) override
    {
        TJPEGImage* graphic = image_.Picture.Graphic();
        if (graphic == nullptr)
            return;
        const QRect dest = image_.Stretch ? QRect(0, 0, image_.Width(), image_.Height())
                                          : QRect(0, 0, graphic->Width(), graphic->Height());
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
        if (++paintsAtThisSize_ < 2 || graphic->Bitmap().IsNull() || !image_.Stretch || dest.isEmpty()) {
            DrawPicture(painter, dest, *graphic);
            return;
        }
        // Scaled once by the same drawing as every paint before, so the
        // pixels are the same: only the copy under the clip is new.
        QImage scaled(dest.size(), QImage::Format_RGB32);
        QPainter copy(&scaled);
        DrawPicture(copy, dest, *graphic);
        copy.end();
        scaled_ = std::move(scaled);
        painter.drawImage(0, 0, scaled_);
    }

private:
    TImage& image_;
    // The picture as scaled into the whole control, made at its second
    // paint at one size: a picture beneath moving controls is repainted
    // under them at every move, while one that changes at every move is
    // mostly painted once.
    QImage scaled_;
    QSize paintedSize_;
    int paintsAtThisSize_ = 0;
};

}  // namespace

std::unique_ptr<ImagePeer> NewImagePeer(TImage& image) { return std::make_unique<QtImagePeer>(image); }
