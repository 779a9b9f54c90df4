/*
 * Builds the preview window and connects its buttons, menus and events to the preview control,
 * which does the actual work. The constructor makes the status bar, the tool bar, the preview and
 * the menus in that order, then names them. The zoom box, the page edit and the close button are
 * not tool buttons: separators reserve their room in the tool bar, and PlaceToolPanels lays the
 * real controls over them after each resize.
 */
#include "report/preview/window/PreviewForm.h"
#include "ui/core/PublishedProperties.h"

#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
#include "report/preview/control/Preview.h"
#include "report/preview/controls/FlatComboBox.h"
#include "report/preview/controls/TBPanel.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/resources/Resources.h"
#include "report/utils/Conversions.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/ToolBar.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int ToolButtonHeight = 23;
// The panel widths are used twice, for the separator that reserves the room and for the panel laid
// over it, so the two agree.
constexpr int ZoomPanelWidth = 56;
constexpr int PagePanelWidth = 47;
constexpr int SpacingPanelWidth = 35;
constexpr int SeparatorWidth = 8;
constexpr int ZoomBoxWidth = 49;
constexpr int ZoomListWidth = 100;
constexpr int CloseWidth = 68;
constexpr int StatusPageWidth = 200;
constexpr int StatusOtherWidth = 50;
constexpr double ButtonZoomStep = 0.25;
// The order counts: these six take indexes 0 to 5, and the page width and whole page entries added
// after them take 6 and 7, by which ZoomBoxChosen knows them. A percentage added here shifts both.
constexpr const char* ZoomItems[] = {"25%", "50%", "75%", "100%", "150%", "200%"};

std::string Res(const char* name) { return rpResourceManager().Get(name); }

}  // namespace

const TClassInfo& TrpPreviewForm::StaticClass() {
    static const TClassInfo info = TPublished<TrpPreviewForm>("TrpPreviewForm", TForm::StaticClass()).Build();
    return info;
}

TrpPreviewForm::TrpPreviewForm(TComponent* owner) : TForm(owner) {
    SetCaption(Res("100"));
    SetClientSize(StartClientWidth, StartClientHeight);
    SetPosition(TPosition::poScreenCenter);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    KeyPreview = true;
    SetShowHint(true);

    StatusBar = new TStatusBar(this);
    StatusBar->SetParent(this);
    StatusBar->SetAlign(TAlign::alBottom);
    // Page number, status text and hint. The last two get their real width in Resize, which reads
    // these panels and so needs them made before the tool bar is complete.
    for (int width : {StatusPageWidth, StatusOtherWidth, StatusOtherWidth}) StatusBar->Panels()->Add()->SetWidth(width);

    // The button handlers built here use preview_, which is still null. They capture the form and
    // read the pointer when clicked, by which time it is set.
    BuildToolBar();

    preview_ = new TrpPreview(this);
    preview_->SetParent(this);
    preview_->SetAlign(TAlign::alClient);
    preview_->SetBorderStyle(TBorderStyle::bsNone);
    preview_->OnPageChanged = [this](TObject*, int pageNo) { PageChanged(pageNo); };
    // A double click only leaves full screen, where the tool bar and its button are hidden; it
    // does not enter it.
    preview_->OnDblClick = [this](TObject*) {
        if (fullScreen_) ToggleFullScreen();
    };
    preview_->OnStateChanged = [this] {
        ShowZoom();
        EnableButtons();
    };
    // A preparation running into the window, or a print or an export of its
    // pages, keeps it open: it would be freed under them.
    OnCloseQuery = [this](TObject*, bool& canClose) {
        // There may be no report attached; then only a running preview holds the window open.
        const TrpReport* report = preview_->Report();
        canClose = !preview_->Running() && !(report && report->Busy());
    };
    // The pages take the keys once the window shows.
    OnActivate = [this](TObject*) {
        // Only when no control is active, so that coming back to the window does not take the
        // focus from the zoom box or the page edit.
        if (!ActiveControl() && preview_->CanFocus()) preview_->SetFocus();
    };
    // BuildMenus attaches the export menu to ExportB, so the tool bar has to exist. NameComponents
    // goes last because it reads the pointers the earlier steps fill.
    BuildMenus();
    NameComponents();
}

TrpPreviewForm::~TrpPreviewForm() = default;

// By these names scripts and form data find them. They are named as a
// window read from form data is: a caption does not follow the name.
void TrpPreviewForm::NameComponents() {
    const std::pair<TComponent*, const char*> names[] = {
        {ToolBar, "ToolBar"}, {OpenB, "OpenB"}, {SaveB, "SaveB"}, {PrintB, "PrintB"}, {ExportB, "ExportB"},
        {FindB, "FindB"}, {PageSettingsB, "PageSettingsB"}, {Sep3, "Sep3"}, {ZoomCB, "ZoomCB"}, {Sep1, "Sep1"},
        {Sep2, "Sep2"}, {FirstB, "FirstB"}, {PriorB, "PriorB"}, {Sep4, "Sep4"}, {PageE, "PageE"}, {NextB, "NextB"},
        {LastB, "LastB"}, {StatusBar, "StatusBar"}, {ZoomMinusB, "ZoomMinusB"}, {Sep5, "Sep5"},
        {ZoomPlusB, "ZoomPlusB"}, {DesignerB, "DesignerB"}, {frTBPanel1, "frTBPanel1"}, {CancelB, "CancelB"},
        {ExportPopup, "ExportPopup"}, {HiddenMenu, "HiddenMenu"}, {Showtemplate1, "Showtemplate1"},
        {RightMenu, "RightMenu"}, {FullScreenBtn, "FullScreenBtn"}, {EmailB, "EmailB"}, {PdfB, "PdfB"},
        {OutlineB, "OutlineB"}, {ThumbB, "ThumbB"}, {N1, "N1"}, {ExpandMI, "ExpandMI"}, {CollapseMI, "CollapseMI"}};
    for (const auto& named : names) {
        TComponent* component = named.first;
        // The loading state keeps the caption from following the name. The guard ends it at the
        // close of each round, also when SetName throws.
        component->SetComponentStateItem(TComponentStateItem::csLoading, true);
        ScopeExit loaded([component] { component->SetComponentStateItem(TComponentStateItem::csLoading, false); });
        component->SetName(named.second);
    }
}

TrpCustomPreview& TrpPreviewForm::PreviewControl() { return *preview_; }

void TrpPreviewForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    if (appWindow_) params.ExStyle |= platform::WS_EX_APPWINDOW;
}

// An empty action leaves OnClick unset. ExportB needs that for its menu, and MirrorToolBar tests
// it before giving the mirrored item a click.
TToolButton* TrpPreviewForm::AddButton(int imageIndex, const std::string& caption, const std::string& hint,
                                       std::function<void()> action) {
    auto* button = new TToolButton(this);
    button->SetParent(ToolBar);
    button->SetImageIndex(imageIndex);
    button->SetCaption(caption);
    button->SetHint(hint);
    if (action) button->OnClick = [action = std::move(action)](TObject*) { action(); };
    return button;
}

// Serves both as a gap and as a placeholder for a control laid over it. MirrorToolBar counts
// separators to find where to stop, so another one among the first buttons changes the
// right-button menu.
TToolButton* TrpPreviewForm::AddSpace(int width) {
    auto* space = new TToolButton(this);
    space->SetParent(ToolBar);
    space->SetStyle(TToolButtonStyle::tbsSeparator);
    space->SetWidth(width);
    return space;
}

void TrpPreviewForm::BuildToolBar() {
    ToolBar = new TToolBar(this);
    ToolBar->SetParent(this);
    ToolBar->SetAlign(TAlign::alTop);
    ToolBar->SetFlat(true);
    ToolBar->SetWrapable(false);
    ToolBar->SetButtonHeight(ToolButtonHeight);
    ToolBar->SetHeight(ToolButtonHeight + 6);
    ToolBar->SetImages(&rpResourceManager().PreviewIcons());

    PrintB = AddButton(2, Res("101"), Res("102"), [this] {
        preview_->Print();
        SetEnabled(true);
    });
    OpenB = AddButton(0, Res("103"), Res("104"), [this] {
        // The name is read after the call, since opening may have changed the report's options. A
        // report without a name gets the standard caption.
        preview_->OpenPrepared();
        TrpReport* report = preview_->Report();
        std::string name = report ? report->ReportOptions().Name : std::string();
        SetCaption(name.empty() ? Res("100") : name);
    });
    SaveB = AddButton(1, Res("105"), Res("106"), [this] { preview_->SavePrepared(); });
    // Without a click of its own the whole button drops the filters' menu down.
    ExportB = AddButton(3, Res("107"), Res("108"), nullptr);
    ExportB->SetStyle(TToolButtonStyle::tbsDropDown);
    PdfB = AddButton(24, "PdfB", Res("151"), [this] {
        // The filter stays null until BuildExportMenu finds one in the registry; until then a
        // click does nothing.
        if (PdfFilter) preview_->Export(PdfFilter);
    });
    EmailB = AddButton(23, "EmailB", Res("152"), [this] {
        if (EmailFilter) preview_->Export(EmailFilter);
    });
    FindB = AddButton(4, Res("109"), Res("110"), [this] { preview_->AskAndFind(); });
    Sep1 = AddSpace(SeparatorWidth);
    // The zoom is a factor, not a percentage: from 1.0 one click gives 1.25, shown as 125%.
    ZoomPlusB = AddButton(15, Res("124"), Res("125"), [this] { preview_->SetZoom(preview_->Zoom() + ButtonZoomStep); });
    Sep3Place = AddSpace(ZoomPanelWidth);
    ZoomMinusB = AddButton(16, Res("126"), Res("127"), [this] { preview_->SetZoom(preview_->Zoom() - ButtonZoomStep); });
    FullScreenBtn = AddButton(22, "F", Res("150"), [this] { ToggleFullScreen(); });
    Sep2 = AddSpace(SeparatorWidth);
    OutlineB = AddButton(12, Res("128"), Res("129"), [this] { preview_->SetOutlineVisible(OutlineB->Down()); });
    ThumbB = AddButton(5, Res("130"), Res("131"), [this] { preview_->SetThumbnailVisible(ThumbB->Down()); });
    // Grouped check buttons release each other, so the outline and the thumbnails are not both
    // down; AllowAllUp lets a second click release the one that is down. The click handlers read
    // Down for the new state.
    for (TToolButton* check : {OutlineB, ThumbB}) {
        check->SetStyle(TToolButtonStyle::tbsCheck);
        check->Grouped = true;
        check->AllowAllUp = true;
    }
    PageSettingsB = AddButton(7, Res("120"), Res("121"), [this] { preview_->PageSettings(); });
    DesignerB = AddButton(21, Res("132"), Res("133"), [this] { preview_->EditPage(); });
    // A left click edits the page; the right button goes to the menu holding the template command.
    DesignerB->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        DesignerMouseDown(button);
    };
    Sep5 = AddSpace(SeparatorWidth);
    FirstB = AddButton(8, Res("134"), Res("135"), [this] { preview_->First(); });
    PriorB = AddButton(9, Res("136"), Res("137"), [this] { preview_->Prior(); });
    Sep4Place = AddSpace(PagePanelWidth);
    NextB = AddButton(10, Res("138"), Res("139"), [this] { preview_->Next(); });
    LastB = AddButton(11, Res("140"), Res("141"), [this] { preview_->Last(); });
    AddSpace(SpacingPanelWidth);
    ClosePlace = AddSpace(CloseWidth);

    auto toolPanel = [this](int width) {
        auto* panel = new TrpTBPanel(this);
        panel->SetParent(ToolBar);
        // Must follow SetParent, which picks an alignment of its own. Without one, the bounds
        // given by PlaceToolPanels hold.
        panel->SetAlign(TAlign::alNone);
        panel->SetWidth(width);
        return panel;
    };
    Sep3 = toolPanel(ZoomPanelWidth);
    ZoomCB = new TrpComboBox(this);
    ZoomCB->SetParent(Sep3);
    // From 2 to 51, inside the 56 of the panel.
    ZoomCB->SetBounds(2, 1, ZoomBoxWidth, ZoomCB->Height());
    ZoomCB->ListWidth = ZoomListWidth;
    ZoomCB->SetHint(Res("119"));
    for (const char* item : ZoomItems) ZoomCB->AddItem(item);
    ZoomCB->AddItem(Res("zmPageWidth"));
    ZoomCB->AddItem(Res("zmWholePage"));
    ZoomCB->SetText("100%");
    ZoomCB->OnSelect = [this](TObject*) { ZoomBoxChosen(); };

    Sep4 = toolPanel(PagePanelWidth);
    PageE = new TEdit(this);
    PageE->SetParent(Sep4);
    PageE->SetBorderStyle(TBorderStyle::bsNone);
    // The edit has no border, so it is set lower and made 4 less high than the zoom box to line up
    // with its text.
    PageE->SetBounds(2, 4, PagePanelWidth - 4, ZoomCB->Height() - 4);
    PageE->SetNumbersOnly(true);
    PageE->SetHint(Res("142"));
    PageE->SetText("1");

    frTBPanel1 = toolPanel(SpacingPanelWidth);
    // Made last: Resize and PlaceToolPanels take a non-null CancelB as the sign that the panels
    // and their places exist. Anything they come to use has to be created before this line.
    CancelB = new TSpeedButton(this);
    CancelB->SetParent(ToolBar);
    CancelB->SetFlat(true);
    CancelB->SetCaption(Res("clClose"));
    CancelB->OnClick = [this](TObject*) { CancelClick(); };
}

void TrpPreviewForm::BuildMenus() {
    // Left empty here; BuildExportMenu fills it when the report's options are applied.
    ExportPopup = new TPopupMenu(this);
    ExportB->SetDropdownMenu(ExportPopup);
    HiddenMenu = new TPopupMenu(this);
    Showtemplate1 = new TMenuItem(this);
    Showtemplate1->SetCaption("Show template");
    Showtemplate1->OnClick = [this](TObject*) { preview_->ShowTemplate(); };
    HiddenMenu->Items()->Add(Showtemplate1);

    RightMenu = new TPopupMenu(this);
    RightMenu->SetImages(&rpResourceManager().PreviewIcons());
    CollapseMI = new TMenuItem(this);
    CollapseMI->SetCaption(Res("601"));
    CollapseMI->SetImageIndex(13);
    CollapseMI->OnClick = [this](TObject*) { FoldDrillDown(false); };
    ExpandMI = new TMenuItem(this);
    ExpandMI->SetCaption(Res("600"));
    ExpandMI->SetImageIndex(14);
    ExpandMI->OnClick = [this](TObject*) { FoldDrillDown(true); };
    N1 = new TMenuItem(this);
    N1->SetCaption("-");
    // Hidden until EnableButtons finds a drill-down group in the report. MirrorToolBar appends its
    // own items after these three.
    for (TMenuItem* item : {CollapseMI, ExpandMI, N1}) {
        item->SetVisible(false);
        RightMenu->Items()->Add(item);
    }
    SetPopupMenu(RightMenu);
}

void TrpPreviewForm::DesignerMouseDown(TMouseButton button) {
    if (button != TMouseButton::mbRight || !DesignerB->Enabled()) return;
    // The menu is placed in screen coordinates, so the button's top left corner is converted
    // first.
    const TPoint corner = DesignerB->ClientToScreen({0, 0});
    HiddenMenu->PopupComponent = DesignerB;
    HiddenMenu->Popup(corner.X, corner.Y);
}

// Copies both bounds and visibility from the placeholders, so code that hides the zoom box or the
// close button has to hide its placeholder, not the control. The tool bar must already be aligned,
// or old positions are copied.
void TrpPreviewForm::PlaceToolPanels() {
    if (!CancelB) return;
    auto over = [](TControl* control, TToolButton* place) {
        control->SetBounds(place->Left(), place->Top(), place->Width(), place->Height());
        control->SetVisible(place->Visible());
    };
    over(Sep3, Sep3Place);
    over(Sep4, Sep4Place);
    over(CancelB, ClosePlace);
    frTBPanel1->SetVisible(false);
}

void TrpPreviewForm::Resize() {
    TForm::Resize();
    // The base class may resize the window while the constructor is still running, before the
    // controls used below are made.
    if (!CancelB) return;
    // Shares what the page panel leaves: a width of 803 less 200 is 603, half of it 301.5, rounded
    // to 302 for each panel.
    int half = static_cast<int>(Round((ClientWidth() - StatusBar->Panels()->Items(0)->Width()) / 2.0));
    StatusBar->Panels()->Items(1)->SetWidth(half);
    StatusBar->Panels()->Items(2)->SetWidth(half);
    PlaceToolPanels();
}

void TrpPreviewForm::Dispatch(TMessage& message) {
    // The low four bits of a system command are the system's own.
    constexpr platform::WPARAM kSystemCommandMask = 0xFFF0;
    // The message still goes on to the base class after the application is restored.
    if (message.Msg == platform::WM_ACTIVATEAPP && Application->Minimized()) {
        Application->Restore();
        platform::SetActiveWindow(Handle());
    } else if (message.Msg == platform::WM_SYSCOMMAND &&
               (message.WParam & kSystemCommandMask) == platform::SC_MINIMIZE) {
        TrpReport* report = preview_->Report();
        // Returning here keeps the base class from minimising this window by itself. An MDI child,
        // a window that is not modal or one without a report takes the normal way.
        if (report && !report->PreviewOptions().MDIChild && report->PreviewOptions().Modal) {
            Application->Minimize();
            return;
        }
    }
    TForm::Dispatch(message);
}
