// A wrapped window's cache: the background its parent shows under it with
// the window's section painted over, in the hot state where the section
// has one (a list box without a border gets the section's background
// alone), and the disabled look for a disabled control.

#include "skin/forms/wrappers/MainWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/colors/BitmapColors.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/DisabledLook.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/ListBox.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/text/DrawText.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <string_view>

namespace {

bool SectionHasStates(const TSkinContent& skin, const TSkGeneralData& section) {
    if (!skin.MaskIndexValid(section.BorderMaskIndex)) return false;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(section.BorderMaskIndex)];
    return mask.FrameCount > 1 || section.StateCount > 1;
}

// A dialog's control framed in the border colour round the colour of its
// field: a system control's window colour, or the colour the skin gave one
// of the class library's own, so that the frame never rings a dark field white.
void FrameCache(TBitmap& cache, std::uint32_t borderColor, const TControl* owner) {
    TCanvas& canvas = *cache.Canvas();
    canvas.Brush()->SetColor(owner ? owner->Color() : clWindow);
    canvas.FillRect(TRect(0, 0, cache.Width(), cache.Height()));
    canvas.Brush()->SetColor(static_cast<TColor>(borderColor));
    canvas.FrameRect(TRect(0, 0, cache.Width(), cache.Height()));
}

// The text a disabled edit shows: one password character a letter when it has one.
std::string ShownEditText(const TCustomEdit& edit) {
    const std::string text = edit.Text();
    const char32_t password = edit.PasswordChar();
    if (!password) return text;
    std::string hidden;
    for (std::size_t at = 0; at < text.size();) {
        platform::NextCodePoint(text, at);
        platform::AppendUtf8(hidden, password);
    }
    return hidden;
}

// How far a framed edit's text stands in: its border, its 3D pixel when it
// is drawn sunken (Ctl3D), and a pixel for each bevel line its bevel kind draws.
int FramedEditInset(const TCustomEdit& edit) {
    int inset = edit.Ctl3D() ? 2 : 1;
    if (edit.BevelKind() != TBevelKind::bkNone)
        inset += (edit.BevelInner() != TBevelCut::bvNone ? 1 : 0) + (edit.BevelOuter() != TBevelCut::bvNone ? 1 : 0);
    return inset;
}

// A disabled edit does not paint its text over the cache it is shown from:
// the text goes into the cache, where the edit would put it.
void DrawDisabledEditText(TBitmap& cache, const TCustomEdit& edit, TSkCommonData& skinData) {
    TRect rect(0, 0, edit.Width(), edit.Height());
    if (edit.BorderStyle() != TBorderStyle::bsNone) {
        const int inset = FramedEditInset(edit);
        rect = TRect(inset + 1, inset + 1, edit.Width() - inset - 1, edit.Height() - inset);
    }
    unsigned format = platform::DT_NOPREFIX | platform::DT_SINGLELINE;
    if (edit.UseRightToLeftAlignment()) {
        format |= platform::DT_RTLREADING | platform::DT_RIGHT;
        --rect.Right;
    }
    TCanvas& canvas = *cache.Canvas();
    canvas.Font()->Assign(edit.Font());
    DrawSectionText(canvas, ShownEditText(edit), true, skinData.SkinManager(), skinData.InHotState() ? 1 : 0,
                    skinData.SectionIndex, format, rect);
}

}  // namespace

void PaintWindowCache(TSkCommonData& skinData, platform::HWND handle, bool framed) {
    if (!skinData.BgDirty) return;
    skinData.SizeCacheBitmap();
    platform::HWND parent = nullptr;
    TRect screenRect, parentRect;
    TPoint position, size;
    ReadWindowGeometry(handle, parent, screenRect, position, size, parentRect);
    TBitmap& cache = *skinData.CacheBitmap;
    cache.SetSize(size.X, size.Y);

    TSkParentCache background = DefaultParentCache;
    if (parent) {
        TSkParentBgInfo info;
        QueryWindowBackground(info, parent, false);
        if (info.Kind == bgNotReady) {
            skinData.DeferPaint = true;
            return;
        }
        background = ParentCacheFromBgInfo(info);
    }

    TSkinManager* manager = skinData.SkinManager();
    const std::uint32_t border =
        DefaultSkinManager ? static_cast<std::uint32_t>(DefaultSkinManager->SkinData().BorderColor) : KeyColorValue;
    if (framed && border != KeyColorValue) {
        FrameCache(cache, border, skinData.OwnerCtrl);
    } else if (manager && manager->Skin().SectionIndexValid(skinData.SectionIndex)) {
        const TSkinContent& skin = manager->Skin();
        const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(skinData.SectionIndex)];
        const bool hot = (skinData.HasFocus || skinData.MouseInside) && SectionHasStates(skin, section);
        const TRect whole(0, 0, size.X, size.Y);
        const auto* listBox = dynamic_cast<const TCustomListBox*>(skinData.OwnerCtrl);
        if (listBox && listBox->BorderStyle() == TBorderStyle::bsNone) {
            PaintControlBackground(skinData, background, hot ? 1 : 0, cache, position, whole);
        } else {
            PaintControlSkin(skinData, background, hot ? 1 : 0, !framed, cache, position, whole);
            // A section of one state may still have a hot frame in its border mask.
            if (hot && section.StateCount <= 1 && skin.MaskIndexValid(skinData.BorderMaskIndex))
                DrawBorderMask(cache, whole, 1, skin.Masks[static_cast<std::size_t>(skinData.BorderMaskIndex)],
                               MovedParentCache(background, position.X, position.Y), !framed);
        }
    }

    if (const auto* edit = dynamic_cast<const TCustomEdit*>(skinData.OwnerCtrl); edit && !edit->Enabled() && manager)
        DrawDisabledEditText(cache, *edit, skinData);
    if (TControl* owner = skinData.OwnerCtrl; owner && !owner->Enabled()) {
        const TSkParentCache behind = skinData.QueryParentCache();
        // A window that keeps no disabled kind of its own leaves the byte as it is.
        TSkDisabledKind kind = dkBlended;
        SendSkinCommandToWnd(handle, ScByteQuery, reinterpret_cast<platform::LPARAM>(&kind));
        ApplyDisabledKind(cache, kind, static_cast<std::uint32_t>(ColorToRGB(owner->Color())),
                          TPoint{owner->Left(), owner->Top()}, behind);
    }
    skinData.BgDirty = false;
}

void FadeDisabledCache(TBitmap& cache, const TSkParentCache& parent, TPoint position) {
    constexpr double kDisabledShare = 0.4;
    if (parent.Ready && parent.Bitmap) {
        const int x = position.X + parent.OffsetX, y = position.Y + parent.OffsetY;
        BlendBitmapRect(cache, 0, 0, KeyColorValue, kDisabledShare, TRect(x, y, x + cache.Width(), y + cache.Height()),
                        *parent.Bitmap);
    } else {
        TintBitmap(&cache, parent.Color, kDisabledShare);
    }
}
