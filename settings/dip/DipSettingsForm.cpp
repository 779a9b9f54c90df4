/*
 * Builds the DIP settings window from the layout tables and carries values between its controls
 * and the controller's two blocks. The constructor creates the menu, the scrolling sections, a
 * hidden group and the side buttons, then hooks up the events. Controls are owned by the form and
 * found again by name, while companions_ links a control to the labels and notes that are greyed
 * with it. Read and write commands start a job with view_, the form seen as TDipSettingsView.
 * Decoded values go into the controls first, and edits whose held value lies beyond the limits are
 * marked afterwards; a change or a successful write takes the mark away.
 */
#include "settings/dip/DipSettingsForm.h"

#include "device/forms/LogMemoLine.h"
#include "device/link/DeviceAnnouncements.h"
#include "settings/dip/DipFormLayout.h"
#include "settings/ranges/RangeSteps.h"
#include "settings/ranges/SettingsBalloons.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "ui/core/PublishedProperties.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/menus/Menus.h"

#include <cmath>
#include <optional>
#include <utility>

TForm12* Form12 = nullptr;

namespace {

constexpr int kDipWindowWidth = 1223;
constexpr int kDipWindowHeight = 757;
constexpr int kStatusHeight = 24;
constexpr int kGap = 6;
constexpr int kScrollBoxTop = kStatusHeight + 4;
constexpr int kDipScrollBoxWidth = 800;
// 800 - 24 = 776: the section starts 6 from the left and leaves 18 free on the right of the scroll
// box.
constexpr int kSectionWidth = kDipScrollBoxWidth - 4 * kGap;
constexpr int kGroupWidth = kSectionWidth - 2 * kGap;
constexpr int kGroupTop = 18;
constexpr int kDipRowHeight = 24;
constexpr int kLabelWidth = 420;
constexpr int kDipEditWidth = 70;
constexpr int kComboWidth = 130;
constexpr int kUnitWidth = 50;
constexpr int kDipButtonHeight = 28;
constexpr int kDipSideLeft = kDipScrollBoxWidth + 12;
constexpr int kDipSideWidth = kDipWindowWidth - kDipSideLeft - 20;
constexpr int kSideButtons = 4;
// Taken off the window height at creation and in FormResize. At 757 the scroll box is 637 high and
// ends at 28 + 637 = 665, just above the bottom buttons at 757 - 90 = 667.
constexpr int kDipScrollBoxBelow = 120;
constexpr int kButtonAbove = 90;
constexpr int kMostHeight = 970;
constexpr int kDipWheelStep = 15;
// TColor keeps red in its lowest byte, so this is pure red.
constexpr TColor kDipNoLinkColor = 0xFF;
const char* const kHintTemplate = "Blue hint";
constexpr int kHintWidth = 300;

// Acts on the range mark alone: an edit coloured for another reason keeps its colour.
void TakeReadMarkAway(TSkDecimalSpinEdit& edit) {
    if (edit.Color() == RangeMarkColor) SetEditMark(edit, NormalEditColor);
}

}  // namespace

const TClassInfo& TForm12::StaticClass() {
    static const TClassInfo info = TPublished<TForm12>("TForm12", TForm::StaticClass()).Build();
    return info;
}

// view_ points at the form itself and has a deleter that does nothing, so giving it up never
// deletes the form. The steps depend on their order: the hidden group needs ScrollBox1 from
// MakeControls.
TForm12::TForm12(TComponent* owner)
    : TForm(owner), view_(static_cast<TDipSettingsView*>(this), [](TDipSettingsView*) {}) {
    SetName("Form12");
    SetCaption(kDipWindowCaption);
    SetPosition(TPosition::poScreenCenter);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetBounds(Left(), Top(), kDipWindowWidth, kDipWindowHeight);

    // Hover hints stay the single-stage window's: this component is never loaded.
    skAlphaHints2 = new TSkAlphaHints(this);
    skAlphaHints2->SetName("skAlphaHints2");
    skAlphaHints2->Templates = {TxHintTemplate(kHintTemplate)};
    skAlphaHints2->SetTemplateName(kHintTemplate);
    skAlphaHints2->MaxWidth = kHintWidth;

    MakeMenu();
    MakeControls();
    MakeHiddenControls();
    MakeSideControls();
    OpenDialog1 = new TSkOpenDialog(this);
    SaveDialog1 = new TSkSaveDialog(this);

    OnShow = [this](TObject*) { UpdateDipControls(); };
    // Set after the controls exist, because FormResize uses both bottom buttons and the scroll box
    // without a null check, and the SetBounds above already changes the size.
    OnResize = [this](TObject*) { FormResize(); };
    OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) { handled = FormMouseWheel(delta); };
    TDeviceAnnouncements& announcements = DeviceAnnouncements();
    announcements.DipStatus = [this](platform::COLORREF color, const std::string& caption) {
        ShowDeviceStatus(static_cast<TColor>(color), caption);
    };
    // A status announced before this window existed would otherwise be missed, and the panel would
    // go on showing no link until the next announcement.
    if (const std::optional<TDeviceStatus>& last = announcements.LastPanelStatus)
        ShowDeviceStatus(static_cast<TColor>(last->Color), last->Caption);
}

TForm12::~TForm12() {
    // Taking the menu away resizes the window while its controls go.
    OnResize = nullptr;
    view_.reset();
    // The handler holds this, so leaving it in place would let the next announcement call into a
    // destroyed form.
    DeviceAnnouncements().DipStatus = nullptr;
}

void TForm12::MakeMenu() {
    MainMenu1 = new TMainMenu(this);
    const auto add = [this](TMenuItem* parent, const char* name, const std::string& caption, TNotifyEvent onClick = nullptr) {
        TMenuItem* item = AddMenuItem(*MainMenu1, parent, caption, std::move(onClick));
        item->SetName(name);
        return item;
    };
    N1 = add(nullptr, "N1", "   Файл   ");
    N2 = add(N1, "N2", "Сохранить настройки в файл", [this](TObject* s) { N2Click(s); });
    N3 = add(N1, "N3", "Загрузить настройки с файла", [this](TObject* s) { N3Click(s); });
    N4 = add(N1, "N4", "Сохранить настройки по умолчанию");
    N5 = add(N1, "N5", "Посмотреть сохраненные настройки");
    N5->SetVisible(false);
    N11 = add(N1, "N11", "Выход", [this](TObject*) { Close(); });
    N6 = add(nullptr, "N6", "   Устройство   ");
    N7 = add(N6, "N7", "Прочитать параметры", [this](TObject* s) { N7Click(s); });
    N8 = add(N6, "N8", "Записать параметры", [this](TObject* s) { N8Click(s); });
    add(nullptr, "N9", "   Печать   ");
    add(nullptr, "N10", "   Помощь   ");
    for (const char* hidden : {"N12", "N13"}) add(nullptr, hidden, "")->SetVisible(false);
    SetMenu(MainMenu1);
}

// Boxes start at caption height and grow once their rows are in. GroupBox1 has 8 rows: 18 + 8 x 24
// + 6 = 216 high, so GroupBox2 starts at 18 + 216 + 6 = 240. Handlers come last, after the start
// values are set, and are attached through lookups by name that must succeed: a name absent from
// the layout gives a null pointer here.
void TForm12::MakeControls() {
    Panel1 = new TSkPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SkinData()->SetSkinSection("UNKNOWN");  // red or green whatever the skin
    // Across the client, not the window: wider, the window would scroll sideways.
    Panel1->SetBounds(0, 0, ClientWidth(), kStatusHeight);
    ShowDeviceStatus(kDipNoLinkColor, kDipNoLinkCaption);

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->SetBounds(4, kScrollBoxTop, kDipScrollBoxWidth, kDipWindowHeight - kDipScrollBoxBelow);
    ScrollBox1->HorzScrollBar()->SetVisible(false);

    int sectionTop = 0;
    for (const TDipSection& section : DipSections()) {
        auto* sectionBox = new TSkGroupBox(this);
        sectionBox->SetParent(ScrollBox1);
        sectionBox->SetCaption(section.Caption);
        sectionBox->SetBounds(kGap, sectionTop, kSectionWidth, kGroupTop);
        int top = AddRows(sectionBox, section.Rows, kGroupTop);
        for (const TDipGroup& group : section.Groups) {
            auto* box = new TSkGroupBox(this);
            box->SetName(group.Name);
            box->SetParent(sectionBox);
            box->SetCaption(group.Caption);
            box->SetBounds(kGap, top, kGroupWidth, kGroupTop);
            box->SetHeight(AddRows(box, group.Rows, kGroupTop) + kGap);
            top += box->Height() + kGap;
        }
        sectionBox->SetHeight(top + kGap);
        sectionTop += sectionBox->Height() + kGap;
    }
    // Shown and kept, never editable.
    SetEnabledWithCompanions(SpinEdit("skDecimalSpinEdit30"), false);
    SetEnabledWithCompanions(CheckBox("skCheckBox4"), false);
    SetEnabledWithCompanions(SpinEdit("skDecimalSpinEdit43"), false);

    for (const char* name : {"skDecimalSpinEdit15", "skDecimalSpinEdit17", "skDecimalSpinEdit18", "skDecimalSpinEdit19",
                             "skDecimalSpinEdit20"}) {
        TSkDecimalSpinEdit* edit = SpinEdit(name);
        // Replaces the OnChange that AddSpinEdit gave this edit, so it has to take the read mark
        // away itself before checking the timing.
        edit->OnChange = [this, edit](TObject*) {
            TakeReadMarkAway(*edit);
            CheckDescentTiming();
        };
    }
    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
        ComboBox(name)->OnChange = [this](TObject*) { CheckOutputKeyConflicts(); };
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7",
                             "skCheckBox1", "skCheckBox2", "skCheckBox3", "CheckBox9"})
        CheckBox(name)->OnClick = [this](TObject*) { UpdateDipControls(); };
    SpinEdit("skDecimalSpinEdit12")->OnKeyUp = [this](TObject* s, platform::WORD& key, TShiftState shift) {
        skDecimalSpinEdit12KeyUp(s, key, shift);
    };
}

// Stacks one control row every 24 pixels and returns the position below the last, which the caller
// uses as the next top or the box height. An empty list returns top unchanged. The form is the
// owner and the box only the parent, which lets FindComponent find the controls by name.
int TForm12::AddRows(TWinControl* box, const std::vector<TDipRow>& rows, int top) {
    for (const TDipRow& row : rows) {
        switch (row.Kind) {
            case TDipRowKind::Spin:
                AddSpinEdit(box, row, top);
                break;
            case TDipRowKind::Check: {
                auto* check = new TSkCheckBox(this);
                check->SetName(row.Name);
                check->SetParent(box);
                check->SetCaption(row.Text);
                check->SetBounds(kGap, top, kLabelWidth, kDipRowHeight - 4);
                check->SetChecked(row.Start != 0);
                break;
            }
            case TDipRowKind::Combo: {
                auto* combo = new TSkComboBox(this);
                combo->SetName(row.Name);
                combo->SetParent(box);
                combo->SetStyle(TComboBoxStyle::csDropDownList);
                combo->SetBounds(kGap + kLabelWidth, top, kComboWidth, kDipRowHeight - 2);
                for (const std::string& item : DipOutputKeyItems()) combo->Items().Add(item);
                combo->SetItemIndex(0);
                break;
            }
            case TDipRowKind::Note: {
                auto* note = new TSkLabel(this);
                note->SetParent(box);
                note->SetCaption(row.Text);
                note->SetBounds(kGap, top + 3, kGroupWidth - 2 * kGap, kDipRowHeight - 4);
                // Finds just the controls created so far. For a control that comes later the
                // lookup gives null, Tie ignores it, and the note silently stays untied.
                if (*row.TiedTo) Tie(dynamic_cast<TControl*>(FindComponent(row.TiedTo)), note);
                break;
            }
        }
        top += kDipRowHeight;
    }
    return top;
}

TSkDecimalSpinEdit* TForm12::AddSpinEdit(TWinControl* box, const TDipRow& row, int top) {
    auto* edit = new TSkDecimalSpinEdit(this);
    edit->SetName(row.Name);
    edit->SetParent(box);
    edit->SetBounds(kGap + kLabelWidth, top, kDipEditWidth, kDipRowHeight - 2);
    edit->SetDecimalPlaces(row.Decimals);
    edit->Increment = row.Step;
    edit->MinValue = row.Min;
    edit->MaxValue = row.Max;
    edit->SetHint(row.Hint);
    edit->SetShowHint(true);
    // Comes after the limits, so the start value meets this edit's own range, and before OnChange
    // is set, so it does not run the handler.
    edit->SetValue(row.Start);
    // A value beyond its limits that a read marked is no longer the one shown once it changes.
    edit->OnChange = [edit](TObject*) { TakeReadMarkAway(*edit); };
    if (*row.Text) {
        auto* label = new TSkLabel(this);
        label->SetParent(box);
        label->SetCaption(row.Text);
        label->SetBounds(kGap, top + 3, kLabelWidth - kGap, kDipRowHeight - 4);
        Tie(edit, label);
    }
    auto* unit = new TSkLabel(this);
    unit->SetParent(box);
    unit->SetCaption(row.Unit);
    unit->SetBounds(edit->Left() + kDipEditWidth + kGap, top + 3, kUnitWidth, kDipRowHeight - 4);
    Tie(edit, unit);
    return edit;
}

// The box is invisible, but the acceleration edit in it has a name, so SpinEdit finds it like a
// visible one. The four text edits have no name and are out of reach of those lookups. Five rows
// make 18 + 5 x 24 = 138.
void TForm12::MakeHiddenControls() {
    auto* mortar = new TSkGroupBox(this);
    mortar->SetParent(ScrollBox1);
    mortar->SetCaption("Минометный старт");
    mortar->SetBounds(kGap, 0, kGroupWidth, kGroupTop + 5 * kDipRowHeight);
    mortar->SetVisible(false);
    int top = kGroupTop;
    for (const char* text : {"0,800", "0,200", "1,00", "1,500"}) {
        auto* edit = new TSkEdit(this);
        edit->SetParent(mortar);
        edit->SetText(text);
        edit->SetBounds(kGap + kLabelWidth, top, kDipEditWidth, kDipRowHeight - 2);
        top += kDipRowHeight;
    }
    AddSpinEdit(mortar, DipHiddenAcceleration(), top);
}

TSkButton* TForm12::AddButton(TWinControl* parent, int left, int top, int width, const std::string& caption) {
    auto* button = new TSkButton(this);
    button->SetParent(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, kDipButtonHeight);
    return button;
}

void TForm12::MakeSideControls() {
    int top = kScrollBoxTop;
    // The buttons do what the menu commands of the same names do; the
    // program prints no sheet of these settings, so that button stays off.
    const std::pair<const char*, TNotifyEvent> buttons[] = {
        {"Записать настройки в контроллер", [this](TObject* s) { N8Click(s); }},
        {"Прочитать настройки с контроллера", [this](TObject* s) { N7Click(s); }},
        {"Печать настроек", nullptr},
        {"Закрыть", [this](TObject*) { Close(); }},
    };
    for (const auto& [caption, onClick] : buttons) {
        TSkButton* button = AddButton(this, kDipSideLeft, top, kDipSideWidth, caption);
        button->OnClick = onClick;
        button->SetEnabled(onClick != nullptr);
        top += kDipButtonHeight + kGap;
    }
    Memo1 = new TSkMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    // Starts below the side buttons at 28 + 4 x 34 = 164 and is 757 - 120 - 136 = 501 high, ending
    // at 665 level with the scroll box. kSideButtons must match the number of entries in the list
    // above.
    Memo1->SetBounds(kDipSideLeft, kScrollBoxTop + kSideButtons * (kDipButtonHeight + kGap), kDipSideWidth,
                     kDipWindowHeight - kDipScrollBoxBelow - kSideButtons * (kDipButtonHeight + kGap));
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(TScrollStyle::ssVertical);
    Memo1->Lines()->Add("Отладка");

    skButton1 = AddButton(this, 4, kDipWindowHeight - kButtonAbove, 120, "Закрыть");
    skButton1->SetName("skButton1");
    skButton1->OnClick = [this](TObject*) { Close(); };
    defaultsButton_ = AddButton(this, 4 + 120 + kGap, kDipWindowHeight - kButtonAbove, 220, "Настройки по умолчанию");
}

void TForm12::Tie(TControl* control, TControl* companion) {
    // A null control is ignored, so a failed lookup leaves no entry behind.
    if (control) companions_[control].push_back(companion);
}

// Goes one level deep: companions of a companion are not touched. A control without companions
// just changes its own state.
void TForm12::SetEnabledWithCompanions(TControl* control, bool enabled) {
    control->SetEnabled(enabled);
    if (auto found = companions_.find(control); found != companions_.end())
        for (TControl* companion : found->second) companion->SetEnabled(enabled);
}

// True when the control and its companions are all enabled; a single disabled label or note is
// enough for false.
bool TForm12::EnabledWithCompanions(const TControl* control) const {
    if (!control->Enabled()) return false;
    if (auto found = companions_.find(control); found != companions_.end())
        for (const TControl* companion : found->second)
            if (!companion->Enabled()) return false;
    return true;
}

// These four lookups give null both for an unknown name and for a control of another type.
// BlockWritten relies on that to pick the spin edits out of a block's fields.
TSkDecimalSpinEdit* TForm12::SpinEdit(const char* name) const { return dynamic_cast<TSkDecimalSpinEdit*>(FindComponent(name)); }
TSkCheckBox* TForm12::CheckBox(const char* name) const { return dynamic_cast<TSkCheckBox*>(FindComponent(name)); }
TSkComboBox* TForm12::ComboBox(const char* name) const { return dynamic_cast<TSkComboBox*>(FindComponent(name)); }
TSkGroupBox* TForm12::GroupBox(const char* name) const { return dynamic_cast<TSkGroupBox*>(FindComponent(name)); }

void TForm12::ShowDeviceStatus(TColor color, const std::string& caption) {
    Panel1->SetColor(color);
    Panel1->SetCaption(caption);
}

void TForm12::FormResize() {
    if (Height() > kMostHeight) {
        SetHeight(kMostHeight);
        // Setting the height resizes the window again, and that second pass places the controls
        // for 970, so nothing is left to do here.
        return;
    }
    skButton1->SetTop(Height() - kButtonAbove);
    defaultsButton_->SetTop(Height() - kButtonAbove);
    ScrollBox1->SetHeight(Height() - kDipScrollBoxBelow);
}

void TForm12::ScrollBy(int pixels) {
    TControlScrollBar* bar = ScrollBox1->VertScrollBar();
    bar->SetPosition(bar->Position() + pixels);
}

// Just the sign of delta counts: below zero moves down 15 pixels, anything else up 15, however
// large the turn. Returning true reports the wheel as handled.
bool TForm12::FormMouseWheel(int delta) {
    // One notch, one step of the scroll box, whichever control is under the cursor.
    ScrollBy(delta < 0 ? kDipWheelStep : -kDipWheelStep);
    return true;
}

void TForm12::N7Click(TObject*) { StartDipJob(djRead, view_); }
void TForm12::N8Click(TObject*) { StartDipJob(djWrite, view_); }

// The leading :: reaches the free function, which this method's own name would otherwise hide.
void TForm12::AddLogLine(const std::string& line) { ::AddLogLine(*Memo1, line); }

// A refused value comes back as an error text with no bytes, so the caller has to check Ok()
// before sending anything.
TDipEncoding TForm12::EncodeBlock(std::uint8_t block) { return EncodeDipBlock(block, BlockValues(block)); }

void TForm12::DecodeBlock(std::uint8_t block, const std::vector<std::uint8_t>& bytes) {
    AddLogLine("Блок " + std::to_string(block) + " успешно прочитан!");
    // The decoding below gets a bare pointer and reads the block's full size; with fewer bytes the
    // controls keep what they show.
    if (bytes.size() < DipBlockSize(block)) return;
    // Must come before the marking: a value that changes an edit runs its OnChange, which would
    // take a fresh mark away. If the controller holds 85 for skDecimalSpinEdit4, the edit shows
    // its limit 70 and is then marked.
    LoadBlockValues(block, DecodeDipBlock(block, bytes.data()));
    // The edits show their nearer limit for a value beyond them: the
    // controller holds another value than the window shows.
    for (const TStoredBeyondLimits& beyond : DipValuesBeyondLimits(block, bytes.data())) {
        SetEditMark(*SpinEdit(beyond.Control.c_str()), RangeMarkColor);
        AddLogLine(StoredBeyondLimitsLine(beyond));
    }
}

// Once written, the controller holds what the window shows, so marks from an earlier read no
// longer apply. Edits of the other block keep theirs, since that block may still hold a value
// beyond the limits.
void TForm12::BlockWritten(std::uint8_t block) {
    AddLogLine("Блок " + std::to_string(block) + " успешно записан!");
    for (const TDipField& field : DipBlockFields(block))
        if (TSkDecimalSpinEdit* edit = SpinEdit(field.Control)) TakeReadMarkAway(*edit);
}
