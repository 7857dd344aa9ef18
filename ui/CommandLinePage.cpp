#include "CommandLine.h"

// A page is started by its loader, never by a player's command line: it
// always plays.
CommandLine ReadCommandLine(int, char**) { return {}; }

std::string Usage() { return {}; }
