// The dialog wrapper's title buttons and non-client mouse: which button is
// hot or pressed, the system command a release over it sends, and the
// system menu on the title icon.

#include "skin/forms/dialogs/DialogSysMenu.h"
#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/options/SkinOptions.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"

namespace {

// Lays out and paints the title buttons, finds the one under the mouse and turns presses and
// releases into system commands. InitTitleButtons picks their pictures from the skin;
// PaintTitleButtons then places them from the right and stores each place in the button's Rect, in
// cache coordinates, which HitTest compares with the mouse. HotButton and ButtonPressed tie the
// mouse messages together: a press sets both, moving on to another button drops the press, and a
// release sends its command while the press still stands. So the title has to be painted before
// its buttons can be hit.
constexpr int kNoImageButtonSize = 21;
// Within this margin of its edges a maximized dialog lets the mouse through.
constexpr int kMaximizedEdge = 2;
// How much lower a top-aligned title button sits on a maximized dialog with a border window.
constexpr int kMaximizedAlignedDrop = 3;
constexpr int kDialogButtonAlpha = 255;
// A blend value that leaves the dragged dialog as it is.
constexpr int kDialogNoBlend = 255;
// The border window's own hit codes.
constexpr platform::WPARAM kFromBorderWindow = static_cast<platform::WPARAM>(-1);
// The border window's button codes beyond the system ones: a press on them is
// held like a title button's and never taken for the caption.
constexpr int kDialogBorderButtonFirst = 101, kDialogBorderButtonLast = 103;

// Both ends belong to the range: 101, 102 and 103 pass, while the -1 of kFromBorderWindow does
// not.
bool DialogBorderButtonCode(platform::WPARAM code) {
    return static_cast<platform::LRESULT>(code) >= kDialogBorderButtonFirst &&
           static_cast<platform::LRESULT>(code) <= kDialogBorderButtonLast;
}

// Mouse messages pack two signed 16-bit screen coordinates into LParam. On a monitor left of the
// main one x is negative: 0xFFF6 has to come out as -10, not as 65526.
std::int16_t LowSigned(platform::LPARAM value) { return static_cast<std::int16_t>(value & 0xFFFF); }
std::int16_t HighSigned(platform::LPARAM value) { return static_cast<std::int16_t>((value >> 16) & 0xFFFF); }

}  // namespace

// Looks a mask up in the skin's global section. The callers take a negative result as a picture
// the skin does not have.
int TxDialogWnd::GlobalMask(const char* name) const {
    const int global = SkinManager->Skin().StdIndexes.GlobalInfo;
    return SkinManager->FindMaskIndex(global, kGlobalInfoSection, name);
}

// Run again for each new skin, because mask and section indexes hold for one skin. Without a
// global section it returns at once and changes nothing.
void TxDialogWnd::InitTitleButtons() {
    if (!SkinManager || SkinManager->Skin().StdIndexes.GlobalInfo < 0) return;
    MinButton.HitCode = platform::HTMINBUTTON;
    MaxButton.HitCode = platform::HTMAXBUTTON;
    CloseButton.HitCode = platform::HTCLOSE;
    TitleSectionIndex = -1;
    auto bigSet = [this] {
        const int alone = GlobalMask("BICLOSEALONE");
        const bool onlyClose = !HasMaxButton() && !HasMinButton();
        // A close button that stands alone may have a picture of its own; a skin without one gives
        // it the usual picture.
        CloseButton.ButtonMaskIndex = onlyClose && alone >= 0 ? alone : GlobalMask("BICONCLOSE");
        MinButton.ButtonMaskIndex = GlobalMask("BICONMIN");
        MaxButton.ButtonMaskIndex = GlobalMask("BICONMAX");
        HelpButton.ButtonMaskIndex = GlobalMask("BICONHELP");
        for (TxDialogButton* b : {&MinButton, &MaxButton, &CloseButton, &HelpButton}) b->Aligned = true;
    };
    // Single and sizeable borders take the big icons and the FORMTITLE section. Other borders try
    // the small icons and DIALOGTITLE first.
    if (BorderKind == TxDialogBorder::dbsSingle || BorderKind == TxDialogBorder::dbsSizeable) {
        bigSet();
    } else {
        // The small close icon decides for the whole set, so big and small pictures are not mixed,
        // except for help, which may fall back to the big one.
        if (GlobalMask("SICONCLOSE") >= 0) {
            CloseButton.ButtonMaskIndex = GlobalMask("SICONCLOSE");
            MinButton.ButtonMaskIndex = GlobalMask("SICONMIN");
            MaxButton.ButtonMaskIndex = GlobalMask("SICONMAX");
            const int help = GlobalMask("SICONHELP");
            HelpButton.ButtonMaskIndex = help >= 0 ? help : GlobalMask("BICONHELP");
            for (TxDialogButton* b : {&MinButton, &MaxButton, &CloseButton, &HelpButton}) b->Aligned = false;
        } else {
            bigSet();
        }
        TitleSectionName = "DIALOGTITLE";
        TitleSectionIndex = SkinManager->FindSectionIndex(TitleSectionName);
    }
    // Reached with -1 in two cases: a single or sizeable border, which looked for no other
    // section, and a skin without DIALOGTITLE.
    if (TitleSectionIndex < 0) {
        TitleSectionName = "FORMTITLE";
        TitleSectionIndex = SkinManager->FindSectionIndex(TitleSectionName);
    }
}

// The picture a minimize or maximize button shows while it would restore. The global section is
// asked first, then the dialog's own.
int TxDialogWnd::RestoreButtonMask() const {
    const int global = GlobalMask("BICONNORM");
    if (global >= 0) return global;
    return SkinManager->FindMaskIndex(SkinData->SectionIndex, SkinData->SkinSection(), "BICONNORM");
}

// A button without a valid mask counts as 21 wide, so the layout still has a number to work with.
// ButtonHeight does the same.
int TxDialogWnd::ButtonWidth(const TxDialogButton& button) const {
    const TSkinContent& skin = SkinManager->Skin();
    if (!skin.MaskIndexValid(button.ButtonMaskIndex)) return kNoImageButtonSize;
    return MaskFrameWidth(skin.Masks[static_cast<std::size_t>(button.ButtonMaskIndex)]);
}

int TxDialogWnd::ButtonHeight(const TxDialogButton& button) const {
    const TSkinContent& skin = SkinManager->Skin();
    if (!skin.MaskIndexValid(button.ButtonMaskIndex)) return kNoImageButtonSize;
    return MaskFrameHeight(skin.Masks[static_cast<std::size_t>(button.ButtonMaskIndex)]);
}

// PaintTitle ends the caption this far from the right. Without a system menu there are no buttons
// and the text gets the room.
int TxDialogWnd::ButtonsWidth() const {
    if (!HasSysMenu()) return 0;
    int width = ButtonWidth(CloseButton);
    if (HasMaxButton()) width += ButtonWidth(MaxButton);
    if (HasMinButton()) width += ButtonWidth(MinButton);
    if (HasHelpButton()) width += ButtonWidth(HelpButton);
    return width;
}

// Null for other codes, 0 included. Since 0 stands for no hot button, callers can pass HotButton
// without testing it first.
TxDialogButton* TxDialogWnd::ButtonOfCode(int code) {
    switch (code) {
        case platform::HTMINBUTTON: return &MinButton;
        case platform::HTMAXBUTTON: return &MaxButton;
        case platform::HTCLOSE: return &CloseButton;
        case platform::HTHELP: return &HelpButton;
        default: return nullptr;
    }
}

// Painting

void TxDialogWnd::PaintTitleButton(TBitmap& cache, TxDialogButton& button, int maskIndex, bool enabled) {
    const TSkinData& look = SkinManager->SkinData();
    // The caller sets the right edge and the rest follows from it: a right of 390 and a width of
    // 30 give a left of 360.
    button.Rect.Left = button.Rect.Right - ButtonWidth(button);
    const int shadowTop = ShadowSize().Top;
    // A maximized dialog's border window leaves its title a little lower.
    const bool maximizedInBorder = ShadowBorder && Maximized();
    if (button.Aligned && look.TitleIconVAlign == 1 && &button != &HelpButton)
        button.Rect.Top = shadowTop + (ShadowBorder ? look.TitleIconTopMargin : 0) +
                          (maximizedInBorder ? kMaximizedAlignedDrop : 0);
    else
        button.Rect.Top = (CaptionHeight() - ButtonHeight(button) + SysFrameWidth()) / 2 + shadowTop +
                          (maximizedInBorder ? FrameWidth(false) / 2 : 0) + CenterOffset();
    button.Rect.Bottom = button.Rect.Top + ButtonHeight(button);
    const TSkinContent& skin = SkinManager->Skin();
    if (!skin.MaskIndexValid(maskIndex)) return;
    // A glow painted into the title blends its step over the normal look.
    const bool stepped = button.Animation && button.Animation->PaintsIntoTitle() && button.Animation->Running();
    // The running glow blends its step over this picture, so the base has to stay the normal look;
    // the hot picture below it would count the highlight twice.
    const int state = stepped ? kStateNormal : button.State;
    // A disabled button is drawn in the inactive look, and so is an idle one on an inactive
    // dialog. A hot or pressed one keeps the full look there.
    const bool lighter = !enabled || (state == 0 && !DialogActive);
    DrawMaskFrame(cache, button.Rect.TopLeft(), state, MakeParentCache(&cache, 0, 0),
                  skin.Masks[static_cast<std::size_t>(maskIndex)], lighter ? kMaskFrameInactive : kMaskFrameNormal);
    if (stepped) button.Animation->BlendStepInto(cache, button.Rect.TopLeft());
}

// Goes from right to left: close, maximize, minimize, help. HitTest numbers the buttons in the
// same order, so the two must change together.
void TxDialogWnd::PaintTitleButtons(TBitmap& cache) {
    if (!HasSysMenu()) return;
    const TSkinData& look = SkinManager->SkinData();
    // The third test catches a dialog with another border that fell back to the big icons, which
    // are spaced as well.
    const bool spaced = BorderKind == TxDialogBorder::dbsSingle || BorderKind == TxDialogBorder::dbsSizeable ||
                        CloseButton.ButtonMaskIndex == GlobalMask("BICONCLOSE");
    const int gap = spaced ? look.TitleIconSpacing : 0;
    // The right edge of the first button: a cache 420 wide less a margin of 5, a shadow of 10 and
    // a frame of 8 gives 397.
    int x = cache.Width() - look.TitleIconRightMargin - ShadowSize().Right - FrameWidth();
    // Only a button with a picture to paint takes a place; one without
    // keeps none, so nothing is hit where it is not shown.
    auto place = [&](TxDialogButton& button, int mask, bool enabled) {
        if (!SkinManager->Skin().MaskIndexValid(mask)) {
            button.Rect = TRect();
            return;
        }
        button.Rect.Right = x;
        PaintTitleButton(cache, button, mask, enabled);
        // The next button ends where this one begins, less the gap. A button without a picture
        // returned earlier and left x alone, so no space opens up.
        x = button.Rect.Left - gap;
    };
    place(CloseButton, CloseButton.ButtonMaskIndex, CloseEnabled());
    const int normal = RestoreButtonMask();
    // On a maximized dialog this button restores, so picture and enabled test both switch to the
    // restore ones. The minimize button does the same when minimized.
    if (HasMaxButton())
        place(MaxButton, Maximized() ? normal : MaxButton.ButtonMaskIndex, Maximized() ? RestoreEnabled() : MaxEnabled());
    if (HasMinButton())
        place(MinButton, Minimized() ? normal : MinButton.ButtonMaskIndex, Minimized() ? RestoreEnabled() : MinEnabled());
    if (HasHelpButton()) place(HelpButton, HelpButton.ButtonMaskIndex, true);
}

void TxDialogWnd::RepaintButton(int code) {
    TxDialogButton* button = ButtonOfCode(code);
    // An empty Rect marks a button that was not placed, so there is nothing to repaint.
    if (!button || !SkinData->CacheBitmap || button->Rect.IsEmpty()) return;
    if (SkinManager->Effects().AllowGlowing()) {
        const bool normal = button->State <= kStateNormal;
        const int steps = button->State == kStatePressed ? TxSBAnimation::kPressedSteps : TxSBAnimation::kHotSteps;
        // A button going back to normal is animated too, with the last argument telling the two
        // directions apart. The dialog passes itself as the host, whose painting call is
        // GlowHostPaintButton.
        StartButtonAnimation(*button, normal ? kStateNormal : button->State, steps, *this, !normal);
        return;
    }
    // Painted in place: no glow may stay over it.
    delete button->Animation;
    PaintButtonInPlace(*button);
}

void TxDialogWnd::GlowHostPaintButton(TitleButtonData& button) {
    // The button is matched by address with the dialog's four, which also gives it back as a
    // TxDialogButton. A button from elsewhere is ignored.
    for (TxDialogButton* own : {&MinButton, &MaxButton, &CloseButton, &HelpButton})
        if (own == &button) PaintButtonInPlace(*own);
}

// Repaints a single button without building the cache anew: title background back, button over it,
// then the result to the screen.
void TxDialogWnd::PaintButtonInPlace(TxDialogButton& shown) {
    TxDialogButton* button = &shown;
    if (!SkinData->CacheBitmap || button->Rect.IsEmpty()) return;
    // A narrow dialog can push buttons over the icon. With a frame of 8, a shadow of 10 and an
    // icon of 16, a button that starts at 34 or less is not repainted.
    if (button->Rect.Left <= FrameWidth() + ShadowSize().Left + platform::GetSystemMetrics(platform::SM_CXSMICON)) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    // The title as painted without buttons lies under the button.
    if (TitleBackground)
        platform::BitBlt(cache.Canvas()->Handle(), button->Rect.Left, button->Rect.Top, button->Rect.Width(),
                         button->Rect.Height(), TitleBackground->Canvas()->Handle(), button->Rect.Left,
                         button->Rect.Top, platform::SRCCOPY);
    int mask = button->ButtonMaskIndex;
    bool enabled = true;
    const int restoreMask = RestoreButtonMask();
    if (button == &MaxButton) {
        // Without a restore picture in the skin the button keeps its usual one here.
        if (Maximized() && restoreMask >= 0) mask = restoreMask;
        enabled = Maximized() ? RestoreEnabled() : MaxEnabled();
    } else if (button == &MinButton) {
        if (Minimized() && restoreMask >= 0) mask = restoreMask;
        // On a minimized dialog this button restores, so it stays enabled even where minimizing is
        // not allowed.
        enabled = MinEnabled() || Minimized();
    } else if (button == &CloseButton) {
        enabled = CloseEnabled();
    }
    // The right edge anchors the layout in PaintTitleButton, so it is kept across the call and
    // repeated repaints leave the button in its place.
    const int right = button->Rect.Right;
    PaintTitleButton(cache, *button, mask, enabled);
    button->Rect.Right = right;
    // The border window shows the cache as a whole and has to take it over again. Otherwise
    // copying the button's rectangle to the window is enough.
    if (ShadowBorder) {
        ShadowBorder->UpdateBorderWindow(true, kDialogButtonAlpha);
        return;
    }
    platform::HDC dc = platform::GetWindowDC(WindowHandle);
    platform::BitBlt(dc, button->Rect.Left, button->Rect.Top, button->Rect.Width(), button->Rect.Height(),
                     cache.Canvas()->Handle(), button->Rect.Left, button->Rect.Top, platform::SRCCOPY);
    platform::ReleaseDC(WindowHandle, dc);
}

void TxDialogWnd::FreeButtonAnimations() {
    for (TxDialogButton* button : {&MinButton, &MaxButton, &CloseButton, &HelpButton}) delete button->Animation;
}

// States

void TxDialogWnd::SetHotButton(int code, bool repaint) {
    // A mouse that stays over the pressed button comes here with the same code. Going on would
    // turn its state from 2 back to 1 and lose the press.
    if (code == HotButton) return;
    if (TxDialogButton* old = ButtonOfCode(HotButton)) {
        old->State = 0;
        if (repaint) RepaintButton(HotButton);
    }
    HotButton = code;
    if (TxDialogButton* hot = ButtonOfCode(code)) hot->State = 1;
    // Moving to another button ends the press, so letting go there sends no command.
    ButtonPressed = false;
    if (repaint) RepaintButton(code);
}

// Sets the state that ButtonUp later relies on. For the border window's codes 101 to 103 no button
// is found, and just HotButton and ButtonPressed are kept.
void TxDialogWnd::PressButton(int code) {
    if (code != HotButton) {
        if (TxDialogButton* old = ButtonOfCode(HotButton)) {
            old->State = 0;
            RepaintButton(HotButton);
        }
    }
    HotButton = code;
    if (TxDialogButton* button = ButtonOfCode(code)) {
        // A maximize button that can neither maximize nor restore does not look pressed.
        if (button != &MaxButton || MaxEnabled() || (Maximized() && RestoreEnabled())) button->State = 2;
    }
    ButtonPressed = true;
    RepaintButton(code);
}

// Gives the hit code for a screen point and, on the way, makes the button found there the hot one,
// so asking can also repaint. Points that are neither in the button band nor on a maximized edge
// keep the code passed in.
platform::LRESULT TxDialogWnd::HitTest(platform::POINT screenPoint, platform::LRESULT current) {
    ReadDialogGeometry();
    const TPoint origin = CacheOrigin();
    const TRect shadow = ShadowSize();
    const platform::POINT p{screenPoint.x - origin.X, screenPoint.y - origin.Y};
    // The same centring as in PaintTitleButton, taken from the close button: a caption of 22, a
    // height of 18, a system frame of 8 and a shadow top of 10 give a band from 16 to 34.
    const int bandTop = (CaptionHeight() - ButtonHeight(CloseButton) + SysFrameWidth()) / 2 + shadow.Top;
    const bool inBand = CaptionHeight() > 0 && p.y >= bandTop && p.y <= bandTop + ButtonHeight(CloseButton);
    auto answer = [this](int code) {
        SetHotButton(code);
        return static_cast<platform::LRESULT>(code);
    };
    if (inBand) {
        const int frame = FrameWidth() + shadow.Left;
        if (p.x >= frame && p.x <= frame + platform::GetSystemMetrics(platform::SM_CXSMICON)) return answer(platform::HTSYSMENU);
        const int shown = (HasSysMenu() ? 1 : 0) + (HasMaxButton() ? 1 : 0) + (HasMinButton() || Minimized() ? 1 : 0) +
                          (HasHelpButton() ? 1 : 0);
        // The place of the button counted from the right, starting at 1; 0 means none was hit.
        int k = 0;
        if (HasSysMenu()) {
            std::vector<const TxDialogButton*> order{&CloseButton};
            if (HasMaxButton()) order.push_back(&MaxButton);
            if (HasMinButton()) order.push_back(&MinButton);
            if (HasHelpButton()) order.push_back(&HelpButton);
            for (std::size_t i = 0; i < order.size(); ++i)
                if (order[i]->Rect.Left <= p.x && p.x <= order[i]->Rect.Right) {
                    k = static_cast<int>(i) + 1;
                    break;
                }
        }
        if (k < 1 || k > shown) return platform::HTCAPTION;
        const bool minShown = HasMinButton() || Minimized();
        // The number alone does not name the button, because hidden ones are skipped: without a
        // maximize button, 2 is minimize, and without minimize as well, 2 is help.
        switch (k) {
            // A disabled close button answers HTNOWHERE and does not become hot, so a press on it
            // starts nothing here.
            case 1: return CloseEnabled() ? answer(platform::HTCLOSE) : platform::HTNOWHERE;
            case 2:
                // A button that cannot be used counts as caption, so the dialog can still be
                // dragged by it.
                if (HasMaxButton()) return answer(MaxEnabled() || RestoreEnabled() ? platform::HTMAXBUTTON : platform::HTCAPTION);
                if (minShown) return answer(MinEnabled() ? platform::HTMINBUTTON : platform::HTCAPTION);
                if (HasHelpButton()) return answer(platform::HTHELP);
                break;
            case 3:
                if (minShown) return answer(Minimized() || MinEnabled() ? platform::HTMINBUTTON : platform::HTCAPTION);
                if (HasHelpButton()) return answer(platform::HTHELP);
                break;
            case 4:
                if (HasHelpButton() && HasMaxButton()) return answer(platform::HTHELP);
                break;
            default: break;
        }
    }
    // Measured from the window itself, not from the cache, so the shadow margins play no part in
    // the edge test.
    const platform::POINT w{screenPoint.x - DialogRect.Left, screenPoint.y - DialogRect.Top};
    // Left and top let 2 pixels through, right and bottom 4: on a dialog 800 wide these are x
    // below 2 and x from 796 on.
    if (Maximized() && (w.x < kMaximizedEdge || w.y < kMaximizedEdge || w.x >= DialogWidth - 2 * kMaximizedEdge ||
                        w.y >= DialogHeight - 2 * kMaximizedEdge)) {
        SetHotButton(0);
        return platform::HTTRANSPARENT;
    }
    return current;
}

void TxDialogWnd::ShowSystemMenu(int x, int y) {
    DialogSysMenu->WindowHandle = WindowHandle;
    DialogSysMenu->Popup(x, y);
}

// The mouse

bool TxDialogWnd::NCLButtonDown(TMessage& message) {
    // True means the press has been dealt with here; false leaves it to the caller, as with a
    // sizing edge or a plain drag by the caption.
    const auto given = static_cast<platform::LRESULT>(message.WParam);
    // The border window hands its presses on with their own codes: an object press is the dialog's.
    if (ShadowBorder && given == platform::HTOBJECT) return false;
    if (DialogBorderButtonCode(message.WParam)) {
        PressButton(static_cast<int>(given));
        return true;
    }
    // Codes from HTLEFT to HTBOTTOMRIGHT are the sizing edges and are kept. The others are tested
    // anew, and the result goes into WParam, which the code below reads.
    if (message.WParam == kFromBorderWindow || given < platform::HTLEFT || given > platform::HTBOTTOMRIGHT) {
        const platform::POINT at{LowSigned(message.LParam), HighSigned(message.LParam)};
        message.WParam = static_cast<platform::WPARAM>(HitTest(at, static_cast<platform::LRESULT>(message.WParam)));
    }
    switch (static_cast<int>(message.WParam)) {
        case platform::HTSYSMENU:
            SetHotButton(0);
            // Below the icon: the window's own frame is none while a border window draws it.
            ShowSystemMenu(DialogRect.Left + FrameWidth(),
                           DialogRect.Top + SysFrameWidth() + platform::GetSystemMetrics(platform::SM_CYSMICON));
            return true;
        case platform::HTMINBUTTON:
        case platform::HTMAXBUTTON:
        case platform::HTCLOSE:
        case platform::HTHELP: PressButton(static_cast<int>(message.WParam)); return true;
        default: break;
    }
    // No button was hit, so a press on a minimized dialog moves it through the system command.
    if (Minimized()) {
        SendCommand(platform::SC_MOVE | platform::HTCAPTION);
        return true;
    }
    SetHotButton(0);
    if (Maximized()) {
        const platform::POINT at{LowSigned(message.LParam), HighSigned(message.LParam)};
        // Counted from the top of the title without the shadow, so 0 to NonClientTop() - 1 is the
        // title.
        const int y = at.y - CacheOrigin().Y - ShadowSize().Top;
        // A maximized dialog is not dragged by its title: a press there only activates it.
        if (y >= 0 && y < NonClientTop()) {
            if (platform::GetActiveWindow() != WindowHandle) platform::SetActiveWindow(WindowHandle);
            return true;
        }
    }
    const TxBlendOnMoving* blend = SkinManager->AnimEffects().BlendOnMoving();
    if (static_cast<platform::LRESULT>(message.WParam) == platform::HTCAPTION && blend && blend->Active &&
        blend->BlendValue != kDialogNoBlend) {
        // The picture is painted as active before the drag starts, because StartBlendMoving sets
        // the flag under which PaintFormCache returns without painting.
        SkinData->BgDirty = true;
        DialogActive = true;
        PaintFormCache();
        StartBlendMoving();
        return true;
    }
    return false;
}

// A button sends its command when it was pressed before the release. A release without a press
// just clears the hot state or does nothing.
bool TxDialogWnd::ButtonUp(TMessage& message) {
    const int code = static_cast<int>(message.WParam);
    const platform::POINT at{LowSigned(message.LParam), HighSigned(message.LParam)};
    switch (code) {
        case platform::HTMINBUTTON: {
            const TPoint origin = CacheOrigin();
            const platform::POINT local{at.x - origin.X, at.y - origin.Y};
            // Let go outside the pressed minimize button: no command is sent, and false hands the
            // message on.
            if (ButtonPressed && !MinButton.Rect.Contains(TPoint{local.x, local.y})) return false;
            // Read before SetHotButton, which clears ButtonPressed; testing the field afterwards
            // would not find the press.
            const bool pressed = ButtonPressed;
            SetHotButton(0);
            if (pressed) SendCommand(Minimized() ? platform::SC_RESTORE : platform::SC_MINIMIZE);
            break;
        }
        case platform::HTMAXBUTTON:
            if (Minimized() && !MaxEnabled()) break;
            if (ButtonPressed) {
                SetHotButton(0);
                SendCommand(Maximized() ? platform::SC_RESTORE : platform::SC_MAXIMIZE);
                // Maximizing or restoring changes which menu entries make sense, so they are
                // renewed after the command.
                DialogSysMenu->UpdateItems();
            } else {
                SetHotButton(0);
            }
            break;
        case platform::HTCLOSE:
            if (!ButtonPressed) break;
            CloseButton.State = 0;
            SetHotButton(0);
            SendCommand(platform::SC_CLOSE);
            FreeButtonAnimations();
            // Still visible means that the close did not go through, and the button must not stay
            // hot.
            if (platform::IsWindowVisible(WindowHandle)) SetHotButton(0);
            break;
        case platform::HTHELP:
            if (ButtonPressed) {
                SendCommand(platform::SC_CONTEXTHELP);
                SetHotButton(0);
                DialogSysMenu->UpdateItems();
                platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            } else {
                SetHotButton(0);
            }
            break;
        default: return false;
    }
    // The button code is used up: 0 is HTNOWHERE, so later handling of the same message finds no
    // button in it.
    message.WParam = 0;
    return true;
}

bool TxDialogWnd::NCLButtonDblClk(TMessage& message) {
    const auto code = static_cast<platform::LRESULT>(message.WParam);
    if (code == platform::HTCAPTION) {
        if (MaxEnabled() || RestoreEnabled()) {
            // A maximized or minimized dialog goes back to its normal size, any other is
            // maximized. Nothing is sent when neither is allowed.
            SendCommand(Maximized() || Minimized() ? platform::SC_RESTORE : platform::SC_MAXIMIZE);
            DialogSysMenu->UpdateItems();
        }
        message.WParam = 0;
    } else if (code == platform::HTSYSMENU) {
        // Closes on a double click on the title icon, as Windows does for its own windows.
        SendCommand(platform::SC_CLOSE);
    }
    return true;
}

bool TxDialogWnd::NCRButtonDown(TMessage& message) {
    const auto code = static_cast<platform::LRESULT>(message.WParam);
    // The press is claimed on caption and icon because the menu opens on the release, in
    // NCRButtonUp.
    return code == platform::HTCAPTION || code == platform::HTSYSMENU;
}

bool TxDialogWnd::NCRButtonUp(TMessage& message) {
    const auto code = static_cast<platform::LRESULT>(message.WParam);
    if (code == platform::HTCAPTION || code == platform::HTSYSMENU) {
        SetHotButton(0);
        // LParam holds the pointer in screen coordinates, so the menu opens where the button was
        // let go.
        ShowSystemMenu(LowSigned(message.LParam), HighSigned(message.LParam));
    }
    return true;
}
