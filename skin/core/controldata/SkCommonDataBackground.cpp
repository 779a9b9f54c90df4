/*
 * Works out what lies behind an element and answers the same question for its children. A query
 * sends a TSkParentBgInfo up to the parent, and FillParentBgInfo fills it with a flat colour, the
 * cache bitmap or a not-ready mark, passing the question further up when the section is fully
 * transparent. Where nobody answers, the query falls back on a colour or lets the other side paint
 * itself into the asker's context. PlainBackground and UpdatePlainFlag keep the PaintState bit
 * that tells whether a background is one flat colour.
 */
#include "skin/core/controldata/SkCommonData.h"

#include "skin/core/broadcast/FormSkinState.h"

#include "skin/core/data/SkinColors.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/textures/Textures.h"

#include "ui/controls/Panels.h"
#include "ui/controls/ScrollBox.h"
#include "ui/forms/Form.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"

#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kBackgroundBlendFullPercent = 100;
// Limits the sum of two opposite borders: 15 and 15 still pass as plain, 15 and 16 do not.
constexpr int kPlainBorderLimit = 30;
constexpr std::uint32_t kBackgroundButtonFace = 0xFF00000F;

std::uint32_t GlobalBackground(TSkinManager* m) { return m ? GlobalBackColor(m->Skin()) : kBackgroundButtonFace; }

void FillRectColor(platform::HDC dc, const TRect& rect, std::uint32_t color) {
    platform::HBRUSH brush = platform::CreateSolidBrush(ColorToRGB(static_cast<TColor>(color)));
    const platform::RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // The brush belongs to this call and is deleted only after the fill has used it; skipping that
    // would leak a GDI object at each fill.
    platform::FillRect(dc, &r, brush);
    platform::DeleteObject(brush);
}

// The form whose provider owns the skin data; none for any other owner.
TCustomForm* ProvidedForm(const TSkCommonData& data) {
    const auto* state = dynamic_cast<const TSkFormSkinState*>(data.OwnerObj);
    return state ? state->Form() : nullptr;
}

platform::LPARAM InfoAsLParam(TSkParentBgInfo& info) { return reinterpret_cast<platform::LPARAM>(&info); }

// The cache itself as the answer, or its part under the asker painted into the asker's context.
void AnswerWithCache(TSkParentBgInfo& info, TBitmap& cache) {
    // A painting request is answered even when it brings no context; then simply nothing is drawn.
    info.Kind = bgBitmap;
    if (info.PaintForMe) {
        if (info.DC)
            platform::BitBlt(info.DC, info.Rect.Left, info.Rect.Top, info.Rect.Width(), info.Rect.Height(),
                             cache.Canvas()->Handle(), info.OffsetX, info.OffsetY, platform::SRCCOPY);
        return;
    }
    // The asker gets a pointer to a bitmap that stays owned by this element. The offsets start
    // from 0 so that see-through elements on the way back can add their positions.
    info.Bitmap = &cache;
    info.OffsetX = 0;
    info.OffsetY = 0;
}

// An element that does not answer paints its own background and face into the
// asker's context, through `send` (the control's handler or the window's procedure).
template <class Send>
void PaintUnansweredInto(TSkParentBgInfo& info, Send send) {
    if (!info.DC) return;
    const int saved = platform::SaveDC(info.DC);
    // Moves the painter's coordinates so that its own part lands in the asker's rectangle. With
    // Rect.Left 5 and OffsetX 40, the painter's x of 45 comes out at 5.
    platform::OffsetViewportOrgEx(info.DC, -info.OffsetX, -info.OffsetY, nullptr);
    const TRect area(info.Rect.Left + info.OffsetX, info.Rect.Top + info.OffsetY, info.Rect.Right + info.OffsetX,
                     info.Rect.Bottom + info.OffsetY);
    // Keeps the painter inside the requested area, since it draws its whole surface. RestoreDC
    // takes back both the clip and the shift.
    platform::IntersectClipRect(info.DC, area.Left, area.Top, area.Right, area.Bottom);
    const auto dc = reinterpret_cast<platform::WPARAM>(info.DC);
    // The background has to come before the face, or erasing would cover what was painted.
    send(platform::WM_ERASEBKGND, dc);
    send(platform::WM_PAINT, dc);
    platform::RestoreDC(info.DC, saved);
}

}  // namespace

platform::LRESULT SendSkinCommandTo(TControl* control, std::uint16_t command, platform::LPARAM lParam,
                                    std::uint16_t argument) {
    if (!control) return 0;
    const platform::WPARAM wParam = MakeSkinWParam(command, argument);
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // With a window the command takes the usual message route, otherwise it goes straight to the
    // control's handler. Both are synchronous, so lParam may point to a local of the caller.
    if (windowed && windowed->HandleAllocated())
        return platform::SendMessage(windowed->Handle(), SkinCommandMsg, wParam, lParam);
    return control->Perform(SkinCommandMsg, wParam, lParam);
}

bool QueryControlBackground(TSkParentBgInfo& info, TControl* control, bool paint) {
    // The mark is set before asking, because an unchanged Kind afterwards is the only sign that
    // nobody answered.
    info.Kind = bgNoAnswer;
    info.PaintForMe = paint;
    SendSkinCommandTo(control, ScGetParentBackground, InfoAsLParam(info));
    if (info.Kind != bgNoAnswer) return true;
    if (paint && control)
        PaintUnansweredInto(info, [control](platform::UINT msg, platform::WPARAM dc) { control->Perform(msg, dc, 0); });
    if (!paint && control) {
        info.Kind = bgColor;
        // An answer of 0 is read as no answer, and the control's own colour is used. The result is
        // still false, although info now holds a usable colour.
        const auto answer = static_cast<std::uint32_t>(control->Perform(SkinCommandMsg, MakeSkinWParam(ScGetBackgroundColor)));
        info.Color = answer != 0 ? answer : ColorToRGB(control->Color());
    }
    return false;
}

bool QueryWindowBackground(TSkParentBgInfo& info, platform::HWND window, bool paint) {
    info.Kind = bgNoAnswer;
    info.PaintForMe = paint;
    // A null window is not asked at all. Without painting it still yields the default manager's
    // global colour; with painting, Kind stays at no answer.
    if (window) platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScGetParentBackground), InfoAsLParam(info));
    if (info.Kind != bgNoAnswer) return true;
    if (paint && window)
        PaintUnansweredInto(info, [window](platform::UINT msg, platform::WPARAM dc) {
            platform::SendMessage(window, msg, dc, 0);
        });
    if (!paint) {
        info.Kind = bgColor;
        info.Color = GlobalBackground(DefaultSkinManager);
    }
    return false;
}

TSkParentCache WindowParentCache(platform::HWND window) {
    platform::HWND parent = window ? platform::GetParent(window) : nullptr;
    // With no parent there is nobody to ask, so the default cache is returned.
    if (!parent) return DefaultParentCache;
    TSkParentBgInfo info;
    QueryWindowBackground(info, parent, false);
    return ParentCacheFromBgInfo(info);
}

platform::LRESULT ParentBgVaries(const TSkCommonData& data) {
    TWinControl* parent = data.OwnerCtrl ? data.OwnerCtrl->Parent() : nullptr;
    // A parent without a window yet counts as not varying, so BackgroundFollowsParent then gives
    // false for a see-through section.
    if (!parent || !parent->HandleAllocated()) return 0;
    return SendSkinCommandTo(parent, ScBackgroundVaries);
}

int TSkCommonData::PlainBackground() const {
    TSkinManager* m = SkinManager();
    const TSkGeneralData* s = GeneralSection();
    // Without a section no skin image can be drawn, so the background counts as flat.
    if (!m || !s) return 1;
    const TSkinContent& skin = m->Skin();
    if (skin.MaskIndexValid(s->BorderMaskIndex)) {
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(s->BorderMaskIndex)];
        // A mask that paints its centre, or has wide borders, puts more than one colour on the
        // surface.
        if ((mask.DrawFlags & kMaskPaintCentre) || mask.BorderLeft + mask.BorderRight > kPlainBorderLimit ||
            mask.BorderTop + mask.BorderBottom > kPlainBorderLimit)
            return 0;
    }
    // Fully transparent means that the parent's background shows through, so the parent decides,
    // unless this element's own tiled pattern covers it.
    if (s->Transparency == kBackgroundBlendFullPercent) {
        if (skin.MaskIndexValid(PatternIndex) &&
            skin.Masks[static_cast<std::size_t>(PatternIndex)].DrawFlags == fmWholeTiles)
            return 0;
        TWinControl* parent = OwnerCtrl ? OwnerCtrl->Parent() : nullptr;
        if (!parent) return 0;
        // The parent cannot be asked before it has a window, so the answer stays open instead of
        // being a no.
        if (!parent->HandleAllocated()) return kPlainUnknown;
        // A parent that does not know yet leaves this one not knowing either.
        return static_cast<int>(SendSkinCommandTo(parent, ScPlainBackground) & (kPlainBackgroundBit | kPlainUnknown));
    }
    // A partly transparent section blends with whatever is behind it, and that is not counted as
    // flat.
    if (s->Transparency != 0) return 0;
    if (s->ImagePercent != 0 || s->GradientPercent != 0) return 0;
    // What the form paints itself lands over the background.
    if (TCustomForm* form = ProvidedForm(*this); form && form->OnPaint) return 0;
    for (int corner : s->CornerImages)
        if (skin.MaskIndexValid(corner)) return 0;
    return 1;
}

// Only forms, panels and scrolling controls can get the plain bit. For other owners it stays
// cleared, which makes NeedsParentState true for them.
void TSkCommonData::UpdatePlainFlag(bool askChildren) {
    PaintState &= static_cast<std::uint16_t>(~kPlainBackgroundBit);
    TCustomForm* form = ProvidedForm(*this);
    if (form) {
        // An MDI frame's client area is its documents' place, never one colour.
        const int r = PlainBackground();
        if (r != kPlainUnknown && (r & kPlainBackgroundBit)) {
            if (form->FormStyle() != TFormStyle::fsMDIForm) PaintState |= kPlainBackgroundBit;
            PaintState &= static_cast<std::uint16_t>(~kPlainUnknown);
        }
    }
    const bool container =
        !form && (dynamic_cast<TCustomPanel*>(OwnerCtrl) || dynamic_cast<TScrollingWinControl*>(OwnerCtrl));
    if (container) {
        const int r = PlainBackground();
        // The children are not asked either, as their answers may depend on this one.
        if (r == kPlainUnknown) return;
        // Clears both the plain and the unknown bit, then puts in the answer: 1 marks the
        // background plain, 0 leaves it known as not plain.
        PaintState = static_cast<std::uint16_t>((PaintState & ~0x3u) | (r & kPlainBackgroundBit));
    }
    auto* windowed = dynamic_cast<TWinControl*>(OwnerCtrl);
    // The argument 1 goes with the command to each direct child, window or not.
    if (askChildren && windowed)
        for (int i = 0; i < windowed->ControlCount(); ++i) SendSkinCommandTo(windowed->Controls(i), ScPlainBackground, 1);
}

TSkParentCache TSkCommonData::QueryParentCache() const {
    // The fallback holds no bitmap, only the element's own colour in its normal state.
    TSkParentCache none{nullptr, 0, 0, GetStateColor(0), false};
    if (!HasSkin() || !OwnerCtrl) return none;
    TSkParentBgInfo info;
    if (TWinControl* parent = OwnerCtrl->Parent()) {
        // A parent control is asked directly. Only an owner without one, but with a window, goes
        // through the platform's window tree.
        QueryControlBackground(info, parent, false);
    } else if (auto* windowed = dynamic_cast<TWinControl*>(OwnerCtrl); windowed && windowed->HandleAllocated()) {
        QueryWindowBackground(info, platform::GetParent(windowed->Handle()), false);
    } else {
        return none;
    }
    // The parent has a picture to give but has not built it yet, so the key colour goes back in
    // place of a real one.
    if (info.Kind == bgNotReady) return TSkParentCache{nullptr, info.OffsetX, info.OffsetY, KeyColorValue, false};
    return ParentCacheFromBgInfo(info);
}

// Chooses the answer by transparency: an opaque flat section gives its colour, an opaque one with
// an image or gradient its cache, a fully transparent one usually its parent's answer, and a
// partly transparent one its cache, which already holds the blend.
void TSkCommonData::FillParentBgInfo(TSkParentBgInfo& info, int state, platform::HWND window) {
    const TSkGeneralData* s = GeneralSection();
    // A custom colour overrides the section, so the owner's own colour is given, just as without a
    // skin.
    if (!HasSkin() || !s || CustomColor()) {
        info.Kind = bgColor;
        info.Color = OwnerCtrl ? static_cast<std::uint32_t>(OwnerCtrl->Color()) : kBackgroundButtonFace;
        return;
    }
    const bool hot = state != 0;
    const int t = hot ? s->HotTransparency : s->Transparency;
    const int g = hot ? s->HotGradientPercent : s->GradientPercent;
    const int i = hot ? s->HotImagePercent : s->ImagePercent;
    if (t == 0 && g <= 0 && i < 1) {
        info.Kind = bgColor;
        info.Bitmap = CacheBitmap.get();
        info.Color = GetStateColor(state, window);
        if (info.PaintForMe && info.DC) FillRectColor(info.DC, info.Rect, info.Color);
        return;
    }
    if (t == 0) {
        info.Color = GlobalBackground(SkinManager());
        // An image or gradient exists only in the cache, so the asker has to wait until that has
        // been built.
        if (!CacheBitmap || CacheBitmap->Empty()) info.Kind = bgNotReady;
        else AnswerWithCache(info, *CacheBitmap);
        return;
    }
    if (t == kBackgroundBlendFullPercent) {
        // The parent is asked while the cache cannot be used or is stale, and also when the
        // background is plain, where the cache would add nothing.
        if ((PaintState & kPlainBackgroundBit) || !CacheBitmap || BgDirty) {
            int dx = 0, dy = 0;
            if (OwnerCtrl && OwnerCtrl->Parent()) {
                dx = OwnerCtrl->Left(), dy = OwnerCtrl->Top();
                // A flat colour is the same at every position, so only a bitmap answer needs the
                // offsets below.
                if (!QueryControlBackground(info, OwnerCtrl->Parent(), info.PaintForMe) || info.Kind != bgBitmap) return;
            } else if (!window) {
                info.Kind = bgColor;
                info.Color = GlobalBackground(SkinManager());
                return;
            } else {
                platform::HWND parent = platform::GetParent(window);
                if (!QueryWindowBackground(info, parent, false) || info.Kind != bgBitmap) return;
                platform::RECT r{};
                // The window's corner is known in screen coordinates and has to be turned into the
                // parent's client coordinates to serve as an offset.
                platform::GetWindowRect(window, &r);
                platform::POINT corner{r.left, r.top};
                if (parent) platform::ScreenToClient(parent, &corner);
                dx = corner.x, dy = corner.y;
            }
            // Positions add up level by level when a bitmap is handed out: from offset 0, an
            // element at Left 5 makes 5, and a see-through child at Left 20 inside it makes 25.
            info.OffsetX += dx;
            info.OffsetY += dy;
            return;
        }
        AnswerWithCache(info, *CacheBitmap);
        return;
    }
    if (!CacheBitmap) {
        // With no cache object there will be no picture to wait for, so the key colour is given
        // instead of a not-ready mark.
        info.Color = KeyColorValue;
        info.Kind = bgColor;
    } else if (CacheBitmap->Empty()) {
        // The element's own painting is held back too, since CalcDeferPaint reads this flag.
        DeferPaint = true;
        info.Kind = bgNotReady;
    } else {
        AnswerWithCache(info, *CacheBitmap);
    }
}
