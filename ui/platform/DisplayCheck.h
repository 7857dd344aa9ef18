#pragma once

#include <string>

// Where the window is to be shown, as Qt's own options ask for it: -platform
// and -display, each empty when not given (QT_QPA_PLATFORM and DISPLAY then
// decide, as they do for Qt).
struct DisplayRequest {
    std::string platform;
    std::string display;
};

// Qt aborts the program when none of the platforms it tries opens, so this
// is asked before the application is built: why none of them can show a
// window, in a few words for the user ("cannot open display :99"). Empty
// when one can, and for a platform that needs no display server or that Qt
// judges alone.
std::string DisplayProblem(const DisplayRequest& request);
