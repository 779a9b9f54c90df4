/*
 * Colours label captions from the default manager's skin by writing the colour into the label's
 * own font during painting. Paint gets that font from CurrentFont, lets a skin section override
 * the colour and paint behind the text, then leaves the rest to TLabel; DoDrawText takes over the
 * text of disabled labels. Changing the font's colour raises a font change message, so two flags
 * shared by all labels tell WndProc which changes to ignore. When the skin is removed, the colour
 * goes back to the window text colour.
 */
#include "skin/controls/labels/SkLabel.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/WinControl.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"

bool LabelPainting = false;
bool LabelFontChanging = false;

#include <cstdint>

namespace {

const TEnumInfo& TextLayoutInfo() {
    static const TEnumInfo info("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
    return info;
}

// A disabled label's text keeps this share of its colour over the parent's background.
constexpr double kDisabledTextShare = 0.4;
constexpr TColor clWindowTextColor = static_cast<TColor>(0xFF000008);

// Answers null for an index out of range, so a failed search needs no check of its own. The
// pointer leads into the skin's own data and is meant for use at once, not for keeping.
const TSkGeneralData* SectionAt(TSkinManager& manager, int index) {
    return manager.Skin().SectionIndexValid(index) ? &manager.Skin().GeneralData[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

// KeyColorValue stands for no colour and leaves the font alone. An equal colour is not set again,
// which spares a needless font change.
void SetFontColor(TFont& font, std::uint32_t color) {
    if (color != KeyColorValue && static_cast<TColor>(color) != font.Color()) font.SetColor(static_cast<TColor>(color));
}

}  // namespace

const TClassInfo& TSkCustomLabel::StaticClass() {
    static const TClassInfo info = TPublished<TSkCustomLabel>("TSkCustomLabel", TLabel::StaticClass())
                                       .String("SkinSection", &TSkCustomLabel::SkinSection, &TSkCustomLabel::SetSkinSection)
                                       .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
                                       .Enumeration("Layout", TextLayoutInfo(), &TLabel::Layout, &TLabel::SetLayout,
                                                    static_cast<std::int64_t>(TTextLayout::tlTop))
                                       .Build();
    return info;
}

const TClassInfo& TSkLabel::StaticClass() {
    static const TClassInfo info = TPublished<TSkLabel>("TSkLabel", TSkCustomLabel::StaticClass())
                                       .Boolean("UseSkinColor", &TSkLabel::UseSkinColor, &TSkLabel::SetUseSkinColor, true)
                                       .Build();
    return info;
}

// A transparent label does not fill its rectangle, so a section painted before the text stays
// visible.
TSkCustomLabel::TSkCustomLabel(TComponent* owner) : TLabel(owner) { SetTransparent(true); }

void TSkCustomLabel::SetSkinSection(const std::string& value) {
    if (value == skinSection_) return;
    skinSection_ = value;
    Repaint();
}

bool TSkCustomLabel::SkinOn() { return DefaultSkinManager && DefaultSkinManager->Active(); }

bool TSkCustomLabel::IsSkinRemoval(const TMessage& m) {
    return m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScRemoveSkin && DefaultSkinManager &&
           reinterpret_cast<TSkinManager*>(m.LParam) == DefaultSkinManager;
}

void TSkCustomLabel::ReturnToWindowText() {
    if (Font()->Color() != clWindowTextColor) Font()->SetColor(clWindowTextColor);
}

// Hands back the label's own font, recoloured in place, and not a copy. Without a valid font
// section, the skin's global font colour is used.
TFont* TSkCustomLabel::CurrentFont() {
    if (!SkinOn()) return Font();
    TSkinManager& manager = *DefaultSkinManager;
    const TSkGeneralData* section = SectionAt(manager, FindFontSection(this, -1, &manager, 0));
    SetFontColor(*Font(), section ? static_cast<std::uint32_t>(section->FontColor[0]) : GlobalFontColor(manager.Skin()));
    return Font();
}

void TSkCustomLabel::Paint() {
    backgroundSection_ = -1;
    // The flag is global, so a label painted while another is still in this block skips the
    // colouring and the section.
    if (!Destroying() && !LabelPainting) {
        LabelPainting = true;
        ScopeExit done([] { LabelPainting = false; });
        if (TFont* font = CurrentFont(); font != Font()) Font()->Assign(font);
        if (!skinSection_.empty() && SkinOn()) {
            const int index = DefaultSkinManager->FindSectionIndex(skinSection_);
            if (const TSkGeneralData* section = SectionAt(*DefaultSkinManager, index)) {
                backgroundSection_ = index;
                // This runs after CurrentFont, so the section's colour wins, even in a TSkLabel
                // with UseSkinColor off.
                SetFontColor(*Font(), static_cast<std::uint32_t>(section->FontColor[0]));
            }
        }
    }
    if (backgroundSection_ >= 0) {
        TSkParentBgInfo info;
        // The parent's background is fetched first, so that the section can be laid over it.
        QueryControlBackground(info, Parent(), false);
        PaintSectionToDC(backgroundSection_, skinSection_, ParentCacheFromBgInfo(info), DefaultSkinManager,
                         Canvas()->Handle(), {Left(), Top()}, TRect(0, 0, Width(), Height()), 0, true);
    }
    TLabel::Paint();
    backgroundSection_ = -1;
}

void TSkCustomLabel::DoDrawText(TRect& rect, unsigned flags) {
    if (Enabled() || Destroying() || !SkinOn()) {
        TLabel::DoDrawText(rect, flags);
        return;
    }
    std::string text = Caption();
    // When only measuring, an empty caption would have no height; the added space gives it one
    // line's height. A lone "&" shows nothing as an accelerator mark and is treated alike.
    if ((flags & platform::DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += ' ';
    if (!ShowAccelChar()) flags |= platform::DT_NOPREFIX;
    flags = DrawTextBiDiModeFlags(flags);
    std::uint32_t background = Parent() ? GetControlBgColor(Parent()) : KeyColorValue;
    // With no background colour from the skin, the parent's own colour is used, or the label's
    // when it has no parent. Black text on white then comes out at about 153 in each channel, as
    // 0.4 x 0 + 0.6 x 255.
    if (background == KeyColorValue) background = ColorToRGB(Parent() ? Parent()->Color() : Color());
    const std::uint32_t color = MixTwoColors(ColorToRGB(Font()->Color()), background, kDisabledTextShare);
    const platform::HDC dc = Canvas()->Handle();
    platform::RECT r = rect;
    platform::SetBkMode(dc, platform::TRANSPARENT);
    platform::SetTextColor(dc, color);
    platform::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    // Handing the rectangle back gives the caller the measured size when DT_CALCRECT was asked
    // for.
    rect = r;
}

void TSkCustomLabel::WndProc(TMessage& m) {
    if (m.Msg == CM_FONTCHANGED && !Destroying() && !LabelFontChanging) {
        // Invalidating here would ask for another paint from within Paint. A change from elsewhere
        // resizes and redraws the label, with LabelFontChanging set to keep AdjustBounds from
        // starting the same work again.
        if (LabelPainting) return;  // the change came from Paint
        LabelFontChanging = true;
        ScopeExit done([] { LabelFontChanging = false; });
        AdjustBounds();
        Invalidate();
        return;
    }
    if (m.Msg == CM_MOUSEENTER) FireEvent(OnMouseEnter, this);
    TLabel::WndProc(m);
    if (IsSkinRemoval(m) && !Destroying()) ReturnToWindowText();
    if (m.Msg == CM_MOUSELEAVE) FireEvent(OnMouseLeave, this);
}

TFont* TSkLabel::CurrentFont() {
    if (Destroying() || !useSkinColor_) return Font();
    return TSkCustomLabel::CurrentFont();
}

void TSkLabel::WndProc(TMessage& m) {
    // Skin removal ends here whichever manager sent it, so the base class does not reset the
    // colour of a label with UseSkinColor off.
    if (m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScRemoveSkin) {
        if (!Destroying() && useSkinColor_ && IsSkinRemoval(m)) ReturnToWindowText();
        return;
    }
    TSkCustomLabel::WndProc(m);
}
