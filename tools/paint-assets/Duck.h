#pragma once

#include <QImage>

namespace paint {

// Wing angles in degrees about the shoulder: 90 straight up, 0 swept back level with the body,
// negative hanging down.
struct DuckPose {
    double nearWing = 0;
    double farWing = 0;
    double turn = 0; // the whole bird, clockwise; a hit bird tumbles
    bool hit = false;
};

// Close to the sky behind the birds, since the game draws each bird as an opaque rectangle.
inline constexpr QRgb kDuckBackdrop = 0xff898ea1; // red 137, green 142, blue 161

QImage PaintDuck(const DuckPose& pose); // 110 by 70

} // namespace paint
