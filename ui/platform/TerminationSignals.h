#pragma once

#include <functional>
#include <memory>

// The requests to end that reach a program from outside its windows: on
// POSIX systems SIGTERM, SIGINT and SIGHUP (a session's end, Ctrl+C in a
// terminal), on Windows the console's Ctrl+C, Ctrl+Break and close. Each
// becomes one call on the GUI thread, from the message loop; the call is
// an entry from Qt and must not throw. A signal the
// program was started ignoring (nohup) stays ignored; what was there
// before is put back when the instance goes away.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    class Watcher;

private:
    std::unique_ptr<Watcher> watcher_;
};
