// Dividers and caption items of skinned popups.

#include "skin/forms/menus/MenuItemText.h"
#include "skin/forms/menus/SkinableMenus.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/menus/Menus.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"

namespace {

// Section and mask names looked up by name in the loaded skin, which may lack them. DrawDivider
// then falls back to a plain line, and DrawCaptionItem tries kCaptionFallback when kCaptionSection
// is not found.
const char* const kDividerSection = "DIVIDERV";
const char* const kLinesBordersMask = "BORDERSMASK";
const char* const kCaptionSection = "MENUCAPTION";
const char* const kCaptionFallback = "TOOLBAR";
constexpr int kDividerIconGap = 2;
// A skin whose BorderColor equals this value has no line colour of its own, and DrawDivider takes
// clBtnShadow instead.
constexpr std::uint32_t kLinesKeyColor = 0xFF00FF;

// The first word between the "-" of a caption item.
std::string CaptionWord(const std::string& caption) {
    // "-File-" starts at 1, the next dash is at 5, and the four characters between them give
    // "File". With no closing dash, find returns npos and the oversized count makes substr run to
    // the end of the string. A caption of dashes alone gives an empty word.
    std::size_t start = caption.find_first_not_of('-');
    if (start == std::string::npos) return {};
    return caption.substr(start, caption.find('-', start) - start);
}

}  // namespace

// The ends of the line, left and right, are counted from the item's own left edge. The plain line
// therefore adds rect.Left to them, while the mask path uses them as they are inside its bitmap.
void TSkinableMenus::DrawDivider(TMenuItem& item, TCanvas& canvas, const TRect& rect, const TxMenuInfo* info) {
    const int extra = ExtraLineWidth(info);
    int left = extra + Margin + Spacing;
    int right = rect.Width() - Margin;
    // The popup's icon line is as wide as its first item's glyph makes it.
    TMenuItem* first = info && info->FirstItem ? info->FirstItem
                       : item.Parent() && item.Parent()->Count() > 0 ? item.Parent()->Items(0)
                                                                      : &item;
    const int iconLineWidth = Margin + MenuGlyphSize(*first).Width + Spacing;
    // The two sides differ only by the glyph's width, so the line moves past the icon line, plus a
    // gap of 2, just when the first item has a glyph size. With a glyph 16 wide the line starts 18
    // pixels further right; with none it stays at Margin + Spacing after the extra line.
    if (left < extra + iconLineWidth) left = extra + iconLineWidth + kDividerIconGap;
    // Read from the right, the icon and extra lines are at the right end: the line keeps clear of them there.
    if (ReadsRightToLeft(item)) {
        // Mirroring swaps the ends, so the new left has to be taken from the old right before that
        // is overwritten. In a 200-pixel item a line from 30 to 195 becomes one from 5 to 170.
        const int mirroredLeft = rect.Width() - right;
        right = rect.Width() - left;
        left = mirroredLeft;
    }
    TBitmap* picture = info ? info->Bmp.get() : nullptr;
    const int section = manager_.FindSectionIndex(kDividerSection);
    // A missing section is turned into mask -1, so the one validity test below covers a missing
    // section and a missing mask alike.
    const int mask = section < 0 ? -1 : manager_.FindMaskIndex(section, kDividerSection, kLinesBordersMask);
    if (!manager_.Skin().MaskIndexValid(mask)) {
        // The picture includes the popup's frame while rect does not, hence the kPopupWindowFrame
        // offset into the source. The background must be copied before the line, or it would cover
        // it.
        if (picture)
            platform::BitBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(),
                             picture->Canvas()->Handle(), rect.Left + kPopupWindowFrame, rect.Top + kPopupWindowFrame,
                             platform::SRCCOPY);
        const std::int32_t border = manager_.SkinData().BorderColor;
        canvas.Pen()->SetColor(static_cast<std::uint32_t>(border) == kLinesKeyColor ? clBtnShadow
                                                                                : static_cast<TColor>(border));
        canvas.Pen()->SetWidth(1);
        canvas.MoveTo(rect.Left + left, rect.Top);
        canvas.LineTo(rect.Left + right, rect.Top);
        return;
    }
    // With a mask, the divider is composed off screen: first the popup's background, then the
    // mask, which takes this same bitmap as its parent cache and so needs the background to be
    // there already. Only the finished strip reaches the menu's canvas.
    auto bitmap = NewBitmap32(rect.Width(), rect.Height());
    if (picture)
        platform::BitBlt(bitmap->Canvas()->Handle(), 0, 0, rect.Width(), rect.Height(), picture->Canvas()->Handle(),
                         rect.Left + kPopupWindowFrame, rect.Top + kPopupWindowFrame, platform::SRCCOPY);
    DrawBorderMask(*bitmap, TRect(left, 0, right, rect.Height()), 0,
                   manager_.Skin().Masks[static_cast<std::size_t>(mask)], MakeParentCache(bitmap.get(), 0, 0), true);
    platform::BitBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap->Canvas()->Handle(), 0,
                     0, platform::SRCCOPY);
}

// Builds the caption in a bitmap from the outside in: the extra line and a one-pixel edge from the
// popup's picture, then the skin section inside that edge, then the word centred over the part
// beside the extra line. Without a picture the first step is skipped and the section has no parent
// image.
void TSkinableMenus::DrawCaptionItem(TMenuItem& item, TCanvas& canvas, const TRect& rect, const TxMenuInfo* info) {
    const int extra = ExtraLineWidth(info);
    const int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0) return;
    auto bitmap = NewBitmap32(width, height);
    TBitmap* picture = info ? info->Bmp.get() : nullptr;
    if (picture) {
        platform::HDC source = picture->Canvas()->Handle();
        const TPoint under{rect.Left + kPopupWindowFrame, rect.Top + kPopupWindowFrame};
        // One column more than the extra line is copied, because the section below begins at extra
        // + 1 and would otherwise leave that column without background.
        if (extra > 0)
            platform::BitBlt(bitmap->Canvas()->Handle(), 0, 0, extra + 1, height, source, under.X, under.Y,
                             platform::SRCCOPY);
        CopyBorderStrips(bitmap->Canvas()->Handle(), {0, 0}, 1, source, under, width, height);
    }
    std::string name = kCaptionSection;
    int section = manager_.FindSectionIndex(name);
    // The name is reassigned within the call, so PaintSection gets the name that belongs to the
    // index found. If both lookups fail, section stays negative, nothing is painted behind the
    // text and the text is still drawn.
    if (section < 0) section = manager_.FindSectionIndex(name = kCaptionFallback);
    // The painted rectangle is inset by one pixel, and the cache offset has the same extra pixel,
    // so that the background seen through the section lines up with the edge strips copied above.
    if (section >= 0)
        PaintSection(section, name, MakeParentCache(picture, kPopupWindowFrame + 1, kPopupWindowFrame + 1), -1, -1, &manager_,
                     *bitmap, {rect.Left + extra, rect.Top}, TRect(extra + 1, 1, width - 1, height - 1), 0, true);
    TCanvas& target = *bitmap->Canvas();
    target.SetFont(CaptionFont());
    target.Brush()->SetStyle(TBrushStyle::bsClear);
    const int shrink = Margin + 2;
    DrawSectionText(target, CaptionWord(item.Caption()), true, &manager_, 0, section,
                    platform::DT_CENTER | platform::DT_VCENTER | platform::DT_WORDBREAK | platform::DT_HIDEPREFIX,
                    TRect(extra, shrink, width, height - shrink));
    platform::BitBlt(canvas.Handle(), rect.Left, rect.Top, width, height, bitmap->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}
