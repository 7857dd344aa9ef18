// The page names a font as a CSS shorthand: its face, the stand-ins given
// for it, then the generic family the browser falls back on.

#include "CssStyle.h"
#include "ByName.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct FontCase {
    const char* name;
    const char* face;
    int height;
    bool bold;
    std::array<const char*, 2> standIns;  // null where the face has fewer
    const char* css;
    friend void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }
};

class FontShorthand : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontShorthand, ListsTheFaceItsStandInsAndAGenericFamily)
{
    const FontCase& c = GetParam();
    std::vector<std::string> standIns;
    for (const char* standIn : c.standIns) {
        if (standIn)
            standIns.emplace_back(standIn);
    }
    if (!standIns.empty())
        SubstituteMissingFace(c.face, standIns);
    TFont font;
    font.Name = c.face;
    font.Height = c.height;
    font.Bold = c.bold;
    EXPECT_EQ(CssFont(font), c.css);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontShorthand,
    ::testing::Values(FontCase {"BoldSerifWithStandIns", "Elephant", -24, true, {"DejaVu Serif", "Georgia"},
                          R"(bold 24px "Elephant", "DejaVu Serif", "Georgia", serif)"},
        FontCase {"MonospaceByAStandIn", "Lucida Sans Typewriter", -13, false, {"Courier New", nullptr},
            R"(13px "Lucida Sans Typewriter", "Courier New", monospace)"},
        FontCase {"PositiveHeight", "Tahoma", 16, false, {nullptr, nullptr}, R"(16px "Tahoma", sans-serif)"},
        // A quote or a backslash in a name would end or escape the CSS string.
        FontCase {"QuotesAndBackslashesLeftOut", R"(Odd"Fa\ce")", -11, false, {nullptr, nullptr},
            R"(11px "OddFace", sans-serif)"}),
    ByName {});

}  // namespace
