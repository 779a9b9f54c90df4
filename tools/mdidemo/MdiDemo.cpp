// velzar-mdidemo: an MDI form with a menu and two documents, each skinned
// by its provider over the internal skin; the menu "Окна" lists the
// documents, and the second document's menu "Вид" shows merged into the
// form's menu line while that document is the active one. It runs until the form is closed; a line "where" on its input
// answers with the screen points of the menu "Окна", of the active
// document's title, maximize and close buttons, while that document is
// maximized of its icon and buttons on the form's menu line, and while the client
// shows a vertical bar of that bar's lower arrow, one "name x y" line each,
// then "end"; a line "snapshot FILE" writes the frame's picture, the one its
// animations show, to FILE as a BMP and answers "saved FILE".

#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/forms/mdi/MDIWnd.h"
#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/provider/SkinProvider.h"

#include "ui/controls/CustomEdit.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/Menus.h"

#include "platform/display/Display.h"
#include "platform/window/Placement.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

// How long the loop waits for input before it runs the window messages again.
constexpr int kInputWaitMs = 20;
constexpr const char* kSnapshotCommand = "snapshot ";

void PrintPoint(const char* name, platform::HWND window, const TRect& inWindow) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    std::cout << name << ' ' << r.left + (inWindow.Left + inWindow.Right) / 2 << ' '
              << r.top + (inWindow.Top + inWindow.Bottom) / 2 << '\n';
}

void PrintWhere(TForm& frame, TMainMenu& menu) {
    const platform::RECT item = menu.ItemRect(0);
    PrintPoint("menu-windows", frame.Handle(), TRect(item.left, item.top, item.right, item.bottom));
    if (TCustomForm* active = frame.ActiveMDIChild(); active && active->HandleAllocated()) {
        if (TSkinProvider* child = ProviderOf(active)) {
            PrintPoint("title", active->Handle(), TRect(0, 0, active->Width() / 2, child->TitleBottom));
            PrintPoint("maximize", active->Handle(), child->MaxButton.Rect);
            PrintPoint("close", active->Handle(), child->CloseButton.Rect);
        }
    }
    if (TSkinProvider* provider = ProviderOf(&frame); provider && provider->ShowsMDIButtons()) {
        PrintPoint("mdi-icon", frame.Handle(), provider->MaximizedDocumentIconRect());
        PrintPoint("mdi-minimize", frame.Handle(), provider->MDIMinButton.Rect);
        PrintPoint("mdi-restore", frame.Handle(), provider->MDIMaxButton.Rect);
        PrintPoint("mdi-close", frame.Handle(), provider->MDICloseButton.Rect);
    }
    auto* client = dynamic_cast<TxMDIWnd*>(GetWndWrapper(frame.ClientHandle()));
    if (client && client->VertBar && client->VertBar->BarVisible) {
        const TRect bar = client->VertBarRect();
        std::cout << "scroll-down " << (bar.Left + bar.Right) / 2 << ' ' << bar.Bottom - 4 << '\n';
    }
    std::cout << "end" << std::endl;
}

void SaveSnapshot(TForm& frame, const std::string& path) {
    TSkinProvider* provider = ProviderOf(&frame);
    std::unique_ptr<TBitmap> picture = provider ? provider->MakeFormBitmap() : nullptr;
    if (picture) picture->SaveToFile(path);
    std::cout << (picture ? "saved " : "no picture for ") << path << std::endl;
}

bool InputWaiting() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, kInputWaitMs) > 0 && (input.revents & (POLLIN | POLLHUP));
}

// A document; with `menuCaption` its main menu has one item of that caption.
TForm* MakeDocument(const char* caption, int x, int y, const char* menuCaption = nullptr) {
    constexpr int kDocumentMenuGroup = 5;  // after the form's "Окна"
    auto* doc = new TForm(Application);
    doc->SetFormStyle(TFormStyle::fsMDIChild);
    doc->SetCaption(caption);
    doc->SetBounds(x, y, 260, 170);
    auto* note = new TEdit(doc);
    note->SetParent(doc);
    note->SetBounds(12, 12, 200, 24);
    note->SetText(caption);
    if (menuCaption) {
        auto* menu = new TMainMenu(doc);
        AddMenuItem(*menu, nullptr, menuCaption)->GroupIndex = kDocumentMenuGroup;
        doc->SetMenu(menu);
    }
    new TSkinProvider(doc);
    doc->Show();
    return doc;
}

}  // namespace

int main() {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-mdidemo: no display to show the window on\n");
        return EXIT_FAILURE;
    }
    // The menu line's items drawn in the skin, as the program has them.
    RegisterMenuSkinning();
    TSkinManager manager(nullptr);
    AddClassicInternalSkin(manager);
    manager.SetSkinName(ClassicSkinName);

    TForm frame(nullptr);
    frame.SetFormStyle(TFormStyle::fsMDIForm);
    frame.SetCaption("Документы");
    frame.SetBounds(60, 60, 640, 440);
    TMainMenu menu(&frame);
    auto* windows = new TMenuItem(&menu);
    windows->SetCaption("Окна");
    menu.Items()->Add(windows);
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Каскадом", [&frame] { frame.Cascade(); }}, {"Мозаикой", [&frame] { frame.Tile(); }}};
    for (const auto& command : commands) {
        auto* item = new TMenuItem(&menu);
        item->SetCaption(command.first);
        item->OnClick = [run = command.second](TObject*) { run(); };
        windows->Add(item);
    }
    frame.SetMenu(&menu);
    frame.SetWindowMenu(windows);
    new TSkinProvider(&frame);
    bool closed = false;
    frame.OnClose = [&closed](TObject*, TCloseAction&) { closed = true; };
    frame.Show();
    MakeDocument("Журнал полёта", 20, 20);
    MakeDocument("Настройки", 120, 90, "Вид");

    std::string line;
    while (!closed) {
        Application->ProcessMessages();
        platform::PumpDisplay();
        if (!InputWaiting()) continue;
        if (!std::getline(std::cin, line)) break;
        if (line == "where") PrintWhere(frame, menu);
        if (line.starts_with(kSnapshotCommand)) SaveSnapshot(frame, line.substr(std::strlen(kSnapshotCommand)));
    }
    return EXIT_SUCCESS;
}
