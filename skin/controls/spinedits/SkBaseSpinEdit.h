#pragma once
// The skinned spin edits' common part: a skinned edit with an arrow pair
// inside its right edge. The arrows, the Up and Down keys and the mouse
// wheel step the value (OnUpClick / OnDownClick replace the step when set);
// typed keys pass the value class's filter, a refused one beeps; Tab and
// Enter move to the chosen neighbour or on through the dialog.

#include "skin/controls/edits/SkEdit.h"

class TSkSpinButton;
struct TSpinKeyContext;

class TSkBaseSpinEdit : public TSkEdit {
    DECLARE_CLASS_INFO
public:
    explicit TSkBaseSpinEdit(TComponent* owner);

    TSkSpinButton* SpinButtons() const { return spinButtons_; }
    bool EditorEnabled = true;
    bool AllowNegative = true;
    bool ShowSpinButtons() const { return showSpinButtons_; }
    void SetShowSpinButtons(bool value);
    // Where Shift+Tab / Shift+Enter and Tab / Enter move the focus; a
    // neighbour freed is forgotten.
    TWinControl* PrevTabControl() const { return prevTabControl_; }
    void SetPrevTabControl(TWinControl* control);
    TWinControl* NextTabControl() const { return nextTabControl_; }
    void SetNextTabControl(TWinControl* control);
    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    // A read-only edit beeps; else the event when set, else one step.
    void StepUp();
    void StepDown();
    // The arrow pair's top left corner in the edit's window image.
    TPoint ArrowPairOrigin() const;

    void Loaded() override;
    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    // Whether the typed key may stand in the text; a key accepted but
    // changed to 0 is dropped silently, a refused one with a beep.
    virtual bool AcceptKey(char32_t& key) = 0;
    // `steps` increments up (negative: down).
    virtual void Step(int steps) = 0;
    // On leaving the field: the text brought back within the rules.
    virtual void CheckOnExit() = 0;
    // After a paste: the text that stands for the value held before it,
    // or empty when the pasted text reads as a value.
    virtual std::string TextAfterBadPaste(const std::string& valueTextBefore) const = 0;
    virtual std::string ValueText() const = 0;

    TSpinKeyContext KeyContext() const;

    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    bool DoKeyPress(char32_t& key) override;
    bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
    bool EditKeyDown(platform::WORD key, TShiftState shift) override;
    bool EditChar(char32_t c) override;
    void DrawTextToCache() override;
    void ClipChildWindows(platform::HDC dc) override;

private:
    int ShownPairWidth() const;
    void LayoutSpinButtons();
    void UpdateTextArea();
    void FollowEnabled();
    // Ends the focus move a Tab or Enter makes; true when the key was used.
    bool MoveFocusByKey(platform::WORD key, TShiftState shift);
    bool CanEditText() const { return EditorEnabled && !ReadOnly(); }
    void PasteChecked();

    TSkSpinButton* spinButtons_ = nullptr;
    bool showSpinButtons_ = true;
    TWinControl* prevTabControl_ = nullptr;
    TWinControl* nextTabControl_ = nullptr;
};
