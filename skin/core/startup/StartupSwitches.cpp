#include "skin/core/startup/StartupSwitches.h"

#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/Cp1251Text.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"
#include "ui/core/TextCase.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/window/CopyData.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"

#include <cstring>
#include <memory>
#include <optional>

std::uint8_t EditorSkinMode = 0;

namespace {

constexpr int kEditorTries = 101;
// How long an editor of another program may take to answer an offer: one
// that says nothing is taken for none.
constexpr int kEditorAnswerMs = 1000;
// The window waiting for its desktop window looks again this often.
constexpr platform::UINT_PTR kOfferTimer = 0xA400;
constexpr platform::UINT kOfferLookMs = 50;
constexpr const char* kVersionSwitch = "/skver";
constexpr const char* kPreviewSwitch = "/skpreview";

bool previewRequested = false;
std::unique_ptr<TStringList> editorOptions;

void OfferUntilTaken(platform::HWND window);

// An editor of another program knows the window by its desktop window, which
// the window gets as it first shows: till then the offer waits.
void OfferOnceOnTheDesktop(platform::HWND window, platform::UINT, platform::UINT_PTR id, platform::DWORD) {
    if (!platform::DisplayForeignWindowOf(window)) return;
    platform::KillTimer(window, id);
    OfferUntilTaken(window);
}

// The editor's answer to the offer of `window`, in this program or another
// one; none when there is no editor to ask (yet).
std::optional<platform::LRESULT> OfferToEditor(platform::HWND window) {
    if (platform::HWND editor = platform::FindWindow(nullptr, kEditorWindowTitle))
        return platform::SendMessage(editor, kEditorMessage, kEditorOffersWindow,
                                     reinterpret_cast<platform::LPARAM>(window));
    const platform::ForeignWindow editor = platform::DisplayFindForeignWindow(kEditorWindowTitle);
    if (!editor) return std::nullopt;
    const platform::ForeignWindow offered = platform::DisplayForeignWindowOf(window);
    if (!offered) {
        platform::SetTimer(window, kOfferTimer, kOfferLookMs, OfferOnceOnTheDesktop);
        return std::nullopt;
    }
    return platform::DisplaySendForeignMessage(editor, kEditorMessage, kEditorOffersWindow,
                                               static_cast<platform::LPARAM>(offered), kEditorAnswerMs);
}

void OfferUntilTaken(platform::HWND window) {
    for (int i = 0; i < kEditorTries; ++i) {
        const std::optional<platform::LRESULT> answer = OfferToEditor(window);
        if (!answer || *answer == 1) return;
    }
}

// A field of single-byte characters ending at its first NUL or its size.
std::string Field(const char* bytes, std::size_t size) { return std::string(bytes, strnlen(bytes, size)); }

}  // namespace

void ApplyStartupSwitches(const std::vector<std::string>& parameters) {
    for (const std::string& parameter : parameters)
        if (AnsiLowerCase(parameter) == kVersionSwitch) {
            Application->MessageBox(kVersionText, Application->Title(), MB_OK);
            break;
        }
    previewRequested = !parameters.empty() && parameters.front() == kPreviewSwitch;
}

bool PreviewRequested() { return previewRequested; }
platform::HWND PreviewWindow() { return PreviewFormHandle; }

void SendPreviewHandle(platform::HWND window) {
    if (!previewRequested || PreviewFormHandle) return;
    TCustomForm* main = Application->MainForm();
    if (main && (!main->HandleAllocated() || main->Handle() != window)) return;
    PreviewFormHandle = window;
    previewRequested = false;
    // The editor of another program talks back with these.
    platform::AllowForeignMessage(kEditorMessage);
    OfferUntilTaken(window);
}

void SendRemadePreviewHandle(platform::HWND window) {
    PreviewFormHandle = window;
    OfferUntilTaken(window);
}

const TStringList* EditorOptionsText() { return editorOptions.get(); }

void ReceiveEditorSkin(TMessage& message, TSkinManager& manager) {
    const auto* data = reinterpret_cast<const platform::COPYDATASTRUCT*>(message.LParam);
    if (message.WParam != kEditorSendsSkin || !data || !data->lpData || data->cbData < kEditorRecordSize) return;
    const auto* bytes = static_cast<const char*>(data->lpData);
    std::int32_t id = 0;
    std::memcpy(&id, bytes, sizeof id);
    if (id != kEditorRecordId) return;
    const char* name = bytes + sizeof id;
    const char* folder = name + kEditorNameSize;
    const char* options = folder + kEditorFolderSize;
    EditorSkinMode = 1;
    manager.SetDeferUpdates(true);
    editorOptions = std::make_unique<TStringList>();
    ScopeExit done([] { editorOptions.reset(); });
    editorOptions->SetText(Cp1251ToUtf8(Field(options, kEditorOptionsSize)));
    manager.SetSkinDirectory(Cp1251ToUtf8(Field(folder, kEditorFolderSize)));
    manager.SetSkinName(Cp1251ToUtf8(Field(name, kEditorNameSize)));
    manager.EndDeferUpdates(true, false);
    message.Result = 1;
}

void ResetStartupSwitches() {
    previewRequested = false;
    PreviewFormHandle = nullptr;
}
