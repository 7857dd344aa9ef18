#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace paint {

// Wing angles in degrees about the shoulder: 90 straight up, 0 swept back level with the body,
// negative hanging down.
struct DuckPose {
    double nearWing = 0;
    double farWing = 0;
    double turn = 0;  // the whole bird, clockwise; a hit bird tumbles
    bool hit = false;
};

// Close to the sky behind the birds, since the game draws each bird as an opaque rectangle.
inline constexpr QRgb kDuckBackdrop = 0xff898ea1;  // red 137, green 142, blue 161

// Where a duck goes on its picture: drawn at scale, with the centre of what it paints (board units
// about the duck's middle) at the centre of the picture.
struct DuckPlacement {
    double scale = 1;
    QPointF centre;
};

// The largest placement that keeps every one of poses inside the picture with a margin. One
// placement for all of them keeps the duck's size, and its bill, in place from frame to frame.
DuckPlacement FitDucks(const std::vector<DuckPose>& poses);
// A duck of the given scale with its own extent centred.
DuckPlacement CentreDuck(const DuckPose& pose, double scale);
// Whether the duck so placed keeps the margin on every side.
bool Fits(const DuckPose& pose, const DuckPlacement& at);

QImage PaintDuck(const DuckPose& pose, const DuckPlacement& at);  // 110 by 70

// The duck in its own proportions, as large as fits box and centred in it: the icon's duck, which
// nothing squeezes.
void DrawDuckIn(QPainter& p, const DuckPose& pose, const QRectF& box);

}  // namespace paint
