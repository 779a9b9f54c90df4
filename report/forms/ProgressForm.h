#pragma once
// The window a report shows while it prepares, prints or exports without a
// preview: a message, a bar and Cancel. While it is up the form that was
// active is disabled and owns it; it has no title bar and is dragged by its
// face.

#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/controls/ProgressBar.h"
#include "ui/forms/Form.h"

#include <functional>
#include <string>

// The kinds of control the progress window is built of: a host whose other
// windows wear a look of their own gives look-alike kinds, since no hook
// dresses a window without a border. Plain controls by default.
struct TrpProgressControls {
    std::function<TPanel*(TComponent* owner)> Panel = [](TComponent* owner) { return new TPanel(owner); };
    std::function<TLabel*(TComponent* owner)> Label = [](TComponent* owner) { return new TLabel(owner); };
    std::function<TProgressBar*(TComponent* owner)> Bar = [](TComponent* owner) { return new TProgressBar(owner); };
    std::function<TButton*(TComponent* owner)> Button = [](TComponent* owner) { return new TButton(owner); };
};

class TrpProgress : public TForm {
    DECLARE_CLASS_INFO
public:
    static constexpr int MessageTopWithBar = 15;
    static constexpr int MessageTopWithoutBar = 35;

    explicit TrpProgress(TComponent* owner, const TrpProgressControls& controls = {});
    ~TrpProgress() override;

    TPanel* Panel1;
    TLabel* LMessage;
    TProgressBar* Bar;
    TButton* CancelB;

    // Shown with the bar from 0 to `maximum`, the message and Cancel as asked.
    void Start(int maximum, const std::string& message, bool showBar, bool showCancel);
    int Position() const { return position_; }
    // Moves the bar, brings the window up and lets pending messages run.
    void SetPosition(int value);
    void Reset() { SetPosition(0); }
    const std::string& Message() const { return message_; }
    void SetMessage(const std::string& value);
    // Set by Cancel (which also closes the window); the run decides when to stop.
    bool Terminated() const { return terminated_; }
    void SetTerminated(bool value);
    bool BarVisible() const { return barVisible_; }
    void SetBarVisible(bool value);

protected:
    void WndProc(TMessage& message) override;

private:
    void EnableRemembered();
    // Owned by the form that was active, it stands above that form and its
    // dialogs on the desktop too: a window manager keeps an unowned window
    // under another's owned ones, where it shows nothing.
    void StandAboveRemembered();
    // Onto the monitor of the form that was active, where the user is looking.
    void MoveOntoRememberedMonitor();

    std::string message_;
    int position_ = 0;
    bool terminated_ = false;
    bool barVisible_ = true;
    TCustomForm* remembered_ = nullptr;
};

// The bounds a window of the given size takes centred in a monitor's work area.
TRect CentredInWorkArea(int width, int height, const TRect& workArea);
