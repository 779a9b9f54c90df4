// Shows a skinned form with skinned edits in their states, a skinned memo,
// skinned labels, check boxes, radio buttons, progress bars (smooth,
// blocks, marquee, upwards), push buttons, up-downs (one at its Max), group
// boxes, panels (two keeping their own red and green), a colour grid, a drag
// bar, spin edits and a time mask edit with its up-down until its window is
// closed; for looking and screenshots.

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/checks/SkRadioButton.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/gauges/SkGauge.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/maskedit/SkMaskEdit.h"
#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/controls/panels/SkDragBar.h"
#include "skin/controls/progress/SkProgressBar.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "skin/controls/spinedits/SkSpinEdit.h"
#include "skin/controls/updown/SkUpDown.h"
#include "skin/forms/adapter/WrapperKinds.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/SkinEngineStart.h"
#include "skin/forms/hook/FormHook.h"
#include "skin/internal/InternalSkin.h"

#include "ui/controls/StatusBar.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The caption goes to the edit's bound label and not to the edit, whose own content is the text
// argument. Left and size are fixed, so that callers choose only the row; the up-downs placed at
// 352 in main rely on the right edge, 150 + 200 = 350.
TSkEdit* AddEdit(TForm& form, int top, const char* name, const char* caption, const char* text) {
    auto* edit = new TSkEdit(&form);
    edit->SetParent(&form);
    edit->SetName(name);
    edit->SetBounds(150, top, 200, 24);
    edit->SetText(text);
    edit->BoundLabel()->SetCaption(caption);
    edit->BoundLabel()->SetActive(true);
    return edit;
}

TSkLabel* AddLabel(TForm& form, int left, int top, const char* caption) {
    auto* label = new TSkLabel(&form);
    label->SetParent(&form);
    // Width and height are passed as 0, so callers choose a place only and no size for the caption
    // is set here.
    label->SetBounds(left, top, 0, 0);
    label->SetCaption(caption);
    return label;
}

// The bounds are four edges, not a position and a size: {20, 400, 380, 425} makes a bar 360 wide
// and 25 high.
TSkProgressBar* AddBar(TForm& form, const TRect& bounds, bool smooth, int position) {
    auto* bar = new TSkProgressBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    bar->SetSmooth(smooth);
    bar->SetPosition(position);
    return bar;
}

// Works for any control class that is constructed from the form and has a caption. Returning T*
// rather than a base class lets the caller go on to members such as AllowGrayed or ReadOnly
// without a cast.
template <class T>
T* AddSwitch(TForm& form, int top, const char* caption) {
    auto* c = new T(&form);
    c->SetParent(&form);
    c->SetBounds(380, top, 200, 24);
    c->SetCaption(caption);
    return c;
}

// Takes any window control as the parent, and the bounds again as edges: {765, 314, 880, 344} is
// 115 by 30.
TSkPanel* AddPanel(TWinControl& parent, const TRect& bounds, const char* caption) {
    auto* panel = new TSkPanel(parent.Owner());
    panel->SetParent(&parent);
    panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    panel->SetCaption(caption);
    return panel;
}

// The right column: group boxes, panels, the colour grid and a drag bar.
void AddContainers(TForm& form) {
    auto* group = new TSkGroupBox(&form);
    group->SetParent(&form);
    group->SetBounds(640, 20, 240, 110);
    group->SetCaption("Датчики");
    int top = 30;
    for (const char* caption : {"Барометр", "Акселерометр"}) {
        auto* box = new TSkCheckBox(&form);
        // The parent is the group box, so the positions count from its corner and not from the
        // form's. The rows start at 30 and 62, and the second ends at 86, within the height of
        // 110.
        box->SetParent(group);
        box->SetBounds(12, top, 200, 24);
        box->SetCaption(caption);
        // The start value of top marks the first row, so just that box is checked. Changing the
        // start means changing this comparison, and the step below has to stay after it.
        box->SetChecked(top == 30);
        top += 32;
    }
    auto* centred = new TSkGroupBox(&form);
    centred->SetParent(&form);
    centred->SetBounds(640, 140, 240, 110);
    centred->SetCaption("Цвет линии");
    centred->SetCaptionLayout(TSkGroupCaptionLayout::clTopCenter);
    auto* grid = new TSkColorsPanel(&form);
    grid->SetParent(centred);
    // Inside the group's width of 240 the grid leaves 50 on either side: 50 + 140 + 50.
    grid->SetBounds(50, 30, 140, 60);
    TStringList colours;
    for (const char* c : {"FF0000", "00A000", "0000FF", "FFA500", "800080", "000000", "808080", "00CED1"})
        colours.Add(c);
    grid->SetColors(&colours);
    // The index refers to the list just handed over, so the colours go in first.
    grid->SetItemIndex(2);

    AddPanel(form, {640, 264, 880, 304}, "Панель обложки");
    TSkPanel* lost = AddPanel(form, {640, 314, 755, 344}, "Нет связи");
    TSkPanel* linked = AddPanel(form, {765, 314, 880, 344}, "Подключено");
    for (TSkPanel* status : {lost, linked}) {
        // Section and bevel are the same for both panels; the colours differ and follow after the
        // loop.
        status->SkinData()->SetSkinSection("UNKNOWN");
        status->SetBevelOuter(TPanelBevel::bvLowered);
    }
    lost->SetColor(clRed);
    linked->SetColor(clLime);

    TSkPanel* holder = AddPanel(form, {640, 360, 880, 440}, "Перетащите за полосу");
    auto* bar = new TSkDragBar(&form);
    bar->SetParent(holder);
    bar->SetCaption("Калькулятор");
    // The bar sits in the holder panel but moves the whole form, because the form is what it is
    // told to drag. It gets no bounds here.
    bar->SetDraggedControl(&form);
}

// Spin edits as the settings windows hold them, and a flight time with its up-down.
void AddNumberFields(TForm& form) {
    auto* decimal = new TSkDecimalSpinEdit(&form);
    decimal->SetParent(&form);
    decimal->SetName("seAcceleration");
    decimal->SetBounds(500, 520, 90, 24);
    // The limits and the step are plain fields, so assigning them runs no code of the control.
    // They come before SetValue, so that the value 2 arrives with 0.01 to 9.99 already in place.
    decimal->MinValue = 0.01;
    decimal->MaxValue = 9.99;
    decimal->Increment = 0.01;
    decimal->SetValue(2);
    decimal->BoundLabel()->SetCaption("Ускорение");
    decimal->BoundLabel()->SetActive(true);
    auto* integer = new TSkSpinEdit(&form);
    integer->SetParent(&form);
    integer->SetBounds(500, 556, 90, 24);
    // The start value 2 lies strictly between these limits, so neither end is reached when the
    // form opens.
    integer->MinValue = 1;
    integer->MaxValue = 3;
    integer->SetValue(2);
    integer->BoundLabel()->SetCaption("Толщина");
    integer->BoundLabel()->SetActive(true);
    auto* time = new TSkMaskEdit(&form);
    time->SetParent(&form);
    time->SetBounds(500, 592, 80, 22);
    // The mask goes in before the text, which fits it place by place: "01:23,45" has a digit for
    // each # and the same colon and comma.
    time->SetEditMask("##:##,##");
    time->SetText("01:23,45");
    time->BoundLabel()->SetCaption("Начало");
    time->BoundLabel()->SetActive(true);
    auto* upDown = new TSkUpDown(&form);
    upDown->SetParent(&form);
    // The mask edit ends at 500 + 80 = 580, so the up-down starts two pixels to its right with the
    // same top and height. Position alone pairs them: no call here links the two controls.
    upDown->SetBounds(582, 592, 16, 22);
    upDown->SetMax(100);
    upDown->SetPosition(50);
}

}  // namespace

int main(int, char** argv) {
    // The check stands before the engine is started, so this early return has nothing to shut
    // down.
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-skinned-controls: no display to show the form on\n");
        return 1;
    }
    StartSkinEngine({}, argv[0]);
    RegisterFormSkinning();
    // Held by a smart pointer so that main can end the manager's life at a chosen point, before
    // the engine stops.
    auto manager = std::make_unique<TSkinManager>(nullptr);
    // The skin has to be in the manager before it can be selected by its name on the next line.
    AddClassicInternalSkin(*manager);
    manager->SetSkinName(ClassicSkinName);
    // The status bar in the skin through the control adapter.
    RegisterWindowWrapperMakers();
    // Enters the class name TStatusBar under the status bar kind. The kind is a scoped enum, hence
    // the cast to use it as an index.
    manager->ThirdParty().SetValue(static_cast<int>(TSkThirdKind::StatusBar), "TStatusBar");
    // Called by hand once the skin name and the class list are in, and before the form and its
    // controls are made.
    manager->Loaded();

    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Поля ввода в обложке");
    form->SetBounds(60, 60, 900, 680);
    // The pointer is kept because focus can be given only after the form is shown, near the end.
    TSkEdit* focused = AddEdit(*form, 20, "edFocused", "В фокусе", "Высота 1250 м");
    AddEdit(*form, 56, "edNormal", "Обычное", "Скорость 87,5 м/с");
    TSkEdit* disabled = AddEdit(*form, 92, "edDisabled", "Недоступное", "Давление 101,3 кПа");
    disabled->SetEnabled(false);
    TSkEdit* secret = AddEdit(*form, 128, "edSecret", "Пароль", "секрет");
    secret->SetPasswordChar(U'*');
    TSkEdit* bare = AddEdit(*form, 164, "edBare", "Без рамки", "Без рамки");
    bare->SetBorderStyle(TBorderStyle::bsNone);

    auto* memo = new TSkMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(20, 206, 330, 110);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    // Twenty lines need more height than the memo's 110 pixels at a usual font size, so the
    // vertical scroll bar has something to scroll.
    for (int i = 1; i <= 20; ++i) memo->Lines()->Add("Строка журнала " + std::to_string(i));

    AddLabel(*form, 20, 330, "Метка в цвете обложки");
    AddLabel(*form, 20, 352, "Недоступная метка")->SetEnabled(false);
    TSkLabel* own = AddLabel(*form, 20, 374, "Метка своего цвета");
    // The skin's colour is switched off so that the red set on the label's own font can show.
    own->SetUseSkinColor(false);
    own->Font()->SetColor(clRed);

    AddBar(*form, {20, 400, 380, 425}, true, 60);
    AddBar(*form, {20, 432, 380, 457}, false, 45);
    AddBar(*form, {20, 464, 380, 489}, false, 0)->SetStyle(TProgressBarStyle::pbstMarquee);
    // The bounds are already upright, 25 wide and 89 high; the orientation changes how the bar
    // runs, not the numbers given here.
    AddBar(*form, {400, 400, 425, 489}, true, 70)->SetOrientation(TProgressBarOrientation::pbVertical);

    const struct {
        TSkGaugeKind kind;
        TRect bounds;
        int progress;
    } gauges[] = {
        {TSkGaugeKind::gkHorizontalBar, {440, 330, 620, 355}, 65},
        {TSkGaugeKind::gkText, {440, 362, 620, 387}, 47},
        {TSkGaugeKind::gkVerticalBar, {440, 400, 468, 500}, 40},
        {TSkGaugeKind::gkPie, {480, 400, 540, 460}, 30},
        {TSkGaugeKind::gkNeedle, {550, 400, 620, 440}, 75},
    };
    // The table lists edges, from which width and height are worked out: the pie gets a square of
    // 60 by 60 and the needle 70 by 40.
    for (const auto& g : gauges) {
        auto* gauge = new TSkGauge(form.get());
        gauge->SetParent(form.get());
        gauge->SetBounds(g.bounds.Left, g.bounds.Top, g.bounds.Width(), g.bounds.Height());
        gauge->SetKind(g.kind);
        gauge->SetForeColor(clBlue);
        gauge->SetProgress(g.progress);
    }
    auto* status = new TStatusBar(form.get());
    status->SetParent(form.get());
    for (const char* text : {"Подключено", "Журнал: 3 файла", "Прошивка 2.14"}) {
        TStatusPanel* panel = status->Panels()->Add();
        panel->SetWidth(180);
        panel->SetText(text);
    }

    AddSwitch<TSkCheckBox>(*form, 20, "Включено")->SetChecked(true);
    AddSwitch<TSkCheckBox>(*form, 48, "Выключено");
    auto* grayed = AddSwitch<TSkCheckBox>(*form, 76, "Не определено");
    grayed->AllowGrayed = true;
    // The third state needs SetState, as SetChecked can express only two. It is allowed first and
    // then set.
    grayed->SetState(TCheckBoxState::cbGrayed);
    auto* held = AddSwitch<TSkCheckBox>(*form, 104, "Только чтение");
    // Checked first and locked afterwards, so the result does not depend on whether a read-only
    // box accepts the change.
    held->SetChecked(true);
    held->ReadOnly = true;
    auto* off = AddSwitch<TSkCheckBox>(*form, 132, "Недоступно");
    off->SetChecked(true);
    off->SetEnabled(false);
    auto* wrapped = AddSwitch<TSkCheckBox>(*form, 160, "Длинная подпись, которая переносится на вторую строку");
    // Self-sizing goes off before the new bounds, since it could otherwise undo the 220 by 40 that
    // leaves room for a second line.
    wrapped->SetAutoSize(false);
    wrapped->SetBounds(380, 160, 220, 40);
    wrapped->SetWordWrap(true);
    AddSwitch<TSkRadioButton>(*form, 216, "Период 1 с");
    AddSwitch<TSkRadioButton>(*form, 244, "Период 5 с")->SetChecked(true);
    AddSwitch<TSkRadioButton>(*form, 272, "Период 10 с");

    // left is both the position and the mark of a button: it runs through 20, 140 and 260, where
    // 20 makes the default button and 260 the disabled one. A new start or step must be carried
    // into both comparisons.
    int left = 20;
    for (const char* caption : {"Прочитать", "Записать", "Закрыть"}) {
        auto* button = new TSkButton(form.get());
        button->SetParent(form.get());
        button->SetCaption(caption);
        button->SetBounds(left, 510, 100, 30);
        button->SetDefault(left == 20);
        button->SetEnabled(left != 260);
        left += 120;
    }
    auto* link = new TSkButton(form.get());
    link->SetParent(form.get());
    link->SetStyle(TButtonStyle::bsCommandLink);
    link->SetCaption("Файл настроек");
    link->SetCommandLinkHint("Сохранить настройки в файл");
    link->SetBounds(20, 550, 220, 56);
    auto* split = new TSkButton(form.get());
    split->SetParent(form.get());
    split->SetStyle(TButtonStyle::bsSplitButton);
    split->SetCaption("Устройство");
    split->SetBounds(260, 560, 120, 30);

    const struct {
        int top, position;
    } upDowns[] = {{20, 5}, {56, 10}};
    for (const auto& u : upDowns) {
        auto* upDown = new TSkUpDown(form.get());
        upDown->SetParent(form.get());
        upDown->SetBounds(352, u.top, 16, 24);  // beside the edits
        // Max is set before the position, so the second up-down, at 10, starts exactly on its
        // upper end, while the first has room both ways.
        upDown->SetMax(10);
        upDown->SetPosition(u.position);
    }

    AddContainers(*form);
    AddNumberFields(*form);

    // Closing only asks the application to end. The loop below notices once HandleMessage returns,
    // so the form is destroyed outside its own close event.
    form->OnClose = [](TObject*, TCloseAction&) { Application->Terminate(); };
    form->Show();
    // A hidden window cannot take the focus, so this follows Show.
    focused->SetFocus();
    while (!Application->Terminated()) Application->HandleMessage();
    // Taken down in the reverse order of creation: the form goes while the manager and the engine
    // still exist, then the manager, then the engine. Left to the end of main, the smart pointers
    // would free both objects after the engine had stopped.
    form.reset();
    manager.reset();
    StopSkinEngine();
    return 0;
}
