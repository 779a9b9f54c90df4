// A title-bar item's size from its content: image, caption and drop-down
// arrow, in the font it is painted with.

#include "skin/forms/titlebar/TitleBar.h"
#include "skin/forms/titlebar/TitleBarItem.h"

#include "skin/core/utils/SkinSystem.h"

#include "ui/graphics/Bitmap.h"
#include "ui/menus/PopupMenu.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/TextMetrics.h"
#include "platform/window/Painting.h"

#include <algorithm>

namespace {

// The floor for both sides of an item; it applies to the final width and height, not to the
// measured content.
constexpr int kItemMinSide = 16;
constexpr int kItemTabTextExtra = 4;
constexpr int kItemMenuArrowGap = 4, kItemButtonArrowGap = 1;
constexpr const char* kItemArrowFont = "Marlett";
constexpr int kItemArrowCharset = 1;
constexpr const char* kItemArrowGlyph = "u";

// The text's size in the font on the screen's DC; 0 x 0 when it cannot be measured.
platform::SIZE ItemTextExtent(const std::string& text, platform::HFONT font) {
    platform::SIZE size{0, 0};
    const platform::HDC dc = platform::GetDC(nullptr);
    if (!dc) return size;
    const platform::HGDIOBJ old = platform::SelectObject(dc, font);
    if (!platform::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size)) size = {0, 0};
    // The old font goes back before the DC is released, because the caller's font must not stay
    // selected in a screen DC.
    platform::SelectObject(dc, old);
    platform::ReleaseDC(nullptr, dc);
    return size;
}

}  // namespace

// The caption font has to be taken first: the lines after it replace only the style and name that
// the item does not leave to the system. The height is set in either case, from the caption or
// from the item's own font.
void TxTitleBarItem::PrepareUsedFont() {
    TFont& used = fontData_->UsedFont();
    const TFont& own = *fontData_->Font();
    TakeCaptionFont(used);
    if (!fontData_->UseSysStyle()) used.SetStyle(own.Style());
    if (!fontData_->UseSysFontName()) used.SetName(own.Name());
    used.SetHeight(fontData_->UseSysSize() ? CaptionFontHeight() : own.Height());
}

// Adds up image, gap, caption and arrow from left to right, with the tallest part giving the
// height. A hidden item returns at once and keeps its earlier sizes.
void TxTitleBarItem::ComputeContentSize(bool keepSize) {
    if (!visible_) return;
    const TSkTitleBar* bar = TitleBar();
    int width = 0, height = 0;
    // An image from the bar's list wins over the item's glyph; an index outside the list falls
    // through to the glyph.
    if (bar && bar->Images() && imageIndex_ >= 0 && imageIndex_ < bar->Images()->Count()) {
        width = bar->Images()->Width();
        height = bar->Images()->Height();
    } else if (!glyph_->Empty()) {
        // The glyph holds its frames side by side: 64 pixels with 4 frames give a width of 16. The
        // lower bound of 1 avoids dividing by zero.
        width = glyph_->Width() / std::max(1, numGlyphs_);
        height = glyph_->Height();
    }
    TFont& used = fontData_->UsedFont();
    if (!caption_.empty()) {
        PrepareUsedFont();
        const platform::SIZE text = ItemTextExtent(caption_, used.Handle());
        // Spacing separates image and caption, so it is added only when there is an image.
        if (width > 0) width += spacing_;
        width += text.cx + (style_ == TxBtnStyle::bsTab ? kItemTabTextExtra : 0);
        height = std::max(height, static_cast<int>(text.cy));
    }
    if ((style_ == TxBtnStyle::bsButton || style_ == TxBtnStyle::bsMenu) && dropdownMenu_) {
        width += style_ == TxBtnStyle::bsMenu ? kItemMenuArrowGap : kItemButtonArrowGap;
        // This leaves the used font in the arrow face; PrepareUsedFont has to run again before the
        // caption is measured or painted with it.
        used.SetName(kItemArrowFont);
        used.SetCharset(kItemArrowCharset);
        width += ItemTextExtent(kItemArrowGlyph, used.Handle()).cx;
    }
    if (style_ == TxBtnStyle::bsMenu || style_ == TxBtnStyle::bsTab) ++height;
    contentWidth_ = width;
    contentHeight_ = height;
    // The content size is stored by now in either case; keepSize and spacing items only keep the
    // outer width and height as they were.
    if (keepSize || style_ == TxBtnStyle::bsSpacing) return;
    const int margin = bar ? bar->ItemsMargin : 3;
    // With a margin of 3, no arrow extra and content of 20 x 16 the item becomes 26 x 22; content
    // 5 wide would give 11 and is raised to 16.
    width_ = std::max(kItemMinSide, 2 * (MenuArrowExtra() + margin) + width);
    height_ = std::max(kItemMinSide, 2 * margin + height);
}
