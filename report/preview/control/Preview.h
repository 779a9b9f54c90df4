#pragma once
// The preview control: the prepared pages of a report in rows on a grey
// background, zoomed by a factor or to the whole page or the page width,
// scrolled by the bars, the keys, the wheel and dragging, with a current
// page, text search, the report's outline in a tree and a strip of
// thumbnails beside the pages, a splitter between them and the pages.
// Whole-report operations (print, save, load, export, page settings,
// editing, clear, pages added or deleted) are here too.

#include "report/engine/CustomPreview.h"
#include "report/options/PreviewOptions.h"
#include "report/prepared/PreviewTarget.h"
#include "ui/controls/CustomEdit.h"
#include "ui/forms/CustomControl.h"

#include <functional>
#include <string>

class TButton;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSplitter;
class TTreeView;
class TrpExportFilter;
class TrpCustomPreviewPages;
class TrpPreviewWorkspace;
class TrpReport;

using TrpPageChangedEvent = std::function<void(TObject* Sender, int PageNo)>;

class TrpPreview : public TCustomControl, public TrpCustomPreview, public TrpPreviewTarget {
    DECLARE_CLASS_INFO
public:
    static constexpr double MinZoom = 0.25;
    // Five times the zoom box's largest choice: a page stays within the
    // layout's pixels and its letters within what a glyph can be drawn at.
    static constexpr double MaxZoom = 10;
    static constexpr double MinWheelZoom = 0.3;
    static constexpr double WheelZoomStep = 0.1;
    static constexpr int WheelStep = 20;
    static constexpr double ThumbnailZoom = 0.1;

    explicit TrpPreview(TComponent* owner);
    ~TrpPreview() override;

    // Shows the pages of `report` kept in `pages` (both stay the caller's);
    // none lets go of them and leaves the pages in the store. Takes the
    // report's preview options.
    void SetReport(TrpReport* report, TrpCustomPreviewPages* pages) override;
    TrpReport* Report() const { return report_; }
    TrpCustomPreviewPages* PreviewPages() const { return pages_; }
    bool UseReportHints = false;

    void Attach();
    void Lock() override;
    void Unlock() override;
    // Prepares the report again and comes back to the page shown before.
    void Reprepare();
    // A preparation into this preview: pages appear while they are made.
    void ProgressStart() override;
    void ProgressStep(int pageIndex, bool finalPass) override;
    void ProgressStop() override;

    double Zoom() const { return zoom_; }
    // Below 0.25 (or not a number) gives 0.25; the zoom mode goes back to default.
    void SetZoom(double value);
    TrpZoomMode ZoomMode() const { return zoomMode_; }
    void SetZoomMode(TrpZoomMode value);
    int PageNo() const override { return pageNo_; }
    // Kept inside 1 .. PageCount (0 without pages).
    void SetPageNo(int value);
    int PageCount() const;
    void First() { SetPageNo(1); }
    void Next() { SetPageNo(pageNo_ + 1); }
    void Prior() { SetPageNo(pageNo_ - 1); }
    void Last() { SetPageNo(PageCount()); }
    // `top` pixels (at zoom 1) below the top margin of the page.
    void GoToPosition(int page, int top);
    // One step per call whatever the delta's size: 20 pixels, or 0.1 of zoom.
    void ScrollByWheel(int delta, bool horizontal, bool zoom);
    void ShowPanelMessage(const std::string& text);
    void HidePanelMessage();
    void RelayoutPages();
    void RebuildOutline();
    void Cancel();
    void CancelIfRunning();

    bool Print();
    // With an empty name a save (open) dialog asks for one.
    void SavePrepared(const std::string& fileName = {});
    void OpenPrepared(const std::string& fileName = {});
    // Searches from the first page or the current one; F3 goes on.
    void Find(const std::string& text, bool caseSensitive, bool fromBeginning);
    void FindNext();
    // Asks for the text to find (and where to start), then finds it.
    void AskAndFind();
    // The filter writes the pages (the current one marked) in its form.
    void Export(TrpExportFilter* filter);
    // The current page's paper, orientation and margins in the page settings
    // dialog: for this page alone, or for every page of the template, which
    // is then prepared again.
    void PageSettings();
    // A copy of the current page, its objects loose on it, for the designer;
    // a changed copy takes the page's place. Without a designer nothing changes.
    void EditPage();
    // The template's pages in the designer; without one nothing happens.
    void ShowTemplate();
    void Clear();
    void AddBlankPage();
    void DeleteCurrentPage();

    bool OutlineVisible() const;
    void SetOutlineVisible(bool value);
    bool ThumbnailVisible() const;
    void SetThumbnailVisible(bool value);
    int OutlineWidth() const;
    void SetOutlineWidth(int value);
    // The outline's own menu items: every node closed, or opened.
    void CollapseOutline();
    void ExpandOutline();
    TColor BackColor() const;
    void SetBackColor(TColor value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    bool Locked() const { return locked_; }
    bool Running() const { return running_; }
    // True while the preview scrolls to a page it chose itself.
    bool SettingPage() const { return settingPage_; }
    bool SearchDone() const { return searchDone_; }

    TrpPreviewWorkspace* PageArea() const { return pageArea_; }
    TrpPreviewWorkspace* ThumbnailStrip() const { return thumbnailStrip_; }
    TTreeView* OutlineTree() const { return outlineTree_; }
    TPopupMenu* OutlineMenu() const { return outlineMenu_; }
    TSplitter* Splitter() const { return splitter_; }
    TPanel* MessagePanel() const { return messagePanel_; }

    // What the page store asks while it answers the pointer and exports
    // (PreviewTargeting): the texts go to the report's window, the short
    // hint to the page area, links move the pages, drill-downs prepare again.
    void SetStatusText(int index, const std::string& text) override;
    bool ShowsHints() const override { return UseReportHints; }
    void ShowObjectHint(const std::string& text) override;
    void HideObjectHint() override;
    void ShowPage(int pageNo, int top) override;
    int CurrentPageNo() const override { return pageNo_; }
    void RepaintPages() override;
    void PrepareAgain() override { Reprepare(); }

    TrpPageChangedEvent OnPageChanged;
    // Told when the preview's state changes what its owner window offers
    // (buttons, captions, the zoom shown).
    std::function<void()> OnStateChanged;

protected:
    void CreateParams(TCreateParams& params) override;
    void Resize() override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    void Dispatch(TMessage& message) override;

private:
    bool Buttons(TrpPreviewButton button) const;
    // None, or being made, printed or exported: a command may neither use
    // nor change them (it would run inside the message loop that work runs).
    bool PagesOutOfReach() const;
    // The store shown asks this preview (or, with `on` false, nothing more).
    void TargetStore(bool on);
    void FirePageChanged();
    void RefillWorkspace(TrpPreviewWorkspace& workspace, bool layOut);
    void OutlineClick(TObject* sender);
    // MinZoom for a value below it or not a number, MaxZoom above that.
    static double BoundedZoom(double value);
    void BuildOutlineMenu();
    void ShowFirstOutlineNode();

    TrpReport* report_ = nullptr;
    TrpCustomPreviewPages* pages_ = nullptr;
    double zoom_ = 1.0;
    TrpZoomMode zoomMode_ = TrpZoomMode::zmDefault;
    int pageNo_ = 1;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    bool locked_ = false;
    bool running_ = false;
    bool refreshing_ = false;
    bool searchDone_ = false;
    // Set while the preview moves to a page itself, so the scroll that
    // follows does not pick another page.
    bool settingPage_ = false;
    std::uint64_t refreshInterval_ = 0;

    TTreeView* outlineTree_;
    TrpPreviewWorkspace* thumbnailStrip_;
    TPopupMenu* outlineMenu_ = nullptr;
    TSplitter* splitter_;
    TrpPreviewWorkspace* pageArea_;
    TPanel* messagePanel_;
    TLabel* messageLabel_;
    TButton* cancelButton_;
};
