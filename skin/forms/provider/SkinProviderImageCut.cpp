// The form image kept as its frame's bands when everything inside the frame
// is one colour (TFormFrameCache): a main window's client area is covered
// by its controls, and a whole-window bitmap kept for the few pixels that
// show between them costs megabytes. The image is painted and read whole
// while the form paints (a resize, a repaint of its children); once the
// painting has settled it is cut to its bands. Every reader of the image
// goes through here and gets the pixels it got from the whole bitmap.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/forms/Timer.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/system/Clock.h"
#include "platform/system/HugePageSpares.h"
#include "platform/system/HugePages.h"
#include "platform/window/Placement.h"

#include <algorithm>

// The image is painted whole and read only through CopyFromImage and the
// lent whole image. Only an image of its own block of huge pages is cut:
// a smaller one shares the pixel arena, whose pages stay, and cutting it
// would only cost its making again. Forms whose image other parts read
// directly keep it whole (and any form told to): the border window shows
// it, an MDI form paints its client from it, a form inside a parent, a
// minimized one, one with OnPaint or a grip, one moving or animating, and
// one whose children see a bitmap behind them rather than a colour.
bool TSkinProvider::ImageMayBeCut() {
    TCustomForm* form = Form();
    const TFormStyle style = form->FormStyle();
    const TBitmap* image = skinData_->CacheBitmap.get();
    if (!image || std::size_t(image->Width()) * std::size_t(image->Height()) * sizeof(std::uint32_t) <
                      platform::kHugePageBlockMinimum)
        return false;
    if (KeepWholeImage || FormFlags || AnimationRunning || borderWindow_ || form->Parent() || IsMinimized() ||
        form->OnPaint || GripVisible() || style == TFormStyle::fsMDIForm || style == TFormStyle::fsMDIChild)
        return false;
    TSkParentBgInfo info;
    skinData_->FillParentBgInfo(info, FormStateIndex(), nullptr);
    return info.Kind == bgColor;
}

// The client area, widened by the border mask's widths (a mask may reach
// into it), and the top at least as deep as the title-button strip; the
// sides reach up to the client's top, where the frame's sides begin.
TFrameBands TSkinProvider::ImageBands() {
    TCustomForm* form = Form();
    int reach = 0;
    if (const TSkinManager* manager = skinData_->SkinManager();
        manager && manager->Skin().MaskIndexValid(skinData_->BorderMaskIndex)) {
        const TSkBorderWidths mask = MaskBorders(manager->Skin().Masks[static_cast<std::size_t>(skinData_->BorderMaskIndex)]);
        reach = std::max({mask.Left, mask.Top, mask.Right, mask.Bottom});
    }
    const int left = ClientOffsetX(), top = ClientOffsetY();
    const int stripHeight = OuterSysFrameWidth(true) + CaptionHeight(true) + OuterFrameWidth(false) + MenuLineHeight();
    const int bandTop = std::max(top, stripHeight) + reach;
    return {left + reach, bandTop, form->Width() - left - form->ClientWidth() + reach,
            form->Height() - top - form->ClientHeight() + reach, std::min(top, bandTop)};
}


bool TSkinProvider::FormImageCut() const { return frameCache_.HoldsCutOf(skinData_->CacheBitmap.get()); }

int TSkinProvider::FormImageHeightKept() const {
    if (FormImageCut()) return frameCache_.Height();
    return skinData_->CacheBitmap ? skinData_->CacheBitmap->Height() : 0;
}

void TSkinProvider::CopyFromImage(platform::HDC dc, int x, int y, int w, int h, int sx, int sy) {
    TBitmap* image = skinData_->CacheBitmap.get();
    if (!image) return;
    if (FormImageCut()) frameCache_.CopyOut(*image, dc, x, y, w, h, sx, sy);
    else platform::BitBlt(dc, x, y, w, h, image->Canvas()->Handle(), sx, sy, platform::SRCCOPY);
}

std::unique_ptr<TBitmap> TSkinProvider::WholeFormImage() {
    TBitmap* image = skinData_->CacheBitmap.get();
    if (!image) return nullptr;
    if (FormImageCut()) return frameCache_.Whole(*image);
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(image);
    return copy;
}

TBitmap* TSkinProvider::ImageForChildren() {
    if (!FormImageCut()) return skinData_->CacheBitmap.get();
    if (!lentImage_) lentImage_ = frameCache_.Whole(*skinData_->CacheBitmap);
    SettleImageSoon();
    return lentImage_.get();
}

void TSkinProvider::SettleImageSoon() {
    if (!imageSettle_) {
        imageSettle_ = std::make_unique<TTimer>(nullptr);
        imageSettle_->SetInterval(kImageSettleMs);
        imageSettle_->OnTimer = [this](TObject*) { SettleImage(); };
    }
    imageSettle_->SetEnabled(false);
    imageSettle_->SetEnabled(true);
}

void TSkinProvider::NoteSkinChangeOnShownForm() {
    // A form frozen for the change has lost its visible bit meanwhile.
    TCustomForm* form = Form();
    if (Frozen || (form->HandleAllocated() && platform::IsWindowVisible(form->Handle())))
        lastSkinChange_ = platform::GetTickCount64();
}

bool TSkinProvider::SkinChangesComeClose() const {
    return lastSkinChange_ && platform::GetTickCount64() - *lastSkinChange_ < kSkinChangesCloseMs;
}

void TSkinProvider::SettleImage() {
    imageSettle_->SetEnabled(false);
    if (SkinChangesComeClose()) {
        SettleImageSoon();
        return;
    }
    bool freed = lentImage_ != nullptr;
    lentImage_.reset();
    if (!FormImageCut() && !skinData_->BgDirty && ImageMayBeCut())
        freed = frameCache_.Cut(skinData_->CacheBitmap, ImageBands()) || freed;
    // Blocks taken again meanwhile (another window painting) stay spares.
    platform::GiveBackIdleSpareHugePageBlocks(kImageSettleMs);
    // What was let go now goes back at the next settling, if nothing took it.
    if (freed) SettleImageSoon();
}

std::size_t TSkinProvider::FormImageBytes() const {
    const TBitmap* image = skinData_->CacheBitmap.get();
    if (!image) return 0;
    auto bytesOf = [](const TBitmap& bitmap) {
        return static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()) * sizeof(std::uint32_t);
    };
    if (!FormImageCut()) return bytesOf(*image);
    return frameCache_.Bytes(*image) + (lentImage_ ? bytesOf(*lentImage_) : 0);
}
