/*
 * Builds the controls that both stage windows share and hands back pointers to those the window
 * goes on using. Every control is constructed with the form as its owner, while the parent decides
 * where it appears. The start panel and the side column make their buttons through AddStageButton,
 * so all of these have one height.
 */
#include "settings/layout/StageWindowParts.h"

#include "ui/controls/StatusBar.h"
#include "ui/dialogs/ColorDialog.h"
#include "ui/forms/Form.h"

#include <utility>

namespace {

constexpr int kPartsButtonHeight = 28;
constexpr TColor kUsbCaption = 0x808080;
constexpr int kStartPanelWidth = 260;
constexpr int kStartPanelHeight = 90;

}  // namespace

// `onClick` may be empty, as it is for the USB and defaults buttons; the click then does nothing.
TSkButton* AddStageButton(TForm& form, TWinControl* parent, int left, int top, int width, const std::string& caption,
                          TNotifyEvent onClick) {
    auto* button = new TSkButton(&form);
    button->SetParent(parent);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, kPartsButtonHeight);
    button->OnClick = std::move(onClick);
    return button;
}

TStageStartPanel AddStageStartPanel(TForm& form, TWinControl* scrollBox, int scrollHeight, TNotifyEvent onCreate,
                                    TNotifyEvent onOpen) {
    auto* panel = new TSkPanel(&form);
    panel->SetName("Panel3");
    panel->SetParent(scrollBox);
    panel->SetCaption("");
    // The left edge is 560 / 2 - 260 / 2 = 150. The panel's bottom edge lies at half the scroll
    // height: for 600 the top is 300 - 90 = 210.
    panel->SetBounds(kStageScrollBoxWidth / 2 - kStartPanelWidth / 2, scrollHeight / 2 - kStartPanelHeight,
                     kStartPanelWidth, kStartPanelHeight);
    TStageStartPanel start{panel, nullptr, nullptr};
    start.Create = AddStageButton(form, panel, 10, 10, 240, "Создать новый файл настроек", std::move(onCreate));
    start.Open = AddStageButton(form, panel, 10, 50, 240, "Открыть файл настроек", std::move(onOpen));
    panel->SetVisible(false);
    return start;
}

// The tops are fixed and depend on each other: the group ends at 98, the buttons run from 106 to
// 134 and from 140 to 168, and the memo starts at 176. A change to the button height or to one top
// means moving those below it.
TStageSideColumn AddStageSideColumn(TForm& form, int memoHeight) {
    auto* usb = new TSkGroupBox(&form);
    usb->SetParent(&form);
    usb->SetCaption(" Подключение по USB ");
    usb->SetBounds(kStageSideLeft, 8, kStageSideWidth, 90);
    usb->Font()->SetColor(kUsbCaption);
    usb->Font()->SetStyle({TFontStyle::fsBold});
    // The caption shows its own colour over any skin.
    usb->SkinData()->SetCustomFont(true);
    // The first pair is spelled out because it gives the list its element type; the second takes
    // it from there.
    for (const auto& [top, caption] : {std::pair{20, "Записать настройки в контроллер"}, {54, "Вычитать настройки из контроллера"}}) {
        TSkButton* button = AddStageButton(form, usb, 10, top, kStageSideWidth - 20, caption, nullptr);
        // Only the group's caption is bold.
        button->Font()->Assign(form.Font());
        button->SetEnabled(false);
    }
    AddStageButton(form, &form, kStageSideLeft, 106, kStageSideWidth, "Настройки по умолчанию", nullptr);
    // The handler holds the form by reference, so it must not run after the form is gone.
    TSkButton* close = AddStageButton(form, &form, kStageSideLeft, 140, kStageSideWidth, "Закрыть",
                                      [&form](TObject*) { form.Close(); });
    auto* memo = new TSkMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(kStageSideLeft, kStageMemoTop, kStageSideWidth, memoHeight);
    memo->SetReadOnly(true);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    return {usb, close, memo};
}

TStatusBar* AddStageStatusBar(TForm& form) {
    auto* bar = new TStatusBar(&form);
    bar->SetName("StatusBar1");
    bar->SetParent(&form);
    return bar;
}

TColorDialog* AddStageColorDialog(TForm& form) {
    auto* dialog = new TColorDialog(&form);
    dialog->SetName("ColorDialog1");
    return dialog;
}

void ScrollByWheel(TScrollBox& scrollBox, int delta) {
    TControlScrollBar* bar = scrollBox.VertScrollBar();
    // Only the sign of delta counts: 120 and 240 both scroll up by 15, and -120 scrolls down by
    // 15. A delta of 0 is taken as upwards.
    bar->SetPosition(bar->Position() + (delta < 0 ? kStageWheelStep : -kStageWheelStep));
}
