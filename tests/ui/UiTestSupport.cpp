#include "UiTestSupport.h"

#include "TApplication.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

ReportRecorder::ReportRecorder()
{
    Application->SetErrorPresenter(
        [this](const std::string& caption, const std::string& text) { Reports.emplace_back(caption, text); });
}

ReportRecorder::~ReportRecorder()
{
    Application->SetErrorPresenter([](const std::string&, const std::string&) {});
}

ScopedWorkDir::ScopedWorkDir(bool withFrames) : previous_(std::filesystem::current_path())
{
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("zunk-test-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
    if (withFrames) {
        for (const auto& entry : std::filesystem::directory_iterator(ZUNK_FRAMES_DIR))
            std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    std::filesystem::current_path(dir_);
}

ScopedWorkDir::~ScopedWorkDir()
{
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void ScopedWorkDir::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

void ScopedWorkDir::Remove(const std::string& name) const { std::filesystem::remove(dir_ / name); }

void DestroyForm::operator()(TForm1* form) const { Application->DestroyForm(form); }

GameWindowPtr ShowGameWindow()
{
    TForm1* built = nullptr;
    Application->CreateForm(built);
    GameWindowPtr form(built);
    if (form == nullptr) {
        ADD_FAILURE() << "the game window failed to build";
        return form;
    }
    form->Show();
    QWidget* window = form->Handle();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return form;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

QWindow* WindowOf(const TForm1& form) { return form.Handle()->windowHandle(); }
