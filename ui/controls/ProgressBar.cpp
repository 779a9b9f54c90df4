/*
 * Runs a progress bar on the PBM_ messages of the Windows control, answered here in Dispatch. The
 * range and position setters send such messages too, so code and outside senders share one path
 * into ApplyRange and ApplyPosition. Those two update range_, the state that painting reads back
 * as a fraction. Step is kept apart from it and supplies the distance for PBM_STEPIT.
 */
#include "ui/controls/ProgressBar.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/PublishedProperties.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"

const TClassInfo& TProgressBar::StaticClass() {
    static const TClassInfo info = TPublished<TProgressBar>("TProgressBar", TCustomControl::StaticClass())
                                       .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
                                       .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
                                       .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
                                       .Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false)
                                       .Build();
    return info;
}

TProgressBar::TProgressBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 150, 16);
    SetColor(clBtnFace);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
}

platform::LRESULT TProgressBar::SendToWindow(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
    // With a window the message goes through the system; before there is one, Perform gives it
    // straight to the control, so properties can be set early.
    if (HandleAllocated()) return platform::SendMessage(Handle(), msg, wParam, lParam);
    return Perform(msg, wParam, lParam);
}

void TProgressBar::SetMin(int value) {
    // A minimum above the maximum takes the maximum along: with 0 to 100, SetMin(150) sends 150
    // and 150. SetMax mirrors this downwards.
    SendToWindow(platform::PBM_SETRANGE32, static_cast<platform::WPARAM>(value),
            static_cast<platform::LPARAM>(std::max(value, Max())));
}

void TProgressBar::SetMax(int value) {
    SendToWindow(platform::PBM_SETRANGE32, static_cast<platform::WPARAM>(std::min(value, Min())),
            static_cast<platform::LPARAM>(value));
}

void TProgressBar::SetPosition(int value) { SendToWindow(platform::PBM_SETPOS, static_cast<platform::WPARAM>(value), 0); }

// A negative delta passes through the unsigned WPARAM and is cast back to int in Dispatch.
void TProgressBar::StepBy(int delta) { SendToWindow(platform::PBM_DELTAPOS, static_cast<platform::WPARAM>(delta), 0); }

void TProgressBar::StepIt() {
    // PBM_STEPIT carries no distance, so the current Step is sent ahead of it.
    SendToWindow(platform::PBM_SETSTEP, static_cast<platform::WPARAM>(Step), 0);
    SendToWindow(platform::PBM_STEPIT, 0, 0);
}

// Returns the position from before the change, which the messages give as their result. It
// repaints only when range_ reports a change.
int TProgressBar::ApplyPosition(int value) {
    const int previous = range_.Position();
    if (range_.SetPosition(value)) Invalidate();
    return previous;
}

int TProgressBar::ApplyRange(int min, int max) {
    // The old range is packed with the minimum in the low word and the maximum in the high word,
    // so only 16 bits of each survive: 70000 would come back as 4464.
    const int previous = platform::MAKELONG(static_cast<platform::WORD>(range_.Min()), static_cast<platform::WORD>(range_.Max()));
    range_.SetRange(min, max);
    Invalidate();
    return previous;
}

void TProgressBar::Dispatch(TMessage& m) {
    const auto w = static_cast<int>(m.WParam);
    switch (m.Msg) {
        case platform::PBM_SETRANGE:
            // The cast to SHORT keeps the sign of each 16-bit half: 0xFFF6 becomes -10 and not
            // 65526.
            m.Result = ApplyRange(static_cast<platform::SHORT>(platform::LOWORD(static_cast<std::uintptr_t>(m.LParam))),
                                  static_cast<platform::SHORT>(platform::HIWORD(static_cast<std::uintptr_t>(m.LParam))));
            return;
        case platform::PBM_SETRANGE32: m.Result = ApplyRange(w, static_cast<int>(m.LParam)); return;
        case platform::PBM_SETPOS: m.Result = ApplyPosition(w); return;
        case platform::PBM_DELTAPOS: m.Result = ApplyPosition(range_.Position() + w); return;
        case platform::PBM_SETSTEP:
            // The old step is the result, so it has to be read before it is overwritten.
            m.Result = Step;
            Step = w;
            return;
        case platform::PBM_STEPIT: m.Result = ApplyPosition(range_.Position() + Step); return;
        case platform::PBM_GETPOS: m.Result = range_.Position(); return;
        case platform::PBM_GETRANGE:
            // The structure is filled only if a pointer came along; the result gives one limit
            // either way, the minimum for a nonzero WPARAM.
            if (auto* out = reinterpret_cast<platform::PBRANGE*>(m.LParam)) *out = {range_.Min(), range_.Max()};
            m.Result = m.WParam ? range_.Min() : range_.Max();
            return;
        default: TCustomControl::Dispatch(m);
    }
}

void TProgressBar::SetSmooth(bool value) {
    smooth_ = value;
    Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
    orientation_ = value;
    Invalidate();
}

// The bar lies 2 pixels inside the control. At 150 by 16 the inside is 146 by 12, so a fraction of
// 0.5 fills 73 pixels, from 2 to 75. A vertical bar grows up from the bottom.
TRect TProgressBar::FilledRect() const {
    TRect inside{2, 2, Width() - 2, Height() - 2};
    double f = range_.Fraction();
    if (orientation_ == TProgressBarOrientation::pbHorizontal)
        return {inside.Left, inside.Top, inside.Left + static_cast<int>(inside.Width() * f), inside.Bottom};
    return {inside.Left, inside.Bottom - static_cast<int>(inside.Height() * f), inside.Right, inside.Bottom};
}

void TProgressBar::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    DrawSunkenFrame(c, r);
    TRect filled = FilledRect();
    c.Brush()->SetColor(clHighlight);
    if (smooth_) {
        c.FillRect(filled);
        return;
    }
    // Blocks two thirds of the bar's thickness long, two pixels apart.
    bool across = orientation_ == TProgressBarOrientation::pbHorizontal;
    // A thickness of 12 gives blocks of 8 that start every 10 pixels. The minimum of 2 keeps a
    // visible block on a thin bar, where 1 * 2 / 3 would round to 0.
    int block = std::max(2, (across ? filled.Height() : filled.Width()) * 2 / 3);
    if (across) {
        // The last block is cut at the filled edge: with 2 to 75 filled, the one starting at 72 is
        // 3 pixels long.
        for (int x = filled.Left; x < filled.Right; x += block + 2)
            c.FillRect({x, filled.Top, std::min(x + block, filled.Right), filled.Bottom});
    } else {
        // Goes from the bottom up, so a cut block ends up at the top, where the bar is growing.
        for (int y = filled.Bottom; y > filled.Top; y -= block + 2)
            c.FillRect({filled.Left, std::max(y - block, filled.Top), filled.Right, y});
    }
}
