/*
 * Runs the message loop of the GUI thread. Run repeats HandleMessage, which takes one message
 * through ProcessMessage or, when the queue is empty, goes to Idle, where calls handed over by
 * worker threads run before the wait. The hidden application window is made on demand, and its
 * messages pass WindowProcedure and WndProc to reach the hooks before the default procedure.
 * Exceptions caught on these paths end in HandleException, which must be called from inside a
 * catch block. Hints depend on hintControl_ and two timers, which HintMouseMessage starts over
 * whenever the control under the mouse changes.
 */
#include "ui/forms/Application.h"

#include "ui/core/Exceptions.h"
#include "ui/core/Thread.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Form.h"
#include "ui/forms/HintWindow.h"
#include "ui/forms/Timer.h"
#include "ui/graphics/Icon.h"

#include "platform/system/ThreadId.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Icons.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kApplicationWindowClass = "TApplication";
// With these flags the zeros Run passes for place and size are ignored.
constexpr platform::UINT kHideQuietly = platform::SWP_HIDEWINDOW | platform::SWP_NOMOVE | platform::SWP_NOSIZE |
                                        platform::SWP_NOZORDER | platform::SWP_NOACTIVATE;

}  // namespace

// Lives as long as the process: the forms it owns keep windows, which must
// not be torn down after the window system's own objects are gone at exit.
TApplication* Application = new TApplication(nullptr);

const TClassInfo& TApplication::StaticClass() {
    static const TClassInfo info("TApplication", &TComponent::StaticClass());
    return info;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    // The constructing thread counts as the GUI thread. Its id is captured by value, so the wake
    // function needs nothing from this object.
    platform::DWORD guiThread = platform::GetCurrentThreadId();
    SetWakeMainThread([guiThread] { platform::WakeThread(guiThread); });
    // While the GUI thread waits for a worker, messages the worker sends to
    // windows run too.
    SetMainThreadWaitHook([] { platform::WaitServingSentMessages([] { return true; }, 0); });
}

TApplication::~TApplication() {
    SetWakeMainThread(nullptr);
    SetMainThreadWaitHook(nullptr);
    // Hooks go before the window does, so they see none of the messages DestroyWindow sends.
    // WndProc still gets those and clears handle_ at WM_NCDESTROY.
    windowHooks_.clear();
    if (handle_) platform::DestroyWindow(handle_);
}

bool TApplication::UseRightToLeftReading() const {
    return SysLocale.MiddleEast && BiDiMode != TBiDiMode::bdLeftToRight;
}

platform::HWND TApplication::Handle() {
    if (handle_) return handle_;
    // The class is registered once per process and the result is kept: after a failure each later
    // call gives nullptr too. A failed window creation, in contrast, is tried again on the next
    // call.
    static const bool registered = [] {
        platform::WNDCLASS wc;
        wc.lpfnWndProc = &TApplication::WindowProcedure;
        wc.lpszClassName = kApplicationWindowClass;
        return platform::RegisterClass(&wc) != 0;
    }();
    if (!registered) return nullptr;
    handle_ = platform::CreateWindowEx(0, kApplicationWindowClass, title_.c_str(), platform::WS_POPUP, 0, 0, 0, 0,
                                       nullptr, nullptr, nullptr, nullptr);
    // Messages sent during CreateWindowEx come before this pointer is stored; WindowProcedure
    // gives them to the default procedure, and no hook sees them.
    if (handle_) platform::SetWindowLongPtr(handle_, platform::GWLP_USERDATA, reinterpret_cast<platform::LONG_PTR>(this));
    GiveWindowTheIcon();
    return handle_;
}

TIcon* TApplication::Icon() {
    if (icon_) return icon_.get();
    icon_ = std::make_unique<TIcon>();
    // LoadIcon gives a shared icon that must not be destroyed, so the TIcon gets a copy.
    icon_->SetHandle(platform::CopyIcon(platform::LoadIcon(nullptr, platform::IDI_APPLICATION)));
    // Set after the first SetHandle, so taking the default icon does not notify; the call below
    // hands it to the window once.
    icon_->OnChange = [this](TObject*) { GiveWindowTheIcon(); };
    GiveWindowTheIcon();
    return icon_.get();
}

// Called both when the window is made and when the icon is made or changed. Whichever comes second
// finds the two present and sends the icon.
void TApplication::GiveWindowTheIcon() {
    if (!handle_ || !icon_) return;
    platform::SendMessage(handle_, platform::WM_SETICON, platform::ICON_BIG,
                          reinterpret_cast<platform::LPARAM>(icon_->Handle()));
}

platform::LRESULT TApplication::WindowProcedure(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                                platform::LPARAM lParam) {
    auto* application = reinterpret_cast<TApplication*>(platform::GetWindowLongPtr(window, platform::GWLP_USERDATA));
    if (!application) return platform::DefWindowProc(window, message, wParam, lParam);
    TMessage m{message, wParam, lParam, 0};
    // An exception must not travel through the window system's own calls, so it ends here, and the
    // result stays 0 unless something had set it.
    try {
        application->WndProc(m);
    } catch (...) {
        application->HandleException(application);
    }
    return m.Result;
}

void TApplication::WndProc(TMessage& message) {
    // Kept because WM_NCDESTROY, the last message a window gets, clears handle_ while the default
    // procedure still needs the value. The next call of Handle then makes a new window.
    const platform::HWND window = handle_;
    if (message.Msg == platform::WM_NCDESTROY) handle_ = nullptr;
    if (RunWindowHooks(message)) return;
    message.Result = platform::DefWindowProc(window, message.Msg, message.WParam, message.LParam);
}

bool TApplication::RunWindowHooks(TMessage& message) {
    // A hook may unhook itself or others while it runs: those unhooked are skipped.
    std::vector<int> ids;
    for (const auto& [id, hook] : windowHooks_) ids.push_back(id);
    // Numbers grow with each hooking, so walking backwards asks the newest hook first. A hook
    // added during the walk is not in the list and starts with the next message.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        auto entry = std::find_if(windowHooks_.begin(), windowHooks_.end(),
                                  [id](const auto& hooked) { return hooked.first == *id; });
        if (entry == windowHooks_.end()) continue;
        // A copy, since the hook may change windowHooks_ and so move or erase the entry it was
        // called from.
        const TWindowHook hook = entry->second;
        if (hook(message)) return true;
    }
    return false;
}

int TApplication::HookMainWindow(TWindowHook hook) {
    // The window is made first, so the new hook does not see its creation. lastHook_ only counts
    // up, so the number of a removed hook does not come to mean another.
    Handle();
    windowHooks_.emplace_back(++lastHook_, std::move(hook));
    return lastHook_;
}

void TApplication::UnhookMainWindow(int hook) {
    std::erase_if(windowHooks_, [hook](const auto& entry) { return entry.first == hook; });
}

void TApplication::Activated() {
    // Posted rather than sent, so the hooks hear of it from the message loop and not in the middle
    // of the activation.
    if (handle_) platform::PostMessage(handle_, CM_ACTIVATE, 0, 0);
}

void TApplication::FormCreated(TCustomForm* form) {
    // Set before DoCreate, so the first form's creation handler already finds it as MainForm.
    if (!mainForm_) mainForm_ = form;
    form->DoCreate();
}

void TApplication::FormDestroyed(TCustomForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
    std::erase_if(minimizedForms_, [form](const auto& kept) { return kept.first == form; });
    // ShowHintNow uses hintControl_ when the timer fires, so a control that goes with its form
    // must not stay there.
    if (hintControl_ && form->ContainsControl(hintControl_)) {
        CancelHint();
        hintControl_ = nullptr;
    }
}

// "Save|Saves the file" gives "Save". Without a '|' the whole hint comes back, and "|Saves the
// file" gives an empty text, for which no hint shows.
std::string GetShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

TTimer* TApplication::MakeTimer(TNotifyEvent onTimer) {
    auto* timer = new TTimer(this);
    // Off until the caller has set an interval and enables it.
    timer->SetEnabled(false);
    timer->OnTimer = std::move(onTimer);
    return timer;
}

void TApplication::HintMouseMessage(TControl* control) {
    // Further moves over the same control leave the running timer alone, so the pause counts from
    // entering the control.
    if (control == hintControl_) return;
    // Must be read before CancelHint hides the window. With the defaults, moving on from a showing
    // hint waits 50 ms instead of 500.
    bool wasShowing = hintWindow_ && hintWindow_->HintShowing();
    CancelHint();
    hintControl_ = control;
    if (!ShowHint || !control || !control->ShowHint() || GetShortHint(control->Hint()).empty()) return;
    if (!hintTimer_) hintTimer_ = MakeTimer([this](TObject*) {
        hintTimer_->SetEnabled(false);
        ShowHintNow();
    });
    // At least 1, because a negative pause would turn into a huge unsigned interval.
    hintTimer_->SetInterval(static_cast<unsigned>(std::max(1, wasShowing ? HintShortPause : HintPause)));
    hintTimer_->SetEnabled(true);
}

void TApplication::ShowHintNow() {
    TControl* control = hintControl_;
    if (!control) return;
    THintInfo info;
    info.HintControl = control;
    platform::POINT cursor;
    platform::GetCursorPos(&cursor);
    info.CursorPos = {cursor.x, cursor.y};
    info.HintPos = {cursor.x, cursor.y + 16};
    TPoint origin = control->ClientOrigin();
    info.CursorRect = Bounds(origin.X, origin.Y, control->ClientWidth(), control->ClientHeight());
    info.HideTimeout = HintHidePause;
    info.HintStr = GetShortHint(control->Hint());
    bool canShow = true;
    std::string text = info.HintStr;
    // The handler may refuse the hint or change it: the text, colour, width limit, place and hide
    // time are read after this call.
    FireEvent(OnShowHint, text, canShow, info);
    if (!canShow || text.empty()) return;
    if (!hintWindow_) hintWindow_ = hintWindowClass_ ? hintWindowClass_(this) : new THintWindow(this);
    hintWindow_->SetColor(info.HintColor);
    TRect r = hintWindow_->CalcHintRect(info.HintMaxWidth, text);
    hintWindow_->ActivateHint(Bounds(info.HintPos.X, info.HintPos.Y, r.Width(), r.Height()), text);
    // A time of 0 or less starts no timer, and the hint stays until CancelHint.
    if (info.HideTimeout > 0) {
        if (!hideTimer_) hideTimer_ = MakeTimer([this](TObject*) { CancelHint(); });
        hideTimer_->SetInterval(static_cast<unsigned>(info.HideTimeout));
        hideTimer_->SetEnabled(true);
    }
}

void TApplication::SetHintWindowClass(THintWindowClass make) {
    CancelHint();
    delete hintWindow_;
    hintWindow_ = nullptr;
    hintWindowClass_ = std::move(make);
}

// Leaves hintControl_ as it is, so a hint that has timed out does not come back until the mouse
// has been on another control or on none.
void TApplication::CancelHint() {
    if (hintTimer_) hintTimer_->SetEnabled(false);
    if (hideTimer_) hideTimer_->SetEnabled(false);
    if (hintWindow_) hintWindow_->ReleaseHint();
}

void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    while (!terminated_) HandleMessage();
    // The hooks see the application window go while the forms are still there.
    if (handle_) platform::SetWindowPos(handle_, nullptr, 0, 0, 0, 0, kHideQuietly);
}

bool TApplication::ProcessMessage(platform::MSG& msg) {
    if (!platform::PeekMessage(&msg, nullptr, 0, 0, platform::PM_REMOVE)) return false;
    // Counts as a message, so HandleMessage does not go on to idle work and Run sees the flag
    // next.
    if (msg.message == platform::WM_QUIT) {
        terminated_ = true;
        return true;
    }
    bool handled = false;
    try {
        FireEvent(OnMessage, msg, handled);
    } catch (...) {
        HandleException(this);
        // A message whose handler threw is not dispatched as well.
        handled = true;
    }
    if (!handled) {
        platform::TranslateMessage(&msg);
        platform::DispatchMessage(&msg);
    }
    return true;
}

// Calls from worker threads get their turn before each message, so they also run while the queue
// stays full. It does not wait: the first look at an empty queue ends it.
void TApplication::ProcessMessages() {
    platform::MSG msg;
    do {
        try {
            CheckSynchronize();
        } catch (...) {
            HandleException(this);
        }
    } while (ProcessMessage(msg));
}

void TApplication::Idle() {
    // Stays true unless OnIdle clears it; then there is no wait, and OnIdle runs again as soon as
    // the queue is empty.
    bool done = true;
    try {
        FireEvent(OnIdle, this, done);
        CheckSynchronize();
    } catch (...) {
        HandleException(this);
    }
    if (done && !terminated_) platform::WaitMessage();
}

void TApplication::HandleMessage() {
    platform::MSG msg;
    if (!ProcessMessage(msg)) Idle();
}

void TApplication::Terminate() {
    // Keeps it to one quit message, which also wakes a loop waiting in WaitMessage.
    if (terminated_) return;
    terminated_ = true;
    platform::PostQuitMessage(0);
}

void TApplication::Release(TCustomForm* form) {
    platform::PostMessage(form->Handle(), CM_RELEASE, 0, 0);
}

void TApplication::HandleException(TObject* sender) {
    try {
        // Throws the exception being handled once more to sort it by type. Outside a catch block
        // this would end the program. The clauses are tried in order, so EAbort has to come before
        // the general ones.
        throw;
    } catch (const EAbort&) {
        // Silent by design.
    } catch (const std::exception& e) {
        if (OnException) OnException(sender, e);
        else ShowException(e);
    } catch (...) {
        // Wrapped, so that OnException gets a std::exception also for a thrown value of another
        // type.
        std::runtime_error unknown("Unknown exception");
        if (OnException) OnException(sender, unknown);
        else ShowException(unknown);
    }
}

void TApplication::ShowException(const std::exception& e) {
    std::string text = e.what();
    // Letters and digits sort above '.', so "File not found" gains a full stop, while a text
    // ending in '.' or '!' stays as it is.
    if (!text.empty() && text.back() > '.') text += '.';
    MessageBox(text, title_, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    // Until a function is set, the text goes to stderr and the answer is 1, as if OK was pressed.
    if (messageBox_) return messageBox_(text, caption, flags);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return 1;
}
