#pragma once
// The scrolling area of the preview that holds the prepared pages: laid out
// in rows on a grey background, the current page framed, dragged with the
// mouse, the pointer handed to the page store, and the pages' text searched.
// The preview has two: its page area and its thumbnail strip.

#include "report/preview/controls/ScrollWin.h"
#include "report/preview/workspace/PageList.h"

#include <cstdint>
#include <memory>

class TrpCustomPreviewPages;
class TrpPreview;
class TrpRecordedPage;

class TrpPreviewWorkspace : public TrpScrollWin {
    DECLARE_CLASS_INFO
public:
    static constexpr TColor DefaultBackColor = 8421504;
    static constexpr TColor DefaultActiveFrameColor = 8405024;
    // Left and right of the rows: the margin and the vertical bar's room.
    static constexpr int RowMargin = 26;
    static constexpr int PagePixelScroll = 300;
    static constexpr int LinePixelScroll = 8;

    explicit TrpPreviewWorkspace(TComponent* owner);
    ~TrpPreviewWorkspace() override;

    TrpPageList& PageList() { return pageList_; }
    TColor BackColor = DefaultBackColor;
    TColor FrameColor = 0;
    TColor ActiveFrameColor = DefaultActiveFrameColor;
    double Zoom = 1.0;
    TrpCustomPreviewPages* PreviewPages = nullptr;
    TrpPreview* Preview = nullptr;
    // The preview's current page, 1-based.
    int PageNo = 1;
    bool ThumbnailMode = false;
    bool Locked = false;
    // Pages mirrored left to right.
    bool RightToLeft = false;
    // Where the next search goes on.
    int SearchPage = 0;
    // The preview's OnMouseDown, called with the workspace as sender.
    TMouseEvent OnPreviewMouseDown;

    // The scroll position the window contents show now.
    TPoint ScrollOffset() const { return scrollOffset_; }
    void AddPage(int width, int height) { pageList_.AppendPage(width, height, Zoom); }
    void ClearPages() { pageList_.Clear(); }
    // Rows as wide as the client area leaves room for.
    void LayOut();
    // Scroll ranges from the laid-out pages.
    void SetVirtualSize();
    // The page's top 10 pixels below the window's top, unless the page was
    // made current from this workspace.
    void ScrollToPage(int pageNo);
    // `top` pixels below the page's top margin (at zoom 1), or the page's top for 0.
    void ScrollToOffset(int pageNo, int top);
    // The search continues from SearchPage; "Text not found" when nothing is left.
    void SearchText();
    void ForgetSearchPage();
    // Page rectangle in window pixels (scroll offset applied).
    TRect PageRectOnScreen(int index) const;
    void PaintPages(TCanvas& canvas, bool framesOnly);
    void DrawPageItem(TCanvas& canvas, int index, const TRect& r);

protected:
    void ScrollXChanged() override;
    void ScrollYChanged() override;
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;

private:
    bool Inactive() const;
    void MakeCurrentFromHere(int pageNo);
    void PointerToStore(int x, int y, bool click, bool doubleClick, TMouseButton button, TShiftState shift);

    TrpPageList pageList_;
    TPoint scrollOffset_{0, 0};
    bool dragging_ = false;
    TPoint lastPoint_{0, 0};
    bool noScroll_ = false;
    std::unique_ptr<TrpRecordedPage> searchRecord_;
    std::uint64_t lastRelease_ = 0;
};
