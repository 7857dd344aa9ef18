#pragma once

#include <QWidget>

#include <memory>

// The window of a plain program measured beside the game, made once the
// application exists; WindowMain.cpp's main() shows it and runs the loop.
std::unique_ptr<QWidget> MakeMeasuredWindow();
