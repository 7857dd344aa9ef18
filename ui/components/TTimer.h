#pragma once

#include "TObject.h"

#include <cstdint>
#include <memory>

class TimerPeer;

// A timer that counts exactly while its interval is not 0, it is enabled
// and it has a handler. Every real change restarts the count with a full
// interval; setting a value it already has leaves the rhythm alone.
class TTimer : public TObject {
public:
    TTimer();
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t interval);
    void SetOnTimer(TNotifyEvent handler);

    bool Counting() const;
    // Milliseconds until the next tick, -1 when not counting.
    int RemainingTime() const;

    // Called by the peer at every tick.
    void Tick();

private:
    void UpdateTimer();

    bool enabled_ = true;
    // The component's own default, a second; the game sets both of its
    // timers' intervals itself.
    uint32_t interval_ = 1000;
    TNotifyEvent onTimer_;
    std::unique_ptr<TimerPeer> timer_;
};
