#include "NativeEvents.h"

#include <QByteArray>

#include <windows.h>

// WM_CLOSE comes from the close box, Alt+F4, the taskbar and other programs;
// Qt drops it for a window that a modal box blocks. WM_QUERYENDSESSION asks
// whether the session may end as the user logs off or Windows shuts down,
// and WM_ENDSESSION confirms it.
NativeRequest ClassifyNativeEvent(const QByteArray& eventType, void* message)
{
    if (eventType != "windows_generic_MSG")
        return NativeRequest::None;
    const auto* msg = static_cast<const MSG*>(message);
    switch (msg->message) {
    case WM_CLOSE:
        return NativeRequest::Close;
    case WM_QUERYENDSESSION:
        return NativeRequest::SessionQuery;
    case WM_ENDSESSION:
        return msg->wParam != 0 ? NativeRequest::SessionEnd : NativeRequest::None;
    default:
        return NativeRequest::None;
    }
}

// The window agrees to the end of the session, an open report or not, and
// its confirmation ends the process here (see the header).
bool AnswerNativeEvent(NativeRequest request, qintptr* result)
{
    switch (request) {
    case NativeRequest::SessionQuery:
        *result = TRUE;
        return true;
    case NativeRequest::SessionEnd:
        ::ExitProcess(0);
    default:
        return false;
    }
}
