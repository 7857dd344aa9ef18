// The drawn controls' click: a plain left press arms it, and the release
// clicks only inside the control as it stands at that moment.

#include "ByName.h"
#include "FakeWidgetSet.h"
#include "TGraphicControl.h"
#include "TImage.h"
#include "TestForm.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The defaulted x and y serve the kinds that carry no numbers, so a press or a cancel can be
// written with its kind alone.
struct Step {
    enum Kind { Press, DoublePress, Release, Resize, Cancel } kind;
    int x = 0, y = 0;  // where a release falls; a resize's width and height
};

// The steps run in order on one new picture, and clicks is the total expected once all of them
// have run. PrintTo makes a failing case show its name instead of its raw bytes.
struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
    friend void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }
};

class ClickRule : public ::testing::TestWithParam<ClickCase> {};

// A 40 by 20 picture; releases are given in its own coordinates.
TEST_P(ClickRule, ClicksOnlyOnAReleaseInsideAfterAPlainPress)
{
    TestForm form;
    auto* image = form.Add<TImage>();
    // The offset of 10 keeps the two coordinate systems apart: a release at 0, 0 is the picture's
    // own first pixel, though the same numbers in the form's coordinates would miss it.
    image->SetBounds(10, 10, 40, 20);
    int clicks = 0;
    image->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, image);
        ++clicks;
    };
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
        case Step::Press:
        case Step::DoublePress:
            image->LeftPress(step.kind == Step::DoublePress);
            break;
        case Step::Release:
            image->LeftRelease(step.x, step.y);
            break;
        case Step::Resize:
            // Left and top stay put, so later releases are measured from the same corner and only
            // the size decides whether they fall inside.
            image->SetBounds(image->Left(), image->Top(), step.x, step.y);
            break;
        case Step::Cancel:
            // Called without naming the picture, so it must find the held press by itself, and
            // must do no harm when there is none.
            TGraphicControl::CancelMode();
            break;
        }
    }
    EXPECT_EQ(clicks, GetParam().clicks);
}

const Step Press {Step::Press};
const Step DoublePress {Step::DoublePress};
const Step Cancel {Step::Cancel};
Step Release(int x, int y) { return {Step::Release, x, y}; }
Step Resize(int width, int height) { return {Step::Resize, width, height}; }

// At 40 by 20 the inside is x 0 to 39 and y 0 to 19, hence hits at 39, 19 and misses at 40 or 20.
// The resize cases tell the size at release from the size at press: x 50 counts only after growing
// to 60, and x 30 no longer counts after shrinking to 20.
INSTANTIATE_TEST_SUITE_P(DrawnControl, ClickRule,
    ::testing::Values(ClickCase {"ReleaseInside", {Press, Release(5, 5)}, 1},
        ClickCase {"ReleaseAtTheLastPixel", {Press, Release(39, 19)}, 1},
        ClickCase {"ReleaseAtTheFirstPixel", {Press, Release(0, 0)}, 1},
        ClickCase {"ReleaseJustRight", {Press, Release(40, 5)}, 0},
        ClickCase {"ReleaseJustBelow", {Press, Release(5, 20)}, 0},
        ClickCase {"ReleaseJustLeft", {Press, Release(-1, 5)}, 0},
        ClickCase {"ReleaseJustAbove", {Press, Release(5, -1)}, 0},
        ClickCase {"GrownBeforeTheRelease", {Press, Resize(60, 20), Release(50, 5)}, 1},
        ClickCase {"ShrunkBeforeTheRelease", {Press, Resize(20, 20), Release(30, 5)}, 0},
        ClickCase {"ReleaseWithoutPress", {Release(5, 5)}, 0},
        ClickCase {"OneClickAPress", {Press, Release(5, 5), Release(5, 5)}, 1},
        ClickCase {"DoubleClickClicksOnce", {Press, Release(5, 5), DoublePress, Release(5, 5)}, 1},
        ClickCase {"DoublePressNeverClicks", {DoublePress, Release(5, 5)}, 0},
        ClickCase {"CancelDropsAHeldPress", {Press, Cancel, Release(5, 5)}, 0},
        ClickCase {"CancelLeavesTheNextPress", {Press, Cancel, Release(5, 5), Press, Release(5, 5)}, 1},
        ClickCase {"CancelWithNothingHeld", {Cancel, Press, Release(5, 5)}, 1}),
    ByName {});

}  // namespace
