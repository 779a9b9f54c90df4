// velzar-dialogshot: a standard dialog of the class library, skinned by the
// skin's dialog hook over the internal skin with the manager's extended
// borders on (the program keeps them off), holding a combo box, a tree view,
// a tab control over a list of files and buttons. "--animate" turns the
// manager's dialog show and hide animations on, "--blend" its blend on
// moving, "--plain" the extended borders off. It runs until the dialog
// closes or its input ends; a line "where" on its input answers with the
// screen point of the dialog's close button ("close x y"), then "end".

#include "skin/internal/InternalSkin.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/dialogs/DialogWnd.h"
#include "skin/forms/hook/FormHook.h"

#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListView.h"
#include "ui/controls/TabControls.h"
#include "ui/controls/TreeView.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// How long the loop waits for input before it runs the window messages again.
constexpr int kDialogShotInputWaitMs = 20;
constexpr int kDialogShotAnimationMs = 1500;
constexpr std::uint8_t kDialogShotBlendValue = 150;

bool DialogShotOption(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

bool DialogShotInputWaiting() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, kDialogShotInputWaitMs) > 0 && (input.revents & (POLLIN | POLLHUP));
}

void PrintCloseButton(TForm& dialog) {
    if (TxDialogWnd* wrapper = DialogWrapperOf(dialog.Handle())) {
        const TPoint origin = wrapper->CacheOrigin();
        const TRect& r = wrapper->CloseButton.Rect;
        std::cout << "close " << origin.X + (r.Left + r.Right) / 2 << ' ' << origin.Y + (r.Top + r.Bottom) / 2 << '\n';
    }
    std::cout << "end" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-dialogshot: no display to show the window on\n");
        return EXIT_FAILURE;
    }
    RegisterFormSkinning();
    LoadDefaultShadows();
    TSkinManager manager(nullptr);
    manager.DefaultShadows = LibraryDefaultShadows();
    manager.SetExtendedBorders(!DialogShotOption(argc, argv, "--plain"));
    if (DialogShotOption(argc, argv, "--animate")) {
        for (TxFormAnimation* animation : std::initializer_list<TxFormAnimation*>{manager.AnimEffects().DialogShow(),
                                                                                  manager.AnimEffects().DialogHide()}) {
            animation->Active = true;
            animation->Time = kDialogShotAnimationMs;
        }
    }
    if (DialogShotOption(argc, argv, "--blend")) {
        manager.AnimEffects().BlendOnMoving()->Active = true;
        manager.AnimEffects().BlendOnMoving()->BlendValue = kDialogShotBlendValue;
    }
    AddClassicInternalSkin(manager);
    manager.SetSkinName(ClassicSkinName);

    std::unique_ptr<TForm> dialog = MakeDialogForm("Открыть журнал", 380, 370);
    TForm* form = dialog.get();
    PlaceControl<TLabel>(form, "FolderLabel", 12, 14)->SetCaption("Папка:");
    auto* folders = PlaceControl<TComboBox>(form, "Folders", 70, 10, 298, 24);
    folders->SetStyle(TComboBoxStyle::csDropDown);
    for (const char* name : {"Журналы полётов", "Настройки", "Снимки"}) folders->AddItem(name);
    folders->SetItemIndex(0);
    auto* tree = PlaceControl<TTreeView>(form, "Tree", 12, 44, 356, 110);
    TTreeNode* root = tree->Items().Add(nullptr, "Журналы полётов");
    for (const char* name : {"2026-05-14", "2026-06-02", "2026-07-19"}) tree->Items().AddChild(root, name);
    root->SetExpanded(true);
    auto* kinds = PlaceControl<TTabControl>(form, "Kinds", 12, 162, 356, 160);
    for (const char* name : {"Журналы", "Снимки"}) kinds->Tabs().Add(name);
    auto* files = PlaceControl<TListView>(kinds, form, "Files", 8, 30, 340, 122);
    files->SetViewStyle(TViewStyle::vsReport);
    for (const char* title : {"Имя", "Размер"}) {
        TListColumn* column = files->Columns().Add();
        column->SetCaption(title);
        column->SetWidth(160);
    }
    for (const char* name : {"flight-01.log", "flight-02.log", "flight-03.log"}) {
        TListItem* item = files->Items().Add();
        item->SetCaption(name);
        item->SubItems().Add("64 КБ");
    }
    PlaceControl<TButton>(form, "Open", 200, 332, 80, 27)->SetCaption("Открыть");
    PlaceControl<TButton>(form, "Cancel", 288, 332, 80, 27)->SetCaption("Отмена");
    bool closed = false;
    form->OnClose = [&closed](TObject*, TCloseAction&) { closed = true; };
    form->Show();

    std::string line;
    // Closed by its button, its system menu or Escape, the dialog is hidden.
    while (!closed && form->Visible() && !Application->Terminated()) {
        Application->ProcessMessages();
        platform::PumpDisplay();
        if (!DialogShotInputWaiting()) continue;
        if (!std::getline(std::cin, line)) break;
        if (line == "where") PrintCloseButton(*form);
    }
    // A closing animation runs to its end before the program goes.
    while (HideTimer().Animating()) {
        Application->ProcessMessages();
        platform::PumpDisplay();
        poll(nullptr, 0, kDialogShotInputWaitMs);
    }
    dialog.reset();
    FreeDefaultShadows();
    return EXIT_SUCCESS;
}
