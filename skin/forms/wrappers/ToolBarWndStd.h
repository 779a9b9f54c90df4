#pragma once
// The class library's tool bar skinned through its own custom-draw events:
// the wrapper installs handlers that paint the bar's background from its
// cache and every button from the "TOOLBUTTON" section (image, caption and
// drop-down arrow over it), frames the non-client area from the cache and
// tracks the hot button of a bar that is not flat itself.

#include "skin/forms/wrappers/MainWnd.h"

#include "ui/controls/ToolBar.h"

#include <memory>

class TxToolBarStdWnd : public TxMainWnd {
public:
    TxToolBarStdWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                    TSkCommonData* skinData);
    ~TxToolBarStdWnd() override;
    void WndProc(TMessage& message) override;

    // 2 pressed, checked, marked or indeterminate; 1 any other state than
    // none or disabled alone; else 0.
    static int ButtonStateIndex(TCustomDrawState state, const TToolButton& button);
    // The button whose rectangle holds the point (client coordinates), when
    // it is a plain, check or drop-down button; -1 otherwise.
    int ButtonAt(TPoint point) const;
    void DrawBarBackground(TToolBar* sender, const TRect& rect, TCustomDrawStage stage, bool& defaultDraw);
    void DrawBarButton(TToolBar* sender, TToolButton* button, TCustomDrawState state, TCustomDrawStage stage,
                       TTBCustomDrawFlags& flags, bool& defaultDraw);
    void RepaintButton(int index);

    TToolBar* BarControl = nullptr;
    TToolButton* DroppedButton = nullptr;
    int HotIndex = -1;

private:
    // The handlers the bar keeps hold this only weakly: a wrapper gone with
    // its window (the bar made a new one) leaves them drawing nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>();

    void InstallHandlers();
    void ClearHandlers();
    bool BarAlive() const;
    bool Designing() const;
    bool HandleBarSkinCommand(TMessage& message);
    void HandleBarNotice(const TMessage& message);
    void AfterBarMessage(const TMessage& message);
    void TrackHotButton(TPoint point);
    void PrepareBarCache();
    void PaintBarFrame(platform::HDC given);
    void PrintBar(TMessage& message);
};
