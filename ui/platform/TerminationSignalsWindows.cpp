#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <mutex>

#include <windows.h>

namespace {

// The console calls its handlers on a thread of its own: the watcher that
// is current is read under this lock, and the call is posted to the loop.
std::mutex currentLock;
TerminationSignals::Watcher* current = nullptr;

// Windows ends the process as soon as a handler returns from a console
// close, log-off or shutdown, and on its own once the handler has taken five
// seconds (a close; twenty for the others). The handler holds on for less
// than the shortest of these, so the loop can end first and the program
// leave with code 0; its leaving ends this thread too, mid-wait.
constexpr DWORD WaitForTheLoopMs = 4000;

}  // namespace

class TerminationSignals::Watcher {
public:
    explicit Watcher(std::function<void()> onSignal) : onSignal_(std::move(onSignal))
    {
        receiver_ = new QObject(QCoreApplication::instance());
        {
            const std::lock_guard lock(currentLock);
            previous_ = std::exchange(current, this);
        }
        installed_ = ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
    }

    ~Watcher()
    {
        if (installed_)
            ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
        {
            const std::lock_guard lock(currentLock);
            current = previous_;
        }
        delete receiver_.data();
    }

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    static BOOL WINAPI OnConsoleEvent(DWORD type)
    {
        {
            const std::lock_guard lock(currentLock);
            if (current == nullptr || current->receiver_.isNull())
                return FALSE;
            Watcher* watcher = current;
            QMetaObject::invokeMethod(
                watcher->receiver_.data(), [watcher] { watcher->onSignal_(); }, Qt::QueuedConnection);
        }
        if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT)
            ::Sleep(WaitForTheLoopMs);
        return TRUE;
    }

    std::function<void()> onSignal_;
    QPointer<QObject> receiver_;
    Watcher* previous_ = nullptr;
    bool installed_ = false;
};

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : watcher_(std::make_unique<Watcher>(std::move(onSignal)))
{
}

TerminationSignals::~TerminationSignals() = default;
