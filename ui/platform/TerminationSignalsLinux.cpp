#include "TerminationSignals.h"

#include "UniqueFd.h"

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>

namespace {

constexpr std::array<int, 3> Watched = {SIGTERM, SIGINT, SIGHUP};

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

// The self-pipe: the handler writes a byte, the loop reads it.
class TerminationSignals::Watcher {
public:
    Watcher(std::function<void()> onSignal, std::array<int, 2> pair)
        : onSignal_(std::move(onSignal)),
          reader_(pair[0]),
          writer_(pair[1])
    {
        // Without a socket pair the signals keep the action they had, by
        // default ending the program at once.
        if (!reader_.Valid())
            return;
        notifier_ = std::make_unique<QSocketNotifier>(reader_.Get(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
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

    ~Watcher()
    {
        for (size_t i = 0; i < Watched.size(); ++i) {
            if (installed_[i])
                sigaction(Watched[i], &previous_[i], nullptr);
        }
        if (reader_.Valid())
            signalWriter.store(previousWriter_);
    }

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    void Drain()
    {
        // Several signals before the loop came round ask for one end.
        char buffer[64];
        bool any = false;
        while (read(reader_.Get(), buffer, sizeof buffer) > 0)
            any = true;
        if (any)
            onSignal_();
    }

    std::function<void()> onSignal_;
    UniqueFd reader_;
    UniqueFd writer_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int previousWriter_ = -1;
    std::array<struct sigaction, Watched.size()> previous_ {};
    std::array<bool, Watched.size()> installed_ {};
};

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : watcher_(std::make_unique<Watcher>(std::move(onSignal), SocketPair()))
{
}

TerminationSignals::~TerminationSignals() = default;
