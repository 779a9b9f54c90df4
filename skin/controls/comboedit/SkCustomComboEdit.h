#pragma once
// The combo edit: a skinned mask edit with a glyph button inside its right
// edge (or a shortcut, Alt+Down) that opens a drop-down control under the
// edit. The button and the shortcut act unless the edit is read-only;
// typing needs DirectInput.

#include "skin/controls/maskedit/SkMaskEdit.h"

#include "ui/menus/ShortCuts.h"

#include "platform/window/Input.h"

#include <memory>

class TSkEditButton;
class TSkGlyphMode;

class TSkCustomComboEdit : public TSkMaskEdit {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 138;
    static constexpr int DefaultHeight = 21;

    explicit TSkCustomComboEdit(TComponent* owner);
    ~TSkCustomComboEdit() override;

    TSkEditButton* EditButton() const { return button_; }
    TSkGlyphMode* GlyphMode() const { return glyphMode_.get(); }
    bool ShowButton() const { return showButton_; }
    void SetShowButton(bool value);
    TShortCut ClickKey = scAlt | platform::VK_DOWN;
    bool DirectInput() const { return directInput_; }
    void SetDirectInput(bool value);
    // The combo edit's own flag; the edit refuses typing while it or not DirectInput.
    virtual bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool value);
    TNotifyEvent OnButtonClick;
    // Into DefaultEditGlyphs, used while GlyphMode names no valid image; -1 none.
    int DefaultGlyphIndex = -1;
    TWinControl* DropDownControl = nullptr;
    int DropDownWidth = 197;
    int DropDownHeight = 166;
    int DropDownAlign = 0;

    // The button carries a glyph (a currency edit's does not).
    virtual bool ButtonHasGlyph() const { return true; }
    bool DropDownVisible() const;
    virtual void DropDown();
    virtual void CloseUp();
    virtual void SelectAllText();
    // Unless read-only: OnButtonClick, then the drop-down closed when open, opened otherwise.
    void ClickButton();
    // Between the window's edge and the button: the client edge.
    int ButtonInset() const;
    // The button's place and size follow the glyph, ShowButton and the edit's size.
    void Invalidate() override;
    void SetBounds(int left, int top, int width, int height) override;

    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Change() override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    bool DoKeyPress(char32_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void PaintWindowFromCache(platform::HDC dc) override;
    void PaintFrame(platform::HDC dc) override;
    void DrawTextToCache() override;
    bool IsHot() const override;
    // Focus moving elsewhere closes the drop-down (a calculator stays for its keys).
    virtual bool ClosesDropDownOnFocusLoss() const { return true; }
    int ShownButtonWidth() const;
    void UpdateTextArea();

private:
    void LayoutButton();
    // A cancel sent by a control other than the edit, its button and its drop-down.
    bool CancelComesFromElsewhere(TControl* sender) const;
    void PaintButtonInto(platform::HDC dc);

    TSkEditButton* button_ = nullptr;
    std::unique_ptr<TSkGlyphMode> glyphMode_;
    bool showButton_ = true;
    bool directInput_ = true;
    bool readOnly_ = false;
};
