#pragma once
// Bare tool-bar windows of dialogs, painted wholly by the wrapper from what
// the window answers of its buttons: the background from the cache, each
// button from the "TOOLBUTTON" section with its image, drop-down arrow and
// caption (two lines when it is too wide for one), separators from
// "DIVIDER"; the window's own painting is never shown.

#include "skin/forms/wrappers/MainWnd.h"

#include <string>
#include <utility>

class TxToolBarWnd : public TxMainWnd {
public:
    TxToolBarWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                 TSkCommonData* skinData);
    void WndProc(TMessage& message) override;

    // The leading words that fit `width` and the rest; the rest is empty
    // when everything fits or not even the first word does.
    static std::pair<std::string, std::string> SplitCaption(TCanvas& canvas, const std::string& text, int width);

    TRect BarClientArea;
    int ToolBorder = 0;

private:
    void PrepareToolCache();
    void PaintToolFrame();
    void PaintToolBar();
    void DrawToolBarTo(platform::HDC given);
    void DrawToolButton(int index, const TRect& rect, platform::HDC dc);
    void DrawSeparator(const TRect& rect, TBitmap& picture);
    void DrawButtonText(TBitmap& picture, const std::string& text, int state, int shift, int imageHeight);
    std::string ButtonText(int command) const;
};
