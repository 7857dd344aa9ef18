// The window's focus rules: the tab list's order, the next control for Tab
// and the arrow keys, and the radio group whose checked button is its one
// tab stop.

#include "ByName.h"
#include "FakeWidgetSet.h"
#include "TButton.h"
#include "TRadioButton.h"
#include "TestForm.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Buttons a, b, c and the radio buttons r and s between b and c, s checked.
class Focus : public ::testing::Test {
protected:
    Focus()
    {
        for (const char* name : {"a", "b", "r", "s", "c"}) {
            TWinControl* control = std::string(name) == "r" || std::string(name) == "s"
                ? static_cast<TWinControl*>(form.Add<TRadioButton>())
                : form.Add<TButton>();
            control->SetCaption(name);
            controls[name] = control;
        }
        Radio("s").SetChecked(true);
    }

    TRadioButton& Radio(const std::string& name) { return dynamic_cast<TRadioButton&>(*controls.at(name)); }
    std::string NameOf(const TWinControl* control) const { return control ? control->Caption() : "none"; }
    std::string TabList() const
    {
        std::string names;
        for (const TWinControl* control : form.TabList())
            names += control->Caption();
        return names;
    }

    TestForm form;
    std::map<std::string, TWinControl*> controls;
};

TEST_F(Focus, TabListFollowsTabOrderThenCreation)
{
    EXPECT_EQ(TabList(), "abrsc");
    controls["c"]->SetTabOrder(-1);
    controls["a"]->SetTabOrder(2);
    controls["r"]->SetTabOrder(1);
    EXPECT_EQ(TabList(), "cbsra");
}

struct NextCase {
    const char* name;
    const char* from;  // "" for no control
    bool forward;
    bool tabStopsOnly;
    const char* hidden;  // controls' names
    const char* disabled;
    const char* expected;  // "none" for no control
    friend void PrintTo(const NextCase& c, std::ostream* out) { *out << c.name; }
};

class NextControl : public Focus, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextControl, IsTheNextThatMayTakeTheFocus)
{
    const NextCase& c = GetParam();
    for (const char* name = c.hidden; *name != '\0'; ++name)
        controls.at(std::string(1, *name))->SetVisible(false);
    for (const char* name = c.disabled; *name != '\0'; ++name)
        controls.at(std::string(1, *name))->SetEnabled(false);
    TWinControl* from = *c.from == '\0' ? nullptr : controls.at(c.from);
    EXPECT_EQ(NameOf(form.FindNextControl(from, c.forward, c.tabStopsOnly)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Window, NextControl,
    ::testing::Values(NextCase {"TabToTheNext", "a", true, true, "", "", "b"},
        NextCase {"TabSkipsTheUncheckedRadio", "b", true, true, "", "", "s"},
        NextCase {"ShiftTabSkipsTheUncheckedRadio", "s", false, true, "", "", "b"},
        NextCase {"ArrowStopsAtTheUncheckedRadio", "b", true, false, "", "", "r"},
        NextCase {"ArrowBackStopsAtTheUncheckedRadio", "s", false, false, "", "", "r"},
        NextCase {"TabWrapsToTheFirst", "c", true, true, "", "", "a"},
        NextCase {"ShiftTabWrapsToTheLast", "a", false, true, "", "", "c"},
        NextCase {"FromNoneTheFirst", "", true, true, "", "", "a"},
        NextCase {"FromNoneBackTheLast", "", false, true, "", "", "c"},
        NextCase {"SkipsHidden", "a", true, true, "b", "", "s"},
        NextCase {"SkipsDisabled", "a", true, true, "", "bs", "c"},
        NextCase {"ArrowSkipsAHiddenRadio", "r", true, false, "s", "", "c"},
        NextCase {"SkipsAroundTheEnd", "s", true, true, "c", "a", "b"},
        NextCase {"AloneComesBackToItself", "b", true, true, "ac", "s", "b"},
        NextCase {"NoneThatMayTakeIt", "", true, true, "abc", "s", "none"}),
    ByName {});

TEST_F(Focus, ShowFocusesTheFirstTabStopAndSelectNextMovesOn)
{
    form.Show();
    EXPECT_EQ(NameOf(form.ActiveControl()), "a");
    EXPECT_TRUE(controls["a"]->Focused());
    form.SelectNext(true, true);
    form.SelectNext(true, true);
    EXPECT_EQ(NameOf(form.ActiveControl()), "s");
    form.SelectNext(false, false);
    EXPECT_EQ(NameOf(form.ActiveControl()), "r");
    EXPECT_FALSE(controls["s"]->Focused());

    // A window shown again keeps the control that has the focus.
    form.Show();
    EXPECT_EQ(NameOf(form.ActiveControl()), "r");
    EXPECT_EQ(FakeOf(form).shows, 2);
}

// Checking one button of the group unchecks the other, and the checked one
// becomes the group's only tab stop, on the screen as in the tab list.
TEST_F(Focus, TheCheckedRadioIsTheGroupsOneTabStop)
{
    auto& r = Radio("r");
    auto& s = Radio("s");
    const auto stops = [&] {
        return std::vector<bool> {FakeOf<FakeRadioButtonPeer>(r).tabStop,
            FakeOf<FakeRadioButtonPeer>(s).tabStop, r.TabStop(), s.TabStop()};
    };
    EXPECT_EQ(stops(), (std::vector<bool> {false, true, false, true}));

    FakeOf<FakeRadioButtonPeer>(r).Choose();
    EXPECT_TRUE(r.Checked());
    EXPECT_FALSE(s.Checked());
    EXPECT_EQ(stops(), (std::vector<bool> {true, false, true, false}));
    EXPECT_EQ(NameOf(form.FindNextControl(controls["b"], true, true)), "r");
    EXPECT_EQ(NameOf(form.FindNextControl(controls["c"], false, true)), "r");

    // Never unchecked but by checking another of the group.
    r.SetChecked(false);
    EXPECT_TRUE(r.Checked());
    s.SetChecked(true);
    EXPECT_EQ(stops(), (std::vector<bool> {false, true, false, true}));
}

// A radio button not yet checked stops no Tab: a new group has none.
TEST(RadioGroup, StartsWithNoTabStop)
{
    TestForm form;
    auto* first = form.Add<TRadioButton>();
    auto* second = form.Add<TRadioButton>();
    EXPECT_FALSE(FakeOf<FakeRadioButtonPeer>(*first).tabStop);
    EXPECT_FALSE(FakeOf<FakeRadioButtonPeer>(*second).tabStop);
    EXPECT_EQ(form.FindNextControl(nullptr, true, true), nullptr);
    EXPECT_EQ(form.FindNextControl(nullptr, true, false), first);
}

}  // namespace
