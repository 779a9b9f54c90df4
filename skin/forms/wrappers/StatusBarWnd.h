#pragma once
// A status bar in the skin: the bar's section, a panel frame per part (or
// dividers between them) and the panel texts, painted whole in its erase
// from a cache rebuilt every time.

#include "skin/forms/wrappers/MainWnd.h"

#include <string>

class TStatusBar;

class TxStatusBarWnd : public TxMainWnd {
public:
    // Always given the bar's skin data; an empty section name means "STATUSBAR".
    TxStatusBarWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                   TSkCommonData* skinData);
    void WndProc(TMessage& message) override;

    TStatusBar* StatusControl = nullptr;

private:
    void PaintStatusTo(platform::HDC dc);
    void PaintStatusFrame(platform::HDC dc);
    void PrepareStatusCache();
    void DrawStatusPanels();
    void DrawStatusPanel(int index, const TRect& rect);
    void DrawDivider(const TRect& rect);
    bool Simple() const;
    int Parts() const;
};
