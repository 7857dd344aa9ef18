/*
 * Qt keeps the loop, and the calling thread's loop level, 0 outside any, shows whether one runs.
 */
#include "EventLoop.h"

#include <QApplication>
#include <QThread>

int RunEventLoop(QApplication& application) { return application.exec(); }

bool EventLoopRunning() { return QThread::currentThread()->loopLevel() > 0; }

void EndEventLoop(int code) { QCoreApplication::exit(code); }
