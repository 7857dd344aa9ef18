#pragma once

class QApplication;

// Runs the application's event loop and returns the program's exit code
// when it ends. In a page the browser runs the loop: the call hands control
// back to it at once, and the program ends later, through EndEventLoop.
int RunEventLoop(QApplication& application);

// Whether RunEventLoop's loop has started, so that an end can be asked now.
bool EventLoopRunning();

// Ends the loop that RunEventLoop runs, with code as the program's exit code.
void EndEventLoop(int code);
