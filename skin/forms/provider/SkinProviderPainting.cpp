// The four painting messages of a skinned form: non-client paint, background
// erase, client paint and print, all answered from the form image.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowPrinting.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kMenuChangePendingBit = 0x400;
constexpr std::uint32_t kPaintingHideSnapshotFlag = 0x200;

// Restores a DC's saved state and gives it back when the scope ends.
class TWindowDcScope {
public:
    TWindowDcScope(platform::HWND window, platform::HDC dc, bool release)
        : window_(window), dc_(dc), release_(release), saved_(dc ? platform::SaveDC(dc) : 0) {}
    ~TWindowDcScope() {
        if (!dc_) return;
        platform::RestoreDC(dc_, saved_);
        if (release_) platform::ReleaseDC(window_, dc_);
    }
    TWindowDcScope(const TWindowDcScope&) = delete;
    TWindowDcScope& operator=(const TWindowDcScope&) = delete;
    platform::HDC Dc() const { return dc_; }

private:
    platform::HWND window_;
    platform::HDC dc_;
    bool release_;
    int saved_;
};

// The form's own painting, in client coordinates, over what the skin drew
// into `dc`: its canvas draws there while the handler runs.
void SkinProviderRunFormOnPaint(TCustomForm& form, platform::HDC dc) {
    if (!form.OnPaint || !dc) return;
    TWindowDcScope saved(form.Handle(), dc, false);
    TCanvas* canvas = form.Canvas();
    canvas->Lock();
    canvas->SetHandle(dc);
    ScopeExit release([canvas] {
        canvas->SetHandle(nullptr);
        canvas->Unlock();
    });
    form.OnPaint(&form);
}


}  // namespace

void TSkinProvider::HandleNcPaint(TMessage& message) {
    if (AwaitsPreparing()) PrepareForm();
    const std::uint16_t busy = kInSkinUpdateBit | kMenuChangePendingBit;
    // A main menu not yet on its window has no places for the menu line.
    const bool menuWaits = HasMainMenu() && !Form()->Menu()->WindowHandle;
    if (DrawNonClientArea && ((skinData_->PaintState & busy) || menuWaits || (FormFlags & kPaintingHideSnapshotFlag)))
        return;
    if (CreatedByHook) {
        CreatedByHook = false;
        CompleteSetup();
    }
    TCustomForm* form = Form();
    if (form->Parent()) {
        skinData_->DeferPaint = skinData_->CalcDeferPaint();
        if (skinData_->DeferPaint) return;
    }
    if (!DrawNonClientArea || !skinData_->HasSkin()) {
        CallPrevious(message);
        return;
    }
    if (IsMinimized()) skinData_->BgDirty = true;
    if (ShowAnimating || !form->IsShowing() || IsLoading() || FormDestroying() || !systemMenu_) return;
    MakeAdapter();
    if (!skinData_->CacheBitmap)
        if (TSkinManager* manager = skinData_->SkinManager()) UpdateExtBorders(manager->ExtendedBorders());
    PaintNonClient();
    message.Result = 0;
}

void TSkinProvider::PaintNonClient() {
    // A document made over a maximized one, or one behind it, shows no frame.
    if (!DrawNonClientArea || MDIChildMaximized || BehindMaximizedMdiChild()) return;
    InitMenus();
    TCustomForm* form = Form();
    const platform::HWND window = form->Handle();
    if (!RegionUpdating && RegionDirty) {
        if (HasFrame() || HasSizingFrame(window) || IsMinimized()) {
            const bool appWindow =
                (platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE) & platform::WS_EX_APPWINDOW) != 0;
            if (IsMinimized() && appWindow) return;
            if (!borderWindow_) UpdateRegionParts();
            RegionDirty = false;
            // A form placed as it is being shown takes its shape without a
            // repaint: its frame is painted below, once.
            if (form->BeingShown() && form->Position() != TPosition::poDesigned && !IsMaximized()) {
                UpdateRegion(false);
            } else {
                UpdateRegion(!AnimationRunning);
                // A repainting region change paints the frame again by itself;
                // while an animation runs a clean image is not painted again.
                if (!skinData_->BgDirty) return;
            }
        } else {
            platform::SetWindowRgn(window, nullptr, false);
        }
    }
    skinData_->DeferPaint = false;
    if (skinData_->CacheBitmap && skinData_->CacheBitmap->Width() == 0) skinData_->BgDirty = true;
    if (skinData_->BgDirty && !PaintFormCache()) return;
    TWindowDcScope scope(window, platform::GetWindowDC(window), true);
    if (!scope.Dc()) return;
    PaintFormFrame(scope.Dc());
    RegionUpdating = false;
}

void TSkinProvider::RepaintMenuItem(TMenuItem* item, const TRect& rect, TOwnerDrawState state) {
    TCustomForm* form = Form();
    TBitmap* image = skinData_->CacheBitmap.get();
    if (!item || !image || !form->HandleAllocated() || !HasVisibleMenuItems() || !form->Menu()) return;
    // Only an item of the form's bar (a merged document's too).
    const std::vector<TMenuItem*> bar = form->Menu()->BarItems();
    if (std::find(bar.begin(), bar.end(), item) == bar.end()) return;
    item->AdvancedDrawItem(image->Canvas(), rect, state, true);
    TWindowDcScope scope(form->Handle(), platform::GetWindowDC(form->Handle()), true);
    if (!scope.Dc()) return;
    // With a border window the image lies further out than the window.
    const TPoint corner = borderWindow_ ? WindowCornerInImage() : TPoint{0, 0};
    platform::BitBlt(scope.Dc(), rect.Left - corner.X, rect.Top - corner.Y, rect.Width(), rect.Height(),
                     image->Canvas()->Handle(), rect.Left, rect.Top, platform::SRCCOPY);
}

void TSkinProvider::NoteMenuItemDrawn(TMenuItem& item, const TRect& inImage, bool lit) {
    if (!lit) {
        if (&item == litMenuItem_) ForgetLitMenuItem();
        return;
    }
    if (litMenuItem_ != &item) ForgetLitMenuItem();
    litMenuItem_ = &item;
    litMenuItemRect_ = inImage;
    // An item freed while lit is forgotten, never drawn.
    item.FreeNotification(this);
}

void TSkinProvider::ForgetLitMenuItem() {
    if (litMenuItem_) RemoveFreeNotification(litMenuItem_);
    litMenuItem_ = nullptr;
}

void TSkinProvider::PutLitMenuItemBack() {
    TMenuItem* item = litMenuItem_;
    if (!item) return;
    ForgetLitMenuItem();
    RepaintMenuItem(item, litMenuItemRect_, {});
}

void TSkinProvider::PaintBackground(platform::HDC dc) {
    TCustomForm* form = Form();
    const bool own = !dc || (skinData_->PrintTarget && skinData_->PrintTarget != dc);
    TWindowDcScope scope(form->Handle(), own ? platform::GetDC(form->Handle()) : dc, own);
    skinData_->DeferPaint = false;
    if (ShowAnimating || FormDestroying() || !scope.Dc()) return;
    {
        TWindowDcScope inner(form->Handle(), scope.Dc(), false);
        ExcludeGraphicControls(scope.Dc(), *form, 0, 0);
        PaintClientArea(scope.Dc(), true);
        if (GripVisible()) {
            platform::OffsetViewportOrgEx(scope.Dc(), -ClientOffsetX(), -ClientOffsetY(), nullptr);
            PaintSizeGrip(scope.Dc(), *this);
        }
    }
    PaintChildGraphicControls(scope.Dc(), form, true, {0, 0});
}

void TSkinProvider::HandleEraseBackground(TMessage& message) {
    TCustomForm* form = Form();
    if (!DrawClientArea || !form->IsShowing() || !skinData_->HasSkin()) {
        CallPrevious(message);
        return;
    }
    message.Result = 1;
    if ((skinData_->PaintState & kInSkinUpdateBit) || skinData_->DeferPaint) return;
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    const bool plain = skinData_->PaintState & kPlainBackgroundBit;
    // A child asking for the form's background in its own DC.
    if (form->ControlState.Contains(TControlStateItem::csPaintCopy) ||
        message.WParam == static_cast<platform::WPARAM>(message.LParam)) {
        if (!dc || skinData_->BgDirty) return;
        if (!plain && skinData_->CacheBitmap) {
            CopyFromImage(dc, 0, 0, form->Width(), form->Height(), ClientOffsetX(), ClientOffsetY());
        } else {
            PaintClientArea(dc, false);
        }
        return;
    }
    const bool mdiChild = form->FormStyle() == TFormStyle::fsMDIChild;
    // A plain background, or an MDI form under its maximized document.
    if (mdiChild && plain) AfterMdiChildErase();
    PaintBackground(dc);
    backgroundErased_ = true;
    if (plain || ShowsMaximizedMdiChild()) MDIChildMaximized = false;
}

void TSkinProvider::HandlePaint(TMessage& message) {
    TCustomForm* form = Form();
    if (!DrawClientArea || !skinData_->HasSkin()) {
        CallPrevious(message);
        return;
    }
    if (form->ControlState.Contains(TControlStateItem::csPaintCopy)) {
        message.Result = 0;
        return;
    }
    // A border window that lost its window, or was hidden, comes back; a
    // hidden one with its picture pushed again, as an update that only
    // places it would leave it hidden.
    if (borderWindow_ && !InAnimation()) {
        const platform::HWND layered = borderWindow_->LayeredWindow();
        if (!layered || !platform::IsWindowVisible(layered)) borderWindow_->UpdateBorderWindow(layered != nullptr, 255);
    }
    if (!form->IsShowing()) {
        CallPrevious(message);
        return;
    }
    message.Result = 0;
    // The system paints the frame of a form that leaves it to the system, its
    // menu line among it, after the client.
    ScopeExit menuLine([this] {
        if (!DrawNonClientArea && Form()->Menu() && Form()->HandleAllocated())
            platform::SendMessage(Form()->Handle(), platform::WM_NCPAINT, 1, 0);
    });
    // A form that paints itself never counts as plain: its drawing must
    // land over the background in every paint.
    if (!(skinData_->PaintState & kPlainBackgroundBit) || form->OnPaint) {
        PaintClient(message);
        return;
    }
    if (skinData_->BgDirty && !FormDestroying()) platform::InvalidateRect(form->Handle(), nullptr, true);
    platform::PAINTSTRUCT paint;
    backgroundErased_ = false;
    platform::BeginPaint(form->Handle(), &paint);
    if (!backgroundErased_) PaintChildGraphicControls(paint.hdc, form, true, {0, 0});
    platform::EndPaint(form->Handle(), &paint);
}

void TSkinProvider::PaintClient(TMessage& message) {
    TCustomForm* form = Form();
    platform::PAINTSTRUCT paint;
    const bool animating = AnimationRunning;
    if (ShowAnimating || (animating && message.WParam == 0) || FormDestroying()) {
        platform::BeginPaint(form->Handle(), &paint);
        platform::EndPaint(form->Handle(), &paint);
        return;
    }
    platform::HDC dc = reinterpret_cast<platform::HDC>(message.WParam);
    backgroundErased_ = false;
    if (!animating) dc = platform::BeginPaint(form->Handle(), &paint);
    {
        TWindowDcScope scope(form->Handle(), dc, false);
        skinData_->DeferPaint = form->Parent() ? skinData_->CalcDeferPaint() : false;
        if (!skinData_->DeferPaint) {
            // The client area paints the graphic controls itself only over a new background.
            const bool controlsRepainted = ControlsDirty || skinData_->BgDirty;
            PaintClientArea(dc, true);
            if (!animating && !backgroundErased_ && !controlsRepainted) PaintChildGraphicControls(dc, form, true, {0, 0});
            SkinProviderRunFormOnPaint(*form, dc);
        }
    }
    if (!animating) platform::EndPaint(form->Handle(), &paint);
}

void TSkinProvider::HandlePrint(TMessage& message) {
    TCustomForm* form = Form();
    if (IsLoading() || FormDestroying() || form->ControlState.Contains(TControlStateItem::csCreating)) return;
    // A document behind a maximized sibling shows nothing.
    if (BehindMaximizedMdiChild()) return;
    if (!MenusReady) MenusReady = RefreshMenuBar();
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    const auto flags = static_cast<platform::DWORD>(message.LParam);
    // A request for the background alone; a whole print (PrintWindow asks
    // for the background too) paints everything below.
    const auto whole = static_cast<platform::DWORD>(platform::PRF_CLIENT | platform::PRF_NONCLIENT);
    if ((flags & platform::PRF_ERASEBKGND) && !(flags & whole)) {
        TMessage erase{platform::WM_ERASEBKGND, message.WParam, message.LParam, 0};
        DispatchToSelf(erase);
        return;
    }
    skinData_->PrintTarget = dc;
    skinData_->DeferPaint = false;
    PrintFrameAndClient(dc);
    skinData_->PrintTarget = nullptr;
    // The child windows print themselves, as the default print has them,
    // with the client flags they need; the frame is ours.
    TMessage children{platform::WM_PRINT, message.WParam,
                      static_cast<platform::LPARAM>(flags & ~static_cast<platform::DWORD>(platform::PRF_NONCLIENT)), 0};
    CallPrevious(children);
    SkinProviderRunFormOnPaint(*form, dc);
}

void TSkinProvider::PrintFrameAndClient(platform::HDC dc) {
    TCustomForm* form = Form();
    TWindowDcScope scope(form->Handle(), dc, false);
    if (borderWindow_) {
        if (skinData_->BgDirty) PaintFormCache();
        if (TBitmap* image = skinData_->CacheBitmap.get())
            platform::BitBlt(dc, 0, 0, image->Width(), image->Height(), image->Canvas()->Handle(), 0, 0,
                             platform::SRCCOPY);
    } else if (DrawNonClientArea) {
        PaintFormFrame(dc);
    }
    platform::OffsetViewportOrgEx(dc, ClientOffsetX(), ClientOffsetY(), nullptr);
    platform::IntersectClipRect(dc, 0, 0, form->ClientWidth(), form->ClientHeight());
    PaintClientArea(dc, true);
    if (skinData_->PaintState & kPlainBackgroundBit) PaintChildGraphicControls(dc, form, true, {0, 0});
}
