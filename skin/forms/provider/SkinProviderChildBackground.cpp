// What a child control sees behind it: the form's own look in the state the
// form is painted in, so a see-through control shows the colour or the
// picture of the client area around it.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"

#include <algorithm>

int TSkinProvider::FormStateIndex() const {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !manager->Skin().SectionIndexValid(skinData_->SectionIndex)) return 0;
    const int count = manager->Skin().GeneralData[static_cast<std::size_t>(skinData_->SectionIndex)].StateCount;
    return std::max(0, std::min(ActiveLook ? 1 : 0, count - 1));
}

void TSkinProvider::AnswerWithImage(TSkParentBgInfo& info) {
    if (skinData_->BgDirty) PaintFormCache();
    info.Kind = bgBitmap;
    if (info.PaintForMe) {
        if (info.DC)
            CopyFromImage(info.DC, info.Rect.Left, info.Rect.Top, info.Rect.Width(), info.Rect.Height(), info.OffsetX,
                          info.OffsetY);
        return;
    }
    info.Bitmap = ImageForChildren();
    info.OffsetX = 0;
    info.OffsetY = 0;
}

void TSkinProvider::AnswerChildBackground(TSkParentBgInfo& info) {
    info.OffsetX = 0;
    info.OffsetY = 0;
    if (skinData_->BgDirty && (!skinData_->DeferPaint || ShowAnimating) && skinData_->NeedsParentState())
        PaintFormCache();
    if (info.PaintForMe) {
        info.OffsetX += ClientOffsetX();
        info.OffsetY += ClientOffsetY();
    }
    if (Form()->OnPaint && skinData_->CacheBitmap) {
        info.Bitmap = skinData_->CacheBitmap.get();
        info.OffsetX = ClientOffsetX();
        info.OffsetY = ClientOffsetY();
        info.Kind = bgBitmap;
        return;
    }
    skinData_->FillParentBgInfo(info, FormStateIndex(), nullptr);
    // The section's colour says nothing of a client painted from the image
    // (a border mask that fills its middle): the image is what shows there.
    if (info.Kind == bgColor && !(skinData_->PaintState & kPlainBackgroundBit) && skinData_->CacheBitmap) {
        AnswerWithImage(info);
    } else if (info.Kind == bgBitmap && !info.PaintForMe && !info.Bitmap) {
        PaintFormCache();
        info.Bitmap = ImageForChildren();
    }
    info.OffsetX += ClientOffsetX();
    info.OffsetY += ClientOffsetY();
}
