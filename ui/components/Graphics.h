#pragma once

#include <string>
#include <vector>

class QColor;
class QFont;
class QWidget;

// Colours are fixed RGB values or entries of the desktop's colour scheme,
// which on this platform is the application palette.
enum class TColor {
    clBtnFace,
    clWindowText,
    clActiveBorder,
    clBackground,
    clGray,
    clBlack,
};

QColor ToQColor(TColor color);

enum class TCursor { crDefault, crCross };

// The pointer's look over a widget; crDefault shows its window's.
void ApplyCursor(QWidget& widget, TCursor cursor);

enum class TAlign { alNone, alClient };

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int RUSSIAN_CHARSET = 204;

// Height is the character height in pixels, given negative as the window
// definition stores it. The character set only picks glyphs on an 8-bit
// platform; our texts are Unicode, so it is kept for the record.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    int Charset = DEFAULT_CHARSET;
    TColor Color = TColor::clWindowText;

    QFont ToQFont() const;
};

// Text set in face is drawn in the first installed of substitutes where this
// desktop has no face of that name; where it has one, the face is used as it is.
void SubstituteMissingFace(const std::string& face, const std::vector<std::string>& substitutes);
void SubstituteMissingFace(const std::string& face, const std::string& substitute);
