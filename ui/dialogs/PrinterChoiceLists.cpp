/*
 * Turns what a printer offers into lists of names with codes and maps the selection in a drop-down
 * list back to a code. The list holds only names, in the order of the choices, so the position is
 * the sole link between them. A caller therefore keeps the vector it filled a list from and passes
 * the same one to ChosenCode.
 */
#include "ui/dialogs/PrinterChoiceLists.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/Label.h"
#include "ui/dialogs/PlaceControl.h"

#include <algorithm>

namespace {

constexpr int LabelLeft = 8, ChoiceListLeft = 110, ChoiceListWidth = 200;

}  // namespace

std::vector<PrinterChoice> PaperChoices(const platform::PrinterCapabilities* caps) {
    if (!caps)
        return {{platform::DMPAPER_A4, "A4"},
                {platform::DMPAPER_A3, "A3"},
                {platform::DMPAPER_A5, "A5"},
                {platform::DMPAPER_LETTER, "Letter"}};
    std::vector<PrinterChoice> papers;
    for (const auto& p : caps->papers) papers.push_back({p.code, p.name});
    return papers;
}

std::vector<PrinterChoice> TrayChoices(const platform::PrinterCapabilities* caps) {
    std::vector<PrinterChoice> trays;
    if (caps)
        for (const auto& t : caps->trays) trays.push_back({t.code, t.name});
    // Covers both no printer and a printer that names no trays, so the result has at least one
    // entry.
    if (trays.empty()) trays.push_back({platform::DMBIN_AUTO, "Автовыбор"});
    return trays;
}

TComboBox* PlaceChoiceList(TForm* form, const std::string& name, const std::string& caption, int top,
                           const std::vector<PrinterChoice>& choices, short chosen) {
    // "Label" before the list's name keeps the two component names apart, as in "LabelPaper" and
    // "Paper".
    auto* label = PlaceControl<TLabel>(form, "Label" + name, LabelLeft, top + 3);
    label->SetCaption(caption);
    auto* list = PlaceControl<TComboBox>(form, name, ChoiceListLeft, top, ChoiceListWidth);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    FillChoiceList(list, choices, chosen);
    label->FocusControl = list;
    return list;
}

void FillChoiceList(TComboBox* list, const std::vector<PrinterChoice>& choices, short chosen) {
    list->Items().Clear();
    for (const PrinterChoice& c : choices) list->Items().Add(c.name);
    // The code's position becomes the item index: with codes 9, 8, 11, chosen 8 selects item 1 and
    // chosen 5 falls back to item 0.
    auto found =
        std::find_if(choices.begin(), choices.end(), [chosen](const PrinterChoice& c) { return c.code == chosen; });
    list->SetItemIndex(found == choices.end() ? 0 : static_cast<int>(found - choices.begin()));
}

// Needs at least one choice, since an index of -1 or one past the end takes the first.
short ChosenCode(const TComboBox* list, const std::vector<PrinterChoice>& choices) {
    int index = list->ItemIndex();
    return index >= 0 && index < static_cast<int>(choices.size()) ? choices[index].code : choices.front().code;
}
