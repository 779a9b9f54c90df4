#pragma once
// Container windows painted as skinned backgrounds: child dialogs that
// only need the skin behind their children, and panels with their caption
// and border.

#include "skin/forms/wrappers/MainWnd.h"

#include <string>

class TCustomPanel;

class TxTransPanelWnd : public TxMainWnd {
public:
    using TxMainWnd::TxMainWnd;
    void WndProc(TMessage& message) override;
    virtual void PaintTransparent(TMessage& message);
};

class TxPanelWnd : public TxMainWnd {
public:
    TxPanelWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    void WndProc(TMessage& message) override;
    virtual void PreparePanelCache();
    virtual void DrawPanelTo(platform::HDC& dc);

    // The section a panel gets by its bevels and border style when none is named.
    static std::string SectionForPanel(const TCustomPanel& panel);

    TCustomPanel* PanelControl = nullptr;

private:
    void PanelWndProc(TMessage& message);
    void DrawPanelCaption(const TRect& rect, TCanvas& canvas);
    void PaintPanelBorder(platform::HDC dc);
};
