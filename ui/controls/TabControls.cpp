/*
 * Lays out, paints and switches tabs, both for a plain list of captions and for sheets that are
 * child windows. Tab count, widths and hit testing all derive from TabCaptions, so a change to
 * captions, pictures or sizes has to reach TabsChanged, which corrects the index, updates the
 * up-down, realigns the children and repaints. Mouse and keys go through the virtual UserSelect,
 * which asks CanChange, stores the choice and then tells the program and the parent window. The
 * page control keeps active_ beside tabIndex_, and its tab indices count only sheets whose tab is
 * shown.
 */
#include "ui/controls/TabControls.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TabControlMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "platform/window/Input.h"

#include <algorithm>

namespace {

// Between a tab's picture and its caption.
constexpr int kTabImageGap = 4;

}  // namespace

const TClassInfo& TCustomTabControl::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomTabControl>("TCustomTabControl", TCustomControl::StaticClass())
            .Integer("TabIndex", &TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex, -1)
            .Integer("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight, 0)
            .Integer("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth, 0)
            .Boolean("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine, false)
            .Build();
    return info;
}

const TClassInfo& TTabControl::StaticClass() {
    static const TClassInfo info = TPublished<TTabControl>("TTabControl", TCustomTabControl::StaticClass()).Build();
    return info;
}

const TClassInfo& TTabSheet::StaticClass() {
    static const TClassInfo info = TPublished<TTabSheet>("TTabSheet", TWinControl::StaticClass())
                                       .Boolean("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true)
                                       .Build();
    return info;
}

const TClassInfo& TPageControl::StaticClass() {
    static const TClassInfo info = TPublished<TPageControl>("TPageControl", TCustomTabControl::StaticClass()).Build();
    return info;
}

// Tabs

TCustomTabControl::TCustomTabControl(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
    ControlStyle.Include(TControlStyleItem::csAcceptsControls);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    // A picture's width is part of its tab's length, so a change in the list needs a new layout
    // and not just a repaint.
    imagesLink_.OnChange = [this](TObject*) { TabsChanged(); };
}

void TCustomTabControl::SetImages(TCustomImageList* images) {
    // The link's Sender is the only record of the current list. The old list must drop the link
    // before the new one takes it, and null just leaves the control without pictures.
    if (images == imagesLink_.Sender) return;
    if (imagesLink_.Sender) imagesLink_.Sender->UnRegisterChanges(&imagesLink_);
    if (images) images->RegisterChanges(&imagesLink_);
    TabsChanged();
}

void TCustomTabControl::SetStyle(TTabStyle value) {
    if (value == style_) return;
    style_ = value;
    if (HandleAllocated()) {
        const platform::DWORD bits = platform::TCS_BUTTONS | platform::TCS_FLATBUTTONS;
        // CreateParams fills a scratch structure, so the mapping from properties to style bits
        // lives in one place. Only the two button bits are taken from it, and the live window's
        // other bits stay as they are.
        TCreateParams params;
        CreateParams(params);
        const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(Handle(), platform::GWL_STYLE));
        platform::SetWindowLongPtr(Handle(), platform::GWL_STYLE, (style & ~bits) | (params.Style & bits));
    }
    TabsChanged();
}

// Gives -1 without a list, for a tab without a picture and for an index past the list's end. A
// result of 0 or more therefore also means that Images() is not null, which TabLength and DrawTab
// rely on.
int TCustomTabControl::ShownImage(int index) const {
    TCustomImageList* images = Images();
    const int image = images ? TabImageIndex(index) : -1;
    return image >= 0 && image < images->Count() ? image : -1;
}

void TCustomTabControl::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Tabs on top add no bit. The left side is the vertical bit alone, and the right side adds
    // TCS_RIGHT to it.
    switch (tabPosition_) {
        case TTabPosition::tpBottom: params.Style |= platform::TCS_BOTTOM; break;
        case TTabPosition::tpLeft: params.Style |= platform::TCS_VERTICAL; break;
        case TTabPosition::tpRight: params.Style |= platform::TCS_VERTICAL | platform::TCS_RIGHT; break;
        default: break;
    }
    if (OwnerDraw) params.Style |= platform::TCS_OWNERDRAWFIXED;
    if (multiLine_) params.Style |= platform::TCS_MULTILINE;
    if (style_ == TTabStyle::tsButtons) params.Style |= platform::TCS_BUTTONS;
    if (style_ == TTabStyle::tsFlatButtons) params.Style |= platform::TCS_BUTTONS | platform::TCS_FLATBUTTONS;
}

void TCustomTabControl::SetTabIndex(int value) {
    // A value out of range clears the choice and is not clamped: with 3 tabs, 5 gives -1.
    tabIndex_ = value >= 0 && value < TabCount() ? value : -1;
    MakeTabVisible(tabIndex_);
    Invalidate();
}

void TCustomTabControl::SetTabPosition(TTabPosition value) {
    if (value == tabPosition_) return;
    tabPosition_ = value;
    if (HandleAllocated()) {
        // The window keeps its handle: only the side bits of its style change.
        TCreateParams params;
        CreateParams(params);
        // All three side bits are cleared before the new ones are set. Going from right to bottom
        // would otherwise leave the vertical bit standing.
        const platform::DWORD sides = platform::TCS_BOTTOM | platform::TCS_VERTICAL | platform::TCS_RIGHT;
        const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(Handle(), platform::GWL_STYLE));
        platform::SetWindowLongPtr(Handle(), platform::GWL_STYLE, (style & ~sides) | (params.Style & sides));
    }
    TabsChanged();
}

void TCustomTabControl::SetTabHeight(int value) {
    tabHeight_ = std::max(value, 0);
    TabsChanged();
}

void TCustomTabControl::SetTabWidth(int value) {
    tabWidth_ = std::max(value, 0);
    TabsChanged();
}

void TCustomTabControl::TabsChanged() {
    // When tabs go away the choice falls back to the last one left: index 2 becomes 1 when two
    // tabs remain, and -1 when none do.
    if (tabIndex_ >= TabCount()) tabIndex_ = TabCount() - 1;
    UpdateScroller();
    // The number of rows may have changed and the display area with it, so aligned children, and a
    // page control's active sheet, are placed again.
    AlignControls();
    Invalidate();
}

int TCustomTabControl::StripHeight() const {
    if (tabHeight_ > 0) return tabHeight_;
    // Measured from a fixed sample with a tall letter and a descender, so the height depends on
    // the font and not on the captions. The font is set first because measure_ is shared by the
    // const methods.
    measure_.SetFont(Font());
    return measure_.TextHeight("Ay") + 6;
}

// The caller must have set measure_ to the control's font and must pass a valid index. A caption
// 40 pixels wide with a picture of 16 takes 40 + 12 + 16 + 4 = 72, and a fixed tab width overrides
// all of it.
int TCustomTabControl::TabLength(const std::vector<std::string>& captions, int index) const {
    if (tabWidth_ > 0) return tabWidth_;
    const int picture = ShownImage(index) >= 0 ? Images()->Width() + kTabImageGap : 0;
    return measure_.TextWidth(captions[static_cast<std::size_t>(index)]) + 12 + picture;
}

// The length of all tabs end to end, as if they stood in one row.
int TCustomTabControl::RowLength() const {
    std::vector<std::string> captions = TabCaptions();
    measure_.SetFont(Font());
    int length = 0;
    for (int k = 0; k < static_cast<int>(captions.size()); ++k) length += TabLength(captions, k);
    return length;
}

TRect TCustomTabControl::TabRect(int index) const {
    std::vector<std::string> captions = TabCaptions();
    if (index < 0 || index >= static_cast<int>(captions.size())) return {};
    measure_.SetFont(Font());
    int rows = 1;
    const std::vector<TTabPlace> places = TabPlaces(captions, rows);
    const TTabPlace& place = places[static_cast<std::size_t>(index)];
    // Tabs scrolled out lie before the row's start.
    const std::size_t first = static_cast<std::size_t>(std::min(firstTab_, static_cast<int>(places.size()) - 1));
    // Shifts the row back by the distance from the first tab to the first one shown. With starts
    // of 2, 62 and 142 and firstTab_ 1, the shift is 60, so the last tab lands at 82 and the first
    // at -58.
    const int at = place.Along - (places[first].Along - places.front().Along);
    const int length = TabLength(captions, index), h = StripHeight();
    // Depth 0 is the row at the outer edge, 2 pixels in. With rows 20 high, depth 1 spans 22 to 42
    // from that edge. Bottom and right tabs measure the same distances back from the far side.
    const int outer = 2 + place.Depth * h, inner = outer + h;
    switch (tabPosition_) {
        case TTabPosition::tpBottom: return {at, Height() - inner, at + length, Height() - outer};
        case TTabPosition::tpLeft: return {outer, at, inner, at + length};
        case TTabPosition::tpRight: return {Width() - inner, at, Width() - outer, at + length};
        default: return {at, outer, at + length, inner};
    }
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
    // Tabs may run on past the row's end, under the up-down, so a point there must not hit them.
    if ((Vertical() ? y : x) >= RowEnd()) return -1;
    for (int i = 0; i < TabCount(); ++i) {
        TRect r = TabRect(i);
        // Right and bottom edges are exclusive, so a point on the border of two tabs belongs to
        // the later one.
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
    }
    return -1;
}

TRect TCustomTabControl::DisplayRect() const {
    // The same 2 pixel margin and row height as in TabRect; the two must change together or tabs
    // and frame come apart. Two rows of 20 take 42 pixels.
    const int strip = 2 + RowCount() * StripHeight();
    TRect frame{0, 0, Width(), Height()};
    switch (tabPosition_) {
        case TTabPosition::tpBottom: frame.Bottom -= strip; break;
        case TTabPosition::tpLeft: frame.Left += strip; break;
        case TTabPosition::tpRight: frame.Right -= strip; break;
        default: frame.Top += strip; break;
    }
    // Leaves 4 pixels inside the frame. The far edges never come before the near ones, so a
    // control smaller than its tabs gets an empty area instead of an inverted one.
    return {frame.Left + 4, frame.Top + 4, std::max(frame.Left + 4, frame.Right - 4),
            std::max(frame.Top + 4, frame.Bottom - 4)};
}

bool TCustomTabControl::CanChange() {
    // Without a handler, or when the handler leaves the flag alone, the change is allowed.
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() { FireEvent(OnChange, this); }

void TCustomTabControl::NotifySelectionChanged() {
    // The notice carries this window's handle and goes to the parent's window, so both must exist
    // already.
    if (!HandleAllocated() || !Parent() || !Parent()->HandleAllocated()) return;
    platform::NMHDR notice{Handle(), 0, platform::TCN_SELCHANGE};
    // SendMessage returns only after the parent has handled the notice, so a structure on the
    // stack lives long enough.
    platform::SendMessage(Parent()->Handle(), platform::WM_NOTIFY, 0, reinterpret_cast<platform::LPARAM>(&notice));
}

bool TCustomTabControl::UserSelect(int index) {
    // The range and the current tab are checked before CanChange, so OnChanging is not asked about
    // a step past either end or a click on the tab already chosen.
    if (index < 0 || index >= TabCount() || index == tabIndex_ || !CanChange()) return false;
    tabIndex_ = index;
    MakeTabVisible(index);
    Invalidate();
    // The index is stored before this, so an OnChange handler reads the new TabIndex.
    Change();
    NotifySelectionChanged();
    return true;
}

void TCustomTabControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
        // Without this a dialog would take the arrow keys to move the focus, and DoKeyDown would
        // not see them.
        case platform::WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
        case platform::WM_SETFOCUS:
        // The focus rectangle on the chosen tab comes and goes with the focus; the message still
        // goes on to the base class.
        case platform::WM_KILLFOCUS: Invalidate(); break;
        case platform::TCM_GETITEMCOUNT: m.Result = TabCount(); return;
        case platform::TCM_GETCURSEL: m.Result = tabIndex_; return;
        case platform::TCM_SETCURSEL: {
            // The answer is the previous choice, so it is read before SetTabIndex replaces it.
            m.Result = tabIndex_;
            SetTabIndex(static_cast<int>(m.WParam));
            return;
        }
        case platform::TCM_GETROWCOUNT: m.Result = RowCount(); return;
        case platform::TCM_GETIMAGELIST: m.Result = reinterpret_cast<platform::LRESULT>(Images()); return;
        case platform::TCM_GETITEMA: {
            const int index = static_cast<int>(m.WParam);
            auto* item = reinterpret_cast<platform::TCITEMA*>(m.LParam);
            if (index < 0 || index >= TabCount() || !item) return;
            if ((item->mask & platform::TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
                const std::string caption = TabCaptions()[static_cast<std::size_t>(index)];
                // cchTextMax counts the closing zero: a buffer of 8 gets at most 7 bytes of the
                // caption. A longer caption is cut and the text still ends in a zero.
                const std::size_t n = std::min(caption.size(), static_cast<std::size_t>(item->cchTextMax - 1));
                caption.copy(item->pszText, n);
                item->pszText[n] = '\0';
            }
            if (item->mask & platform::TCIF_IMAGE) item->iImage = ShownImage(index);
            if (item->mask & platform::TCIF_STATE)
                item->dwState = index == tabIndex_ ? platform::TCIS_BUTTONPRESSED & item->dwStateMask : 0;
            m.Result = 1;
            return;
        }
        case platform::TCM_GETITEMRECT: {
            int index = static_cast<int>(m.WParam);
            auto* out = reinterpret_cast<platform::RECT*>(m.LParam);
            if (index < 0 || index >= TabCount() || !out) return;
            *out = TabRect(index);
            m.Result = 1;
            return;
        }
        case platform::TCM_ADJUSTRECT: {
            // wParam true: the whole control for a display area; false: the display area of a whole.
            auto* r = reinterpret_cast<platform::RECT*>(m.LParam);
            if (!r) return;
            TRect display = DisplayRect();
            // The four margins between the whole control and its display area. With one row of 20
            // on top they are 4, 26, 4 and 4, so a whole of 0, 0, 300, 200 gives 4, 26, 296, 196,
            // and the other direction adds them back.
            int dl = display.Left, dt = display.Top, dr = Width() - display.Right, db = Height() - display.Bottom;
            if (m.WParam)
                *r = {r->left - dl, r->top - dt, r->right + dr, r->bottom + db};
            else
                *r = {r->left + dl, r->top + dt, r->right - dr, r->bottom - db};
            return;
        }
        case CM_DIALOGKEY:
            // The check for at least one tab also keeps the remainder below from dividing by zero.
            if (m.WParam == platform::VK_TAB && KeyboardShiftState().Contains(TShiftStateItem::ssCtrl) && TabCount() > 0) {
                TCustomForm* form = ParentForm();
                TWinControl* active = form ? form->ActiveControl() : nullptr;
                // The focus must be on this control or somewhere inside it; otherwise the key goes
                // on to the base class.
                if (active && (active == this || ContainsControl(active))) {
                    bool back = KeyboardShiftState().Contains(TShiftStateItem::ssShift);
                    // Going back adds TabCount() - 1 instead of subtracting 1, which keeps the sum
                    // from going below zero at the first tab: with 3 tabs, index 0 becomes (0 + 2)
                    // % 3 = 2.
                    UserSelect((tabIndex_ + (back ? TabCount() - 1 : 1)) % TabCount());
                    // The key counts as used even when OnChanging refused the step.
                    m.Result = 1;
                    return;
                }
            }
            break;
        default: break;
    }
    TCustomControl::Dispatch(m);
}

bool TCustomTabControl::DoKeyDown(platform::WORD& key, TShiftState shift) {
    // The base class sees the key first, and when it reports the key handled the tab stays.
    if (TCustomControl::DoKeyDown(key, shift)) return true;
    if (key == platform::VK_LEFT || key == platform::VK_UP) {
        // The arrows don't wrap. At the first tab this asks for -1, which UserSelect turns down,
        // and the key still counts as handled.
        UserSelect(tabIndex_ - 1);
        return true;
    }
    if (key == platform::VK_RIGHT || key == platform::VK_DOWN) {
        UserSelect(tabIndex_ + 1);
        return true;
    }
    return false;
}

void TCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        int index = IndexOfTabAt(x, y);
        if (index >= 0) {
            // Taking the focus doesn't depend on the choice: a click on the chosen tab, or one
            // that OnChanging refuses, still moves it here.
            if (CanFocus() && !Focused()) SetFocus();
            UserSelect(index);
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTabControl::DrawTabFrame(TCanvas& c, const TRect& rect) const {
    // Three sides; the side toward the pages stays open.
    const int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
    c.Pen()->SetColor(clBtnHighlight);
    switch (tabPosition_) {
        case TTabPosition::tpBottom:
            c.MoveTo(l, t - 1), c.LineTo(l, b);
            c.Pen()->SetColor(cl3DDkShadow);
            c.LineTo(r, b), c.LineTo(r, t - 1);
            break;
        case TTabPosition::tpLeft:
            c.MoveTo(r + 1, t), c.LineTo(l, t), c.LineTo(l, b);
            c.Pen()->SetColor(cl3DDkShadow);
            c.LineTo(r + 1, b);
            break;
        case TTabPosition::tpRight:
            c.MoveTo(l - 1, t), c.LineTo(r, t);
            c.Pen()->SetColor(cl3DDkShadow);
            c.LineTo(r, b), c.LineTo(l - 1, b);
            break;
        default:
            c.MoveTo(l, b + 1), c.LineTo(l, t), c.LineTo(r, t);
            c.Pen()->SetColor(cl3DDkShadow);
            c.LineTo(r, b + 1);
            break;
    }
}

void TCustomTabControl::DrawTab(int index, const TRect& rect, bool active) {
    TCanvas& c = *Canvas();
    // OwnerDraw without a handler falls through to the usual painting, so the tabs don't stay
    // blank.
    if (OwnerDraw && OnDrawTab) {
        OnDrawTab(this, index, rect, active);
        return;
    }
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(rect);
    // Tabs get the open frame and buttons a closed one. A flat button that isn't chosen gets
    // neither, just its fill and caption.
    if (style_ == TTabStyle::tsTabs)
        DrawTabFrame(c, rect);
    else if (active || style_ == TTabStyle::tsButtons) {
        TRect face = rect;
        DrawRaisedFrame(c, face, active);  // the chosen button is pressed in
    }
    std::string caption = TabCaptions()[static_cast<std::size_t>(index)];
    c.SetFont(Font());
    // The background is already filled, so the caption is drawn without one of its own.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    // The height comes from the fixed sample, so captions with and without descenders sit on the
    // same line across the row.
    const int w = c.TextWidth(caption), h = c.TextHeight("Ay");
    // Pictures are drawn in horizontal rows only; a vertical tab shows its caption alone.
    if (const int image = ShownImage(index); image >= 0 && !Vertical()) {
        // The picture first, the caption after it, centred together.
        const int iw = Images()->Width(), ih = Images()->Height();
        // In a tab from 0 to 100, a caption of 40 and a picture of 16 take 60 with the gap, so the
        // picture starts at 20 and the caption at 40.
        const int left = (rect.Left + rect.Right - (w + iw + kTabImageGap)) / 2;
        Images()->Draw(&c, left, (rect.Top + rect.Bottom - ih) / 2, image, Enabled());
        c.TextRect(rect, left + iw + kTabImageGap, (rect.Top + rect.Bottom - h) / 2, caption);
        if (active && Focused()) c.DrawFocusRect({rect.Left + 3, rect.Top + 3, rect.Right - 3, rect.Bottom - 3});
        return;
    }
    if (tabPosition_ == TTabPosition::tpLeft) {
        // Read from bottom to top.
        c.Font()->SetOrientation(900);
        // The turned text runs up from its starting point, so it starts half its width below the
        // middle. In a tab 20 wide and 100 high, text of 40 by 14 starts at x 3, y 70 and ends at
        // y 30.
        c.TextRect(rect, (rect.Left + rect.Right - h) / 2, (rect.Top + rect.Bottom + w) / 2, caption);
    } else if (tabPosition_ == TTabPosition::tpRight) {
        c.Font()->SetOrientation(-900);
        // Turned the other way the text runs down and its height extends to the left. The same tab
        // and text start at x 17, y 30.
        c.TextRect(rect, (rect.Left + rect.Right + h) / 2, (rect.Top + rect.Bottom - w) / 2, caption);
    } else {
        c.TextRect(rect, (rect.Left + rect.Right - w) / 2, (rect.Top + rect.Bottom - h) / 2, caption);
    }
    // The font belongs to the canvas, so it is set level again for whatever is drawn next.
    c.Font()->SetOrientation(0);
    if (active && Focused()) c.DrawFocusRect({rect.Left + 3, rect.Top + 3, rect.Right - 3, rect.Bottom - 3});
}

void TCustomTabControl::Paint() {
    TCanvas& c = *Canvas();
    TRect whole{0, 0, Width(), Height()};
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(whole);
    const TRect display = DisplayRect();
    // Undoes the 4 pixel inset of DisplayRect to get back to the frame's own edges.
    TRect inside{display.Left - 4, display.Top - 4, display.Right + 4, display.Bottom + 4};
    if (style_ == TTabStyle::tsTabs) DrawRaisedFrame(c, inside, false);
    // Tabs past the row's end lie under the up-down, a child window.
    for (int i = 0; i < TabCount(); ++i)
        if (i != tabIndex_) DrawTab(i, TabRect(i), false);
    // The chosen tab comes last, because in the tab style its enlarged rectangle overlaps its
    // neighbours and the frame.
    if (tabIndex_ >= 0 && style_ != TTabStyle::tsTabs) {
        DrawTab(tabIndex_, TabRect(tabIndex_), true);
    } else if (tabIndex_ >= 0) {
        // The chosen tab stands out and opens into the frame.
        TRect r = TabRect(tabIndex_);
        // Grows by 2 along the row on both sides, by 2 outward and by 1 toward the pages, covering
        // the frame's edge there. The outward 2 pixels fit in the margin that TabRect keeps before
        // the outermost row.
        switch (tabPosition_) {
            case TTabPosition::tpBottom: r = {r.Left - 2, r.Top - 1, r.Right + 2, r.Bottom + 2}; break;
            case TTabPosition::tpLeft: r = {r.Left - 2, r.Top - 2, r.Right + 1, r.Bottom + 2}; break;
            case TTabPosition::tpRight: r = {r.Left - 1, r.Top - 2, r.Right + 2, r.Bottom + 2}; break;
            default: r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1}; break;
        }
        DrawTab(tabIndex_, r, true);
    }
}

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner) {
    tabs_.OnChange = [this](TObject*) {
        // Once the list has entries and nothing is chosen, the first tab is chosen without
        // OnChanging or OnChange.
        if (tabIndex_ < 0 && tabs_.Count() > 0) tabIndex_ = 0;
        TabsChanged();
    };
}

std::vector<std::string> TTabControl::TabCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < tabs_.Count(); ++i) captions.push_back(tabs_.Strings(i));
    return captions;
}

// Sheets

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // A sheet stays hidden until its page control's ShowActive shows it.
    SetVisible(false);
    SetParentColor(true);  // a page is of its page control's colour
    ControlStyle.Include(TControlStyleItem::csAcceptsControls);
}

// Takes the sheet out of the page control's list, which would otherwise keep a pointer to a
// destroyed sheet.
TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

void TTabSheet::SetPageControl(TPageControl* control) {
    if (control == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    // Both the page control and the parent are set before InsertPage. It may make this sheet
    // active at once, and SetActivePage ignores a sheet that names another control.
    pageControl_ = control;
    SetParent(control);
    if (control) control->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (pageControl_) pageControl_->MovePage(this, index);
}

// Counts the shown tabs before this sheet. With sheets A, B and C and B's tab hidden, C has page
// index 2 but tab index 1.
int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int index = 0;
    for (TTabSheet* page : pageControl_->pages_) {
        if (page == this) return index;
        if (page->tabVisible_) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value) {
    if (value == tabVisible_) return;
    tabVisible_ = value;
    if (!pageControl_) return;
    // tabVisible_ is already false here, so the search can't come back to this sheet. It gives
    // null when no other tab is shown, and then no sheet is active.
    if (!value && pageControl_->active_ == this)
        pageControl_->SetActivePage(pageControl_->FindNextPage(this, true, true));
    else
        pageControl_->SetActivePage(pageControl_->active_);  // its tab moved
    pageControl_->TabsChanged();
}

void TTabSheet::Dispatch(TMessage& m) {
    // The caption sets the tab's width, so a new text moves the tabs after it.
    if (m.Msg == CM_TEXTCHANGED && pageControl_) pageControl_->TabsChanged();
    TWinControl::Dispatch(m);
}

// Page control

TPageControl::~TPageControl() {
    // Sheets may be destroyed after this control. With the pointer cleared, their destructors
    // don't call back into it.
    for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
}

int TPageControl::TabImageIndex(int index) const {
    // The index counts shown tabs, not sheets, so it has to go through SheetOfTab.
    TTabSheet* sheet = SheetOfTab(index);
    return sheet ? sheet->ImageIndex() : -1;
}

void TTabSheet::SetImageIndex(int value) {
    imageIndex_ = value;
    if (pageControl_) pageControl_->TabsChanged();
}

std::vector<std::string> TPageControl::TabCaptions() const {
    std::vector<std::string> captions;
    for (TTabSheet* page : pages_)
        if (page->TabVisible()) captions.push_back(page->Caption());
    return captions;
}

void TPageControl::InsertPage(TTabSheet* page) {
    // The sheet must be in the list before it becomes active, because its TabIndex is found by
    // walking the list.
    pages_.push_back(page);
    // The first sheet shows without asking.
    if (!active_ && page->TabVisible())
        SetActivePage(page);
    else
        ShowActive();
    TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* page) {
    if (active_ == page) {
        // The successor is looked up while the sheet still has its place in the list. The search
        // wraps, so a lone sheet finds itself, and then nothing stays active.
        TTabSheet* next = FindNextPage(page, true, true);
        SetActivePage(next == page ? nullptr : next);
    }
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    // Taking out a sheet in front of the active one moves its tab: tab 2 becomes tab 1 while the
    // same sheet stays active.
    tabIndex_ = active_ ? active_->TabIndex() : -1;
    TabsChanged();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    pages_.erase(it);
    // The index is the place after the sheet is taken out, and PageCount() is already one less.
    // Moving A to 2 in A, B, C gives B, C, A, and 9 gives the same.
    index = std::clamp(index, 0, PageCount());
    pages_.insert(pages_.begin() + index, page);
    tabIndex_ = active_ ? active_->TabIndex() : -1;
    TabsChanged();
}

// The reverse of TTabSheet::TabIndex. An index of -1 or past the last shown tab gives null.
TTabSheet* TPageControl::SheetOfTab(int tabIndex) const {
    int index = 0;
    for (TTabSheet* page : pages_) {
        if (!page->TabVisible()) continue;
        if (index++ == tabIndex) return page;
    }
    return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // Null is allowed and leaves no sheet showing; a sheet of another page control is ignored.
    if (page && page->PageControl() != this) return;
    active_ = page;
    tabIndex_ = page ? page->TabIndex() : -1;
    MakeTabVisible(tabIndex_);
    ShowActive();
    Invalidate();
}

void TPageControl::SetActivePageIndex(int index) {
    // An index out of range clears the active page, and the check keeps Pages from throwing.
    SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    int count = PageCount();
    if (count == 0) return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), current);
    // A sheet not in the list starts just outside the range, so the first step lands on the first
    // sheet going forward and on the last going back.
    int start = it == pages_.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - pages_.begin());
    // The steps run up to count, so the current sheet is tried last and is returned when it is the
    // only match.
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, so count is added and the
        // remainder taken again: from 0 back in 3 sheets, -1 becomes 2.
        int i = ((start + (goForward ? step : -step)) % count + count) % count;
        if (!checkTabVisible || pages_[static_cast<std::size_t>(i)]->TabVisible()) return pages_[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
    TTabSheet* next = FindNextPage(active_, goForward, true);
    // Goes through UserSelect, so OnChanging may still refuse. It takes a tab index, which is why
    // the sheet's TabIndex is passed and not its PageIndex.
    if (next && next != active_) UserSelect(next->TabIndex());
}

bool TPageControl::UserSelect(int index) {
    TTabSheet* page = SheetOfTab(index);
    if (!page || page == active_ || !CanChange()) return false;
    // Replaces the base class's bare index change: the sheets are swapped here, before OnChange
    // runs, so its handler finds the new sheet in ActivePage.
    SetActivePage(page);
    Change();
    NotifySelectionChanged();
    return true;
}

void TPageControl::ShowActive() {
    TRect display = DisplayRect();
    for (TTabSheet* page : pages_) {
        if (page == active_) {
            // The bounds are set before the sheet is shown, so it doesn't appear at its old place
            // first.
            page->SetBoundsRect(display);
            page->SetVisible(true);
        } else {
            page->SetVisible(false);
        }
    }
}

void TPageControl::Resize() {
    // The display area follows the control's size, so the active sheet is fitted again.
    ShowActive();
    TCustomTabControl::Resize();
}

void TPageControl::AlignControls() {
    // During destruction the sheets are left alone.
    if (!IsDestroying()) ShowActive();
    TCustomTabControl::AlignControls();
}

void TPageControl::Dispatch(TMessage& m) {
    // Ctrl+Tab walks the sheets, skipping hidden tabs.
    if (m.Msg == CM_DIALOGKEY && m.WParam == platform::VK_TAB &&
        KeyboardShiftState().Contains(TShiftStateItem::ssCtrl)) {
        TCustomForm* form = ParentForm();
        TWinControl* active = form ? form->ActiveControl() : nullptr;
        if (active && (active == this || ContainsControl(active))) {
            // Handled ahead of the base class, which would step by index. Shift turns the
            // direction round.
            SelectNextPage(!KeyboardShiftState().Contains(TShiftStateItem::ssShift));
            m.Result = 1;
            return;
        }
    }
    TCustomTabControl::Dispatch(m);
}
