#pragma once

#include "TGraphicControl.h"
#include "TPicture.h"

#include <QImage>

// A picture control: shows its picture, scaled into its whole rectangle
// when Stretch is set.
class TImage : public TGraphicControl {
public:
    explicit TImage(TForm* parent);

    TPicture Picture;
    bool Stretch = false;
    TAlign Align = TAlign::alNone;

    bool Transparent() const { return Picture.Transparent; }
    void SetTransparent(bool transparent) { Picture.Transparent = transparent; }

    void Paint(QPainter& painter) override;

private:
    // The picture as scaled into the whole control, made at its second
    // paint at one size: the background is repainted under the moving birds
    // ten times a second, a bird's frame mostly once.
    QImage scaled_;
    QSize paintedSize_;
    int paintsAtThisSize_ = 0;
};
