/*
 * Runs a TTimer on the page's interval timer, noting when it last ticked so that Remaining can
 * tell the time left.
 */
#include "DomTimer.h"

#include "Bridge.h"
#include "TTimer.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

DomTimer::~DomTimer() { Stop(); }

bool DomTimer::Start(int interval)
{
    Stop();
    interval_ = interval;
    lastTick_ = emscripten_get_now();
    id_ = dom_timer_start(this, interval);
    return id_ != 0;
}

void DomTimer::Stop()
{
    if (id_ != 0)
        dom_timer_stop(id_);
    id_ = 0;
}

int DomTimer::Remaining() const
{
    if (!Active())
        return -1;
    const double left = lastTick_ + interval_ - emscripten_get_now();
    // Interval 100, last tick at 1000, now 1030.4: 69.6 is left, rounded up to 70; an overdue tick
    // gives 0.
    return static_cast<int>(std::ceil(std::max(0.0, left)));
}

void DomTimer::Tick()
{
    lastTick_ = emscripten_get_now();
    timer_.Tick();
}

std::unique_ptr<TimerPeer> NewTimerPeer(TTimer& timer) { return std::make_unique<DomTimer>(timer); }
