#pragma once

#include <QImage>

namespace paint {

QImage PaintLandscape();  // 551 by 472

}  // namespace paint
