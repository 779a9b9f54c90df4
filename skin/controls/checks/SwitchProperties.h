/*
 * Builds the property tables for the switch classes as templates, so one list serves any class C
 * with the expected members. PublishSwitch adds the common entries, each tying a stored name to a
 * way of reading and writing and, for many, a default. PublishImageListGlyphs appends three more
 * to a builder that already exists, so it can follow PublishSwitch.
 */
#pragma once
// The stored properties both skinned switches add to the platform ones.

#include "skin/controls/checks/SkSwitchControl.h"

#include "ui/core/PublishedProperties.h"

const TEnumInfo& VerticalAlignInfo();

// Takes a temporary builder and returns a reference to it, so the chain must be finished within
// the same statement; a reference kept longer would dangle.
template <class C>
TPublished<C>& PublishSwitch(TPublished<C>&& published) {
    return published.Object("SkinData", &TSkCommonData::StaticClass, &C::SkinData, nullptr)
        .Set("DisabledKind", DisabledKindInfo(), &C::DisabledKind, &C::SetDisabledKind, kDefaultDisabledKind)
        .Integer("Margin", &C::Margin, &C::SetMargin, 2)
        .Boolean("ReadOnly", [](const C& c) { return c.ReadOnly; }, [](C& c, bool v) { c.ReadOnly = v; }, false)
        .Boolean("ShowFocus", &C::ShowFocus, &C::SetShowFocus, true)
        .Integer("TextIndent", &C::TextIndent, &C::SetTextIndent, 0)
        .Enumeration("VerticalAlign", VerticalAlignInfo(), &C::VerticalAlign, &C::SetVerticalAlign,
                     static_cast<std::int64_t>(TvaAlign::vaMiddle))
        .Boolean("WordWrap", &C::WordWrap, &C::SetWordWrap, false)
        .Boolean("AutoSize", &C::AutoSize, &C::SetAutoSize, true)
        .Object("GlyphChecked", &TBitmap::StaticClass, &C::GlyphChecked, &C::SetGlyphChecked)
        .Object("GlyphUnChecked", &TBitmap::StaticClass, &C::GlyphUnChecked, &C::SetGlyphUnChecked)
        .Set("AnimatEvents", AnimatEventsInfo(),
             [](const C& c) { return static_cast<std::int64_t>(c.AnimatEvents().Mask()); },
             [](C& c, std::int64_t v) { c.AnimatEvents() = TxAnimatEvents::FromMask(static_cast<std::uint32_t>(v)); },
             kDefaultAnimatEvents)
        .Event("OnValueChanged", [](const C& c) -> const TNotifyEvent& { return c.OnValueChanged(); },
               [](C& c, const TMethod& handler) {
                   c.OnValueChanged() = published_detail::HandlerOf<TNotifyEvent>(handler);
               });
}

// The check box's image-list glyphs.
template <class C>
TPublished<C>& PublishImageListGlyphs(TPublished<C>& published) {
    return published.Object("Images", &TCustomImageList::StaticClass, &C::Images, &C::SetImages)
        .Integer("ImgChecked", &C::ImgChecked, &C::SetImgChecked)
        .Integer("ImgUnchecked", &C::ImgUnchecked, &C::SetImgUnchecked);
}
