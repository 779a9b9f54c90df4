// Which part of a skinned form's frame lies under a point: the skinned
// title buttons first, then the sizing borders, the title band and the
// menu line.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/TitleButtons.h"

#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/graphics/Bitmap.h"

#include "platform/window/NonClient.h"

namespace {

// Turns a point into a hit code by asking in a fixed order, where the first answer wins. HitTest
// leaves the matter to a layered border window if there is one. Otherwise TitleElementAt gives an
// element number and ElementHitCode its code, then come BorderHitCode and TitleBandHitCode, whose
// answer can still become the size grip or an MDI button. The numbers run through system buttons,
// user buttons and title-bar items without a gap, so a change to the numbering must be made in
// both methods and in SysElementCount.
constexpr int kHit(platform::LRESULT code) { return static_cast<int>(code); }

// A button with an empty rectangle is never hit.
bool Holds(const TitleButtonData& button, TPoint point) {
    return !button.Rect.IsEmpty() && button.Rect.Contains(point);
}

}  // namespace

// Elements are numbered close 1, then maximize, minimize and help as far as
// the title shows them.
int TSkinProvider::TitleElementAt(TPoint point) {
    if (AwaitsPreparing()) PrepareForm();
    // Without a system menu no element is found, which is why ElementHitCode can use systemMenu_
    // unchecked for a number that came from here.
    if (!systemMenu_) return 0;
    if (HasSysMenuIcon()) {
        if (Holds(CloseButton, point)) return 1;
        // The number moves on only past buttons that are shown: with maximize hidden, minimize is
        // 2 and help 3; with both shown they are 3 and 4.
        int number = 2;
        if (systemMenu_->VisibleMax()) {
            if (Holds(MaxButton, point)) return number;
            ++number;
        }
        if (systemMenu_->VisibleMin()) {
            if (Holds(MinButton, point)) return number;
            ++number;
        }
        if (Form()->BorderIcons().Contains(TBorderIcon::biHelp) && Holds(HelpButton, point)) return number;
    }
    // The user buttons go on numbering, hidden ones counted too, then the
    // title-bar items; a spacer or an information field is no element.
    const int first = SysElementCount() + 1;
    for (int i = 0; i < titleButtons_->Count(); ++i) {
        const TSkTitleButton& button = titleButtons_->Items(i);
        // With three system buttons the first user button is 4 and the third is 6, even if the
        // second is hidden.
        if (button.Visible() && Holds(button.Data, point)) return first + i;
    }
    if (!titleBar_) return 0;
    const int firstItem = first + titleButtons_->Count();
    for (int i = 0; i < titleBar_->Items().Count(); ++i) {
        const TxTitleBarItem& item = titleBar_->Items().Items(i);
        if (!item.Visible() || item.ItemRect.IsEmpty() || !item.ItemRect.Contains(point)) continue;
        const bool inert = item.Style() == TxBtnStyle::bsSpacing || item.Style() == TxBtnStyle::bsInfo;
        // The first visible item under the point ends the search, so an inert one also covers
        // items after it.
        return inert ? 0 : firstItem + i;
    }
    return 0;
}

int TSkinProvider::SysElementCount() const {
    if (!systemMenu_ || !HasSysMenuIcon()) return 0;
    return 1 + (systemMenu_->VisibleMax() ? 1 : 0) + (systemMenu_->VisibleMin() ? 1 : 0) +
           (Form()->BorderIcons().Contains(TBorderIcon::biHelp) ? 1 : 0);
}

// A button the system menu does not enable is part of the caption, so the
// title can still be dragged by it.
int TSkinProvider::ElementHitCode(int element) {
    // Undoes the numbering. With three system and two user buttons, element 6 gives 6 - 3 - 2 - 1
    // = 0, the first item. Element 5 gives -1 here and 5 - 3 - 1 = 1 below, the second user
    // button.
    if (const int index = element - SysElementCount() - titleButtons_->Count() - 1; index >= 0) {
        // The codes for items end at kTitleItemHitCount; an item past that answers as client area,
        // so its code cannot run into another range.
        const bool exists = titleBar_ && index < titleBar_->Items().Count() && index < kTitleItemHitCount;
        const TxTitleBarItem* item = exists ? &titleBar_->Items().Items(index) : nullptr;
        // A tab that is down is no button any more.
        const bool pressable = item && item->Enabled && !(item->Style() == TxBtnStyle::bsTab && item->Down());
        return pressable ? kHitTitleItem + index : kHit(platform::HTCLIENT);
    }
    if (const int user = element - SysElementCount() - 1; user >= 0) {
        // The count is checked before the button is read, so a number past the last user button is
        // answered as client area.
        const bool enabled = user < titleButtons_->Count() && titleButtons_->Items(user).Enabled;
        return enabled ? kHitUserButton + user : kHit(platform::HTCLIENT);
    }
    const bool maxShown = systemMenu_->VisibleMax();
    const bool minShown = systemMenu_->VisibleMin() || IsMinimized();
    const bool help = Form()->BorderIcons().Contains(TBorderIcon::biHelp);
    switch (element) {
        case 1: return kHit(platform::HTCLOSE);
        case 2:
            if (maxShown) {
                // The button also works when it would restore the form. On a minimized form
                // restoring alone is not enough, and the button then counts as caption.
                if (systemMenu_->EnabledMax() || (systemMenu_->EnabledRestore() && !IsMinimized()))
                    return kHit(platform::HTMAXBUTTON);
                return kHit(platform::HTCAPTION);
            }
            if (minShown) return systemMenu_->EnabledMin() ? kHit(platform::HTMINBUTTON) : kHit(platform::HTCAPTION);
            return help ? kHit(platform::HTHELP) : kHit(platform::HTCLIENT);
        case 3:
            if (minShown) {
                return IsMinimized() || systemMenu_->EnabledMin() ? kHit(platform::HTMINBUTTON)
                                                                  : kHit(platform::HTCAPTION);
            }
            return help ? kHit(platform::HTHELP) : kHit(platform::HTCLIENT);
        // Help comes fourth only when maximize is shown before it.
        case 4: return help && maxShown ? kHit(platform::HTHELP) : kHit(platform::HTCLIENT);
        default: return kHit(platform::HTCLIENT);
    }
}

int TSkinProvider::BorderHitCode(TPoint point) const {
    TCustomForm* form = Form();
    // HTNOWHERE tells the caller that no sizing border is here and the search goes on.
    if (IsMaximized() || borderWindow_ || !HasSizingFrame(form->Handle())) return kHit(platform::HTNOWHERE);
    const int frame = OuterFrameWidth(true);
    int code = kHit(platform::HTNOWHERE);
    // Top or bottom is settled first and then joined with the sides. With height 300 and frame 8,
    // row 293 is the bottom border, and at column 5 it becomes the bottom-left corner.
    if (point.Y > form->Height() - frame) code = kHit(platform::HTBOTTOM);
    else if (point.Y < OuterSysFrameWidth(false)) code = kHit(platform::HTTOP);
    if (point.X < frame) {
        return code == kHit(platform::HTTOP)      ? kHit(platform::HTTOPLEFT)
               : code == kHit(platform::HTBOTTOM) ? kHit(platform::HTBOTTOMLEFT)
                                                  : kHit(platform::HTLEFT);
    }
    if (point.X > form->Width() - frame) {
        return code == kHit(platform::HTTOP)      ? kHit(platform::HTTOPRIGHT)
               : code == kHit(platform::HTBOTTOM) ? kHit(platform::HTBOTTOMRIGHT)
                                                  : kHit(platform::HTRIGHT);
    }
    return code;
}

int TSkinProvider::TitleBandHitCode(TPoint point) {
    const int systemCaption = SysCaptionHeight(Form());
    // With a caption of 23 and a frame of 8 the band ends at row 31. One menu line of 20 then
    // reaches to row 51, and row 52 is client area.
    const int band = systemCaption + OuterSysFrameWidth(true);
    if (point.Y >= 0 && point.Y <= band) {
        const int menuTop = OuterSysFrameWidth(false) + systemCaption;
        const int menuBottom = OuterSysFrameWidth(false) + CaptionHeight(false) + MenuLineHeight();
        // Tested before the icon and the caption, because the menu's rows can overlap the end of
        // the band.
        if (HasMainMenu() && point.Y >= menuTop && point.Y <= menuBottom) return kHit(platform::HTMENU);
        if (TitleIconShown() && TitleIconBounds.Contains(point)) return kHit(platform::HTSYSMENU);
        return kHit(platform::HTCAPTION);
    }
    if (point.Y > band + MenuLineCount() * MenuLineHeight()) return kHit(platform::HTCLIENT);
    return kHit(platform::HTMENU);
}

int TSkinProvider::TitleButtonHitCode(TPoint point) {
    const int element = TitleElementAt(point);
    const int code = element > 0 ? ElementHitCode(element) : kHit(platform::HTCLIENT);
    // Client area becomes 0, so a caller can take any other value as a button's answer. HTCAPTION
    // from a disabled system button is passed on.
    return code == kHit(platform::HTCLIENT) ? 0 : code;
}

int TSkinProvider::HitTest(const TMessage& message) {
    // The border window draws the frame and title, and answers for them.
    if (borderWindow_ && borderWindow_->LayeredWindow()) {
        const platform::POINT screen{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
        const int code = borderWindow_->HitCodeAt(screen);
        // A negative code means the border window has no answer for the point.
        return code < 0 ? kHit(platform::HTCLIENT) : code;
    }
    const TPoint point = ScreenToForm(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
    if (const int element = TitleElementAt(point); element > 0) {
        const int code = ElementHitCode(element);
        // A disabled user button is no caption to drag by.
        if (code != kHit(platform::HTCLIENT) || element > SysElementCount()) return code;
    }
    if (const int border = BorderHitCode(point); border != kHit(platform::HTNOWHERE)) return border;
    const int band = TitleBandHitCode(point);
    // The grip is looked for only over the client area, after the sizing borders have had their
    // turn.
    if (band == kHit(platform::HTCLIENT) && OverSizeGrip(point)) return kHit(platform::HTBOTTOMRIGHT);
    // A maximized document's buttons lie on the menu line, in form-image coordinates.
    if (band == kHit(platform::HTMENU) && ShowsMDIButtons()) {
        const TRect shadow = ShadowSize();
        const TPoint inImage{point.X + shadow.Left + ExtBorderDelta(borderWindow_.get()),
                             point.Y + shadow.Top + ExtTitleDelta(borderWindow_.get())};
        // Zero means that no MDI button lies there, and the point stays part of the menu line.
        if (const int code = MDIButtonHitCode(inImage)) return code;
    }
    return band;
}
