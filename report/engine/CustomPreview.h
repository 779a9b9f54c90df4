#pragma once
// What the report asks of a preview control and of a preview window, so the
// report reaches them without knowing the preview's classes.

#include <string>

class TCustomForm;
class TrpCustomPreviewPages;
class TrpReport;

class TrpCustomPreview {
public:
    virtual ~TrpCustomPreview() = default;
    // Shows the pages of `report` kept in `pages` and initialises itself;
    // none detaches it and leaves the pages as they are.
    virtual void SetReport(TrpReport* report, TrpCustomPreviewPages* pages) = 0;
    // A preparation into the preview: pages appear while they are made.
    virtual void ProgressStart() = 0;
    virtual void ProgressStep(int pageIndex, bool finalPass) = 0;
    virtual void ProgressStop() = 0;
    // The page the user sees, from 1; 0 without pages.
    virtual int PageNo() const = 0;

    // The report whose Preview this control is; set by that report. A control
    // being destroyed calls that report's SetPreview(nullptr) itself.
    TrpReport* PreviewOf() const { return previewOf_; }
    void SetPreviewOf(TrpReport* report) { previewOf_ = report; }

private:
    TrpReport* previewOf_ = nullptr;
};

// A preview window of the report's own, made through the maker the report
// library's start-up registers.
class TrpCustomPreviewForm {
public:
    virtual ~TrpCustomPreviewForm() = default;
    virtual TCustomForm& Form() = 0;
    virtual TrpCustomPreview& PreviewControl() = 0;
    // Attaches the window's preview to the report's pages and applies the report's options.
    virtual void ShowPages(TrpReport* report, TrpCustomPreviewPages* pages) = 0;
    virtual void SetStatusText(const std::string& text, bool hint) = 0;
    // The same, without letting pending messages run: for the pointer's
    // texts, which must not let another event in while it is answered.
    virtual void PutStatusText(const std::string& text, bool hint) = 0;
    // The window gets a task-bar button of its own.
    virtual void SetAppWindow(bool value) = 0;
};
