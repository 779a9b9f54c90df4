// The calculator's window under a skin: shaped by its main panel's border
// (the transparent corner runs of the panel's mask cut away, the bottom
// ones where the mask's bottom border lies), its background left to the
// panels that cover it.

#include "skin/controls/numedits/SkCalcForm.h"

#include "skin/controls/numedits/SkCustomNumEdit.h"
#include "skin/controls/panels/SkPanel.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/regions/BitmapRegions.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/window/WindowRegions.h"

namespace {

bool ShapedAs(platform::HWND window, platform::HRGN shape) {
    const platform::HRGN current = platform::CreateRectRgn(0, 0, 0, 0);
    const bool same = platform::GetWindowRgn(window, current) != platform::ERROR && platform::EqualRgn(current, shape);
    platform::DeleteObject(current);
    return same;
}

}  // namespace

void TSkCalcForm::WndProc(TMessage& m) {
    if (m.Msg == platform::WM_ERASEBKGND && DefaultSkinManager && DefaultSkinManager->Active()) {
        m.Result = 1;
        return;
    }
    if (m.Msg == platform::WM_NCPAINT) ShapeByMainPanel();
    TForm::WndProc(m);
    // A borderless window may show before any frame paint: shaped as it is placed too.
    if (m.Msg == platform::WM_WINDOWPOSCHANGED) ShapeByMainPanel();
}

void TSkCalcForm::ShapeByMainPanel() {
    if (!HandleAllocated()) return;
    const TSkinManager* manager = LinkedEdit ? LinkedEdit->SkinData()->SkinManager() : nullptr;
    const int maskIndex = FMainPanel->SkinData()->BorderMaskIndex;
    if (!manager || !manager->Active() || !manager->Skin().MaskIndexValid(maskIndex)) {
        // A shape left from a skin that went: the whole window again.
        const platform::HRGN none = platform::CreateRectRgn(0, 0, 0, 0);
        const bool shaped = platform::GetWindowRgn(Handle(), none) != platform::ERROR;
        platform::DeleteObject(none);
        if (shaped) platform::SetWindowRgn(Handle(), nullptr, false);
        return;
    }
    const TSkinContent& skin = manager->Skin();
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(maskIndex)];
    TAOR corners;
    AddCornerRegionRects(corners, Width(), mask, false, 0);
    AddCornerRegionRects(corners, Width(), mask, true, Height() - skin.MaskBottomWidth(maskIndex));
    const platform::HRGN shape = platform::CreateRectRgn(0, 0, Width(), Height());
    for (const TRect& run : corners) {
        const platform::HRGN cut = platform::CreateRectRgn(run.Left, run.Top, run.Right, run.Bottom);
        platform::CombineRgn(shape, shape, cut, platform::RGN_DIFF);
        platform::DeleteObject(cut);
    }
    // Shaped again only when the shape changes.
    if (ShapedAs(Handle(), shape)) {
        platform::DeleteObject(shape);
        return;
    }
    platform::SetWindowRgn(Handle(), shape, false);
}
