#include "TTimer.h"
#include "WidgetSet.h"

#include <QTimer>

namespace {

class QtTimerPeer final : public TimerPeer {
public:
    explicit QtTimerPeer(TTimer& timer)
    {
        // The default coarse timer may tick early; a start must wait a full interval.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [&timer] { timer.Tick(); });
    }
    bool Start(int interval) override
    {
        timer_.start(interval);
        return timer_.isActive();
    }
    void Stop() override { timer_.stop(); }
    bool Active() const override { return timer_.isActive(); }
    int Remaining() const override { return timer_.remainingTime(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<TimerPeer> NewTimerPeer(TTimer& timer) { return std::make_unique<QtTimerPeer>(timer); }
