#pragma once

#include "DisplayCheck.h"

#include <string>

// The program's command line, read before the application is built: --help
// and --version need no display. The game itself takes no options; Qt's own
// (-platform, -display, -style and the rest) are known here and left for Qt,
// which takes them from the arguments when the application is built.
struct CommandLine {
    enum class Action { Play, Help, Version, Misuse };
    Action action = Action::Play;
    std::string error;  // what is wrong, for Misuse
    DisplayRequest display;
};

CommandLine ReadCommandLine(int argc, char** argv);

// What --help prints, and a misuse after its error.
std::string Usage();
