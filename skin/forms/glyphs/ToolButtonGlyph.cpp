/*
 * Paints a toolbar button's image into a bitmap. DrawToolBtnGlyph reduces the custom draw state to
 * 0, 1 or 2, and that number steers both the choice of list and the placement.
 */
#include "skin/forms/glyphs/ToolButtonGlyph.h"

#include "skin/forms/glyphs/ButtonGlyph.h"
#include "skin/forms/glyphs/GlyphButton.h"
#include "skin/forms/glyphs/ImageListWork.h"

#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/controls/ToolBar.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

namespace {

constexpr int kListLeft = 5;
constexpr int kDropDownShift = 8;
constexpr int kCaptionGap = 3;
constexpr int kPressedImage = 2;

using Item = TCustomDrawStateItem;

}  // namespace

TSkToolBarImages ToolBarImages(const TToolBar& bar) {
    TSkToolBarImages images;
    images.Images = bar.Images();
    images.ShowCaptions = bar.ShowCaptions();
    images.List = bar.List();
    return images;
}

int ToolButtonImageState(TCustomDrawState state) {
    // Sets are compared whole: disabled alone gives 0, but disabled with checked goes on and gives
    // 2.
    if (state == TCustomDrawState{} || state == TCustomDrawState{Item::cdsDisabled}) return 0;
    if (state.Contains(Item::cdsSelected) || state.Contains(Item::cdsChecked)) return kPressedImage;
    return 1;
}

TRect ToolButtonImageRect(const TSkToolBarImages& bar, const TToolButton& button, int imageState, int captionHeight) {
    const int iw = bar.Images ? bar.Images->Width() : 0;
    const int ih = bar.Images ? bar.Images->Height() : 0;
    TRect r;
    if (bar.List) {
        r.Left = kListLeft;
        r.Top = (button.Height() - ih) / 2;
    } else {
        const int shift = button.Style() == TToolButtonStyle::tbsDropDown ? kDropDownShift : 0;
        const int caption = bar.ShowCaptions ? captionHeight + kCaptionGap : 0;
        // A 40 wide button with a 16 wide image gives 24 / 2 + 1 = 13, or 5 with a drop-down.
        r.Left = (button.Width() - iw) / 2 + 1 - shift;
        r.Top = (button.Height() - ih - caption) / 2;
    }
    r.Right = r.Left + iw;
    r.Bottom = r.Top + ih;
    if (imageState == kPressedImage) {
        ++r.Left, ++r.Right;
        ++r.Top, ++r.Bottom;
    }
    return r;
}

TCustomImageList* ToolButtonImageList(const TSkToolBarImages& bar, const TToolButton& button, int imageState) {
    // The hot list comes before the disabled one, so a disabled but checked button takes it too.
    // An index past its end falls through to the other lists.
    if (imageState != 0 && bar.HotImages && button.ImageIndex() < GetImageCount(bar.HotImages)) return bar.HotImages;
    if (!button.Enabled() && bar.DisabledImages) return bar.DisabledImages;
    return bar.Images;
}

void DrawToolBtnGlyph(const TSkToolBarImages& bar, const TToolButton& button, TCustomDrawState state,
                      TBitmap& bitmap) {
    const int imageState = ToolButtonImageState(state);
    TCustomImageList* list = ToolButtonImageList(bar, button, imageState);
    // The main list is needed even when another is drawn, since it gives the image size and the
    // fill colour.
    if (!list || !bar.Images) return;
    // Measured with the font set on the bitmap's canvas at the time of the call.
    const int captionHeight = bar.ShowCaptions ? bitmap.Canvas()->TextHeight("A") : 0;
    const TRect r = ToolButtonImageRect(bar, button, imageState, captionHeight);
    if (auto* alpha = dynamic_cast<TSkAlphaImages*>(list)) {
        alpha->DrawImageListItem(bitmap, r.Left, r.Top, false, 1, 0, kNoTint, 0, button.ImageIndex());
        return;
    }
    TImageListWork work(*list, *bar.Images, button.ImageIndex());
    PutBitmapKeyed(bitmap, work.Bitmap(), r.Left, work.Key(), r.Top);
}
