/*
 * Builds the supply supervision window in code: a menu, a link banner, and two supply groups that
 * each hold two boxes of three edits. The nested loops number the edits, and that number fixes
 * both the slot in Edits and the component name. All twelve edits share one key handler, which
 * passes each key through FilterSupplyKey.
 */
#include "settings/dialogs/SystemSettingsForm.h"

#include "settings/dialogs/SupplyKeyFilter.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Timer.h"
#include "ui/menus/Menus.h"

TForm10* Form10 = nullptr;

namespace {

// TColor keeps red in its low byte, so this is pure red.
constexpr TColor kNoLinkColor = 0x0000FF;
constexpr int kSupplyWidth = 300;
constexpr int kInnerHeight = 110;
constexpr int kRowHeight = 28;
constexpr int kEditWidth = 60;

const char* const kSupplyCaptions[] = {"Контроль питания процессорной части", "Контроль питания силовой части"};
const char* const kInnerCaptions[] = {"Долговременное напряжение", "Кратковременная просадка напряжение"};
const char* const kRowCaptions[] = {"Порог напряжения питания:", "Нижний порог напряжения:", "Период фиксации:"};
const char* const kRowUnits[] = {"V", "V", "sec"};
// Start texts per inner group, by row.
const char* const kStartTexts[][3] = {{"7,00", "6,90", "5,0"}, {"6,50", "6,40", "0,2"}};

}  // namespace

const TClassInfo& TForm10::StaticClass() {
    static const TClassInfo info = TPublished<TForm10>("TForm10", TForm::StaticClass()).Build();
    return info;
}

TForm10::TForm10(TComponent* owner) : TForm(owner) {
    SetName("Form10");
    SetCaption("Системные настройки");
    SetPosition(TPosition::poScreenCenter);
    // The client area is 624 by 370. The groups stand at 8 and 316, each 300 wide, so the right
    // one ends at 616.
    SetClientSize(2 * kSupplyWidth + 24, 3 * kInnerHeight + 40);

    MainMenu1 = new TMainMenu(this);
    TMainMenu& menu = *MainMenu1;
    // A nullptr parent puts the item on the menu bar; the returned item then serves as the parent
    // of its own entries.
    TMenuItem* file = AddMenuItem(menu, nullptr, "    Файл    ");
    for (const char* caption : {"Сохранить настройки в файл", "Загрузить настройки с файла",
                                "Сохранить настройки по умолчанию", "Выход"})
        AddMenuItem(menu, file, caption);
    TMenuItem* device = AddMenuItem(menu, nullptr, "    Устройство    ");
    AddMenuItem(menu, device, "Прочитать параметры");
    AddMenuItem(menu, device, "Записать параметры");
    AddMenuItem(menu, nullptr, "Помощь");
    SetMenu(MainMenu1);

    Panel1 = new TSkPanel(this);
    Panel1->SetParent(this);
    Panel1->SkinData()->SetSkinSection("UNKNOWN");  // red or green whatever the skin
    Panel1->SetCaption("НЕТ СВЯЗИ С УСТРОЙСТВОМ");
    Panel1->SetColor(kNoLinkColor);
    // ClientWidth is read here and for the close button, so the client size has to be set earlier.
    Panel1->SetBounds(0, 0, ClientWidth(), 24);

    TSkCheckBox* enabled[2] = {};
    for (int supply = 0; supply < 2; ++supply) {
        auto* group = new TSkGroupBox(this);
        group->SetParent(this);
        group->SetCaption(kSupplyCaptions[supply]);
        // The height is 270. The inner boxes start at 42 and 156 and are 110 high, so the lower
        // one ends at 266, just inside the group.
        group->SetBounds(8 + supply * (kSupplyWidth + 8), 30, kSupplyWidth, 2 * kInnerHeight + 50);
        enabled[supply] = new TSkCheckBox(this);
        enabled[supply]->SetParent(group);
        enabled[supply]->SetCaption("Задействован");
        enabled[supply]->SetBounds(10, 18, 200, 20);
        for (int inner = 0; inner < 2; ++inner) {
            auto* box = new TSkGroupBox(this);
            box->SetParent(group);
            box->SetCaption(kInnerCaptions[inner]);
            box->SetBounds(6, 42 + inner * (kInnerHeight + 4), kSupplyWidth - 12, kInnerHeight);
            for (int row = 0; row < 3; ++row) {
                // Six edits a supply and three a box: the second supply, first box, third row
                // gives 6 + 0 + 2 = 8, named "Edit9". Changing the loops or this formula changes
                // which threshold a slot in Edits stands for.
                const int index = supply * 6 + inner * 3 + row;
                auto* label = new TSkLabel(this);
                label->SetParent(box);
                label->SetCaption(kRowCaptions[row]);
                label->SetBounds(8, 20 + row * kRowHeight, 170, 20);
                auto* edit = new TSkEdit(this);
                edit->SetName("Edit" + std::to_string(index + 1));
                edit->SetParent(box);
                edit->SetText(kStartTexts[inner][row]);
                // The third row starts at 18 + 56 = 74 and ends at 96, within the box height of
                // 110.
                edit->SetBounds(180, 18 + row * kRowHeight, kEditWidth, 22);
                edit->OnKeyPress = [this](TObject* s, char32_t& key) { Edit1KeyPress(s, key); };
                Edits[index] = edit;
                auto* unit = new TSkLabel(this);
                unit->SetParent(box);
                unit->SetCaption(kRowUnits[row]);
                unit->SetBounds(180 + kEditWidth + 6, 20 + row * kRowHeight, 30, 20);
            }
        }
    }
    // The loop order decides this: 0 is the processor supply, 1 the power supply, as in
    // kSupplyCaptions.
    CheckBox1 = enabled[0], CheckBox2 = enabled[1];

    Button1 = new TSkButton(this);
    Button1->SetParent(this);
    Button1->SetCaption("Закрыть");
    Button1->SetBounds(ClientWidth() - 110, ClientHeight() - 36, 100, 28);
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };

    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
}

void TForm10::Button1Click(TObject*) { Close(); }

// Key is changed in place, and 0 drops it. A sender that is no TEdit leaves the key as it was.
void TForm10::Edit1KeyPress(TObject* Sender, char32_t& Key) {
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) Key = FilterSupplyKey(edit->Text(), Key);
}
