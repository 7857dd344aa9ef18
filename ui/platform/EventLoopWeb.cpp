#include "EventLoop.h"

#include <QApplication>

#include <emscripten.h>

namespace {

bool running = false;

void ExitNow(void* code) { emscripten_force_exit(static_cast<int>(reinterpret_cast<intptr_t>(code))); }

}  // namespace

// Qt hands the page's loop back to the browser and never returns from exec():
// the program lives on in the browser's callbacks.
int RunEventLoop(QApplication& application)
{
    running = true;
    return application.exec();
}

bool EventLoopRunning() { return running; }

// The end stops the program's callbacks and tells the page (its onExit),
// which says that the game has ended. It comes from a task of its own, so
// that it leaves no handler of Qt's half run.
void EndEventLoop(int code)
{
    QCoreApplication::exit(code);
    emscripten_async_call(ExitNow, reinterpret_cast<void*>(static_cast<intptr_t>(code)), 0);
}
