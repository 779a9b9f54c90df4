/*
 * Settles a button's settings into the look that the painters read. ButtonGlyphLook applies the
 * kind's rules first and derives grey look, tint and target from the result, so painters should
 * use look.Props and not the button's own values. The look holds plain pointers to canvas and
 * cache and must not outlive them.
 */
#include "skin/forms/glyphs/ButtonGlyphLook.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/forms/Control.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include <algorithm>

namespace {

constexpr int kPressedState = 2;

// The section's colour as the skin stores it; the button face without a usable section.
std::uint32_t GreyTint(const TSkCtrlSkinData* data) {
    if (data && data->HasSkin()) {
        const TSkinManager* manager = data->SkinManager();
        // The index is checked before the cast to size_t, which would turn a negative one into a
        // huge one.
        if (manager && manager->Skin().SectionIndexValid(data->SectionIndex))
            return static_cast<std::uint32_t>(
                manager->Skin().GeneralData[static_cast<std::size_t>(data->SectionIndex)].Color);
    }
    return ColorToRGB(clBtnFace);
}

}  // namespace

TSkGlyphButtonProps ButtonKindProps(TSkGlyphButtonProps props) {
    if (props.Kind == TSkGlyphButtonKind::Button) {
        props.Glyph = nullptr;
        props.NumGlyphs = 1;
        props.Blend = 0;
        props.Down = props.State == kPressedState;
        props.Grayed = false;
        props.DisabledGlyphKind = dgBlended;
    }
    // Applies to each kind: 0 frames become 1, so frame choices can subtract one.
    props.NumGlyphs = std::max(props.NumGlyphs, 1);
    return props;
}

std::optional<TSkButtonGlyphLook> ButtonGlyphLook(TControl& control, const TSkGlyphButtonProps& props,
                                                  TCanvas* canvas) {
    TSkButtonGlyphLook look;
    look.Props = ButtonKindProps(props);
    look.Enabled = control.Enabled();
    look.Width = control.Width();
    look.Height = control.Height();
    const TSkCtrlSkinData* data = look.Props.SkinData;
    look.HasSkin = data && data->HasSkin();
    look.Cache = data ? data->CacheBitmap.get() : nullptr;
    // Grayed counts only in state 0, while the disabled grey holds in any state.
    look.GreyLook = (look.Props.State == 0 && look.Props.Grayed) ||
                    (!look.Enabled && (look.Props.DisabledGlyphKind & dgGrayed));
    look.Tint = look.GreyLook ? GreyTint(data) : kNoTint;
    look.Target = canvas ? canvas : look.Cache ? look.Cache->Canvas() : nullptr;
    if (!look.Target) return std::nullopt;
    // A caller that passes the cache's own canvas also counts as painting to the cache.
    look.ToCache = look.Cache && look.Target == look.Cache->Canvas();
    return look;
}
