/*
 * Keeps the make-up of the single-stage settings window in constant tables and answers lookups in
 * them. The tables are tied together by control names, the same strings as in the field tables of
 * the two blocks, so a renamed control has to be changed everywhere at once. A group names its
 * defaults box, and the table of defaults boxes says what that box sets and locks. Start values,
 * defaults boxes and the full defaults hold their own numbers, so changing one does not change the
 * others.
 */
#include "settings/singlestage/EasyFormLayout.h"

#include <map>
#include <stdexcept>

namespace {

// Shared by the two start-detection groups, whose equal outer caption puts them in one enclosing
// group.
constexpr const char* kStartGroup = " Определение старта ракеты ";

// Every control of both field tables stands in exactly one group, but in window order, not byte
// order: skCheckBox6 comes before skCheckBox1 here, after it in the block. Names with and without
// the sk prefix are different controls: CheckBox6 is a defaults box, skCheckBox6 a flag sent to
// the controller. A note whose text has a line break gives its line count as the third value.
const std::vector<TEasyGroupLayout> kEasyGroups = {
    {0, " Определение старта по ускорению ",
     {"skDecimalSpinEdit12", "skDecimalSpinEdit13", "skCheckBox6", "skDecimalSpinEdit5", "skCheckBox1",
      "skDecimalSpinEdit14", "skDecimalSpinEdit22"},
     "CheckBox6", "Настройки по умолчанию",
     {{"skDecimalSpinEdit22", "* Таймаут отсчитывается от момента определения старта"}}, kStartGroup},
    {0, " Определение старт по барометру ",
     {"skCheckBox5", "skDecimalSpinEdit1", "skDecimalSpinEdit2", "skCheckBox4", "skDecimalSpinEdit4"},
     "CheckBox3", "По умолчанию", {}, kStartGroup},
    {0, "Определение внештатного старта и аварийный выброс парашюта",
     {"skCheckBox14", "skDecimalSpinEdit6", "skDecimalSpinEdit10", "skDecimalSpinEdit16", "skDecimalSpinEdit17"},
     "skCheckBox13", "По умолчанию",
     {{"skDecimalSpinEdit17", "* Задержка выброса основного парашюта \r\nзависит от тормозного паранюта", 2}}},
    {1, " Определение окончания работы двигателя по ускорению",
     {"skDecimalSpinEdit11", "skDecimalSpinEdit3", "skDecimalSpinEdit9"}, "CheckBox1", "По умолчанию",
     {{"skDecimalSpinEdit9", "* Время отсчитывается от момента определения пассивного участка"}}},
    {2, "Определение апогея по барометру", {"skDecimalSpinEdit8", "skDecimalSpinEdit7"}, "CheckBox2", "По умолчанию"},
    {2, " Выброс парашютов ", {"skDecimalSpinEdit15"}, nullptr, nullptr},
    {2, " Выброс тормозного парашюта (может выступать в качестве основного)", {"skCheckBox3", "skDecimalSpinEdit18"},
     "skCheckBox7", "По умолчанию",
     {{"skDecimalSpinEdit18", "* Задержка отсчитывается от момента фиксации апогея"},
      {"skDecimalSpinEdit18", "Используется защищенный ключ 1"}}},
    {2, " Выброс основного парашюта ",
     {"skCheckBox2", "skDecimalSpinEdit19", "skDecimalSpinEdit31", "skDecimalSpinEdit21", "skDecimalSpinEdit20"},
     "CheckBox7", "По умолчанию",
     {{"skDecimalSpinEdit20", "* Время отсчитывается от момента фиксации апогея"},
      {"skDecimalSpinEdit20", "Используется защищенный ключ 2"}}},
    {3, " Определение приземления по барометру ",
     {"skDecimalSpinEdit27", "skDecimalSpinEdit33", "skDecimalSpinEdit26"}, "CheckBox5", "По умолчанию"},
};

// Captions and colours are indexed by the same panel number as TEasyGroupLayout::Panel. With a
// larger kEasyPanelCount the arrays would still compile, but the added captions would be null
// until filled in.
const char* const kPanelCaptions[kEasyPanelCount] = {"Активный участок подъема", "Пассивный участок подъема",
                                                     "Спуск и система спасения", "Приземление"};
const TColor kPanelColors[kEasyPanelCount] = {0x3C3CFF, clYellow, clHighlight, 0x05A922};

// Needs an entry for every control of both field tables, because EasyStartValue throws for a
// missing one. The values are plain numbers without markers: edit 17 starts at 0.1, whereas the
// defaults tables give it a value that depends on the brake parachute.
const std::map<std::string, double> kStartValues = {
    {"skDecimalSpinEdit12", 2.0}, {"skDecimalSpinEdit13", 0.3},  {"skCheckBox1", 0},          {"skDecimalSpinEdit14", 10},
    {"skDecimalSpinEdit22", 100}, {"skCheckBox6", 0},            {"skDecimalSpinEdit5", 3.0}, {"skCheckBox5", 0},
    {"skDecimalSpinEdit1", 5.0},  {"skDecimalSpinEdit2", 0.2},   {"skCheckBox4", 1},          {"skDecimalSpinEdit4", 3.0},
    {"skCheckBox14", 1},          {"skDecimalSpinEdit6", 60},    {"skDecimalSpinEdit10", 0.2}, {"skDecimalSpinEdit16", 0.1},
    {"skDecimalSpinEdit17", 0.1}, {"skDecimalSpinEdit11", 0.05}, {"skDecimalSpinEdit3", 0.3}, {"skDecimalSpinEdit9", 2.0},
    {"skDecimalSpinEdit8", 5},    {"skDecimalSpinEdit7", 0.5},   {"skDecimalSpinEdit15", 1.5}, {"skCheckBox3", 1},
    {"skDecimalSpinEdit18", 0.1}, {"skCheckBox2", 0},            {"skDecimalSpinEdit19", 2.5}, {"skDecimalSpinEdit31", 0.5},
    {"skDecimalSpinEdit21", 200}, {"skDecimalSpinEdit20", 20},   {"skDecimalSpinEdit27", 5.0}, {"skDecimalSpinEdit33", 0.5},
    {"skDecimalSpinEdit26", 5},
};

// Lists just the controls whose unit is not seconds. A new edit in another unit must be added
// here, or it will be labelled as seconds.
const std::map<std::string, const char*> kUnits = {
    {"skDecimalSpinEdit12", "g"},   {"skDecimalSpinEdit11", "g"},   {"skDecimalSpinEdit6", "град"},
    {"skDecimalSpinEdit1", "м"},    {"skDecimalSpinEdit8", "м"},    {"skDecimalSpinEdit21", "м"},
    {"skDecimalSpinEdit27", "м"},
};

// Each name matches the DefaultsBox of a group above. In every entry ReadOnly covers the same
// controls as Values, while White names edits and no check boxes. CheckBox7 reaches beyond its own
// group: it also switches on skCheckBox3, the brake parachute. kBrakeDependent marks edit 17 and
// is not a number to show; it has to be replaced by 3.0 or 0.1 before the edit is set.
const std::vector<TEasyDefaultsBox> kDefaultsBoxes = {
    {"CheckBox6",
     {{"skDecimalSpinEdit12", 2.0}, {"skDecimalSpinEdit13", 0.3}, {"skDecimalSpinEdit14", 10}, {"skDecimalSpinEdit22", 100},
      {"skCheckBox1", 0}, {"skCheckBox6", 0}, {"skDecimalSpinEdit5", 3.0}},
     {"skDecimalSpinEdit12", "skDecimalSpinEdit13", "skDecimalSpinEdit14", "skDecimalSpinEdit22"},
     {"skDecimalSpinEdit12", "skDecimalSpinEdit13", "skDecimalSpinEdit14", "skDecimalSpinEdit22", "skDecimalSpinEdit5",
      "skCheckBox1", "skCheckBox6"}},
    {"CheckBox3",
     {{"skDecimalSpinEdit1", 5.0}, {"skDecimalSpinEdit2", 0.2}, {"skDecimalSpinEdit4", 3.0}, {"skCheckBox4", 1}},
     {"skDecimalSpinEdit1", "skDecimalSpinEdit2", "skDecimalSpinEdit4"},
     {"skDecimalSpinEdit1", "skDecimalSpinEdit2", "skDecimalSpinEdit4", "skCheckBox4"}},
    {"skCheckBox13",
     {{"skDecimalSpinEdit6", 60}, {"skDecimalSpinEdit10", 0.3}, {"skDecimalSpinEdit16", 0.1},
      {"skDecimalSpinEdit17", kBrakeDependent}},
     {"skDecimalSpinEdit6", "skDecimalSpinEdit10", "skDecimalSpinEdit16", "skDecimalSpinEdit17"},
     {"skDecimalSpinEdit6", "skDecimalSpinEdit10", "skDecimalSpinEdit16", "skDecimalSpinEdit17"}},
    {"CheckBox1",
     {{"skDecimalSpinEdit11", 0.05}, {"skDecimalSpinEdit3", 0.3}, {"skDecimalSpinEdit9", 2.0}},
     {"skDecimalSpinEdit11", "skDecimalSpinEdit3", "skDecimalSpinEdit9"},
     {"skDecimalSpinEdit11", "skDecimalSpinEdit3", "skDecimalSpinEdit9"}},
    {"CheckBox2", {{"skDecimalSpinEdit8", 5}, {"skDecimalSpinEdit7", 0.5}}, {"skDecimalSpinEdit8", "skDecimalSpinEdit7"},
     {"skDecimalSpinEdit8", "skDecimalSpinEdit7"}},
    {"skCheckBox7", {{"skDecimalSpinEdit18", 0.1}}, {"skDecimalSpinEdit18"}, {"skDecimalSpinEdit18"}},
    {"CheckBox7",
     {{"skDecimalSpinEdit19", 2.5}, {"skDecimalSpinEdit31", 0.5}, {"skDecimalSpinEdit21", 200}, {"skDecimalSpinEdit20", 20},
      {"skCheckBox3", 1}, {"skCheckBox2", 1}},
     {"skDecimalSpinEdit19", "skDecimalSpinEdit31", "skDecimalSpinEdit21", "skDecimalSpinEdit20"},
     {"skDecimalSpinEdit19", "skDecimalSpinEdit31", "skDecimalSpinEdit21", "skDecimalSpinEdit20", "skCheckBox3",
      "skCheckBox2"}},
    {"CheckBox5",
     {{"skDecimalSpinEdit27", 5.0}, {"skDecimalSpinEdit33", 0.5}, {"skDecimalSpinEdit26", 5}},
     {"skDecimalSpinEdit27", "skDecimalSpinEdit33", "skDecimalSpinEdit26"},
     {"skDecimalSpinEdit27", "skDecimalSpinEdit33", "skDecimalSpinEdit26"}},
};

// A list rather than a map because the order counts: edit 17, whose marker depends on the brake
// parachute, stands before skCheckBox3, which switches that parachute. skCheckBox4 and
// skCheckBox14 have no entry, so this table gives them no default.
const std::vector<std::pair<const char*, double>> kDefaultValues = {
    {"skDecimalSpinEdit12", 2.0}, {"skDecimalSpinEdit13", 0.3},  {"skCheckBox1", 0},          {"skDecimalSpinEdit14", 10},
    {"skDecimalSpinEdit22", 100}, {"skCheckBox6", 0},            {"skDecimalSpinEdit5", 3.0}, {"skCheckBox5", 0},
    {"skDecimalSpinEdit1", 5.0},  {"skDecimalSpinEdit2", 0.2},   {"skDecimalSpinEdit4", 3.0}, {"skDecimalSpinEdit6", 60},
    {"skDecimalSpinEdit10", 0.2}, {"skDecimalSpinEdit16", 0.1},  {"skDecimalSpinEdit17", kBrakeDependent},
    {"skDecimalSpinEdit11", 0.05}, {"skDecimalSpinEdit3", 0.3},  {"skDecimalSpinEdit9", 2.0}, {"skDecimalSpinEdit8", 5},
    {"skDecimalSpinEdit7", 0.5},  {"skDecimalSpinEdit15", 1.5},  {"skCheckBox3", 1},          {"skDecimalSpinEdit18", 0.1},
    {"skCheckBox2", 0},           {"skDecimalSpinEdit19", 2.5},  {"skDecimalSpinEdit31", 0.5}, {"skDecimalSpinEdit21", 200},
    {"skDecimalSpinEdit20", 20},  {"skDecimalSpinEdit27", 5.0},  {"skDecimalSpinEdit33", 0.5}, {"skDecimalSpinEdit26", 5},
};

}  // namespace

// The tables are built during static initialisation, so another file's static initialiser must not
// rely on them. Afterwards the references stay good until the program ends.
const std::vector<TEasyGroupLayout>& EasyGroupLayout() { return kEasyGroups; }
// Panels count from 0 but their names from 1: panel 0 is pnlBlock1.
std::string EasyPanelName(int panel) { return "pnlBlock" + std::to_string(panel + 1); }
// No bounds check here or in EasyPanelColor: panel must be 0 to 3.
const char* EasyPanelCaption(int panel) { return kPanelCaptions[panel]; }
TColor EasyPanelColor(int panel) { return kPanelColors[panel]; }

std::string EasyOptionCaption(const TEasyField& field) {
    // Copied into a string so that the comparisons below test the text and not the pointers.
    const std::string control = field.Control;
    if (control == "skCheckBox6" || control == "skCheckBox1") return field.Caption;
    return "Включить";
}

// Edit 11 belongs to parPasAcc, the one signed field. The sign is a label only: EncodeEasyBlock
// stores whatever sign the value it receives carries.
bool EasyShowsNegativeSign(const std::string& control) { return control == "skDecimalSpinEdit11"; }

const char* EasyUnitText(const std::string& control) {
    const auto found = kUnits.find(control);
    // The fallback also answers for unknown names and check boxes, so a mistyped name shows up as
    // a wrong unit, not as an error.
    return found == kUnits.end() ? "сек" : found->second;
}

double EasyStartValue(const std::string& control) {
    const auto found = kStartValues.find(control);
    // Throws instead of falling back to 0, because 0 is a real start value for several check boxes
    // and would hide the missing entry.
    if (found == kStartValues.end()) throw std::logic_error("no start value for " + control);
    return found->second;
}

const std::vector<TEasyDefaultsBox>& EasyDefaultsBoxes() { return kDefaultsBoxes; }
// Callers receive the marker for edit 17 unresolved, as -1.
const std::vector<std::pair<const char*, double>>& EasyDefaultValues() { return kDefaultValues; }
