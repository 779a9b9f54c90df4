// The main menu: every item with its caption, the hidden ones hidden, the
// separators, the glyphs, and the windows the items show.

#include "viewer/mainform/MainForm.h"

#include "device/forms/FirmwareForm.h"
#include "device/forms/LogFilesForm.h"
#include "viewer/eventmarkers/EventMarkerForm.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "settings/dip/DipSettingsForm.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/EventListForm.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "settings/dialogs/SystemSettingsForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "ui/forms/Application.h"
#include "viewer/mainform/MenuGlyphs.h"
#include "viewer/settings/DisplaySettings.h"

namespace {

// Shared by every item on the bar except the first, N1, which keeps its default group.
constexpr int kSubmenuGroup = 1;

// Returns its argument, so it can wrap AddItem within an assignment. The item still exists with
// its name and handler, and other code can reach it through its member.
TMenuItem* Hidden(TMenuItem* item) {
    item->SetVisible(false);
    return item;
}

}  // namespace

// Appends to the parent, so the order of calls is the order on screen, and a parent has to be
// created before its children. The form owns the item.
TMenuItem* TForm1::AddItem(TMenuItem* parent, const std::string& name, const std::string& caption, TNotifyEvent onClick) {
    auto* item = new TMenuItem(this);
    // Separators and skin items come without a name; component names must be unique within their
    // owner, so they could not all share one.
    if (!name.empty()) item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    parent->Add(item);
    return item;
}

// Also called by N24's handler, so toggling that item saves the settings too.
void TForm1::N3Click(TObject*) { WriteDisplaySettings(*this, *Form2, SettingsFileToWrite()); }

// Builds the menu from top to bottom: the image list first, then each bar item followed by its
// children, and the attachment to the form last. The handlers capture the form itself, which owns
// the menu.
void TForm1::BuildMainMenu() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    MenuImages = new TImageList(this);
    // Image indexes such as kOpenFileGlyph are positions in this list, so the order in which the
    // glyphs are added has to match those constants.
    AddMenuGlyphs(*MenuImages);
    MainMenu1->SetImages(MenuImages);
    TMenuItem* bar = MainMenu1->Items();
    // A caption of "-" is what makes a menu item a dividing line.
    auto separator = [this](TMenuItem* parent) { AddItem(parent, "", "-"); };

    N1 = AddItem(bar, "N1", "   Файл   ");
    N30 = AddItem(N1, "N30", "Открыть файл", [this](TObject* s) { N30Click(s); });
    N30->SetImageIndex(kOpenFileGlyph);
    separator(N1);
    N35 = AddItem(N1, "N35", "Очистить все", [this](TObject* s) { N35Click(s); });
    separator(N1);
    N18 = AddItem(N1, "N18", "Сохранить GPS трек", [this](TObject* s) { N18Click(s); });
    N3 = AddItem(N1, "N3", "Сохранить настройки", [this](TObject* s) { N3Click(s); });
    N4 = Hidden(AddItem(N1, "N4", "Настройки"));
    separator(N1);
    N47 = Hidden(AddItem(N1, "N47", "Скин"));
    // The loop reads one caption for each item, so a skin added to only one of the two arrays
    // stops the build instead of reading past the end.
    static_assert(std::size(kSkinItemNames) == std::tuple_size_v<decltype(SkinItems)>);
    for (std::size_t i = 0; i < SkinItems.size(); ++i) {
        SkinItems[i] = AddItem(N47, "", kSkinItemNames[i]);
        // Together with the radio setting below, a click checks this item and unchecks its
        // neighbours, so the handler does not have to.
        SkinItems[i]->AutoCheck = true;
        SkinItems[i]->SetRadioItem(true);
        // i is captured by value; by reference, every handler would refer to a loop variable that
        // is gone by the time of the click.
        SkinItems[i]->OnClick = [this, i](TObject*) { SkinItemClick(static_cast<int>(i)); };
    }
    // Runs the same handler as a resize of the form, so the layout is worked out again straight
    // after the click.
    N26 = Hidden(AddItem(N1, "N26", "Масштаб 125%", [this](TObject* s) { FormResize(s); }));
    N26->AutoCheck = true;
    // Saves the settings first and then repaints the window.
    N24 = Hidden(AddItem(N1, "N24", "Использовать скин", [this](TObject* s) {
        N3Click(s);
        Repaint();
    }));
    N24->AutoCheck = true;
    separator(N1);
    N31 = AddItem(N1, "N31", "Печать", [this](TObject* s) { N31Click(s); });
    N31->SetImageIndex(kPrintGlyph);
    separator(N1);
    // Closing the main window ends the program after its own question.
    N6 = AddItem(N1, "N6", "Выход", [this](TObject*) { Close(); });
    N6->SetImageIndex(kExitGlyph);

    N2 = AddItem(bar, "N2", "   Контроллер   ");
    N2->GroupIndex = kSubmenuGroup;
    // FormOnFirstUse is given the form's pointer at the click, so the window need not exist while
    // the menu is being built. Items that pass a form straight to ShowWindow, such as N15 with
    // Form2, need it to have been created before they are clicked.
    N32 = AddItem(N2, "N32", "Загрузка логов", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form5)); });
    separator(N2);
    N38 = AddItem(N2, "N38", "Полетный контроллер");
    N110 = AddItem(N38, "N110", "Контроллер одноступенчатой ракеты", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form14)); });
    N50 = AddItem(N38, "N50", "Контролер первой ступени", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form18)); });
    N40 = AddItem(N38, "N40", "Контролер второй ступени", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form6)); });
    N37 = AddItem(N2, "N37", "Настройки \"большого\" контроллера");
    N42 = AddItem(N37, "N42", "Простые настройки", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form12)); });
    N46 = AddItem(N37, "N46", "Расширенные настройки");
    G1 = AddItem(N2, "G1", "Настройки контроллера \"Мини\"");
    N43 = AddItem(G1, "N43", "Простые настройки", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form6)); });
    N44 = AddItem(G1, "N44", "Расширенные настройки");
    separator(N2);
    N11 = AddItem(N2, "N11", "Обновление прошивки", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form11)); });

    U1 = AddItem(bar, "U1", "   Графики   ");
    U1->GroupIndex = kSubmenuGroup;
    // The chart code reads the lists on Form2 directly, for example in AxisNumberIndex, so this
    // form is needed even if its window is never opened.
    N15 = AddItem(U1, "N15", "Настройка графиков", [this](TObject*) { ShowWindow(Form2); });
    N34 = AddItem(U1, "N34", "? Настройка внешнего вида графиков ?", [this](TObject*) { ShowWindow(Form9); });
    N22 = AddItem(U1, "N22", "Настройка маркеров событий", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form4)); });
    separator(U1);
    N39 = AddItem(U1, "N39", "Настройки отображения", [this](TObject*) { ShowWindow(Form19); });
    separator(U1);
    N16 = AddItem(U1, "N16", "Снимок экрана (screenshot)");
    N17 = AddItem(N16, "N17", "Только график", [this](TObject* s) { N17Click(s); });
    N19 = AddItem(N16, "N19", "Окно полностью", [this](TObject* s) { N19Click(s); });

    // Its children are hidden one by one as well, so making N7 visible would not by itself bring
    // them back.
    N7 = Hidden(AddItem(bar, "N7", "   Настройка   "));
    N7->GroupIndex = kSubmenuGroup;
    N28 = Hidden(AddItem(N7, "N28", "Системные настройки", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form10)); }));
    Y1 = Hidden(AddItem(N7, "Y1", "Настройка модема"));

    N20 = AddItem(bar, "N20", "   Отчет   ");
    N20->GroupIndex = kSubmenuGroup;
    N21 = AddItem(N20, "N21", "Просмотр ошибки", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form3)); });
    N23 = AddItem(N20, "N23", "Просмотр событий", [this](TObject*) { ShowWindow(Form8); });
    N29 = Hidden(AddItem(N20, "N29", "График в реальном времени"));

    // Has no submenu, so the click on the bar opens the window directly.
    N8 = AddItem(bar, "N8", "   О программе   ", [this](TObject*) { ShowWindow(&Application->FormOnFirstUse(Form13)); });
    N8->GroupIndex = kSubmenuGroup;
    // Comes last, when the whole tree is in place, so the form receives the complete menu at once.
    MainMenu1->AttachToForm(this);
}
