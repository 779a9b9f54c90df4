/*
 * Asks which part of a stream log to load and turns the answer into record numbers. FormShow puts
 * the chosen file's name in the label; typing in either edit switches to the period choice. OK
 * raises ReloadSameStream on the main window and closes the dialog, which keeps its state in its
 * controls. ChosenPeriod reads that state on request and returns no period, a period or an error
 * text.
 */
#include "viewer/forms/PeriodForm.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkRadioButton.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Rounding.h"
#include "ui/dialogs/PlaceControl.h"
#include "viewer/mainform/MainForm.h"

#include <cmath>
#include <filesystem>
#include <limits>

TForm7* Form7 = nullptr;

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;

// A double, so that fractions of a second survive the multiplication.
constexpr double kPeriodRecordsPerSecond = 100;

// A second as a record number; nothing for a text that is not a second of the tables.
std::optional<std::int32_t> RecordOfSecond(const std::string& text) {
    // NaN stands for text that is no number, so the finite test below rejects it together with
    // infinities.
    const double seconds = StrToFloatDef(text, std::numeric_limits<double>::quiet_NaN());
    // The range is checked before the cast, so the product fits the integer. A second that falls
    // exactly on kFlightTableSlots still passes, which lets an end lie at the very end of the
    // tables.
    if (!std::isfinite(seconds) || seconds < 0 || seconds * kPeriodRecordsPerSecond > kFlightTableSlots) return std::nullopt;
    // "12,5" becomes record 1250. Rounding keeps a product that lands just under a whole number
    // from losing a record, as a plain cast would cut it off.
    return static_cast<std::int32_t>(Round(seconds * kPeriodRecordsPerSecond));
}

bool PassesPeriodFilter(char32_t key) { return key == kBackspace || key == ',' || (key >= '0' && key <= '9'); }

}  // namespace

const TClassInfo& TForm7::StaticClass() {
    static const TClassInfo info = TPublished<TForm7>("TForm7", TForm::StaticClass()).Build();
    return info;
}

TForm7::TForm7(TComponent* owner) : TForm(owner) {
    SetName("Form7");
    SetCaption("Выбор периода загрузки данных");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(360, 150);

    Label1 = PlaceControl<TSkLabel>(this, "Label1", 12, 10, 336, 16);
    Label1->SetCaption("Файл: ");
    skRadioButton1 = PlaceControl<TSkRadioButton>(this, "skRadioButton1", 12, 36, 300, 20);
    skRadioButton1->SetCaption("Загрузить данные полностью");
    skRadioButton2 = PlaceControl<TSkRadioButton>(this, "skRadioButton2", 12, 66, 110, 20);
    skRadioButton2->SetCaption("Загрузить c:");
    // The whole file is the choice until the user picks or types a period, although the edits
    // already hold 0 and 60.
    skRadioButton1->SetChecked(true);

    auto keyPress = [this](TObject* s, char32_t& key) { Edit1KeyPress(s, key); };
    Edit1 = PlaceControl<TSkEdit>(this, "Edit1", 124, 64, 56, 22);
    Edit1->SetText("0");
    Edit1->OnKeyPress = keyPress;
    auto* until = PlaceControl<TSkLabel>(this, "Label2", 188, 68, 24, 16);
    until->SetCaption("по");
    Edit2 = PlaceControl<TSkEdit>(this, "Edit2", 214, 64, 56, 22);
    Edit2->SetText("60");
    Edit2->OnKeyPress = keyPress;
    auto* seconds = PlaceControl<TSkLabel>(this, "Label3", 278, 68, 70, 16);
    seconds->SetCaption("секунду");

    Button1 = PlaceControl<TSkButton>(this, "Button1", 258, 112, 90, 26);
    Button1->SetCaption("OK");
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm7::FormShow(TObject*) {
    // Set at each showing, as another file may have been chosen since; only the name is shown,
    // without its folder.
    Label1->SetCaption("Файл: " + std::filesystem::path(Form1->skOpenDialog1->FileName).filename().string());
}

void TForm7::Edit1KeyPress(TObject*, char32_t& Key) {
    // Comes before the key is looked at, so even a key that is then refused selects the period.
    skRadioButton2->SetChecked(true);
    if (Key == kEnter) {
        // A key set to 0 is swallowed: the edit gets nothing to insert.
        Key = 0;
        Close();
        return;
    }
    if (!PassesPeriodFilter(Key)) Key = 0;
}

void TForm7::Button1Click(TObject*) {
    Form1->ReloadSameStream = true;
    Close();
}

// Edits of 10 and 60 give the period 1000 to 6000. With the whole file chosen the edits are not
// read at all, so wrong text in them causes no error. A caller must look at Error first, since an
// empty Period alone also means the whole file.
PeriodChoice TForm7::ChosenPeriod() const {
    PeriodChoice choice;
    if (!skRadioButton2->Checked()) return choice;
    const std::optional<std::int32_t> start = RecordOfSecond(Edit1->Text());
    const std::optional<std::int32_t> end = RecordOfSecond(Edit2->Text());
    if (!start || !end) {
        // The upper limit is worked out from the table size, so the message follows a change of
        // kFlightTableSlots.
        choice.Error = "Период загрузки задан неверно: укажите секунды от 0 до " +
                       std::to_string(static_cast<int>(kFlightTableSlots / kPeriodRecordsPerSecond)) + ".";
    } else if (*end != 0 && *end <= *start) {
        choice.Error = "Период загрузки задан неверно: конец периода должен быть позже его начала.";
    } else {
        // Reached with an end after the start, or with an end of 0, which is exempt from the order
        // test because it means the end of the file: 30 and 0 give 3000 and 0.
        choice.Period = StreamPeriod{*start, *end};
    }
    return choice;
}
