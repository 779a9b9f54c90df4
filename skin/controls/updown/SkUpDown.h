#pragma once
// The up-down control with both arrow parts drawn in the skin's scroll-button
// sections by the default skin manager, lit while hovered and pressed while
// held. A part whose limit Position has reached is drawn disabled and not lit.
// The stepping, auto-repeat and associate stay the class library's.

#include "skin/core/pixels/DisabledLook.h"

#include "ui/controls/UpDown.h"

#include <cstdint>
#include <string>

class TBitmap;

// What the mouse does to the two parts.
enum class TSkUpDownPartState : std::uint8_t {
    psNone = 0,
    psFirstHot = 1,
    psSecondHot = 2,
    psFirstPressed = 3,
    psSecondPressed = 4,
};

// The four arrow parts: top and bottom of a vertical control, left and right of a horizontal one.
enum class TSkUpDownPart { upTop = 0, upLeft = 1, upBottom = 2, upRight = 3 };

class TSkUpDown : public TCustomUpDown {
    DECLARE_CLASS_INFO
public:
    explicit TSkUpDown(TComponent* owner);

    const std::string& ButtonSkin() const { return buttonSkin_; }
    void SetButtonSkin(const std::string& value);
    TSkDisabledKind DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TSkDisabledKind value);
    bool ShowInaccessibility() const { return showInaccessibility_; }
    void SetShowInaccessibility(bool value);

    TSkUpDownPartState PartState() const { return partState_; }
    bool MouseHeld() const { return mouseHeld_; }

    // The top half of a vertical control, the left half of a horizontal one.
    TRect FirstPartRect() const;
    // Paints one part into a 32-bit bitmap sized as the first part; the
    // second parts take the rest of the control's height or width. False
    // when there is nothing to paint with (no default manager).
    bool PaintPart(TBitmap& bitmap, TSkUpDownPart part);
    // The skin is active and has the scroll-button sections of this orientation.
    bool SkinPaints() const;

    void WndProc(TMessage& message) override;

private:
    void SetPartState(TSkUpDownPartState state);
    // Position has reached the limit of the first (true) or second part.
    bool FirstAtLimit() const;
    bool SecondAtLimit() const;
    bool Inaccessible(bool first) const { return showInaccessibility_ && (first ? FirstAtLimit() : SecondAtLimit()); }
    void TrackHover(platform::LPARAM screenPoint);
    void PressPart();
    void ReleasePart();
    void PaintSkinned(TMessage& message);

    std::string buttonSkin_;
    TSkDisabledKind disabledKind_ = dkBlended;
    bool showInaccessibility_ = true;
    bool mouseHeld_ = false;
    TSkUpDownPartState partState_ = TSkUpDownPartState::psNone;
};
