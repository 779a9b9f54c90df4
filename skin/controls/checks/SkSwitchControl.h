#pragma once
// A platform check box or radio button given the skinned switch's look:
// its properties, and its window procedure in front of the platform one.

#include "skin/controls/checks/SkSwitch.h"

#include "skin/core/controldata/SkinCommandHandling.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/ImageList.h"

#include "platform/window/WindowMessages.h"

#include <utility>

template <class Base>
class TSkSwitchControl : public Base {
public:
    TSkSwitchControl(TComponent* owner, int kind) : Base(owner), look_(*this, kind) {
        look_.Data().AfterOwnerLoaded();
    }

    TSkCommonData* SkinData() const { return look_.Parts.SkinData.get(); }
    TSkDisabledKind DisabledKind() const { return look_.Parts.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value) { look_.Parts.SetDisabledKind(value); }
    int Margin() const { return look_.Margin; }
    void SetMargin(int value) { SetLayout(look_.Margin, value); }
    int TextIndent() const { return look_.TextIndent; }
    void SetTextIndent(int value) { SetLayout(look_.TextIndent, value); }
    bool ShowFocus() const { return look_.ShowFocus; }
    void SetShowFocus(bool value) { SetLook(look_.ShowFocus, value); }
    TvaAlign VerticalAlign() const { return look_.VerticalAlign; }
    void SetVerticalAlign(TvaAlign value) { SetLook(look_.VerticalAlign, value); }
    bool WordWrap() const { return look_.WordWrap; }
    void SetWordWrap(bool value) { SetLook(look_.WordWrap, value); }
    bool AutoSize() const { return look_.AutoSize; }
    void SetAutoSize(bool value) {
        look_.AutoSize = value;
        look_.AdjustSize();
    }
    // The user's glyph strips, copied in; an empty one leaves its state to the skin.
    TBitmap* GlyphChecked() { return &look_.GlyphChecked; }
    void SetGlyphChecked(TBitmap* value) { SetGlyph(look_.GlyphChecked, value); }
    TBitmap* GlyphUnChecked() { return &look_.GlyphUnChecked; }
    void SetGlyphUnChecked(TBitmap* value) { SetGlyph(look_.GlyphUnChecked, value); }
    // Image-list glyphs (published by the check box only); the list is not owned.
    TCustomImageList* Images() const { return look_.Images; }
    void SetImages(TCustomImageList* value) {
        if (look_.Images == value) return;
        if (look_.Images) look_.Images->RemoveFreeNotification(this);
        look_.Images = value;
        if (value) value->FreeNotification(this);
        look_.GlyphChanged();
    }
    int ImgChecked() const { return look_.ImgChecked; }
    void SetImgChecked(int value) { SetImageIndex(look_.ImgChecked, value); }
    int ImgUnchecked() const { return look_.ImgUnchecked; }
    void SetImgUnchecked(int value) { SetImageIndex(look_.ImgUnchecked, value); }
    // Which mouse events fade between looks.
    TxAnimatEvents& AnimatEvents() { return look_.AnimatEvents; }
    const TxAnimatEvents& AnimatEvents() const { return look_.AnimatEvents; }
    // Fired after the value really changed, whoever changed it.
    TNotifyEvent& OnValueChanged() { return look_.OnValueChanged; }
    const TNotifyEvent& OnValueChanged() const { return look_.OnValueChanged; }
    // The glyph's rectangle and frame (2 pressed, 1 hot, 0 normal).
    TRect CheckRect() const { return look_.CheckRect(); }
    int GlyphFrame() const { return look_.GlyphFrame(); }

    void Loaded() override {
        Base::Loaded();
        look_.Data().AfterOwnerLoaded();
        look_.AdjustSize();
    }

    void Notification(TComponent* component, TOperation operation) override {
        Base::Notification(component, operation);
        if (operation == TOperation::opRemove && component == look_.Images) look_.Images = nullptr;
    }

    void WndProc(TMessage& m) override {
        if (look_.SkinCommand(m)) return;
        TSkCommonData& data = look_.Data();
        if (!SkinnedAndReady(data)) {
            // The plain control would take it as a press of a box the user may not change.
            if (m.Msg == platform::WM_LBUTTONDBLCLK && this->IsReadOnly()) return;
            Base::WndProc(m);
            // The size follows the skin's glyph once the window is there;
            // without a skin the caption and the font, whatever bounds it is given.
            if (m.Msg == platform::WM_CREATE || m.Msg == platform::WM_SIZE || m.Msg == CM_FONTCHANGED ||
                m.Msg == CM_TEXTCHANGED)
                look_.AdjustSize();
            return;
        }
        if (look_.SkinnedMessage(m)) return;
        HandleCommonMessage(m, &data);
        {
            // The platform control takes a double click as a press; the
            // skinned one tells of it as a double click alone (afterwards).
            TMouseEvent pressHandler =
                m.Msg == platform::WM_LBUTTONDBLCLK ? std::exchange(this->OnMouseDown, nullptr) : nullptr;
            ScopeExit restore([this, &pressHandler] {
                if (pressHandler) this->OnMouseDown = std::move(pressHandler);
            });
            Base::WndProc(m);
        }
        look_.AfterInherited(m);
    }

protected:
    void StateChanged() override { look_.StateChanged(); }

private:
    template <class T>
    void SetLook(T& field, T value) {
        if (field == value) return;
        field = value;
        look_.Data().BgDirty = true;
        this->Invalidate();
    }
    void SetGlyph(TBitmap& field, TBitmap* value) {
        if (value)
            field.Assign(value);
        else
            field.SetSize(0, 0);
        look_.GlyphChanged();
    }
    void SetImageIndex(int& field, int value) {
        if (field == value) return;
        field = value;
        look_.GlyphChanged();
    }
    void SetLayout(int& field, int value) {
        if (field == value) return;
        field = value;
        look_.AdjustSize();
        look_.Data().BgDirty = true;
        this->Invalidate();
    }

    TSkSwitch look_;
};
