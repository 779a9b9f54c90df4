/*
 * Runs and paints a push button that can also stay down as one of a group. down_ holds the lasting
 * choice, while state_ holds the look, which follows the mouse during a press. Buttons of a group
 * share no list: the one that changes sends CM_BUTTONPRESSED to its parent's children, and each
 * decides in ButtonPressed whether to come up. Painting draws the face first and then places glyph
 * and caption in the rectangle the face leaves.
 */
#include "ui/controls/SpeedButton.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/PublishedProperties.h"

#include "platform/text/DrawText.h"

namespace {

// The names must stay in the order of TButtonLayout's values.
const TEnumInfo& ButtonLayoutInfo() {
    static const TEnumInfo info("TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
    return info;
}

// The held-down look of a group's button: a check of face and highlight.
void FillChecked(TCanvas& c, const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) c.SetPixel(x, y, ((x + y) & 1) ? clBtnHighlight : clBtnFace);
}

}  // namespace

const TClassInfo& TSpeedButton::StaticClass() {
    static const TClassInfo info =
        TPublished<TSpeedButton>("TSpeedButton", TGraphicControl::StaticClass())
            .Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0)
            .Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false)
            .Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false)
            .Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false)
            .Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent, true)
            .Enumeration("Layout", ButtonLayoutInfo(), &TSpeedButton::Layout, &TSpeedButton::SetLayout, 0)
            .Integer("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1)
            .Integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing, 4)
            .Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1)
            .Build();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 23, 22);
    // Click is called by MouseUp itself, hence the style excluded below. A changed glyph repaints
    // the button through its OnChange.
    SetColor(clBtnFace);
    // The click comes after Down is settled, in MouseUp.
    ControlStyle.Exclude(TControlStyleItem::csClickEvents);
    ControlStyle.Include(TControlStyleItem::csDoubleClicks);
    glyph_.OnChange = [this](TObject*) { Invalidate(); };
}

void TSpeedButton::SetGroupIndex(int value) {
    if (value == groupIndex_) return;
    groupIndex_ = value;
    if (groupIndex_ == 0 && down_) {
        // Out of any group nothing holds it down.
        down_ = false;
        state_ = Enabled() ? TButtonState::bsUp : TButtonState::bsDisabled;
        Invalidate();
    }
    // A button that joins a group while down brings up the one already down there; one that is up
    // only hands on its AllowAllUp.
    UpdateExclusive();
}

// Outside a group the value is forced to false. A button that is down refuses to come up unless
// AllowAllUp is set; when another of the group goes down, ButtonPressed clears down_ directly and
// so passes by this refusal.
void TSpeedButton::SetDown(bool value) {
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = value;
    state_ = Enabled() ? RestingState() : TButtonState::bsDisabled;
    Invalidate();
    if (down_) UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool value) {
    if (value == allowAllUp_) return;
    allowAllUp_ = value;
    // The broadcast also carries this setting, so the whole group ends up with the same value.
    UpdateExclusive();
}

void TSpeedButton::SetFlat(bool value) {
    flat_ = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
    transparent_ = value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
    layout_ = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value) {
    margin_ = value < -1 ? -1 : value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
    spacing_ = value < -1 ? -1 : value;
    Invalidate();
}

void TSpeedButton::SetState(TButtonState state) {
    if (state == state_) return;
    state_ = state;
    Invalidate();
}

// Without a parent there is nobody to tell. The loop reaches this button as well, and
// ButtonPressed ignores its own message.
void TSpeedButton::UpdateExclusive() {
    if (groupIndex_ == 0 || !Parent()) return;
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i)
        parent->Controls(i)->Perform(CM_BUTTONPRESSED, static_cast<platform::WPARAM>(groupIndex_),
                                     reinterpret_cast<platform::LPARAM>(this));
}

// With A down in group 1, setting B down sends the message, A finds both down and comes up. If the
// sender is up, only its AllowAllUp is taken over. Without the check for itself, a button would
// release itself on its own broadcast.
void TSpeedButton::ButtonPressed(int group, TSpeedButton* sender) {
    if (group != groupIndex_ || !sender || sender == this) return;
    if (sender->down_ && down_) {
        down_ = false;
        state_ = Enabled() ? TButtonState::bsUp : TButtonState::bsDisabled;
        Invalidate();
    }
    allowAllUp_ = sender->allowAllUp_;
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::mbLeft || !Enabled()) return;
    // A button already down keeps its look, but the press is still tracked so that its release can
    // count as a click.
    if (!down_) {
        state_ = TButtonState::bsDown;
        Invalidate();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    // Dragging off the button shows its resting look and coming back shows it pressed again; a
    // button that is down keeps the resting look throughout.
    TButtonState now = ClientRect().Contains({x, y}) && !down_ ? TButtonState::bsDown : RestingState();
    if (now != state_) {
        state_ = now;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (dragging_ && button == TMouseButton::mbLeft) {
        // Cleared before Click, so a handler already finds the press finished.
        dragging_ = false;
        bool inside = ClientRect().Contains({x, y});
        if (groupIndex_ == 0) {
            state_ = TButtonState::bsUp;
            Invalidate();
        } else if (inside) {
            // Clicking the down button of a group brings it up only when all may be up.
            SetDown(!down_);
            // SetDown can return without touching state_, for instance when it refuses to raise
            // the group's down button, so the look is settled here in either case.
            state_ = RestingState();
            Invalidate();
        } else {
            state_ = RestingState();
            Invalidate();
        }
        // Runs after Down and the look are settled, so a handler reads the new value. A release
        // outside cancels the click, while a click on a button that had to stay down still counts.
        if (inside) Click();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_BUTTONPRESSED:
            // A sender that is not a speed button becomes null in the cast, and ButtonPressed
            // ignores it.
            ButtonPressed(static_cast<int>(m.WParam), dynamic_cast<TSpeedButton*>(reinterpret_cast<TObject*>(m.LParam)));
            return;
        case CM_ENABLEDCHANGED:
            state_ = Enabled() ? RestingState() : TButtonState::bsDisabled;
            break;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            // Notices that name another control leave the hover flag alone.
            if (m.LParam == 0 || m.LParam == reinterpret_cast<platform::LPARAM>(this)) {
                mouseInControl_ = m.Msg == CM_MOUSEENTER;
                // Only the flat look depends on the mouse, so other buttons need no repaint.
                if (flat_ && Enabled()) Invalidate();
            }
            break;
        default: break;
    }
    TGraphicControl::Dispatch(m);
}

void TSpeedButton::Paint() {
    TCanvas& c = *Canvas();
    const bool pushed = state_ == TButtonState::bsDown || state_ == TButtonState::bsExclusive;
    PaintContent(c, PaintFace(c, ClientRect(), pushed), pushed);
}

// Returns the area left for glyph and caption. A flat transparent button that is not pushed gets
// no fill, so what lies behind it shows through.
TRect TSpeedButton::PaintFace(TCanvas& c, TRect r, bool pushed) {
    if (flat_) {
        if (!transparent_ || pushed) {
            c.Brush()->SetStyle(TBrushStyle::bsSolid);
            c.Brush()->SetColor(Color());
            c.FillRect(r);
        }
        if (pushed || (mouseInControl_ && Enabled())) {
            // Shadow on the top and left with highlight on the other two sides looks sunken; the
            // reverse looks raised.
            c.Pen()->SetColor(pushed ? clBtnShadow : clBtnHighlight);
            c.MoveTo(r.Left, r.Bottom - 1);
            c.LineTo(r.Left, r.Top);
            c.LineTo(r.Right - 1, r.Top);
            c.Pen()->SetColor(pushed ? clBtnHighlight : clBtnShadow);
            c.LineTo(r.Right - 1, r.Bottom - 1);
            // Ends one pixel beyond the left edge so that the corner pixel is covered.
            c.LineTo(r.Left - 1, r.Bottom - 1);
        }
        // Taken off even when no edge was drawn, so the content does not jump when the mouse
        // enters.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        if (state_ == TButtonState::bsExclusive && !mouseInControl_) FillChecked(c, r);
    } else {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(r);
        DrawRaisedFrame(c, r, pushed);
        if (state_ == TButtonState::bsExclusive) FillChecked(c, r);
    }
    return r;
}

void TSpeedButton::PaintContent(TCanvas& c, TRect r, bool pushed) {
    // Moves the content one pixel right and down without changing its size, so it follows the
    // press.
    if (pushed) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    std::string caption = Caption();
    TPoint glyphSize = glyph_.FrameSize();
    bool horizontal = layout_ == TButtonLayout::blGlyphLeft || layout_ == TButtonLayout::blGlyphRight;
    // A glyph beside the text takes its width and the spacing: 100 wide with a glyph of 16 and
    // spacing 4 leaves 80. A spacing of -1 counts as 0 here, and a glyph above or below leaves the
    // full width.
    int limit = r.Width() - (horizontal && glyphSize.X ? glyphSize.X + std::max(spacing_, 0) : 0);
    // Selected before measuring, because the caption's size depends on the font.
    c.SetFont(Font());
    TPoint textSize = MeasureButtonCaption(c, caption, limit, false);
    TButtonFaceLayout face = LayoutButtonFace(r, glyphSize, textSize, layout_, margin_, spacing_);
    glyph_.Draw(c, face.GlyphPos.X, face.GlyphPos.Y, state_);
    // A clear brush keeps the caption from painting a background over the face.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    DrawButtonCaption(c, face.TextBounds, caption, Enabled(),
                      platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
}
