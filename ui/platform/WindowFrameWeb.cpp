#include "WindowFrame.h"

#include <QWidget>

// The page is the window manager: its title is the caption and its canvas
// the client area, so the window goes unframed.
void FrameWindow(QWidget& window) { window.setWindowFlag(Qt::FramelessWindowHint); }

// The canvas has one place for the window, whatever place the form asks for:
// its corner.
void PlaceWindow(QWidget& window, int, int) { window.move(0, 0); }
