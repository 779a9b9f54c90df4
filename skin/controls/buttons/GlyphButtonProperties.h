/*
 * Adds one shared run of published properties to the class description of a button, so that the
 * classes using it register the same names and defaults. The button's StaticClass passes in a
 * builder it has just started, then chains its own properties and Build onto the result.
 */
#pragma once
// The stored properties the skinned bit button and speed button both add:
// skin data, painting and mouse events, fades, the glyph and caption layout
// and the image list.

#include "skin/controls/common/SkinnedControl.h"
#include "skin/forms/glyphs/GlyphButton.h"

#include "ui/controls/TextAlignment.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/ImageList.h"

#include <cstdint>

// C must have every getter, setter and event named below. The builder comes in as a temporary and
// goes out as a reference to that same object, so the chain has to end within the same full
// expression; a stored reference would dangle.
template <class C>
TPublished<C>& PublishGlyphButtonParts(TPublished<C>&& published) {
    // Enumeration defaults are handed over as plain numbers, hence the cast.
    constexpr auto centred = static_cast<std::int64_t>(TAlignment::taCenter);
    return published.Object("SkinData", &TSkCtrlSkinData::StaticClass, &C::SkinData, nullptr)
        .Event("OnPaint", &C::OnPaint, &C::OnPaint)
        .Event("OnMouseEnter", &C::OnMouseEnter, &C::OnMouseEnter)
        .Event("OnMouseLeave", &C::OnMouseLeave, &C::OnMouseLeave)
        .Set("AnimatEvents", AnimatEventsInfo(), &C::AnimatEvents, &C::AnimatEvents, kDefaultAnimatEvents)
        .Enumeration("Alignment", AlignmentInfo(), &C::Alignment, &C::SetAlignment, centred)
        .Integer("Blend", &C::Blend, &C::SetBlend, 0)
        .Set("DisabledGlyphKind", DisabledGlyphKindInfo(), &C::DisabledGlyphKind, &C::SetDisabledGlyphKind, dgBlended)
        .Set("DisabledKind", DisabledKindInfo(), &C::DisabledKind, &C::SetDisabledKind, kDefaultDisabledKind)
        .Boolean("Grayed", &C::Grayed, &C::SetGrayed, false)
        .Integer("ImageIndex", &C::ImageIndex, &C::SetImageIndex, -1)
        .Object("Images", &TCustomImageList::StaticClass, &C::Images, &C::SetImages)
        .Boolean("Reflected", &C::Reflected, &C::SetReflected, false)
        .Boolean("ShowCaption", &C::ShowCaption, &C::SetShowCaption, true)
        .Boolean("DrawOverBorder", &C::DrawOverBorder, &C::SetDrawOverBorder, true)
        .Integer("TextOffset", &C::TextOffset, &C::SetTextOffset, 0)
        .Enumeration("TextAlignment", AlignmentInfo(), &C::TextAlignment, &C::SetTextAlignment, centred);
}
