#pragma once

#include <QImage>

#include <array>

namespace paint {

// The sizes the desktops ask for: Windows' 16 to 256, the hicolor theme's 16 to 256.
inline constexpr std::array<int, 7> kIconSizes {16, 24, 32, 48, 64, 128, 256};
// The sizes an installed web page asks for (its manifest): PNG files only, kept out of the Windows icon.
inline constexpr std::array<int, 2> kWebIconSizes {192, 512};

// The game's icon at size by size pixels: a mallard in flight under the crosshair against the sky.
// At 32 pixels and below a plainer bird, drawn for the pixel grid, keeps it legible.
QImage PaintIcon(int size);

}  // namespace paint
