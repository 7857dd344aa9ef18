// The page names a font as a CSS shorthand: its face, the stand-ins given
// for it, then the generic family the browser falls back on.

#include "CssStyle.h"
#include "ByName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct FontCase {
    const char* name;
    TFont font;
    std::vector<std::string> standIns;  // none: the face is given none
    const char* css;
    friend void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }
};

class FontShorthand : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontShorthand, ListsTheFaceItsStandInsAndAGenericFamily)
{
    const FontCase& c = GetParam();
    if (!c.standIns.empty())
        SubstituteMissingFace(c.font.Name, c.standIns);
    EXPECT_EQ(CssFont(c.font), c.css);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontShorthand,
    ::testing::Values(FontCase {"BoldSerifWithStandIns", {"Elephant", -24, true}, {"DejaVu Serif", "Georgia"},
                          R"(bold 24px "Elephant", "DejaVu Serif", "Georgia", serif)"},
        FontCase {"MonospaceByAStandIn", {"Lucida Sans Typewriter", -13, false}, {"Courier New"},
            R"(13px "Lucida Sans Typewriter", "Courier New", monospace)"},
        FontCase {"PositiveHeight", {"Tahoma", 16, false}, {}, R"(16px "Tahoma", sans-serif)"},
        // A quote or a backslash in a name would end or escape the CSS string.
        FontCase {"QuotesAndBackslashesLeftOut", {R"(Odd"Fa\ce")", -11, false}, {},
            R"(11px "OddFace", sans-serif)"}),
    ByName {});

}  // namespace
