#pragma once
// What the first- and second-stage windows build alike: the start panel in
// the middle of the scroll box, the side column of the USB group, the
// defaults and close buttons and the log, and the status bar without panels
// and the colour dialog that nothing opens.

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "ui/controls/ScrollBox.h"
#include "ui/core/Events.h"

#include <string>

class TColorDialog;
class TForm;
class TStatusBar;

constexpr int kStageScrollBoxWidth = 560;
constexpr int kStageSideLeft = kStageScrollBoxWidth + 16;
constexpr int kStageSideWidth = 250;
constexpr int kStageMemoTop = 176;
constexpr int kStageWheelStep = 15;

TSkButton* AddStageButton(TForm& form, TWinControl* parent, int left, int top, int width, const std::string& caption,
                          TNotifyEvent onClick);

struct TStageStartPanel {
    TSkPanel* Panel;
    TSkButton* Create;  // "Создать новый файл настроек"
    TSkButton* Open;    // "Открыть файл настроек"
};

// Hidden until the window shows it; centred in a scroll box of `scrollHeight`.
TStageStartPanel AddStageStartPanel(TForm& form, TWinControl* scrollBox, int scrollHeight, TNotifyEvent onCreate,
                                    TNotifyEvent onOpen);

struct TStageSideColumn {
    TSkGroupBox* Usb;  // " Подключение по USB ", its two buttons without action
    TSkButton* Close;
    TSkMemo* Memo;
};

TStageSideColumn AddStageSideColumn(TForm& form, int memoHeight);

// "StatusBar1", at the window's bottom edge, without panels.
TStatusBar* AddStageStatusBar(TForm& form);
// "ColorDialog1".
TColorDialog* AddStageColorDialog(TForm& form);

// The scroll box moves a fixed step a wheel notch.
void ScrollByWheel(TScrollBox& scrollBox, int delta);
