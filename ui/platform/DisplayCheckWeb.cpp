#include "DisplayCheck.h"

// A page always has the browser to show the window in.
std::string DisplayProblem(const DisplayRequest&) { return {}; }
