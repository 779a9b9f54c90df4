#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/controls/buttons/HintsOff.h"

#include "skin/forms/glyphs/ButtonGlyph.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/core/PublishedProperties.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"

#include <algorithm>

namespace {

constexpr int kFullBlend = 100;


}  // namespace

const TClassInfo& TSkBitBtn::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkBitBtn>("TSkBitBtn", TBitBtn::StaticClass())
            .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkBitBtn::SkinData, nullptr)
            .Integer("Blend", &TSkBitBtn::Blend, &TSkBitBtn::SetBlend, 0)
            .Boolean("Down", &TSkBitBtn::Down, &TSkBitBtn::SetDown, false)
            .Integer("FocusMargin", &TSkBitBtn::FocusMargin, &TSkBitBtn::SetFocusMargin, 1)
            .Boolean("Grayed", &TSkBitBtn::Grayed, &TSkBitBtn::SetGrayed, false)
            .Integer("ImageIndex", &TSkBitBtn::ImageIndex, &TSkBitBtn::SetImageIndex, -1)
            .Boolean("Reflected", &TSkBitBtn::Reflected, &TSkBitBtn::SetReflected, false)
            .Boolean("ShowCaption", &TSkBitBtn::ShowCaption, &TSkBitBtn::SetShowCaption, true)
            .Boolean("ShowFocus", &TSkBitBtn::ShowFocus, &TSkBitBtn::SetShowFocus, true)
            .Boolean("WordWrap", &TSkBitBtn::WordWrap, &TSkBitBtn::SetWordWrap, true)
            .Build();
    return info;
}

TSkBitBtn::TSkBitBtn(TComponent* owner) : TBitBtn(owner), parts_(*this, Kind, false) {
    ControlStyle.Exclude(TControlStyleItem::csOpaque);
    SkinData()->SetSkinSection("BUTTON");
    imagesLink_.OnChange = [this](TObject*) {
        if (images_) Changed();
    };
    SkinData()->AfterOwnerLoaded();
}

TSkBitBtn::~TSkBitBtn() {
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    StopFade();
}

void TSkBitBtn::Loaded() {
    TBitBtn::Loaded();
    SkinData()->AfterOwnerLoaded();
    // An image of the list wins over a glyph stored with the form.
    if (HasImage()) SetGlyph(nullptr);
}

void TSkBitBtn::Notification(TComponent* component, TOperation operation) {
    TBitBtn::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) SetImages(nullptr);
}

void TSkBitBtn::Changed() { SkinData()->InvalidateOwner(false); }

void TSkBitBtn::SetDisabledKind(TSkDisabledKind value) {
    if (parts_.DisabledKind == value) return;
    parts_.DisabledKind = value;
    Changed();
}

void TSkBitBtn::SetDown(bool value) {
    if (down_ == value) return;
    down_ = value;
    SkinData()->BgDirty = true;
    Repaint();
}

void TSkBitBtn::SetBlend(int value) {
    value = std::clamp(value, 0, kFullBlend);
    if (blend_ == value) return;
    blend_ = value;
    Changed();
}

void TSkBitBtn::SetGrayed(bool value) {
    if (grayed_ == value) return;
    grayed_ = value;
    Changed();
}

void TSkBitBtn::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Changed();
}

void TSkBitBtn::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    showCaption_ = value;
    Changed();
}

void TSkBitBtn::SetShowFocus(bool value) {
    if (showFocus_ == value) return;
    showFocus_ = value;
    Changed();
}

void TSkBitBtn::SetReflected(bool value) {
    if (reflected_ == value) return;
    reflected_ = value;
    Changed();
}

void TSkBitBtn::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Changed();
}

void TSkBitBtn::SetTextAlignment(TAlignment value) {
    if (textAlignment_ == value) return;
    textAlignment_ = value;
    Changed();
}

void TSkBitBtn::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    Changed();
}

void TSkBitBtn::SetDisabledGlyphKind(int value) {
    if (disabledGlyphKind_ == value) return;
    disabledGlyphKind_ = value;
    Changed();
}

void TSkBitBtn::SetImages(TCustomImageList* value) {
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    images_ = value;
    if (images_) {
        images_->RegisterChanges(&imagesLink_);
        images_->FreeNotification(this);
    }
    Changed();
}

int TSkBitBtn::CurrentState() const {
    const auto state =
        HandleAllocated() ? platform::SendMessage(const_cast<TSkBitBtn*>(this)->Handle(), platform::BM_GETSTATE, 0, 0) : 0;
    if ((state & platform::BST_PUSHED) || down_) return lkPressed;
    if (!ComponentState().Contains(TComponentStateItem::csDesigning) && SkinData()->InHotState()) return lkHot;
    return Default() ? lkDefault : lkNormal;
}

TRect TSkBitBtn::GlyphRect() const {
    const TPoint size = GlyphSize();
    TRect r(glyphOrigin_.X, glyphOrigin_.Y, glyphOrigin_.X + size.X, glyphOrigin_.Y + size.Y);
    if (CurrentState() == lkPressed) r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    if (reflected_) {
        const int lift = r.Width() / 6;
        r = TRect(r.Left, r.Top - lift, r.Right, r.Bottom - lift);
    }
    return r;
}

TSkGlyphButtonProps TSkBitBtn::GlyphProps() const {
    TSkGlyphButtonProps p;
    p.Kind = TSkGlyphButtonKind::BitBtn;
    p.Images = HasImage() ? images_ : nullptr;
    p.Glyph = const_cast<TSkBitBtn*>(this)->Glyph();
    p.ImageIndex = imageIndex_;
    p.SkinData = SkinData();
    p.GlyphRect = GlyphRect();
    p.NumGlyphs = NumGlyphs();
    p.Blend = blend_;
    p.Down = down_;
    p.Grayed = grayed_;
    p.State = std::min(CurrentState(), int{lkPressed});
    p.DisabledGlyphKind = disabledGlyphKind_;
    p.Reflected = reflected_;
    return p;
}

void TSkBitBtn::FadeTo(bool quick, TxAnimatEvent event) {
    ChangeStateWithFade(activeFade_, *SkinData(), quick, 1, AnimEventAllowed(event, AnimatEvents, nullptr));
}

void TSkBitBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSkCtrlSkinData& data = *SkinData();
    if (data.HasSkin() && Enabled() && !ComponentState().Contains(TComponentStateItem::csDesigning)) {
        data.DeferPaint = false;
        pressSeen_ = true;
        if (button == TMouseButton::mbLeft && !down_) {
            // Hints stay off while the press repaints, and come back even when that throws.
            THintsOff hints;
            data.DeferPaint = data.CalcDeferPaint();
            data.BgDirty = false;
            TBitBtn::MouseDown(button, shift, x, y);
            FadeTo(true, TxAnimatEvent::aeMouseDown);
            return;
        }
    }
    TBitBtn::MouseDown(button, shift, x, y);
}

void TSkBitBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    TSkCtrlSkinData& data = *SkinData();
    if (data.HasSkin() && Enabled() && !ComponentState().Contains(TComponentStateItem::csDesigning)) {
        if (!pressSeen_) {
            // A release without its press: a pending fade goes, the release still counts.
            StopFade();
        } else {
            pressSeen_ = false;
            if (button == TMouseButton::mbLeft) {
                StopFade();
                TBitBtn::MouseUp(button, shift, x, y);
                if (ComponentState().Contains(TComponentStateItem::csDestroying)) return;
                data.DeferPaint = false;
                data.BgDirty = false;
                FadeTo(true, TxAnimatEvent::aeMouseUp);
                return;
            }
        }
    }
    TBitBtn::MouseUp(button, shift, x, y);
}
