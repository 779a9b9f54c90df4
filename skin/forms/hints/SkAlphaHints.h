#pragma once
// The alpha-hint component: named templates (pictures stretched around the
// text), a width limit, a hide pause and a fade. Once loaded, the active
// component decides every hover hint of the program through OnShowHint and
// has them drawn by its layered hint window; it also shows texts at a screen
// point on request (the settings windows' balloons).

#include "skin/forms/hints/HintTemplates.h"

#include "ui/controls/Frame.h"
#include "ui/core/Component.h"
#include "ui/core/Events.h"
#include "ui/forms/Application.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TxPngHintWindow;

// The program may change a hint's text, place and showing, or give a frame
// of controls to show in its place (the component owns it from then on).
using TxShowHintEvent =
    std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo, TFrame*& Frame)>;

class TSkAlphaHints : public TComponent {
    DECLARE_CLASS_INFO
public:
    // A component with this tag never touches the application.
    static constexpr std::intptr_t kDetachedTag = -98;

    explicit TSkAlphaHints(TComponent* owner);
    ~TSkAlphaHints() override;

    TxHintTemplates Templates{this};
    bool Animated = true;
    // The widest a hint's text grows, in pixels; 0 or less: the screen's width.
    int MaxWidth = 120;
    // Texts are the skin's small HTML (bold, italic, fonts, line breaks).
    bool HTMLMode = false;
    std::string SkinSection = "HINT";
    // Hints take the look of the default manager's SkinSection, when its
    // skin has that section, instead of the templates'.
    bool UseSkinData = false;
    TxShowHintEvent OnShowHint;
    // Told when a template changes through its setters (not while loading).
    TNotifyEvent OnTemplatesChange;
    void Changed();

    // Takes over the application's hint event, its pauses and its hint window.
    void Loaded() override;
    // From another hint component: templates, template name, fade, HTML
    // mode, hide pause, skin section and skin-data switch.
    void Assign(const TPersistent* source) override;

    bool Active() const { return active_; }
    void SetActive(bool value);
    // How long a hover hint stays, in milliseconds; passed on to the application.
    int PauseHide() const { return pauseHide_; }
    void SetPauseHide(int value);

    // The name as last set; selecting compares names without regard to case,
    // and a name no template has selects none (the default template draws).
    const std::string& TemplateName() const { return templateName_; }
    void SetTemplateName(const std::string& name);
    const TxHintTemplate* SelectedTemplate() const;
    const TxHintTemplate& CurrentTemplate() const;
    int TextWidthLimit() const;

    // Shows the text at the screen point whatever OnShowHint answers; the
    // handler may still change the text and the point.
    void ShowHintAt(TPoint point, const std::string& text);
    // Hides what ShowHintAt showed and frees its window; harmless when none shows.
    void HideHint();
    bool HintShown() const;
    // What ShowHintAt shows now ("" when nothing) and the point it stands at.
    const std::string& ShownText() const { return shownText_; }
    TPoint ShownAt() const { return shownAt_; }
    TxPngHintWindow* ShownWindow() const { return window_; }

    // The point of the last hover hint, until a hint has been shown there.
    std::optional<TPoint> LastHintPoint() const { return lastHintPoint_; }
    void ForgetHintPoint() { lastHintPoint_.reset(); }
    // Set once a hint has shown, cleared as its window hides: a hint shown
    // again meanwhile does not fade in.
    bool HintShownFlag() const { return hintShown_; }
    void SetHintShownFlag(bool value) { hintShown_ = value; }
    // The frame the last hover hint shows in place of its text, none without.
    TFrame* HintFrame() const { return frame_.get(); }
    // Frees the hint frame; the active component's hint counts as not shown.
    void ReleaseFrame();

private:
    void ApplicationShowHint(std::string& text, bool& canShow, THintInfo& info);
    void UpdateHintClass();
    bool Detached() const;

    bool active_ = true;
    int pauseHide_ = 5000;
    std::string templateName_;
    int selected_ = -1;
    TxPngHintWindow* window_ = nullptr;
    std::string shownText_;
    TPoint shownAt_;
    std::optional<TPoint> lastHintPoint_;
    bool hintShown_ = false;
    std::unique_ptr<TFrame> frame_;
};

// The component whose hint window the application uses; none before one
// loads or when layered windows are missing.
TSkAlphaHints* ActiveHints();
