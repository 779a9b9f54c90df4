#pragma once
// Tabs: the tab control (a row of tabs over a framed area; the program
// reads TabIndex) and the page control, whose tabs are its tab sheets and
// which shows the sheet of the chosen tab. A click on a tab, the arrow keys
// on a focused control and Ctrl+Tab (Ctrl+Shift+Tab) anywhere inside change
// the tab; OnChanging may refuse, OnChange follows. Setting TabIndex or
// ActivePage from code runs neither. Tabs on the left or right read from
// bottom to top (top to bottom); a row of tabs wider than the control
// scrolls with an up-down at its end.

#include "ui/core/StringList.h"
#include "ui/forms/CustomControl.h"
#include "ui/graphics/ImageList.h"
#include "ui/graphics/MeasureCanvas.h"

enum class TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
// Tabs, or a row of buttons (raised, or flat until chosen) with no frame below.
enum class TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TCustomTabControl;
class TUpDown;
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TDrawTabEvent = std::function<void(TCustomTabControl* Control, int TabIndex, const TRect& Rect, bool Active)>;

class TCustomTabControl : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TCustomTabControl(TComponent* owner);

    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int value);
    int TabCount() const { return static_cast<int>(TabCaptions().size()); }
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value);
    // 0: as high as the text needs, as wide as each caption.
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int value);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int value);
    bool OwnerDraw = false;
    // Tabs that do not fit wrap into more rows; the chosen tab's row lies next to the pages.
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    int RowCount() const;
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle value);
    // Pictures shown before the captions, the tab's own index into the list
    // (a page control's sheets name theirs).
    TCustomImageList* Images() const { return imagesLink_.Sender; }
    void SetImages(TCustomImageList* images);
    virtual int TabImageIndex(int index) const { return index; }

    // In client coordinates; tabs scrolled out of the row lie before its start.
    TRect TabRect(int index) const;
    // The first tab the row shows.
    int FirstVisibleTab() const { return firstTab_; }
    void SetFirstVisibleTab(int index);
    // The row's up-down while the tabs do not fit, else none.
    TUpDown* Scroller() const { return scroller_; }
    int IndexOfTabAt(int x, int y) const;
    // Inside the frame below (above) the tabs: where the pages and aligned children go.
    TRect DisplayRect() const;
    TRect ClientRect() const override { return DisplayRect(); }

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;

    void Dispatch(TMessage& message) override;

protected:
    virtual std::vector<std::string> TabCaptions() const = 0;
    virtual bool CanChange();
    virtual void Change();
    // The parent window hears of a choice the user made (WM_NOTIFY, TCN_SELCHANGE).
    void NotifySelectionChanged();
    virtual void DrawTab(int index, const TRect& rect, bool active);
    // What the user chose: asked of CanChange, then made and told. False when refused.
    virtual bool UserSelect(int index);
    void CreateParams(TCreateParams& params) override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint() override;
    void Resize() override;
    void CreateHandle() override;
    // The tabs' captions or count changed.
    void TabsChanged();
    // Scrolls the row until the tab shows whole (or first).
    void MakeTabVisible(int index);

    int tabIndex_ = -1;

private:
    bool Vertical() const { return tabPosition_ == TTabPosition::tpLeft || tabPosition_ == TTabPosition::tpRight; }
    // Where a tab lies: its row counted from the outer edge (the last one touches the
    // pages), and its start along the row.
    struct TTabPlace {
        int Depth = 0;
        int Along = 0;
    };
    // The tabs laid out in rows (TabControlsRows.cpp); `rows` gets how many.
    std::vector<TTabPlace> TabPlaces(const std::vector<std::string>& captions, int& rows) const;
    // One row's height across, and one tab's length along the row.
    int StripHeight() const;
    int TabLength(const std::vector<std::string>& captions, int index) const;
    // Shows the up-down when the row does not fit, hides it when it does (TabControlsScroll.cpp).
    void UpdateScroller();
    int RowLength() const;
    // Where the row ends: the up-down's start, or the control's end.
    int RowEnd() const;
    void DrawTabFrame(TCanvas& canvas, const TRect& rect) const;

    // The image of a tab, -1 without one.
    int ShownImage(int index) const;

    TTabPosition tabPosition_ = TTabPosition::tpTop;
    TTabStyle style_ = TTabStyle::tsTabs;
    TChangeLink imagesLink_;
    int tabHeight_ = 0, tabWidth_ = 0;
    int firstTab_ = 0;
    bool multiLine_ = false;
    TUpDown* scroller_ = nullptr;
    mutable TMeasureCanvas measure_;
};

class TTabControl : public TCustomTabControl {
    DECLARE_CLASS_INFO
public:
    explicit TTabControl(TComponent* owner);
    TStringList& Tabs() { return tabs_; }

protected:
    std::vector<std::string> TabCaptions() const override;

private:
    TStringList tabs_;
};

class TPageControl;

class TTabSheet : public TWinControl {
    DECLARE_CLASS_INFO
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* control);
    // Place among the page control's sheets.
    int PageIndex() const;
    void SetPageIndex(int index);
    // Place among the tabs shown, -1 when its tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

    void Dispatch(TMessage& message) override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

class TPageControl : public TCustomTabControl {
    DECLARE_CLASS_INFO
public:
    using TCustomTabControl::TCustomTabControl;
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }
    void SetActivePageIndex(int index);
    // The next (previous) sheet after `current` with a shown tab, wrapping; nothing when none.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward);
    int TabImageIndex(int index) const override;

    void Dispatch(TMessage& message) override;

protected:
    std::vector<std::string> TabCaptions() const override;
    bool UserSelect(int index) override;
    void Resize() override;
    // The tabs' rows may have changed and the display area with them.
    void AlignControls() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    TTabSheet* SheetOfTab(int tabIndex) const;
    // Shows the active sheet over the display area and hides the rest.
    void ShowActive();

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};
