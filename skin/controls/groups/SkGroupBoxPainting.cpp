/*
 * Builds the skinned group box in the cache bitmap and copies the result to a device context.
 * PaintToDC decides whether painting may happen now, has RebuildCache compose the picture, copies
 * it around the children and then tells them that their parent has changed. RebuildCache works
 * from back to front: a strip of the parent's background, the frame, then the caption. CaptionArea
 * feeds both the frame's top edge and the caption, so a change to it moves the two together. Text
 * is measured on the cache canvas, which must therefore carry the box's font beforehand.
 */
#include "skin/controls/groups/SkGroupBox.h"

#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"

#include <algorithm>

namespace {

// The caption's background when the box has no section of its own for it.
constexpr const char* kCaptionSection = "CHECKBOX";
// The plain group box has no bevel: a caption rectangle narrower than two
// of these grows by one on each side.
constexpr int kCaptionBevelWidth = 1;
// Lower bound for the measured text height: even a font reporting 0 gives a caption of 4 + 2 = 6
// pixels.
constexpr int kMinCaptionTextHeight = 4;
constexpr int kCaptionHeightExtra = 2;

}  // namespace

int TSkGroupBox::CaptionHeight() const {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    return std::max(kMinCaptionTextHeight, canvas.TextHeight("W")) + kCaptionHeightExtra;
}

TRect TSkGroupBox::CaptionArea() const {
    const TSkMargin& m = *captionMargin_;
    const bool skinned = SkinData()->HasSkin();
    // Right to left the caption's left and right places swap.
    TSkGroupCaptionLayout layout = captionLayout_;
    if (UseRightToLeftAlignment() && layout != TSkGroupCaptionLayout::clTopCenter)
        layout = layout == TSkGroupCaptionLayout::clTopLeft ? TSkGroupCaptionLayout::clTopRight
                                                            : TSkGroupCaptionLayout::clTopLeft;
    TRect r;
    // A negative offset shifts the rectangle, a positive one lengthens it. With a caption height
    // of 15 and no vertical margins, -4 gives rows -4 to 11, still 15 high, while 5 gives rows 0
    // to 20. An unskinned box ignores the offset.
    r.Top = skinned && captionYOffset_ < 0 ? captionYOffset_ : 0;
    r.Bottom = CaptionHeight() + m.Top() + m.Bottom() + (skinned ? captionYOffset_ : 0);
    const int width = Width();
    // Width taken from the text. In a box 200 wide with 50 pixels of text and margins of 2 and 2,
    // sides is 4: top left spans 6 to 64, top centre 70 to 128 and top right 136 to 194. The side
    // margins count twice in the rectangle's width, which leaves some air around the text.
    if (captionWidth_ == 0) {
        const int sides = m.Left() + m.Right();
        const int tw = SkinData()->CacheBitmap->Canvas()->TextWidth(Caption());
        switch (layout) {
            case TSkGroupCaptionLayout::clTopCenter: r.Left = (width - tw - sides - CaptionIndent) / 2; break;
            case TSkGroupCaptionLayout::clTopLeft: r.Left = CaptionIndent; break;
            case TSkGroupCaptionLayout::clTopRight: r.Left = width - tw - 2 * sides - CaptionIndent; break;
        }
        // A caption too long for the box starts at 0 and is cut at the box's right side.
        r.Left = std::max(r.Left, 0);
        r.Right = std::min(r.Left + tw + 2 * sides, width);
    } else {
        // Fixed width. With a box of 200, a caption width of 80 and margins of 2, top left spans 8
        // to 90 and top right 112 to 194; the left margin is added to the width in each layout.
        switch (layout) {
            case TSkGroupCaptionLayout::clTopCenter: r.Left = (width - captionWidth_ - CaptionIndent) / 2; break;
            case TSkGroupCaptionLayout::clTopLeft: r.Left = m.Left() + CaptionIndent; break;
            case TSkGroupCaptionLayout::clTopRight: r.Left = width - captionWidth_ - CaptionIndent - m.Right(); break;
        }
        r.Left = std::max(r.Left, 0);
        r.Right = std::min(r.Left + captionWidth_ + m.Left(), width);
    }
    if (r.Width() < 2 * kCaptionBevelWidth) {
        r.Left -= kCaptionBevelWidth;
        r.Right += kCaptionBevelWidth;
    }
    return r;
}

// Returns false when the parent's background is not ready, before anything is drawn and with
// BgDirty untouched; the mark is cleared only after the whole picture has been composed.
bool TSkGroupBox::RebuildCache() {
    TSkCommonData& data = *SkinData();
    data.SizeCacheBitmap();
    TSkParentBgInfo info;
    QueryControlBackground(info, Parent(), false);
    // Painting waits for the parent like every other skinned control: the
    // parent's command 6 then repaints the box.
    if (info.Kind == bgNotReady) {
        data.DeferPaint = true;
        return false;
    }
    TBitmap& cache = *data.CacheBitmap;
    cache.Canvas()->SetFont(Font());
    const TRect caption = CaptionArea();
    const TSkParentCache parent = ParentCacheFromBgInfo(info);
    const TPoint at{Left(), Top()};
    // The frame starts below the top of the box, so the rows above it would keep old pixels if the
    // parent's background were not laid there first.
    const TRect strip(0, 0, Width(), caption.Height());
    if (parent.Ready) CopyParentBackground(cache, strip, parent, at);
    else if (Parent()) FillColor(cache, strip, parent.Color);
    // Half the caption's height puts the edge behind the middle of the text: a height of 15 starts
    // the frame at row 7. With a negative offset the caption has moved up, and the frame takes the
    // full height from row 0.
    const int frameTop = captionYOffset_ < 0 ? 0 : caption.Height() / 2;
    PaintControlSkin(data, parent, 0, true, cache, at, TRect(0, frameTop, Width(), Height()));
    // Drawn last, because the caption's background has to cover the frame's top edge.
    if (!Caption().empty()) PaintCaption(caption);
    data.BgDirty = false;
    return true;
}

void TSkGroupBox::PaintCaption(const TRect& area) {
    if (area.IsEmpty()) return;
    if (captionSkin_.empty()) PaintCaptionOverParent(area);
    else PaintCaptionOnSection(area);
}

// A caption sized by its text is centred in its rectangle. One of fixed width starts at the side
// and ends in an ellipsis when the text does not fit.
unsigned TSkGroupBox::CaptionFormat() const {
    const unsigned format = platform::DT_SINGLELINE | platform::DT_VCENTER |
                            (captionWidth_ > 0 ? platform::DT_END_ELLIPSIS : platform::DT_CENTER);
    return UseRightToLeftReading() ? format | platform::DT_RTLREADING : format;
}

// The caption is composed in a bitmap of its own and copied into the cache at the end. The cache
// serves as the parent picture at the area's position, so the frame already drawn there is what
// lies behind the caption's section.
void TSkGroupBox::PaintCaptionOnSection(const TRect& area) {
    TSkCommonData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    const TSkinContent& skin = manager->Skin();
    const int index = skin.FindSectionIndex(captionSkin_);
    TBitmap& cache = *data.CacheBitmap;
    TBitmap picture(area.Width(), area.Height(), TPixelFormat::pf32bit);
    const int state = data.HasFocus ? 1 : 0;
    const TRect whole(0, 0, area.Width(), area.Height());
    PaintSection(index, captionSkin_, MakeParentCache(&cache, 0, 0), -1, -1, manager, picture, {area.Left, area.Top},
                 whole, state, true);
    const TSkMargin& m = *captionMargin_;
    // Coordinates here are relative to the picture, not to the box: a picture 58 wide with side
    // margins of 2 gives text from 2 to 56.
    const TRect text(m.Left(), m.Top(), area.Width() - m.Right(), area.Height() - m.Bottom());
    TCanvas& canvas = *picture.Canvas();
    canvas.SetFont(Font());
    const std::string caption = Caption();
    // A custom font keeps its own colour, so it is drawn directly with GDI; otherwise the text is
    // drawn by the section index found above. The transparent mode keeps GDI from filling the
    // text's background over the section.
    if (data.CustomFont()) {
        platform::HDC dc = canvas.Handle();
        platform::SetBkMode(dc, platform::TRANSPARENT);
        platform::SetTextColor(dc, ColorToRGB(Font()->Color()));
        platform::RECT r = text;
        platform::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &r, CaptionFormat());
    } else {
        DrawSectionText(canvas, caption, true, manager, 0, index, CaptionFormat(), text);
    }
    platform::BitBlt(cache.Canvas()->Handle(), area.Left, area.Top, area.Width(), area.Height(),
                     canvas.Handle(), 0, 0, platform::SRCCOPY);
}

// The background is taken from the parent and not from the cache, so the frame's edge is
// interrupted behind the caption instead of running through the text. The box's Left and Top turn
// cache coordinates into the parent's. Without a parent picture the area gets the parent's plain
// colour.
void TSkGroupBox::PaintCaptionOverParent(const TRect& area) {
    TSkCommonData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    TBitmap& cache = *data.CacheBitmap;
    const TSkParentCache parent = data.QueryParentCache();
    if (parent.Ready && parent.Bitmap) {
        const int index = manager->Skin().FindSectionIndex(kCaptionSection);
        PaintSection(index, kCaptionSection, parent, -1, -1, manager, cache, {Left(), Top()}, area,
                     data.HasFocus ? 1 : 0, true);
    } else if (Parent()) {
        FillColor(cache, area, parent.Color);
    }
    const TSkMargin& m = *captionMargin_;
    const TRect text(area.Left + m.Left(), area.Top + m.Top(), area.Right - m.Right(), area.Bottom - m.Bottom());
    DrawControlText(*cache.Canvas(), Caption(), true, false, data, CaptionFormat(), text);
}

void TSkGroupBox::PaintToDC(platform::HDC dc) {
    TSkCommonData& data = *SkinData();
    if (!dc || !data.HasSkin() || Destroying() || !Visible()) return;
    // While painting is held, only the DC registered as PrintTarget is still served.
    if (PaintingHeld() && dc != data.PrintTarget) return;
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    if (data.BackgroundFollowsParent() && Parent()) {
        const TRect client = Parent()->ClientRect();
        // The box counts as partly hidden when either its top left or its bottom right corner,
        // taken one pixel inwards, lies outside the parent's client area. With a client width of
        // 300, a box at 250 that is 100 wide has its right test point at 349 and is partly hidden.
        auto inside = [&client](int x, int y) {
            return x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom;
        };
        data.PartlyHidden = !(inside(Left() + 1, Top() + 1) && inside(Left() + Width() - 1, Top() + Height() - 1));
    } else {
        data.PartlyHidden = false;
    }
    // While UrgentPaint is set, the ScUrgentPaint command rebuilds the cache itself, and this
    // paint only copies it.
    if (!data.UrgentPaint) RebuildCache();
    const TRect whole(0, 0, Width(), Height());
    // The order matters: graphic controls are drawn over the copied cache and would be overwritten
    // by a later copy, and the children are notified once the new background is complete.
    CopyCacheExceptChildren(*this, data, whole, 0, 0, false, dc, whole);
    PaintChildGraphicControls(dc, this, true, {0, 0});
    NotifyChildrenParentUpdated(this);
}
