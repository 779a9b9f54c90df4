/*
 * Holds the second-stage window's contents as constant tables: ten boxes spread over six group
 * slots, and the names of the controls that start disabled. The form hands the first table to its
 * sheet, which builds the controls, and then looks them up by the names given here. The names are
 * thus a contract with the form's handlers, and a renamed row must be renamed there too.
 */
#include "settings/secondstage/SecondStageLayout.h"

namespace {

using K = TSheetRowKind;

// Shared by the two boxes of slot 0, by acceleration and by barometer, so both carry the same
// heading text.
constexpr const char* kSecondStartGroup = " Определение старта ракеты ";
constexpr const char* kSecondApogeeGroup = " Определение апогея ";

// An edit row gives name, label, unit, start value, step, decimals and the range as "min/max" text
// with decimal commas. Keep each start value inside its range, as all are now: edit 5 starts at
// 70, the top of "10/70", and edit 24 at 0.1, the bottom of "0,1/0,99". Names must be unique in
// the window, and the prefix counts: CheckBox6 and skCheckBox6 are two switches in the same box.
// An edit with an empty label belongs to the switch above it, as edit 18 does to skCheckBox6.
const std::vector<TSheetGroup> kSecondStageGroups = {
    {0, " Определение старта по ускорению ",
     {{K::Edit, "skDecimalSpinEdit13", "Ускорение:", "g", 2.0, 0.01, 2, "0,01/9,99"},
      {K::Edit, "skDecimalSpinEdit14", "Время ускорения:", "сек", 0.3, 0.01, 2, "0,1/2,0"},
      {K::Switch, "skCheckBox6", "Включить таймер имитации апогея:", "", 0},
      {K::Edit, "skDecimalSpinEdit18", "", "сек", 10, 1, 0, "1/99"},
      {K::Edit, "skDecimalSpinEdit22", "Таймер имитации конца спуска ракеты    :", "сек", 100, 1, 0, "30/999"},
      {K::Switch, "skCheckBox7", "Таймер имитации оконч. работы двигателя:", "", 0},
      {K::Edit, "skDecimalSpinEdit19", "", "сек", 3.0, 0.1, 1, "1/99"},
      {K::Note, "", "* Таймаут отсчитывается от момента определения старта"},
      {K::Switch, "CheckBox6", "По умолчанию", "", 0}}, kSecondStartGroup},
    {0, " Определение старт по барометру ",
     {{K::Switch, "skCheckBox5", "Включить", "", 0},
      {K::Edit, "skDecimalSpinEdit9", "Перепад высоты:", "м", 5.0, 0.1, 1, "0,5/20,0"},
      {K::Edit, "skDecimalSpinEdit10", "Постоянная времени фильтра:", "сек", 0.5, 0.1, 1, "0,2/2,0"},
      {K::Switch, "skCheckBox4", "Имитация окончания работы двигателя:", "", 1},
      {K::Edit, "skDecimalSpinEdit11", "", "сек", 3.0, 0.1, 1, "0,2/20,0"},
      {K::Switch, "skCheckBox3", "По умолчанию", "", 0}}, kSecondStartGroup},
    {1, " Определение окончания работы двигателя ",
     {{K::Edit, "skDecimalSpinEdit24", "Ускорение торможения :   -", "g", 0.1, 0.01, 2, "0,1/0,99"},
      {K::Edit, "skDecimalSpinEdit25", "Время фиксации:", "сек", 0.3, 0.01, 2, "0,05/1,00"},
      {K::Edit, "skDecimalSpinEdit28", "Таймаут блокировки барометра    :", "сек", 2.0, 0.1, 1, "0,1/9,9"},
      {K::Note, "", "* Время отсчитывается от начала определения пассивного участка"},
      {K::Switch, "skCheckBox8", "По умолчанию", "", 0}}},
    {2, " Определение апогея по барометру ",
     {{K::Edit, "skDecimalSpinEdit8", "Уменьшение высоты от максимальной, не менее:", "м", 5, 1, 0, "2/20"},
      {K::Edit, "skDecimalSpinEdit7", "Постоянная времени фильтра:", "сек", 0.5, 0.1, 1, "0,2/2,0"},
      {K::Switch, "skCheckBox9", "По умолчанию", "", 0}}, kSecondApogeeGroup},
    {2, " Определение апогея по углу наклона ракеты ",
     {{K::Switch, "CheckBox1", "Включить", "", 0},
      {K::Edit, "skDecimalSpinEdit5", "Угол отклонения от вертикали:", "град", 70, 1, 0, "10/70"},
      // Starts at the least its range allows: a new file holds nothing this window refuses.
      {K::Edit, "skDecimalSpinEdit6", "Постоянная времени фильтра:", "сек", 0.2, 0.1, 1, "0,2/2,0"},
      {K::Switch, "skCheckBox10", "По умолчанию", "", 0}}, kSecondApogeeGroup},
    {3, " Спуск ракеты ", {{K::Edit, "skDecimalSpinEdit20", "Время работы воспламенителя:", "сек", 1.5, 0.1, 1, "0,5/5,0"}}},
    {3, " Тормозной парашют ",
     {{K::Switch, "CheckBox2", "Включить", "", 1},
      {K::Edit, "skDecimalSpinEdit2", "Задержка выброса тормозного парашюта после определения апогея:", "сек", 0.2, 0.1, 1,
       "0,1/9,9"},
      {K::KeyList, "ComboBox1", "Выход:"}}},
    {3, " Основной парашют ",
     {{K::Switch, "CheckBox3", "Включить", "", 1},
      {K::Edit, "skDecimalSpinEdit3", "Задержка включения    :", "сек", 3.0, 0.1, 1, "1,0/20,0"},
      {K::Note, "", "* Предотвращает ложное срабатывание и отсчитывается от апогея"},
      {K::KeyList, "ComboBox3", "Выход:"},
      {K::Edit, "skDecimalSpinEdit4", "Высота выброса основного парашюта:", "м", 100, 1, 0, "50/999"}}},
    {4, " Определение приземления по барометру ",
     {{K::Edit, "skDecimalSpinEdit27", "Допустимый разброс по высоте:", "м", 5.0, 0.1, 1, "2,0/20,0"},
      {K::Edit, "skDecimalSpinEdit33", "Постоянная времени фильтра:", "сек", 0.5, 0.1, 1, "0,5/5,0"},
      {K::Edit, "skDecimalSpinEdit26", "Время определения приземления:", "сек", 5, 1, 0, "2/5"},
      {K::Switch, "skCheckBox1", "По умолчанию", "", 0}}},
    {5, " Определение приземления по углу наклона",
     {{K::Edit, "skDecimalSpinEdit15", "Допустимый разброс по углу:", "m", 5.0, 0.1, 1, "2,0/20,0"},
      {K::Edit, "skDecimalSpinEdit17", "Постоянная времени фильтра:", "сек", 0.5, 0.1, 1, "0,5/5,0"},
      {K::Edit, "skDecimalSpinEdit12", "Время определения приземления:", "сек", 5, 1, 0, "2/5"},
      {K::Switch, "skCheckBox2", "По умолчанию", "", 0}}},
};

// Each name must match a row above, because the form finds the control by it and casts the result
// without a check. Edits 5 and 6 also start disabled but do not belong here: they follow
// CheckBox1, which starts off, and the form disables them through that switch's handler.
const std::vector<const char*> kDisabledAtStart = {"skDecimalSpinEdit18", "skDecimalSpinEdit19", "skDecimalSpinEdit9",
                                                   "skDecimalSpinEdit10", "skCheckBox4",         "skDecimalSpinEdit11",
                                                   "skCheckBox3"};

}  // namespace

// Returns a reference to a table that is built during static initialisation and lives until the
// program ends. Do not call it, or the accessor below, from another file's static initialiser,
// where the table may not exist yet.
const std::vector<TSheetGroup>& SecondStageGroups() { return kSecondStageGroups; }
const std::vector<const char*>& SecondStageDisabledAtStart() { return kDisabledAtStart; }
