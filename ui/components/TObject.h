#pragma once

#include <functional>

// Root of the layer's classes: what an event handler receives as its sender.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
