/*
 * Answers questions about the system, such as its caption font, version and animation setting, and
 * shows the library's message boxes. The queries return a plain fallback when the system call
 * fails. The boxes go through one replaceable function held in a static, which is asked anew for
 * each box, so setting it takes effect at once.
 */
#include "skin/core/utils/SkinSystem.h"

#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"
#include "ui/graphics/GraphicsObjects.h"

#include "platform/system/Clock.h"
#include "platform/system/PlatformVersion.h"
#include "platform/window/SystemMetrics.h"

namespace {

constexpr platform::DWORD kXpMajor = 5;

// Returned by reference so the setter and the boxes share one object, created at first use.
TSkMessageBoxFunction& MessageBoxFunction() {
    static TSkMessageBoxFunction show;
    return show;
}

void ShowBox(const std::string& text, bool error) {
    // A set function replaces the dialog altogether; the return keeps MessageDlg from showing as
    // well.
    if (MessageBoxFunction()) return MessageBoxFunction()(text, error);
    MessageDlg(text, error ? TMsgDlgType::mtError : TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbOK});
}

}  // namespace

TMessage FillMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam,
                     platform::LRESULT result) {
    return TMessage{message, wParam, lParam, result};
}

namespace {

bool CaptionFont(platform::LOGFONTA& font) {
    platform::NONCLIENTMETRICSA metrics;
    if (!platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    font = metrics.lfCaptionFont;
    return true;
}

}  // namespace

int CaptionFontHeight() {
    platform::LOGFONTA font;
    return CaptionFont(font) ? font.lfHeight : 0;
}

bool TakeCaptionFont(TFont& font) {
    platform::LOGFONTA caption;
    // Leaves before the first setter, so a failed query changes nothing in the font.
    if (!CaptionFont(caption)) return false;
    font.SetName(caption.lfFaceName);
    font.SetHeight(caption.lfHeight);
    TFontStyles style;
    // The weight is a scale, so anything from FW_BOLD up becomes plain bold and lighter weights
    // are dropped.
    if (caption.lfWeight >= platform::FW_BOLD) style.Include(TFontStyle::fsBold);
    if (caption.lfItalic) style.Include(TFontStyle::fsItalic);
    font.SetStyle(style);
    return true;
}

platform::HFONT CreateCaptionFont() {
    platform::LOGFONTA font;
    return CaptionFont(font) ? platform::CreateFontIndirectA(&font) : nullptr;
}

bool MinimizeAnimationOn() {
    platform::ANIMATIONINFO info;
    return platform::SystemParametersInfo(platform::SPI_GETANIMATION, sizeof info, &info, 0) && info.iMinAnimate != 0;
}

void SetMinimizeAnimation(bool on) {
    platform::ANIMATIONINFO info;
    info.iMinAnimate = on ? -1 : 0;
    platform::SystemParametersInfo(platform::SPI_SETANIMATION, sizeof info, &info, 0);
}

bool AtLeastWinXP() {
    platform::OSVERSIONINFO info{};
    if (!platform::GetVersionEx(&info)) return false;
    // 5.0 fails and 5.1 passes; any major version above 5 passes whatever its minor number.
    return info.dwMajorVersion > kXpMajor || (info.dwMajorVersion == kXpMajor && info.dwMinorVersion > 0);
}

bool RunningUnderWow64() {
    platform::BOOL wow64 = 0;
    return platform::IsWow64Process(nullptr, &wow64) && wow64;
}

bool DebuggerPresent() { return platform::IsDebuggerPresent() != 0; }

bool EffectsDisabled() {
    static const bool disabled = [] {
        platform::BOOL composition = 0;
        // DwmIsCompositionEnabled returns 0 on success, so a failed call counts as no composition.
        // The result is kept for the life of the process, and later changes of composition are not
        // seen.
        return RunningUnderWow64() && !(platform::DwmIsCompositionEnabled(&composition) == 0 && composition);
    }();
    return disabled;
}

void WaitWithMessages(unsigned milliseconds) {
    std::uint64_t until = platform::GetTickCount64() + milliseconds;
    // Runs the messages once even for 0 milliseconds. A slow handler can stretch the wait, as the
    // clock is read only between rounds.
    do {
        Application->ProcessMessages();
    } while (platform::GetTickCount64() < until);
}

void ShowErrorBox(const std::string& text) { ShowBox(text, true); }

void ShowWarningBox(const std::string& text) { ShowBox(text, false); }

void ShowPlainBox(const std::string& text) {
    if (MessageBoxFunction()) return MessageBoxFunction()(text, false);
    ShowMessage(text);
}

// An empty function tests false in the boxes, which brings the dialogs back.
void SetSkinMessageBoxFunction(TSkMessageBoxFunction show) { MessageBoxFunction() = std::move(show); }
