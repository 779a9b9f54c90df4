/*
 * Fills a form with input controls, switches and buttons at fixed pixel positions. FillFieldsPage
 * runs four helpers that place controls through Place, so the form owns them, and then set
 * captions, values and states. FillGlyphSwitches is a separate entry whose row at 416 fits between
 * the buttons, which end at 400, and the folder button at 452. The helpers share nothing but the
 * form, so moving one block means checking its neighbours' coordinates by hand.
 */
#include "tools/gallery/GalleryPages.h"

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/checks/SkRadioButton.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/maskedit/SkMaskEdit.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/controls/shell/SkPathDialog.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "skin/controls/spinedits/SkSpinEdit.h"
#include "skin/controls/updown/SkUpDown.h"
#include "skin/core/boundlabel/BoundLabel.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include <memory>

namespace {

// Hands back the same pointer with its concrete type, so a call can wrap Place and go straight on
// to setters such as SetValue.
template <class T>
T* Labelled(T* control, const char* caption) {
    control->BoundLabel()->SetCaption(caption);
    control->BoundLabel()->SetActive(true);
    return control;
}

void AddEdits(TForm& form) {
    const struct {
        const char* caption;
        const char* text;
        bool enabled;
    } edits[] = {{"Высота", "1250 м", true}, {"Скорость", "87,5 м/с", true}, {"Недоступно", "101,3 кПа", false}};
    int top = 16;
    for (const auto& e : edits) {
        auto* edit = Labelled(Place<TSkEdit>(form, form, 110, top, 170, 24), e.caption);
        edit->SetText(e.text);
        edit->SetEnabled(e.enabled);
        top += 34;
    }
    // Sits 2 pixels right of the first edit, which spans 110 to 280; its right edge, 298, is also
    // the memo's.
    Place<TSkUpDown>(form, form, 282, 16, 16, 24)->SetMax(10);
    auto* memo = Place<TSkMemo>(form, form, 16, 122, 282, 90);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    // Twelve lines overflow a height of 90 pixels, which gives the vertical bar something to
    // scroll.
    for (int i = 1; i <= 12; ++i) memo->Lines()->Add("Строка журнала " + std::to_string(i));
    auto* mask = Labelled(Place<TSkMaskEdit>(form, form, 110, 224, 90, 24), "Начало");
    mask->SetEditMask("##:##,##");
    mask->SetText("01:23,45");
    Labelled(Place<TSkCurrencyEdit>(form, form, 110, 258, 120, 24), "Сумма")->SetValue(1234.5);
    auto* decimal = Labelled(Place<TSkDecimalSpinEdit>(form, form, 110, 292, 90, 24), "Ускорение");
    // The limits are in place before SetValue, here and for the integer below, so the value 2 is
    // set against the final range.
    decimal->MinValue = 0.01;
    decimal->MaxValue = 9.99;
    decimal->Increment = 0.01;
    decimal->SetValue(2);
    auto* integer = Labelled(Place<TSkSpinEdit>(form, form, 110, 326, 90, 24), "Толщина");
    integer->MinValue = 1;
    integer->MaxValue = 3;
    integer->SetValue(2);
}

void AddSwitches(TForm& form) {
    int top = 16;
    for (const char* caption : {"Барометр", "Акселерометр", "Недоступно"}) {
        auto* box = Place<TSkCheckBox>(form, form, 320, top, 180, 24);
        box->SetCaption(caption);
        // The position picks the state: tops run 16, 48, 80, so the second box is unchecked and
        // the third is checked but disabled. A new start or step needs new numbers here.
        box->SetChecked(top != 48);
        box->SetEnabled(top != 80);
        top += 32;
    }
    for (const char* caption : {"Период 1 с", "Период 5 с"}) {
        auto* radio = Place<TSkRadioButton>(form, form, 320, top, 180, 24);
        radio->SetCaption(caption);
        // top carries on from the check boxes, so the radio buttons land at 112 and 144 and the
        // second is chosen.
        radio->SetChecked(top == 144);
        top += 32;
    }
    auto* label = Place<TSkLabel>(form, form, 320, top + 4, 0, 0);
    label->SetCaption("Метка в цвете обложки");
}

void AddButtons(TForm& form) {
    int left = 16;
    for (const char* caption : {"Прочитать", "Записать"}) {
        auto* button = Place<TSkButton>(form, form, left, 370, 100, 30);
        button->SetCaption(caption);
        button->SetDefault(left == 16);
        left += 110;
    }
    auto* ok = Place<TSkBitBtn>(form, form, left, 370, 100, 30);
    ok->SetKind(TBitBtnKind::bkOK);
    int speedLeft = 360;
    for (const char* caption : {"1", "2", "3"}) {
        auto* speed = Place<TSkSpeedButton>(form, form, speedLeft, 370, 40, 30);
        speed->SetCaption(caption);
        speed->SetGroupIndex(1);
        // The three buttons share one group index, and the one at the starting position of 360
        // begins pressed.
        speed->SetDown(speedLeft == 360);
        speedLeft += 44;
    }
}

constexpr int kGlyphSize = 16;

// A round switch glyph strip: normal, hot and pressed frames side by side.
std::unique_ptr<TBitmap> RoundGlyphStrip(TColor face, TColor hot, TColor pressed, TColor mark) {
    auto strip = std::make_unique<TBitmap>(3 * kGlyphSize, kGlyphSize, TPixelFormat::pf24bit);
    TCanvas& c = *strip->Canvas();
    c.Brush()->SetColor(clBtnFace);
    // The whole strip gets the button colour first, because the ellipses leave the corners of each
    // frame uncovered.
    c.FillRect({0, 0, strip->Width(), kGlyphSize});
    int left = 0;
    for (TColor color : {face, hot, pressed}) {
        c.Brush()->SetColor(color);
        c.Pen()->SetColor(clGray);
        // One pixel stays free on each side, so neighbouring discs never touch: the first spans 1
        // to 15, the second 17 to 31.
        c.Ellipse(left + 1, 1, left + kGlyphSize - 1, kGlyphSize - 1);
        c.Brush()->SetColor(mark);
        c.Pen()->SetColor(mark);
        c.Ellipse(left + 5, 5, left + kGlyphSize - 5, kGlyphSize - 5);
        left += kGlyphSize;
    }
    return strip;
}

}  // namespace

void FillGlyphSwitches(TForm& form, TImageList& images) {
    const int top = 416;
    int left = 16;
    for (bool checked : {true, false}) {
        auto* box = Place<TSkCheckBox>(form, form, left, top, 110, 24);
        box->SetCaption(checked ? "Своя" : "Своя, снята");
        // The temporary strip dies at the end of this statement, so the raw pointer is good only
        // during the call.
        box->SetGlyphChecked(RoundGlyphStrip(clGreen, clLime, clOlive, clWhite).get());
        box->SetGlyphUnChecked(RoundGlyphStrip(clSilver, clWhite, clGray, clSilver).get());
        box->SetChecked(checked);
        left += 110;
    }
    for (bool checked : {true, false}) {
        auto* box = Place<TSkCheckBox>(form, form, left, top, 130, 24);
        box->SetCaption(checked ? "Из списка" : "Из списка, снята");
        box->SetImages(&images);
        // Indexes count from zero, so `images` needs at least three pictures for both states to
        // have one.
        box->SetImgChecked(1);
        box->SetImgUnchecked(2);
        box->SetChecked(checked);
        left += 130;
    }
}

namespace {

void AddFolderChooser(TForm& form) {
    auto* dialog = new TSkPathDialog(&form);
    dialog->Caption = "Выберите каталог журналов";
    auto* open = Place<TSkButton>(form, form, 16, 452, 140, 28);
    open->SetCaption("Выбрать папку…");
    // The pointer is captured by value because the local variable is gone by the time of a click;
    // the dialog itself lives on, owned by the form.
    open->OnClick = [dialog](TObject*) { dialog->Execute(); };
}

}  // namespace

void FillFieldsPage(TForm& form) {
    AddEdits(form);
    AddSwitches(form);
    AddButtons(form);
    AddFolderChooser(form);
}
