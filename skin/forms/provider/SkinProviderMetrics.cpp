// Where things stand in the form image: frame, caption, menu-line and client
// offsets, title-button sizes. The form's border band lies inside the frame
// and counts in its widths. The bars of the form's scroll wrapper lie in
// the non-client area without being frame: where one shows, its room is
// left out of the offsets.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/provider/TitleIcon.h"

#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/Menus.h"

#include "platform/menus/MenuTracking.h"
#include "platform/menus/SystemMenu.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// Works out where the parts of a form lie, in the window and in its painted image. Small queries
// read window styles, system metrics and skin masks and build on one another: frame and caption
// sizes feed the client offsets and the image size. LayoutTitleButtons combines them in a fixed
// order, first the title's centre, then the icon, the system buttons, the user buttons and last
// the title bar, with a right edge that moves left as buttons are placed. With a border window the
// extended sizes and shadow margins enter the sums; without one the shadow is empty.
bool HasVisibleItem(const TMainMenu* menu) {
    const TMenuItem* items = menu ? menu->Items() : nullptr;
    for (int i = 0; items && i < items->Count(); ++i)
        if (items->Items(i)->Visible()) return true;
    return false;
}

// Stands in for the width or height of a button whose mask cannot be found.
constexpr int kDefaultButtonSize = 21;
constexpr int kHelpButtonGap = 6;
// Between the system buttons and the user buttons.
constexpr int kUserButtonsGap = 6;
// Between the title bar and the icon or the buttons.
constexpr int kTitleBarGap = 6;
// Around a user button's glyph.
constexpr int kGlyphMargin = 2;
// Title tops of a maximized form: this one without a border window, the next one with it, where it
// is added to the shadow's top margin.
constexpr int kMaximizedTitleTop = 6;
constexpr int kExtMaximizedTitleTop = 4;

// Gives null without a manager or for an index the skin does not accept, so each caller has to
// choose its own fallback, a default size or 0.
const TSkMaskData* MaskAt(const TSkinManager* manager, int index) {
    if (!manager || !manager->Skin().MaskIndexValid(index)) return nullptr;
    return &manager->Skin().Masks[static_cast<std::size_t>(index)];
}

// Without a window there are no style bits, so the caption and border tests built on this fail and
// their sizes drop out.
platform::DWORD StyleOf(TCustomForm& form) {
    return form.HandleAllocated()
               ? static_cast<platform::DWORD>(platform::GetWindowLongPtr(form.Handle(), platform::GWL_STYLE))
               : 0;
}

}  // namespace

// The window itself is asked once it exists; before that only the form's own WindowState can tell.
// IsMinimized follows the same rule.
bool TSkinProvider::IsMaximized() const {
    return Form()->HandleAllocated() ? platform::IsZoomed(Form()->Handle()) != 0
                                     : Form()->WindowState() == TWindowState::wsMaximized;
}

bool TSkinProvider::IsMinimized() const {
    return Form()->HandleAllocated() ? platform::IsIconic(Form()->Handle()) != 0
                                     : Form()->WindowState() == TWindowState::wsMinimized;
}

// Without a window handle the width is 0. FrameWidth adds the form's border band to this value, so
// use this one where the band must stay out.
int TSkinProvider::OuterFrameWidth(bool useExt) const {
    return Form()->HandleAllocated() ? GetFrameWidth(Form()->Handle(), borderWindow_.get(), useExt) : 0;
}

int TSkinProvider::OuterSysFrameWidth(bool useExt) const {
    return Form()->HandleAllocated() ? SysFrameWidth(Form()->Handle(), borderWindow_.get(), useExt) : 0;
}

int TSkinProvider::FrameWidth(bool useExt) const { return OuterFrameWidth(useExt) + Form()->BorderWidth(); }

int TSkinProvider::SysBorderWidth(bool useExt) const { return OuterSysFrameWidth(useExt) + Form()->BorderWidth(); }

// The height comes from the extended title if there is one, otherwise from the system: ext 30 and
// system 23 give 30, ext 0 gives 23. UseSysTitleHeight instead takes the larger of ext and the
// system height plus kSysTitleExtra.
int TSkinProvider::CaptionHeight(bool useExt) const {
    const bool minimized = IsMinimized();
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the full mask must match; a plain
    // non-zero test would take a bare border for a caption.
    const bool hasCaption = (StyleOf(*Form()) & platform::WS_CAPTION) == platform::WS_CAPTION;
    // A minimized form passes this test whatever its frame or style, because it is still shown as
    // a title.
    if (!minimized && (!HasFrame() || !hasCaption)) return 0;
    const int ext = useExt ? GetExtTitleHeight(borderWindow_.get()) : 0;
    const int system = SysCaptionHeight(Form());
    if (UseSysTitleHeight) return std::max(ext, system + kSysTitleExtra);
    return ext != 0 ? ext : system;
}

// A skin that leaves MaxTitleHeight at 0 uses its normal title height for maximized forms too.
int TSkinProvider::MaxTitleHeight() const {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager) return 0;
    const TSkinData& data = manager->SkinData();
    return data.MaxTitleHeight != 0 ? data.MaxTitleHeight : data.TitleHeight;
}

int TSkinProvider::MaxTitleExtra() const {
    return std::max(0, MaxTitleHeight() - SysCaptionHeight(Form()) - kSysTitleExtra);
}

// Empty without a border window or a manager, so callers can add the margins without asking which
// case they are in.
TRect TSkinProvider::ShadowSize() const {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!borderWindow_ || !manager) return {};
    const TSkShadowTemplates& shadows = manager->ShadowTemplates();
    return {shadows.Margins.Left, shadows.Margins.Top, shadows.Margins.Right, shadows.Margins.Bottom};
}

// One row of the menu bar, a pixel less than the metric: SM_CYMENU 20 gives 19. Without a main
// menu it is 0, which also cancels the product in ClientOffsetY.
int TSkinProvider::MenuLineHeight() const {
    return HasMainMenu() ? platform::GetSystemMetrics(platform::SM_CYMENU) - 1 : 0;
}

// Counts the rows of a wrapped menu bar by comparing the bottom of the first item with the bottom
// of the whole bar. The result is kept in MenuLines, where -1 means not measured yet. The early
// exits return 0 without storing it, so a later call measures again once the window and its menu
// are there.
int TSkinProvider::MenuLineCount() {
    if (MenuLines != -1) return MenuLines;
    TCustomForm* form = Form();
    if (!HasMainMenu() || !form->HandleAllocated() || IsMinimized()) return 0;
    platform::RECT item{};
    if (!platform::GetMenuItemRect(form->Handle(), form->Menu()->Handle(), 0, &item)) return 0;
    // The bar ends where the border band above the client begins.
    const int barBottom = form->Top() + form->Height() - form->ClientHeight() - SysBorderWidth(false) -
                          ShownHorzBarHeight() - form->BorderWidth();
    // With a metric of 20 a row counts 18. An item ending at 40 in a bar ending at 60 leaves 20,
    // and 20 / 18 + 1 makes 2 rows; an item that reaches the end of the bar makes 1.
    const int rowHeight = platform::GetSystemMetrics(platform::SM_CYMENU) - 2;
    MenuLines = item.bottom >= barBottom ? 1 : (barBottom - item.bottom) / rowHeight + 1;
    return MenuLines;
}

// Without a border window the left and right frames are taken as equal, so half of what remains is
// the offset: width 416, client 383 and a 17 pixel bar leave 16, which gives 8.
int TSkinProvider::ClientOffsetX() const {
    if (borderWindow_) return FrameWidth(true) + ShadowSize().Left;
    return (Form()->Width() - Form()->ClientWidth() - ShownVertBarWidth()) / 2;
}

// With a border window the offset is added up from its parts; without one it is what remains of
// the form's height after the client, the bottom frame and the scroll bar. It is not const because
// MenuLineCount may store its result.
int TSkinProvider::ClientOffsetY() {
    if (borderWindow_) {
        // Only a line that shows items is drawn, and only that one has its extra pixel.
        const bool line = HasVisibleMenuItems();
        return CaptionHeight(true) + MenuLineCount() * MenuLineHeight() + Form()->BorderWidth() + ShadowSize().Top +
               (line ? 1 : 0);
    }
    // Only a form with a border has a bottom frame to take off; otherwise the whole remainder lies
    // above the client.
    const int bottomFrame = (StyleOf(*Form()) & platform::WS_BORDER) ? FrameWidth(true) : 0;
    return Form()->Height() - Form()->ClientHeight() - bottomFrame - ShownHorzBarHeight();
}

// With a border window this is frame plus caption only, without the menu lines and shadow that
// ClientOffsetY adds.
int TSkinProvider::NonClientTop() const {
    if (borderWindow_) return OuterSysFrameWidth(false) + CaptionHeight(true);
    const bool caption = (StyleOf(*Form()) & platform::WS_CAPTION) == platform::WS_CAPTION;
    const bool border = (StyleOf(*Form()) & platform::WS_BORDER) != 0;
    int top = Form()->Height() - Form()->ClientHeight() - (caption || border ? SysBorderWidth(true) : 0);
    top = std::max(0, top);
    if (IsMinimized()) top += OuterSysFrameWidth(false);
    return top - ShownHorzBarHeight();
}

// The border delta and the shadow count on both the left and the right side. A minimized form that
// is not the main one is measured from its real window instead, and no delta is added.
int TSkinProvider::FormImageWidth() const {
    const TRect shadow = ShadowSize();
    TCustomForm* form = Form();
    if (IsMinimized() && Application && Application->MainForm() != form && form->HandleAllocated())
        return WindowWidthOf(form->Handle()) + shadow.Left + shadow.Right;
    return form->Width() + 2 * ExtBorderDelta(borderWindow_.get()) + shadow.Left + shadow.Right;
}

int TSkinProvider::FormImageHeight() {
    TCustomForm* form = Form();
    // A minimized form other than the main one is its title alone; a border
    // window adds its margins round either.
    const bool titleOnly = IsMinimized() && Application && Application->MainForm() != form;
    const int height = titleOnly ? OuterSysFrameWidth(true) + CaptionHeight(true) + 2 : form->Height();
    if (!borderWindow_) return height;
    const TRect shadow = ShadowSize();
    // The border delta counts once here, not twice as in the width, because the title has a delta
    // of its own. The last pixel matches the one ClientOffsetY adds under a visible menu line.
    return height + ExtBorderDelta(borderWindow_.get()) + ExtTitleDelta(borderWindow_.get()) + shadow.Top +
           shadow.Bottom + (HasVisibleMenuItems() ? 1 : 0);
}

// The close button's mask sets the height for every button PlaceTitleButton places, user buttons
// included, so they all line up.
int TSkinProvider::ButtonHeight() const {
    const TSkMaskData* mask = MaskAt(skinData_->SkinManager(), CloseButton.ButtonMaskIndex);
    return mask ? MaskFrameHeight(*mask) : kDefaultButtonSize;
}

int TSkinProvider::ButtonWidth(const TitleButtonData& button) const {
    const TSkMaskData* mask = MaskAt(skinData_->SkinManager(), button.ButtonMaskIndex);
    if (!mask) return kDefaultButtonSize;
    // A mask with its own image holds its frames side by side: 84 pixels with 4 frames make a
    // button 21 wide.
    if (mask->Image && mask->FrameCount > 0) return mask->Image->Width() / mask->FrameCount;
    return MaskFrameWidth(*mask);
}

// The glyph with its margin widens the button only when it exceeds the mask: a 24 pixel glyph asks
// for 26 and wins over a mask of 21, while one of 16 leaves it at 21.
int TSkinProvider::UserButtonWidth(const TSkTitleButton& button) const {
    const TSkMaskData* mask = MaskAt(skinData_->SkinManager(), UserButtonMask);
    const int glyph = button.Glyph()->Empty() ? 0 : button.Glyph()->Width() + kGlyphMargin;
    return std::max(glyph, mask ? MaskFrameWidth(*mask) : kDefaultButtonSize);
}

// Spacing applies only with big buttons and is not added for the close button, so it counts the
// gaps between system buttons. With margin 5, spacing 2 and three buttons of 21 the sum is 5 + 21
// + 23 + 23 = 72.
int TSkinProvider::ButtonsWidth() const {
    const TSkinManager* manager = skinData_->SkinManager();
    int width = manager ? manager->SkinData().TitleIconRightMargin : 0;
    const int space = UseBigButtons && manager ? manager->SkinData().TitleIconSpacing : 0;
    if (systemMenu_ && HasSysMenuIcon()) {
        width += ButtonWidth(CloseButton);
        if (systemMenu_->VisibleMax()) width += ButtonWidth(MaxButton) + space;
        if (systemMenu_->VisibleMin()) width += ButtonWidth(MinButton) + space;
        if (Form()->BorderIcons().Contains(TBorderIcon::biHelp)) width += ButtonWidth(HelpButton) + space;
    }
    if (titleButtons_->Count() > 0) width += kUserButtonsGap;
    for (int i = 0; i < titleButtons_->Count(); ++i) width += UserButtonWidth(titleButtons_->Items(i)) + space;
    return width;
}

// Adds the mask's frame width twice, once for each side of the buttons; a missing mask adds
// nothing.
int TSkinProvider::ButtonAreaWidth(int maskIndex) const {
    const TSkMaskData* mask = MaskAt(skinData_->SkinManager(), maskIndex);
    return 2 * (mask ? MaskFrameWidth(*mask) : 0) + ButtonsWidth();
}

int TSkinProvider::SysButtonCount() const {
    if (!systemMenu_ || !HasSysMenuIcon()) return 0;
    // Starts from close, maximize and minimize and takes off the hidden ones: no maximize button
    // but a help button gives 3 - 1 - 0 + 1 = 3.
    return 3 - (systemMenu_->VisibleMax() ? 0 : 1) - (systemMenu_->VisibleMin() ? 0 : 1) +
           (Form()->BorderIcons().Contains(TBorderIcon::biHelp) ? 1 : 0);
}

bool TSkinProvider::HasSysMenuIcon() const { return Form()->BorderIcons().Contains(TBorderIcon::biSystemMenu); }

bool TSkinProvider::TitleIconShown() const {
    const TFormBorderStyle style = Form()->BorderStyle();
    // Only single and sizeable borders qualify, and the window must have a system menu. Passing
    // false only fetches that menu; true would reset it to the default.
    return titleIcon_->Visible() && showAppIcon_ &&
           (style == TFormBorderStyle::bsSingle || style == TFormBorderStyle::bsSizeable) &&
           Form()->HandleAllocated() && platform::GetSystemMenu(Form()->Handle(), false) != nullptr;
}

bool TSkinProvider::HasVisibleMenuItems() const {
    TCustomForm* form = Form();
    const TMainMenu* menu = form->Menu();
    // An AutoMerge menu is not shown in its own form's bar, and dialogs and MDI children get no
    // line here even if they have a menu.
    if (!menu || menu->AutoMerge() || form->BorderStyle() == TFormBorderStyle::bsDialog ||
        form->FormStyle() == TFormStyle::fsMDIChild)
        return false;
    if (HasVisibleItem(menu)) return true;
    // The active document's items show in an MDI form's bar.
    const TCustomForm* document = form->FormStyle() == TFormStyle::fsMDIForm ? form->ActiveMDIChild() : nullptr;
    return document && HasVisibleItem(document->Menu());
}

int TSkinProvider::TitleTop() const {
    if (!borderWindow_) return IsMaximized() ? kMaximizedTitleTop : 0;
    const TSkinData& data = skinData_->SkinManager()->SkinData();
    const int shadowTop = ShadowSize().Top;
    if (!IsMaximized()) return shadowTop + data.TitleIconTopMargin;
    if (data.MaxTitleHeight == 0 || data.MaxTitleHeight == data.TitleHeight) return shadowTop + kExtMaximizedTitleTop;
    // When the two title heights differ, a maximized title starts lower by the part it loses:
    // heights 30 and 24 give 6 + 4 = 10 below the shadow. A taller maximized title is held at 0,
    // so the top never moves up.
    return shadowTop + std::max(0, data.TitleHeight - data.MaxTitleHeight) + kExtMaximizedTitleTop;
}

TPoint TSkinProvider::FormOrigin() const {
    TCustomForm* form = Form();
    // With extended borders the image is what the border window shows.
    if (platform::POINT origin{}; borderWindow_ && borderWindow_->ImageOrigin(origin)) return {origin.x, origin.y};
    platform::RECT r{};
    if (form->HandleAllocated()) platform::GetWindowRect(form->Handle(), &r);
    if (form->FormStyle() != TFormStyle::fsMDIChild) return {r.left, r.top};
    // An MDI child's origin is reckoned back from its client area, by the frame and, unless it is
    // minimized, the caption.
    const TPoint client = form->ClientOrigin();
    const int caption = IsMinimized() ? 0 : CaptionHeight(true);
    return {client.X - OuterSysFrameWidth(true), client.Y - OuterSysFrameWidth(true) - caption};
}

TPoint TSkinProvider::ScreenToForm(int x, int y) const {
    const TPoint origin = FormOrigin();
    return {x - origin.X, y - origin.Y};
}

// Places the grip in the lower right corner, inside frame and shadow: an image 400 wide, a grip of
// 16, a frame of 8 and a shadow of 10 give x = 365. Without a mask or a cached image the result is
// the origin.
TPoint TSkinProvider::GripPosition(int maskIndex) const {
    const TSkMaskData* mask = MaskAt(skinData_->SkinManager(), maskIndex);
    const TBitmap* image = skinData_->CacheBitmap.get();
    if (!mask || !image) return {};
    const TRect shadow = ShadowSize();
    const int frame = OuterFrameWidth(true);
    return {image->Width() - MaskFrameWidth(*mask) - frame - shadow.Right - 1,
            FormImageHeightKept() - MaskFrameHeight(*mask) - frame - shadow.Bottom - 1};
}

// A Width of 0 means no size was set, and the caption height then chooses the default; IconHeight
// does the same.
int TSkinProvider::IconWidth() const {
    return titleIcon_->Width != 0 ? titleIcon_->Width : DefaultIconSize(CaptionHeight(true));
}

int TSkinProvider::IconHeight() const {
    return titleIcon_->Height != 0 ? titleIcon_->Height : DefaultIconSize(CaptionHeight(true));
}

// Puts the button's right side at edge and moves edge to its left side, less the spacing of big
// buttons, ready for the next one: edge 390 and width 21 give a left of 369, and spacing 2 leaves
// 367. TitleCenterY must be set before the call, since buttons that are not top-aligned are
// centred on it.
void TSkinProvider::PlaceTitleButton(TitleButtonData& button, int& edge, int top, int width) {
    const TSkinManager* manager = skinData_->SkinManager();
    const int height = ButtonHeight();
    const bool alignTop = button.IsBig && manager && manager->SkinData().TitleIconVAlign == 1;
    button.Rect.Right = edge;
    button.Rect.Left = edge - width;
    button.Rect.Top = alignTop ? top : TitleCenterY - height / 2;
    button.Rect.Bottom = button.Rect.Top + height;
    edge = button.Rect.Left - (UseBigButtons && manager ? manager->SkinData().TitleIconSpacing : 0);
}

void TSkinProvider::LayoutTitleButtons() {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager) return;
    const TSkinData& data = manager->SkinData();
    const TRect shadow = ShadowSize();
    const bool maximized = IsMaximized();
    int top = 0;
    if (borderWindow_) {
        top = TitleTop();
        // This is the middle of the lowest MaxTitleHeight pixels of the caption. With shadow 10,
        // caption 30 and maximum 24 the band runs from 16 to 40, and the centre is 10 + 12 + 30 -
        // 24 = 28.
        TitleCenterY = shadow.Top + MaxTitleHeight() / 2 + CaptionHeight(true) - MaxTitleHeight();
        TitleBottom = CaptionHeight(true) + shadow.Top;
        if (!maximized || data.TitleHeight == data.MaxTitleHeight) TitleCenterY += data.CenterOffset;
        else TitleIconBounds.Top += (data.TitleHeight - data.MaxTitleHeight) / 2 - 2;
    } else {
        TitleCenterY = CaptionHeight(true) / 2;
        // A maximized window reaches past the screen edge by its frame, so top-aligned buttons
        // must start lower to stay visible.
        top = maximized ? platform::GetSystemMetrics(platform::SM_CXFRAME) - 1 : 0;
        TitleBottom = OuterSysFrameWidth(true) + CaptionHeight(true) + shadow.Top;
        // Together with the half caption above this gives the middle of frame and caption taken as
        // one strip.
        TitleCenterY += OuterFrameWidth(true) / 2;
    }
    if (maximized) TitleCenterY += 2;
    TitleIconBounds.Left = OuterFrameWidth(true) + data.TitleIconLeftMargin + shadow.Left;
    if (TitleIconShown()) {
        TitleIconBounds.Right = TitleIconBounds.Left + IconWidth();
        TitleIconBounds.Top = TitleCenterY - IconHeight() / 2;
        TitleIconBounds.Bottom = TitleIconBounds.Top + IconHeight();
    } else {
        // An icon of no width lets the title bar begin right at the left margin.
        TitleIconBounds.Right = TitleIconBounds.Left;
    }
    // The right limit for the first button: an image of 420 less margin 5, shadow 10 and frame 8
    // gives 397. The title bar receives this value too, whatever the buttons take up.
    const int fullRight = FormImageWidth() - (data.TitleIconRightMargin + shadow.Right + OuterFrameWidth(true));
    int edge = fullRight;
    if (systemMenu_ && HasSysMenuIcon()) {
        PlaceTitleButton(CloseButton, edge, top, ButtonWidth(CloseButton));
        if (systemMenu_->VisibleMax()) {
            // The mask is chosen before ButtonWidth reads it, because the restore and maximize
            // images may differ in width.
            MaxButton.ButtonMaskIndex = manager->Skin().StdIndexes.GlobalMask(maximized ? "BICONNORM" : "BICONMAX");
            PlaceTitleButton(MaxButton, edge, top, ButtonWidth(MaxButton));
        } else {
            MaxButton.Rect = {};
        }
        if (systemMenu_->VisibleMin()) {
            // Only a minimized form that is not the main one stays on screen as a title, so there
            // the minimize button becomes the restore button.
            const bool restore = IsMinimized() && Application && Application->MainForm() != Form();
            MinButton.ButtonMaskIndex = manager->Skin().StdIndexes.GlobalMask(restore ? "BICONNORM" : "BICONMIN");
            PlaceTitleButton(MinButton, edge, top, ButtonWidth(MinButton));
        } else {
            MinButton.Rect = {};
        }
        if (Form()->BorderIcons().Contains(TBorderIcon::biHelp)) {
            HelpButton.ButtonMaskIndex = manager->Skin().StdIndexes.GlobalMask("BICONHELP");
            edge -= kHelpButtonGap;
            PlaceTitleButton(HelpButton, edge, top, ButtonWidth(HelpButton));
        } else {
            HelpButton.Rect = {};
        }
    } else {
        CloseButton.Rect = {};
    }
    // User buttons go on from the edge the system buttons left, and the title bar ends at the edge
    // both groups leave, so this order matters.
    LayoutUserButtons(edge, top);
    LayoutTitleBar(fullRight, edge);
}

// The title bar takes the room between the title icon and the buttons.
void TSkinProvider::LayoutTitleBar(int fullRight, int edge) {
    if (!titleBar_) return;
    titleBar_->FullRight = fullRight;
    titleBar_->BarCenterY = TitleCenterY;
    const int left = TitleIconBounds.Right + (TitleIconShown() ? kTitleBarGap : 0);
    titleBar_->BarRect = TRect(left, TitleTop(), edge - kTitleBarGap, TitleBottom);
    // The items are arranged last, once the bar's rectangle, right limit and centre are set.
    titleBar_->ArrangeItems();
}

// Goes through the list from right to left on the form. Hidden buttons take no room, and without
// any buttons the edge stays where it was.
void TSkinProvider::LayoutUserButtons(int& edge, int top) {
    if (titleButtons_->Count() == 0) return;
    const TSkinManager* manager = skinData_->SkinManager();
    const bool skinMask = manager && manager->Skin().MaskIndexValid(UserButtonMask);
    edge -= kUserButtonsGap;
    for (int i = 0; i < titleButtons_->Count(); ++i) {
        TSkTitleButton& button = titleButtons_->Items(i);
        if (!button.Visible()) continue;
        button.Data.ButtonMaskIndex = button.UseSkinData && skinMask ? UserButtonMask : -1;
        PlaceTitleButton(button.Data, edge, top, UserButtonWidth(button));
        // The code carries the index in the whole list, hidden buttons included: with the second
        // of three hidden, the others get kHitUserButton + 0 and + 2, so the index can be read
        // straight back from the code.
        button.Data.HitCode = kHitUserButton + i;
    }
}
