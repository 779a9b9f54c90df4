#pragma once
// The application: the title, the main form, the message loop (which also
// runs what worker threads hand to the GUI thread), ProcessMessages for
// handlers that let pending messages run, and the handling of exceptions
// that escape an event handler: the loop shows them and goes on. Its hidden
// window gets the application's own messages, which hooks may take first.

#include "ui/core/Component.h"
#include "ui/core/Events.h"
#include "ui/core/Types.h"
#include "ui/forms/Messages.h"
#include "ui/graphics/Colors.h"

#include "platform/window/WindowMessages.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TControl;
class TIcon;
class TCustomForm;
class THintWindow;
class TTimer;
enum class TWindowState;
enum class TBiDiMode;

// What a hint about to show may change: its text, place, width limit,
// colour and how long it stays.
struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint HintPos;  // the hint window's top-left corner, screen coordinates
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect;  // leaving it hides the hint (the control's client area, screen coordinates)
    TPoint CursorPos;
    int HideTimeout = 0;
    std::string HintStr;
};
using TShowHintEvent = std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;

using TMessageEvent = std::function<void(platform::MSG& Msg, bool& Handled)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
// Sees a message of the application window first; true: handled, the
// window does nothing more with it.
using TWindowHook = std::function<bool(TMessage& Message)>;
// Shows a message and gives the button pressed (1 for OK).
using TMessageBoxFunction = std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;

constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                   MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;

class TApplication : public TComponent {
    DECLARE_CLASS_INFO
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    // The first form made through CreateForm; closing it ends Run.
    TCustomForm* MainForm() const { return mainForm_; }

    // Makes a form owned by the application and runs its OnCreate.
    template <class T>
    void CreateForm(T*& reference) {
        reference = new T(this);
        FormCreated(reference);
    }
    // The form, made as CreateForm does when it is not made yet (the
    // program makes every window at start; a test may make only some).
    template <class T>
    T& FormOnFirstUse(T*& reference) {
        if (!reference) CreateForm(reference);
        return *reference;
    }
    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // Runs every pending message, then returns.
    void ProcessMessages();
    // Waits for one message (running idle work first) and runs it.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Frees the form once the messages that are under way are done.
    void Release(TCustomForm* form);

    // Shows what escaped a handler (nothing for EAbort), through OnException
    // when one is set.
    void HandleException(TObject* sender);
    void ShowException(const std::exception& e);
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // How message boxes are shown; the dialogs set the real one.
    void SetMessageBoxFunction(TMessageBoxFunction show) { messageBox_ = std::move(show); }

    // Hints: a control's hint (the part before '|') shows when the mouse
    // has rested on it for HintPause ms (HintShortPause when another hint
    // was just showing) and hides after HintHidePause ms.
    // Whether the program's windows read from the right (the default: from the left).
    TBiDiMode BiDiMode{};
    bool UseRightToLeftReading() const;
    bool ShowHint = true;
    int HintPause = 500;
    int HintShortPause = 50;
    int HintHidePause = 2500;
    TShowHintEvent OnShowHint;
    // The control under the mouse changed (the controls tell).
    void HintMouseMessage(TControl* control);
    void CancelHint();
    THintWindow* HintWindow() const { return hintWindow_; }
    // Makes the window of hover hints (none: a THintWindow); a new maker
    // frees the window there is, so the next hint comes in the new kind.
    using THintWindowClass = std::function<THintWindow*(TComponent* owner)>;
    void SetHintWindowClass(THintWindowClass make);

    TMessageEvent OnMessage;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;

    // Help: there are no help files here, so a request only reaches OnHelp,
    // which gets the context number; the answer is what OnHelp gives.
    using THelpContextEvent = std::function<bool(int Context)>;
    THelpContextEvent OnHelp;
    bool HelpContext(int context);
    // A modal window the application does not make itself (a system box)
    // starts and ends: OnModalBegin and OnModalEnd, for the outermost one only.
    void ModalStarted();
    void ModalFinished();
    int ModalLevel() const { return modalLevel_; }
    TNotifyEvent OnModalBegin;
    TNotifyEvent OnModalEnd;

    // Forms tell the application when they go.
    void FormDestroyed(TCustomForm* form);
    // A form of the application was activated while none was active.
    void Activated();
    // The application minimised as a whole: each form shown is minimised,
    // and Restore gives each the state it had.
    void Minimize();
    void Restore();
    bool Minimized() const { return minimized_; }

    // The program's icon (IDI_APPLICATION), taken on first asking; the
    // application window holds it as its icon and forms without an icon of
    // their own show it.
    TIcon* Icon();
    // The hidden application window, made on first need.
    platform::HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Hooks see the window's messages from the last hooked to the first; the
    // number given back unhooks it again.
    int HookMainWindow(TWindowHook hook);
    void UnhookMainWindow(int hook);
    // Runs the hooks on a message; true when one of them handled it.
    bool RunWindowHooks(TMessage& message);

private:
    static platform::LRESULT WindowProcedure(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                             platform::LPARAM lParam);
    void FormCreated(TCustomForm* form);
    void WndProc(TMessage& message);
    // One message: false when there was none.
    bool ProcessMessage(platform::MSG& msg);
    void Idle();
    void ShowHintNow();
    // The application window shows the icon it has.
    void GiveWindowTheIcon();
    TTimer* MakeTimer(TNotifyEvent onTimer);

    std::string title_;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    TMessageBoxFunction messageBox_;
    platform::HWND handle_ = nullptr;
    std::unique_ptr<TIcon> icon_;
    std::vector<std::pair<int, TWindowHook>> windowHooks_;
    int lastHook_ = 0;
    TControl* hintControl_ = nullptr;
    THintWindow* hintWindow_ = nullptr;
    THintWindowClass hintWindowClass_;
    TTimer* hintTimer_ = nullptr;
    TTimer* hideTimer_ = nullptr;
    bool minimized_ = false;
    int modalLevel_ = 0;
    std::vector<std::pair<TCustomForm*, TWindowState>> minimizedForms_;
};

// The part of a hint before '|'.
std::string GetShortHint(const std::string& hint);

extern TApplication* Application;
