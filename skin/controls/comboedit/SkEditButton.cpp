#include "skin/controls/comboedit/SkEditButton.h"

#include "skin/controls/comboedit/SkCustomComboEdit.h"
#include "skin/controls/comboedit/SkGlyphMode.h"

#include "skin/controls/images/ImageListDrawing.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/DisabledLook.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"

const TClassInfo& TSkEditButton::StaticClass() {
    static const TClassInfo info = TPublished<TSkEditButton>("TSkEditButton", TSkSpeedButton::StaticClass()).Build();
    return info;
}

TSkEditButton::TSkEditButton(TSkCustomComboEdit& edit) : TSkSpeedButton(&edit), edit_(edit) {
    SkinData()->SetSkinSection("SPEEDBUTTON_SMALL");
    SetDisabledGlyphKind(dgBlended);
    SetFlat(true);
    SetCursor(crArrow);
    SetShowCaption(false);
    AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter, TxAnimatEvent::aeMouseLeave};
    SetBounds(Left(), Top(), InitialWidth, Height());
    OnClick = [this](TObject*) { edit_.ClickButton(); };
}

void TSkEditButton::DrawGlyph(TBitmap& target) {
    const TSkGlyphMode& mode = *edit_.GlyphMode();
    const int state = CurrentState();
    const int index = mode.IndexForState(state);
    if (index < 0 || mode.GlyphWidth() <= 0) return;
    const int frames = mode.FrameCount();
    // The default glyphs hold their three states as frames; other lists one image per state.
    DrawImageListItem(mode.ImagesInUse(), target, (Width() - mode.GlyphWidth()) / 2,
                      (Height() - mode.GlyphHeight()) / 2, index, Blend(), kNoKeyColor, frames > 1 ? state : 0, frames,
                      false);
}

bool TSkEditButton::RebuildCache() {
    TBitmap* behind = edit_.SkinData()->CacheBitmap.get();
    if (!behind || behind->Width() < Width()) return false;
    TSkCtrlSkinData& data = *SkinData();
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.SetSize(Width(), Height());
    const int inset = edit_.ButtonInset();
    platform::BitBlt(cache.Canvas()->Handle(), 0, 0, Width(), Height(), behind->Canvas()->Handle(), inset + Left(),
                     inset + Top(), platform::SRCCOPY);
    DrawGlyph(cache);
    if (!Enabled() || edit_.ReadOnly() || Grayed())
        ApplyDisabledKind(cache, edit_.DisabledKind(), ColorToRGB(edit_.Color()), TPoint{0, 0},
                          MakeParentCache(behind, inset + Left(), inset + Top()));
    data.BgDirty = false;
    return true;
}

void TSkEditButton::PaintTo(platform::HDC dc, TPoint at) {
    // A repaint of the edit keeps the button's cross-fade where it is.
    TBitmap* picture = FadePicture();
    if (!picture) {
        if (!RebuildCache()) return;
        picture = SkinData()->CacheBitmap.get();
    }
    platform::BitBlt(dc, at.X, at.Y, Width(), Height(), picture->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TSkEditButton::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    if (edit_.SkinData()->HasSkin()) {
        if (!AnimationRunning) TSkSpeedButton::Paint();
        return;
    }
    TSpeedButton::Paint();
    const TSkGlyphMode& mode = *edit_.GlyphMode();
    const int state = CurrentState();
    const int index = mode.IndexForState(state);
    if (index < 0 || mode.GlyphWidth() <= 0) return;
    const int frames = mode.FrameCount();
    DrawImageListItemToDC(mode.ImagesInUse(), Canvas()->Handle(), (Width() - mode.GlyphWidth()) / 2,
                          (Height() - mode.GlyphHeight()) / 2, index, Blend(), kNoKeyColor, frames > 1 ? state : 0,
                          frames, false);
}
