#pragma once
// A skinned speed button on the skinned test form, how the form shows it,
// and a sibling control that paints one colour.

#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkSpeedButton.h"

#include "ui/forms/CustomControl.h"
#include "ui/graphics/Canvas.h"

#include "platform/display/DisplayTesting.h"
#include "platform/window/Placement.h"

#include <cstdint>

class SkSpeedButtonTest : public SkinnedControlTest {
protected:
    TSkSpeedButton* AddSpeed(int left = 20, int top = 20) {
        auto* b = Add<TSkSpeedButton>(left, top, 100, 30);
        b->SetCaption("Шаг");
        return b;
    }
    // The button's centre as the form shows it.
    std::uint32_t CentreOnForm(TSkSpeedButton& b) {
        platform::POINT p{b.Left() + b.Width() / 2, b.Top() + 3};
        platform::ClientToScreen(form->Handle(), &p);
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        return platform::testing::WindowPixel(form->Handle(), p.x - window.left, p.y - window.top) & 0xFFFFFFu;
    }
    // The button's hot look as the form shows it without a fade; the mouse
    // leaves it again, and from then on the button fades when it enters.
    std::uint32_t HotLookWithoutFade(TSkSpeedButton& b) {
        b.AnimatEvents = TxAnimatEvents{};
        b.Perform(CM_MOUSEENTER, 0, 0);
        Settle();
        const std::uint32_t hot = CentreOnForm(b);
        b.Perform(CM_MOUSELEAVE, 0, 0);
        Settle();
        b.AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
        return hot;
    }
};

// A graphic control that fills itself with one colour, opaque or not.
class TSolidBlock : public TGraphicControl {
public:
    TSolidBlock(TComponent* owner, TColor color, bool opaque) : TGraphicControl(owner), color_(color) {
        if (opaque) ControlStyle.Include(TControlStyleItem::csOpaque);
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(color_);
        Canvas()->FillRect(TRect(0, 0, Width(), Height()));
    }

private:
    TColor color_;
};
