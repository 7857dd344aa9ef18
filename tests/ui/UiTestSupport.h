#pragma once

#include "TForm1.h"
#include "WorkDir.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWindow;

// Every error report the application shows, instead of a modal box.
class ReportRecorder {
public:
    ReportRecorder();
    ~ReportRecorder();
    std::vector<std::pair<std::string, std::string>> Reports;  // caption, text
};

// Hands a window back to the application that built it, which destroys it.
struct DestroyForm {
    void operator()(TForm1* form) const;
};
using GameWindowPtr = std::unique_ptr<TForm1, DestroyForm>;

// The game window built by the application and shown as the program does
// it, and made the active window. While it lives it is the main window.
GameWindowPtr ShowGameWindow();

// Runs the event loop until the condition holds or the time is up; whether
// it held. (Qt's own QTRY macros report to Qt's test log, not to gtest.)
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The height of one line of a hint, in the face the hint window shows.
int HintLineSpacing();

// Points in the window's client coordinates for Qt's real routing.
QWindow* WindowOf(const TForm1& form);
