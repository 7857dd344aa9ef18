#include "DisplayCheck.h"

// Windows and a page show their windows on a display that is part of the
// platform itself, the desktop or the browser's page: there is no display
// server that could be away.
std::string DisplayProblem(const DisplayRequest&) { return {}; }
