// The skin commands a skinned dialog answers itself.

#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

// Answers the skin commands sent to the dialog's window and gives child controls the picture that
// lies behind them. The answers come from SkinData: a new skin renews its indexes and marks the
// cached picture with BgDirty, and the next caller that needs the picture has it painted. Cache
// and client have different origins, so the two offset methods give the place of the client's top
// left corner inside the cache. ReadDialogGeometry has to run before them, because they start from
// the stored DialogWidth and DialogHeight.
int TxDialogWnd::ClientOffsetX() const {
    platform::RECT client{};
    platform::GetClientRect(WindowHandle, &client);
    return (DialogWidth - (client.right - client.left)) / 2 + WindowOffsetInImage().X;
}

// The border window's shadow and title offsets count with or without a caption.
int TxDialogWnd::ClientOffsetY() const {
    const int offset = WindowOffsetInImage().Y;
    if (CaptionHeight() == 0) return offset;
    platform::RECT client{};
    platform::GetClientRect(WindowHandle, &client);
    // What is left of the height below the client is the bottom frame; the rest is frame and title
    // above it. A dialog 300 high with a client of 262 and a frame of 8 gives 30, plus the offset.
    return DialogHeight - (client.bottom - client.top) - FrameWidth(false) + offset;
}

void TxDialogWnd::SendToDirectChildren(const TMessage& message) {
    for (platform::HWND child = platform::GetWindow(WindowHandle, platform::GW_CHILD); child;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT))
        platform::SendMessage(child, message.Msg, message.WParam, message.LParam);
}

// True means the command is answered here. ScSetDeferPaint and ScRedrawNow do their work and still
// return false.
bool TxDialogWnd::HandleSkinCommand(TMessage& message) {
    switch (SkinCommandOf(message.WParam)) {
        case ScNewSkin:
            SetExtendedBorders(SkinManager->ExtendedBorders());
            // LParam names the manager whose skin changed. For another manager the command counts
            // as answered, but indexes, cache and children stay as they are.
            if (reinterpret_cast<TSkinManager*>(message.LParam) == SkinManager) {
                // Section and mask indexes are positions in the loaded skin, so they are looked up
                // again before the children, which may ask for this dialog's background, get the
                // message.
                SkinData->ResolveIndexes();
                CaptionSectionIndex = SkinManager->FindSectionIndex("CAPTION");
                InitTitleButtons();
                SkinData->BgDirty = true;
                RegionDirty = true;
                if (TWinControl* form = TWinControl::FindControl(WindowHandle)) SkinGraphicChildren(*form);
                SendToDirectChildren(message);
            }
            return true;
        case ScRefresh:
            SkinData->ResolveIndexes();
            SetExtendedBorders(SkinManager->ExtendedBorders());
            // The children's wrappers find their sections in the skin again.
            SendToDirectChildren(message);
            RepaintAll();
            return true;
        case ScSetDeferPaint:
            SkinData->DeferPaint = SkinArgumentOf(message.WParam) == 1;
            if (SkinData->CalcDeferPaint()) SkinData->BgDirty = true;
            return false;
        case ScRedrawNow:
            if (ShadowBorder) ShadowBorder->UpdateBorderWindow(false, 255);
            return false;
        case ScIsPaintDeferred: message.Result = SkinData->DeferPaint ? 1 : 0; return true;
        case ScBackgroundVaries: {
            const TSkinContent& skin = SkinManager->Skin();
            if (!skin.SectionIndexValid(SkinData->SectionIndex)) {
                message.Result = 0;
                return true;
            }
            const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)];
            // A share of gradient or image makes the background differ from place to place: 0 + 30
            // answers 1, a plain colour with 0 + 0 answers 0.
            message.Result = section.GradientPercent + section.ImagePercent > 0 ? 1 : 0;
            return true;
        }
        case ScGetBackgroundColor: message.Result = static_cast<platform::LRESULT>(SkinData->GetStateColor(0)); return true;
        case ScGetParentBackground: AnswerParentBackground(*reinterpret_cast<TSkParentBgInfo*>(message.LParam)); return true;
        default: return false;
    }
}

void TxDialogWnd::AnswerParentBackground(TSkParentBgInfo& info) {
    ReadDialogGeometry();
    if (SkinData->BgDirty || !SkinData->CacheBitmap || SkinData->CacheBitmap->Empty()) PaintFormCache();
    // PaintFormCache can return without a picture, for instance when the size is empty, so the
    // section's own description is the fallback.
    if (!SkinData->CacheBitmap || SkinData->CacheBitmap->Empty()) {
        SkinData->FillParentBgInfo(info, DialogActive ? 1 : 0, WindowHandle);
        return;
    }
    // Always the cache, never the section's colour: the client shows the
    // cache, a border mask's fill included. It holds the whole window, so
    // the client starts past the frame and title.
    TBitmap& cache = *SkinData->CacheBitmap;
    const int dx = ClientOffsetX(), dy = ClientOffsetY();
    info.Kind = bgBitmap;
    // With PaintForMe the incoming offsets are a place in the client: with dx 8 and dy 30, a
    // control at 20, 10 is copied from 28, 40 of the cache. Otherwise the bitmap is lent, still
    // owned by SkinData, and the offsets are overwritten with the client's origin.
    if (info.PaintForMe) {
        if (info.DC)
            platform::BitBlt(info.DC, info.Rect.Left, info.Rect.Top, info.Rect.Width(), info.Rect.Height(),
                             cache.Canvas()->Handle(), info.OffsetX + dx, info.OffsetY + dy, platform::SRCCOPY);
        return;
    }
    info.Bitmap = &cache;
    info.OffsetX = dx;
    info.OffsetY = dy;
}
