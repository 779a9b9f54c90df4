#pragma once
// Application.ShowHint switched off while a button press is handled, given
// back whatever the handling does.

#include "ui/forms/Application.h"

class THintsOff {
public:
    THintsOff() : saved_(Application->ShowHint) { Application->ShowHint = false; }
    ~THintsOff() { Application->ShowHint = saved_; }
    THintsOff(const THintsOff&) = delete;
    THintsOff& operator=(const THintsOff&) = delete;

private:
    bool saved_;
};
