// Where the page calls into the program: each element's events, the
// timers' ticks and the posted calls, every one guarded, since nothing may
// unwind into the browser's JavaScript.

#include "DomTimer.h"
#include "Element.h"
#include "Guard.h"

#include <emscripten.h>
#include <functional>
#include <memory>
#include <string>

extern "C" {

EMSCRIPTEN_KEEPALIVE void zunk_dom_click(Element* element)
{
    Guarded([element] { element->Clicked(); });
}

EMSCRIPTEN_KEEPALIVE void zunk_dom_press(Element* element, int doubleClick)
{
    Guarded([=] { element->LeftPress(doubleClick != 0); });
}

EMSCRIPTEN_KEEPALIVE void zunk_dom_release(Element* element, int x, int y)
{
    Guarded([=] { element->LeftRelease(x, y); });
}

EMSCRIPTEN_KEEPALIVE void zunk_dom_blocked(Element* element)
{
    Guarded([element] { element->Blocked(); });
}

EMSCRIPTEN_KEEPALIVE void zunk_dom_toggled(Element* element)
{
    Guarded([element] { element->Toggled(); });
}

EMSCRIPTEN_KEEPALIVE void zunk_dom_paint(Element* element)
{
    GuardedPaint([element] { element->Paint(); });
}

// The hint's text, valid until the next call; empty for none.
EMSCRIPTEN_KEEPALIVE const char* zunk_dom_hint(Element* element)
{
    static std::string hint;
    hint.clear();
    Guarded([element] { hint = element->HintNow(); });
    return hint.c_str();
}

EMSCRIPTEN_KEEPALIVE void zunk_dom_tick(DomTimer* timer)
{
    Guarded([timer] { timer->Tick(); });
}

EMSCRIPTEN_KEEPALIVE void zunk_dom_posted(std::function<void()>* call)
{
    const std::unique_ptr<std::function<void()>> owned(call);
    Guarded([&owned] { (*owned)(); });
}
}
