#include "NativeEvents.h"

// A page has no window manager of its own to ask for a close behind a modal
// box, and no desktop session that ends: the browser closes the page whole.
NativeRequest ClassifyNativeEvent(const QByteArray&, void*) { return NativeRequest::None; }

bool AnswerNativeEvent(NativeRequest, qintptr*) { return false; }
