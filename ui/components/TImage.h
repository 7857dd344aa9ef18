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

    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Picture; }
    void Paint(QPainter& painter) override;

private:
    // The picture as scaled into the whole control, made at its second
    // paint at one size: a picture beneath moving controls is repainted
    // under them at every move, while one that changes at every move is
    // mostly painted once.
    QImage scaled_;
    QSize paintedSize_;
    int paintsAtThisSize_ = 0;
};
