#pragma once

#include <string>

// A hint's text is the part before its first "|".
inline std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

// The application's hint settings, in milliseconds. With a hint up (or just
// timed out) the next one shows at once.
constexpr int HintPause = 500;
constexpr int HintHidePause = 2500;
