/*
 * Draws one arrow of the pair and repeats its click while the mouse holds it. MouseDown starts a
 * timer, RepeatTick clicks while the press still counts, and MouseUp stops it. The skinned look is
 * built in RenderTo, which serves two targets: the button's own Paint and the edit's cache bitmap.
 * Both therefore show the same picture for the same state, and both need the edit's skin data,
 * read through edit_.
 */
#include "skin/controls/spinedits/SkTimerSpeedButton.h"

#include "skin/controls/spinedits/SkBaseSpinEdit.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Timer.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Focus.h"

namespace {

constexpr const char* kArrowSection = "SPEEDBUTTON_SMALL";
// The triangle's box: 9 by 5 pixels, centred.
constexpr int kArrowBoxWidth = 9, kArrowBoxHeight = 5;
constexpr int kFocusInset = 3;

}  // namespace

const TClassInfo& TSkTimerSpeedButton::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkTimerSpeedButton>("TSkTimerSpeedButton", TSpeedButton::StaticClass()).Build();
    return info;
}

TSkTimerSpeedButton::TSkTimerSpeedButton(TComponent* owner, TSkBaseSpinEdit& edit, bool isUpButton)
    : TSpeedButton(owner), edit_(edit), isUpButton_(isUpButton) {
    SetNumGlyphs(1);
    SetFlat(false);
    SetTransparent(true);
}

void TSkTimerSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSpeedButton::MouseDown(button, shift, x, y);
    held_ = true;
    SetDown(true);  // holds only in a group, never for the arrows
    if (!AllowAutoRepeat) return;
    if (!timer_) {
        timer_ = new TTimer(this);
        timer_->OnTimer = [this](TObject* sender) { RepeatTick(sender); };
    }
    // Set at each press, because ticks of an earlier press leave the timer at RepeatInterval.
    timer_->SetInterval(RepeatDelay);
    timer_->SetEnabled(true);
}

void TSkTimerSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Cleared before the base handles the release, so a tick that arrives during that call does
    // not click.
    held_ = false;
    SetDown(false);
    TSpeedButton::MouseUp(button, shift, x, y);
    if (timer_) timer_->SetEnabled(false);
}

void TSkTimerSpeedButton::RepeatTick(TObject*) {
    timer_->SetInterval(RepeatInterval);
    // The button has no window of its own, so the mouse capture is looked for on its parent's.
    // When the capture is lost the tick passes without a click, though the timer runs on.
    const bool captured = held_ && Parent() && Parent()->HandleAllocated() &&
                          platform::GetCapture() == Parent()->Handle();
    if (!captured) return;
    try {
        Click();
    } catch (...) {
        // Stopped before the error goes on, or a failing click handler would be run again at the
        // next tick.
        timer_->SetEnabled(false);
        throw;
    }
}

int TSkTimerSpeedButton::LookState() const {
    // Pressed wins over hot: 2 is pressed, 1 hot, 0 at rest, and a disabled arrow does not turn
    // hot.
    if (State() == TButtonState::bsDown) return 2;
    return MouseInControl() && Enabled() ? 1 : 0;
}

void TSkTimerSpeedButton::DrawArrow(TCanvas& canvas, TPoint origin, TColor color) const {
    // An upper arrow of 18 by 10 has its box at (4, 2), from (18 - 9) / 2 and (10 - 5) / 2 rounded
    // down, and so its corners at (5, 6), (11, 6) and (8, 3).
    const int x0 = origin.X + (Width() - kArrowBoxWidth) / 2, y0 = origin.Y + (Height() - kArrowBoxHeight) / 2;
    const int base = isUpButton_ ? 4 : 1, tip = isUpButton_ ? 1 : 4;
    canvas.Pen()->SetColor(color);
    canvas.Brush()->SetColor(color);
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Polygon({{x0 + 1, y0 + base}, {x0 + 7, y0 + base}, {x0 + 4, y0 + tip}});
}

// Normal: the spin edit section's font colour; hot or pressed: the arrow
// section's hot font colour when it has a hot state.
TColor TSkTimerSpeedButton::SkinnedArrowColor(int state) const {
    // The caller has to make sure that the edit's SectionIndex is valid, as RenderTo does through
    // ownColours, because it serves as an index here.
    const TSkCtrlSkinData& data = *edit_.SkinData();
    const TSkinContent& skin = data.SkinManager()->Skin();
    if (state == 0) return skin.GeneralData[static_cast<std::size_t>(data.SectionIndex)].FontColor[0];
    const int own = skin.FindSectionIndex(kArrowSection);
    if (!skin.SectionIndexValid(own)) return skin.GeneralData[static_cast<std::size_t>(data.SectionIndex)].FontColor[0];
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(own)];
    return section.StateCount > 1 ? section.HotFontColor[0] : section.FontColor[0];
}

void TSkTimerSpeedButton::RenderTo(TBitmap& target, TPoint at) {
    TSkCtrlSkinData& data = *edit_.SkinData();
    const int state = LookState();
    TSkinManager* manager = data.SkinManager();
    const TSkinContent& skin = manager->Skin();
    const int index = skin.FindSectionIndex(kArrowSection);
    const TPoint pair = edit_.ArrowPairOrigin();
    // Where the arrow lies in the edit's image, which picks its background; the at argument is its
    // place in the target. A pair at (80, 2) and a Top of 10 give (80, 12), whereas Paint passes
    // (0, 0) as the target place.
    const TPoint inEdit{pair.X + Left(), pair.Y + Top()};
    TBitmap* behind = data.CacheBitmap.get();
    const TSkParentCache background =
        behind && behind->Width() > 0 ? MakeParentCache(behind, 0, 0) : DefaultParentCache;
    // Built apart and copied at the end, because the target may be the very cache that serves as
    // the background.
    TBitmap look(Width(), Height(), TPixelFormat::pf32bit);
    if (skin.SectionIndexValid(index))
        PaintSection(index, kArrowSection, background, skin.FindPatternIndex(index, kArrowSection, "PATTERN"),
                     skin.FindPatternIndex(index, kArrowSection, "HOTPATTERN"), manager, look, inEdit,
                     TRect(0, 0, Width(), Height()), state, true);
    // The arrows stand on the skin's buttons: the edit's own font is for its
    // text on its own colour (a marked value's dark text), not for them.
    const bool ownColours = skin.SectionIndexValid(index) && skin.SectionIndexValid(data.SectionIndex);
    if (!Glyph()->Empty())
        PaintContent(*look.Canvas(), TRect(0, 0, Width(), Height()), state == 2);
    else
        DrawArrow(*look.Canvas(), {0, 0},
                  ownColours ? SkinnedArrowColor(state) : (Enabled() ? Font()->Color() : clGrayText));
    platform::BitBlt(target.Canvas()->Handle(), at.X, at.Y, Width(), Height(), look.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

// The arrows are not flat, so the speed button would not show the mouse.
void TSkTimerSpeedButton::Dispatch(TMessage& m) {
    TSpeedButton::Dispatch(m);
    const bool own = m.LParam == reinterpret_cast<platform::LPARAM>(this);
    if ((m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) && own && Enabled()) Invalidate();
}

void TSkTimerSpeedButton::ShowResting() {
    ForgetMouse();
    // Repaints at once, but not before the parent has a window to paint on.
    if (Visible() && Parent() && Parent()->HandleAllocated()) Repaint();
}

void TSkTimerSpeedButton::Paint() {
    if (ComponentState().Contains(TComponentStateItem::csDestroying) ||
        ComponentState().Contains(TComponentStateItem::csLoading))
        return;
    TCanvas& canvas = *Canvas();
    if (edit_.SkinData()->HasSkin()) {
        TBitmap look(Width(), Height(), TPixelFormat::pf32bit);
        RenderTo(look, {0, 0});
        platform::BitBlt(canvas.Handle(), 0, 0, Width(), Height(), look.Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    } else {
        TSpeedButton::Paint();
        if (Glyph()->Empty()) DrawArrow(canvas, {0, 0}, Enabled() ? Font()->Color() : clGrayText);
    }
    if (ShowFocusRect) {
        // The focus frame moves one pixel right and down with a pressed button.
        const int shift = Down() ? 1 : 0;
        canvas.DrawFocusRect(TRect(kFocusInset + shift, kFocusInset + shift, Width() - kFocusInset + shift,
                                   Height() - kFocusInset + shift));
    }
}
