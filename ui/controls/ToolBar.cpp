/*
 * Lays out and draws a bar of lightweight buttons that have no windows of their own. The bar lists
 * its buttons as CM_CONTROLLISTCHANGE reports them coming and going, and that list sets both their
 * order on the bar and the neighbours that form a group. Changes to a button's style or caption,
 * or to the bar's measures, lead to ArrangeButtons, which gives the buttons their bounds. Mouse
 * handlers only change state flags and invalidate; Paint later turns the flags into a look, after
 * asking the bar whether a custom draw handler takes over.
 */
#include "ui/controls/ToolBar.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/PublishedProperties.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"

#include <algorithm>

// The default of -1 means no picture, since PaintDefault draws only indices from 0 up to the
// list's count.
const TClassInfo& TToolButton::StaticClass() {
    static const TClassInfo info = TPublished<TToolButton>("TToolButton", TGraphicControl::StaticClass())
                                       .Boolean("Down", &TToolButton::Down, &TToolButton::SetDown, false)
                                       .Integer("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1)
                                       .Build();
    return info;
}

const TClassInfo& TToolBar::StaticClass() {
    static const TClassInfo info =
        TPublished<TToolBar>("TToolBar", TCustomControl::StaticClass())
            .Integer("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23)
            .Integer("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22)
            .Boolean("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions, false)
            .Boolean("Flat", &TToolBar::Flat, &TToolBar::SetFlat, false)
            .Build();
    return info;
}

namespace {
constexpr int SpacerWidth = 8;
}  // namespace

// Buttons

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 23, 22);
    ControlStyle.Exclude(TControlStyleItem::csDoubleClicks);  // a quick second click is another click
}

// Null when the button has no parent or sits on something other than a tool bar, so callers have
// to test the result.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetStyle(TToolButtonStyle value) {
    if (value == style_) return;
    style_ = value;
    // The width has to be set before arranging, because ArrangeButtons keeps a spacer's own width
    // and gives other styles the common one.
    if (IsSpacer()) SetWidth(SpacerWidth);
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetImageIndex(int value) {
    imageIndex_ = value;
    Invalidate();
}

void TToolButton::SetIndeterminate(bool value) {
    indeterminate_ = value;
    Invalidate();
}

// A group is an unbroken run of grouped check buttons around this one. Anything else between them,
// a separator for instance, ends the run, so two check buttons on either side of it belong to
// different groups. The result is empty when this button cannot be in a group, and otherwise
// includes the button itself.
std::vector<TToolButton*> TToolButton::Group() const {
    std::vector<TToolButton*> group;
    TToolBar* bar = ToolBar();
    if (!bar || !Grouped || style_ != TToolButtonStyle::tbsCheck) return group;
    auto& all = bar->buttons_;
    auto me = std::find(all.begin(), all.end(), this);
    auto member = [](TToolButton* b) { return b->Grouped && b->style_ == TToolButtonStyle::tbsCheck; };
    auto first = me, last = me;
    while (first != all.begin() && member(*(first - 1))) --first;
    while (last + 1 != all.end() && member(*(last + 1))) ++last;
    group.assign(first, last + 1);
    return group;
}

void TToolButton::SetDown(bool value) {
    if (value == down_) return;
    // Refusing here binds code as well as clicks: such a button comes up only when another of its
    // group goes down.
    if (!value && Grouped && !AllowAllUp && style_ == TToolButtonStyle::tbsCheck) return;  // one of the group stays down
    down_ = value;
    if (value)
        for (TToolButton* other : Group())
            if (other != this && other->down_) {
                // The flag is cleared directly because SetDown(false) would be refused for a
                // grouped button.
                other->down_ = false;
                other->Invalidate();
            }
    Invalidate();
}

// The state changes before the inherited Click, so a click handler already sees the new Down. When
// SetDown refuses to raise the button, nothing has changed and no click is reported.
void TToolButton::Click() {
    if (style_ == TToolButtonStyle::tbsCheck) {
        bool wasDown = down_;
        SetDown(!down_);
        // A group's only down button stays down unless all may be up.
        if (wasDown && down_) return;
    }
    TGraphicControl::Click();
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) {
    // The button does not own the menu. It asks to be told when the menu is freed, and
    // Notification then clears the pointer; the former menu must forget the button first.
    if (dropdownMenu_) dropdownMenu_->RemoveFreeNotification(this);
    dropdownMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dropdownMenu_) dropdownMenu_ = nullptr;
}

// Opens the menu with its corner at the button's lower left. False means that there is no menu and
// nothing happened.
bool TToolButton::CheckMenuDropdown() {
    if (!dropdownMenu_) return false;
    TPoint below = ClientToScreen({0, Height()});
    dropdownMenu_->PopupComponent = this;
    // The flag makes PaintDefault draw the button sunk while Popup runs. Repaint, not Invalidate,
    // is used so that this shows before the menu opens.
    dropped_ = true;
    TToolBar* bar = ToolBar();
    if (bar) bar->NotifyButton(platform::TBN_DROPDOWN, Index());
    Repaint();
    dropdownMenu_->Popup(below.X, below.Y);
    dropped_ = false;
    Invalidate();
    if (bar && bar->HandleAllocated()) platform::SendMessage(bar->Handle(), CN_DROPDOWNCLOSED, 0, 0);
    return true;
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::mbLeft || !Enabled() || IsSpacer()) return;
    // The arrow takes the rightmost 12 pixels: at width 35, x from 23 on is arrow. Without a click
    // handler the whole button counts as arrow. If no menu is set, the press goes on as an
    // ordinary one.
    bool onArrow = style_ == TToolButtonStyle::tbsDropDown && (x >= Width() - 12 || !OnClick);
    if (onArrow && dropdownMenu_) {
        // The menu takes the mouse from here: the press makes no click.
        ControlState.Exclude(TControlStateItem::csClicked);
        CheckMenuDropdown();
        return;
    }
    pressed_ = true;
    Invalidate();
}

void TToolButton::MouseMove(TShiftState shift, int x, int y) {
    if (ControlState.Contains(TControlStateItem::csLButtonDown)) {
        // While the left button is held, dragging off the button raises it and dragging back sinks
        // it again. It is redrawn only when the pointer crosses the edge.
        bool inside = ClientRect().Contains({x, y});
        if (inside != pressed_) {
            pressed_ = inside;
            Invalidate();
        }
    }
    TGraphicControl::MouseMove(shift, x, y);
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TToolButton::Dispatch(TMessage& m) {
    if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) {
        hot_ = m.Msg == CM_MOUSEENTER;
        Invalidate();
    }
    // With captions shown, the widest caption sets the width of the bar's buttons, so one changed
    // text can move them all.
    if (m.Msg == CM_TEXTCHANGED)
        if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
    TGraphicControl::Dispatch(m);
}

void TToolButton::Paint() {
    TToolBar* bar = ToolBar();
    const platform::HDC dc = Canvas()->Handle();
    // The answer is a set of flags: skip the default drawing, draw it without edges, or ask again
    // afterwards. Without a bar it is 0, so the last line calls the bar only when there is one.
    const platform::LRESULT answer = bar ? bar->ButtonDrawn(*this, platform::CDDS_ITEMPREPAINT, dc) : 0;
    if (!(answer & platform::CDRF_SKIPDEFAULT)) PaintDefault((answer & platform::TBCDRF_NOEDGES) != 0);
    if (answer & platform::CDRF_NOTIFYPOSTPAINT) bar->ButtonDrawn(*this, platform::CDDS_ITEMPOSTPAINT, dc);
}

void TToolButton::PaintDefault(bool noEdges) {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    TToolBar* bar = ToolBar();
    if (style_ == TToolButtonStyle::tbsSeparator) return;
    if (style_ == TToolButtonStyle::tbsDivider) {
        // Two lines side by side look like a groove: at width 8 the shadow is at x = 3 and the
        // highlight at x = 4.
        int x = r.Width() / 2 - 1;
        c.Pen()->SetColor(clBtnShadow);
        c.MoveTo(x, r.Top + 2);
        c.LineTo(x, r.Bottom - 2);
        c.Pen()->SetColor(clBtnHighlight);
        c.MoveTo(x + 1, r.Top + 2);
        c.LineTo(x + 1, r.Bottom - 2);
        return;
    }
    bool flat = bar && bar->Flat();
    bool sunk = pressed_ || down_ || dropped_;
    if (down_ && !pressed_) {
        // A button held down shows a lighter face.
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(clBtnHighlight);
        c.FillRect(r);
    }
    TRect face = r;
    // On a flat bar an edge shows only when the button is sunk, or hot and enabled; otherwise it
    // always shows. A custom draw answer can suppress it in both cases.
    if (!noEdges && (sunk || !flat || (hot_ && Enabled()))) {
        if (flat && !sunk) {
            c.Pen()->SetColor(clBtnHighlight);
            c.MoveTo(r.Left, r.Bottom - 1);
            c.LineTo(r.Left, r.Top);
            c.LineTo(r.Right - 1, r.Top);
            c.Pen()->SetColor(clBtnShadow);
            c.LineTo(r.Right - 1, r.Bottom - 1);
            // The line ends one pixel beyond the left edge because LineTo leaves out its end
            // point.
            c.LineTo(r.Left - 1, r.Bottom - 1);
        } else {
            DrawRaisedFrame(c, face, sunk);
        }
    }
    // A sunk button's picture, caption and arrow move one pixel right and down along with its
    // face.
    int shift = sunk ? 1 : 0;
    int arrow = style_ == TToolButtonStyle::tbsDropDown ? 12 : 0;
    TCustomImageList* images = bar ? bar->Images() : nullptr;
    bool captions = bar && bar->ShowCaptions();
    int textHeight = captions ? c.TextHeight("Ay") : 0;
    if (images && imageIndex_ >= 0 && imageIndex_ < images->Count()) {
        // The picture is centred in what the arrow leaves: 16 pixels in a drop-down of 35 start at
        // (35 - 12 - 16) / 2 = 3. Vertically, room for the caption and a gap of 2 is taken off
        // first.
        int x = (r.Width() - arrow - images->Width()) / 2 + shift;
        int y = (r.Height() - images->Height() - (captions ? textHeight + 2 : 0)) / 2 + shift;
        images->Draw(&c, x, y, imageIndex_, Enabled() && !indeterminate_);
    }
    if (captions) {
        c.SetFont(Font());
        c.Font()->SetColor(Enabled() ? clBtnText : clGrayText);
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        std::string text = Caption();
        int x = (r.Width() - arrow - c.TextWidth(text)) / 2 + shift;
        // Once the bar has an image list, captions sit at the bottom even on buttons without a
        // picture, so they line up along the row.
        int y = (images ? r.Bottom - textHeight - 3 : (r.Height() - textHeight) / 2) + shift;
        c.TextRect(r, x, y, text);
    }
    if (arrow) {
        int cx = r.Right - arrow / 2 - 2 + shift, cy = r.Height() / 2 + shift;
        c.Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
        // Three shrinking lines of 5, 3 and 1 pixels make the downward arrow.
        for (int k = 0; k < 3; ++k) {
            c.MoveTo(cx - 2 + k, cy - 1 + k);
            c.LineTo(cx + 3 - k, cy - 1 + k);
        }
    }
}

// The bar

TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 150, 29);
    SetColor(clBtnFace);
    SetAlign(TAlign::alTop);
    ControlStyle.Include(TControlStyleItem::csAcceptsControls);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    // When the image list reports a change through this link, the bar is redrawn. SetImages moves
    // the link from one list to the other.
    imagesLink_.OnChange = [this](TObject*) { Invalidate(); };
}

void TToolBar::SetImages(TCustomImageList* images) {
    // The link's Sender serves as the record of the current list. It is not assigned here, so this
    // relies on registering and unregistering to keep it up to date.
    if (images == imagesLink_.Sender) return;
    if (imagesLink_.Sender) imagesLink_.Sender->UnRegisterChanges(&imagesLink_);
    if (images) images->RegisterChanges(&imagesLink_);
    Invalidate();
}

void TToolBar::SetButtonWidth(int value) {
    buttonWidth_ = std::max(value, 0);
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int value) {
    buttonHeight_ = std::max(value, 0);
    ArrangeButtons();
}

void TToolBar::SetShowCaptions(bool value) {
    showCaptions_ = value;
    ArrangeButtons();
}

void TToolBar::SetFlat(bool value) {
    flat_ = value;
    // Flat is a window style that CreateParams reads, so an existing window has to be made again
    // to take it on.
    if (HandleAllocated()) RecreateWnd();
    Invalidate();
}

void TToolBar::SetWrapable(bool value) {
    wrapable_ = value;
    if (HandleAllocated()) RecreateWnd();
    ArrangeButtons();
}

void TToolBar::SetIndent(int value) {
    indent_ = std::max(value, 0);
    ArrangeButtons();
}

void TToolBar::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (wrapable_) params.Style |= platform::TBSTYLE_WRAPABLE;
    if (flat_) params.Style |= platform::TBSTYLE_FLAT;
    if (list_) params.Style |= platform::TBSTYLE_LIST;
}

// Answers the tool bar messages from the buttons' own state. Messages answered here return without
// reaching the base class; the rest, including list changes and other notices, go on to it.
void TToolBar::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_PAINT:
        case platform::WM_PRINTCLIENT: PaintBar(m); return;
        case platform::TB_GETBUTTON: AnswerButton(m); return;
        case platform::TB_GETBUTTONTEXTA: AnswerButtonText(m); return;
        case platform::TB_GETIMAGELIST: m.Result = reinterpret_cast<platform::LRESULT>(Images()); return;
        case CN_NOTIFY: {
            const auto* header = reinterpret_cast<const platform::NMHDR*>(m.LParam);
            if (header && header->code == platform::NM_CUSTOMDRAW) {
                m.Result = CustomDrawNotice(*reinterpret_cast<const platform::NMTBCUSTOMDRAW*>(m.LParam));
                return;
            }
            break;
        }
        default: break;
    }
    if (m.Msg == platform::TB_BUTTONCOUNT) {
        m.Result = ButtonCount();
        return;
    }
    if (m.Msg == platform::TB_GETITEMRECT) {
        auto index = static_cast<int>(m.WParam);
        auto* out = reinterpret_cast<platform::RECT*>(m.LParam);
        // A bad index or a missing rectangle leaves m.Result as it came and writes nothing.
        if (index < 0 || index >= ButtonCount() || !out) return;
        *out = Buttons(index)->BoundsRect();
        m.Result = 1;
        return;
    }
    if (m.Msg == CM_CONTROLLISTCHANGE) {
        // A button leaving may be half destroyed already: only its address is used then.
        auto* control = reinterpret_cast<TControl*>(m.WParam);
        if (m.LParam == 0) {
            auto it = std::find(buttons_.begin(), buttons_.end(), control);
            // The notice goes out before the erase, while the index still refers to the leaving
            // button.
            if (it != buttons_.end()) NotifyButton(platform::TBN_DELETINGBUTTON, static_cast<int>(it - buttons_.begin()));
            std::erase(buttons_, static_cast<TControl*>(control));
        }
        else if (auto* button = dynamic_cast<TToolButton*>(control))
            buttons_.push_back(button);
    }
    TCustomControl::Dispatch(m);
}

void TToolBar::AlignControls() {
    TCustomControl::AlignControls();
    ArrangeButtons();
}

// Places the visible buttons from left to right and starts new rows where wrapping asks for it.
// Hidden buttons take no room, and their Wrap is ignored too.
void TToolBar::ArrangeButtons() {
    // SetBounds on a button can lead back here through AlignControls; the flag stops that nested
    // call.
    if (arranging_) return;
    arranging_ = true;
    int x = indent_, y = 2, row = 1;
    int right = ClientWidth();
    int buttonWidth = buttonWidth_;
    if (showCaptions_) {
        measure_.SetFont(Font());
        // Buttons share one width, that of the widest caption plus 8 pixels, and never less than
        // ButtonWidth.
        for (TToolButton* b : buttons_) buttonWidth = std::max(buttonWidth, measure_.TextWidth(b->Caption()) + 8);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        TToolButton* b = buttons_[i];
        if (!b->Visible()) continue;
        bool spacer = b->Style() == TToolButtonStyle::tbsSeparator || b->Style() == TToolButtonStyle::tbsDivider;
        int width = spacer ? b->Width() : buttonWidth;
        if (b->Style() == TToolButtonStyle::tbsDropDown) width += 12;
        // With an indent of 0, a client width of 100 and buttons of 23 by 22, four fit; the fifth
        // would end at 92 + 23 = 115, so it goes to x = 0, y = 24. The test against the indent
        // keeps a button wider than the bar from wrapping at a row's start.
        if (wrapable_ && x > indent_ && x + width > right) {
            x = indent_;
            y += buttonHeight_;
            ++row;
        }
        b->SetBounds(x, y, width, buttonHeight_);
        x += width;
        // A button marked Wrap ends its row after itself, whatever room is left, but only while
        // the bar wraps.
        if (b->Wrap && wrapable_) {
            x = indent_;
            y += buttonHeight_;
            ++row;
        }
    }
    rows_ = row;
    arranging_ = false;
}
