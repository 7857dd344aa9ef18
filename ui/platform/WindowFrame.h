#pragma once

class QWidget;

// Gives a new top-level window the frame its platform puts around it, once
// the window's flags are set: on a desktop the window manager's, with the
// caption and the buttons the flags ask for; in a page none, since the page
// frames it (its title is the caption).
void FrameWindow(QWidget& window);

// Places a top-level window at a position on the screen, that of its frame.
void PlaceWindow(QWidget& window, int left, int top);
