#pragma once

#include "TForm.h"

// A window the test fills itself, control by control, as a form's
// definition does.
class TestForm : public TForm {
public:
    template <class T> T* Add() { return Make<T>(); }
};
