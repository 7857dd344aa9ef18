#include "UiTestSupport.h"

#include "Exceptions.h"
#include "TApplication.h"

#include <gtest/gtest.h>

namespace {

// A window that notes whether its variable named it while it was being
// built, and what the variable named when its creation handler ran.
class NoteTakingForm : public TForm {
public:
    NoteTakingForm();
    bool namedWhileBuilding;
    TForm* namedAtCreate = nullptr;
};

NoteTakingForm* noteTaker = nullptr;

NoteTakingForm::NoteTakingForm() : namedWhileBuilding(noteTaker != nullptr)
{
    OnCreate = [this](TObject*) { namedAtCreate = noteTaker; };
}

class FailingForm : public TForm {
public:
    FailingForm() { throw EOutOfResources("Not enough timers available"); }
};

}  // namespace

TEST(Application, AWindowIsNamedOnceBuiltAndBeforeItsCreationHandler)
{
    ASSERT_EQ(Application->MainForm(), nullptr) << "a window of an earlier test lives on";
    Application->CreateForm(noteTaker);
    ASSERT_NE(noteTaker, nullptr);
    EXPECT_FALSE(noteTaker->namedWhileBuilding) << "named before it existed";
    EXPECT_EQ(noteTaker->namedAtCreate, noteTaker);
    EXPECT_EQ(Application->MainForm(), noteTaker) << "the first window built is the main one";
    EXPECT_TRUE(noteTaker->IsMainForm());

    NoteTakingForm* second = nullptr;
    Application->CreateForm(second);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsMainForm());
    Application->DestroyForm(second);
    Application->DestroyForm(noteTaker);
    EXPECT_EQ(Application->MainForm(), nullptr);
    noteTaker = nullptr;
}

// Run is the program's last call, which no other test makes: the failure
// stays with the application for good, as it does in the program.
TEST(Application, AWindowThatFailsToBuildIsReportedAndRunEndsAtOnceWithOne)
{
    ReportRecorder recorder;
    FailingForm* form = nullptr;
    Application->CreateForm(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    ASSERT_EQ(recorder.Reports.size(), 1u);
    EXPECT_EQ(recorder.Reports[0].second, "Not enough timers available.");
    EXPECT_EQ(Application->Run(), 1);
}
