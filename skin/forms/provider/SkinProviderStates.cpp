// The window-state side of the form procedure: sizing, the maximized
// placement, position changes, activation, showing and hiding, and the
// system commands keep the form image, the window region and the border
// window in step with the window, and start the show animation. This
// desktop has no composition: the branches for it are not taken.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/states/FormFlags.h"
#include "skin/forms/states/MaximizedPlacement.h"
#include "skin/forms/states/ScreenSnap.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/StartupSwitches.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kStatesSysTitleExtra = 4;
constexpr platform::LPARAM kSpaceKey = ' ';
// z-order moves of the border window that touch nothing else.
constexpr platform::UINT kRestackFlags = platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOREDRAW |
                                         platform::SWP_NOACTIVATE | platform::SWP_NOOWNERZORDER |
                                         platform::SWP_NOSENDCHANGING;

const platform::WINDOWPOS& PositionOf(const TMessage& message) {
    return *reinterpret_cast<const platform::WINDOWPOS*>(message.LParam);
}

void InvalidateCorner(platform::HWND window, int right, int bottom, int width, int height, bool erase) {
    const platform::RECT r{right - width, bottom - height, right, bottom};
    platform::InvalidateRect(window, &r, erase);
}

}  // namespace

bool TSkinProvider::BorderWindowHasWindow() const {
    return borderWindow_ && borderWindow_->LayeredWindow() != nullptr;
}

void TSkinProvider::PlaceBorderWindow(platform::HWND insertAfter) {
    if (const platform::HWND layered = borderWindow_ ? borderWindow_->LayeredWindow() : nullptr)
        platform::SetWindowPos(layered, insertAfter, 0, 0, 0, 0, kRestackFlags);
}

// The grip and the right-hand corner pictures sit at the client's
// bottom-right corner: both the corner they leave and the one they come to
// are painted again.
void TSkinProvider::InvalidateMovedCorners(int newWidth, int newHeight) {
    const platform::HWND window = Form()->Handle();
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager) return;
    const TSkinContent& skin = manager->Skin();
    const bool grew = newWidth > PrevClientRect.Width() || newHeight > PrevClientRect.Height();
    const bool shrank = newWidth < PrevClientRect.Width() || newHeight < PrevClientRect.Height();
    const bool erase = !skinData_->BackgroundFollowsParent();
    const int grip = skin.StdIndexes.GlobalMask("GRIPIMAGE");
    if (GripVisible() && skin.MaskIndexValid(grip)) {
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(grip)];
        const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
        if (grew && skinData_->PlainBackground() == 1 && !PrevClientRect.IsEmpty())
            InvalidateCorner(window, PrevClientRect.Right, PrevClientRect.Bottom, w, h, erase);
        if (shrank) InvalidateCorner(window, newWidth, newHeight, w, h, erase);
    }
    if ((!shrank && !PrevClientRect.IsEmpty()) || !skin.SectionIndexValid(skinData_->SectionIndex)) return;
    for (const char* key : {"IMGTOPRIGHT", "IMGBTMRIGHT"}) {
        const int index = skin.FindMaskIndex(skinData_->SectionIndex, skinData_->SkinSection(), key);
        if (!skin.MaskIndexValid(index)) continue;
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(index)];
        InvalidateCorner(window, PrevClientRect.Right, PrevClientRect.Bottom, MaskFrameWidth(mask),
                         MaskFrameHeight(mask), erase);
    }
}

void TSkinProvider::HandleSize(TMessage& message) {
    TCustomForm* form = Form();
    // A new window region reaches the form as a frame change, with its size
    // as it was; the region being set is already the one for this size.
    if (RegionUpdating) {
        CallPrevious(message);
        return;
    }
    if (skinData_->DeferPaint) {
        skinData_->BgDirty = true;
        CallPrevious(message);
        return;
    }
    const int newWidth = platform::GET_X_LPARAM(message.LParam);
    const int newHeight = platform::GET_Y_LPARAM(message.LParam);
    if (form->HandleAllocated()) InvalidateMovedCorners(newWidth, newHeight);
    MenuLines = -1;
    // A size change in the middle of a translucent drag ends the drag's blend.
    if (FormFlags & form_flags::kMovingBlend) EndMoving();
    if (!form->Parent() && DrawClientArea) {
        skinData_->DeferPaint = true;
        CallPrevious(message);
        skinData_->DeferPaint = false;
    } else {
        CallPrevious(message);
    }
    // Following the size reshapes and repaints the window, which the
    // platform reports as frame changes with this same size.
    if (!AnimationRunning && !followingSize_) {
        followingSize_ = true;
        FollowNewSize(newWidth, newHeight);
        followingSize_ = false;
    }
    PrevClientRect = TRect(0, 0, newWidth, newHeight);
}

void TSkinProvider::FollowNewSize(int newWidth, int newHeight) {
    TCustomForm* form = Form();
    if (!form->IsShowing() || !form->HandleAllocated() || turningShowing_) {
        // The region too is cut for the size the form shows with.
        skinData_->BgDirty = true;
        RegionDirty = true;
        return;
    }
    // A minimized form shows nothing of its frame on this desktop.
    if (IsMinimized()) return;
    if (!CacheSizeDiffers()) {
        // The image stays; the frames an MDI form and its documents share
        // are painted again all the same.
        const TFormStyle style = form->FormStyle();
        if (style == TFormStyle::fsMDIChild || (style == TFormStyle::fsMDIForm && skinData_->NeedsParentState())) {
            TMessage paint{platform::WM_NCPAINT, 0, 0, 0};
            DispatchToSelf(paint);
        }
        return;
    }
    RegionDirty = true;
    skinData_->BgDirty = true;
    if (!DrawNonClientArea) {
        platform::InvalidateRect(form->Handle(), nullptr, false);
        return;
    }
    if (IsMaximized() && NoExtBordersWhenMaximized) borderWindow_.reset();
    const platform::HWND window = form->Handle();
    if (borderWindow_) {
        if (!ScrollBarShows()) FormFlags |= form_flags::kLiveSizing;
        borderWindow_->UpdateBorderWindow(true, 255);
        skinData_->DeferPaint = true;
        FormFlags &= ~form_flags::kLiveSizing;
        PlaceBorderWindow(platform::HWND_TOP);
        UpdateRegion(true);
        skinData_->DeferPaint = false;
    } else {
        TMessage paint{platform::WM_NCPAINT, 0, 0, 0};
        DispatchToSelf(paint);
    }
    // A gradient across the changed side moves under every child.
    const bool widthChanged = newWidth != PrevClientRect.Width(), heightChanged = newHeight != PrevClientRect.Height();
    if (BackgroundFollowsSizeChange(skinData_->BackKind, widthChanged, heightChanged)) {
        TMessage changed{SkinCommandMsg, MakeSkinWParam(ScBackgroundChanged), 0, 0};
        BroadcastToChildren(form, changed);
    }
    if (!borderWindow_ || ScrollBarShows()) {
        platform::RedrawWindow(window, nullptr, nullptr,
                               platform::RDW_NOFRAME | platform::RDW_UPDATENOW | platform::RDW_NOERASE |
                                   platform::RDW_INVALIDATE);
    } else {
        platform::RedrawWindow(window, nullptr, nullptr, platform::RDW_UPDATENOW | platform::RDW_INVALIDATE);
        if (borderWindow_ && borderWindow_->LayeredWindow()) {
            PlaceBorderWindow(window);
            borderWindow_->ApplyRegion(0, 0);
        } else {
            UpdateRegion(false);
        }
    }
    NotifyChildrenParentUpdated(form);
}

void TSkinProvider::HandleMinMaxInfo(TMessage& message) {
    TCustomForm* form = Form();
    if (DrawNonClientArea && form->BorderStyle() != TFormBorderStyle::bsNone &&
        form->FormStyle() != TFormStyle::fsMDIChild && !form->Parent() && form->HandleAllocated() &&
        message.LParam != 0) {
        const int systemCaption = SysCaptionHeight(form);
        int titleExtra = 0;
        if (borderWindow_ && CaptionHeight(false) > 0) {
            UseSysTitleHeight = IsMaximized() && MaxTitleHeight() > systemCaption + kStatesSysTitleExtra;
            titleExtra = MaxTitleExtra();
        }
        auto& info = *reinterpret_cast<platform::MINMAXINFO*>(message.LParam);
        SetMaximizedPlacement(info, MonitorRect(form), GetFrameWidth(form->Handle(), nullptr, false), titleExtra);
        message.Result = 0;
    }
    CallPrevious(message);
}

void TSkinProvider::HandlePosChanging(TMessage& message) {
    TCustomForm* form = Form();
    auto& position = *reinterpret_cast<platform::WINDOWPOS*>(message.LParam);
    if (!RegionUpdating && !form->IsLoading() && !IsMaximized() && !(position.flags & platform::SWP_NOMOVE) &&
        (position.x != 0 || position.y != 0)) {
        if (NoExtBordersWhenMaximized && !borderWindow_ && !IsMinimized() && ExtBordersAllowed() && form->Visible())
            UpdateExtBorders(true);
        if (ScreenSnap && form->IsShowing()) SnapPosition(position);
        // A move ends a double-click stretch: the top goes back where it
        // was before it (the bottom kept on a move sideways, the height
        // kept otherwise), and the next double click stretches again.
        constexpr std::uint32_t kStretched = form_flags::kStretchedVertically | form_flags::kStretchedHorizontally;
        if (FormFlags & kStretched) {
            if ((FormFlags & form_flags::kStretchedVertically) && borderWindow_) {
                const TRect before = borderWindow_->StretchedFrom(false);
                if (form->Top() == position.y) {
                    position.cy += form->Top() - before.Top;
                    position.y = before.Top;
                } else {
                    position.cy = before.Height();
                }
            }
            FormFlags &= ~kStretched;
            message.Result = 0;
            return;
        }
    }
    // A form shown smaller than it was: the border window's region is cut for
    // the new size before the form shows, so no old frame flashes.
    const bool showsSmaller = (position.flags & platform::SWP_SHOWWINDOW) && !(position.flags & platform::SWP_NOSIZE) &&
                              !(position.flags & platform::SWP_NOMOVE) &&
                              (position.cx < PrevClientRect.Width() || position.cy < PrevClientRect.Height());
    if ((position.flags & platform::SWP_HIDEWINDOW) && DrawNonClientArea && !SuppressAnimation &&
        skinData_->CacheBitmap && LayeredWindowsAvailable())
        PlaceHideSnapshot();
    if (DrawNonClientArea && showsSmaller && !(FormFlags & form_flags::kMinimizeAnimation) &&
        BorderWindowHasWindow() && !ScrollBarShows()) {
        FormFlags |= form_flags::kLiveSizing;
        borderWindow_->ApplyRegion(position.cx, position.cy);
        platform::SetWindowPos(form->Handle(), borderWindow_->LayeredWindow(), 0, 0, 0, 0, kRestackFlags);
        FormFlags &= ~form_flags::kLiveSizing;
    }
    CallPrevious(message);
}

// With extended borders the window reaches beyond the form that shows by
// the border's extra width (and title height above), less the skin's
// alignment offset.
void TSkinProvider::SnapPosition(platform::WINDOWPOS& position) {
    const TSkinManager* manager = skinData_->SkinManager();
    const int align = manager && borderWindow_ ? manager->SkinData().AlignOffset : 0;
    const int side = borderWindow_ ? ExtBorderDelta(borderWindow_.get()) + align : 0;
    const int top = borderWindow_ ? -(ExtTitleDelta(borderWindow_.get()) + align) : 0;
    SnapToArea(position.x, position.y, Form()->Width(), Form()->Height(), MonitorRect(Form()), SnapBuffer, side, top);
}

void TSkinProvider::HandlePosChanged(TMessage& message) {
    if (!DrawNonClientArea || !skinData_->SkinManager() || message.LParam == 0) {
        CallPrevious(message);
        return;
    }
    if (Unskinned()) {
        CallPrevious(message);
        // A form the skin leaves plain fades as it hides all the same.
        if ((PositionOf(message).flags & platform::SWP_HIDEWINDOW) && ActiveManager() && !SuppressAnimation &&
            !IsMinimized() && HideAnimationWanted())
            RunHideAnimation();
        return;
    }
    TCustomForm* form = Form();
    const platform::WINDOWPOS position = PositionOf(message);
    UseSysTitleHeight = borderWindow_ && IsMaximized() && MaxTitleHeight() > SysCaptionHeight(form) + kStatesSysTitleExtra;
    // A hide snapshot the hide animation did not take goes with the hide.
    ScopeExit dropCover([this, hiding = (position.flags & platform::SWP_HIDEWINDOW) != 0] {
        if (hiding) hideCover_.reset();
    });
    if ((position.flags & platform::SWP_HIDEWINDOW) && !SuppressAnimation && skinData_->CacheBitmap && !IsMinimized()) {
        if (HideAnimationWanted()) {
            CallPrevious(message);
            RunHideAnimation();
            return;
        }
        if (borderWindow_) borderWindow_->FreeLayeredWindow();
    }
    CallPrevious(message);
    if (!borderWindow_ || !form->Visible() || IsMinimized() ||
        (position.flags & (platform::SWP_NOREDRAW | platform::SWP_FRAMECHANGED)) ||
        (FormFlags & form_flags::kMovingBlend))
        return;
    const bool restackOnly = (position.flags & platform::SWP_NOSIZE) && (position.flags & platform::SWP_NOMOVE);
    if (!restackOnly) {
        borderWindow_->UpdateBorderWindow(false, 255);
        return;
    }
    if (const platform::HWND layered = borderWindow_->LayeredWindow())
        platform::SetWindowPos(layered, form->Handle(), 0, 0, 0, 0, kRestackFlags | platform::SWP_SHOWWINDOW);
}

void TSkinProvider::HandleNcActivate(TMessage& message) {
    TCustomForm* form = Form();
    const bool active = message.WParam != 0;
    if (!FormDestroying() && DrawNonClientArea && form->HandleAllocated()) {
        if (AwaitsPreparing()) PrepareForm();
        FormFlags |= form_flags::kInActivation;
    }
    const TSkinManager* manager = skinData_->SkinManager();
    const bool multiState = [&] {
        if (!manager || !manager->Skin().SectionIndexValid(skinData_->SectionIndex)) return true;
        const TSkinContent& skin = manager->Skin();
        if (skin.GeneralData[static_cast<std::size_t>(skinData_->SectionIndex)].StateCount > 1) return true;
        return skin.MaskIndexValid(skinData_->BorderMaskIndex) &&
               !IsSingleStateMask(skinData_->BorderMaskIndex, manager);
    }();
    if (multiState) skinData_->BgDirty = true;
    skinData_->DeferPaint = false;
    const bool showing = form->IsShowing() && form->HandleAllocated() && platform::IsWindowVisible(form->Handle());
    if (showing && active != ActiveLook) skinData_->BgDirty = true;
    if (!(FormFlags & form_flags::kMovingBlend)) ActiveLook = active;
    if (showing && borderWindow_ && !ShowAnimating) UpdateRegion(false);
    CallPrevious(message);
    if (!showing || FormBeingMadeOrLoading()) {
        FormFlags &= ~form_flags::kInActivation;
        return;
    }
    FormFlags &= ~form_flags::kInActivation;
    // A running animation shows its own pictures; it repaints the form when it ends.
    if (!animationTimer_ || !animationTimer_->Enabled()) {
        TMessage paint{platform::WM_NCPAINT, 0, 0, 0};
        DispatchToSelf(paint);
        if (borderWindow_) {
            if (IsMaximized() && NoExtBordersWhenMaximized) {
                borderWindow_.reset();
                UpdateRegion(false);
            } else {
                borderWindow_->UpdateBorderWindow(true, 255);
            }
        }
    }
    InitMenus();
    MakeAdapter();
}

void TSkinProvider::HandleShowWindow(TMessage& message) {
    TCustomForm* form = Form();
    const bool shown = message.WParam != 0;
    if (form->FormStyle() != TFormStyle::fsMDIChild && shown) FormFlags &= form_flags::kRestoreAnimation;
    CallPrevious(message);
    if (shown && PlacedInControl()) {
        DropPlainBackground();
        skinData_->BgDirty = true;
    }
}

void TSkinProvider::HandleShowingChanged(TMessage& message) {
    TCustomForm* form = Form();
    const bool becomesShowing = form->IsShowing();
    if (!DrawNonClientArea || !DrawClientArea) {
        CallPrevious(message);
        skinData_->DeferPaint = false;
        return;
    }
    if (!becomesShowing) {
        // A hide animation to come fades the border window's own window; else it goes with its form.
        const TSkinManager* manager = skinData_->SkinManager();
        const TxFormHide* hide = manager ? const_cast<TSkinManager*>(manager)->AnimEffects().FormHide() : nullptr;
        if (!hide || !hide->Active || AnimationSteps(hide->Time) == 0 || !AllowAnimation) borderWindow_.reset();
        CallPrevious(message);
        return;
    }
    FormFlags &= ~form_flags::kHideSnapshot;
    // A minimize flight left waiting at the taskbar (the form was hidden
    // there) goes with its snapshot: the form shows as it is now.
    if (auto* flight = dynamic_cast<TxMinTimer*>(animationTimer_.get());
        flight && !(FormFlags & (form_flags::kMinimizeAnimation | form_flags::kRestoreAnimation)))
        animationTimer_.reset();
    if (PreviewRequested() && form->HandleAllocated()) SendPreviewHandle(form->Handle());
    InitMenus();
    if (adapter_) adapter_->AddAllItems(nullptr);
    else MakeAdapter();
    ShowAnimating = ShowAnimationWanted();
    if (ShowAnimating) BeginShowAnimation();
    else skinData_->DeferPaint = false;
    if (const TSkinManager* manager = skinData_->SkinManager()) UpdateExtBorders(manager->ExtendedBorders());
    {
        // OnShow may size the form and then activate it: its image is made
        // once, with the look it shows with.
        turningShowing_ = true;
        ScopeExit turned([this] { turningShowing_ = false; });
        CallPrevious(message);
    }
    if (skinData_->HasSkin() || !ShowAnimating) UpdateScrollWrapper();
    if (ShowAnimating) RunShowAnimation();
    else if (form->HandleAllocated())
        platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                               platform::RDW_ALLCHILDREN | platform::RDW_INVALIDATE | platform::RDW_FRAME);
}

void TSkinProvider::HandleSysCommand(TMessage& message) {
    TCustomForm* form = Form();
    const platform::WPARAM command = message.WParam & 0xFFF0;
    if (TakeOutlineCommand(command)) {
        message.Result = 0;
        return;
    }
    // Alt+Space: the skinned menu drops at the title icon instead of the window's own.
    if (command == platform::SC_KEYMENU && (message.LParam & 0xFFFF) == kSpaceKey && HasSysMenuIcon() &&
        HasFrame() && SkinsTitle()) {
        TPoint at = SystemMenuPoint();
        if (IsMinimized()) at.Y -= kMinimizedMenuLift;
        message.Result = 0;
        DropSystemMenu(at.X, at.Y);
        return;
    }
    // After a hide snapshot the system's restore animation would grow the
    // window over the picture still shown.
    bool systemAnimationOff = false;
    if (command == platform::SC_RESTORE && (FormFlags & form_flags::kHideSnapshot)) {
        FormFlags &= ~form_flags::kHideSnapshot;
        systemAnimationOff = true;
    }
    if (message.WParam == platform::SC_DRAGMOVE && form->FormStyle() != TFormStyle::fsMDIChild) form->Repaint();
    // The main form's flight is the application's (the main window hook
    // minimizes and restores the program); another form flies by itself.
    const bool mainForm = Application && Application->MainForm() == form;
    // A restore from the taskbar runs backwards through the minimize animation,
    // which shows the form, and its frame, at its end.
    if (command == platform::SC_RESTORE && !mainForm && IsMinimized() && StartRestoring()) {
        message.Result = 0;
        return;
    }
    // A maximize flies back the same way, the main form's too (the desktop
    // maximizes an iconified window so); the form is maximized at once,
    // invisible under the frames, and the flight's end shows it so.
    if (command == platform::SC_MAXIMIZE && IsMinimized() && StartRestoring()) {
        const bool systemAnimation = MinimizeAnimationOn();
        if (systemAnimation) SetMinimizeAnimation(false);
        CallPrevious(message);
        if (systemAnimation) SetMinimizeAnimation(true);
        return;
    }
    const bool sizeCommand = command == platform::SC_MAXIMIZE || command == platform::SC_RESTORE;
    if (sizeCommand && borderWindow_ && (command == platform::SC_RESTORE || NoExtBordersWhenMaximized))
        borderWindow_.reset();
    const platform::HWND window = form->Handle();
    const bool minimizing = command == platform::SC_MINIMIZE && !IsMinimized();
    // The system menu holds SuppressAnimation around its Minimize only to keep
    // the position handling from a second flight: the command itself flies.
    if (minimizing && !mainForm) {
        StartMinimizing();
        // The skinned flight runs instead of the system's own.
        systemAnimationOff = systemAnimationOff || MinimizeAnimationActive();
    }
    const bool systemAnimation = systemAnimationOff && MinimizeAnimationOn();
    if (systemAnimation) SetMinimizeAnimation(false);
    CallPrevious(message);
    if (systemAnimation) SetMinimizeAnimation(true);
    if (!platform::IsWindow(window)) return;
    // A minimize refused on the way leaves the form as it was.
    if (minimizing && !IsMinimized()) CancelMinimizing();
    if (sizeCommand) AfterSizeCommand(command);
    // The flight goes on under its own flag; the minimized form paints nothing anyway.
    if (command == platform::SC_MINIMIZE && MinimizeAnimationActive()) ShowAnimating = false;
    if (command == platform::SC_MINIMIZE && BorderWindowHasWindow() && !(FormFlags & form_flags::kMinimizeAnimation))
        borderWindow_->FreeLayeredWindow();
}

void TSkinProvider::AfterSizeCommand(platform::WPARAM command) {
    TCustomForm* form = Form();
    SetHotElement(systemMenu_ && systemMenu_->VisibleMax() ? kHitMaximize : 0, false);
    SetHotElement(0, true);
    if (command == platform::SC_RESTORE) skinData_->BgDirty = true;
    if (!HasFrame()) {
        platform::SetWindowRgn(form->Handle(), nullptr, true);
        return;
    }
    const bool extAllowed = ExtBordersAllowed() && DrawNonClientArea && !form->Parent() &&
                            form->FormStyle() != TFormStyle::fsMDIChild;
    if (extAllowed) UpdateExtBorders(true);
    platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                           platform::RDW_FRAME | platform::RDW_ALLCHILDREN | platform::RDW_INVALIDATE);
}
