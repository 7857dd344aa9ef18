#include "FormWindow.h"

#include "Guard.h"
#include "NativeEvents.h"
#include "QtWidgets.h"
#include "TApplication.h"
#include "TForm.h"
#include "TWinControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

FormWindow::FormWindow(TForm& form) : form_(form) { setFocusPolicy(Qt::NoFocus); }

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Guarded([this] { form_.Relayout(); });
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // Nothing is asked and nothing saved: closing the main window ends the
    // program. Behind an open report it stays on screen until the end.
    const bool ending = form_.IsMainForm();
    event->setAccepted(!ending || !Application->InReport());
    if (ending)
        Application->Terminate();
}

bool FormWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // Qt drops the desktop's close request for a window that a modal box
    // blocks, so during a report it is taken here, before Qt sees it. The
    // session's end is agreed to at once; its confirmation ends the loop,
    // and on Windows the process within AnswerNativeEvent.
    const NativeRequest request = ClassifyNativeEvent(eventType, message);
    if (form_.IsMainForm()
        && ((request == NativeRequest::Close && Application->InReport())
            || request == NativeRequest::SessionEnd))
        Application->Terminate();
    if (AnswerNativeEvent(request, result))
        return true;
    return QWidget::nativeEvent(eventType, message, result);
}

void FormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The platform window exists from the first showing on; installing
    // again on a later showing only moves the filter to the front.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != windowHandle())
        return FilterKey(watched, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::MouseButtonPress && watched == windowHandle())
        return PressAlone(watched, static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Qt hands every press to the widget that took the first button until all
// buttons are up. Right and middle presses take no capture here, so a left
// press among them goes out again as if it were the only button held, and
// Qt's routing gives it to the control under the pointer.
bool FormWindow::PressAlone(QObject* watched, QMouseEvent* press)
{
    if (press->button() != Qt::LeftButton || press->buttons() == Qt::LeftButton)
        return false;
    QMouseEvent alone(press->type(), press->position(), press->scenePosition(), press->globalPosition(),
        Qt::LeftButton, Qt::LeftButton, press->modifiers(), press->pointingDevice());
    alone.setTimestamp(press->timestamp());
    QCoreApplication::sendEvent(watched, &alone);
    press->setAccepted(alone.isAccepted());
    return true;
}

bool FormWindow::FilterKey(QObject* watched, const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers();
    // With Alt held a key is the system's, never a control's: Qt's buttons
    // would click on Alt+Enter and move the focus on Alt+arrow.
    if (mods & Qt::AltModifier)
        return true;
    bool handled = true;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (mods & Qt::ControlModifier)
            return true;
        Guarded([&] { form_.SelectNext(key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier), true); });
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Guarded([&] { form_.SelectNext(true, false); });
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        Guarded([&] { form_.SelectNext(false, false); });
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Only a plain Enter on a focused control that clicks on Enter goes
        // on to it. The filter watches windowed controls only.
        const auto* control = static_cast<const TWinControl*>(ControlOf(static_cast<QWidget*>(watched)));
        handled = (mods & (Qt::ShiftModifier | Qt::ControlModifier)) || control == nullptr
            || !control->ClicksOnEnter();
        break;
    }
    case Qt::Key_Escape:
        break;
    default:
        handled = false;
    }
    return handled;
}
