#include "CssStyle.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace {

// Each face's stand-ins, as the window definition names them.
std::map<std::string, std::vector<std::string>>& StandIns()
{
    static std::map<std::string, std::vector<std::string>> standIns;
    return standIns;
}

// The browser's last resort when none of the faces is there: serif or
// monospace where a face of the list is known to be one, else sans-serif.
std::string_view GenericFamily(const std::vector<std::string>& faces)
{
    static constexpr std::array<std::string_view, 6> serif {
        "Elephant", "DejaVu Serif", "Georgia", "Times New Roman", "Liberation Serif", "Times"};
    static constexpr std::array<std::string_view, 6> monospace {
        "Courier New", "Liberation Mono", "Courier", "DejaVu Sans Mono", "Consolas", "Lucida Console"};
    const auto among = [&faces](const auto& known) {
        return std::any_of(faces.begin(), faces.end(), [&known](const std::string& face) {
            return std::find(known.begin(), known.end(), face) != known.end();
        });
    };
    if (among(monospace))
        return "monospace";
    if (among(serif))
        return "serif";
    return "sans-serif";
}

// Without the quotes and backslashes that would end or escape the string.
// Whole-string steps, not a character at a time: in the page every call made
// where a string may have to be destroyed goes out through JavaScript.
std::string Quoted(std::string face)
{
    std::erase_if(face, [](char c) { return c == '"' || c == '\\'; });
    return '"' + face + '"';
}

}  // namespace

std::string CssFont(const TFont& font)
{
    std::vector<std::string> faces {font.Name};
    if (const auto standIn = StandIns().find(font.Name); standIn != StandIns().end())
        faces.insert(faces.end(), standIn->second.begin(), standIn->second.end());
    std::string css = font.Bold ? "bold " : "";
    css += std::to_string(font.Height < 0 ? -font.Height : font.Height) + "px ";
    for (const std::string& face : faces)
        css += Quoted(face) + ", ";
    return css + std::string(GenericFamily(faces));
}

// The scheme's colours as the browser's own system colours where it has one.
std::string CssColor(TColor color)
{
    switch (color) {
    case TColor::clBtnFace:
        return "ButtonFace";
    case TColor::clWindowText:
        return "CanvasText";
    case TColor::clActiveBorder:
        return "#b4b4b4";
    case TColor::clBackground:
        return "Highlight";
    case TColor::clGray:
        return "#808080";
    case TColor::clBlack:
        return "#000000";
    }
    return "CanvasText";
}

// The browser takes the first face of the list it has: every stand-in goes
// into the list and the browser chooses.
void SubstituteMissingFace(const std::string& face, const std::vector<std::string>& substitutes)
{
    StandIns()[face] = substitutes;
}

void SubstituteMissingFace(const std::string& face, const std::string& substitute)
{
    SubstituteMissingFace(face, std::vector<std::string> {substitute});
}
