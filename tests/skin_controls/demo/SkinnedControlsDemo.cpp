// Shows a skinned form with skinned edits in their states, a skinned memo,
// skinned labels and skinned up-downs (one at its Max) until its window is closed; for looking and screenshots.

#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/updown/SkUpDown.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/SkinEngineStart.h"
#include "skin/forms/hook/FormHook.h"
#include "tools/skingen/ClassicSkinArt.h"
#include "tools/skingen/InternalSkin.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

TSkEdit* AddEdit(TForm& form, int top, const char* name, const char* caption, const char* text) {
    auto* edit = new TSkEdit(&form);
    edit->SetParent(&form);
    edit->SetName(name);
    edit->SetBounds(150, top, 200, 24);
    edit->SetText(text);
    edit->BoundLabel()->SetCaption(caption);
    edit->BoundLabel()->SetActive(true);
    return edit;
}

TSkLabel* AddLabel(TForm& form, int left, int top, const char* caption) {
    auto* label = new TSkLabel(&form);
    label->SetParent(&form);
    label->SetBounds(left, top, 0, 0);
    label->SetCaption(caption);
    return label;
}

}  // namespace

int main(int, char** argv) {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-skinned-controls: no display to show the form on\n");
        return 1;
    }
    StartSkinEngine({}, argv[0]);
    RegisterFormSkinning();
    auto manager = std::make_unique<TSkinManager>(nullptr);
    AddClassicInternalSkin(*manager);
    manager->SetSkinName(ClassicSkinName);

    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Поля ввода в обложке");
    form->SetBounds(60, 60, 420, 440);
    TSkEdit* focused = AddEdit(*form, 20, "edFocused", "В фокусе", "Высота 1250 м");
    AddEdit(*form, 56, "edNormal", "Обычное", "Скорость 87,5 м/с");
    TSkEdit* disabled = AddEdit(*form, 92, "edDisabled", "Недоступное", "Давление 101,3 кПа");
    disabled->SetEnabled(false);
    TSkEdit* secret = AddEdit(*form, 128, "edSecret", "Пароль", "секрет");
    secret->SetPasswordChar(U'*');
    TSkEdit* bare = AddEdit(*form, 164, "edBare", "Без рамки", "Без рамки");
    bare->SetBorderStyle(TBorderStyle::bsNone);

    auto* memo = new TSkMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(20, 206, 330, 110);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    for (int i = 1; i <= 20; ++i) memo->Lines()->Add("Строка журнала " + std::to_string(i));

    AddLabel(*form, 20, 330, "Метка в цвете обложки");
    TSkLabel* off = AddLabel(*form, 20, 352, "Недоступная метка");
    off->SetEnabled(false);
    TSkLabel* own = AddLabel(*form, 20, 374, "Метка своего цвета");
    own->SetUseSkinColor(false);
    own->Font()->SetColor(clRed);

    const struct {
        int top, position;
    } upDowns[] = {{20, 5}, {56, 10}};
    for (const auto& u : upDowns) {
        auto* upDown = new TSkUpDown(form.get());
        upDown->SetParent(form.get());
        upDown->SetBounds(352, u.top, 16, 24);  // beside the edits
        upDown->SetMax(10);
        upDown->SetPosition(u.position);
    }

    form->OnClose = [](TObject*, TCloseAction&) { Application->Terminate(); };
    form->Show();
    focused->SetFocus();
    while (!Application->Terminated()) Application->HandleMessage();
    form.reset();
    manager.reset();
    StopSkinEngine();
    return 0;
}
