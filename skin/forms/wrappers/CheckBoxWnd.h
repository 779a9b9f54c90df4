#pragma once
// Check boxes and radio buttons: the section as background, the caption
// beside the mark, the mark a glyph of the skin's GLOBALINFO section.

#include "skin/forms/wrappers/MainWnd.h"

class TxCheckBoxWnd : public TxMainWnd {
public:
    TxCheckBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    void WndProc(TMessage& message) override;

    // Owner-drawn buttons keep their own drawing; only the background behind them is ours.
    bool HasOwnerDrawStyle = false;

    // The GLOBALINFO key of the mark: 0 unchecked, 1 checked, 2 indeterminate.
    static const char* MarkName(bool radio, int checkState);

private:
    void PaintCheckBox(TMessage& message);
    void PrepareCheckCache(platform::DWORD style);
    void DrawCheckText(platform::DWORD style);
    void EraseOwnerDrawn(TMessage& message);
    void RepaintNow();
    platform::LRESULT ButtonState() const;
};
