#include "TTimer.h"

#include "Exceptions.h"
#include "Guard.h"

#include <QTimer>
#include <limits>

TTimer::TTimer() : timer_(std::make_unique<QTimer>())
{
    // The default coarse timer may tick early; a start must wait a full interval.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        Guarded([this] {
            if (onTimer_)
                onTimer_(this);
        });
    });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t interval)
{
    if (interval == interval_)
        return;
    interval_ = interval;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    onTimer_ = std::move(handler);
    UpdateTimer();
}

bool TTimer::Counting() const { return timer_->isActive(); }

int TTimer::RemainingTime() const { return timer_->remainingTime(); }

void TTimer::UpdateTimer()
{
    timer_->stop();
    if (interval_ == 0 || !enabled_ || !onTimer_)
        return;
    const uint32_t maxInterval = static_cast<uint32_t>(std::numeric_limits<int>::max());
    timer_->start(static_cast<int>(std::min(interval_, maxInterval)));
    if (!timer_->isActive())
        throw EOutOfResources("Not enough timers available");
}
