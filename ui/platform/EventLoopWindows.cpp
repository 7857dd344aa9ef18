#include "EventLoop.h"

#include <QApplication>

int RunEventLoop(QApplication& application) { return application.exec(); }

void EndEventLoop(int code) { QCoreApplication::exit(code); }
