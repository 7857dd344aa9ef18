#include "WindowFrame.h"

#include <QWidget>

// The position is the frame's, which Windows draws around the client area.
void PlaceWindow(QWidget& window, int left, int top) { window.move(left, top); }
