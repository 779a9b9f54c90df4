/*
 * Makes a panel act as a title bar: pressing the left button on it moves another window. The
 * dragged control is not owned, so the bar asks to be told when it is destroyed and then forgets
 * it. A skin may change the bar's look; when the skin is removed the plain colours are set again,
 * and the caption's colour follows the application's activation.
 */
#include "skin/controls/panels/SkDragBar.h"

#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/TextAlignment.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Form.h"

#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"

#include <cstdint>

namespace {

// The alignment names the platform control stores.
const TEnumInfo& DragBarAlignInfo() { return *TControl::StaticClass().FindProperty("Align")->EnumType; }

}  // namespace

const TClassInfo& TSkDragBar::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkDragBar>("TSkDragBar", TSkPanel::StaticClass())
            .Enumeration("Align", DragBarAlignInfo(), &TSkDragBar::Align, &TSkDragBar::SetAlign,
                         static_cast<std::int64_t>(TAlign::alTop))
            .Enumeration("Alignment", AlignmentInfo(), &TSkDragBar::Alignment, &TSkDragBar::SetAlignment,
                         static_cast<std::int64_t>(TAlignment::taCenter))
            .Integer("Color", &TSkDragBar::Color, &TSkDragBar::SetColor, clActiveCaption)
            .Stored([](const TSkDragBar& bar) { return !bar.ParentColor(); })
            .Object("DraggedControl", &TControl::StaticClass, &TSkDragBar::DraggedControl, &TSkDragBar::SetDraggedControl)
            .Build();
    return info;
}

TSkDragBar::TSkDragBar(TComponent* owner) : TSkPanel(owner, Kind) {
    SetCaption(" ");
    SetAlign(TAlign::alTop);
    SetHeight(DefaultHeight);
    Font()->SetColor(ActiveTextColor);
    Font()->SetStyle(TFontStyles{TFontStyle::fsBold});
    SetCursor(crHandPoint);
    UsePlainColours();
}

void TSkDragBar::UsePlainColours() {
    SetColor(clActiveCaption);
    SetParentBackground(false);
}

void TSkDragBar::SetDraggedControl(TControl* value) {
    if (draggedControl_ == value) return;
    // The request on the old control is withdrawn before the new one is made, so one control at a
    // time reports its end to this bar.
    if (draggedControl_) draggedControl_->RemoveFreeNotification(this);
    draggedControl_ = value;
    if (draggedControl_) draggedControl_->FreeNotification(this);
}

void TSkDragBar::Notification(TComponent* component, TOperation operation) {
    TSkPanel::Notification(component, operation);
    // Without this the next press would use a destroyed control.
    if (operation == TOperation::opRemove && component == draggedControl_) draggedControl_ = nullptr;
}

// A bar read with its form drags that form unless told otherwise.
void TSkDragBar::Loaded() {
    TSkPanel::Loaded();
    // Waits for loading to end, so a DraggedControl stored with the form takes precedence over the
    // parent form.
    if (!draggedControl_ && Parent()) SetDraggedControl(Parent()->ParentForm());
}

void TSkDragBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSkPanel::MouseDown(button, shift, x, y);
    // Moving needs a window handle, so a control without a window of its own is not dragged.
    auto* dragged = dynamic_cast<TWinControl*>(draggedControl_);
    if (button != TMouseButton::mbLeft || !dragged) return;
    // The press may have captured the mouse for this bar; the system's move loop needs it free.
    platform::ReleaseCapture();
    // The move loop runs until the button is released; the release it swallowed is told here.
    platform::SendMessage(dragged->Handle(), platform::WM_SYSCOMMAND, platform::SC_DRAGMOVE, 0);
    Click();
    MouseUp(button, shift, x, y);
}

void TSkDragBar::WndProc(TMessage& m) {
    // The command is read before the base handles the message, and the plain colours are set after
    // it, so that they have the last word over whatever the base does on removal.
    const bool removed = SkinCommandIn(m) == ScRemoveSkin;
    if (m.Msg == platform::WM_ACTIVATEAPP) Font()->SetColor(m.WParam ? ActiveTextColor : InactiveTextColor);
    TSkPanel::WndProc(m);
    if (removed) UsePlainColours();
}
