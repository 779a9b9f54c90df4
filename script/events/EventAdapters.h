#pragma once
// The event adapters besides the notify event: mouse, key, close and resize
// events. Each passes its event's arguments (Sender first) to the script
// procedure and copies the var arguments back from the parameters the
// procedure declares; an undeclared one keeps the host's value.

#include "script/events/CustomEvent.h"

// Sender, Button, Shift, X, Y.
class TscMouseEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    TMethod GetMethod() override;
    int ArgumentCount() const override { return 5; }
};

// Sender, Shift, X, Y.
class TscMouseMoveEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    TMethod GetMethod() override;
    int ArgumentCount() const override { return 4; }
};

// Sender, var Key, Shift.
class TscKeyEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    TMethod GetMethod() override;
    int ArgumentCount() const override { return 3; }
};

// Sender, var Key (a one-character string).
class TscKeyPressEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    TMethod GetMethod() override;
    int ArgumentCount() const override { return 2; }
};

// Sender, var Action.
class TscCloseEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    TMethod GetMethod() override;
    int ArgumentCount() const override { return 2; }
};

// Sender, var CanClose.
class TscCloseQueryEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    TMethod GetMethod() override;
    int ArgumentCount() const override { return 2; }
};

// Sender, var NewWidth, var NewHeight, var Resize.
class TscCanResizeEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    TMethod GetMethod() override;
    int ArgumentCount() const override { return 4; }
};
