#include "Guard.h"

#include "TApplication.h"

#include <cstdio>
#include <new>

std::string FailureMessage(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown failure";
    }
}

// Before the application exists, and after it has gone, there is no box to
// open: the failure is told on standard error instead.
void ReportFailure(std::exception_ptr failure) noexcept
{
    if (Application != nullptr)
        Application->ShowException(failure);
    else
        std::fprintf(stderr, "%s\n", FailureMessage(failure).c_str());
}

void QueueFailure(std::exception_ptr failure) noexcept
{
    if (Application == nullptr) {
        ReportFailure(failure);
        return;
    }
    try {
        Application->Post([failure] { ReportFailure(failure); });
    } catch (...) {
        ReportFailure(failure);
    }
}
