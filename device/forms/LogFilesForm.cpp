/*
 * Builds the window for the controller's flight-log files and passes its three button clicks to
 * the Log functions. Those get view_ for reporting back, and where a decision is needed they also
 * get a callback that opens a folder dialog or a confirmation. Rows, log lines and percentages
 * return through the TLogFilesView overrides. The connection panel is fed separately, by a handler
 * that the constructor places in DeviceAnnouncements() and the destructor removes. Showing the
 * window empties the list and the log.
 */
#include "device/forms/LogFilesForm.h"

#include "device/forms/LogMemoLine.h"
#include "device/link/DeviceAnnouncements.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/MessageDialogs.h"


#include <filesystem>
#include <optional>
#include <system_error>

TForm5* Form5 = nullptr;

const TClassInfo& TForm5::StaticClass() {
    static const TClassInfo info = TPublished<TForm5>("TForm5", TForm::StaticClass()).Build();
    return info;
}

// A shared pointer that deletes nothing: the form's lifetime is managed elsewhere, and view_ only
// lets weak pointers notice when the form goes.
TForm5::TForm5(TComponent* owner) : TForm(owner), view_(static_cast<TLogFilesView*>(this), [](TLogFilesView*) {}) {
    SetName("Form5");
    SetCaption("Загрузка файлов с данными полета");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    SetClientSize(440, 450);

    Label1 = new TSkLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(8, 12, 50, 16);
    Label1->SetCaption("Занято:");
    Gauge1 = new TSkGauge(this);
    Gauge1->SetParent(this);
    Gauge1->SetBounds(64, 8, 160, 22);
    Gauge1->SetForeColor(clNavy);
    // The skinned gauge starts part-filled; nothing is known of the memory yet.
    Gauge1->SetProgress(0);

    panDevState = new TSkPanel(this);
    panDevState->SetParent(this);
    panDevState->SkinData()->SetSkinSection("UNKNOWN");  // red or green whatever the skin
    panDevState->SetBounds(232, 8, 200, 22);
    panDevState->SetColor(static_cast<TColor>(kDeviceDisconnectedColor));
    panDevState->SetCaption(kDeviceDisconnectedCaption);

    ListView1 = new TSkListView(this);
    ListView1->SetParent(this);
    ListView1->SetBounds(8, 38, 216, 240);
    ListView1->SetViewStyle(TViewStyle::vsList);
    ListView1->SetMultiSelect(true);
    ListView1->ReadOnly = true;
    // Keeps the chosen rows marked when focus moves to a button, so the user still sees which
    // files a download will take.
    ListView1->HideSelection = false;
    // FormShow sets the width of column 0, so this one column has to exist before the window is
    // first shown.
    ListView1->Columns().Add();

    // The buttons are 28 high and their tops are 36 apart (38, 74, 110), which leaves a gap of 8
    // between them.
    Button9 = AddButton(38, "Получить список файлов", [this](TObject* s) { Button9Click(s); });
    Button6 = AddButton(74, "Загрузить файлы", [this](TObject* s) { Button6Click(s); });
    Button1 = AddButton(110, "Стереть файлы", [this](TObject* s) { Button1Click(s); });

    ProgressBar1 = new TSkProgressBar(this);
    ProgressBar1->SetParent(this);
    ProgressBar1->SetBounds(8, 286, 424, 16);

    Memo1 = new TSkMemo(this);
    Memo1->SetParent(this);
    Memo1->SetBounds(8, 310, 424, 132);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(TScrollStyle::ssVertical);

    skPathDialog1 = new TSkPathDialog(this);
    skPathDialog1->Caption = "Выберите каталог для сохранения";
    skPathDialog1->ShowRootBtns = true;

    OnShow = [this](TObject* s) { FormShow(s); };

    TDeviceAnnouncements& announcements = DeviceAnnouncements();
    // Captures this, so the destructor has to clear it. The handler is called directly below when
    // a status is already known, which needs panDevState to be built by now.
    announcements.LogFilesStatus = [this](platform::COLORREF color, const std::string& caption) {
        panDevState->SetColor(static_cast<TColor>(color));
        panDevState->SetCaption(caption);
    };
    if (const std::optional<TDeviceStatus>& last = announcements.LastPanelStatus)
        announcements.LogFilesStatus(last->Color, last->Caption);
}

TForm5::~TForm5() {
    // Expires the workers' weak pointers before any control is destroyed.
    view_.reset();
    DeviceAnnouncements().LogFilesStatus = nullptr;
}

TSkButton* TForm5::AddButton(int top, const std::string& caption, TNotifyEvent onClick) {
    auto* button = new TSkButton(this);
    button->SetParent(this);
    button->SetBounds(232, top, 200, 28);
    button->SetCaption(caption);
    button->OnClick = std::move(onClick);
    return button;
}

void TForm5::Button9Click(TObject*) { LogListClick(view_); }

void TForm5::Button6Click(TObject*) {
    // The selection is read at the moment of the click, before any folder dialog opens. The folder
    // is asked for through the callback, and an empty optional means that the user cancelled.
    LogDownloadClick(view_, SelectedRows(), [this]() -> std::optional<std::string> {
        std::error_code error;
        // The overload with an error code does not throw. If the current folder cannot be had, the
        // path is empty and the dialog simply gets no starting folder.
        skPathDialog1->Path = std::filesystem::current_path(error).string();
        if (!skPathDialog1->Execute()) return std::nullopt;
        return skPathDialog1->Path;
    });
}

void TForm5::Button1Click(TObject*) {
    // The question is a callback, so LogClearClick decides whether and when to ask it. Anything
    // but Yes returns false.
    LogClearClick(view_, [] {
        return MessageDlg("Вы уверены что хотите стереть файлы?", TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    });
}

void TForm5::FormShow(TObject*) {
    ListView1->Columns().Items(0)->SetWidth(180);
    // The window object is reused between showings, so the figures and rows of an earlier session
    // are wiped. The connection panel is left alone because its state is still current.
    Gauge1->SetProgress(0);
    ClearList();
    Memo1->Lines()->Clear();
}

std::vector<bool> TForm5::SelectedRows() const {
    // Entry i belongs to list row i. Three rows with only the second chosen give false, true,
    // false, and an empty list gives an empty vector.
    std::vector<bool> selected;
    for (int i = 0; i < ListView1->Items().Count(); ++i) selected.push_back(ListView1->Items().Item(i)->Selected());
    return selected;
}

void TForm5::AddMemoLine(const std::string& line) { AddLogLine(*Memo1, line); }

// Two indicators are easy to mix up: this one moves the long bar above the log, while SetGauge
// moves the memory gauge at the top.
void TForm5::SetProgress(int percent) { ProgressBar1->SetPosition(percent); }

void TForm5::SetGauge(int percent) { Gauge1->SetProgress(percent); }

void TForm5::ClearList() { ListView1->Items().Clear(); }

void TForm5::AddListRow(const std::string& caption) { ListView1->Items().Add()->SetCaption(caption); }

void TForm5::RefreshGauge() { Gauge1->Refresh(); }

void TForm5::RefreshWindow() { Refresh(); }
