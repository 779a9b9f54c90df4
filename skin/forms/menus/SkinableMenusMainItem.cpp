// Main-menu items drawn into the form's skinned menu line: over the line's
// own picture, "MENUITEM" when hot, the glyph and the caption in "MENULINE".

#include "skin/forms/menus/MenuItemText.h"
#include "skin/forms/menus/SkinableMenus.h"

#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/SectionTextColors.h"
#include "skin/core/text/TextOnAlpha.h"

#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/Menus.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"

namespace {

const char* const kMenuItemSection = "MENUITEM";
const char* const kMenuLineSection = "MENULINE";
constexpr int kGlyphLeft = 3;
// A disabled item keeps 102/256 of itself over the menu line.
constexpr int kDisabledWeight = 102;

}  // namespace

// The provider of the window whose bar the menu is; a document's menu has
// none (it shows merged into its frame's bar), so the frame's draws it.
TSkinProvider* TSkinableMenus::ProviderOfMenu(TMenuItem& item) const {
    auto* menu = dynamic_cast<TMainMenu*>(item.Menu());
    if (!menu) return nullptr;
    if (auto* provider = dynamic_cast<TSkinProvider*>(WindowSkinStateOf(menu->WindowHandle))) return provider;
    return MDIParentProvider;
}

void TSkinableMenus::DrawMainMenuItem(TObject* sender, TCanvas* canvas, TRect rect, TOwnerDrawState state) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    TSkinProvider* provider = item && canvas ? ProviderOfMenu(*item) : nullptr;
    if (!provider || !provider->SkinData().CacheBitmap || !provider->MenuLineBitmap || rect.IsEmpty()) return;
    TBitmap& line = *provider->MenuLineBitmap;
    // The item's place in the form image: drawn there (the cache's canvas),
    // or on the window, whose coordinates are moved to the image's.
    TRect inImage = rect;
    if (canvas->Handle() != provider->SkinData().CacheBitmap->Canvas()->Handle()) {
        const TRect shadow = provider->ShadowSize();
        inImage = MovedRect(rect, {ExtBorderDelta(provider->BorderWindow()) + shadow.Left,
                                   ExtTitleDelta(provider->BorderWindow()) + shadow.Top +
                                       (provider->UseSysTitleHeight ? kSysTitleExtra : 0)});
    }
    // And in the menu line's picture.
    const TPoint origin = provider->MenuLineOrigin();
    const TPoint at{inImage.Left - origin.X, inImage.Top - origin.Y};
    const int width = rect.Width(), height = rect.Height();
    auto bitmap = NewBitmap32(width, height);
    platform::BitBlt(bitmap->Canvas()->Handle(), 0, 0, width, height, line.Canvas()->Handle(), at.X, at.Y,
                     platform::SRCCOPY);
    const bool enabled = item->Enabled();
    const bool hot = enabled && (state.Contains(TOwnerDrawStateItem::odSelected) ||
                                 state.Contains(TOwnerDrawStateItem::odHotLight));
    const int itemSection = manager_.FindSectionIndex(kMenuItemSection);
    provider->NoteMenuItemDrawn(*item, inImage, hot);
    if (hot && itemSection >= 0)
        PaintSection(itemSection, kMenuItemSection, MakeParentCache(&line, 0, 0), -1, -1, &manager_, *bitmap, at,
                     TRect(0, 0, width, height), 1, true);

    TCustomForm* form = OwnerFormOf(*item);
    const bool rightToLeft = ReadsRightToLeft(*item);
    // The glyph stands at the end the form reads from.
    auto glyphLeft = [&](int w) { return rightToLeft ? width - kGlyphLeft - w : kGlyphLeft; };
    int glyphWidth = 0;
    if (item->HasBitmap() && !item->Bitmap()->Empty()) {
        TBitmap& glyph = *item->Bitmap();
        glyphWidth = glyph.Width();
        bitmap->Canvas()->Draw(glyphLeft(glyphWidth), enabled ? (height - glyph.Height()) / 2 : 1, &glyph);
    } else if (TCustomImageList* images = item->ImagesOf(); images && item->ImageIndex() >= 0) {
        glyphWidth = images->Width();
        // In its own colours: a disabled item is faded whole afterwards.
        images->Draw(bitmap->Canvas(), glyphLeft(glyphWidth), (height - images->Height()) / 2, item->ImageIndex());
    }

    TCanvas& target = *bitmap->Canvas();
    target.SetFont(MenuFontOverride ? MenuFontOverride : Screen->MenuFont());
    if (form) target.Font()->SetCharset(form->Font()->Charset());
    target.Font()->SetStyle(state.Contains(TOwnerDrawStateItem::odDefault) ? TFontStyles{TFontStyle::fsBold}
                                                                            : TFontStyles{});
    target.Brush()->SetStyle(TBrushStyle::bsClear);
    unsigned format = platform::DT_NOCLIP | platform::DT_EXPANDTABS | platform::DT_SINGLELINE | platform::DT_VCENTER |
                      platform::DT_CENTER | AlignmentTextFlags(Alignment);
    if (state.Contains(TOwnerDrawStateItem::odNoAccel)) format |= platform::DT_HIDEPREFIX;
    if (rightToLeft) format |= platform::DT_RTLREADING;
    // Only the glyph's end gives way to it: shifting the whole rectangle
    // would push a centred caption's far end out of an item measured to fit.
    const TRect textRect(Margin + (rightToLeft ? 0 : glyphWidth), 0, width - Margin - (rightToLeft ? glyphWidth : 0),
                         height);
    const int lineSection = manager_.FindSectionIndex(kMenuLineSection);
    if (provider->BorderWindow())
        DrawSectionTextAlpha(*bitmap, item->Caption(), enabled, &manager_, hot, lineSection, format, textRect);
    else
        DrawSectionText(target, item->Caption(), true, &manager_, hot ? 1 : 0, lineSection, format, textRect);

    if (OnDrawItem) OnDrawItem(item, &target, TRect(0, 0, width, height), state, TSkMenuItemType::smTopLine);
    if (!enabled) BlendBitmapAt(*bitmap, line, kDisabledWeight, {0, 0}, TRect(at.X, at.Y, at.X + width, at.Y + height));
    platform::BitBlt(canvas->Handle(), rect.Left, rect.Top, width, height, target.Handle(), 0, 0, platform::SRCCOPY);
}
