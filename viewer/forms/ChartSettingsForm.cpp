/*
 * Builds the chart settings dialog from a table and reads the choices back from its controls.
 * QuantityGroups ties each channel series to the numbers of its check box, colour panel and
 * smoothing list; BuildGroups creates the controls from it and files them in the form's arrays
 * under those numbers. ShowBox, ColorPanel and SmoothingList go through the same table, so they
 * work only once the constructor has run the builders. Smoothing and DecodeOptions gather the
 * current state for the next load.
 */
#include "viewer/forms/ChartSettingsForm.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Types.h"
#include "ui/dialogs/PlaceControl.h"
#include "viewer/analysis/ChartSeriesTable.h"

#include <array>
#include <string>

TForm2* Form2 = nullptr;

namespace {

// The controls of one channel series; smoothing list 0 is skComboBox2.
struct SeriesControls {
    // The chart index, by which ControlsOf searches. The control numbers are independent of it and
    // of each other: series 24 has check box 24 and panel 25, series 15 has check box 1, panel 1
    // and list 16.
    int Series;
    int CheckBox;
    const char* Caption;
    int Panel;
    int SmoothingList;
};

// One group box of the dialog. Its rows are placed top down in the order given here, and AxisList
// is the index of its axis list in ComboBox.
struct QuantityGroup {
    const char* Caption;
    std::vector<SeriesControls> Rows;
    int AxisList;
    int StepField = 0;  // the group's "Прирост:" field, SpinEdit1-3; 0 none
};

// 0 can mark the separate list because the numbered lists start at 1; ComboBox[0] stays null.
constexpr int kOwnList100g = 0;

// The order decides the slot of each group. A box has room for four rows of 24 pixels from 20
// down, a "Прирост:" field counting as one: the fourth row's list ends at 92 + 22 = 114, where the
// axis list begins.
const std::vector<QuantityGroup>& QuantityGroups() {
    static const std::vector<QuantityGroup> groups = {
        {"Положение ракеты", {{15, 1, "Крен", 1, 16}, {16, 2, "Тангаж", 2, 17}, {17, 3, "Курс", 3, 18}}, 29},
        {"Датчик ускорения ±16g", {{4, 7, "Ось Х", 10, 13}, {5, 8, "Ось Y", 11, 14}, {6, 9, "Ось Z", 12, 15}}, 30, 3},
        {"Гироскоп", {{7, 10, "Ось X", 7, 10}, {8, 11, "Ось Y", 8, 11}, {9, 12, "Ось Z", 9, 12}}, 31},
        {"Питание", {{18, 13, "Напряжение АКБ", 13, 1}, {19, 14, "Напряж. силовое", 14, 2}}, 26},
        {"Управляющее воздействие на сервомашинки",
         {{20, 17, "Серво 1", 17, 19}, {21, 18, "Серво 2", 18, 20}, {22, 19, "Серво 3", 19, 21}, {23, 20, "Серво 4", 20, 22}},
         28},
        {"Датчик ускорения ±100g", {{24, 24, "Ось Z", 25, kOwnList100g}}, 33, 2},
        {"Высота",
         {{10, 4, "Высота по барометру", 4, 3}, {13, 6, "Высота по GPS", 6, 4}, {25, 21, "Высота по акселерометру", 22, 5}},
         24, 1},
        {"Скорость", {{14, 15, "Скорость по GPS", 15, 7}, {26, 22, "Скорость по акселерометру", 24, 6}}, 25},
        {"Температура", {{11, 5, "Темпер. барометра", 5, 9}, {12, 16, "Темпер. акселерометра", 16, 8}}, 27},
    };
    return groups;
}

// Returns a pointer into the static table, which is never changed, so it stays valid. Null means
// that the series has no controls here.
const SeriesControls* ControlsOf(int series) {
    for (const QuantityGroup& group : QuantityGroups())
        for (const SeriesControls& row : group.Rows)
            if (row.Series == series) return &row;
    return nullptr;
}

// Smoothing() hands on positions in these lists, not the factors, so inserting or reordering items
// changes what an index means. The two lists agree from index 1 on, for example index 4 is 8 in
// both; at index 0 one has 1 and the other "Выкл".
constexpr const char* kSeriesSmoothingItems[] = {"1", "2", "3", "4", "8", "16", "32", "64", "128"};
constexpr const char* kCommonSmoothingItems[] = {"Выкл", "2", "3", "4", "8", "16", "32", "64", "128"};
// The item index is one less than the axis number shown.
constexpr const char* kAxisNumbers[] = {"1", "2", "3", "4", "5"};

constexpr int kGroupWidth = 330, kGroupHeight = 150, kChartRowHeight = 24, kGroupColumns = 3, kGroupGap = 8;
// The group slots run in rows of three; the top right one holds the empty
// group "Резерв", and the filter and view groups share one slot, each half
// its height.
constexpr int kReserveSlot = kGroupColumns - 1;
// (150 - 8) / 2 = 71, so two halves and the gap between them fill one slot exactly.
constexpr int kHalfGroupHeight = (kGroupHeight - kGroupGap) / 2;

// Slots count from 0, left to right and then down. Slot 4 is column 1 of row 1: X = 8 + 338 = 346,
// Y = 8 + 158 = 166.
TPoint SlotCorner(int slot) {
    return {kGroupGap + slot % kGroupColumns * (kGroupWidth + kGroupGap), kGroupGap + slot / kGroupColumns * (kGroupHeight + kGroupGap)};
}

// The quantity group's slot: the slots in order, the reserve's passed over.
int QuantitySlot(int index) { return index < kReserveSlot ? index : index + 1; }

// Taking the array by reference lets N follow its length, so a longer list needs no other change
// here.
template <std::size_t N>
TSkComboBox* PlaceList(TForm2* form, TWinControl* parent, const std::string& name, int left, int top, int width,
                     const char* const (&items)[N]) {
    auto* list = PlaceControl<TSkComboBox>(parent, form, name, left, top, width, 22);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : items) list->Items().Add(item);
    // Selects the first item so that the list has a choice before settings are read.
    list->SetItemIndex(0);
    return list;
}

}  // namespace

// Holds the same nine groups as QuantityGroups, in another order. The axis list numbers and series
// are repeated here, so a series moved to another group has to be moved in both tables. The speed
// group has one title text per series, in matching order: 14 in km/h, 26 in m/s.
const std::vector<AxisGroup>& AxisGroups() {
    static const std::vector<AxisGroup> groups = {
        {24, {10, 13, 25}, {"Высота, м  "}},
        {26, {18, 19}, {"Напряжение, В  "}},
        {28, {20, 21, 22, 23}, {"Управл. воздействие, мС  "}},
        {25, {14, 26}, {"Скорость, км/ч  ", "Скорость, м/с  "}},
        {27, {11, 12}, {"Температура, °С  "}},
        {29, {15, 16, 17}, {"Положение ракеты, град  "}},
        {30, {4, 5, 6}, {"Ускорение, g  "}},
        {31, {7, 8, 9}, {"Угловая скорость, град/сек  "}},
        {33, {24}, {"Ускорение, g  "}},
    };
    return groups;
}

const TClassInfo& TForm2::StaticClass() {
    static const TClassInfo info = TPublished<TForm2>("TForm2", TForm::StaticClass()).Build();
    return info;
}

TForm2::TForm2(TComponent* owner) : TAppWindowForm(owner) {
    SetName("Form2");
    SetCaption("Настройка графиков");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize});
    SetPosition(TPosition::poDesktopCenter);
    // Three columns and four rows of slots, 1022 by 680 pixels, with 48 left at the bottom for the
    // gap and the OK button.
    SetClientSize(kGroupColumns * (kGroupWidth + kGroupGap) + kGroupGap, 4 * (kGroupHeight + kGroupGap) + 48);
    BuildGroups();
    BuildOtherControls();
    skColorDialog1 = new TSkColorDialog(this);
    skColorDialog1->SetName("skColorDialog1");
    // Comes last, when the controls exist and their initial values are set.
    ConnectHandlers();
}

void TForm2::BuildGroups() {
    int index = 0;
    for (const QuantityGroup& group : QuantityGroups()) {
        const TPoint corner = SlotCorner(QuantitySlot(index));
        // The slot above uses the index from 0, while the name takes it after the increment, so
        // the first box is GroupBoxQuantity1.
        auto* box = PlaceControl<TSkGroupBox>(this, "GroupBoxQuantity" + std::to_string(++index), corner.X, corner.Y,
                                              kGroupWidth, kGroupHeight);
        box->SetCaption(group.Caption);
        int y = 20;
        for (const SeriesControls& row : group.Rows) {
            auto* check =
                PlaceControl<TSkCheckBox>(box, this, "skCheckBox" + std::to_string(row.CheckBox), 10, y, 200, 20);
            check->SetCaption(row.Caption);
            // Filed under the control number, not the series; ShowBox makes the translation. The
            // panel and smoothing list below are filed the same way.
            skCheckBox[row.CheckBox] = check;
            auto* panel = PlaceControl<TSkPanel>(box, this, "skPanel" + std::to_string(row.Panel), 214, y + 2, 24, 16);
            panel->SkinData()->SetSkinSection("UNKNOWN");  // shows the line colour
            panel->SetCaption("");
            panel->SetColor(clBlack);
            skPanel[row.Panel] = panel;
            const std::string listName = row.SmoothingList == kOwnList100g ? std::string("skComboBox2")
                                                                           : "ComboBox" + std::to_string(row.SmoothingList);
            TSkComboBox* list = PlaceList(this, box, listName, 246, y, 70, kSeriesSmoothingItems);
            if (row.SmoothingList == kOwnList100g)
                skComboBox2 = list;
            else
                ComboBox[row.SmoothingList] = list;
            // The dialog keeps the power battery's three controls hidden.
            if (row.Series == kPowerVoltageSeries) {
                // Hidden but still created and filed, so ShowBox, ColorPanel and SmoothingList
                // return real controls for this series too, and Smoothing() can read its list.
                check->Hide();
                panel->Hide();
                list->Hide();
            }
            // Also advances past a hidden row, which leaves its space empty.
            y += kChartRowHeight;
        }
        if (group.StepField) {
            auto* stepCaption = PlaceControl<TSkLabel>(box, this, "", 10, y + 4, 80, 16);
            stepCaption->SetCaption("Прирост:");
            // The temporary array holds the addresses of the three members, so the reference binds
            // to the member itself and the assignment below sets it. StepField 3 picks SpinEdit3.
            TSkSpinEdit*& step = *std::array{&SpinEdit1, &SpinEdit2, &SpinEdit3}[group.StepField - 1];
            step = PlaceControl<TSkSpinEdit>(box, this, "SpinEdit" + std::to_string(group.StepField), 246, y, 70, 20);
            step->SetValue(kDesignStepLimit);
        }
        auto* caption = PlaceControl<TSkLabel>(box, this, "", 10, kGroupHeight - 32, 220, 16);
        caption->SetCaption("Отображать на оси ординат №:");
        // Placed from the bottom edge, so axis lists line up across a row of boxes whatever number
        // of series each holds.
        ComboBox[group.AxisList] =
            PlaceList(this, box, "ComboBox" + std::to_string(group.AxisList), 246, kGroupHeight - 36, 70, kAxisNumbers);
    }
}

void TForm2::BuildOtherControls() {
    const TPoint reserveCorner = SlotCorner(kReserveSlot);
    auto* reserve = PlaceControl<TSkGroupBox>(this, "GroupBoxReserve", reserveCorner.X, reserveCorner.Y, kGroupWidth, kGroupHeight);
    reserve->SetCaption("Резерв");

    // Nine quantity groups and the reserve take slots 0 to 9, so the shared slot is 10 and the
    // sensor group gets 11, the last of the four rows.
    const int quantitySlots = static_cast<int>(QuantityGroups().size()) + 1;
    const TPoint shared = SlotCorner(quantitySlots);
    auto* filter = PlaceControl<TSkGroupBox>(this, "GroupBoxFilter", shared.X, shared.Y, kGroupWidth, kHalfGroupHeight);
    filter->SetCaption("Фильтрация");
    CheckBox1 = PlaceControl<TSkCheckBox>(filter, this, "CheckBox1", 10, 20, 250, 20);
    CheckBox1->SetCaption("Включить фильтрацию");
    auto* common = PlaceControl<TSkLabel>(filter, this, "", 10, 46, 150, 16);
    common->SetCaption("Установить для всех:");
    ComboBox[23] = PlaceList(this, filter, "ComboBox23", 170, 42, 80, kCommonSmoothingItems);

    // Starts 71 + 8 = 79 pixels below the filter group, in the lower half of the same slot.
    auto* view = PlaceControl<TSkGroupBox>(this, "GroupBoxView", shared.X, shared.Y + kHalfGroupHeight + kGroupGap,
                                           kGroupWidth, kHalfGroupHeight);
    view->SetCaption("Отображение");
    ComboBox[32] = PlaceControl<TSkComboBox>(view, this, "ComboBox32", 10, 20, 200, 22);
    ComboBox[32]->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBox[32]->Items().Add("С общим нулем");
    ComboBox[32]->Items().Add("На все пространство");
    ComboBox[32]->SetItemIndex(0);
    // Number 23 is the one check box number the series table leaves free.
    skCheckBox[23] = PlaceControl<TSkCheckBox>(view, this, "skCheckBox23", 10, 46, 300, 20);
    skCheckBox[23]->SetCaption("Компенсировать 1G акселерометра");

    const TPoint sensorCorner = SlotCorner(quantitySlots + 1);
    auto* sensor =
        PlaceControl<TSkGroupBox>(this, "GroupBoxSensor", sensorCorner.X, sensorCorner.Y, kGroupWidth, kGroupHeight);
    sensor->SetCaption("Выбор датчика ускорения");
    auto* sensorCaption = PlaceControl<TSkLabel>(sensor, this, "", 10, 24, 250, 32);
    sensorCaption->SetCaption("Расчет скорости и высоты \r\n     производить по датчику:");
    ComboBox[34] = PlaceControl<TSkComboBox>(sensor, this, "ComboBox34", 10, 64, 100, 22);
    ComboBox[34]->SetStyle(TComboBoxStyle::csDropDownList);
    // The order matters: DecodeOptions takes index 1 as the 100 g range.
    ComboBox[34]->Items().Add("±16g");
    ComboBox[34]->Items().Add("±100g");
    ComboBox[34]->SetItemIndex(0);


    // Kept on the form, hidden: a second reserve group and a common axis
    // choice nothing shows.
    auto* spare = PlaceControl<TSkGroupBox>(this, "GroupBoxReserve2", 0, 0, kGroupWidth, kGroupHeight);
    spare->SetCaption("Резерв");
    spare->Hide();
    auto* commonAxisCaption = PlaceControl<TSkLabel>(this, this, "", 0, 0, 150, 32);
    commonAxisCaption->SetCaption("Отображать все\r\nграфики на оси №:");
    commonAxisCaption->Hide();
    // Hidden at once and kept in no member, unlike the other lists.
    PlaceList(this, this, "skComboBox1", 0, 0, 70, kAxisNumbers)->Hide();

    // Measured from the client area, so the constructor has to set its size first. The button's
    // top is at 680 - 34 = 646, below the last slot, which ends at 632.
    skButton1 = PlaceControl<TSkButton>(this, "skButton1", ClientWidth() - 98, ClientHeight() - 34, 90, 26);
    skButton1->SetCaption("OK");
    skButton1->SetDefault(true);
}

// Null for a series that is not in the table, so callers passing other chart indexes have to
// check.
TSkCheckBox* TForm2::ShowBox(int series) const {
    const SeriesControls* controls = ControlsOf(series);
    return controls ? skCheckBox[controls->CheckBox] : nullptr;
}

TSkPanel* TForm2::ColorPanel(int series) const {
    const SeriesControls* controls = ControlsOf(series);
    return controls ? skPanel[controls->Panel] : nullptr;
}

// The 100 g series has to be told apart first, as its number 0 would pick the null entry of
// ComboBox.
TSkComboBox* TForm2::SmoothingList(int series) const {
    const SeriesControls* controls = ControlsOf(series);
    if (!controls) return nullptr;
    return controls->SmoothingList == kOwnList100g ? skComboBox2 : ComboBox[controls->SmoothingList];
}

// The lists are read even when the filter is off; FilterOn carries the switch separately.
// SmoothingList's result is used without a null check, so each series in the loop's range needs a
// row in QuantityGroups.
SmoothingChoice TForm2::Smoothing() const {
    SmoothingChoice choice;
    choice.FilterOn = CheckBox1->Checked();
    choice.CommonIndex = ComboBox[23]->ItemIndex();
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series)
        choice.SeriesIndex[series] = SmoothingList(series)->ItemIndex();
    return choice;
}

// The first value is the 1 g compensation switch. A sensor index other than 1, including no
// selection, gives the 16 g range.
LogDecodeOptions TForm2::DecodeOptions() const {
    return {skCheckBox[23]->Checked(),
            ComboBox[34]->ItemIndex() == 1 ? AccelerometerRange::Range100g : AccelerometerRange::Range16g};
}
