/*
 * Turns property changes, mouse input and skin messages into a cached picture and, where allowed,
 * a fade from the old look to the new. Setters and message handlers mark the picture stale through
 * BgDirty and then ask for a redraw. WndProc offers a message to SkinCommandStage first, then
 * either leaves it to the plain speed button while no skin is ready, or wraps the base handling
 * between two switches. Mouse and press changes go through ChangeState, which picks StartAnimation
 * or StopAnimation. The hint suspension is shared between buttons, so it lives outside the object.
 */
#include "skin/controls/buttons/SkSpeedButton.h"

#include "skin/controls/buttons/GlyphButtonProperties.h"

#include "skin/forms/glyphs/ButtonGlyph.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/actions/ActionList.h"
#include "ui/actions/ControlAction.h"
#include "ui/actions/CustomAction.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/DragProperties.h"
#include "ui/forms/Application.h"
#include "ui/menus/PopupMenu.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFullSpeedBlend = 100;

// Application.ShowHint as the first unreleased press found it (GUI thread only).
bool hintsSuspended = false;
// Holds a meaningful value only while hintsSuspended is true; GiveHintsBack ignores it otherwise.
bool savedShowHint = true;

// A function-local static is built at the first call, so StaticClass can use it whatever the order
// in which other source files set up their globals.
const TEnumInfo& SpeedButtonStyleInfo() {
    static const TEnumInfo info("TToolButtonStyle",
                                {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"});
    return info;
}

}  // namespace

// The parts are nested from the inside out: the speed button's own class, the glyph properties,
// the drag properties, then the two added here. The tbsButton given with ButtonStyle matches the
// initial value of buttonStyle_ in the class; change both together.
const TClassInfo& TSkSpeedButton::StaticClass() {
    static const TClassInfo info =
        PublishDragParts(
            PublishGlyphButtonParts(TPublished<TSkSpeedButton>("TSkSpeedButton", TSpeedButton::StaticClass())))
            .Enumeration("ButtonStyle", SpeedButtonStyleInfo(), &TSkSpeedButton::ButtonStyle,
                         &TSkSpeedButton::SetButtonStyle, static_cast<std::int64_t>(TToolButtonStyle::tbsButton))
            .Object("DropdownMenu", &TPopupMenu::StaticClass, &TSkSpeedButton::DropdownMenu,
                    &TSkSpeedButton::SetDropdownMenu)
            .Build();
    return info;
}

// The skin data is made in the initializer list because the body uses it at once. The handlers set
// here capture this, so the destructor has to detach those that something else can still call.
TSkSpeedButton::TSkSpeedButton(TComponent* owner)
    : TSpeedButton(owner), skinData_(std::make_unique<TSkCtrlSkinData>(this, true)) {
    SkinData()->ControlKind = Kind;
    SkinData()->SetSkinSection("SPEEDBUTTON");
    imagesLink_.OnChange = [this](TObject*) {
        SkinData()->BgDirty = true;
        Redraw();
    };
    actionLink_.OnChange = [this](TObject* sender) {
        // A change reported by anything but the action now linked is ignored. False is passed
        // because this is a live change, which may overwrite values the button already has.
        if (sender == static_cast<TObject*>(Action())) ActionChange(sender, false);
    };
    // The picture shows the glyph: whatever changes the glyph makes it anew.
    TBitmap* glyph = Glyph();
    // The capture copies the handler the glyph already had before the assignment replaces it, and
    // the new handler calls it first. Without that chain the base button would no longer hear of
    // glyph changes.
    glyph->OnChange = [this, glyphChanged = glyph->OnChange](TObject* sender) {
        FireEvent(glyphChanged, sender);
        SkinData()->InvalidateOwner(false);
    };
    // Also called from Loaded: a button created in code is never streamed and gets no Loaded call,
    // so its skin data is made ready here.
    SkinData()->AfterOwnerLoaded();
    OpaqueWhenSkinned();
}

// Only adds the flag. Taking it away is left to the ScRemoveSkin branch, since without a skin the
// parent must show through again.
void TSkSpeedButton::OpaqueWhenSkinned() {
    // A skinned button paints all of its place from its picture.
    if (SkinData()->HasSkin()) ControlStyle.Include(TControlStyleItem::csOpaque);
}

// Giving nullptr unlinks the action but leaves the caption, images and other values it had set. An
// action still loading is applied with checkDefaults on.
void TSkSpeedButton::SetAction(TBasicAction* action) {
    if (Action() == action) return;
    actionLink_.SetAction(action);
    if (action) ActionChange(action, action->IsLoading());
}

// Copies the action's state to the button, filling only gaps: an image list is taken only if the
// button has none, an index only if it is still -1. The button's own choice of either therefore
// survives later changes of the action.
void TSkSpeedButton::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    ApplyActionToControl(*this, action, checkDefaults);
    if (!action) return;
    // Only a button of a group stays down.
    if (GroupIndex() != 0 && (!checkDefaults || !Down())) SetDown(action->Checked());
    // While the button loads, its own images and index may still be to come, so nothing is
    // borrowed from the action yet.
    if (IsLoading()) return;
    bool taken = false;
    if (action->ActionList() && !images_) {
        SetImages(action->ActionList()->Images());
        taken = images_ != nullptr;
    }
    if (imageIndex_ == -1 && action->ImageIndex() != -1) {
        SetImageIndex(action->ImageIndex());
        taken = true;
    }
    // GlyphSize prefers a glyph to the list's image, so the old glyph has to go for the image just
    // taken to count.
    if (taken && HasImage()) SetGlyph(nullptr);
    if (!IsDestroying()) SkinData()->InvalidateOwner(false);
}

void TSkSpeedButton::Click() {
    // Read before the base call, so that a handler changing OnClick while it runs cannot make the
    // action run as well.
    const bool byAction = !OnClick;
    TSpeedButton::Click();
    if (byAction) actionLink_.Execute(this);
}

TSkSpeedButton::~TSkSpeedButton() {
    // The glyph outlives the skin data its handler uses.
    Glyph()->OnChange = nullptr;
    StopAnimation();
    // The manager keeps a plain pointer to the hot control; it must not go on pointing at a
    // destroyed button.
    if (DefaultSkinManager && DefaultSkinManager->HotGraphicControl() == this) DefaultSkinManager->SetHotGraphicControl(nullptr);
    // The link is a member of this object, so the list has to drop it before the member is gone.
    if (images_) images_->UnRegisterChanges(&imagesLink_);
}

void TSkSpeedButton::Loaded() {
    TSpeedButton::Loaded();
    SkinData()->AfterOwnerLoaded();
    OpaqueWhenSkinned();
    // When both a glyph and a valid list image were loaded, the image wins.
    if (HasImage()) SetGlyph(nullptr);
}

void TSkSpeedButton::Invalidate() {
    // Layout and margin belong to the base class, so their changes are noticed here by comparing
    // them with the values last seen. An Invalidate with both unchanged leaves the cached picture
    // valid.
    if (Layout() != layoutAtInvalidate_ || Margin() != marginAtInvalidate_) {
        layoutAtInvalidate_ = Layout();
        marginAtInvalidate_ = Margin();
        SkinData()->BgDirty = true;
    }
    TSpeedButton::Invalidate();
}

void TSkSpeedButton::Notification(TComponent* component, TOperation operation) {
    TSpeedButton::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // SetImages also unregisters the change link, while the list being removed can still be
    // reached.
    if (component == images_) SetImages(nullptr);
    else if (component == dropdownMenu_) dropdownMenu_ = nullptr;
}

// Any change of what the picture shows rebuilds it at once while the button is seen.
void TSkSpeedButton::StyleChanged() {
    // Skipping a hidden button loses nothing under a skin: CM_VISIBLECHANGED marks the picture
    // stale when it is shown again.
    if (!Visible() && !ComponentState().Contains(TComponentStateItem::csDesigning)) return;
    SkinData()->BgDirty = true;
    Redraw();
}

// A skin update makes every picture anew once it is over.
void TSkSpeedButton::ImageChanged() {
    if (!(SkinData()->PaintState & kInSkinUpdateBit)) StyleChanged();
}

// Like the setters below, returns early on an unchanged value, which spares a rebuild of the
// picture.
void TSkSpeedButton::SetGrayed(bool value) {
    if (grayed_ == value) return;
    grayed_ = value;
    ImageChanged();
}

void TSkSpeedButton::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    ImageChanged();
}

void TSkSpeedButton::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    showCaption_ = value;
    StyleChanged();
}

void TSkSpeedButton::SetDrawOverBorder(bool value) {
    if (drawOverBorder_ == value) return;
    drawOverBorder_ = value;
    StyleChanged();
}

void TSkSpeedButton::SetTextOffset(int value) {
    if (textOffset_ == value) return;
    textOffset_ = value;
    StyleChanged();
}

void TSkSpeedButton::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    StyleChanged();
}

void TSkSpeedButton::SetDisabledGlyphKind(int value) {
    if (disabledGlyphKind_ == value) return;
    disabledGlyphKind_ = value;
    StyleChanged();
}

void TSkSpeedButton::SetDisabledKind(TSkDisabledKind value) {
    if (disabledKind_ == value) return;
    disabledKind_ = value;
    StyleChanged();
}

void TSkSpeedButton::SetButtonStyle(TToolButtonStyle value) {
    if (buttonStyle_ == value) return;
    // While loading, the width is left alone, as the stream brings its own. Otherwise a 60-pixel
    // button becomes 76 wide on entering the drop-down style and 60 again on leaving it.
    if (!ComponentState().Contains(TComponentStateItem::csLoading)) {
        if (value == TToolButtonStyle::tbsDropDown) SetWidth(Width() + DropDownWidth);
        else if (buttonStyle_ == TToolButtonStyle::tbsDropDown) SetWidth(Width() - DropDownWidth);
    }
    buttonStyle_ = value;
    StyleChanged();
}

void TSkSpeedButton::SetDropdownMenu(TPopupMenu* value) {
    dropdownMenu_ = value;
    // Asks to be told when the menu is freed, so that Notification can clear the pointer.
    if (value) value->FreeNotification(this);
}

void TSkSpeedButton::SetBlend(int value) {
    // Clamped before the comparison: 150 becomes 100, and setting it on a button already at 100
    // changes nothing.
    value = std::clamp(value, 0, kFullSpeedBlend);
    if (blend_ == value) return;
    blend_ = value;
    ImageChanged();
}

// Unregisters from the old list before registering with the new one, so the link is held by one
// list at a time. Giving the same list again is harmless and still refreshes the picture.
void TSkSpeedButton::SetImages(TCustomImageList* value) {
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    images_ = value;
    if (images_) {
        images_->RegisterChanges(&imagesLink_);
        images_->FreeNotification(this);
    }
    ImageChanged();
}

void TSkSpeedButton::SetReflected(bool value) {
    if (reflected_ == value) return;
    reflected_ = value;
    SkinData()->BgDirty = true;
    Redraw();
}

void TSkSpeedButton::SetTextAlignment(TAlignment value) {
    if (textAlignment_ == value) return;
    textAlignment_ = value;
    // The caption's lines are laid out in the picture: it is made anew.
    SkinData()->BgDirty = true;
    Repaint();
}

// Pressed comes before hot, so a button held down under the mouse reports 2, not 1. bsExclusive is
// the state of a group button that stays down.
int TSkSpeedButton::CurrentState() const {
    if (State() == TButtonState::bsDown || State() == TButtonState::bsExclusive) return 2;
    return SkinData()->InHotState() ? 1 : 0;
}

bool TSkSpeedButton::HasImage() const {
    const int count = GetImageCount(images_);
    return images_ && count > 0 && imageIndex_ >= 0 && imageIndex_ < count;
}

// Gives the size of one frame: a glyph 64 wide and 16 high with NumGlyphs 4 yields 16 by 16. The
// frame count is raised to at least 1 to keep the division valid. With neither glyph nor image the
// size is 0 by 0.
TPoint TSkSpeedButton::GlyphSize() const {
    const int frames = std::max(1, NumGlyphs());
    TBitmap* glyph = const_cast<TSkSpeedButton*>(this)->Glyph();
    if (glyph && !glyph->Empty()) return TPoint{glyph->Width() / frames, glyph->Height()};
    if (HasImage()) return TPoint{images_->Width() / frames, images_->Height()};
    return TPoint{0, 0};
}

TSkGlyphButtonProps TSkSpeedButton::GlyphProps() const {
    TSkGlyphButtonProps p;
    p.Kind = TSkGlyphButtonKind::SpeedButton;
    // The list is handed over only when imageIndex_ lies within it, so a stale index never travels
    // with a usable list.
    p.Images = HasImage() ? images_ : nullptr;
    p.Glyph = const_cast<TSkSpeedButton*>(this)->Glyph();
    p.ImageIndex = imageIndex_;
    p.SkinData = SkinData();
    p.GlyphRect = GlyphRect();
    p.NumGlyphs = NumGlyphs();
    p.Blend = blend_;
    p.Down = Down();
    p.Grayed = grayed_;
    p.State = CurrentState();
    p.DisabledGlyphKind = disabledGlyphKind_;
    p.Reflected = reflected_;
    return p;
}

void TSkSpeedButton::StopAnimation() {
    if (!animation_) return;
    // Read before the timer is reset. A fade that has stepped may have left a mixed look on
    // screen, and only then is a repaint needed.
    const bool stepped = animation_->StepIndex > 0;
    animation_->SetEnabled(false);
    animation_.reset();
    const TComponentState state = ComponentState();
    const bool shown =
        !state.Contains(TComponentStateItem::csDestroying) && !state.Contains(TComponentStateItem::csDesigning);
    if (stepped && shown) {
        SkinData()->BgDirty = true;
        Repaint();
    }
}

// Fades from the picture now cached to the one for the current state. The order matters: the old
// picture is copied to StartImage before RebuildCache overwrites it, and animation_ is set only
// when both are ready, so an early return simply drops the new timer.
void TSkSpeedButton::StartAnimation(bool quick) {
    if (ComponentState().Contains(TComponentStateItem::csDesigning)) return;
    int remaining = 1;
    if (animation_) {
        // A fade cut short is turned round from where it stood: stopped at step 3 of 10, the next
        // one begins at step 7 and has 3 left. Without a running fade it begins at step 1.
        remaining = animation_->TotalSteps - animation_->StepIndex;
        animation_->SetEnabled(false);
        animation_.reset();
    }
    TSkCtrlSkinData& data = *SkinData();
    if (!SectionFades(data) || FadingSuspended) return;
    auto timer = std::make_unique<TSkAnimTimer>(nullptr);
    timer->SetEnabled(false);
    timer->BindSkinData(&data);
    // No step left: the timer's first tick stops it and the new look is shown.
    if (quick) timer->TotalSteps /= 2;
    // A step past the last shows the new look whole.
    timer->StepIndex = remaining;
    if (!data.CacheBitmap || data.CacheBitmap->Empty()) RebuildCache();
    if (data.CacheBitmap && !data.CacheBitmap->Empty()) {
        PaintOverlappingSiblings(*data.CacheBitmap->Canvas());
        timer->StartImage = std::make_unique<TBitmap>();
        timer->StartImage->Assign(data.CacheBitmap.get());
    }
    if (!RebuildCache()) return;
    // Corners first: repaired after them, they would cut away a sibling lying on a corner.
    PaintBorderCorners(data, CurrentState(), kAllCornerSet);
    PaintOverlappingSiblings(*data.CacheBitmap->Canvas());
    animation_ = std::move(timer);
    animation_->SetEnabled(true);
    // The first step is shown at once rather than after the timer's first interval.
    animation_->AnimStep();
}

// The common path for hover and press changes. The caller must have updated the mouse flag and
// button state beforehand, because the picture is built here from CurrentState.
void TSkSpeedButton::ChangeState(bool quick, bool allowed) {
    TSkCtrlSkinData& data = *SkinData();
    const bool fades = FadeMayStart(data, allowed);
    data.BgDirty = true;
    if (fades) {
        StartAnimation(quick);
    } else {
        StopAnimation();
        Redraw();
    }
    data.RefreshGlow(quick, nullptr);
}

void TSkSpeedButton::Enter() {
    FireEvent(OnMouseEnter, this);
    TSkCtrlSkinData& data = *SkinData();
    // Separators and dividers never turn hot, and a button already entered does not start its fade
    // again; OnMouseEnter has been fired in either case.
    if (data.MouseInside || buttonStyle_ == TToolButtonStyle::tbsSeparator ||
        buttonStyle_ == TToolButtonStyle::tbsDivider)
        return;
    data.MouseInside = true;
    if (DefaultSkinManager) DefaultSkinManager->SetHotGraphicControl(this);
    ChangeState(false, AnimEventAllowed(TxAnimatEvent::aeMouseEnter, AnimatEvents, nullptr));
}

void TSkSpeedButton::Leave() {
    TSkCtrlSkinData& data = *SkinData();
    // A leave can arrive as CM_MOUSELEAVE, WM_MOUSELEAVE or ScMouseLeave; this check lets only the
    // first of them act.
    if (!data.MouseInside) return;
    FireEvent(OnMouseLeave, this);
    data.MouseInside = false;
    // Another button may have become hot already; its claim must not be wiped out.
    if (DefaultSkinManager && DefaultSkinManager->HotGraphicControl() == this)
        DefaultSkinManager->SetHotGraphicControl(nullptr);
    // Released before ChangeState so that the new picture is not the pressed one. A group button
    // held down is in bsExclusive and stays so.
    if (State() == TButtonState::bsDown) SetState(TButtonState::bsUp);
    if (!Visible()) {
        data.BgDirty = true;
        return;
    }
    ChangeState(false, AnimEventAllowed(TxAnimatEvent::aeMouseLeave, AnimatEvents, nullptr));
}

// Returns true when the message is finished and WndProc must stop. ScRemoveSkin does its work yet
// returns false, so WndProc carries on with it. Commands for a new, removed or refreshed skin
// count only when they come from the button's own manager.
bool TSkSpeedButton::SkinCommandStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const bool own = IsOwnManagerCommand(m, data);
    switch (SkinCommandIn(m)) {
        case ScNewSkin:
            if (!own) return false;
            HandleCommonMessage(m, &data);
            OpaqueWhenSkinned();
            return true;
        case ScRemoveSkin:
            if (!own || ComponentState().Contains(TComponentStateItem::csDestroying)) return false;
            HandleCommonMessage(m, &data);
            ControlStyle.Exclude(TControlStyleItem::csOpaque);
            if (Visible()) Repaint();
            return false;
        case ScRefresh:
            if (!own) return false;
            HandleCommonMessage(m, &data);
            if (Visible()) Repaint();
            return true;
        case ScParentUpdated:
            // The flag is worked out afresh: if painting need not wait, the command passes on; if
            // it had to wait, it is released and the button redrawn.
            if (!data.CalcDeferPaint()) return false;
            data.DeferPaint = false;
            Redraw();
            return true;
        case ScRedrawNow:
            // The picture is made anew under every step, so that the fade heads
            // for the look the button ends with.
            data.DeferPaint = false;
            data.BgDirty = true;
            Redraw();
            return true;
        case ScStopFading:
            // Heard with or without the skin: a fade whose skin went away would tick on.
            StopAnimation();
            return true;
        case ScMouseLeave: Leave(); return true;
        case ScIsPaintDeferred: m.Result = data.DeferPaint ? 1 : 0; return true;
        default: return AnswerCommonSkinQuery(m);
    }
}

void TSkSpeedButton::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    TSkCtrlSkinData& data = *SkinData();
    const bool enabledLive = Enabled() && !ComponentState().Contains(TComponentStateItem::csDesigning);
    // Without a ready skin the base class does the painting, but MouseInside and the mouse events
    // are still kept up here, so the hover flag is right when a skin arrives.
    if (!SkinnedAndReady(data)) {
        if (m.Msg == CM_MOUSEENTER && enabledLive) {
            data.MouseInside = true;
            FireEvent(OnMouseEnter, this);
        } else if (m.Msg == CM_MOUSELEAVE) {
            data.MouseInside = false;
            FireEvent(OnMouseLeave, this);
            if (State() == TButtonState::bsDown) SetState(TButtonState::bsUp);
        }
        TSpeedButton::WndProc(m);
        return;
    }
    if (SkinCommandIn(m) == ScRedraw) {
        Redraw();
        return;
    }
    switch (m.Msg) {
        case CM_MOUSEENTER:
            // The base class handles this message only further down, so MouseInControl still tells
            // of the time before it.
            if (enabledLive && !MouseInControl()) Enter();
            break;
        case CM_MOUSELEAVE:
        case platform::WM_MOUSELEAVE:  // from a dropped menu taking the mouse
            if (Enabled()) Leave();
            break;
        case platform::WM_SIZE:
        case platform::WM_WINDOWPOSCHANGED:
            if (Visible()) data.BgDirty = true;
            break;
        // Nothing is erased, since the skinned picture covers the whole button and erasing first
        // would only flicker.
        case platform::WM_ERASEBKGND: return;
        case CM_VISIBLECHANGED:
            data.BgDirty = true;
            data.MouseInside = false;
            break;
        case CM_FONTCHANGED:
            // The caption is drawn in the button's font whoever chose it.
            data.BgDirty = true;
            break;
        case CM_TEXTCHANGED:
            // A hidden caption is not in the picture, so the cached one stays valid and the
            // message takes the ordinary way.
            if (!showCaption_) break;
            data.BgDirty = true;
            Redraw();
            return;
        case platform::WM_LBUTTONUP:
            // The release shows the look it leaves at once, not the rest of a fade.
            if (!ComponentState().Contains(TComponentStateItem::csDesigning) && FadePicture()) {
                StopAnimation();
                RebuildCache();
                Redraw();
            }
            break;
        default: break;
    }
    HandleCommonMessage(m, &data);
    // The switch above marks the picture stale before the base acts; the one below redraws after
    // it, when State, Enabled and the size have their new values.
    TSpeedButton::WndProc(m);
    const bool designing = ComponentState().Contains(TComponentStateItem::csDesigning);
    switch (m.Msg) {
        case platform::WM_MOVE:
            // A designed button is moved without its parent painting it again.
            if (designing && !data.DeferPaint) Repaint();
            break;
        case platform::WM_SIZE:
        case platform::WM_WINDOWPOSCHANGED:
            if (designing) Redraw();
            break;
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONDBLCLK:
            if (!designing)
                ChangeState(true, AnimEventAllowed(TxAnimatEvent::aeMouseDown, AnimatEvents, nullptr));
            break;
        case platform::WM_LBUTTONUP:
            // The base release runs the click, whose handler may have hidden the button or begun
            // destroying it, so both are checked again before any painting.
            if (!Visible() || designing ||
                ComponentState().Contains(TComponentStateItem::csDestroying)) {
                m.Result = -1;
                break;
            }
            ChangeState(true, AnimEventAllowed(TxAnimatEvent::aeMouseUp, AnimatEvents, nullptr));
            break;
        case platform::WM_MOUSEMOVE:
            // Another control took the hot role while the mouse stayed: the button enters
            // again and hears of it as of a fresh entry.
            if (data.MouseInside && DefaultSkinManager && DefaultSkinManager->HotGraphicControl() != this) {
                // Cleared first because Enter does nothing more than fire its event while the flag
                // is set.
                data.MouseInside = false;
                Enter();
                Perform(CM_MOUSEENTER, 0, 0);
            }
            break;
        case CM_ENABLEDCHANGED:
            // A hidden button is made anew when it is shown again.
            if (!Visible() && !designing) break;
            if (!Enabled()) StopAnimation();
            data.BgDirty = true;
            Redraw();
            break;
        case CM_BUTTONPRESSED:
            // A button of the same group was pressed, and the base class may just have raised this
            // one.
            data.BgDirty = true;
            Redraw();
            break;
        case CM_FONTCHANGED:
            if (data.CustomFont()) Redraw();
            break;
        default: break;
    }
}

void TSkSpeedButton::SuspendHints() {
    // Without this check a second press would save the false set by the first and hints would stay
    // off. Example: button A saves true and its release is lost; button B's press saves nothing,
    // and B's release restores true.
    if (hintsSuspended) return;
    savedShowHint = Application->ShowHint;
    Application->ShowHint = false;
    hintsSuspended = true;
}

void TSkSpeedButton::GiveHintsBack() {
    if (hintsSuspended) Application->ShowHint = savedShowHint;
    hintsSuspended = false;
}

void TSkSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    SuspendHints();
    const bool dropDown = button == TMouseButton::mbLeft && Enabled() &&
                          buttonStyle_ == TToolButtonStyle::tbsDropDown && dropdownMenu_;
    // On a button 96 wide the strip begins after x = 80, so 80 still presses the face and 81 opens
    // the menu. With neither OnClick nor an action, a press anywhere opens it.
    if (dropDown && (x > Width() - DropDownWidth || !HasClickHandler())) {
        OpenDropDown();
        return;
    }
    try {
        TSpeedButton::MouseDown(button, shift, x, y);
    } catch (...) {
        // A failed press gives the hints back: no release may follow it.
        GiveHintsBack();
        throw;
    }
}

void TSkSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    // Done before the base release, which runs the click: a handler that throws or opens a dialog
    // then finds the hints already restored.
    GiveHintsBack();
    if (button == TMouseButton::mbLeft && buttonStyle_ == TToolButtonStyle::tbsDropDown) menuShowing_ = false;
    TSpeedButton::MouseUp(button, shift, x, y);
}
