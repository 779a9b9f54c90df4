#pragma once
// The row the print dialogs open with: the system's printers in a list
// (the program's printer selected) and the button for the properties of
// the printer selected there. The properties are given to that printer,
// which stays the program's printer only when they are confirmed.

#include <functional>

class TComboBox;
class TForm;

class PrinterRow {
public:
    // Placed at the top of `form`, 380 wide.
    explicit PrinterRow(TForm* form);

    TComboBox* List() const { return list_; }
    bool Empty() const;
    // Runs after the properties were confirmed.
    std::function<void()> OnPropertiesConfirmed;

private:
    void ShowProperties();

    TComboBox* list_ = nullptr;
};
