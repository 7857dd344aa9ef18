#include "TerminationSignals.h"

#include "Guard.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may run on any thread of the process, at any point: it reads
// this and calls write(), both safe there, and nothing else.
std::atomic<int> signalWriter {-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full buffer loses nothing: an end is already waiting to be read.
    [[maybe_unused]] const ssize_t written = write(signalWriter.load(), &byte, 1);
    errno = savedErrno;
}

std::array<int, 2> SocketPair()
{
    std::array<int, 2> fds {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds.data()) != 0)
        return {-1, -1};
    return fds;
}

}  // namespace

TerminationSignals::Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        close(fd_);
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : TerminationSignals(std::move(onSignal), SocketPair())
{
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal, std::array<int, 2> pair)
    : onSignal_(std::move(onSignal)),
      reader_(pair[0]),
      writer_(pair[1])
{
    // Without a socket pair the signals keep the action they had, by
    // default ending the program at once.
    if (reader_.Get() < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(reader_.Get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Guarded([this] { Drain(); }); });
    previousWriter_ = signalWriter.exchange(writer_.Get());

    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < Watched.size(); ++i) {
        if (sigaction(Watched[i], nullptr, &previous_[i]) != 0 || previous_[i].sa_handler == SIG_IGN)
            continue;
        installed_[i] = sigaction(Watched[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    for (size_t i = 0; i < Watched.size(); ++i) {
        if (installed_[i])
            sigaction(Watched[i], &previous_[i], nullptr);
    }
    if (reader_.Get() >= 0)
        signalWriter.store(previousWriter_);
}

void TerminationSignals::Drain()
{
    // Several signals before the loop came round ask for one end.
    char buffer[64];
    bool any = false;
    while (read(reader_.Get(), buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        onSignal_();
}
