#pragma once

#include <QtGlobal>

class QByteArray;

// What a native window message asks of the program where Qt does not pass
// it on: the desktop's request to close a window that a modal box blocks,
// and the end of the desktop session.
enum class NativeRequest {
    None,
    Close,  // close the window, also behind a modal box
    SessionQuery,  // may the session end? The answer is always yes
    SessionEnd,  // the session ends now
};

NativeRequest ClassifyNativeEvent(const QByteArray& eventType, void* message);

// Answers a message the program takes itself; false leaves it to Qt. On
// Windows the session's confirmed end (SessionEnd) does not return: Windows
// stops the process once that message is answered, so the process ends here
// with code 0, as a closed window gives; the game has nothing to save.
bool AnswerNativeEvent(NativeRequest request, qintptr* result);
