#include "NativeEvents.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

}  // namespace

// The window manager's request to close a window (its close box, Alt+F4, a
// taskbar's close) comes to an X11 client as a WM_DELETE_WINDOW message. On
// Wayland Qt delivers it as a close event even behind a modal box. The end
// of the session comes as a signal (SIGTERM or SIGHUP).
NativeRequest ClassifyNativeEvent(const QByteArray& eventType, void* message)
{
    if (eventType != "xcb_generic_event_t")
        return NativeRequest::None;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return NativeRequest::None;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32)
        return NativeRequest::None;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return NativeRequest::None;
    static const xcb_atom_t protocols = InternAtom(x11->connection(), "WM_PROTOCOLS");
    static const xcb_atom_t deleteWindow = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
    return client->type == protocols && client->data.data32[0] == deleteWindow ? NativeRequest::Close
                                                                               : NativeRequest::None;
}

bool AnswerNativeEvent(NativeRequest, qintptr*) { return false; }
