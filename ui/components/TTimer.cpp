/*
 * Drives the peer's timer from the interval, the enabled flag and the handler: a setter stores its
 * value, then UpdateTimer stops the count and starts it afresh if all three allow.
 */
#include "TTimer.h"

#include "Exceptions.h"
#include "Guard.h"
#include "WidgetSet.h"

#include <algorithm>
#include <limits>

TTimer::TTimer() : timer_(NewTimerPeer(*this)) {}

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
    // Handlers cannot be compared, so even setting the same one restarts the count.
    onTimer_ = std::move(handler);
    UpdateTimer();
}

bool TTimer::Counting() const { return timer_->Active(); }

int TTimer::RemainingTime() const { return timer_->Remaining(); }

void TTimer::Tick()
{
    Guarded([this] {
        if (onTimer_)
            onTimer_(this);
    });
}

void TTimer::UpdateTimer()
{
    timer_->Stop();
    if (interval_ == 0 || !enabled_ || !onTimer_)
        return;
    const uint32_t maxInterval = static_cast<uint32_t>(std::numeric_limits<int>::max());
    // The peer takes an int, so 3000000000 is cut to 2147483647. When this throws, the new
    // settings stay stored.
    if (!timer_->Start(static_cast<int>(std::min(interval_, maxInterval))))
        throw EOutOfResources("Not enough timers available");
}
