/*
 * Draws a combo edit's button out of the edit's own cached picture and passes its clicks to the
 * edit. Images, image index and frame count come from the edit's glyph mode; the cache is the
 * patch of the edit behind the button with the glyph laid over it. Because the edit's cache is the
 * source, it has to exist before the button can be drawn. PaintTo supplies the finished picture,
 * or the fade's current one, to a given device context.
 */
#include "skin/controls/comboedit/SkEditButton.h"

#include "skin/controls/comboedit/SkCustomComboEdit.h"
#include "skin/controls/comboedit/SkGlyphMode.h"

#include "skin/forms/glyphs/ButtonGlyph.h"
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

TSkGlyphButtonProps TSkEditButton::GlyphProps() const {
    TSkGlyphButtonProps p = TSkSpeedButton::GlyphProps();
    const TSkGlyphMode& mode = *edit_.GlyphMode();
    p.Glyph = nullptr;
    // A glyph width of 0 means the button carries no glyph, so no image list is handed on.
    p.Images = mode.GlyphWidth() > 0 ? mode.ImagesInUse() : nullptr;
    p.ImageIndex = mode.IndexForState(p.State);
    p.NumGlyphs = mode.FrameCount();
    // Centres one frame: a button 22 wide with a 16 wide glyph gives (22 - 16) / 2 = 3 pixels on
    // the left.
    p.GlyphRect = Bounds((Width() - mode.GlyphWidth()) / 2, (Height() - mode.GlyphHeight()) / 2, mode.GlyphWidth(),
                         mode.GlyphHeight());
    return p;
}

bool TSkEditButton::RebuildCache() {
    TBitmap* behind = edit_.SkinData()->CacheBitmap.get();
    // Without an edit cache at least as wide as the button there is nothing to copy; PaintTo then
    // leaves its target untouched.
    if (!behind || behind->Width() < Width()) return false;
    TSkCtrlSkinData& data = *SkinData();
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.SetSize(Width(), Height());
    const int inset = edit_.ButtonInset();
    // The button's position is shifted by the edit's inset to find the same spot in the edit's
    // cache.
    platform::BitBlt(cache.Canvas()->Handle(), 0, 0, Width(), Height(), behind->Canvas()->Handle(), inset + Left(),
                     inset + Top(), platform::SRCCOPY);
    DrawBtnGlyph(this, cache.Canvas());
    if (!Enabled() || edit_.ReadOnly())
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
    // An ordinary paint during a running fade would cover its current step.
    if (edit_.SkinData()->HasSkin() && AnimationRunning) return;
    TSkSpeedButton::Paint();
}
