// Copies from the form image: the frame and title into a window DC, the
// client background into a client DC.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/CacheCopies.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

// Shows pixels of the one form image in skinData_->CacheBitmap, which PaintFormCache brings up to
// date first. PaintFormFrame copies the title, the border strips and the menu line to a window DC.
// PaintClientArea fills the client area from the image at the client offset, or with the plain
// colour when the plain background bit is set, and then tells the children. The two share BgDirty
// and ControlsDirty: the frame paint can raise ControlsDirty, and the client paint uses it and
// clears it.
void TSkinProvider::PaintFormFrame(platform::HDC dc) {
    TCustomForm* form = Form();
    // A form whose background owes nothing to a parent goes through the
    // image painter at every frame paint; it paints only what is out of date.
    const bool stale = skinData_->BgDirty || CacheSizeDiffers();
    if (stale || !skinData_->BackgroundFollowsParent()) {
        const bool singleState = IsSingleStateMask(skinData_->BorderMaskIndex, skinData_->SkinManager());
        const TBitmap* image = skinData_->CacheBitmap.get();
        const bool formSizeDiffers =
            !image || image->Width() != FormImageWidth() || FormImageHeightKept() != form->Height();
        // This is an assignment, so with Painted set the flag is lowered, not kept.
        if (MenuLineDirty || !image || singleState || formSizeDiffers || !HasFrame()) ControlsDirty = !Painted;
        // The image can be stale by its size alone; the mark makes that case look the same to the
        // painter as a changed background.
        if (stale) skinData_->BgDirty = true;
        // If a stale image cannot be painted, nothing is copied and BgDirty stays set for the next
        // try. An image that was current is still copied.
        if (!PaintFormCache() && stale) return;
        skinData_->BgDirty = false;
        skinData_->DeferPaint = false;
    }
    TBitmap* image = skinData_->CacheBitmap.get();
    if (!image) return;
    const int width = image->Width(), height = FormImageHeightKept();
    const int sf = OuterSysFrameWidth(true);
    const int band = form->BorderWidth();
    // One menu line of 20 pixels gives 1 * 20 + 1 = 21; without visible items it is 0.
    const int m = HasVisibleMenuItems() ? MenuLineCount() * MenuLineHeight() + 1 : 0;
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(form->Handle(), platform::GWL_STYLE));
    // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is compared;
    // a plain non-zero test would take a bordered window without a title for one with a title.
    const int t = (style & platform::WS_CAPTION) == platform::WS_CAPTION ? NonClientTop() : sf + band;
    const int e = FrameWidth(true);
    const int b = sf + band;
    // The image row where the side strips start. With m 21, sf 4, a caption of 30 and no band it
    // is 55, or 56 when minimized.
    const int s = m + sf + CaptionHeight(true) + (IsMinimized() ? 1 : 0) + band;
    CopyFromImage(dc, 0, 0, width, t != 0 ? t : m, 0, 0);
    // The side strips are drawn from row t of the window but read from row s of the image, below
    // its title and menu.
    CopyFromImage(dc, 0, t, e, height - t, 0, s);
    CopyFromImage(dc, e, form->Height() - b, width - e, b, FrameWidth(true), form->Height() - b);
    CopyFromImage(dc, width - e, t, b, height - b, width - e, s);
    // With a border window the form's own window keeps only its client area
    // and the menu line, at the window's own client top: the line comes
    // from where the image has it, right above its client offset.
    if (borderWindow_ && m > 0) {
        const TPoint corner = WindowCornerInImage();
        // Taking corner.Y off the target row makes target and source name the same image row.
        CopyFromImage(dc, 0, ClientOffsetY() - m - corner.Y, form->Width(), m, corner.X, ClientOffsetY() - m);
    }
}

TPoint TSkinProvider::WindowCornerInImage() {
    platform::RECT frame{};
    platform::POINT client{0, 0};
    platform::GetWindowRect(Form()->Handle(), &frame);
    platform::ClientToScreen(Form()->Handle(), &client);
    // The client corner's place in the image, less its distance from the window corner on screen.
    // With a client offset of 20 and the client 8 pixels inside the window, the result is 12.
    return {ClientOffsetX() - (client.x - frame.left), ClientOffsetY() - (client.y - frame.top)};
}

void TSkinProvider::PaintClientArea(platform::HDC dc, bool notifyChildren) {
    TCustomForm* form = Form();
    const bool mdiParent = form->FormStyle() == TFormStyle::fsMDIForm;
    const TRect client(0, 0, form->ClientWidth(), form->ClientHeight());
    // Read before the image is painted, so the test further down knows the state on entry.
    const bool wasDirty = skinData_->BgDirty;
    if (skinData_->PaintState & kPlainBackgroundBit) {
        // An MDI parent's client area is covered by its MDI client window, so it is not filled
        // here.
        if (!mdiParent) {
            const platform::HBRUSH brush = platform::CreateSolidBrush(FormColor());
            const platform::RECT r = client;
            platform::FillRect(dc, &r, brush);
            platform::DeleteObject(brush);
        }
        PaintSingleFrameInnerStrips(dc);
    } else {
        if (!skinData_->UrgentPaint) PaintFormCache();
        if (!mdiParent && skinData_->CacheBitmap) {
            const TRect source(ClientOffsetX(), ClientOffsetY(), ClientOffsetX() + client.Width(),
                               ClientOffsetY() + client.Height());
            if (FormImageCut())
                PaintExceptChildren(*form, 0, 0, dc, client, [&] {
                    CopyFromImage(dc, 0, 0, client.Width(), client.Height(), source.Left, source.Top);
                });
            else
                CopyCacheExceptChildren(*form, *skinData_, source, 0, 0, false, dc, client);
            // Controls without a window of their own are drawn into this DC, over the background
            // just copied.
            if (ControlsDirty || wasDirty) PaintChildGraphicControls(dc, form, true, {0, 0});
        }
    }
    if (notifyChildren) {
        // The children are told only now, when the background they may show is up to date.
        NotifyChildrenParentUpdated(form);
        if (adapter_) adapter_->ParentUpdated(client);
    }
    ControlsDirty = false;
}

// A single frame whose border mask reaches into the client area shows
// those inner parts over the plain colour.
void TSkinProvider::PaintSingleFrameInnerStrips(platform::HDC dc) {
    TCustomForm* form = Form();
    const TSkinManager* manager = skinData_->SkinManager();
    const TBitmap* image = skinData_->CacheBitmap.get();
    if (form->BorderStyle() != TFormBorderStyle::bsSingle || !manager || !image ||
        !manager->Skin().MaskIndexValid(skinData_->BorderMaskIndex))
        return;
    auto& skin = const_cast<TSkinContent&>(manager->Skin());
    const int index = skinData_->BorderMaskIndex;
    const int a = platform::GetSystemMetrics(platform::SM_CXDLGFRAME) - skin.MaskLeftWidth(index);
    if (a <= 0) return;
    const int x = ClientOffsetX(), y = ClientOffsetY();
    const int w = form->ClientWidth(), h = form->ClientHeight();
    const int top = skin.MaskTopWidth(index) - a, left = skin.MaskLeftWidth(index) - a;
    const int right = skin.MaskRightWidth(index), bottom = skin.MaskBottomWidth(index);
    CopyFromImage(dc, 0, 0, w, top, x, y);
    CopyFromImage(dc, 0, 0, left, h, x, y);
    // With w 300, a 1 and right 4, the strip starts at 297 and is 3 wide, so it ends at the client
    // edge. The bottom strip is worked out the same way.
    CopyFromImage(dc, w + a - right, 0, right - a, h, x + w + a - right, y);
    CopyFromImage(dc, 0, h + a - bottom, w, bottom - a, x, y + h + a - bottom);
}
