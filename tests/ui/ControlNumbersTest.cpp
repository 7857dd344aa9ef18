// The window's controls as the rules reach them, by number.

#include "TForm1.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Pointers are compared, so a number must give the very object the named member holds and not just
// one of the same kind. Numbers start at 1.
TEST(ControlNumbers, EachNumberReachesItsOwnControl)
{
    TForm1 form;
    EXPECT_EQ(form.BirdImage(1), form.Image1);
    EXPECT_EQ(form.BirdImage(2), form.Image2);
    EXPECT_EQ(form.BirdImage(3), form.Image3);
    EXPECT_EQ(form.LabelNo(1), form.Label1);
    EXPECT_EQ(form.LabelNo(3), form.Label3);
    EXPECT_EQ(form.LabelNo(5), form.Label5);
    EXPECT_EQ(form.RadioButtonNo(1), form.RadioButton1);
    EXPECT_EQ(form.RadioButtonNo(2), form.RadioButton2);
    EXPECT_EQ(form.RadioButtonNo(3), form.RadioButton3);
    EXPECT_EQ(form.TimerNo(1), form.Timer1);
    EXPECT_EQ(form.TimerNo(2), form.Timer2);
}

// A number that names no control is a fault of the rules: it must be
// reported, not fall through to the last control of the kind (or past the
// end of them).
TEST(ControlNumbers, ANumberThatNamesNoControlThrowsAndTouchesNothing)
{
    TForm1 form;
    // The calls below go through this reference, so they use the numbered functions of
    // zunk::GameWindow.
    zunk::GameWindow& w = form;
    // Image3, Label5 and Timer2 are the last of their kinds; their state is noted here and
    // compared once all the rows have run.
    const int left3 = form.Image3->Left();
    const std::string caption5 = form.Label5->Caption();
    // The timer rows write the opposite of this value, so a write that strayed to Timer2 would
    // show whichever state it starts in.
    const bool timer2 = form.Timer2->Enabled();
    // The name is also the start of the expected message: the row Image4 must throw "Image4 does
    // not exist".
    struct Row {
        std::string name;
        std::function<void()> use;
    };
    const Row rows[] = {
        {"Image0", [&] { w.ImageLeft(0); }},
        {"Image4", [&] { w.SetImageLeft(4, 10); }},
        {"Image-1", [&] { w.SetImageTop(-1, 10); }},
        {"Label0", [&] { w.SetLabelCaption(0, "x"); }},
        {"Label6", [&] { w.SetLabelCaption(6, "x"); }},
        {"Label-1", [&] { w.SetLabelCaption(-1, "x"); }},
        {"RadioButton0", [&] { w.RadioButtonChecked(0); }},
        {"RadioButton4", [&] { w.CheckRadioButton(4); }},
        {"RadioButton-1", [&] { w.SetRadioButtonVisible(-1, false); }},
        {"Timer0", [&] { w.SetTimerEnabled(0, !timer2); }},
        {"Timer3", [&] { w.SetTimerEnabled(3, !timer2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.use();
            // Reached only when the call returned. The failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), row.name + " does not exist");
        }
    }
    EXPECT_EQ(form.Image3->Left(), left3);
    EXPECT_EQ(form.Label5->Caption(), caption5);
    // The bad RadioButton rows try to check one button and hide another, so RadioButton3 must be
    // neither checked nor hidden.
    EXPECT_FALSE(form.RadioButton3->Checked());
    EXPECT_TRUE(form.RadioButton3->Visible());
    EXPECT_EQ(form.Timer2->Enabled(), timer2);
}

}  // namespace
