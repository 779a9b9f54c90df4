#pragma once
// The load-period dialog of the stream log "Выбор периода загрузки данных":
// the whole file or the seconds from Edit1 to Edit2; OK lets the load go on.

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkRadioButton.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/forms/Form.h"
#include "viewer/streamlog/StreamLogReader.h"

#include <optional>
#include <string>

// What the dialog was left with: no period for the whole file, or the
// period in records; Error says why the edits hold no period.
struct PeriodChoice {
    std::optional<StreamPeriod> Period;
    std::string Error;
};

class TForm7 : public TForm {
    DECLARE_CLASS_INFO
public:
    explicit TForm7(TComponent* owner);

    TSkLabel* Label1;                // "Файл: " and the file's name
    TSkEdit* Edit1;                  // first second
    TSkEdit* Edit2;                  // last second
    TSkRadioButton* skRadioButton1;  // "Загрузить данные полностью"
    TSkRadioButton* skRadioButton2;  // "Загрузить c:"
    TSkButton* Button1;              // "OK"

    void FormShow(TObject* Sender);
    // Typing into either edit chooses the period; Enter closes the dialog;
    // only digits, the comma and backspace reach the text.
    void Edit1KeyPress(TObject* Sender, char32_t& Key);
    // Sets the main window's ReloadSameStream and closes the dialog.
    void Button1Click(TObject* Sender);
    // The seconds of the edits (a comma or a point before decimals) in
    // records; an end of 0 reads to the end of the file.
    PeriodChoice ChosenPeriod() const;
};

extern TForm7* Form7;
