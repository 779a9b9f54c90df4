#pragma once
// The lists the printer dialogs offer for a printer's mode: papers and trays
// from what the printer offers (the standard papers when printing into a
// file), each a name with the code the mode keeps, in a labelled drop-down
// list on the dialog's form.

#include "platform/print/Printers.h"

#include <string>
#include <vector>

class TComboBox;
class TForm;

struct PrinterChoice {
    short code;
    std::string name;
};

// `caps` null: no printer.
std::vector<PrinterChoice> PaperChoices(const platform::PrinterCapabilities* caps);
std::vector<PrinterChoice> TrayChoices(const platform::PrinterCapabilities* caps);

// The label and the list in a row at `top`; the list offers `choices` with
// `chosen` selected (the first when it is not offered).
TComboBox* PlaceChoiceList(TForm* form, const std::string& name, const std::string& caption, int top,
                           const std::vector<PrinterChoice>& choices, short chosen);
// Offers other choices in a list, `chosen` selected as above.
void FillChoiceList(TComboBox* list, const std::vector<PrinterChoice>& choices, short chosen);
// The code of the choice selected (the first when none is).
short ChosenCode(const TComboBox* list, const std::vector<PrinterChoice>& choices);
