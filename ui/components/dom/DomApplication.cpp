#include "DomApplication.h"

#include "Bridge.h"

#include <emscripten.h>
#include <functional>

namespace {

void EndFromTask(int code)
{
    dom_post(new std::function<void()>([code] { emscripten_force_exit(code); }));
}

}  // namespace

// A program that ends before its loop runs (its window failed to build)
// ends the page too.
DomApplication::~DomApplication()
{
    if (!running_)
        EndFromTask(1);
}

// main's objects stay where they are: the program lives on in the
// browser's callbacks.
int DomApplication::RunLoop()
{
    running_ = true;
    emscripten_exit_with_live_runtime();
    return 0;
}

// Not from within the handler now running, which may be deep in the
// program's calls: from a task of its own.
void DomApplication::EndLoop(int code)
{
    if (!running_)
        return;
    running_ = false;
    EndFromTask(code);
}

void DomApplication::Post(std::function<void()> call)
{
    dom_post(new std::function<void()>(std::move(call)));
}

void DomApplication::ShowErrorBox(
    const std::string& caption, const std::string& text, std::function<void()> closed)
{
    dom_box(caption.c_str(), text.c_str(), new std::function<void()>(std::move(closed)));
}

std::unique_ptr<ApplicationPeer> NewApplicationPeer(TApplication&, int&, char**)
{
    return std::make_unique<DomApplication>();
}
