/*
 * Builds the firmware window and connects it to jobs that run elsewhere. Menu clicks and the timer
 * call the Boot functions, handing over view_ or a callback that asks or tells the user something.
 * Progress comes back through the TBootView overrides, which write to the memo, the status label,
 * the gauge and the menu check mark. Device state arrives by a second route: the constructor puts
 * two handlers into the shared DeviceAnnouncements() object, replays what was announced earlier,
 * and the destructor takes the handlers out again.
 */
#include "device/forms/FirmwareForm.h"

#include "common/MessageBoxText.h"
#include "device/firmware/FirmwareImage.h"
#include "device/forms/LogMemoLine.h"
#include "device/link/DeviceAnnouncements.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/MessageDialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kNoFileChosen = "Выберите файл прошивки";

}  // namespace

TForm11* Form11 = nullptr;

const TClassInfo& TForm11::StaticClass() {
    static const TClassInfo info = TPublished<TForm11>("TForm11", TForm::StaticClass()).Build();
    return info;
}

// The deleter does nothing because view_ does not own the form. It exists so that weak pointers
// made from it expire when the form resets it.
TForm11::TForm11(TComponent* owner) : TForm(owner), view_(static_cast<TBootView*>(this), [](TBootView*) {}) {
    SetName("Form11");
    SetCaption("Обновление прошивки");
    // A dialog frame would hide the menu, and the menu is how a file is opened.
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);

    MainMenu1 = new TMainMenu(this);
    TMenuItem* file = AddItem(MainMenu1->Items(), "Файл");
    N4 = AddItem(file, "Открыть файл", [this](TObject* s) { N4Click(s); });
    AddItem(file, "-");
    AddItem(file, "Выход");
    TMenuItem* firmware = AddItem(MainMenu1->Items(), "Прошивка");
    N7 = AddItem(firmware, "Подключиться к загрузчику", [this](TObject* s) { N7Click(s); });
    N8 = AddItem(firmware, "Обновить прошивку", [this](TObject* s) { N8Click(s); });
    AddItem(firmware, "Восстановить прошивку");
    AddItem(firmware, "-");
    D1 = AddItem(firmware, "Перейти на основную программу", [this](TObject* s) { D1Click(s); });
    AddItem(MainMenu1->Items(), "Помощь");
    MainMenu1->AttachToForm(this);
    HandleNeeded();  // the frame knows its menu bar once the window exists
    // Comes after the menu is attached and the window exists, so that the menu bar is not taken
    // out of the 390. The lowest controls end at 350 + 28 = 378, which leaves a margin of 12.
    SetClientSize(480, 390);

    Edit1 = new TSkEdit(this);
    Edit1->SetParent(this);
    Edit1->SetBounds(8, 8, 464, 22);
    Edit1->SetReadOnly(true);
    Edit1->SetText(kNoFileChosen);

    Memo1 = new TSkMemo(this);
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 38, 464, 250);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(TScrollStyle::ssVertical);

    LbTextStatus = new TSkLabel(this);
    LbTextStatus->SetParent(this);
    LbTextStatus->SetBounds(8, 298, 50, 16);
    LbTextStatus->SetCaption("Статус:");
    LbStatus = new TSkLabel(this);
    LbStatus->SetParent(this);
    LbStatus->SetBounds(64, 298, 300, 16);
    LbStatus->SetCaption("- - -");

    skGauge1 = new TSkProgressBar(this);
    skGauge1->SetParent(this);
    skGauge1->SetBounds(8, 320, 417, 25);
    skGauge1->SetSmooth(true);

    panDevState3 = new TSkPanel(this);
    panDevState3->SetParent(this);
    panDevState3->SkinData()->SetSkinSection("UNKNOWN");  // red or green whatever the skin
    panDevState3->SetBounds(8, 350, 300, 28);
    panDevState3->SetColor(static_cast<TColor>(kDeviceDisconnectedColor));
    panDevState3->SetCaption(kDeviceDisconnectedCaption);

    Button3 = new TSkButton(this);
    Button3->SetParent(this);
    Button3->SetBounds(397, 350, 75, 28);
    Button3->SetCaption("Закрыть");
    Button3->OnClick = [this](TObject*) { Close(); };

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter = "Hex Files|*.hex";

    Timer1 = new TTimer(this);
    Timer1->SetInterval(1000);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };

    TDeviceAnnouncements& announcements = DeviceAnnouncements();
    // The handlers capture this, so they must not outlive the form. There is one slot for each,
    // and a second window of this class would take them over from the first.
    announcements.FirmwareLog = [this](const std::string& line) { AddMemoLine(line); };
    announcements.FirmwareStatus = [this](platform::COLORREF color, const std::string& caption) {
        panDevState3->SetColor(static_cast<TColor>(color));
        panDevState3->SetCaption(caption);
    };
    // A status announced before the window was built would otherwise stay unseen until the next
    // change. It goes through the handler just installed, so panDevState3 must already exist.
    if (const std::optional<TDeviceStatus>& last = announcements.LastFirmwareStatus)
        announcements.FirmwareStatus(last->Color, last->Caption);
    // Lines that came while no window listened are shown in their stored order, then cleared so
    // that they cannot be shown twice.
    for (const std::string& line : announcements.UntakenFirmwareLog) AddMemoLine(line);
    announcements.UntakenFirmwareLog.clear();
}

TForm11::~TForm11() {
    // Goes first, so the workers' weak pointers expire before the controls behind the view are
    // torn down.
    view_.reset();
    TDeviceAnnouncements& announcements = DeviceAnnouncements();
    // Without this the next announcement would call a lambda whose this is gone.
    announcements.FirmwareLog = nullptr;
    announcements.FirmwareStatus = nullptr;
}

TMenuItem* TForm11::AddItem(TMenuItem* parent, const std::string& caption, TNotifyEvent onClick) {
    // The form is the item's owner, and parent only decides where it appears. The returned pointer
    // is for reference and must not be deleted by the caller.
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    // With the default null handler a click does nothing here, which suits separators and items
    // that only open a submenu.
    item->OnClick = std::move(onClick);
    parent->Add(item);
    return item;
}

void TForm11::N4Click(TObject*) {
    if (OpenDialog1->Execute()) OpenFirmware(OpenDialog1->FileName);
}

void TForm11::OpenFirmware(const std::string& fileName) {
    // Lines are collected here first, so a file that is refused leaves nothing in the visible log.
    std::vector<std::string> memo;
    try {
        OpenFirmwareFile(fileName, memo);
    } catch (const EFirmwareFileError& error) {
        // Nothing of the file was taken: the window still names the file
        // whose image stays chosen, and says so.
        ShowMessageBox(FirmwareLoaded ? error.Message() + "\nВыбранной остаётся прежняя прошивка." : error.Message());
        return;
    }
    Edit1->SetText(fileName);
    for (const std::string& line : memo) AddMemoLine(line);
}

void TForm11::N7Click(TObject*) { BootConnectClick(view_); }

void TForm11::N8Click(TObject*) {
    // The job code gets a way to show text without knowing about windows; the callback blocks
    // until the message box is closed.
    BootUpdateClick(view_, [](const std::string& text) { ShowMessageBox(text); });
}

void TForm11::D1Click(TObject*) { BootLeaveClick(); }

void TForm11::Timer1Timer(TObject*) {
    // The question is asked in a modal dialog, so the callback returns only after an answer.
    // Closing the dialog without pressing Yes counts as a no.
    BootTimerTick([](const std::string& question) {
        std::unique_ptr<TForm> dialog = CreateMessageDialog(question, TMsgDlgType::mtInformation, mbYesNo);
        dialog->SetCaption("Запрос действия");
        // The dialog's buttons are found by component name and given Russian captions. If a name
        // is not found, the cast gives null and the caption stays as it was.
        if (auto* yes = dynamic_cast<TButton*>(dialog->FindComponent("Yes"))) yes->SetCaption("Да");
        if (auto* no = dynamic_cast<TButton*>(dialog->FindComponent("No"))) no->SetCaption("Нет");
        return dialog->ShowModal() == mrYes;
    });
}

void TForm11::FormShow(TObject*) {
    if (Button3->CanFocus()) Button3->SetFocus();
}

// The close action is left as it came. view_ is not released here but in the destructor, so the
// weak pointers stay valid until the form object itself goes.
void TForm11::FormClose(TObject*, TCloseAction&) { BootWindowClosed(); }

void TForm11::AddMemoLine(const std::string& line) { AddLogLine(*Memo1, line); }

void TForm11::SetStatus(const std::string& text) { LbStatus->SetCaption(text); }

// The percentage is used as the position without scaling, which relies on the bar running from 0
// to 100; the constructor sets no range.
void TForm11::SetGauge(int percent) { skGauge1->SetPosition(percent); }

void TForm11::SetConnectChecked(bool checked) { N7->SetChecked(checked); }
