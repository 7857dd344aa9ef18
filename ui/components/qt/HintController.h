#pragma once

#include "THintWindow.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <string>

class QEvent;
class QWidget;
class QWindow;
class TControl;

// When the hints show and go, for the whole application. Qt's tooltips
// follow other rules, so one event filter on the application watches every
// pointer movement, click, key and activation change and drives the one
// hint window from here.
class HintController : public QObject {
public:
    HintController();
    ~HintController() override;
    HintController(const HintController&) = delete;
    HintController& operator=(const HintController&) = delete;

    // Hides the hint; the next one waits the full pause again.
    void CancelHint();

    // The control the pointer rests on while its hint waits, shows or has
    // timed out; null otherwise.
    TControl* HintControl() const;
    bool HintShowing() const { return state_ == State::Showing; }
    const THintWindow& HintWindow() const { return window_; }

    // The wait now running: HintPause before a hint, HintHidePause while
    // one shows, 0 when nothing is due. Tests end it at once with
    // FirePendingTimer instead of sleeping through it.
    int PendingInterval() const;
    void FirePendingTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Waiting, Showing, TimedOut };

    void PointerMoved(QWindow* window, const QPoint& local, const QPoint& global);
    void TimerExpired();
    void ShowHintOf(TControl* control);
    bool IsHintWindow(const QObject* object) const;

    THintWindow window_;
    QTimer timer_;
    State state_ = State::Idle;
    // Held by its widget, which dies with the control: a window destroyed
    // under a waiting hint leaves no dangling pointer here.
    QPointer<QWidget> control_;
    QPoint pointer_;
};
