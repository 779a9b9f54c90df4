/*
 * Keeps a layered window aligned with a skinned form and shows the form's frame, title and shadow
 * there from the provider's cached image. An update paints that image if it is dirty, gives it to
 * the window, and then cuts a hole for the form's client area and menu. Mouse input on the frame
 * is turned into hit codes and mostly sent on to the form, which acts as if its own frame had been
 * hit. Points in the shadow are let through by cutting single pixels out of the region. Flags such
 * as Freeze, CuttingRegion and restacking_ stop the messages these steps cause from starting the
 * same work again.
 */
#include "skin/forms/borders/BorderFormWindow.h"

#include "skin/forms/borders/BlurRegion.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/states/FormFlags.h"
#include "skin/forms/states/MaximizedPlacement.h"
#include "skin/forms/states/ScreenSnap.h"
#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/titlebar/TitleBarItem.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/system/PlatformVersion.h"
#include "platform/window/Cursors.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kTopBand = 4;       // the top sizing band is this high, whatever the frame
constexpr int kMaximizedTop = 4;  // a maximized form's title starts this far down
constexpr std::uint32_t kLiveLookFlags =
    form_flags::kMovingBlend | form_flags::kMinimizeAnimation | form_flags::kSkinChangeAnimation;
constexpr platform::UINT kPlaceFlags =
    platform::SWP_NOACTIVATE | platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING;

using platform::LRESULT;
constexpr int Code(LRESULT code) { return static_cast<int>(code); }

// The coordinates are signed: a monitor left of or above the primary one gives negative values,
// which a plain low or high word would turn into large positive ones.
platform::POINT PointOf(platform::LPARAM lParam) {
    return {platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
}

platform::RECT WindowRectOf(platform::HWND window) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    return r;
}

bool IsMouseMessage(platform::UINT message) {
    // The range covers moves and the presses, releases and double clicks of three buttons; the
    // wheel messages come after it and are left out.
    return message >= platform::WM_MOUSEMOVE && message <= platform::WM_MBUTTONDBLCLK;
}

}  // namespace

TxBorderFormWindow::TxBorderFormWindow(TSkinProvider& owner) : owner_(owner) { CreateBorderWindow(); }

TxBorderFormWindow::~TxBorderFormWindow() { FreeLayeredWindow(); }

// Null until the form has a window. Asking for the handle without this test could create the
// window as a side effect.
platform::HWND TxBorderFormWindow::OwnerHandle() const {
    TCustomForm* form = owner_.Form();
    return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

int TxBorderFormWindow::OwnerCaptionHeight(bool useExt) const { return owner_.CaptionHeight(useExt); }

TSkinManager* TxBorderFormWindow::SkinManager() const { return owner_.SkinData().SkinManager(); }

// Four margin widths, one for each side, and not a place on the screen; without a skin manager
// they are all 0.
TRect TxBorderFormWindow::ShadowSize() const {
    const TSkinManager* manager = SkinManager();
    if (!manager) return {};
    const TRect& margins = manager->ShadowTemplates().Margins;
    return {margins.Left, margins.Top, margins.Right, margins.Bottom};
}

int TxBorderFormWindow::SysFrameWidth() const {
    const platform::HWND owner = OwnerHandle();
    return owner ? GetFrameWidth(owner, this, false) : 0;
}

// How far the border window's left edge lies left of the form's. With a skin border of 4, a shadow
// of 10 and a system frame of 8 it is 4 + 10 - 8 = 6.
int TxBorderFormWindow::FormOffsetX() const {
    const TSkinManager* manager = SkinManager();
    const int border = manager ? manager->SkinData().FormBorderWidth : 0;
    return border + ShadowSize().Left - SysFrameWidth();
}

// The skin's title takes the place of the system frame and caption: with a shadow of 10, a title
// of 30, a frame of 8 and a caption of 23 the offset is 10 + 30 - 8 - 23 = 9. A form without a
// caption gets no title height.
int TxBorderFormWindow::FormOffsetY() const {
    const TSkinManager* manager = SkinManager();
    const int title = manager && OwnerCaptionHeight(false) > 0 ? manager->SkinData().TitleHeight : 0;
    return ShadowSize().Top + title - SysFrameWidth() - OwnerCaptionHeight(false);
}

bool TxBorderFormWindow::OwnerMaximized() const {
    const platform::HWND owner = OwnerHandle();
    return owner && platform::IsZoomed(owner);
}

// Turns a place of the border window back into one for the form. Without the system title height
// this undoes exactly the offsets that UpdateBorderWindow subtracts, so the two must change
// together.
platform::POINT TxBorderFormWindow::OwnerPositionFor(platform::POINT topLeft) const {
    const int y = owner_.UseSysTitleHeight ? SysFrameWidth() + ShadowSize().Top + ExtTitleDelta(this) : FormOffsetY();
    return {topLeft.x + FormOffsetX(), topLeft.y + y};
}

bool TxBorderFormWindow::ImageOrigin(platform::POINT& origin) const {
    const platform::HWND window = LayeredWindow();
    if (!window || !platform::IsWindowVisible(window)) return false;
    const platform::RECT r = WindowRectOf(window);
    origin = {r.left, r.top};
    return true;
}

// Brings the border window up to date with the form: image, place, stacking order and region.
// Without a repaint or a change of size it only moves and restacks the window, which is much
// cheaper. Freeze makes a nested call return at once.
void TxBorderFormWindow::UpdateBorderWindow(bool repaint, int alpha) {
    const platform::HWND owner = OwnerHandle();
    platform::RECT ownerRect{};
    if (Freeze || AnimationRunning || !owner || !platform::GetWindowRect(owner, &ownerRect)) return;
    TSkCommonData& data = owner_.SkinData();
    // The show animation shows the form's picture itself until its fade ends.
    const bool showFading = owner_.InShowAnimation && owner_.InAnimation();
    if ((data.PaintState & (kPrintingBit | kInSkinUpdateBit)) || !owner_.DrawNonClientArea || showFading) return;
    // A form on its way out lets its frame go: this window is freed here.
    TCustomForm* form = owner_.Form();
    if (owner_.IsDestroying() || !form || form->IsDestroying()) {
        // After this call the window is gone, so nothing below may run.
        owner_.UpdateExtBorders(false);
        return;
    }
    if (!platform::IsWindowVisible(owner) &&
        (owner_.FormFlags == 0 || owner_.FormFlags == form_flags::kInActivation)) {
        FreeLayeredWindow();
        // The next showing then paints the image anew instead of using one from before the form
        // was hidden.
        data.BgDirty = true;
        return;
    }
    CreateBorderWindow();
    const platform::HWND window = LayeredWindow();
    if (!window) return;
    // The calls below send messages that can lead back here. Each way out from this point must
    // clear the flag, or the border would stop following the form.
    Freeze = true;
    const bool topmost = (platform::GetWindowLongPtr(owner, platform::GWL_EXSTYLE) & platform::WS_EX_TOPMOST) != 0;
    if (data.BgDirty) {
        owner_.PaintFormCache();
        // A newly painted cache has not reached the window yet, even if the caller asked only for
        // a move.
        repaint = true;
    }
    // A moving blend, a minimize flight or a skin change shows the whole
    // form here while the form's own window does not show.
    if ((owner_.FormFlags & kLiveLookFlags) || SkinLoadInProgress) {
        TakeWholePicture();
        repaint = true;
    }
    TBitmap* image = data.CacheBitmap.get();
    if (!image || image->Width() == 0 || image->Height() == 0) {
        Freeze = false;
        return;
    }
    const TRect shadow = ShadowSize();
    const int yOffset = owner_.UseSysTitleHeight ? shadow.Top + ExtTitleDelta(this) + kSysTitleExtra : FormOffsetY();
    // For a form at 100 with an offset of 6 the window starts at 94, so that the form lies exactly
    // over its place in the image.
    const platform::POINT position{ownerRect.left - FormOffsetX(), ownerRect.top - yOffset};
    const platform::SIZE size{image->Width(), image->Height()};
    const platform::RECT current = WindowRectOf(window);
    const bool sized = platform::RectWidth(current) != size.cx || platform::RectHeight(current) != size.cy;
    const bool liveSizing = (owner_.FormFlags & form_flags::kLiveSizing) != 0;
    // SetWindowPos puts a window below its anchor, so the form as anchor gets its border right
    // behind it. For a minimized form the window before it is the anchor, which lands the border
    // just above the form. Live sizing keeps the order as it is through SWP_NOZORDER.
    platform::HWND anchor = topmost ? platform::HWND_TOPMOST : owner;
    if (!topmost && (platform::IsIconic(owner) || liveSizing)) anchor = platform::GetWindow(owner, platform::GW_HWNDPREV);
    platform::UINT flags = kPlaceFlags | (liveSizing ? platform::SWP_NOZORDER : 0);
    if (!repaint && !sized) flags |= platform::SWP_NOSIZE;
    if (!repaint) flags |= platform::SWP_NOREDRAW;
    // While CutPixelUnderMouse is changing the region, only place and order are passed on: the
    // ApplyRegion call below would put the cut pixel back.
    if ((repaint || sized) && !CuttingRegion) {
        platform::BLENDFUNCTION blend;
        blend.BlendOp = platform::AC_SRC_OVER;
        // A form with its own translucency keeps it: any AlphaBlendValue below 255 wins over the
        // alpha asked for.
        blend.SourceConstantAlpha = static_cast<platform::BYTE>(owner_.AlphaBlendValue < 255 ? owner_.AlphaBlendValue : alpha);
        // Kept for ShowOwnerImage, which must show a new picture at the same opacity.
        shownAlpha_ = blend.SourceConstantAlpha;
        blend.AlphaFormat = platform::AC_SRC_ALPHA;
        const platform::POINT source{0, 0};
        ApplyBlurBehind(window, *image, shadow, SkinManager());
        // This call moves and sizes the window along with its picture, so the SetWindowPos below
        // passes neither and is left with showing and stacking.
        platform::UpdateLayeredWindow(window, nullptr, &position, &size, image->Canvas()->Handle(), &source, 0, &blend,
                                      platform::ULW_ALPHA);
        // Only now has the window its new size, which MakeRegion measures; cut earlier, the hole
        // would fit the old one.
        ApplyRegion(0, 0);
        const platform::UINT show = platform::IsWindowVisible(window) ? 0 : platform::SWP_SHOWWINDOW;
        // Shown at alpha 0 (an animation's first frame), the form under it is
        // not drawn meanwhile.
        const bool hideOwner = show != 0 && alpha == 0;
        const platform::LONG ownerStyle = platform::GetWindowLong(owner, platform::GWL_STYLE);
        const auto visible = static_cast<platform::LONG>(platform::WS_VISIBLE);
        // Just the style bit is changed, for the length of the one call, so no hide or show
        // message reaches the form. The saved style is put back right after it.
        if (hideOwner) platform::SetWindowLong(owner, platform::GWL_STYLE, ownerStyle & ~visible);
        platform::SetWindowPos(window, anchor, 0, 0, 0, 0, flags | show | platform::SWP_NOMOVE | platform::SWP_NOSIZE);
        if (hideOwner) platform::SetWindowLong(owner, platform::GWL_STYLE, ownerStyle);
    } else {
        platform::SetWindowPos(window, anchor, position.x, position.y, 0, 0, flags | platform::SWP_NOSIZE);
    }
    Freeze = false;
}

// Puts a changed cache image on the window in place, with the same size, position and opacity. It
// is the light counterpart of UpdateBorderWindow and paints nothing itself.
void TxBorderFormWindow::ShowOwnerImage() {
    const platform::HWND window = LayeredWindow();
    TBitmap* image = owner_.SkinData().CacheBitmap.get();
    // An animation or a move shows its own pictures meanwhile.
    if (Freeze || AnimationRunning || !window || !image || (owner_.FormFlags & kLiveLookFlags)) return;
    const platform::RECT shown = WindowRectOf(window);
    // An image of another size needs the window resized and its region cut again, which is left to
    // UpdateBorderWindow.
    if (platform::RectWidth(shown) != image->Width() || platform::RectHeight(shown) != image->Height()) return;
    const platform::BLENDFUNCTION blend{platform::AC_SRC_OVER, 0, shownAlpha_, platform::AC_SRC_ALPHA};
    const platform::POINT source{0, 0};
    // No place or size given: the window is not moved, which would free the glows.
    platform::UpdateLayeredWindow(window, nullptr, nullptr, nullptr, image->Canvas()->Handle(), &source, 0, &blend,
                                  platform::ULW_ALPHA);
}

// Gives the frame as a region with a hole where the form shows itself, in the window's own
// coordinates. Null means no region, so the whole window shows. The new size is given while the
// form is being sized, and 0 for both means the size it has now. The caller owns the result.
platform::HRGN TxBorderFormWindow::MakeRegion(int newWidth, int newHeight) const {
    const platform::HWND window = LayeredWindow();
    if (!window || !OwnerHandle()) return nullptr;
    const platform::RECT r = WindowRectOf(window);
    const int width = platform::RectWidth(r), height = platform::RectHeight(r);
    const bool maximized = OwnerMaximized();
    platform::HRGN region = platform::CreateRectRgn(0, 0, width, height);
    if (maximized) {
        // A maximized form's frame hangs off the screen: only its title shows.
        const TRect shadow = ShadowSize();
        // With a frame of 8, no extra border and a shadow of 10, a window 1956 wide keeps 18 to
        // 1938, which is the 1920 pixels of the screen.
        const int edge = SysFrameWidth() + ExtBorderDelta(this);
        platform::SetRectRgn(region, edge + shadow.Left, shadow.Top + kMaximizedTop, width - edge - shadow.Right,
                             height - edge - shadow.Bottom);
    }
    // While the window shows the whole form's picture, nothing is cut out.
    if (owner_.FormFlags & (form_flags::kMovingBlend | form_flags::kMinimizeAnimation |
                            form_flags::kSkinChangeAnimation | form_flags::kHideSnapshot)) {
        if (maximized) return region;
        platform::DeleteObject(region);
        // Null also takes away a hole cut earlier, which would show as a gap in the picture of the
        // whole form.
        return nullptr;
    }
    // The form's own window shows its client area and menu line.
    TCustomForm* form = owner_.Form();
    // The content's corner within the image; the edges below are built from it and from the client
    // size, plus the scroll bars shown beside it.
    const int left = owner_.ClientOffsetX();
    int top = owner_.ClientOffsetY();
    // The form's window shows its skinned scroll bars beside its client area.
    int right = left + form->ClientWidth() + owner_.ShownVertBarWidth();
    int bottom = top + form->ClientHeight() + owner_.ShownHorzBarHeight();
    if (newWidth > 0 || newHeight > 0) {
        // Each side follows the new size: back to the last client size when
        // that is smaller, else by the change while the size stays above the
        // form's minimum, which it cannot go under.
        const TRect last = owner_.PrevClientRect;
        const TSizeConstraints& least = *form->Constraints();
        // With a last client width of 300 and 320 now, the hole goes back to 300. Otherwise a form
        // going from 400 to 420 widens it by 20.
        if (!last.IsEmpty() && last.Width() < form->ClientWidth()) right = left + last.Width();
        else if (newWidth > least.MinWidth) right += newWidth - form->Width();
        if (!last.IsEmpty() && last.Height() < form->ClientHeight()) bottom = top + last.Height();
        else if (newHeight > least.MinHeight) bottom += newHeight - form->Height();
    }
    // The menu lies above the client area, so the hole grows upward: two lines of 20 raise its top
    // by 40. During activation the border's image covers the menu instead.
    if (owner_.MenuLineCount() > 0 && !(owner_.FormFlags & form_flags::kInActivation))
        top -= owner_.MenuLineCount() * owner_.MenuLineHeight();
    platform::HRGN content = platform::CreateRectRgn(left, top, right, bottom);
    // The content lies inside the frame's rectangle, so the exclusive or leaves the frame alone.
    // Any part of it reaching outside would be added, not cut.
    platform::CombineRgn(region, region, content, platform::RGN_XOR);
    platform::DeleteObject(content);
    return region;
}

void TxBorderFormWindow::ApplyRegion(int newWidth, int newHeight) {
    // SetWindowRgn takes over the region, so it is not deleted here and must not be used
    // afterwards. A null region gives the window its full rectangle back.
    if (const platform::HWND window = LayeredWindow())
        platform::SetWindowRgn(window, MakeRegion(newWidth, newHeight), false);
}

void TxBorderFormWindow::RestoreRegion() {
    if (!RegionPending) return;
    // Cleared before the region is set, so that a message caused by setting it finds nothing
    // pending.
    RegionPending = false;
    ApplyRegion(0, 0);
}

// The form's visible edges within the window, moved outward by the skin's align offset. A window
// of 220 x 120 with a shadow of 10 and an offset of 2 gives (8, 8, 212, 112).
TRect TxBorderFormWindow::SizingRect() const {
    const platform::RECT r = WindowRectOf(LayeredWindow());
    const TRect shadow = ShadowSize();
    const TSkinManager* manager = SkinManager();
    const int align = manager ? manager->SkinData().AlignOffset : 0;
    return {shadow.Left - align, shadow.Top - align, platform::RectWidth(r) + align - shadow.Right,
            platform::RectHeight(r) + align - shadow.Bottom};
}

// Tells whether a window point lies in the shadow, and does more than ask: it first puts back
// pixels cut for earlier mouse moves, and on a hit there it clears the hot title element. A
// maximized form has no shadow, so no point is outside.
bool TxBorderFormWindow::PointOutside(platform::POINT point) {
    RestoreRegion();
    if (!LayeredWindow() || !SkinManager() || !SkinManager()->Active() || OwnerMaximized()) return false;
    const TRect inside = SizingRect();
    if (point.x >= inside.Left && point.x <= inside.Right && point.y >= inside.Top && point.y <= inside.Bottom)
        return false;
    owner_.SetHotElement(-1, true);
    return true;
}

// Goes from the most specific answer to the most general: the form's own handler, title buttons,
// sizing bands, icon or title, menu, grip. The order matters where areas overlap. The result is a
// system hit code, a title item's code, or -1 for none.
int TxBorderFormWindow::BorderHitTest(platform::POINT screen) const {
    if (owner_.OnExtHitTest) {
        TWMNCHitTest record;
        record.XPos = static_cast<std::int16_t>(screen.x);
        record.YPos = static_cast<std::int16_t>(screen.y);
        owner_.OnExtHitTest(record);
        // A result of 0 means that the handler did not decide, so the normal tests go on.
        if (record.Result != 0) return static_cast<int>(record.Result);
    }
    const platform::HWND owner = OwnerHandle();
    const platform::HWND window = LayeredWindow();
    if (!owner || !window || !platform::IsWindowEnabled(owner)) return -1;
    const platform::RECT r = WindowRectOf(window);
    const TPoint p{screen.x - r.left, screen.y - r.top};
    // Asked before the sizing bands, which reach into the title; the top of a button would
    // otherwise size the form.
    if (const int button = owner_.TitleButtonHitCode(p); button != 0) return button;
    const int frame = SysFrameWidth();
    const TRect shadow = ShadowSize();
    const auto style = platform::GetWindowLongPtr(owner, platform::GWL_STYLE);
    // Only a sizeable form that is not maximized has sizing bands.
    if (!OwnerMaximized() && (style & platform::WS_THICKFRAME)) {
        const TRect s = SizingRect();
        if (p.X >= s.Left && p.X <= s.Right && p.Y >= s.Top && p.Y <= s.Bottom) {
            int code = 0;
            if (p.Y >= s.Bottom - frame) code = Code(platform::HTBOTTOM);
            else if (p.Y <= s.Top + kTopBand) code = Code(platform::HTTOP);
            // A side band met together with the top or bottom band gives the corner. With the
            // edges at 8 and a frame of 8, the point (12, 10) is in the left band and the top one,
            // so it answers the top left corner.
            if (p.X <= s.Left + frame) {
                code = code == Code(platform::HTBOTTOM) ? Code(platform::HTBOTTOMLEFT)
                       : code == Code(platform::HTTOP)  ? Code(platform::HTTOPLEFT)
                                                        : Code(platform::HTLEFT);
            } else if (p.X >= s.Right - frame) {
                code = code == Code(platform::HTBOTTOM) ? Code(platform::HTBOTTOMRIGHT)
                       : code == Code(platform::HTTOP)  ? Code(platform::HTTOPRIGHT)
                                                        : Code(platform::HTRIGHT);
            }
            if (code != 0) return code;
        }
    }
    const int titleBottom = OwnerCaptionHeight(true) + shadow.Top;
    const bool insideForm = p.X >= shadow.Left && p.X < platform::RectWidth(r) - shadow.Right && p.Y >= shadow.Top &&
                            p.Y < platform::RectHeight(r) - shadow.Bottom;
    // What remains is shadow, which belongs to no part of the form.
    if (!insideForm) return -1;
    if (p.Y <= titleBottom)
        return owner_.TitleIconShown() && owner_.TitleIconBounds.Contains(p) ? Code(platform::HTSYSMENU)
                                                                              : Code(platform::HTCAPTION);
    if (p.Y <= titleBottom + owner_.MenuLineHeight() && owner_.HasMainMenu()) return Code(platform::HTMENU);
    const TSkinManager* manager = SkinManager();
    const int grip = manager ? manager->Skin().StdIndexes.GlobalMask("GRIPIMAGE") : -1;
    if (owner_.GripVisible() && manager && manager->Skin().MaskIndexValid(grip)) {
        const TPoint corner = owner_.GripPosition(grip);
        // Everything right of and below the grip's corner sizes the form, like its bottom right
        // corner.
        if (p.X > corner.X && p.Y > corner.Y) return Code(platform::HTBOTTOMRIGHT);
    }
    return -1;
}

bool TxBorderFormWindow::UpdateCursor() {
    platform::POINT at{};
    platform::GetCursorPos(&at);
    const platform::RECT r = WindowRectOf(LayeredWindow());
    // In the shadow the cursor is not this window's to choose; false sends the message on to the
    // saved procedure.
    if (PointOutside({at.x - r.left, at.y - r.top})) return false;
    const char* cursor = nullptr;
    switch (BorderHitTest(at)) {
        case Code(platform::HTCAPTION):
        case Code(platform::HTMENU): cursor = platform::IDC_ARROW; break;
        case Code(platform::HTLEFT):
        case Code(platform::HTRIGHT): cursor = platform::IDC_SIZEWE; break;
        case Code(platform::HTTOP):
        case Code(platform::HTBOTTOM): cursor = platform::IDC_SIZENS; break;
        case Code(platform::HTTOPLEFT):
        case Code(platform::HTBOTTOMRIGHT): cursor = platform::IDC_SIZENWSE; break;
        case Code(platform::HTTOPRIGHT):
        case Code(platform::HTBOTTOMLEFT): cursor = platform::IDC_SIZENESW; break;
        // Title buttons and points without a code get the default handling too.
        default: return false;
    }
    platform::SetCursor(platform::LoadCursor(nullptr, cursor));
    return true;
}

// The pixel under the mouse leaves the region, so that the next mouse
// message there goes to the window below the shadow.
void TxBorderFormWindow::CutPixelUnderMouse(platform::POINT point) {
    // A modal form's shadow lets nothing through: the windows below are disabled.
    if (!owner_.Form()->Modal()) {
        const platform::HWND window = LayeredWindow();
        CuttingRegion = true;
        platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
        // A result of 0 means that the window has no region, so its full rectangle is built to
        // have something to cut from.
        if (platform::GetWindowRgn(window, region) == 0) {
            const platform::RECT r = WindowRectOf(window);
            platform::SetRectRgn(region, 0, 0, platform::RectWidth(r), platform::RectHeight(r));
        }
        platform::HRGN pixel = platform::CreateRectRgn(point.x, point.y, point.x + 1, point.y + 1);
        // The exclusive or removes a pixel that the region holds. It relies on the mouse message
        // having come from a point still inside the region.
        platform::CombineRgn(region, region, pixel, platform::RGN_XOR);
        platform::DeleteObject(pixel);
        platform::SetWindowRgn(window, region, false);
        CuttingRegion = false;
    }
    // The next PointOutside call puts the region back, so at most the pixel last under the mouse
    // is missing.
    RegionPending = true;
}

// A double click on a side border stretches a sizeable form across its
// monitor's usable area that way; the next one gives back what it was.
void TxBorderFormWindow::StretchOrGiveBack(bool horizontal) {
    TCustomForm* form = owner_.Form();
    if (form->BorderStyle() != TFormBorderStyle::bsSizeable) return;
    const std::uint32_t flag = horizontal ? form_flags::kStretchedHorizontally : form_flags::kStretchedVertically;
    TRect& saved = horizontal ? stretchedFromX_ : stretchedFromY_;
    // The flag tells that this direction is stretched. Each direction has its own flag and saved
    // bounds, so both can be stretched and given back in either order.
    if (owner_.FormFlags & flag) {
        owner_.FormFlags &= ~flag;
        if (horizontal) form->SetBounds(saved.Left, form->Top(), saved.Width(), form->Height());
        else form->SetBounds(form->Left(), saved.Top, form->Width(), saved.Height());
        return;
    }
    // The whole rectangle is saved, but only its values for this direction are used later, so a
    // move the other way meanwhile is kept.
    saved = form->BoundsRect();
    const TRect area = MonitorRect(form);
    const int border = ExtBorderDelta(this), title = ExtTitleDelta(this);
    // The skinned border stands out beyond the form, so room is left for it: an area 1920 wide
    // with a border of 4 gives a form at 4 that is 1912 wide.
    if (horizontal) form->SetBounds(area.Left + border, form->Top(), area.Width() - 2 * border, form->Height());
    else form->SetBounds(form->Left(), area.Top + title, form->Width(), area.Height() - title - border);
    owner_.FormFlags |= flag;
}

void TxBorderFormWindow::HandleDoubleClick(int code, platform::POINT screen) {
    const platform::HWND owner = OwnerHandle();
    // An outline drag still on ends where the second click came.
    owner_.EndOutline(screen.x, screen.y);
    // Only a capture held by this window is released, since the commands below start new work on
    // the form.
    if (platform::GetCapture() == LayeredWindow()) platform::ReleaseCapture();
    if (code == Code(platform::HTLEFT) || code == Code(platform::HTRIGHT)) StretchOrGiveBack(true);
    else if (code == Code(platform::HTTOP) || code == Code(platform::HTBOTTOM)) StretchOrGiveBack(false);
    else if (code == Code(platform::HTCAPTION)) ToggleMaximized();
    else if (code == Code(platform::HTSYSMENU)) platform::SendMessage(owner, platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0);
    else if (TxTitleBarItem* item = owner_.ItemOfHit(code)) {
        // The second press of the pair presses the item again, without its old fade.
        item->Animation.reset();
        // Makes the item hot again before the form gets the double click, now that its animation
        // is gone.
        owner_.SetHotElement(code, true);
        platform::SendMessage(owner, platform::WM_NCLBUTTONDBLCLK, static_cast<platform::WPARAM>(code),
                              platform::MakePointParam(screen.x, screen.y));
    }
}

// As on the form's own title: maximize or restore when the system menu
// allows it (a frameless minimized form always comes back).
void TxBorderFormWindow::ToggleMaximized() {
    const platform::HWND owner = OwnerHandle();
    TSkSystemMenu* menu = owner_.SystemMenuObject();
    const bool minimized = platform::IsIconic(owner) != 0;
    // A maximized form can be toggled through its restore entry even when maximizing is disabled,
    // and the other way round.
    const bool toggles = (menu && (menu->EnabledMax() || menu->EnabledRestore())) || (!owner_.HasFrame() && minimized);
    if (toggles) {
        const bool restore = platform::IsZoomed(owner) || minimized;
        platform::SendMessage(owner, platform::WM_SYSCOMMAND, restore ? platform::SC_RESTORE : platform::SC_MAXIMIZE, 0);
    } else if (minimized) {
        // The menu allows neither command, but a minimized form must still be able to come back.
        platform::SendMessage(owner, platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    } else {
        return;
    }
    // The menu is asked for again, as the command above has run the form's handlers and the
    // earlier pointer may no longer hold.
    if (TSkSystemMenu* after = owner_.SystemMenuObject()) after->UpdateItems(false);
}

bool TxBorderFormWindow::StartsBlendedMove() const {
    const TSkinManager* manager = SkinManager();
    const platform::HWND owner = OwnerHandle();
    if (!manager || platform::IsZoomed(owner) || platform::IsIconic(owner)) return false;
    const TxBlendOnMoving& blend = *const_cast<TSkinManager*>(manager)->AnimEffects().BlendOnMoving();
    platform::BOOL composition = platform::FALSE;
    platform::DwmIsCompositionEnabled(&composition);
    // Without desktop composition the effect being active is enough. With composition it also
    // needs a blend value other than 255, which would change nothing, and the form's consent.
    return blend.Active && (!composition || (blend.BlendValue != 255 && owner_.AllowBlendOnMoving));
}

void TxBorderFormWindow::HandleLeftButtonDown(TMessage& message, int code) {
    // Lifts a freeze that is still set, such as the one from HandleShowWindow; otherwise
    // UpdateBorderWindow would return at once and the frame would not follow the move.
    Freeze = false;
    if (code == Code(platform::HTCAPTION) && StartsBlendedMove()) {
        // The provider runs the blended move itself, so the press must not reach the form, which
        // would start the system's move loop as well.
        owner_.StartMoving(message.LParam);
        return;
    }
    // The form runs the press as on its own frame.
    message.Result = platform::SendMessage(OwnerHandle(), message.Msg, static_cast<platform::WPARAM>(code), message.LParam);
}

// Changes the proposed position in place before the window takes it. It acts only during a blended
// move, where this window is the one being dragged, and leaves alone changes that do not move it.
void TxBorderFormWindow::SnapMovingPosition(platform::WINDOWPOS& position) {
    if (!(owner_.FormFlags & form_flags::kMovingBlend) || !owner_.ScreenSnap || OwnerMaximized() ||
        (position.flags & platform::SWP_NOMOVE) || (position.x == 0 && position.y == 0))
        return;
    const platform::RECT r = WindowRectOf(LayeredWindow());
    const TRect shadow = ShadowSize();
    const TSkinManager* manager = SkinManager();
    const int align = manager ? manager->SkinData().AlignOffset : 0;
    // The form's edges: inside the shadow, out by the align offset.
    const int left = shadow.Left - align, top = shadow.Top - align;
    // Offsets from the window's left edge, not screen positions: a window 220 wide with a shadow
    // of 10 and an align offset of 2 has its form's right edge at 212.
    const int right = platform::RectWidth(r) - shadow.Right + align;
    const int bottom = platform::RectHeight(r) - shadow.Bottom + align;
    const TRect area = MonitorRect(LayeredForm());
    SnapCoordinate(position.x, area.Right, owner_.SnapBuffer, right);
    SnapCoordinate(position.y, area.Bottom, owner_.SnapBuffer, bottom);
    // Left and top come last and so have the last word when a form nearly as large as the area is
    // close to both sides.
    SnapCoordinate(position.x, area.Left, owner_.SnapBuffer, left);
    SnapCoordinate(position.y, area.Top, owner_.SnapBuffer, top);
}

// A stay-on-top form keeps its frame right behind it.
void TxBorderFormWindow::FollowPositionChanged(TMessage& message) {
    // The glows stand over the window where it stood: moved, sized,
    // restacked or hidden, it leaves them out of place; a new region alone
    // (the mouse entering the form sets it again) leaves them where they are.
    constexpr platform::UINT kStays = platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOZORDER;
    const auto* position = reinterpret_cast<const platform::WINDOWPOS*>(message.LParam);
    if (!position || (position->flags & kStays) != kStays || (position->flags & platform::SWP_HIDEWINDOW))
        owner_.FreeButtonGlows();
    // The saved procedure runs first, so the restacking below starts from a change that is
    // complete.
    savedWndProc_(message);
    TCustomForm* form = owner_.Form();
    // The SetWindowPos call below sends this same message again; without restacking_ it would call
    // itself without end.
    if (restacking_ || form->FormStyle() != TFormStyle::fsStayOnTop || form->IsDestroying()) return;
    platform::BOOL composition = platform::FALSE;
    platform::DwmIsCompositionEnabled(&composition);
    const bool activeMain = Application && Application->MainForm() == form && form->Active();
    restacking_ = true;
    platform::SetWindowPos(LayeredWindow(), composition && activeMain ? platform::HWND_TOPMOST : OwnerHandle(), 0, 0, 0,
                           0, kPlaceFlags | platform::SWP_NOMOVE | platform::SWP_NOSIZE);
    restacking_ = false;
}

// The image becomes the whole form, for the window to show while the
// form's own window does not.
void TxBorderFormWindow::TakeWholePicture() {
    // When no picture can be made the old image stays, so the cache is never replaced by nothing.
    if (std::unique_ptr<TBitmap> picture = owner_.MakeFormBitmap()) owner_.SkinData().CacheBitmap = std::move(picture);
}

void TxBorderFormWindow::HandleShowWindow(TMessage& message) {
    TCustomForm* form = owner_.Form();
    // Only the main form's border window follows the showing of its owner.
    if (!Application || Application->MainForm() != form) return;
    // A parameter of 0 means a direct call to hide the window, and SW_PARENTCLOSING that its owner
    // is being minimized. Other reasons go to the saved procedure below.
    const bool hiding = message.WParam == 0 && (message.LParam == 0 || message.LParam == platform::SW_PARENTCLOSING);
    TSkinManager* manager = SkinManager();
    if (!hiding || !manager || !LayeredWindowsAvailable() || AnimationRunning || !owner_.DrawNonClientArea) {
        savedWndProc_(message);
        return;
    }
    if (owner_.FormFlags & form_flags::kMinimizeAnimation) {
        // The minimize flight still needs this window, so the hide goes no further.
        message.Result = 0;
        return;
    }
    if (owner_.FormFlags & form_flags::kHideSnapshot) return;
    const TxFormHide& hide = *manager->AnimEffects().FormHide();
    if (owner_.AllowAnimation && hide.Active && hide.Time != 0 && manager->ShowState() != TxShowState::ssMinimize) {
        // Set before ApplyRegion runs, because MakeRegion reads it to leave the client area in. It
        // also makes a second hide message end above instead of taking another picture.
        owner_.FormFlags |= form_flags::kHideSnapshot;
        TakeWholePicture();
        // Keeps UpdateBorderWindow from replacing the snapshot while the form goes away beneath
        // it.
        Freeze = true;
        const platform::HWND window = LayeredWindow();
        if (TBitmap* image = owner_.SkinData().CacheBitmap.get()) ShowLayeredPicture(window, *image, owner_.AlphaBlendValue);
        ApplyRegion(0, 0);
        platform::SetWindowPos(window, platform::HWND_TOP, 0, 0, 0, 0,
                               kPlaceFlags | platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOREDRAW |
                                   platform::SWP_SHOWWINDOW);
    }
    savedWndProc_(message);
}

// Returning without the saved procedure swallows a message; breaking out of the switch passes it
// on after the shadow test. Before the owner or the window exists, everything goes to the saved
// procedure.
void TxBorderFormWindow::BorderWndProc(TMessage& message) {
    const platform::HWND owner = OwnerHandle();
    const platform::HWND window = LayeredWindow();
    if (!owner || !window) {
        savedWndProc_(message);
        return;
    }
    const platform::RECT r = WindowRectOf(window);
    const platform::POINT screen = PointOf(message.LParam);
    // Meaningful only for messages that carry a screen point, such as hit tests and non-client
    // mouse messages; the other cases must not use it.
    const platform::POINT local{screen.x - r.left, screen.y - r.top};
    switch (message.Msg) {
        case platform::WM_ERASEBKGND:
        // The window's look comes whole from its layered picture, so there is nothing to erase or
        // paint.
        case platform::WM_NCPAINT: return;
        case platform::WM_SHOWWINDOW: HandleShowWindow(message); return;
        case platform::WM_WINDOWPOSCHANGING: {
            auto* position = reinterpret_cast<platform::WINDOWPOS*>(message.LParam);
            if (position) SnapMovingPosition(*position);
            savedWndProc_(message);
            // Read after the saved procedure, so it holds the snapped position with any change
            // made there.
            if (position && !(position->flags & platform::SWP_NOMOVE)) LastMovePos = {position->x, position->y};
            return;
        }
        case platform::WM_WINDOWPOSCHANGED: FollowPositionChanged(message); return;
        case platform::WM_SETCURSOR:
            if (!UpdateCursor()) savedWndProc_(message);
            else message.Result = 1;
            return;
        case platform::WM_MOUSEACTIVATE:
            // A click never activates the border itself; the form is brought forward instead,
            // unless it is disabled, as under a modal window.
            message.Result = platform::MA_NOACTIVATE;
            if (platform::IsWindowEnabled(owner)) platform::SetForegroundWindow(owner);
            return;
        case platform::WM_NCHITTEST:
            savedWndProc_(message);
            // Inside the form's edges HTOBJECT turns the mouse input into non-client messages,
            // which the cases below handle. In the shadow the saved procedure's answer stays, so
            // client messages follow and reach the pixel cutting at the end.
            if (!PointOutside(local)) message.Result = platform::HTOBJECT;
            return;
        case platform::WM_NCMOUSEMOVE: {
            if (TSkinManager* manager = SkinManager()) manager->SetHotGraphicControl(nullptr);
            const int code = BorderHitTest(screen);
            // Only title buttons and items light up. Sizing bands, title and menu pass 0, which
            // takes the light off the element that had it.
            const bool button = code == kHitMinimize || code == kHitMaximize || code == kHitClose || code == kHitHelp ||
                                (code >= 1000 && code <= 2100);
            owner_.SetHotElement(button ? code : 0, true);
            message.Result = code;
            return;
        }
        case platform::WM_NCLBUTTONDOWN:
        case platform::WM_NCRBUTTONDOWN:
        case platform::WM_NCLBUTTONUP:
        case platform::WM_NCRBUTTONUP: {
            if (PointOutside(local)) return;
            const int code = BorderHitTest(screen);
            if (message.Msg == platform::WM_NCLBUTTONDOWN) {
                // A left press without a code is dropped, unlike the other presses and releases,
                // which go to the form even with -1.
                if (code >= 0) HandleLeftButtonDown(message, code);
                return;
            }
            // Where this window answers no code (-1) the form asks it again:
            // a release there still ends a press, a right press is the form's.
            // The form runs the press as on its own frame.
            message.Result = platform::SendMessage(owner, message.Msg, static_cast<platform::WPARAM>(code), message.LParam);
            return;
        }
        case platform::WM_NCLBUTTONDBLCLK:
            if (!PointOutside(local)) HandleDoubleClick(BorderHitTest(screen), screen);
            return;
        default: break;
    }
    if (IsMouseMessage(message.Msg)) {
        // A mouse move already brings its point relative to the window, so it is used as it is.
        const platform::POINT point =
            message.Msg == platform::WM_MOUSEMOVE ? PointOf(message.LParam) : local;
        if (PointOutside(point)) {
            // The message is not passed on; with the pixel gone, the next one at that point goes
            // to the window behind.
            CutPixelUnderMouse(point);
            return;
        }
    }
    savedWndProc_(message);
}

// Installs the function that makes border windows, so the provider's code need not know this
// class. It must run before the first provider asks for a border.
void RegisterBorderWindows() {
    SetBorderFormMaker([](TSkinProvider& provider) -> std::unique_ptr<TxBorderForm> {
        return std::make_unique<TxBorderFormWindow>(provider);
    });
}
