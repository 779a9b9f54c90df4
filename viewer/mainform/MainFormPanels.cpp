// The controls of the main window around the chart: the floating panels on
// it, the side panel, the status bar, the hidden groups and the dialogs.

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/updown/SkUpDown.h"
#include "viewer/mainform/MainForm.h"

#include "platform/text/Fonts.h"
#include "platform/window/Focus.h"
#include "platform/window/WindowMessages.h"
#include "skin/core/startup/SkinEngineServices.h"
#include "skin/internal/InternalSkin.h"
#include "ui/dialogs/PlaceControl.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/navigation/StepZoom.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

// Shared by the two panels that can be closed, their title strips and their rows, so the inner
// offsets are worked out from it: the close box starts at 220 - 18 = 202 and ends 2 short of the
// right edge.
constexpr int kFloatingPanelWidth = 220;
// The window command that moves a window by its caption.
constexpr platform::WPARAM kMoveByCaption = 0xF012;
constexpr TColor kLegendStripColor = clBtnFace;

// Adds the caption to what PlaceControl builds. It is written even when the caller leaves it out,
// so such a panel carries no text.
TSkPanel* PlacePanel(TWinControl* parent, TComponent* owner, const std::string& name, int left, int top, int width,
                     int height, const std::string& caption = "") {
    auto* panel = PlaceControl<TSkPanel>(parent, owner, name, left, top, width, height);
    panel->SetCaption(caption);
    return panel;
}

// The height is fixed at 16, so rows of these labels need a pitch of at least that to stay apart.
TSkLabel* PlacePanelLabel(TWinControl* parent, TComponent* owner, const std::string& name, int left, int top,
                          int width, const std::string& caption) {
    auto* label = PlaceControl<TSkLabel>(parent, owner, name, left, top, width, 16);
    label->SetCaption(caption);
    return label;
}

TSkButton* PlaceButton(TWinControl* parent, TComponent* owner, const std::string& name, int left, int top, int width,
                       const std::string& caption) {
    auto* button = PlaceControl<TSkButton>(parent, owner, name, left, top, width, 24);
    button->SetCaption(caption);
    return button;
}

// A press anywhere on a floating panel drags the panel.
void DragsPanel(TControl* control, TSkPanel* panel) {
    // The panel is held by plain pointer, so it has to live as long as the control whose press
    // moves it.
    control->OnMouseDown = [panel](TObject*, TMouseButton, TShiftState, int, int) {
        // The press has given the mouse to the pressed control; until that capture is released the
        // system's own move loop cannot follow the mouse.
        platform::ReleaseCapture();
        // The command goes to the panel and not to the pressed control, so a press on a label or
        // title strip moves the whole panel with its children.
        panel->Perform(platform::WM_SYSCOMMAND, kMoveByCaption, 0);
    };
}

}  // namespace

// Places three panels on the chart, which must exist by now, and leaves each one hidden. Panel3
// and Panel4 are built alike: a title strip with an "X" box, then rows below it. Their position of
// 0, 0 is only a starting value.
void TForm1::BuildFloatingPanels() {
    Panel1 = PlacePanel(Chart1, this, "Panel1", 300, 200, 260, 70, "ЗАГРУЗКА ДАННЫХ");
    skGauge1 = PlaceControl<TSkGauge>(Panel1, this, "skGauge1", 10, 44, 240, 18);
    // The skinned gauge starts part-filled; no load is under way yet.
    skGauge1->SetProgress(0);
    Panel1->Hide();

    Panel3 = PlacePanel(Chart1, this, "Panel3", 0, 0, kFloatingPanelWidth, 120);
    Panel8 = PlacePanel(Panel3, this, "Panel8", 0, 0, kFloatingPanelWidth, 18);
    // The close box gets no drag handler, unlike the strip under it, so a press on it stays an
    // ordinary click.
    Panel5 = PlacePanel(Panel8, this, "Panel5", kFloatingPanelWidth - 18, 1, 16, 16, "X");
    const char* const results[] = {"Запуск номер: - - - ", "Дата запуска: ", "Макс. высота: 000 m",
                                   "Время полета: 0.0 sec", "Макс. ускорение: 0.00 sec"};
    // Rows start below the 18-high strip and step by 18: 22, 40, 58, 76, 94. The last ends at 110,
    // inside the panel's height of 120; a sixth would end at 128 and be cut off.
    int y = 22;
    DragsPanel(Panel3, Panel3);
    DragsPanel(Panel8, Panel3);
    for (const char* text : results) {
        // A label takes the presses that land on it, so each one needs the handler too, or the
        // panel could be dragged only by its bare parts.
        DragsPanel(PlacePanelLabel(Panel3, this, "", 8, y, kFloatingPanelWidth - 16, text), Panel3);
        y += 18;
    }
    // The panel is hidden first, so that PlaceFloatingPanels already finds it gone when it runs.
    Panel5->OnClick = [this](TObject*) {
        Panel3->Hide();
        PlaceFloatingPanels();
    };
    Panel3->Hide();

    // The height follows the legend: 20 for the title strip and a gap, one pitch for each row, and
    // 4 below the last row.
    Panel4 = PlacePanel(Chart1, this, "Panel4", 0, 0, kFloatingPanelWidth, 20 + kMarkerLegendRows * kLegendRowPitch + 4);
    Panel7 = PlacePanel(Panel4, this, "Panel7", 0, 0, kFloatingPanelWidth, 18);
    Panel6 = PlacePanel(Panel7, this, "Panel6", kFloatingPanelWidth - 18, 1, 16, 16, "X");
    DragsPanel(Panel4, Panel4);
    DragsPanel(Panel7, Panel4);
    // Rows count from 1, so entry 0 of both arrays is left alone here and the arrays need
    // kMarkerLegendRows + 1 entries.
    for (int row = 1; row <= kMarkerLegendRows; ++row) {
        const int top = 20 + (row - 1) * kLegendRowPitch;
        // The colour strip is 12 high and starts 2 below the row's top, which centres it against
        // the 16-high label beside it.
        PanMarkerColor[row] = PlacePanel(Panel4, this, "PanMarkerColor" + std::to_string(row), 6, top + 2, 24, 12);
        PanMarkerColor[row]->SkinData()->SetSkinSection("UNKNOWN");  // shows the marker colour
        PanMarkerText[row] = PlacePanelLabel(Panel4, this, "PanMarkerText" + std::to_string(row), 36, top, kFloatingPanelWidth - 42, "");
        DragsPanel(PanMarkerColor[row], Panel4);
        DragsPanel(PanMarkerText[row], Panel4);
    }
    Panel6->OnClick = [this](TObject*) {
        Panel4->Hide();
        // Closing the legend by its "X" also clears the check box in Form19, so the option does
        // not stay checked for a hidden panel. Form19 is looked up at the click, so it need not
        // exist while the panels are being built.
        Form19->skCheckBox3->SetChecked(false);
        PlaceFloatingPanels();
    };
    Panel4->Hide();
}

// Fills the panel beside the chart from top to bottom at fixed positions. Chart1 must already
// exist, as it is raised at the end, and this must run before ConnectNavigationAndAnalysis, which
// attaches the handler of Button15.
void TForm1::BuildSidePanel() {
    Panel2 = PlacePanel(this, this, "Panel2", 820, 2, kSidePanelWidth, 600);

    GroupBox1 = PlaceControl<TSkGroupBox>(Panel2, this, "GroupBox1", 4, 2, 282, 196);
    GroupBox1->SetCaption("Вертикальные маркеры");
    GroupBox4 = PlaceControl<TSkGroupBox>(GroupBox1, this, "GroupBox4", 6, 18, 270, 138);
    GroupBox4->SetCaption("");
    chk1 = PlaceControl<TSkCheckBox>(GroupBox4, this, "chk1", 8, 18, 70, 20);
    chk1->SetCaption("Начало");
    chk2 = PlaceControl<TSkCheckBox>(GroupBox4, this, "chk2", 8, 46, 70, 20);
    chk2->SetCaption("Конец");
    skMaskEdit1 = PlaceControl<TSkMaskEdit>(GroupBox4, this, "skMaskEdit1", 84, 18, 80, 22);
    skMaskEdit2 = PlaceControl<TSkMaskEdit>(GroupBox4, this, "skMaskEdit2", 84, 46, 80, 22);
    // The mask is set before the text, and the starting text already has its shape: two digits, a
    // colon, two digits, a comma, two digits.
    for (TSkMaskEdit* edit : {skMaskEdit1, skMaskEdit2}) {
        edit->SetEditMask("##:##,##");
        edit->SetText("00:00,00");
    }
    skUpDown1 = PlaceControl<TSkUpDown>(GroupBox4, this, "skUpDown1", 166, 18, 16, 24);
    skUpDown2 = PlaceControl<TSkUpDown>(GroupBox4, this, "skUpDown2", 166, 46, 16, 24);
    PlacePanelLabel(GroupBox4, this, "", 190, 22, 70, "мин:сек");
    PlacePanelLabel(GroupBox4, this, "", 190, 50, 70, "мин:сек");
    PlacePanelLabel(GroupBox4, this, "", 8, 80, 70, "Время:");
    Label5 = PlacePanelLabel(GroupBox4, this, "Label5", 84, 80, 80, "00:00,00");
    btn3 = PlaceButton(GroupBox4, this, "btn3", 8, 104, 254, "Удалить маркеры");
    PlacePanelLabel(GroupBox1, this, "", 10, 166, 110, "Анализ графика:");
    ComboBox1 = PlaceControl<TSkComboBox>(GroupBox1, this, "ComboBox1", 124, 162, 150, 22);
    // The order of the two items fixes their index: 0 for heights, 1 for accelerations. Code that
    // goes by the index depends on it.
    ComboBox1->Items().Add("   Высоты");
    ComboBox1->Items().Add("   Ускорения");

    GroupBox3 = PlaceControl<TSkGroupBox>(Panel2, this, "GroupBox3", 4, 202, 282, 76);
    GroupBox3->SetCaption("Горизонтальные маркеры");
    CheckBox1 = PlaceControl<TSkCheckBox>(GroupBox3, this, "CheckBox1", 10, 20, 100, 20);
    CheckBox1->SetCaption("Маркер 1");
    CheckBox2 = PlaceControl<TSkCheckBox>(GroupBox3, this, "CheckBox2", 130, 20, 100, 20);
    CheckBox2->SetCaption("Маркер 2");
    Button5 = PlaceButton(GroupBox3, this, "Button5", 10, 46, 262, "Удалить маркеры");
    constexpr int kSkinOffButton = 14;
    // Button10 to Button14 are made under their names but hidden, so their shared position and
    // empty captions do not matter. SkinItems is read only when the last one is clicked, so it may
    // be filled after this runs.
    for (int n = 10; n <= kSkinOffButton; ++n) {
        TSkButton* button = PlaceButton(GroupBox3, this, "Button" + std::to_string(n), 0, 0, 20, "");
        button->Hide();
        // Hidden as well, Button14 only checks the skin item "Нет", running nothing of it.
        if (n == kSkinOffButton) button->OnClick = [this](TObject*) { SkinItems[0]->SetChecked(true); };
    }

    // The height grows with the rows, but Button15 below stays at 476. From the top at 282 that
    // leaves 194, less 22 for the frame, so rows times pitch may reach 172 before the group runs
    // into the button.
    GroupBox2 =
        PlaceControl<TSkGroupBox>(Panel2, this, "GroupBox2", 4, 282, 282, 22 + kMarkerLegendRows * kLegendRowPitch);
    GroupBox2->SetCaption("Маркеры");
    // Numbered from 1 like the floating legend, so the same row index reaches the matching strip
    // and text in both.
    for (int row = 1; row <= kMarkerLegendRows; ++row) {
        const int top = 18 + (row - 1) * kLegendRowPitch;
        MarkerColor[row] = PlacePanel(GroupBox2, this, "MarkerColor" + std::to_string(row), 8, top + 2, 24, 12);
        MarkerColor[row]->SkinData()->SetSkinSection("UNKNOWN");  // shows the marker colour
        MarkerColor[row]->SetColor(kLegendStripColor);
        MarkerText[row] = PlacePanelLabel(GroupBox2, this, "MarkerText" + std::to_string(row), 38, top, 236, "");
    }

    Button15 = PlaceButton(Panel2, this, "Button15", 4, 476, 282, "Рассчитать высоту");
    skMemo1 = PlaceControl<TSkMemo>(Panel2, this, "skMemo1", 4, 504, 282, 90);
    skMemo1->SetScrollBars(TScrollStyle::ssVertical);
    // Enter is not taken as a new line in the log, and the Tab key passes the memo by.
    skMemo1->WantReturns = false;
    skMemo1->SetTabStop(false);

    // The button sits on the window and not on Panel2, so it stays within reach when that panel is
    // hidden.
    SpeedButton1 = PlaceControl<TSkSpeedButton>(this, this, "SpeedButton1", 1114, 2, 12, 600);
    SpeedButton1->SetCaption(">");
    SpeedButton1->SetHint("Скрыть панель");
    SpeedButton1->SetShowHint(true);
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };

    Label6 = PlacePanelLabel(this, this, "Label6", 8, 560, 140, "мин:сек:сотые сек");
    // The chart lies over the label, so it is not seen.
    Chart1->BringToFront();

    StatusBar1 = PlaceControl<TStatusBar>(this, this, "StatusBar1", 0, 0, 1120, 10);
    // In this mode the bar shows one text over its whole width instead of separate sections.
    StatusBar1->SetSimplePanel(true);
}

// Makes the named controls that are not shown. Chart1 must exist, since the zoom buttons take its
// axes here, and Button3 must be made before ConnectNavigationAndAnalysis gives it a handler.
void TForm1::BuildHiddenControls() {
    // Only the group itself is hidden; its children vanish with it and would all appear if it were
    // shown.
    auto hiddenGroup = [this](const std::string& name, const std::string& caption) {
        auto* group = PlaceControl<TSkGroupBox>(this, this, name, 0, 0, 200, 120);
        group->SetCaption(caption);
        group->Hide();
        return group;
    };
    TSkGroupBox* panel3 = hiddenGroup("skGroupBox3", "Panel 3");
    skEdit1 = PlaceControl<TSkEdit>(panel3, this, "skEdit1", 8, 20, 60, 22);
    skEdit1->SetText("512");
    PlaceButton(panel3, this, "Button1", 8, 46, 120, "Расчитать высоту");
    PlaceButton(panel3, this, "Button2", 8, 72, 80, "Среднее");
    Button3 = PlaceButton(panel3, this, "Button3", 96, 72, 80, "Speed");
    PlaceButton(panel3, this, "Button4", 8, 98, 80, "");

    TSkGroupBox* zoom = hiddenGroup("skGroupBox1", "Масштабирование");
    PlacePanelLabel(zoom, this, "", 8, 20, 40, "STEP: ");
    PlaceControl<TSkSpinEdit>(zoom, this, "skSpinEdit1", 50, 18, 50, 22);
    // The steps below keep these two pointers and not the form, so the axes must outlive the
    // buttons.
    TChartAxis* bottom = Chart1->BottomAxis();
    TChartAxis* left = Chart1->LeftAxis();
    // The table's order is the order of the buttons from left to right. The first two entries step
    // both axes in one click, the others a single axis.
    const std::pair<const char*, std::function<void()>> zoomSteps[] = {
        {"+", [bottom, left] { StepZoomIn(*bottom), StepZoomIn(*left); }},
        {"-", [bottom, left] { StepZoomOut(*bottom), StepZoomOut(*left); }},
        {"X+", [bottom] { StepZoomIn(*bottom); }},
        {"X-", [bottom] { StepZoomOut(*bottom); }},
        {"Y+", [left] { StepZoomIn(*left); }},
        {"Y-", [left] { StepZoomOut(*left); }},
    };
    int x = 8;
    for (const auto& zoomStep : zoomSteps) {
        // Each handler takes its own copy of the step, because the table is gone once this method
        // returns. The six buttons start at 8, 38 and so on to 158, and the last ends at 186,
        // inside the group's 200.
        PlaceButton(zoom, this, "", x, 50, 28, zoomStep.first)->OnClick = [step = zoomStep.second](TObject*) { step(); };
        x += 30;
    }

    TSkGroupBox* older = hiddenGroup("skGroupBox2", "");
    PlaceControl<TSkCheckBox>(older, this, "", 8, 18, 120, 20)->SetCaption("Маркер начала");
    PlaceControl<TSkCheckBox>(older, this, "", 8, 40, 120, 20)->SetCaption("Маркер конца");
    auto* quantities = PlaceControl<TSkComboBox>(older, this, "", 8, 64, 120, 22);
    for (const char* item : {"Pitch", "Roll", "Yaw", "Atl", "Temper", "AccZ"}) quantities->Items().Add(item);

    // These stand directly on the window with no hidden group around them, so each has to be
    // hidden by itself.
    for (int n = 6; n <= 9; ++n) PlaceButton(this, this, "Button" + std::to_string(n), 0, 0, 20, "")->Hide();
    PlaceControl<TSkEdit>(this, this, "edt7", 0, 0, 40, 22)->Hide();
    PlaceControl<TSkEdit>(this, this, "edt8", 0, 0, 40, 22)->Hide();
}

// The form owns each dialog made here and frees it, so nothing deletes them by hand. No file name
// is given to skOpenDialog1, which is how LoadPagedLog can tell that no log has been chosen yet.
void TForm1::BuildDialogs() {
    skOpenDialog1 = new TSkOpenDialog(this);
    skOpenDialog1->SetName("skOpenDialog1");
    skOpenDialog1->Filter = "Log file|*.log|Any file|*.*";
    skSaveDialog1 = new TSkSaveDialog(this);
    skSaveDialog1->SetName("skSaveDialog1");
    skSaveDialog1->Filter = "GPS log|*.kml";
    skSaveDialog1->SetDefaultExt("*.kml");
    SavePictureDialog1 = new TSkSaveDialog(this);
    SavePictureDialog1->SetName("SavePictureDialog1");
    SavePictureDialog1->FileName = "Screenshot";
    // The order of the entries matters: SaveWindowPicture passes the chosen filter's index on,
    // counted from 1, so PNG is 1 and JPEG is 2.
    SavePictureDialog1->Filter = "PNG (*.png)|*.png|Jpeg (*.jpeg)|*.jpeg";
    // SaveWindowPicture blanks this extension while the dialog is open and puts it back
    // afterwards.
    SavePictureDialog1->SetDefaultExt("*.png");
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");

    BuildSkinManager();
}

// Sets the manager up in the order a stored form would: services registered, loading state on,
// settings written, loading state off, then Loaded.
void TForm1::BuildSkinManager() {
    RegisterSkinEngineServices();
    skSkinManager1 = new TSkinManager(this);
    skSkinManager1->SetName("skSkinManager1");
    // Its stored settings, read as a form's are: the skin loads now and
    // reaches the windows when the manager is loaded.
    skSkinManager1->SetComponentStateItem(TComponentStateItem::csLoading, true);
    TxAnimEffects& effects = skSkinManager1->AnimEffects();
    effects.FormShow()->Mode = TxAnimType::atFading;
    effects.FormHide()->Mode = TxAnimType::atFading;
    effects.Minimizing()->Active = false;
    // The built-in skin has to be in the manager before SetSkinName asks for it by name.
    AddClassicInternalSkin(*skSkinManager1);
    TxMenuSupport& menus = skSkinManager1->MenuSupport();
    menus.IcoLineSkin = "ICOLINE";
    // A negative font height gives the size of the characters themselves, 11 pixels, and not of
    // the whole line cell.
    constexpr int kExtraLineFontHeight = -11;
    menus.ExtraLineFont()->SetCharset(platform::DEFAULT_CHARSET);
    menus.ExtraLineFont()->SetColor(clWindowText);
    menus.ExtraLineFont()->SetHeight(kExtraLineFontHeight);
    menus.ExtraLineFont()->SetName("MS Sans Serif");
    skSkinManager1->SetSkinName(ClassicSkinName);
    // The plain buttons are skinned, and the plain group boxes and scroll
    // boxes: the skin gives the text on them (plain labels, skinned
    // captions) its own colour, light in the dark skin, which a container
    // left in its light face (the report print dialog's groups, the DIP
    // window's sheet) would hide. Every other list stays a single blank
    // ("no class").
    const std::map<TSkThirdKind, std::string> wrappedClasses = {
        {TSkThirdKind::Button, "TButton"},
        {TSkThirdKind::GroupBox, "TGroupBox"},
        {TSkThirdKind::ScrollControl, "TScrollBox"},
    };
    // Goes through every kind and not just the map, so that no list keeps an earlier value. The
    // kind's number is also its index in the list: Button gets "TButton", while a kind missing
    // from the map gets " ".
    for (int kind = 0; kind < ThirdKindCount; ++kind) {
        const auto wrapped = wrappedClasses.find(static_cast<TSkThirdKind>(kind));
        skSkinManager1->ThirdParty().SetValue(kind, wrapped != wrappedClasses.end() ? wrapped->second : " ");
    }
    skSkinManager1->SetComponentStateItem(TComponentStateItem::csLoading, false);
    // No form reader loads this manager, so the closing call is made by hand, after all the
    // settings are in.
    skSkinManager1->Loaded();
}
