#include "TerminationSignals.h"

// Nothing outside the page asks a page to end: closing its tab ends it at
// once, with no call back.
class TerminationSignals::Watcher {};

TerminationSignals::TerminationSignals(std::function<void()>) {}

TerminationSignals::~TerminationSignals() = default;
