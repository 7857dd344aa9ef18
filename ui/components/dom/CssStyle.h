#pragma once

#include "Graphics.h"

#include <string>

// The page's way of saying a font and a colour: a CSS font shorthand whose
// family list is the face, the stand-ins given for it and a generic family
// (the page brings no font of its own), and a CSS colour.
std::string CssFont(const TFont& font);
std::string CssColor(TColor color);
