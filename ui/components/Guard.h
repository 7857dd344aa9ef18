#pragma once

#include <exception>
#include <string>

// Nothing may unwind through the platform's event loop (Qt is built without
// exceptions; the browser's loop is JavaScript). Every entry from the
// platform into the layer or the game runs inside one of these, which hand
// a failure to the application's error report.
void ReportFailure(std::exception_ptr failure) noexcept;
// From inside a paint the report must not open its box there and then.
void QueueFailure(std::exception_ptr failure) noexcept;
// What the report says of a failure: its message, or a word for the kind
// that carries none.
std::string FailureMessage(const std::exception_ptr& failure);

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
