#include "WindowFrame.h"

#include <QWidget>

// The position is the frame's, which the window manager draws.
void PlaceWindow(QWidget& window, int left, int top) { window.move(left, top); }
