/*
 * Connects the tests to the one global Application, which must exist before a recorder or game
 * window is made. Error reports are diverted into a recorder, and forms are both built and
 * destroyed through Application. The waiting helper keeps events flowing while it polls.
 */
#include "UiTestSupport.h"
#include "QtWidgets.h"

#include "TApplication.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

ReportRecorder::ReportRecorder()
{
    Application->SetErrorPresenter(
        [this](const std::string& caption, const std::string& text) { Reports.emplace_back(caption, text); });
}

ReportRecorder::~ReportRecorder()
{
    // The recorder's callback captured this, so it is replaced before Reports is destroyed; later
    // reports are dropped.
    Application->SetErrorPresenter([](const std::string&, const std::string&) {});
}

void DestroyForm::operator()(TForm1* form) const { Application->DestroyForm(form); }

GameWindowPtr ShowGameWindow()
{
    TForm1* built = nullptr;
    Application->CreateForm(built);
    GameWindowPtr form(built);
    if (form == nullptr) {
        // ADD_FAILURE does not end the test, so the caller receives a null pointer.
        ADD_FAILURE() << "the game window failed to build";
        return form;
    }
    form->Show();
    QWidget* window = FormWindowOf(*form);
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return form;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // The condition is tested before the deadline, so one that already holds succeeds even
        // with a timeout of 0.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

QWindow* WindowOf(const TForm1& form) { return FormWindowOf(form)->windowHandle(); }

int HintLineSpacing() { return QFontMetrics(QToolTip::font()).lineSpacing(); }
