#pragma once
// The one drag that runs at a time (GUI thread). A hidden window holds the
// mouse capture, so every move and the release come here wherever the
// pointer is; keys that reach our controls meanwhile come here too.

#include "ui/forms/Control.h"

#include "platform/window/WindowMessages.h"

#include <memory>

class TDragSession {
public:
    static void Begin(TControl& control, bool immediate, int threshold);
    // The running drag, if any.
    static TDragSession* Current();
    TControl& Control() const { return control_; }
    // Drops where the pointer is (when a target takes it) or cancels.
    void Finish(bool drop);
    // Escape cancels; every key is kept from the controls while dragging.
    void Key(const TMessage& message);
    // A control goes away: dragged, the drag ends unheard; a target, it is forgotten.
    static void Forget(const TControl* control);

    ~TDragSession();

private:
    TDragSession(TControl& control, int threshold);
    static platform::LRESULT CaptureProcedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                              platform::LPARAM lParam);
    void MoveTo(TPoint screen);
    // What the targets are handed as Source: the control of a control drag.
    TObject* Source() const;
    TDragDockObject* DockObject() const;
    TControl* TargetAt(TPoint screen) const;
    bool AskTarget(TDragState state);
    void ShowDragCursor() const;
    // The dock drop: the old site lets the client go, then the new one takes it.
    bool Dock(TWinControl& site, TPoint at);

    TControl& control_;
    const TDragKind kind_;
    std::unique_ptr<TDragObject> made_;
    TDragObject* object_ = nullptr;
    TPoint start_;
    TRect startBounds_;
    int threshold_;
    bool moved_ = false;
    bool ending_ = false;
    TControl* target_ = nullptr;
    bool accepted_ = false;
    platform::HWND window_ = nullptr;
};
