#pragma once

#include <array>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP, by which a session or Ctrl+C in a terminal
// asks a program to end, reach the message loop as a call on the GUI thread:
// the handler only writes a byte to a socket pair that the loop watches.
// A signal the program was started ignoring (nohup) stays ignored. What was
// there before, dispositions and any earlier instance, is put back when an
// instance goes away.
class TerminationSignals {
public:
    static constexpr std::array<int, 3> Watched = {SIGTERM, SIGINT, SIGHUP};

    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    class Descriptor {
    public:
        explicit Descriptor(int fd) : fd_(fd) {}
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        int Get() const { return fd_; }

    private:
        int fd_;
    };

    TerminationSignals(std::function<void()> onSignal, std::array<int, 2> pair);
    void Drain();

    std::function<void()> onSignal_;
    Descriptor reader_;
    Descriptor writer_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int previousWriter_ = -1;
    std::array<struct sigaction, Watched.size()> previous_ {};
    std::array<bool, Watched.size()> installed_ {};
};
