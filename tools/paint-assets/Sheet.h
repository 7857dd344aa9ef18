#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace paint {

// The bird pictures found under folder (names relative to it), enlarged side by side for the eye:
// each file at 3 times its size, and as the game shows it, squeezed to 73 by 33 with rows and
// columns dropped, at 6 times that size.
QImage BirdSheet(const QString& folder, const QStringList& names);

}  // namespace paint
