#include "HintController.h"

#include "Guard.h"
#include "HintText.h"
#include "QtWidgets.h"
#include "TControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

QWidget* TopLevelOf(const QWindow* window)
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget* widget : topLevels) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// The control that would take a mouse action at this point: childAt passes
// over hidden and mouse-transparent widgets and prefers the topmost, as
// Qt's own delivery does. Only that control counts, never one beneath it.
TControl* ControlAt(const QWindow* window, const QPoint& local)
{
    QWidget* topLevel = TopLevelOf(window);
    if (topLevel == nullptr)
        return nullptr;
    for (QWidget* widget = topLevel->childAt(local); widget != nullptr && widget != topLevel;
         widget = widget->parentWidget()) {
        if (TControl* control = ControlOf(widget))
            return control;
    }
    return nullptr;
}

bool ApplicationActive() { return QApplication::activeWindow() != nullptr; }

}  // namespace

HintController::HintController()
{
    timer_.setSingleShot(true);
    // A coarse timer may fire early, and the pause is part of the behaviour.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Guarded([this] { TimerExpired(); }); });
    QCoreApplication::instance()->installEventFilter(this);
}

HintController::~HintController()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

TControl* HintController::HintControl() const { return ControlOf(control_.data()); }

int HintController::PendingInterval() const { return timer_.isActive() ? timer_.interval() : 0; }

void HintController::FirePendingTimer()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    TimerExpired();
}

void HintController::CancelHint()
{
    timer_.stop();
    window_.Hide();
    state_ = State::Idle;
    control_ = nullptr;
}

bool HintController::IsHintWindow(const QObject* object) const
{
    return object == window_.Handle() || object == window_.Handle()->windowHandle();
}

bool HintController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Taken once, where Qt hands the movement to the window; the copies
        // it then passes to the widgets add nothing.
        if (watched->isWindowType() && !IsHintWindow(watched)) {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            Guarded([&] {
                PointerMoved(static_cast<QWindow*>(watched), mouse->position().toPoint(),
                    mouse->globalPosition().toPoint());
            });
        }
        break;
    case QEvent::Leave:
        // The pointer has left the window itself, not just one of its controls.
        if (watched->isWindowType() && !IsHintWindow(watched) && state_ != State::Idle)
            Guarded([this] { CancelHint(); });
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && !IsHintWindow(watched)
            && state_ != State::Idle)
            Guarded([this] { CancelHint(); });
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::ApplicationStateChange:
        if (state_ != State::Idle)
            Guarded([this] { CancelHint(); });
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HintController::PointerMoved(QWindow* window, const QPoint& local, const QPoint& global)
{
    pointer_ = global;
    TControl* control = ControlAt(window, local);
    if (control == nullptr || !control->HasHint() || !ApplicationActive()) {
        CancelHint();
        return;
    }
    // Resting on the same control: the wait or the hint runs on, and a hint
    // that has timed out stays away.
    if (control_ != nullptr && WidgetOf(*control) == control_)
        return;
    const bool hintUp = state_ == State::Showing || state_ == State::TimedOut;
    control_ = WidgetOf(*control);
    if (hintUp) {
        ShowHintOf(control);
    } else {
        state_ = State::Waiting;
        timer_.start(HintPause);
    }
}

void HintController::TimerExpired()
{
    switch (state_) {
    case State::Waiting:
        // The control may have been hidden or the application left meanwhile
        // without an event that reached us.
        if (TControl* control = HintControl();
            control != nullptr && control->HasHint() && ApplicationActive())
            ShowHintOf(control);
        else
            CancelHint();
        break;
    case State::Showing:
        window_.Hide();
        state_ = State::TimedOut;
        break;
    case State::Idle:
    case State::TimedOut:
        break;
    }
}

void HintController::ShowHintOf(TControl* control)
{
    window_.ActivateHint(pointer_, ShortHint(control->Hint()));
    state_ = State::Showing;
    timer_.start(HintHidePause);
}
