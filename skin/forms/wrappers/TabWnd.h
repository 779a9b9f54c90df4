#pragma once
// Tab controls and page controls in the skin: the body from "PAGECONTROL"
// (its variant for the tabs' side, "CHECKBOX" without tabs), every tab from
// "TABTOP", "TABBOTTOM", "TABLEFT" or "TABRIGHT" ("BUTTON" or "TOOLBUTTON"
// for button styles) with its caption, turned for tabs down a side; the
// chosen tab drawn last, straight to the window, over the body's edge, the
// others lying under it. The row's up-down gets a spin wrapper, and the
// pages of a page control show the tab control's body behind them.

#include "skin/forms/wrappers/MainWnd.h"
#include "skin/forms/wrappers/UpDownWnd.h"

#include <memory>
#include <vector>

class TBitmap;
class TTabSheet;
struct TSkParentBgInfo;

class TxTabControlWnd : public TxMainWnd {
public:
    static constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;

    TxTabControlWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                    TSkCommonData* skinData);
    ~TxTabControlWnd() override;

    void WndProc(TMessage& message) override;
    // The pages' area, and the body's rectangle drawn around it.
    virtual TRect DisplayRect() const;
    virtual TRect BodyRect() const;

    // 0 top, 1 bottom, 2 left, 3 right.
    int TabPosition() const { return TabPositionOf(WindowHandle); }
    static int TabPositionOf(platform::HWND tabs);
    // 0 tabs, 1 buttons, 2 flat buttons.
    int ButtonStyle() const;
    int TabCount() const;
    int SelectedTab() const;
    TRect TabStripRect() const;
    // A tab's rectangle as drawn: the chosen one (`active`) stands out into the body.
    TRect TabRect(int index, bool active) const;
    int TabRow(int index) const;

    void UpdateArrowsWrapper();
    // The whole control into the message's DC or the window's.
    void PaintTabs(TMessage& message);
    // One tab into `target` (TabWndPaint.cpp); `offset` moves it there.
    void DrawTab(int index, int state, TPoint offset, TBitmap& target);
    void DrawTabTo(int index, int state, platform::HDC dc);

    std::unique_ptr<TxSpinWnd> ArrowsWrapper;

protected:
    // The skin commands and messages of a tab control; false passes on to the base.
    bool HandleTabMessage(TMessage& message);
    void AfterTabMessage(TMessage& message);

private:
    void PaintTabStrip(const TSkParentCache& parent);
    std::string BodySectionName() const;
    void DrawTabCaption(int index, int state, const TRect& r2, int section, TBitmap& target);
};

// A page of a tab or page control, painted with the control's body behind it.
class TxPageWnd : public TxMainWnd {
public:
    TxPageWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    void WndProc(TMessage& message) override;
    // The page's part of its control's background into dc.
    void PaintPage(platform::HDC dc);

    TTabSheet* SheetControl = nullptr;

private:
    // A sheet over a plain body: the strip along the tabs' side from the body's picture.
    void CopyStripFacingTabs(platform::HDC dc, const TSkParentBgInfo& info);
};

class TxPageControlWnd : public TxTabControlWnd {
public:
    TxPageControlWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                     TSkCommonData* skinData);
    ~TxPageControlWnd() override;
    void WndProc(TMessage& message) override;

    // Every page not yet skinned gets a page wrapper; those of pages gone are let go.
    void WrapPages();
    TxPageWnd* PageWrapper(platform::HWND page) const;

private:
    struct TxWrappedPage {
        std::unique_ptr<TSkCommonData> Data;
        std::unique_ptr<TxPageWnd> Wrapper;
    };
    void WrapPage(platform::HWND page, TTabSheet* sheet, TSkinManager* manager);
    std::vector<TxWrappedPage> pages_;
};
