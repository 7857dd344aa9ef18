#pragma once

class QWidget;

// Places a top-level window at a position on the screen. On a desktop the
// window manager frames it there; in a page the page itself frames it.
void PlaceWindow(QWidget& window, int left, int top);
