#include "skin/controls/comboedit/SkEditButton.h"

#include "skin/controls/comboedit/SkCustomComboEdit.h"
#include "skin/controls/comboedit/SkGlyphMode.h"

#include "skin/controls/images/ImageListDrawing.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/DisabledLook.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"

const TClassInfo& TSkEditButton::StaticClass() {
    static const TClassInfo info = TPublished<TSkEditButton>("TSkEditButton", TSpeedButton::StaticClass()).Build();
    return info;
}

TSkEditButton::TSkEditButton(TSkCustomComboEdit& edit) : TSpeedButton(&edit), edit_(edit) {
    SetFlat(true);
    SetCursor(crArrow);
    SetBounds(Left(), Top(), InitialWidth, Height());
    OnClick = [this](TObject*) { edit_.ClickButton(); };
}

int TSkEditButton::LookState() const {
    if (State() == TButtonState::bsDown) return 2;
    return MouseInControl() && Enabled() ? 1 : 0;
}

void TSkEditButton::DrawGlyph(TBitmap& target) {
    const TSkGlyphMode& mode = *edit_.GlyphMode();
    const int index = mode.IndexForState(LookState());
    if (index < 0 || mode.GlyphWidth() <= 0) return;
    const int frames = mode.FrameCount();
    // The default glyphs hold their three states as frames; other lists one image per state.
    const int frame = frames > 1 ? LookState() : 0;
    DrawImageListItem(mode.ImagesInUse(), target, (Width() - mode.GlyphWidth()) / 2,
                      (Height() - mode.GlyphHeight()) / 2, index, Blend, kNoKeyColor, frame, frames, false);
}

void TSkEditButton::RenderSkinned(TBitmap& look) {
    TBitmap& behind = *edit_.SkinData()->CacheBitmap;
    const int inset = edit_.ButtonInset();
    platform::BitBlt(look.Canvas()->Handle(), 0, 0, Width(), Height(), behind.Canvas()->Handle(), inset + Left(),
                     inset + Top(), platform::SRCCOPY);
    DrawGlyph(look);
    if (!Enabled() || edit_.ReadOnly() || Grayed)
        ApplyDisabledKind(look, edit_.DisabledKind(), ColorToRGB(edit_.Color()), TPoint{0, 0},
                          MakeParentCache(&behind, inset + Left(), inset + Top()));
}

void TSkEditButton::PaintTo(platform::HDC dc, TPoint at) {
    TBitmap look(Width(), Height(), TPixelFormat::pf32bit);
    if (edit_.SkinData()->CacheBitmap && edit_.SkinData()->CacheBitmap->Width() >= Width()) RenderSkinned(look);
    platform::BitBlt(dc, at.X, at.Y, Width(), Height(), look.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TSkEditButton::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    if (edit_.SkinData()->HasSkin()) {
        TBitmap look(Width(), Height(), TPixelFormat::pf32bit);
        RenderSkinned(look);
        platform::BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), look.Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
        return;
    }
    TSpeedButton::Paint();
    const TSkGlyphMode& mode = *edit_.GlyphMode();
    const int index = mode.IndexForState(LookState());
    if (index < 0 || mode.GlyphWidth() <= 0) return;
    const int frames = mode.FrameCount();
    DrawImageListItemToDC(mode.ImagesInUse(), Canvas()->Handle(), (Width() - mode.GlyphWidth()) / 2,
                          (Height() - mode.GlyphHeight()) / 2, index, Blend, kNoKeyColor,
                          frames > 1 ? LookState() : 0, frames, false);
}
