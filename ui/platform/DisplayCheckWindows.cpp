#include "DisplayCheck.h"

// A Windows program always has its desktop to show a window on.
std::string DisplayProblem(const DisplayRequest&) { return {}; }
