// The form's shape: what counts as a frame and a menu line, the window
// region cut to the transparent corners of the skin's border masks, and
// the immediate repaint of the frame.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/mdi/MDIProviders.h"

#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/menus/Menus.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// GetWindowRgn copies the window's region into an existing one, so an empty region is made to
// receive it. It answers ERROR for a window that has no region, and such a window never matches.
// `shape` stays the caller's; only the copy is deleted here.
bool HasWindowShape(platform::HWND window, platform::HRGN shape) {
    const platform::HRGN current = platform::CreateRectRgn(0, 0, 0, 0);
    const bool same = platform::GetWindowRgn(window, current) != platform::ERROR && platform::EqualRgn(current, shape);
    platform::DeleteObject(current);
    return same;
}

}  // namespace

// An MDI child counts as framed even with bsNone. Otherwise a borderless form counts only when its
// window exists and carries WS_CHILD, so one without a window yet gives false.
bool TSkinProvider::HasFrame() const {
    TCustomForm* form = Form();
    if (form->BorderStyle() != TFormBorderStyle::bsNone || form->FormStyle() == TFormStyle::fsMDIChild) return true;
    return form->HandleAllocated() &&
           (platform::GetWindowLongPtr(form->Handle(), platform::GWL_STYLE) & platform::WS_CHILD) != 0;
}

// MDI children and dialogs get false even with a filled menu attached, and so does a menu marked
// AutoMerge. HandleNcPaint relies on this to hold back painting only for a bar that will really
// get a window.
bool TSkinProvider::HasMainMenu() const {
    TCustomForm* form = Form();
    const TMainMenu* menu = form->Menu();
    // An MDI form's bar also holds its active document's merged items, even when its own menu has none.
    return menu && !menu->AutoMerge() && !menu->BarItems().empty() && form->FormStyle() != TFormStyle::fsMDIChild &&
           form->BorderStyle() != TFormBorderStyle::bsDialog;
}

// The grip goes with the ability to size: a maximized window hides it, and so does one without a
// sizing frame.
bool TSkinProvider::GripVisible() const {
    TCustomForm* form = Form();
    return GripMode == TGripMode::gmRightBottom && form->HandleAllocated() && !platform::IsZoomed(form->Handle()) &&
           HasSizingFrame(form->Handle());
}

// Rebuilds the list of rectangles that MakeFormRegion cuts away. The list is emptied first, so
// without a manager or valid masks it stays empty and the form is a full rectangle.
void TSkinProvider::UpdateRegionParts() {
    RegionParts.clear();
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager) return;
    const TSkinContent& skin = manager->Skin();
    const int width = FormImageWidth();
    if (skin.MaskIndexValid(skinData_->BorderMaskIndex)) {
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(skinData_->BorderMaskIndex)];
        AddCornerRegionRects(RegionParts, width, mask, false, 0);
        // The lower corners start where the mask's bottom part begins: with a form 300 high and a
        // bottom width of 8, they are placed from row 292.
        AddCornerRegionRects(RegionParts, width, mask, true, Form()->Height() - skin.MaskBottomWidth(skinData_->BorderMaskIndex));
    }
    const std::string title = TitleSectionName();
    const int titleIndex = manager->FindSectionIndex(title);
    if (titleIndex < 0) return;
    const int titleMask = skin.FindMaskIndex(titleIndex, title, "BORDERSMASK");
    // The title's mask adds its upper corners to those of the border mask and replaces none of
    // them.
    if (skin.MaskIndexValid(titleMask))
        AddCornerRegionRects(RegionParts, width, skin.Masks[static_cast<std::size_t>(titleMask)], false, 0);
}

// Builds the shape at an offset and hands it to the caller, who must delete it or give it to a
// window. Overlapping parts do no harm, since cutting the same area twice changes nothing.
platform::HRGN TSkinProvider::MakeFormRegion(int x, int y) const {
    const platform::HRGN region = platform::CreateRectRgn(x, y, x + FormImageWidth(), y + Form()->Height());
    for (const TRect& part : RegionParts) {
        const platform::HRGN cut = platform::CreateRectRgn(part.Left + x, part.Top + y, part.Right + x, part.Bottom + y);
        platform::CombineRgn(region, region, cut, platform::RGN_DIFF);
        platform::DeleteObject(cut);
    }
    return region;
}

// Picks one of three shapes: the hole inside a border window, a maximized form without its outer
// frame, or the rectangle with the skin's corners cut. RegionUpdating is held meanwhile, so a
// PaintNonClient reached from the region change skips its own region step.
void TSkinProvider::UpdateRegion(bool repaint) {
    TCustomForm* form = Form();
    if (!DrawNonClientArea || !form->HandleAllocated() || InMenuLoop) return;
    const platform::HWND window = form->Handle();
    if (!HasFrame() && !IsMinimized() && !HasSizingFrame(window)) return;
    // Until the form has been painted, a window with a shape of its own keeps it.
    if (!Painted && ShapesItself(window)) return;
    RegionUpdating = true;
    platform::HRGN region = nullptr;
    if (borderWindow_) {
        const int f = GetFrameWidth(window, borderWindow_.get(), false);
        // Caption and frame are left to the border window, so the top loses both. With f 8, a
        // caption of 23 and a form of 400 by 300, the region runs from (8, 31) to (392, 292).
        region = platform::CreateRectRgn(f, f + SysCaptionHeight(form), form->Width() - f, form->Height() - f);
    } else if (platform::IsZoomed(window) && form->Constraints()->MaxWidth == 0 && form->Constraints()->MaxHeight == 0 &&
               form->FormStyle() != TFormStyle::fsMDIChild) {
        // Only a form without maximum sizes comes here; one limited by them takes the ordinary
        // shape below, even when maximized.
        const int f = OuterFrameWidth(true);
        region = platform::CreateRectRgn(f, f, form->Width() - f, form->Height() - f);
    } else {
        region = MakeFormRegion(0, 0);
    }
    // Cleared before the window is touched, so that a paint caused by the change does not ask for
    // the shape again.
    RegionDirty = false;
    if (HasWindowShape(window, region)) {
        // The shape it has: no frame change, only the repaint asked for.
        platform::DeleteObject(region);
        if (repaint)
            platform::RedrawWindow(window, nullptr, nullptr,
                                   platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME |
                                       platform::RDW_ALLCHILDREN);
    } else {
        // The system takes the region over here, so it must be neither deleted nor used
        // afterwards.
        platform::SetWindowRgn(window, region, repaint);
    }
    RegionUpdating = false;
}

// Repaints the frame at once by one of three ways: on the MDI form for a maximized document,
// through the border window, or into the form's own window DC. Each way marks the image dirty
// first, so that the frame is not copied from an outdated one.
void RepaintFormFrame(TSkinProvider& provider) {
    TCustomForm* form = provider.Form();
    TSkCommonData& data = provider.SkinData();
    if (provider.InAnimation() || !form->Visible() || !provider.DrawNonClientArea || !form->HandleAllocated() ||
        form->ControlState.Contains(TControlStateItem::csDestroyingHandle) || !data.HasSkin())
        return;
    // A maximized document's icon and buttons are on its MDI form's frame.
    if (form->FormStyle() == TFormStyle::fsMDIChild && MDIParentProvider && platform::IsZoomed(form->Handle())) {
        TCustomForm* parent = MDIParentProvider->Form();
        // Marked before the window is checked, so a parent that cannot be painted now still renews
        // its image at its next paint.
        MDIParentProvider->SkinData().BgDirty = true;
        if (!parent || !parent->HandleAllocated()) return;
        const platform::HDC parentDc = platform::GetWindowDC(parent->Handle());
        if (!parentDc) return;
        const int kept = platform::SaveDC(parentDc);
        MDIParentProvider->PaintFormFrame(parentDc);
        platform::RestoreDC(parentDc, kept);
        platform::ReleaseDC(parent->Handle(), parentDc);
        return;
    }
    if (TxBorderForm* border = provider.BorderWindow()) {
        data.BgDirty = true;
        // The region under a border window begins below the caption, so the menu line is still in
        // the form's own window. SendMessage returns only after that paint, before the border
        // window is updated.
        if (form->Menu()) platform::SendMessage(form->Handle(), platform::WM_NCPAINT, 0, 0);
        border->UpdateBorderWindow(true, 255);
        return;
    }
    data.BgDirty = true;
    const platform::HDC dc = platform::GetWindowDC(form->Handle());
    if (!dc) return;
    const int saved = platform::SaveDC(dc);
    // No image yet means the form may not have been given its border window, so that is settled
    // before the frame is painted.
    if (!data.CacheBitmap)
        if (TSkinManager* manager = data.SkinManager()) provider.UpdateExtBorders(manager->ExtendedBorders());
    provider.PaintFormFrame(dc);
    platform::RestoreDC(dc, saved);
    platform::ReleaseDC(form->Handle(), dc);
}
