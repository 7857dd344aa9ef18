#pragma once

#include "WidgetSet.h"

// A timer of the page: the browser's interval timer, which calls the timer
// back from its own loop at the interval's rhythm.
class DomTimer : public TimerPeer {
public:
    explicit DomTimer(TTimer& timer) : timer_(timer) {}
    ~DomTimer() override;
    DomTimer(const DomTimer&) = delete;
    DomTimer& operator=(const DomTimer&) = delete;

    bool Start(int interval) override;
    void Stop() override;
    bool Active() const override { return id_ != 0; }
    int Remaining() const override;

    // Called by the page at every tick.
    void Tick();

private:
    TTimer& timer_;
    int id_ = 0;
    int interval_ = 0;
    double lastTick_ = 0;
};
