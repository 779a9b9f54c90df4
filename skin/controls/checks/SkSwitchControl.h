#pragma once
// A platform check box or radio button given the skinned switch's look:
// its properties, and its window procedure in front of the platform one.

#include "skin/controls/checks/SkSwitch.h"

#include "skin/core/controldata/SkinCommandHandling.h"

template <class Base>
class TSkSwitchControl : public Base {
public:
    TSkSwitchControl(TComponent* owner, int kind) : Base(owner), look_(*this, kind) {
        look_.Data().AfterOwnerLoaded();
    }

    TSkCtrlSkinData* SkinData() const { return look_.Parts.SkinData.get(); }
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
    // Fired after the value really changed, whoever changed it.
    TNotifyEvent& OnValueChanged() { return look_.OnValueChanged; }
    // The glyph's rectangle and frame (2 pressed, 1 hot, 0 normal).
    TRect CheckRect() const { return look_.CheckRect(); }
    int GlyphFrame() const { return look_.GlyphFrame(); }

    void Loaded() override {
        Base::Loaded();
        look_.Data().AfterOwnerLoaded();
        look_.AdjustSize();
    }

    void WndProc(TMessage& m) override {
        if (look_.SkinCommand(m)) return;
        TSkCommonData& data = look_.Data();
        if (!SkinnedAndReady(data)) {
            Base::WndProc(m);
            // The size follows the skin's glyph once the window is there.
            if (m.Msg == platform::WM_CREATE) look_.AdjustSize();
            return;
        }
        if (look_.SkinnedMessage(m)) return;
        HandleCommonMessage(m, &data);
        Base::WndProc(m);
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
    void SetLayout(int& field, int value) {
        if (field == value) return;
        field = value;
        look_.AdjustSize();
        look_.Data().BgDirty = true;
        this->Invalidate();
    }

    TSkSwitch look_;
};
