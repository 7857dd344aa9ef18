#include "WindowFrame.h"

#include <QWidget>

// The window manager (on Windows, Windows itself) draws the frame that the
// window's flags ask for.
void FrameWindow(QWidget&) {}

// The position is the frame's, around the client area.
void PlaceWindow(QWidget& window, int left, int top) { window.move(left, top); }
