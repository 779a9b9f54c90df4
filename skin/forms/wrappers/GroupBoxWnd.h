#pragma once
// Group boxes: the skinned frame starts half a caption down, the caption
// stands over the parent's background and the inside is left to the
// children (and, in a system dialog, to the dialog's own painting).

#include "skin/forms/wrappers/MainWnd.h"

class TxGroupBoxWnd : public TxMainWnd {
public:
    TxGroupBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    void WndProc(TMessage& message) override;

    // Where the caption goes, in the font it is drawn in.
    TRect GroupCaptionRect();

private:
    void PaintGroupBox(TMessage& message);
    void PrepareGroupCache();
    void DrawGroupCaption(const TRect& caption);
    void EraseBackground(TMessage& message);
    void SetCaptionFont(TCanvas& canvas);
    void Redraw();
};
