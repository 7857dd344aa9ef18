#pragma once

#include <exception>

// Qt is built without exceptions: nothing may unwind through its event
// loop. Every entry from Qt into the layer or the game runs inside one of
// these, which hand a failure to the application's error report.
void ReportFailure(std::exception_ptr failure) noexcept;
// From inside a paint the report must not open its box there and then.
void QueueFailure(std::exception_ptr failure) noexcept;

template <class F> void Guarded(F&& body) noexcept
{
    try {
        body();
    } catch (...) {
        ReportFailure(std::current_exception());
    }
}

template <class F> void GuardedPaint(F&& body) noexcept
{
    try {
        body();
    } catch (...) {
        QueueFailure(std::current_exception());
    }
}
