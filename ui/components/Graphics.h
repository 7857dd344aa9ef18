#pragma once

#include <string>
#include <vector>

// Colours are fixed RGB values or entries of the desktop's colour scheme,
// which the backend reads from the platform.
enum class TColor {
    clBtnFace,
    clWindowText,
    clActiveBorder,
    clBackground,
    clGray,
    clBlack,
};

// crDefault shows the window's pointer.
enum class TCursor { crDefault, crCross };

enum class TAlign { alNone, alClient };

// Height is the character height in pixels, given negative as the window
// definition stores it. There is no character set: the texts are Unicode,
// and a face lacking a text's glyphs gives way to one that has them.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    TColor Color = TColor::clWindowText;
};

// Text set in face is drawn in the first installed of substitutes where this
// platform has no face of that name; where it has one, the face is used as
// it is. A later call for the same face replaces what an earlier one chose.
// Each backend defines these.
void SubstituteMissingFace(const std::string& face, const std::vector<std::string>& substitutes);
void SubstituteMissingFace(const std::string& face, const std::string& substitute);
