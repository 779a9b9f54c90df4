/*
 * Builds the error viewer window and ties its two buttons to their handlers. The constructor
 * creates the kind list, the memo and the buttons as children of the form; "Показать" then hands
 * over to ListGpsErrors, which fills the memo, and "Закрыть" closes the window. The global Form3
 * starts null and is not set by the constructor.
 */
#include "viewer/forms/ErrorListForm.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/edits/SkMemo.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"

TForm3* Form3 = nullptr;

namespace {

// The order here is the order of the items in the list, and index 0 is the one preselected.
constexpr const char* kErrorKinds[] = {
    "Все ошибки", "Все датчики ", "GPS", "Барометр", "Магнитометр", "Акселерометр", "Гироскоп",
    "АКБ электроники", "АКБ силовая", "Нарушение контура воспламенителя", "Нарушение контура парашюта",
    "Карта памяти", "Передатчик",
};

}  // namespace

const TClassInfo& TForm3::StaticClass() {
    // Built on the first call and shared by later ones, as a function-local static is.
    static const TClassInfo info = TPublished<TForm3>("TForm3", TForm::StaticClass()).Build();
    return info;
}

TForm3::TForm3(TComponent* owner) : TAppWindowForm(owner) {
    SetName("Form3");
    SetCaption("Просмотр ошибок");
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(460, 380);

    skComboBox1 = PlaceControl<TSkComboBox>(this, "skComboBox1", 8, 8, 280, 24);
    // A drop-down list takes no typed text, so the choice is one of the kinds above.
    skComboBox1->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* kind : kErrorKinds) skComboBox1->Items().Add(kind);
    skComboBox1->SetItemIndex(0);

    skMemo1 = PlaceControl<TSkMemo>(this, "skMemo1", 8, 40, 444, 296);
    skMemo1->SetColor(clWhite);
    skMemo1->SetScrollBars(TScrollStyle::ssVertical);

    Button2 = PlaceControl<TSkButton>(this, "Button2", 266, 346, 90, 26);
    Button2->SetCaption("Показать");
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button1 = PlaceControl<TSkButton>(this, "Button1", 362, 346, 90, 26);
    Button1->SetCaption("Закрыть");
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

void TForm3::Button2Click(TObject*) { ListGpsErrors(); }

void TForm3::Button1Click(TObject*) { Close(); }
