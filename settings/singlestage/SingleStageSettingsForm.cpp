/*
 * Builds the settings window from the group and field tables and connects it to the device worker,
 * the printout and the shared balloons. The constructor makes the menu and the controls first,
 * then looks up the edits the rules name, and attaches the window's own events last, because their
 * handlers use those controls. A device button passes a weak reference to the window to the
 * worker, which comes back on the GUI thread through EncodeBlock, DecodeBlock, AddLogLine and
 * ShowStatusBalloon. Controls are found by component name, so the names in the tables tie layout,
 * values and rules together. The destructor detaches whatever could still call into the window.
 */
#include "settings/singlestage/SingleStageSettingsForm.h"

#include "device/forms/LogMemoLine.h"
#include "device/link/DeviceAnnouncements.h"
#include "report/objects/Report.h"
#include "settings/layout/SettingsSheet.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/ranges/EditFocusRelease.h"
#include "settings/ranges/MinMaxHint.h"
#include "settings/singlestage/EasyBlocks.h"
#include "settings/singlestage/EasyFormLayout.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "ui/core/PublishedProperties.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Timer.h"
#include "ui/menus/Menus.h"

#include <cmath>

TForm14* Form14 = nullptr;

namespace {

constexpr int kWindowWidth = 845;
constexpr int kWindowHeight = 674;
constexpr int kLeastHeight = 400;
// What the window's height leaves for the scroll box and the log: at 674 they are 608 and 387
// high, at the least height of 400 they are 334 and 113.
constexpr int kSingleScrollBoxBelow = 66;
constexpr int kSingleMemoBelow = 287;
constexpr int kWheelStep = 15;
constexpr TColor kConnectedCaption = 0x008000;
constexpr unsigned kTimer2Ms = 200;
constexpr TColor kDisconnectedCaption = 0x808080;
constexpr int kScrollBoxWidth = 560;
// The side column starts at 560 + 16 = 576 and ends at 576 + 250 = 826, inside the window's width
// of 845.
constexpr int kSideLeft = kScrollBoxWidth + 16;
constexpr int kSideWidth = 250;
constexpr int kButtonHeight = 28;

}  // namespace

const TClassInfo& TForm14::StaticClass() {
    static const TClassInfo info = TPublished<TForm14>("TForm14", TForm::StaticClass()).Build();
    return info;
}

// The deleter of view_ does nothing: the shared pointer exists so that the worker can hold a weak
// one, and letting it go must not delete the window.
TForm14::TForm14(TComponent* owner)
    : TForm(owner), balloons_(&TSettingsBalloons::Shared(this)), view_(static_cast<TEasySettingsView*>(this), [](TEasySettingsView*) {}) {
    SetName("Form14");
    SetCaption(kEasyWindowCaption);
    SetPosition(TPosition::poScreenCenter);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetBounds(Left(), Top(), kWindowWidth, kWindowHeight);
    MakeMenu();
    MakeLayout();

    // These lookups work only after MakeLayout has made and named the edits; before it each would
    // give null.
    t5_ = SpinEdit("skDecimalSpinEdit5");
    t14_ = SpinEdit("skDecimalSpinEdit14");
    t22_ = SpinEdit("skDecimalSpinEdit22");
    e15_ = SpinEdit("skDecimalSpinEdit15");
    e16_ = SpinEdit("skDecimalSpinEdit16");
    e17_ = SpinEdit("skDecimalSpinEdit17");
    e18_ = SpinEdit("skDecimalSpinEdit18");
    e19_ = SpinEdit("skDecimalSpinEdit19");
    // Edit 11 must stay in the group layout, since the result of the lookup is used at once.
    SpinEdit("skDecimalSpinEdit11")->OnClick = [this](TObject* sender) { skDecimalSpinEdit11Click(sender); };

    balloons_->SetHoverHandler([this](std::string& text, bool& canShow, THintInfo& info) {
        skAlphaHints1ShowHint(text, canShow, info);
    });
    ApplyEnablingRules();
    // Building the window is not a change by the user, so the flag is cleared after the enabling
    // rules have run.
    SettingsModified = false;

    OnShow = [this](TObject*) { FormShow(); };
    OnCloseQuery = [this](TObject*, bool& canClose) { FormCloseQuery(canClose); };
    // The panels are hidden without pauses here, so closing does not wait for the paced sequence
    // or process messages between panels.
    OnClose = [this](TObject*, TCloseAction&) {
        UnregisterEditFocusRelease(this);
        balloons_->HideBalloon();
        HideSettingsPanels(false);
    };
    // Attached after the layout is made: FormResize uses ScrollBox1, Memo1 and Panel3, and the
    // SetBounds call above would otherwise reach it before they exist.
    OnResize = [this](TObject*) { FormResize(); };
    OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) { handled = FormMouseWheel(delta); };

    // Each announcement holds one handler, so the window made last receives them. Both capture
    // this window and have to be taken back in the destructor.
    TDeviceAnnouncements& announcements = DeviceAnnouncements();
    announcements.EnableDeviceSettingsButtons = [this] { EnableDeviceSettingsButtons(); };
    announcements.DisableDeviceSettingsButtons = [this] { DisableDeviceSettingsButtons(); };
    // Made after a controller was plugged in, the window starts with its buttons on.
    if (announcements.DeviceSettingsButtonsEnabled) EnableDeviceSettingsButtons();
}

TForm14::~TForm14() {
    // Taking the menu away resizes the window while its controls go.
    OnResize = nullptr;
    // Closing unregisters too; this covers a window destroyed without having been closed.
    UnregisterEditFocusRelease(this);
    // Balloons the program made outlive the window, and go on without its rules.
    if (TSettingsBalloons::Active() == balloons_) balloons_->SetHoverHandler(nullptr);
    // From here a worker still running can no longer lock its weak pointer, so it finds no window
    // instead of one half destroyed.
    view_.reset();
    TDeviceAnnouncements& announcements = DeviceAnnouncements();
    announcements.EnableDeviceSettingsButtons = nullptr;
    announcements.DisableDeviceSettingsButtons = nullptr;
}

// The window owns the button whatever its parent is; the parent decides where it is shown and what
// left and top are measured from.
TSkButton* TForm14::AddButton(TWinControl* parent, int left, int top, int width, const std::string& caption,
                              TNotifyEvent onClick) {
    auto* button = new TSkButton(this);
    button->SetParent(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, kButtonHeight);
    button->OnClick = std::move(onClick);
    return button;
}

// Menu items share their handlers with the buttons where both exist, so a command behaves the same
// from either place. The device menu is built complete and then hidden as a whole through N6.
void TForm14::MakeMenu() {
    MainMenu1 = new TMainMenu(this);
    TMainMenu& menu = *MainMenu1;
    N1 = AddMenuItem(menu, nullptr, "   Файл   ");
    N12 = AddMenuItem(menu, N1, " Создать", [this](TObject* s) { btnCreateClick(s); });
    N17 = AddMenuItem(menu, N1, " Открыть", [this](TObject* s) { N17Click(s); });
    N18 = AddMenuItem(menu, N1, " Сохранить", [this](TObject* s) { N18Click(s); });
    N19 = AddMenuItem(menu, N1, " Сохранить как ...", [this](TObject* s) { N19Click(s); });
    N21 = AddMenuItem(menu, N1, " Закрыть файл", [this](TObject* s) { N21Click(s); });
    N11 = AddMenuItem(menu, N1, " Выход", [this](TObject*) { Close(); });
    // Kept hidden: the file commands above replaced them; the older pair
    // stays reachable by its handlers alone.
    N2 = AddMenuItem(menu, N1, kEasyHiddenFileItems[0], [this](TObject* s) { N2Click(s); });
    N3 = AddMenuItem(menu, N1, kEasyHiddenFileItems[1], [this](TObject* s) { N3Click(s); });
    for (TMenuItem* older : {N2, N3}) older->SetVisible(false);
    for (const char* hidden : {kEasyHiddenFileItems[2], kEasyHiddenFileItems[3]}) AddMenuItem(menu, N1, hidden)->SetVisible(false);
    N6 = AddMenuItem(menu, nullptr, "   Устройство   ");
    N7 = AddMenuItem(menu, N6, "Прочитать параметры", [this](TObject* s) { btnReadSettClick(s); });
    N8 = AddMenuItem(menu, N6, "Записать параметры", [this](TObject* s) { btnWriteSettClick(s); });
    N6->SetVisible(false);
    N5 = AddMenuItem(menu, nullptr, "Печать  ", [this](TObject* s) { N5Click(s); });
    // Shown and bound to nothing, as it always was.
    AddMenuItem(menu, nullptr, "Создать");
    // Set while OnResize is still empty, so a change of size brought by the menu does not run
    // FormResize before the layout exists.
    SetMenu(MainMenu1);
}

// Prints the values as they stand in the window, saved or not. Nothing is opened when the template
// check fails; otherwise the call returns once the printout window is closed.
void TForm14::N5Click(TObject*) {
    TForm15& printout = SettingsPrintForm();
    if (!printout.CheckTemplate()) return;
    // The report prepares on its timer, inside the modal loop below, so it
    // takes the values filled in here.
    printout.rpReport1->ShowReport(true);
    printout.FillSettingsReport(*this);
    printout.ShowModal();
}

// The scroll box comes first because MakeGroups uses it as the parent of the parameter panels.
void TForm14::MakeLayout() {
    ScrollBox1 = new TSkScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->VertScrollBar()->Tracking = true;
    ScrollBox1->SetBounds(4, 4, kScrollBoxWidth, kWindowHeight - kSingleScrollBoxBelow);
    MakeGroups();
    MakeSideControls();

    Panel3 = new TSkPanel(this);
    Panel3->SetName("Panel3");
    // Inside the scroll box, over the hidden parameter panels.
    Panel3->SetParent(ScrollBox1);
    Panel3->SetCaption("");
    // Centred across the scroll box: 560 / 2 - 130 = 150 on the left, and 150 + 260 leaves 150 on
    // the right. The top, 674 / 2 - 90 = 247, is what FormResize computes for the same height.
    Panel3->SetBounds(kScrollBoxWidth / 2 - 130, kWindowHeight / 2 - 90, 260, 90);
    btnCreate = AddButton(Panel3, 10, 10, 240, "Создать новый файл настроек", [this](TObject* s) { btnCreateClick(s); });
    btnOpen = AddButton(Panel3, 10, 50, 240, "Открыть файл настроек", [this](TObject* s) { btnOpenClick(s); });
    Panel3->SetVisible(false);

    OpenDialog1 = new TSkOpenDialog(this);
    OpenDialog1->Filter = kEasyFileFilter;
    SaveDialog1 = new TSkSaveDialog(this);
    SaveDialog1->Filter = kEasyFileFilter;
    SaveDialog1->FileName = kEasyFileOffered;
    SaveDialog1->SetDefaultExt(kEasyFileExt);

    Timer2 = new TTimer(this);
    Timer2->SetEnabled(false);
    Timer2->SetInterval(kTimer2Ms);
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
}

// Walks the layout table once with three running positions: panelTop in the scroll box, groupTop
// in the panel and top in the group's box. Panels and outer boxes are made when the first group
// naming them comes up and grow with each group added.
void TForm14::MakeGroups() {
    const std::vector<TEasyField> fields = AllEasyFields();
    // Returns a reference into the local copy of the fields, so it must not be kept beyond this
    // method. A control named in the layout but missing from the field table stops the window's
    // construction with an exception.
    const auto fieldOf = [&fields](const std::string& control) -> const TEasyField& {
        for (const TEasyField& f : fields)
            if (control == f.Control) return f;
        throw std::logic_error("no settings field " + control);
    };
    TSkPanel* panels[kEasyPanelCount] = {};
    int panelTop = 0;
    int groupTop = 0;
    TSkGroupBox* outer = nullptr;
    for (const TEasyGroupLayout& group : EasyGroupLayout()) {
        // A reference to the array slot, so the panel made below is remembered for the later
        // groups with the same number.
        TSkPanel*& panel = panels[group.Panel];
        if (!panel) {
            // The table must list its groups in panel order without skipping a number: the panel
            // before has to exist already and have its final height.
            if (group.Panel > 0) panelTop += panels[group.Panel - 1]->Height() + kEasyPanelGap;
            panel = new TSkPanel(this);
            panel->SetName(EasyPanelName(group.Panel));
            panel->SetParent(ScrollBox1);
            panel->SetCaption("");
            panel->SetBounds(0, panelTop, kEasyPanelWidth, kEasyPanelHeader);
            AddCaptionStrip(this, panel, EasyPanelCaption(group.Panel), EasyPanelColor(group.Panel), kEasyPanelWidth);
            groupTop = kEasyPanelHeader + kEasyGroupGap;
        }
        // One row for each control, a hidden one included, one for the defaults box, and the lines
        // of the notes. Three controls, a defaults box and a two-line note give 3 + 1 + 2 = 6
        // rows. The code below advances top by the same amounts, so a new kind of row must be
        // added in both places.
        int rows = int(group.Controls.size()) + (group.DefaultsBox ? 1 : 0);
        for (const TEasyNote& note : group.Notes) rows += note.Lines;
        const int height = kEasyGroupTop + rows * kEasyRowHeight + kEasyGroupGap;
        // Neighbouring groups with the same outer caption share one outer box. A group without one
        // ends the run, so the same caption later starts a new box.
        if (!group.Outer) {
            outer = nullptr;
        } else if (!outer || outer->Caption() != group.Outer) {
            outer = new TSkGroupBox(this);
            outer->SetParent(panel);
            outer->SetCaption(group.Outer);
            outer->SetBounds(kEasyGroupGap, groupTop, kEasyPanelWidth - 2 * kEasyGroupGap, kEasyGroupTop);
        }
        auto* box = new TSkGroupBox(this);
        box->SetCaption(group.Caption);
        if (outer) {
            box->SetParent(outer);
            // The outer box's present height is the free position for the next box. It starts at
            // kEasyGroupTop and is then stretched to a gap below the box just placed.
            box->SetBounds(kEasyGroupGap, outer->Height(), outer->Width() - 2 * kEasyGroupGap, height);
            outer->SetHeight(box->Top() + height + kEasyGroupGap);
        } else {
            box->SetParent(panel);
            box->SetBounds(kEasyGroupGap, groupTop, kEasyPanelWidth - 2 * kEasyGroupGap, height);
        }
        int top = kEasyGroupTop;
        // Places the notes that belong under the given control and moves top past them. The
        // control must already have its name, since the notes are filed under what FindComponent
        // returns. A note's After must name a control of the same group, as its lines are counted
        // in the box height either way.
        const auto addNotes = [this, box, &group, &top](const char* control) {
            for (const TEasyNote& note : group.Notes) {
                if (std::string(note.After) != control) continue;
                auto* text = new TSkLabel(this);
                text->SetParent(box);
                text->SetCaption(note.Text);
                text->SetBounds(kEasyGroupGap + kEasyRowIndent, top + 2, box->Width() - 2 * kEasyGroupGap - kEasyRowIndent,
                                note.Lines * kEasyRowHeight - 4);
                top += note.Lines * kEasyRowHeight;
                followers_[FindComponent(control)].push_back(text);
            }
        };
        for (const char* control : group.Controls) {
            const TEasyField& field = fieldOf(control);
            if (!IsNumberField(field)) {
                auto* option = new TSkCheckBox(this);
                option->SetName(field.Control);
                option->SetParent(box);
                option->SetCaption(EasyOptionCaption(field));
                option->SetBounds(kEasyGroupGap, top, kEasyCaptionWidth + kEasyEditWidth, kEasyRowHeight - 4);
                // Set before OnClick is attached, so the starting state does not run OptionClick.
                option->SetChecked(EasyStartValue(field.Control) != 0);
                // An option that is always on gets no handler and is not shown, but it is still
                // made under its name, so CheckBox finds it, and it keeps its row.
                option->SetVisible(field.Kind != TEasyFieldKind::AlwaysOn);
                if (field.Kind != TEasyFieldKind::AlwaysOn) option->OnClick = [this, option](TObject*) { OptionClick(option); };
                top += kEasyRowHeight;
                addNotes(control);
                continue;
            }
            auto* label = new TSkLabel(this);
            label->SetParent(box);
            label->SetCaption(std::string(field.Caption) + ":");
            // The sign takes its width from the end of the caption, so it fits between caption and
            // edit while all edits of the box stay in one column.
            const int signWidth = EasyShowsNegativeSign(field.Control) ? kEasySignWidth : 0;
            label->SetBounds(kEasyGroupGap + kEasyRowIndent, top + 3, kEasyCaptionWidth - signWidth, kEasyRowHeight - 4);
            auto* edit = new TSkDecimalSpinEdit(this);
            edit->SetName(field.Control);
            edit->SetParent(box);
            edit->SetBounds(kEasyGroupGap + kEasyRowIndent + kEasyCaptionWidth, top, kEasyEditWidth, kEasyRowHeight - 2);
            edit->SetDecimalPlaces(field.Decimals);
            // One step changes the last decimal shown: 0 decimals step by 1, 1 by 0.1, 2 by 0.01.
            edit->Increment = std::pow(10.0, -field.Decimals);
            edit->SetHint(field.Range);
            edit->SetShowHint(true);
            // The starting value goes in before OnChange is attached, so it does not mark the
            // settings as modified.
            edit->SetValue(EasyStartValue(field.Control));
            edit->SetColor(NormalEditColor);
            edit->OnChange = [this](TObject*) { SettingsModified = true; };
            edit->OnUpClick = [this](TObject* s) { SpinEditUp(s); };
            edit->OnDownClick = [this](TObject* s) { SpinEditDown(s); };
            edit->OnKeyUp = [this](TObject* s, platform::WORD& key, TShiftState shift) { SpinEditKeyUp(s, key, shift); };
            auto* unit = new TSkLabel(this);
            unit->SetParent(box);
            unit->SetCaption(EasyUnitText(field.Control));
            unit->SetBounds(edit->Left() + kEasyEditWidth + 6, top + 3, 40, kEasyRowHeight - 4);
            // This assignment replaces the whole list, so it has to come before the sign and the
            // notes are appended.
            followers_[edit] = {label, unit};
            if (signWidth > 0) {
                auto* sign = new TSkLabel(this);
                sign->SetParent(box);
                sign->SetCaption(kEasyNegativeSign);
                sign->SetBounds(edit->Left() - signWidth, top + 3, signWidth, kEasyRowHeight - 4);
                followers_[edit].push_back(sign);
            }
            top += kEasyRowHeight;
            addNotes(control);
        }
        if (group.DefaultsBox) {
            auto* defaults = new TSkCheckBox(this);
            defaults->SetName(group.DefaultsBox);
            defaults->SetParent(box);
            defaults->SetCaption(group.DefaultsCaption);
            defaults->SetBounds(kEasyGroupGap, top, kEasyCaptionWidth, kEasyRowHeight - 4);
            defaults->OnClick = [this, defaults](TObject*) { DefaultsBoxClick(defaults); };
        }
        // A box inside an outer one is positioned relative to that outer box, so the outer box's
        // bottom is the one that counts in the panel.
        groupTop = (outer ? outer->BoundsRect().Bottom : box->BoundsRect().Bottom) + kEasyGroupGap;
        // Updated after every group, so the height is final when the next panel is placed below
        // this one.
        panel->SetHeight(groupTop);
    }
    // Showing and hiding go through all four pointers without a check, so the layout table needs
    // at least one group for each panel.
    pnlBlock1 = panels[0], pnlBlock2 = panels[1], pnlBlock3 = panels[2], pnlBlock4 = panels[3];
}

void TForm14::MakeSideControls() {
    GroupBox9 = new TSkGroupBox(this);
    GroupBox9->SetParent(this);
    GroupBox9->SetCaption(" Подключение по USB ");
    GroupBox9->SetBounds(kSideLeft, 8, kSideWidth, 90);
    GroupBox9->Font()->SetColor(kDisconnectedCaption);
    GroupBox9->Font()->SetStyle({TFontStyle::fsBold});
    // The caption shows the device state's colour over any skin.
    GroupBox9->SkinData()->SetCustomFont(true);
    btnWriteSett = AddButton(GroupBox9, 10, 20, kSideWidth - 20, "Записать настройки в контроллер",
                             [this](TObject* s) { btnWriteSettClick(s); });
    btnReadSett = AddButton(GroupBox9, 10, 54, kSideWidth - 20, "Вычитать настройки из контроллера",
                            [this](TObject* s) { btnReadSettClick(s); });
    for (TSkButton* button : {btnWriteSett, btnReadSett}) {
        // Only the group's caption is bold.
        button->Font()->Assign(Font());
        // Disabled until a controller is announced; the end of the constructor enables them at
        // once when one is already there.
        button->SetEnabled(false);
    }
    Button4 = AddButton(this, kSideLeft, 106, kSideWidth, "Настройки по умолчанию", [this](TObject*) {
        LoadDefaultSettings();
        LogWithTime("Настройки сброшены по умолчанию!");
    });
    Button6 = AddButton(this, kSideLeft, 140, kSideWidth, "Закрыть", [this](TObject*) { Close(); });
    Button1 = AddButton(this, kSideLeft, 174, kSideWidth, "Контроль ошибок", [this](TObject* s) { Button1Click(s); });

    Memo1 = new TSkMemo(this);
    Memo1->SetParent(this);
    Memo1->SetBounds(kSideLeft, 210, kSideWidth, kWindowHeight - kSingleMemoBelow);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(TScrollStyle::ssVertical);
}

// Null when no component has the name, and also when the component is not a spin edit.
TSkDecimalSpinEdit* TForm14::SpinEdit(const char* name) const {
    return dynamic_cast<TSkDecimalSpinEdit*>(FindComponent(name));
}

TSkCheckBox* TForm14::CheckBox(const char* name) const { return dynamic_cast<TSkCheckBox*>(FindComponent(name)); }

// Follows the order of the field table. A number field left out of the group layout would appear
// here as a null entry.
std::vector<TSkDecimalSpinEdit*> TForm14::SpinEdits() const {
    std::vector<TSkDecimalSpinEdit*> edits;
    for (const TEasyField& field : AllEasyFields())
        if (IsNumberField(field)) edits.push_back(SpinEdit(field.Control));
    return edits;
}

// Every showing begins at the start panel with an empty log, no file and no pending change. The
// edits keep their old values, which is harmless to the user's view because creating or opening a
// file loads new ones before the panels appear.
void TForm14::FormShow() {
    // The timer belongs to the balloons, which other windows may share, so the interval is set
    // again at each showing.
    Timer1()->SetInterval(kErrorBalloonMs);
    ClearRangeMarks();
    HideSettingsPanels(true);
    Memo1->Lines()->Clear();
    Panel3->SetVisible(true);
    EasySettingsFileName.clear();
    SettingsModified = false;
    // Lets the start panel appear before its first button is asked whether it can take the focus.
    Application->ProcessMessages();
    if (btnCreate->CanFocus()) btnCreate->SetFocus();
    RegisterEditFocusRelease(this, ScrollBox1);
}

// Below the least height only the height is corrected; the resize this brings about comes back
// here with 400 and does the layout.
void TForm14::FormResize() {
    if (Height() < kLeastHeight) {
        SetHeight(kLeastHeight);
        return;
    }
    ScrollBox1->SetHeight(Height() - kSingleScrollBoxBelow);
    Memo1->SetHeight(std::max(0, Height() - kSingleMemoBelow));
    Panel3->SetTop(Height() / 2 - Panel3->Height());
}

// Scrolls by 15 for each wheel event, whatever the size of delta: -120 and -240 both move down 15.
// The box scrolls even when a spin edit has the focus; the result then only tells the caller that
// the wheel is used up.
bool TForm14::FormMouseWheel(int delta) {
    TControlScrollBar* bar = ScrollBox1->VertScrollBar();
    bar->SetPosition(bar->Position() + (delta < 0 ? kWheelStep : -kWheelStep));
    // A spin edit in focus keeps its value.
    return dynamic_cast<TSkDecimalSpinEdit*>(ActiveControl()) != nullptr;
}

void TForm14::EnableDeviceSettingsButtons() {
    GroupBox9->Font()->SetColor(kConnectedCaption);
    btnWriteSett->SetEnabled(true);
    btnReadSett->SetEnabled(true);
}

// Blocks new jobs from the buttons only; a job already running is not ended here.
void TForm14::DisableDeviceSettingsButtons() {
    GroupBox9->Font()->SetColor(kDisconnectedCaption);
    btnWriteSett->SetEnabled(false);
    btnReadSett->SetEnabled(false);
}

// The result is not used: a click while another job runs starts nothing.
void TForm14::btnReadSettClick(TObject*) { StartEasyJob(ejRead, view_); }

// The values are not taken at the click but when the worker asks for each block through
// EncodeBlock, so an edit made in between is still written.
void TForm14::btnWriteSettClick(TObject*) { StartEasyJob(ejWrite, view_); }

// The leading colons are needed because this method hides the free function of the same name.
void TForm14::AddLogLine(const std::string& line) { ::AddLogLine(*Memo1, line); }

// Reads the controls directly, so it belongs on the GUI thread. BlockValues gives the values in
// the order of the block's fields, which is the order the encoder has to receive.
TEasyEncoding TForm14::EncodeBlock(std::uint8_t block) { return EncodeEasyBlock(block, BlockValues(block)); }

void TForm14::DecodeBlock(std::uint8_t block, const std::vector<std::uint8_t>& bytes) {
    AddLogLine("Блок " + std::to_string(block) + " успешно прочитан!");
    // The decoder gets a bare pointer without a length, so a short block must stop here; the
    // window's values then stay as they were.
    if (bytes.size() < EasyBlockSize(block)) return;
    // Values are matched to controls by position in the block's field list and go through
    // LoadSettings, so the enabling rules and dependency checks run on them as they do for a file.
    LoadBlockValues(block, DecodeEasyBlock(block, bytes.data()));
}

void TForm14::ShowStatusBalloon(bool ok, const std::string& text) { balloons_->ShowStatusBalloon(*this, ok, text); }
