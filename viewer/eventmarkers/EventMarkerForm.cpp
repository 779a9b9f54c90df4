/*
 * Builds and runs the window that shows a log's header settings beside the kinds of vertical
 * markers, each kind with a check box and a colour panel. The state lives in the shared
 * TEventMarkerKinds: the form copies it into its controls with ShowKind and ShowSheetValues, and
 * sends clicks on the check boxes back through ControlChecked. Kinds are known by a code from 1
 * up, while their controls carry another number, and MarkerControlOfCode leads from the one to the
 * other. The constructor's order matters, as the sheet needs the final width and the table needs
 * the sheet's controls.
 */
#include "viewer/eventmarkers/EventMarkerForm.h"

#include "platform/window/WindowStyles.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/edits/SkMemo.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"
#include "viewer/eventmarkers/HeaderSettingsFields.h"
#include "viewer/markers/MarkerBalloon.h"

TForm4* Form4 = nullptr;

namespace {

constexpr int kMarkerFormDesignWidth = 811;
constexpr int kMarkerFormDesignHeight = 682;
// The design width of 811 lasts only until the first LayOut, which sets this one.
constexpr int kForcedWidth = 796;
// Room below the scroll box for the window's buttons.
constexpr int kButtonStrip = 80;
// The scroll box's frame and vertical scroll bar.
constexpr int kScrollBoxChrome = 4 + 17;
// From the window's bottom edge to the buttons' tops: 10 less than the strip, so the buttons begin
// 10 pixels below the scroll box.
constexpr int kButtonsFromBottom = 70;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 10;
constexpr unsigned kNoLogNoticeMilliseconds = 100;
constexpr const char* kKindLimitText = "Можно выбрать не больше 10 маркеров";

}  // namespace

// The static inside is built on the first call and shared by later ones, so the parent's class
// info is ready before this one refers to it.
const TClassInfo& TForm4::StaticClass() {
    static const TClassInfo info = TPublished<TForm4>("TForm4", TForm::StaticClass()).Build();
    return info;
}

TForm4::TForm4(TComponent* owner) : TForm(owner), kinds_(&TEventMarkerKinds::Shared(owner)) {
    SetName("Form4");
    SetCaption("Настройка вертикальных маркеров");
    // The border can be dragged, but only a change of height lasts: LayOut puts the width back.
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize});
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poDesktopCenter);
    SetColor(clBtnFace);
    SetBounds(0, 0, kMarkerFormDesignWidth, kMarkerFormDesignHeight);

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->VertScrollBar()->Tracking = true;
    BuildButtons();
    LayOut();  // the sheet is laid out for the width the window keeps
    BuildSettingsSheet();
    BuildMarkerKindTable();
    // Needs the table filled just before, since ShowKind finds a kind's controls by its code.
    for (int code = 1; code <= kMarkerKindCount; ++code) ShowKind(code);
    ShowSheetValues();
    // The store learns of the form only now, when the controls it may want refreshed exist and
    // hold their values.
    kinds_->SetView(this);

    // Attached after the first LayOut, so the sizes set during construction do not run FormResize.
    OnResize = [this](TObject* s) { FormResize(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnMouseWheel = [this](TObject* s, TShiftState shift, int delta, TPoint p, bool& handled) {
        FormMouseWheel(s, shift, delta, p, handled);
    };
}

TForm4::~TForm4() {
    // The address is compared with the active store before kinds_ is followed, so a store that is
    // no longer the active one is not touched. The second test leaves the view alone when another
    // form has taken it over.
    if (TEventMarkerKinds::Active() == kinds_ && kinds_->View() == this) kinds_->SetView(nullptr);
}

// Each table entry binds a button field by reference, so the loop fills Button1 to Button3
// themselves. Tops are left at 0 because LayOut, called next, sets them from the window's height.
void TForm4::BuildButtons() {
    const struct {
        TSkButton*& button;
        const char* name;
        const char* caption;
        void (TForm4::*click)(TObject*);
    } buttons[] = {
        {Button2, "Button2", "Применить", &TForm4::Button2Click},
        {Button3, "Button3", "Очистить", &TForm4::Button3Click},
        {Button1, "Button1", "Выйти", &TForm4::Button1Click},
    };
    int left = kButtonGap;
    for (const auto& b : buttons) {
        b.button = PlaceControl<TSkButton>(this, this, b.name, left, 0, kButtonWidth, kButtonHeight);
        b.button->SetCaption(b.caption);
        // The method pointer is copied into the handler, as the table it comes from is gone once
        // this method returns.
        b.button->OnClick = [this, click = b.click](TObject* s) { (this->*click)(s); };
        left += kButtonWidth + kButtonGap;
    }
    // Nothing writes it; it stays out of sight.
    Memo1 = PlaceControl<TSkMemo>(this, this, "Memo1", 0, 0, kButtonWidth, kButtonHeight);
    Memo1->Hide();

    skColorDialog1 = new TSkColorDialog(this);
    skColorDialog1->SetName("skColorDialog1");
    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    // Stopped before its handler is attached, so it cannot fire while the form is being built.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(kNoLogNoticeMilliseconds);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

void TForm4::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    // A taskbar button of its own, though it stays on top of the main window.
    params.ExStyle |= platform::WS_EX_APPWINDOW;
}

// Pairs each code with its two controls, stored at code - 1. AddKinds must have created the
// controls by then, or the table would hold none to show.
void TForm4::BuildMarkerKindTable() {
    for (int code = 1; code <= kMarkerKindCount; ++code) {
        const int number = MarkerControlOfCode(code);
        MarkerKindTable[static_cast<std::size_t>(code - 1)] = {ColorPanel(number), MarkerText(number)};
    }
}

// Either control of a kind leads to its code, so both click handlers can use it; 0 stands for a
// control of no kind, as codes start at 1.
int TForm4::CodeOf(const TObject* control) const {
    for (int code = 1; code <= kMarkerKindCount; ++code) {
        const MarkerKind& kind = KindOfCode(code);
        if (control == kind.CheckBox || control == kind.ColorPanel) return code;
    }
    return 0;
}

void TForm4::ControlChecked(TObject* Sender) {
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    // The cast keeps colour panels out, which CodeOf would also recognise, and a code of 0 is
    // dropped before it reaches the store.
    if (const int code = CodeOf(Sender); box && code) kinds_->SetChecked(code, box->Checked());
}

void TForm4::WarnKindRefused(int code) {
    TCheckBox& box = *KindOfCode(code).CheckBox;
    const TPoint at = MarkerBalloonPoint(box);
    ShowMarkerBalloon(box, at.X, at.Y, kKindLimitText, kMarkerBalloonWidth);
}

// Copies one way, from the store to the controls. The two KindOfCode calls differ: the form's
// gives the controls, the store's gives the state to show in them.
void TForm4::ShowKind(int code) {
    const MarkerKind& kind = KindOfCode(code);
    const TEventMarkerKinds::MarkerKind& state = kinds_->KindOfCode(code);
    kind.ColorPanel->SetColor(state.Color);
    kind.ColorPanel->SetEnabled(state.Enabled);
    kind.CheckBox->SetEnabled(state.Enabled);
    kind.CheckBox->SetChecked(state.Checked);
}

// Goes through the rows and captions the sheet really has, so a label number that was never placed
// is not asked for.
void TForm4::ShowSheetValues() {
    for (auto& [labelNumber, row] : rows_) {
        const TEventMarkerKinds::SheetValue& value = kinds_->ValueOfLabel(labelNumber);
        row.ShowValue(value.Text);
        row.SetEnabled(value.Enabled);
    }
    for (auto& [pageByte, caption] : switchCaptions_) caption->SetEnabled(kinds_->SwitchEnabled(pageByte));
}

void TForm4::LayOut() {
    // The test matters because FormResize calls LayOut: setting the width only when it differs
    // keeps the two from calling each other without end.
    if (Width() != kForcedWidth) SetWidth(kForcedWidth);
    // At the design height of 682 the scroll box is 602 high and the buttons start at 612.
    ScrollBox1->SetBounds(0, 0, ClientWidth(), Height() - kButtonStrip);
    for (TSkButton* button : {Button1, Button2, Button3}) button->SetTop(Height() - kButtonsFromBottom);
    Memo1->SetHeight(Height() - kButtonStrip);
}

void TForm4::FormResize(TObject*) {
    LayOut();
    kinds_->KindsModified = false;
}

void TForm4::AddRows(SettingsSheetLayout& sheet, std::initializer_list<int> labelNumbers) {
    // Keyed by label number, so a number placed twice would keep only its later row, and
    // ShowSheetValues would no longer refresh the first.
    for (int number : labelNumbers) rows_[number] = sheet.AddValueRow(number);
}

// Places the kinds in the order listed, not by code, and files their controls at number - 1, the
// control's number rather than the code.
void TForm4::AddKinds(SettingsSheetLayout& sheet, std::initializer_list<int> codes) {
    for (int code : codes) {
        const int number = MarkerControlOfCode(code);
        const SheetKind kind = sheet.AddKind(number);
        kind.CheckBox->OnClick = [this](TObject* s) { ControlChecked(s); };
        kind.ColorPanel->OnClick = [this](TObject* s) { ColorPanelClick(s); };
        markerTexts_[static_cast<std::size_t>(number - 1)] = kind.CheckBox;
        colorPanels_[static_cast<std::size_t>(number - 1)] = kind.ColorPanel;
    }
}

// Lays the sheet out from top to bottom, each Begin closed by its own End. The codes 1 to 21
// appear once each; a code within kMarkerKindCount left out here would leave ShowKind without
// controls to write to.
void TForm4::BuildSettingsSheet() {
    SettingsSheetLayout sheet(this, ScrollBox1, ScrollBox1->Width() - kScrollBoxChrome);
    // Finds the caption by the flag's page byte and keeps it under that byte, so ShowSheetValues
    // can enable or grey it; a byte that matches no flag adds nothing.
    auto addSwitch = [&](std::size_t pageByte) {
        for (const HeaderFlagField& flag : HeaderFlagFields())
            if (flag.PageByte == pageByte) switchCaptions_[pageByte] = sheet.AddCaption(flag.SwitchCaption);
    };

    sheet.BeginSection("Активный участок подъема");
    sheet.BeginGroup("Определение старта ракеты");
    sheet.BeginGroup(" Определение старта по ускорению");
    AddRows(sheet, {6, 7, 10, 21, 9});
    AddKinds(sheet, {1, 6, 11, 20});
    sheet.End();
    sheet.BeginGroup("Определение старта по барометру");
    AddRows(sheet, {22, 23, 24});
    AddKinds(sheet, {2, 4});
    // Closes the barometer group; the next End closes the launch group around both methods, while
    // the section stays open for the emergency group.
    sheet.End();
    sheet.End();
    sheet.BeginGroup("Определение внештатного старта и аварийный выброс парашюта");
    AddRows(sheet, {25, 26, 27, 28});
    AddKinds(sheet, {21});
    sheet.End();
    sheet.End();

    sheet.BeginSection("Пассивный участок подъема");
    sheet.BeginGroup("Определение окончание работы двигателя ");
    AddRows(sheet, {29, 30});
    AddKinds(sheet, {3});
    sheet.End();
    sheet.End();

    sheet.BeginSection("Спуск и система спасения");
    sheet.BeginGroup("Определение апогея по барометру");
    AddRows(sheet, {31, 32, 33});
    AddKinds(sheet, {18, 5});
    sheet.End();
    sheet.BeginGroup(" Спуск ракеты ");
    AddRows(sheet, {34});
    sheet.BeginGroup(" Выброс тормозного парашюта ");
    // Called inside the open group and before its rows, so the switch's caption comes ahead of the
    // values.
    addSwitch(52);
    AddRows(sheet, {35});
    AddKinds(sheet, {7, 12, 13});
    sheet.End();
    sheet.BeginGroup(" Выброс основного парашюта ");
    addSwitch(55);
    AddRows(sheet, {36, 37, 38, 39});
    AddKinds(sheet, {8, 9, 14, 15, 19});
    sheet.End();
    sheet.End();
    sheet.BeginGroup(" Дополнительный ключ ", false);
    AddKinds(sheet, {16, 17});
    sheet.End();
    sheet.End();

    sheet.BeginSection("Приземление");
    sheet.BeginGroup(" Приземление ");
    AddRows(sheet, {40, 41, 42});
    AddKinds(sheet, {10});
    sheet.End();
    sheet.End();
}
