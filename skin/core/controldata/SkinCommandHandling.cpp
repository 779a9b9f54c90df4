/*
 * Answers the skin command for one element by reading or changing its TSkCommonData. Commands that
 * bring, remove or refresh a skin carry a manager pointer and act only when it is the element's
 * own manager. Questions about the background may be passed up to the parent, while background
 * changes and cache drops are passed down to the children. BgDirty and DeferPaint tie the commands
 * together: most changes set one or both, and a refresh lifts the deferral.
 */
#include "skin/core/controldata/SkinCommandHandling.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/forms/Application.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Painting.h"

namespace {

constexpr int kCommandFullPercent = 100;
constexpr TColor clWindowColor = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowTextColor = static_cast<TColor>(0xFF000008);

// Pointers are compared, nothing is dereferenced, so a manager that is being destroyed can still
// be recognised.
bool IsOwnManager(const TSkCommonData& data, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == data.SkinManager();
}

// The result points into the manager's skin data and is null without a manager or a valid section.
// Use it at once and do not keep it across a skin change.
const TSkGeneralData* CommandSectionOf(const TSkCommonData& data) {
    TSkinManager* m = data.SkinManager();
    if (!m || !m->Skin().SectionIndexValid(data.SectionIndex)) return nullptr;
    return &m->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
}

// Puts the element back to its unskinned state: no section, mask or pattern, an empty cache and
// plain window colours. An edit keeps a colour or font marked as custom. For other windowed
// controls only the labels directly inside are recoloured, not those in nested containers.
void RemoveSkin(TSkCommonData& data) {
    data.BorderMaskIndex = data.SectionIndex = data.PatternIndex = data.HotPatternIndex = -1;
    data.DeferPaint = true;
    if (data.CacheBitmap) data.CacheBitmap->SetSize(0, 0);
    if (auto* edit = dynamic_cast<TCustomEdit*>(data.OwnerCtrl)) {
        if (!data.CustomColor()) edit->SetColor(clWindowColor);
        if (!data.CustomFont()) edit->Font()->SetColor(clWindowTextColor);
        // RDW_FRAME is needed because the border lies outside the client area and would otherwise
        // keep its skinned look.
        if (edit->HandleAllocated())
            platform::RedrawWindow(edit->Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
    } else if (auto* windowed = dynamic_cast<TWinControl*>(data.OwnerCtrl)) {
        for (int i = 0; i < windowed->ControlCount(); ++i)
            if (auto* label = dynamic_cast<TLabel*>(windowed->Controls(i))) label->Font()->SetColor(clWindowTextColor);
    }
}

// Does the background under the element change with its place?
platform::LRESULT BackgroundVaries(const TSkCommonData& data, const TSkGeneralData& s) {
    // A see-through element shows its parent, so the parent's answer replaces its own. Without a
    // parent the test falls through to the element's own gradient, image and mask.
    if (s.Transparency > 0 && data.OwnerCtrl && data.OwnerCtrl->Parent()) return ParentBgVaries(data);
    if (s.GradientPercent + s.ImagePercent > 0 || data.BackgroundFollowsParent()) return 1;
    TSkinManager* m = data.SkinManager();
    if (m && m->Skin().MaskIndexValid(s.BorderMaskIndex) &&
        (m->Skin().Masks[static_cast<std::size_t>(s.BorderMaskIndex)].DrawFlags & kMaskPaintCentre))
        return 1;
    return 0;
}

// Opaque sections answer with their own colour, fully transparent ones with the parent's, and
// those between with a mix of both. A skinned parent answers through this same function, so the
// question climbs until a colour is settled. OwnerCtrl must not be null, which the caller checks.
std::uint32_t BackgroundColor(const TSkCommonData& data) {
    TControl* owner = data.OwnerCtrl;
    const TSkGeneralData* s = CommandSectionOf(data);
    if (!data.HasSkin() || !s) return ColorToRGB(owner->Color());
    const int t = s->Transparency;
    if (t == 0) return static_cast<std::uint32_t>(s->Color);
    TWinControl* parent = owner->Parent();
    if (t == kCommandFullPercent) {
        if (!parent) return ColorToRGB(owner->Color());
        const auto answer = static_cast<std::uint32_t>(SendSkinCommandTo(parent, ScGetBackgroundColor));
        // KeyColorValue does not count as a real colour here, so the parent's Color property
        // stands in for it.
        return answer == KeyColorValue ? static_cast<std::uint32_t>(parent->Color()) : answer;
    }
    const std::uint32_t p = parent ? static_cast<std::uint32_t>(SendSkinCommandTo(parent, ScGetBackgroundColor))
                                   : ColorToRGB(owner->Color());
    const auto c = static_cast<std::uint32_t>(s->Color);
    std::uint32_t out = p & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t cc = (c >> shift) & 0xFFu, pc = (p >> shift) & 0xFFu;
        // Each channel is weighted by the transparency in percent. With t = 25, a section channel
        // of 200 and a parent channel of 100 give (200 * 75 + 100 * 25) / 100 = 175. The top byte
        // is taken from the parent's colour.
        out |= ((cc * static_cast<std::uint32_t>(kCommandFullPercent - t) + pc * static_cast<std::uint32_t>(t)) / kCommandFullPercent)
               << shift;
    }
    return out;
}

// The background behind the element may have moved: a see-through element
// takes it again, and so do its children.
void BackgroundChanged(TSkCommonData& data, bool repaintNow) {
    const bool follows = data.BackgroundFollowsParent();
    // The flag is only ever raised here, so an element that was already dirty stays so even when
    // it does not follow its parent.
    data.BgDirty = data.BgDirty || follows;
    auto* windowed = dynamic_cast<TWinControl*>(data.OwnerCtrl);
    if (!windowed) return;
    // This only invalidates the window and its children; without RDW_UPDATENOW the painting waits
    // for the next WM_PAINT.
    if (repaintNow && windowed->HandleAllocated())
        platform::RedrawWindow(windowed->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_NOERASE | platform::RDW_NOINTERNALPAINT |
                                   platform::RDW_ALLCHILDREN);
    // An element that does not follow its parent looks the same as before, so its children have
    // nothing new behind them and the command stops here.
    if (!follows) return;
    for (int i = 0; i < windowed->ControlCount(); ++i)
        if (TControl* child = windowed->Controls(i); !child->IsDestroying())
            SendSkinCommandTo(child, ScBackgroundChanged);
}

}  // namespace

// False does not mean that the command was ignored: several commands change the data and still
// return false, so that the caller carries on with the message. Commands that return true have
// finished it.
bool HandleSkinCommand(TMessage& message, TSkCommonData* data) {
    if (!data || message.Msg != SkinCommandMsg) return false;
    const platform::LPARAM lParam = message.LParam;
    switch (SkinCommandOf(message.WParam)) {
    case ScNewSkin:
        if (IsOwnManager(*data, lParam)) {
            data->ResolveIndexes();
            data->UpdatePlainFlag(false);
            SkinBroadcastInProgress = 0;
        }
        return false;
    case ScRemoveSkin:
        if (IsOwnManager(*data, lParam)) {
            // A manager that is going away must not stay referenced.
            if (const TSkinManager* m = data->SkinManager(); m && m->IsDestroying()) data->ForgetOwnManager();
            RemoveSkin(*data);
        }
        return false;
    case ScRefresh:
        if (IsOwnManager(*data, lParam)) {
            // The background must be taken again under the refreshed skin, and clearing DeferPaint
            // ends the deferral that RemoveSkin or ScDropCaches began.
            data->BgDirty = true;
            data->DeferPaint = false;
            data->ApplySkinColors(true);
            data->UpdatePlainFlag(false);
        }
        return false;
    case ScIsSkinned: message.Result = 1; return true;
    case ScSetDeferPaint: data->DeferPaint = SkinArgumentOf(message.WParam) == 1; return false;
    case ScUrgentPaint: data->UrgentPaint = SkinArgumentOf(message.WParam) == 1; return false;
    case ScIsPaintDeferred: message.Result = data->BgDirty || data->DeferPaint ? 1 : 0; return true;
    case ScIsPartlyHidden: message.Result = data->PartlyHidden ? 1 : 0; return true;
    case ScBackgroundDirty: data->BgDirty = true; return false;
    case ScBackgroundChanged: BackgroundChanged(*data, SkinArgumentOf(message.WParam) == 1); return false;
    case ScBackgroundVaries:
        if (const TSkGeneralData* s = CommandSectionOf(*data)) {
            message.Result = BackgroundVaries(*data, *s);
            return true;
        }
        return false;
    case ScGetBackgroundColor:
        if (!data->OwnerCtrl) return false;
        message.Result = static_cast<platform::LRESULT>(BackgroundColor(*data));
        return true;
    case ScPartlyHidden: data->PartlyHidden = true; return false;
    case ScGetSectionIndex:
        // The answer travels in the caller's structure and not in Result. FindFontSection asks in
        // this way, with a structure on its stack that lives until SendMessage returns.
        if (lParam) reinterpret_cast<TxSectionInfo*>(lParam)->SectionIndex = data->SectionIndex;
        return true;
    case ScDropCaches:
        // An element without a cache bitmap ends the command here, and its children are not told.
        // Otherwise the windowed children drop theirs first, then this one empties its own and
        // marks itself for a fresh background.
        if (data->CacheBitmap) {
            if (auto* windowed = dynamic_cast<TWinControl*>(data->OwnerCtrl))
                for (int i = 0; i < windowed->ControlCount(); ++i)
                    if (auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i)); child && child->HandleAllocated())
                        SendSkinCommandTo(child, ScDropCaches);
            data->CacheBitmap->SetSize(0, 0);
            data->BgDirty = true;
            data->DeferPaint = true;
        }
        return false;
    case ScGetParentBackground:
        if (lParam) data->FillParentBgInfo(*reinterpret_cast<TSkParentBgInfo*>(lParam), 0, nullptr);
        return true;
    case ScPlainBackground:
        // With lParam 1 the flag is updated and nothing is answered. Any other value is a
        // question, and the flag is worked out first if it is still unknown.
        if (lParam == 1) {
            data->UpdatePlainFlag(true);
        } else {
            if (data->PaintState == kPlainUnknown) data->UpdatePlainFlag(false);
            message.Result = data->PaintState;
        }
        return true;
    case ScGetSkinData: message.Result = reinterpret_cast<platform::LRESULT>(data); return true;
    case ScGetApplication: message.Result = reinterpret_cast<platform::LRESULT>(Application); return true;
    case ScPrinting:
        // A DC opens the printing bracket and null closes it. Only the printing bit changes, so
        // the plain flag in the same field survives. PrintTarget is borrowed from the sender, who
        // must send the closing null before the DC goes away.
        if (lParam) data->PaintState |= kPrintingBit;
        else data->PaintState &= static_cast<std::uint16_t>(~kPrintingBit);
        data->PrintTarget = reinterpret_cast<platform::HDC>(lParam);
        return true;
    default: return false;
    }
}
