#include "WindowFrame.h"

#include <QWidget>

// The page is the window manager: its title is the caption and its canvas
// the client area, so the window sits at the canvas's corner, unframed.
void PlaceWindow(QWidget& window, int, int)
{
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.move(0, 0);
}
