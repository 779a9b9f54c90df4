#pragma once
// The font of a title-bar item and which of its parts come from the system
// caption font or the skin instead. Changing a flag or the glow tells the
// window to notify (the form) that the title must be painted again.

#include "ui/core/Persistent.h"
#include "ui/graphics/GraphicsObjects.h"

#include "platform/window/WindowMessages.h"

#include <memory>

class TxFontData : public TPersistent {
    DECLARE_CLASS_INFO
public:
    // Indexes of the flags in their one getter and setter.
    enum Flag { UseSysColorFlag = 0, UseSysFontNameFlag, UseSysGlowingFlag, UseSysSizeFlag, UseSysStyleFlag };
    static constexpr TColor DefaultGlowColor = static_cast<TColor>(0x808080);

    TxFontData();
    ~TxFontData() override;

    TFont* Font() const { return font_.get(); }
    // Copies the font in; no notice.
    void SetFont(const TFont* font) { font_->Assign(font); }
    platform::HWND NotifyWindow = nullptr;

    bool GetFlag(int index) const;
    void SetFlag(int index, bool value);
    bool UseSysColor() const { return GetFlag(UseSysColorFlag); }
    bool UseSysFontName() const { return GetFlag(UseSysFontNameFlag); }
    bool UseSysGlowing() const { return GetFlag(UseSysGlowingFlag); }
    bool UseSysSize() const { return GetFlag(UseSysSizeFlag); }
    bool UseSysStyle() const { return GetFlag(UseSysStyleFlag); }

    int GlowSize() const { return glowSize_; }
    void SetGlowSize(int value);
    TColor GlowColor() const { return glowColor_; }
    void SetGlowColor(TColor value);

    // The font painting uses, made by the item's PrepareUsedFont.
    TFont& UsedFont() const { return *usedFont_; }

private:
    void Notify() const;

    std::unique_ptr<TFont> font_;
    bool flags_[5] = {true, true, true, true, true};
    int glowSize_ = 0;
    TColor glowColor_ = DefaultGlowColor;
    std::unique_ptr<TFont> usedFont_;
};
