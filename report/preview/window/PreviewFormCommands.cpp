/*
 * Carries out the preview window's commands and keeps its controls in step with the report and the
 * preview. ShowPages attaches the report and ApplyOptions then sets up the buttons, the export
 * menu and the right-button menu from its options. Later state changes come in through
 * EnableButtons, PageChanged and ShowZoom, which read the preview afresh. The map mirrors_ ties
 * tool buttons to their menu items, so that both are enabled together.
 */
#include "report/bands/Band.h"
#include "report/design/ObjectRegistry.h"
#include "report/engine/CustomEngine.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
#include "report/prepared/ExportFilter.h"
#include "report/preview/control/Preview.h"
#include "report/preview/controls/FlatComboBox.h"
#include "report/preview/window/PreviewForm.h"
#include "report/resources/Resources.h"
#include "report/utils/Conversions.h"
#include "common/TextFormatting.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/ToolBar.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/Rounding.h"
#include "ui/forms/Application.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/Input.h"

#include <algorithm>
#include <string>

namespace {

// Positions in the list that BuildToolBar fills: six percentages at 0 to 5, then these two.
constexpr int PageWidthItem = 6;
constexpr int WholePageItem = 7;
constexpr int Hundred = 100;
constexpr const char* PdfFilterClass = "TrpPDFExport";
constexpr const char* MailFilterClass = "TrpMailExport";
// The platform names no F11.
constexpr platform::WORD KeyF11 = 0x7A;

}  // namespace

void TrpPreviewForm::ShowPages(TrpReport* report, TrpCustomPreviewPages* pages) {
    // The report has to be attached first, because ApplyOptions takes it from the preview and
    // returns at once when there is none.
    preview_->SetReport(report, pages);
    ApplyOptions();
}

void TrpPreviewForm::ApplyOptions() {
    TrpReport* report = preview_->Report();
    if (!report) return;
    const TrpPreviewOptions& options = report->PreviewOptions();
    // The option only maximises; when it is off, the window state stays as it is.
    if (options.Maximized) SetWindowState(TWindowState::wsMaximized);
    preview_->SetZoom(options.Zoom);
    preview_->SetZoomMode(options.ZoomMode);
    DesignerB->SetEnabled(options.AllowEdit);
    auto has = [&](TrpPreviewButton b) { return options.Buttons.Contains(b); };
    PrintB->SetVisible(has(TrpPreviewButton::pbPrint));
    OpenB->SetVisible(has(TrpPreviewButton::pbLoad));
    SaveB->SetVisible(has(TrpPreviewButton::pbSave));
    ExportB->SetVisible(has(TrpPreviewButton::pbExport));
    // Both start hidden; BuildExportMenu shows them if their filter is registered and the quick
    // export option is set.
    PdfB->SetVisible(false);
    EmailB->SetVisible(false);
    FindB->SetVisible(has(TrpPreviewButton::pbFind));
    const bool zoom = has(TrpPreviewButton::pbZoom);
    // Sep3Place stands for the zoom box, whose panel takes its visibility from it in
    // PlaceToolPanels. Sep4Place and ClosePlace below do the same for the page edit and the close
    // button.
    for (TToolButton* b : {ZoomPlusB, ZoomMinusB, Sep3Place, Sep1}) b->SetVisible(zoom);
    FullScreenBtn->SetVisible(zoom && !has(TrpPreviewButton::pbNoFullScreen));
    OutlineB->SetVisible(has(TrpPreviewButton::pbOutline));
    ThumbB->SetVisible(has(TrpPreviewButton::pbOutline));
    PageSettingsB->SetVisible(has(TrpPreviewButton::pbPageSetup));
    DesignerB->SetVisible(has(TrpPreviewButton::pbEdit));
    Sep2->SetVisible(PageSettingsB->Visible() || DesignerB->Visible());
    const bool navigator = has(TrpPreviewButton::pbNavigator);
    for (TToolButton* b : {FirstB, PriorB, NextB, LastB, Sep4Place, Sep5}) b->SetVisible(navigator);
    ClosePlace->SetVisible(!has(TrpPreviewButton::pbNoClose));
    ToolBar->SetShowCaptions(options.ShowCaptions);
    // The order from here on matters. The export menu decides whether ExportB, PdfB and EmailB
    // show, so it comes before the alignment. The panels copy aligned positions. The mirror skips
    // hidden buttons and copies the finished export menu, and EnableButtons needs the mirrored
    // items.
    BuildExportMenu();
    if (!report->ReportOptions().Name.empty()) SetCaption(report->ReportOptions().Name);
    ToolBar->AlignControls();
    PlaceToolPanels();
    MirrorToolBar();
    OutlineB->SetDown(preview_->OutlineVisible());
    ThumbB->SetDown(preview_->ThumbnailVisible());
    EnableButtons();
    PageChanged(preview_->PageNo());
}

void TrpPreviewForm::BuildExportMenu() {
    ExportPopup->Items()->Clear();
    PdfFilter = EmailFilter = nullptr;
    // The report is not tested here: ApplyOptions, the caller, has already returned if it is null.
    const TrpPreviewButtons& buttons = preview_->Report()->PreviewOptions().Buttons;
    TrpExportFilterCollection& filters = rpFilterRegistry();
    for (int i = 0; i < filters.Count(); ++i) {
        TObject* object = filters.Items(i)->Filter;
        auto* filter = dynamic_cast<TrpExportFilter*>(object);
        if (!filter) continue;
        auto* item = new TMenuItem(this);
        item->SetCaption(filter->Description() + "...");
        item->SetTag(i);
        // The handler keeps the bare filter pointer, so a filter must live as long as the menu
        // built from it.
        item->OnClick = [this, filter](TObject*) {
            preview_->Export(filter);
            SetEnabled(true);
        };
        ExportPopup->Items()->Add(item);
        const bool quick = buttons.Contains(TrpPreviewButton::pbExportQuick);
        // Known by class name, so this code needs no header of the filter itself. If several
        // match, the last one is kept.
        if (object->ClassName() == PdfFilterClass) {
            PdfFilter = filter;
            PdfB->SetVisible(quick);
        }
        // Without e-mail only the button goes; the filter's menu item above has already been
        // added.
        if (object->ClassName() == MailFilterClass && !buttons.Contains(TrpPreviewButton::pbNoEmail)) {
            EmailFilter = filter;
            EmailB->SetVisible(quick);
        }
    }
    // Nothing to export to: no button.
    if (ExportPopup->Items()->Count() == 0) ExportB->SetVisible(false);
}

void TrpPreviewForm::MirrorToolBar() {
    // The map holds what the last call added and not the drill-down items of BuildMenus, so
    // applying options again does not double the menu.
    for (auto& mirror : mirrors_) delete mirror.second;
    mirrors_.clear();
    int separators = 0;
    // Ends at the second separator counted. In the order BuildToolBar makes the buttons, Sep1 is
    // the first and becomes a line, Sep3Place is skipped without counting, and Sep2 ends the loop.
    // The zoom buttons and full screen are mirrored; outline, page settings and navigation are
    // not.
    for (int i = 0; i < ToolBar->ButtonCount() && separators < 2; ++i) {
        TToolButton* b = ToolBar->Buttons(i);
        // The places the zoom box, the page edit and the close button lie over.
        if (b == Sep3Place || b == Sep4Place || b == ClosePlace) continue;
        if (b->Style() == TToolButtonStyle::tbsSeparator) {
            if (++separators == 1) {
                auto* line = new TMenuItem(this);
                line->SetCaption("-");
                RightMenu->Items()->Add(line);
                mirrors_[b] = line;
            }
            continue;
        }
        // The hint becomes the item's caption, so a button without one has nothing to show.
        if (b->Style() == TToolButtonStyle::tbsCheck || !b->Visible() || b->Hint().empty()) continue;
        auto* item = new TMenuItem(this);
        item->SetCaption(b->Hint());
        item->SetImageIndex(b->ImageIndex());
        // Goes through the button, so the action is defined in one place.
        if (b->OnClick) item->OnClick = [b](TObject*) { b->Click(); };
        if (TPopupMenu* dropdown = b->DropdownMenu())
            for (int k = 0; k < dropdown->Items()->Count(); ++k) {
                TMenuItem* source = dropdown->Items()->Items(k);
                auto* sub = new TMenuItem(this);
                sub->SetCaption(source->Caption());
                sub->SetTag(source->Tag());
                // Holds a pointer to the export menu's item. Rebuilding that menu therefore calls
                // for a new mirror, as ApplyOptions does.
                sub->OnClick = [source](TObject*) { source->Click(); };
                item->Add(sub);
            }
        RightMenu->Items()->Add(item);
        mirrors_[b] = item;
    }
}

// Null for a button that got no item, such as a hidden one; callers have to test for it.
TMenuItem* TrpPreviewForm::MirrorOf(TToolButton* button) const {
    auto found = mirrors_.find(button);
    return found == mirrors_.end() ? nullptr : found->second;
}

void TrpPreviewForm::EnableButtons() {
    const bool running = preview_->Running();
    const bool enabled = !running && preview_->PageCount() > 0;
    TrpReport* report = preview_->Report();
    auto enable = [this](TToolButton* b, bool value) {
        b->SetEnabled(value);
        if (b->Style() == TToolButtonStyle::tbsCheck) b->SetDown(false);
        if (TMenuItem* item = MirrorOf(b)) item->SetEnabled(value);
    };
    for (TToolButton* b : {PrintB, OpenB, SaveB, ExportB, PdfB, EmailB, FindB, PageSettingsB}) enable(b, enabled);
    // Depends on the option and not on the page count, so a report without pages can still be
    // edited.
    enable(DesignerB, !running && report && report->PreviewOptions().AllowEdit);
    bool drillDown = false;
    if (report)
        for (TrpComponent* object : report->AllObjects())
            if (auto* group = dynamic_cast<TrpGroupHeader*>(object); group && group->DrillDown) drillDown = true;
    for (TMenuItem* item : {ExpandMI, CollapseMI, N1}) item->SetVisible(!running && drillDown);
    // The caption follows what CancelClick will do in this state.
    CancelB->SetCaption(rpResourceManager().Get(running ? "clCancel" : "clClose"));
}

void TrpPreviewForm::FoldDrillDown(bool expand) {
    TrpReport* report = preview_->Report();
    if (!report) return;
    preview_->Lock();
    for (TrpComponent* object : report->AllObjects())
        if (auto* group = dynamic_cast<TrpGroupHeader*>(object); group && group->DrillDown)
            group->ExpandDrillDown = expand;
    // Emptied before the pages are made again, so that nothing held from before mixes with the new
    // setting of the groups.
    report->DrillState().Clear();
    preview_->Reprepare();
    // Folding can take away the place that was on view, so the preview goes back to the start.
    if (!expand) preview_->GoToPosition(1, 0);
}

void TrpPreviewForm::PageChanged(int pageNo) {
    const TrpReport* report = preview_->Report();
    const TrpCustomEngine* engine = report ? report->Engine() : nullptr;
    // In a pass before the final one the total is not settled, so the panel shows just the count
    // of pages so far instead of "page of total".
    const bool firstPass = preview_->Running() && engine && engine->Running() && !engine->FinalPass();
    StatusBar->Panels()->Items(0)->SetText(
        firstPass ? rpResourceManager().Get("clFirstPass") + " " + std::to_string(preview_->PageCount())
                  : FormatString(rpResourceManager().Get("clPageOf"), {pageNo, preview_->PageCount()}));
    PageE->SetText(std::to_string(pageNo));
}

void TrpPreviewForm::SetStatusText(const std::string& text, bool hint) {
    PutStatusText(text, hint);
    // Handling waiting messages lets the text appear during long work, but other handlers can run
    // inside this call. PutStatusText sets the text without that.
    Application->ProcessMessages();
}

void TrpPreviewForm::PutStatusText(const std::string& text, bool hint) {
    if (!hint) StatusBar->Panels()->Items(1)->SetText(text);
    else if (!text.empty() || !StatusBar->Panels()->Items(2)->Text().empty())
        StatusBar->Panels()->Items(2)->SetText(text);
}

void TrpPreviewForm::ShowZoom() {
    // A zoom of 1.5 gives "150%". ZoomBoxChosen parses this same form.
    ZoomCB->SetText(std::to_string(Round(preview_->Zoom() * Hundred)) + "%");
}

void TrpPreviewForm::ZoomBoxChosen() {
    preview_->SetFocus();
    const int item = ZoomCB->ItemIndex();
    std::string text = ZoomCB->Text();
    // The text is compared too, because the index alone does not tell whether the user has typed
    // something else since picking the item.
    if (item == PageWidthItem && text == ZoomCB->Items().Item(PageWidthItem)) {
        preview_->SetZoomMode(TrpZoomMode::zmPageWidth);
    } else if (item == WholePageItem && text == ZoomCB->Items().Item(WholePageItem)) {
        preview_->SetZoomMode(TrpZoomMode::zmWholePage);
    } else {
        // "150 %" loses the sign and the spaces, leaving "150", which gives 1.5. An empty text
        // leaves the zoom alone.
        if (auto percent = text.find('%'); percent != std::string::npos) text[percent] = ' ';
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (!text.empty()) preview_->SetZoom(rpTextToFloat(text) / Hundred);
    }
    // Puts the zoom in force back into the box, also after a mode was picked or the text was
    // empty.
    ShowZoom();
}

void TrpPreviewForm::PageEditChosen() {
    preview_->SetPageNo(StrToInt(PageE->Text()));
    preview_->SetFocus();
}

void TrpPreviewForm::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        StatusBar->SetVisible(false);
        ToolBar->SetVisible(false);
        // Saved before the two calls below change them; afterwards they would read as borderless
        // and maximised, and leaving full screen would restore just that.
        savedBorder_ = BorderStyle();
        savedState_ = WindowState();
        SetBorderStyle(TFormBorderStyle::bsNone);
        SetWindowState(TWindowState::wsMaximized);
    } else {
        SetWindowState(savedState_);
        SetBorderStyle(savedBorder_);
        StatusBar->SetVisible(true);
        ToolBar->SetVisible(true);
    }
}

void TrpPreviewForm::CancelClick() {
    // While pages are being made the first click or Escape only cancels; closing would be refused
    // by OnCloseQuery anyway.
    if (preview_->Running()) preview_->CancelIfRunning();
    else Close();
}

bool TrpPreviewForm::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TForm::DoKeyDown(key, shift)) return true;
    switch (key) {
        case platform::VK_ESCAPE: CancelClick(); break;
        case KeyF11: ToggleFullScreen(); break;
        case platform::VK_F1: rpResourceManager().Help(ClassName()); break;
        case platform::VK_RETURN:
            // Enter counts only in the zoom box or the page edit. Elsewhere the key is left as it
            // is and reported as not handled.
            if (ActiveControl() == ZoomCB) ZoomBoxChosen();
            else if (ActiveControl() == PageE) PageEditChosen();
            else return false;
            break;
        default: return false;
    }
    // A zero key tells the framework that it has been used up.
    key = 0;
    return true;
}

bool TrpPreviewForm::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TForm::DoMouseWheel(shift, delta, mousePos)) return true;
    // With Ctrl held, the flag is passed on and the preview decides what the wheel does. The wheel
    // is reported as handled in either case.
    preview_->ScrollByWheel(delta, false, shift.Contains(TShiftStateItem::ssCtrl));
    return true;
}
