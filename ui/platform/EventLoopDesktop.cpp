#include "EventLoop.h"

#include <QApplication>
#include <QThread>

// On a desktop exec() runs the loop until it ends, and returns its code.
int RunEventLoop(QApplication& application) { return application.exec(); }

bool EventLoopRunning() { return QThread::currentThread()->loopLevel() > 0; }

void EndEventLoop(int code) { QCoreApplication::exit(code); }
