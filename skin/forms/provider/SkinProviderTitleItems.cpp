// The items of the form's title bar on the skinned title: the skin section
// each is painted from, and painting one item into the form image or into
// the picture its fade shows.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/detail/SectionStates.h"

#include "skin/forms/titlebar/TitleBarBitmaps.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/alpha/Section32.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/TextGlow.h"
#include "skin/core/text/TextOnAlpha.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include "platform/text/DrawText.h"

#include <algorithm>

namespace {

constexpr int kDisabledItemWeight = 128;
// Menu buttons without a section and tabs are at most this much lower than the title bar: a bar 30
// pixels high gives them 28.
constexpr int kItemBarInset = 2;
constexpr TxBorderWidths kMenuButtonBorders{8, 2, 8, 4};
constexpr TColor kMenuButtonText = 0xFFFFFF;
constexpr int kMenuButtonGlowSize = 2;
constexpr std::uint32_t kMenuButtonGlowColor = 0x0E5A8D;
constexpr int kItemArrowGap = 1, kMenuItemArrowGap = 3;
constexpr int kWholeImagePercent = 100;
// Bit in a border mask's DrawFlags: with it set, PaintItemSection treats an item in state 0 as
// having no border mask.
constexpr int kMaskPlainNormalFlag = 2;
// DT_NOPREFIX draws an ampersand in a caption as it stands; the ellipsis marks a caption cut at
// the item's right edge.
constexpr unsigned kItemTextFormat =
    platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX | platform::DT_END_ELLIPSIS;
// Marlett is a symbol font, in which this letter comes out as a small down arrow.
const char* const kItemArrowFontName = "Marlett";
const char* const kItemArrowText = "u";

// Null for an index the skin does not have, such as the -1 ResolveItemSection leaves when nothing
// matched. The result points into the skin's own data, not to a copy.
const TSkGeneralData* ItemSectionData(const TSkinContent& skin, int index) {
    return skin.SectionIndexValid(index) ? &skin.GeneralData[static_cast<std::size_t>(index)] : nullptr;
}

// The section's text colour and glow in state 0 or 1, where the font data
// leaves them to the skin.
void TakeSectionTextLook(TxItemTextLook& look, const TSkGeneralData& section, int state, const TxFontData& font) {
    // Colour and glow are decided apart: font data with its own colour but the system glow keeps
    // that colour and takes the glow's size and colour from the section.
    if (font.UseSysColor()) look.Color = static_cast<TColor>(state > 0 ? section.HotFontColor[0] : section.FontColor[0]);
    if (font.UseSysGlowing()) {
        look.GlowSize = state > 0 ? section.HotTextGlowSize : section.TextGlowSize;
        look.GlowColor = static_cast<std::uint32_t>(state > 0 ? section.HotTextGlowColor : section.TextGlowColor);
    }
}

}  // namespace

// Hit codes for items run upwards from kHitTitleItem, so kHitTitleItem + 2 means item 2. A code
// outside the range, or one past the items there are now, gives null, and so does a hidden item.
TxTitleBarItem* TSkinProvider::ItemOfHit(int code) const {
    const int index = code - kHitTitleItem;
    if (!titleBar_ || index < 0 || index >= kTitleItemHitCount || index >= titleBar_->Items().Count()) return nullptr;
    TxTitleBarItem& item = titleBar_->Items().Items(index);
    return item.Visible() ? &item : nullptr;
}

// Can run again at any time: an item keeps the SkinData it has, while its section is looked up
// anew and its handlers are set again. SkinData has to exist before ResolveItemSection, which
// leaves an item without it alone.
void TSkinProvider::InitTitleBarItems() {
    if (!titleBar_) return;
    for (int i = 0; i < titleBar_->Items().Count(); ++i) {
        TxTitleBarItem& item = titleBar_->Items().Items(i);
        if (!item.SkinData) item.SkinData = std::make_unique<TxItemSkinData>();
        ResolveItemSection(i);
        // Both handlers hold a bare pointer to this provider, so they may be called only while it
        // lives.
        item.DrawHandler = [this](TxTitleBarItem& drawn, const TRect& rect, TBitmap& bitmap, bool forAnimation) {
            PaintTitleItem(drawn, rect, bitmap, forAnimation);
        };
        // The item is asked for its index when the handler runs; the loop's i would be wrong once
        // items are inserted or removed before it.
        item.SectionChanged = [this](TxTitleBarItem& changed) {
            if (changed.SkinData) ResolveItemSection(changed.Index());
        };
    }
}

// Finds the section by the item's own name first, then by its style. The fields are reset before
// anything else, so with no manager or no match the item ends with index -1 and an empty name, not
// with values from an earlier skin.
void TSkinProvider::ResolveItemSection(int index) {
    if (!titleBar_ || index < 0 || index >= titleBar_->Items().Count()) return;
    TxTitleBarItem& item = titleBar_->Items().Items(index);
    if (!item.SkinData) return;
    TxItemSkinData& data = *item.SkinData;
    data.SectionIndex = -1;
    data.SectionName.clear();
    data.BorderMaskIndex = -1;
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager) return;
    // Writes the fields only when the name is found, so a failed try leaves them reset and the
    // next name can be tried.
    auto take = [&](const std::string& name) {
        const int found = manager->FindSectionIndex(name);
        if (found < 0) return false;
        data.SectionIndex = found;
        data.SectionName = name;
        return true;
    };
    // A name the skin lacks is handled like an empty one: the style picks the section. Info and
    // spacing items have no default and stay without one.
    if (item.SkinSection().empty() || !take(item.SkinSection())) {
        switch (item.Style()) {
            case TxBtnStyle::bsButton:
                if (!take("TB_BTN")) take("TOOLBUTTON");
                break;
            case TxBtnStyle::bsMenu: take("TB_MENUBTN"); break;
            case TxBtnStyle::bsTab:
                // The last resort for a tab is the skin's standard tab index, which may itself be
                // negative; the name then stays empty.
                if (!take("TB_TAB")) {
                    data.SectionIndex = manager->Skin().StdIndexes.Tabs[0].Section;
                    if (data.SectionIndex >= 0) data.SectionName = "TABTOP";
                }
                break;
            default: break;
        }
    }
    // Comes last because the mask is looked up under the section and name just settled.
    if (data.SectionIndex >= 0)
        data.BorderMaskIndex = manager->FindMaskIndex(data.SectionIndex, data.SectionName, "BORDERSMASK");
}

void TSkinProvider::PaintTitleItems(TBitmap& image) {
    if (!titleBar_) return;
    TxTitleItems& items = titleBar_->Items();
    // Items added since the last set-up get their section and painter.
    for (int i = 0; i < items.Count(); ++i) {
        // One new item is enough to set up the whole list, so the search ends at the first.
        if (!items.Items(i).SkinData) {
            InitTitleBarItems();
            break;
        }
    }
    // Tabs that are down are drawn last, over their neighbours.
    for (const bool downTabs : {false, true}) {
        // Going from last to first puts the item with the lower index on top where two of the same
        // pass overlap.
        for (int i = items.Count() - 1; i >= 0; --i) {
            TxTitleBarItem& item = items.Items(i);
            const bool downTab = item.Style() == TxBtnStyle::bsTab && item.Down();
            if (!item.Visible() || downTab != downTabs) continue;
            // Leaves out items that touch or pass the image's sides: in an image 300 wide a right
            // edge of 299 is painted, 300 is not.
            if (item.ItemRect.Left <= 0 || item.ItemRect.Right >= image.Width()) continue;
            PaintTitleItem(item, item.ItemRect, image, false);
        }
    }
}

// Needs a manager and the item's SkinData, which PaintTitleItem checks first. Without a valid
// section it paints nothing.
void TSkinProvider::PaintItemSection(TxTitleBarItem& item, TBitmap& bitmap, const TRect& rect, int state) {
    TSkinManager* manager = skinData_->SkinManager();
    const TxItemSkinData& data = *item.SkinData;
    const TSkinContent& skin = manager->Skin();
    const TSkGeneralData* section = ItemSectionData(skin, data.SectionIndex);
    if (!section) return;
    // Only states 0 and 1 are painted, and only if the section has them: state 2 of three becomes
    // 1, while with one state or a count of 0 it becomes 0.
    state = std::min({state, 1, std::max(0, section->StateCount - 1)});
    const bool maskValid = skin.MaskIndexValid(data.BorderMaskIndex);
    const bool plainNormal =
        maskValid && state == 0 &&
        (skin.Masks[static_cast<std::size_t>(data.BorderMaskIndex)].DrawFlags & kMaskPlainNormalFlag) != 0;
    // A section at full ImagePercent with no border mask to draw is painted over what the bitmap
    // already holds, passed as its parent cache. Other sections go through PaintSection32.
    if (section->ImagePercent == kWholeImagePercent && (!maskValid || plainNormal)) {
        PaintSection(data.SectionIndex, data.SectionName, MakeParentCache(&bitmap, 0, 0), -1, -1, manager, bitmap,
                     {0, 0}, rect, state, true);
        return;
    }
    PaintSection32(data.SectionIndex, state, manager, bitmap, rect);
}

// Settles the text look, paints the background the style asks for, then the content on top.
// PaintTitleItems calls it for the form image, an item's DrawHandler for the bitmap it is given.
void TSkinProvider::PaintTitleItem(TxTitleBarItem& item, const TRect& rect, TBitmap& bitmap, bool forAnimation) {
    TSkinManager* manager = skinData_->SkinManager();
    if (!item.SkinData || !manager || !titleBar_) return;
    // A disabled item is drawn on a copy that goes back at half strength.
    std::unique_ptr<TBitmap> copy;
    if (!item.Enabled) {
        // The copy spans the whole bitmap, so the item's coordinates hold in it and rect goes back
        // to the same place.
        copy = std::make_unique<TBitmap>();
        copy->Assign(&bitmap);
    }
    TBitmap& target = copy ? *copy : bitmap;
    const TSkinContent& skin = manager->Skin();
    const TxItemSkinData& data = *item.SkinData;
    const TSkGeneralData* section = ItemSectionData(skin, data.SectionIndex);
    const int itemState = item.CurrentState();
    int state = section ? std::min({itemState, 1, std::max(0, section->StateCount - 1)}) : 0;
    TxFontData& font = item.FontData();
    // Must come before PaintItemContent, which writes with UsedFont.
    item.PrepareUsedFont();
    TxItemTextLook look{font.Font()->Color(), font.GlowSize(), static_cast<std::uint32_t>(font.GlowColor())};
    look.SectionIndex = data.SectionIndex;
    if (section) TakeSectionTextLook(look, *section, state, font);
    // Any bitmap but the form image is cleared under the item first; the form image keeps the
    // title already painted there. The test looks at bitmap, not target, so a disabled item's copy
    // of the form image keeps its title too.
    if (forAnimation || &bitmap != skinData_->CacheBitmap.get()) FillRectWithAlpha(target, rect, 0, 0);

    TRect area = rect;
    const int barHeight = titleBar_->BarRect.Height();
    switch (item.Style()) {
        case TxBtnStyle::bsButton:
        case TxBtnStyle::bsInfo:
            PaintItemSection(item, target, area, itemState);
            // Without a section name of its own, an item in state 0 is written in the title's text
            // look, active or inactive as the form is. With no section found, state is 0 even
            // under the mouse, so this holds then too.
            if (item.SkinSection().empty() && state == 0) {
                if (const TSkGeneralData* title = ItemSectionData(skin, TitleSkinIndex()))
                    TakeSectionTextLook(look, *title, ActiveLookState(skin, TitleSkinIndex(), ActiveLook), font);
            }
            break;
        case TxBtnStyle::bsMenu:
            if (!section) {
                area.Bottom = area.Top + std::min(area.Height(), barHeight - kItemBarInset);
                TBitmap& frames = titleBar_->MenuButtonImage();
                // The built-in picture holds three states side by side: at 90 pixels wide, state 1
                // is taken from 30 to 60.
                const int frameWidth = frames.Width() / 3;
                const int frame = std::clamp(itemState, 0, 2);
                StretchNinePieces(target, frames, area, kMenuButtonBorders,
                                  TRect(frame * frameWidth, 0, (frame + 1) * frameWidth, frames.Height()));
                if (font.UseSysColor()) look.Color = kMenuButtonText;
                if (font.UseSysGlowing()) {
                    look.GlowSize = kMenuButtonGlowSize;
                    look.GlowColor = kMenuButtonGlowColor;
                }
            } else {
                PaintItemSection(item, target, area, itemState);
            }
            break;
        case TxBtnStyle::bsTab:
            // Not limited by the section's state count, unlike the value above: a hot tab with a
            // one-state section, or with none, still has its text drawn as hot.
            state = std::min(itemState, 1);
            // Tabs keep their bottom edge, where the menu button above keeps its top: with a bar
            // of 30, an area from 0 to 40 starts at 12.
            area.Top = area.Bottom - std::min(area.Height(), barHeight - kItemBarInset);
            if (section) {
                // A tab that is not down sits a pixel lower.
                if (!item.Down()) ++area.Top;
                PaintItemSection(item, target, area, state);
                TakeSectionTextLook(look, *section, std::min(state, std::max(0, section->StateCount - 1)), font);
            }
            // Narrows the area for the content only, after the section has filled the full width.
            // An area from 10 to 110 and an item 79 wide give 20 to 99.
            area.Left += (area.Width() - item.Width() - 1) / 2;
            area.Right = area.Left + item.Width();
            break;
        case TxBtnStyle::bsSpacing: break;
    }
    look.Hot = state > 0;
    // A disabled form writes its items' captions plain.
    look.Contours = Form()->Enabled();
    PaintItemContent(item, target, area, look);
    if (copy) BlendBitmapAt(bitmap, *copy, kDisabledItemWeight, {rect.Left, rect.Top}, rect);
}

// Lays out picture, caption and arrow from left to right, with x moving past each part. A valid
// image in the list goes before the item's glyph.
void TSkinProvider::PaintItemContent(TxTitleBarItem& item, TBitmap& bitmap, const TRect& rect,
                                     const TxItemTextLook& look) {
    const int margin = titleBar_->ItemsMargin;
    // The content is centred in room wider than it needs.
    const int room = rect.Width() - 2 * (item.MenuArrowExtra() + margin);
    // With rect.Left 10, width 100, margin 4 and no arrow extra, the room is 92; content of 60
    // starts at 30. Content wider than the room starts at the margin, 14, rather than further
    // left.
    int x = std::max(0, (room - item.ContentWidth()) / 2) + item.MenuArrowExtra() + margin + rect.Left;
    int index = item.ImageIndex();
    if (!item.Enabled) index = item.DisabledImageIndex();
    else if (item.CurrentState() == kItemHot) index = item.HotImageIndex();
    else if (item.CurrentState() == kItemPressed) index = item.PressedImageIndex();
    // A state without an image of its own falls back to the normal one.
    if (index < 0) index = item.ImageIndex();
    TCustomImageList* images = titleBar_->Images();
    const bool captioned = !item.Caption().empty();
    if (images && index >= 0 && index < images->Count()) {
        TBitmap picture;
        if (images->GetBitmap(index, &picture)) {
            const int y = rect.Top + (rect.Height() - picture.Height()) / 2;
            OverlayAlphaImage(TRect(x, y, x + picture.Width(), y + picture.Height()),
                              TRect(0, 0, picture.Width(), picture.Height()), bitmap, false, DefaultParentCache,
                              picture);
        }
        // Moves on by the list's width even if the picture could not be fetched, so the caption
        // keeps its place.
        x += images->Width() + (captioned ? item.Spacing() : 0);
    } else if (TBitmap* glyph = item.Glyph(); !glyph->Empty()) {
        // A glyph may hold several frames side by side, of which the first is drawn; a count of 0
        // is taken as 1 to avoid dividing by zero.
        const int width = glyph->Width() / std::max(1, item.NumGlyphs());
        const int y = rect.Top + (rect.Height() - glyph->Height()) / 2;
        if (glyph->PixelFormat() == TPixelFormat::pf32bit) {
            OverlayAlphaImage(TRect(x, y, x + width, y + glyph->Height()), TRect(0, 0, width, glyph->Height()),
                              bitmap, false, DefaultParentCache, *glyph);
        } else {
            TBitmap frame(width, glyph->Height(), TPixelFormat::pf32bit);
            // The frame is one glyph wide, so further frames are clipped off. Without alpha to go
            // by, the top left pixel gives the key colour.
            frame.Canvas()->Draw(0, 0, glyph);
            const std::uint32_t key = ReadPixel32(frame, 0, 0);
            PutBitmapKeyed(bitmap, frame, x, key, y);
        }
        x += width + (captioned ? item.Spacing() : 0);
    }
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->Assign(&item.FontData().UsedFont());
    // An item without a section writes in this colour.
    canvas.Font()->SetColor(look.Color);
    // Measures with the canvas font as set at the time, so the font must be set before each call.
    // Returns the measured width, by which the arrow is placed.
    auto drawText = [&](const std::string& text, int left) {
        const platform::SIZE size = canvas.TextExtent(text);
        const int top = rect.Top + (rect.Height() - size.cy) / 2;
        const TRect textRect(left, top, std::min(rect.Right, left + size.cx), top + size.cy);
        // A mask of the same size would be taken as it is, so each text makes its own.
        std::unique_ptr<TBitmap> glowMask;
        if (look.GlowSize > 0)
            DrawTextGlow(bitmap, text, textRect, glowMask, look.GlowColor, look.GlowSize, kGlowAllSides,
                         kItemTextFormat);
        DrawSectionTextAlpha(bitmap, text, look.Contours, skinData_->SkinManager(), look.Hot, look.SectionIndex,
                             kItemTextFormat, textRect);
        return size.cx;
    };
    int textWidth = 0;
    if (captioned) textWidth = drawText(item.Caption(), x);
    if ((item.Style() == TxBtnStyle::bsButton || item.Style() == TxBtnStyle::bsMenu) && item.DropdownMenu()) {
        // For a caption at 20 that is 50 wide, the arrow starts at 71 on a button and at 74 on a
        // menu item.
        const int left = x + textWidth + kItemArrowGap + (item.Style() == TxBtnStyle::bsMenu ? kMenuItemArrowGap : 0);
        // Only the font's name changes, and only after the caption is drawn, so the arrow keeps
        // the caption's size.
        canvas.Font()->SetName(kItemArrowFontName);
        drawText(kItemArrowText, left);
    }
}
