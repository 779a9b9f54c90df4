#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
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

constexpr int PageWidthItem = 6;
constexpr int WholePageItem = 7;
constexpr int Hundred = 100;
// The platform names no F11.
constexpr platform::WORD KeyF11 = 0x7A;

}  // namespace

void TrpPreviewForm::ShowPages(TrpReport* report, TrpCustomPreviewPages* pages) {
    preview_->SetReport(report, pages);
    ApplyOptions();
}

void TrpPreviewForm::ApplyOptions() {
    TrpReport* report = preview_->Report();
    if (!report) return;
    const TrpPreviewOptions& options = report->PreviewOptions();
    if (options.Maximized) SetWindowState(TWindowState::wsMaximized);
    preview_->SetZoom(options.Zoom);
    preview_->SetZoomMode(options.ZoomMode);
    DesignerB->SetEnabled(options.AllowEdit);
    auto has = [&](TrpPreviewButton b) { return options.Buttons.Contains(b); };
    PrintB->SetVisible(has(TrpPreviewButton::pbPrint));
    OpenB->SetVisible(has(TrpPreviewButton::pbLoad));
    SaveB->SetVisible(has(TrpPreviewButton::pbSave));
    // No export filter exists in this program, so there is nothing to export to.
    ExportB->SetVisible(false);
    PdfB->SetVisible(false);
    EmailB->SetVisible(false);
    FindB->SetVisible(has(TrpPreviewButton::pbFind));
    const bool zoom = has(TrpPreviewButton::pbZoom);
    for (TToolButton* b : {ZoomPlusB, ZoomMinusB, Sep3Place, Sep1}) b->SetVisible(zoom);
    FullScreenBtn->SetVisible(zoom && !has(TrpPreviewButton::pbNoFullScreen));
    OutlineB->SetVisible(has(TrpPreviewButton::pbOutline));
    ThumbB->SetVisible(has(TrpPreviewButton::pbOutline));
    // No page settings window and no designer exist in this program yet.
    PageSettingsB->SetVisible(false);
    DesignerB->SetVisible(false);
    Sep2->SetVisible(PageSettingsB->Visible() || DesignerB->Visible());
    const bool navigator = has(TrpPreviewButton::pbNavigator);
    for (TToolButton* b : {FirstB, PriorB, NextB, LastB, Sep4Place, Sep5}) b->SetVisible(navigator);
    ClosePlace->SetVisible(!has(TrpPreviewButton::pbNoClose));
    ToolBar->SetShowCaptions(options.ShowCaptions);
    if (!report->ReportOptions().Name.empty()) SetCaption(report->ReportOptions().Name);
    ToolBar->AlignControls();
    PlaceToolPanels();
    OutlineB->SetDown(preview_->OutlineVisible());
    ThumbB->SetDown(preview_->ThumbnailVisible());
    EnableButtons();
    PageChanged(preview_->PageNo());
}

void TrpPreviewForm::EnableButtons() {
    const bool enabled = !preview_->Running() && preview_->PageCount() > 0;
    for (TToolButton* b : {PrintB, OpenB, SaveB, ExportB, PdfB, EmailB, FindB, PageSettingsB}) {
        b->SetEnabled(enabled);
        if (b->Style() == TToolButtonStyle::tbsCheck) b->SetDown(false);
    }
    TrpReport* report = preview_->Report();
    DesignerB->SetEnabled(!preview_->Running() && report && report->PreviewOptions().AllowEdit);
    CancelB->SetCaption(rpResourceManager().Get(preview_->Running() ? "clCancel" : "clClose"));
}

void TrpPreviewForm::PageChanged(int pageNo) {
    StatusBar->Panels()->Items(0)->SetText(
        FormatString(rpResourceManager().Get("clPageOf"), {pageNo, preview_->PageCount()}));
    PageE->SetText(std::to_string(pageNo));
}

void TrpPreviewForm::SetStatusText(const std::string& text, bool hint) {
    if (!hint) StatusBar->Panels()->Items(1)->SetText(text);
    else if (!text.empty() || !StatusBar->Panels()->Items(2)->Text().empty())
        StatusBar->Panels()->Items(2)->SetText(text);
    Application->ProcessMessages();
}

void TrpPreviewForm::ShowZoom() {
    ZoomCB->SetText(std::to_string(Round(preview_->Zoom() * Hundred)) + "%");
}

void TrpPreviewForm::ZoomBoxChosen() {
    preview_->SetFocus();
    const int item = ZoomCB->ItemIndex();
    std::string text = ZoomCB->Text();
    if (item == PageWidthItem && text == ZoomCB->Items().Item(PageWidthItem)) {
        preview_->SetZoomMode(TrpZoomMode::zmPageWidth);
    } else if (item == WholePageItem && text == ZoomCB->Items().Item(WholePageItem)) {
        preview_->SetZoomMode(TrpZoomMode::zmWholePage);
    } else {
        if (auto percent = text.find('%'); percent != std::string::npos) text[percent] = ' ';
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (!text.empty()) preview_->SetZoom(rpTextToFloat(text) / Hundred);
    }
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
    if (preview_->Running()) preview_->CancelIfRunning();
    else Close();
}

bool TrpPreviewForm::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TForm::DoKeyDown(key, shift)) return true;
    switch (key) {
        case platform::VK_ESCAPE: CancelClick(); break;
        case KeyF11: ToggleFullScreen(); break;
        case platform::VK_RETURN:
            if (ActiveControl() == ZoomCB) ZoomBoxChosen();
            else if (ActiveControl() == PageE) PageEditChosen();
            else return false;
            break;
        default: return false;
    }
    key = 0;
    return true;
}

bool TrpPreviewForm::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TForm::DoMouseWheel(shift, delta, mousePos)) return true;
    preview_->ScrollByWheel(delta, false, shift.Contains(TShiftStateItem::ssCtrl));
    return true;
}
