#include "FormWindow.h"

#include "Guard.h"
#include "TApplication.h"
#include "TForm.h"
#include "TWinControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

// The window manager's request to close a window (its close box, Alt+F4, a
// taskbar's close) comes to an X11 client as a WM_DELETE_WINDOW message.
bool IsWindowManagerClose(const QByteArray& eventType, void* message)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32)
        return false;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return false;
    static const xcb_atom_t protocols = InternAtom(x11->connection(), "WM_PROTOCOLS");
    static const xcb_atom_t deleteWindow = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
    return client->type == protocols && client->data.data32[0] == deleteWindow;
}

}  // namespace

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
    const bool ending = form_.IsMainForm && Application != nullptr;
    event->setAccepted(!ending || !Application->InReport());
    if (ending)
        Application->Terminate();
}

bool FormWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // On X11 Qt drops the window manager's close request for a window that a
    // modal box blocks (on Wayland it comes as a close event all the same),
    // so during a report it is taken here, before Qt sees it.
    if (form_.IsMainForm && Application != nullptr && Application->InReport()
        && IsWindowManagerClose(eventType, message))
        Application->Terminate();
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
        const auto* control
            = static_cast<const TWinControl*>(TControl::FromWidget(static_cast<QWidget*>(watched)));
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
