// A label sizes itself to its text as the peer measures it.

#include "ByName.h"
#include "FakeWidgetSet.h"
#include "TLabel.h"
#include "TestForm.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

struct SizeCase {
    const char* name;
    const char* caption;
    int fontHeight;
    const char* measured;  // the text the size is taken from
    // GoogleTest finds PrintTo by argument-dependent lookup, so a failure message shows the case's
    // name instead of the raw bytes of the struct.
    friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }
};

class AutoSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AutoSize, TakesTheMeasuredExtentGrowingToTheRight)
{
    const SizeCase& c = GetParam();
    TestForm form;
    auto* label = form.Add<TLabel>();
    // Left 30 and Top 40 must survive the fitting, while both 500s must give way to the measured
    // extent.
    label->SetBounds(30, 40, 500, 500);
    TFont font;
    font.Height = c.fontHeight;
    label->SetFont(font);
    label->SetCaption(c.caption);

    const auto& fake = FakeOf<FakeLabelPeer>(*label);
    // Stops the test here when nothing was measured, since back() on an empty vector is undefined.
    ASSERT_FALSE(fake.measured.empty());
    EXPECT_EQ(fake.measured.back(), c.measured);
    // Counts the characters of the measured text, not of the caption: the empty caption is
    // measured as " " and so is one CharWidth wide, not zero.
    const int width = FakeLabelPeer::CharWidth * static_cast<int>(std::string(c.measured).size());
    const int height = FakeLabelPeer::LineHeight(font);
    EXPECT_EQ(std::tuple(label->Left(), label->Top(), label->Width(), label->Height()),
        std::tuple(30, 40, width, height));
    EXPECT_EQ(fake.bounds, (FakeBounds {30, 40, width, height}));
}

INSTANTIATE_TEST_SUITE_P(Label, AutoSize,
    ::testing::Values(SizeCase {"Text", "SHOTS", -11, "SHOTS"},
        SizeCase {"LargerFont", "SHOTS", -20, "SHOTS"}, SizeCase {"Spaces", "   ", -11, "   "},
        // An empty label keeps the room of one space.
        SizeCase {"EmptyAsOneSpace", "", -11, " "}),
    ByName {});

TEST(Label, MeasuresAgainWhenTextOrFontChanges)
{
    TestForm form;
    auto* label = form.Add<TLabel>();
    label->SetCaption("abc");
    EXPECT_EQ(label->Width(), 3 * FakeLabelPeer::CharWidth);
    const auto& fake = FakeOf<FakeLabelPeer>(*label);
    // Serves as a baseline, so the test does not depend on how many measurements the set-up took.
    const std::size_t measures = fake.measured.size();

    label->SetCaption("abc");  // no change, nothing to measure
    EXPECT_EQ(fake.measured.size(), measures);
    TFont bold;
    bold.Height = -16;
    bold.Bold = true;
    label->SetFont(bold);
    EXPECT_EQ(label->Height(), FakeLabelPeer::LineHeight(bold));
    // The width falls from three characters to one and the height stays that of the bold font. The
    // space stands in for measuring alone: the peer's caption must be truly empty.
    label->SetCaption("");
    EXPECT_EQ(label->Width(), FakeLabelPeer::CharWidth);
    EXPECT_EQ(label->Height(), FakeLabelPeer::LineHeight(bold));
    EXPECT_EQ(fake.caption, "");
}

}  // namespace
