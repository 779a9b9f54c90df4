// The frame adapter's window procedure: skin commands first, in every
// state; then, skinned, the frame's painting and notices; everything else
// goes to the frame's own procedure.

#include "skin/forms/adapter/FrameAdapter.h"

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/Frame.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

namespace {

// Transparency at which the section's own colour stops counting: BackgroundColor mixes below it
// and passes on the colour underneath from it upwards.
constexpr int kFrameSeeThrough = 100;

// ScNewSkin, ScRemoveSkin and ScRefresh carry the sending manager's address in LParam. Comparing
// it with the frame's manager keeps one manager's broadcast from restyling a frame that belongs to
// another.
bool FromManagerOf(const TMessage& message, const TSkCommonData& data) {
    return reinterpret_cast<TSkinManager*>(message.LParam) == data.SkinManager();
}

// Per channel: section + t * (parent - section) / 256, the shift rounding down.
std::uint32_t FrameMixedColor(std::uint32_t section, std::uint32_t parent, int t) {
    // For t from 0 to 256 a channel ends between its two inputs, so none spills into its
    // neighbour. Section 200, parent 100 and t 50 give -5000 >> 8 = -20, hence 180.
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const int s = static_cast<int>((section >> shift) & 0xFFu), p = static_cast<int>((parent >> shift) & 0xFFu);
        out |= static_cast<std::uint32_t>(s + ((t * (p - s)) >> 8)) << shift;
    }
    return out;
}

}  // namespace

// At design time the skin code stays out altogether. A false from HandleAnyStateCommand does not
// mean the command was unknown: it goes on to the skinned or unskinned handler, which may act on
// it as well.
void TSkFrameAdapter::FrameWndProc(TMessage& message) {
    if (Designing()) {
        previous_(message);
        return;
    }
    if (message.Msg == SkinCommandMsg && HandleAnyStateCommand(message)) return;
    if (!Skinned()) {
        UnskinnedMessage(message);
        return;
    }
    if (message.Msg == SkinCommandMsg) {
        SkinnedCommand(message);
        return;
    }
    // SkinnedMessage returns true also where it has called previous_ itself; returning false there
    // would run the frame's procedure twice for one message.
    if (!SkinnedMessage(message)) previous_(message);
}

// Returns true when the command is finished, false when the handler for the current state should
// see it too.
bool TSkFrameAdapter::HandleAnyStateCommand(TMessage& message) {
    const bool own = FromManagerOf(message, *skinData_);
    switch (SkinCommandOf(message.WParam)) {
        case ScNewSkin:
            // A command from another manager is not acted on here, but still travels on to the
            // state's handler.
            if (!own) return false;
            NewSkin(message);
            return true;
        case ScRemoveSkin:
            if (!own) return false;
            RemoveSkin(message);
            return true;
        case ScRefresh:
            if (!own) return false;
            Refresh(message);
            return true;
        // Answered before Skinned() is tested, so the result is 1 even while the frame has no skin
        // to paint with.
        case ScIsSkinned: message.Result = 1; return true;
        case ScStopFading: BroadcastToChildren(frame_, message); return false;
        case ScGetSectionIndex:
            // The caller owns the record and gets the index written into it; a null LParam writes
            // nothing, yet the command still counts as handled.
            if (message.LParam) reinterpret_cast<TxSectionInfo*>(message.LParam)->SectionIndex = skinData_->SectionIndex;
            return true;
        case ScBeforeScroll: BeforeOrAfterScroll(true); return false;
        case ScAfterScroll: BeforeOrAfterScroll(false); return false;
        default: return false;
    }
}

// The children hear of the new skin before the frame's own data does; RemoveSkin goes the other
// way round.
void TSkFrameAdapter::NewSkin(TMessage& message) {
    BroadcastToChildren(frame_, message);
    HandleCommonMessage(message, skinData_.get());
    HookPopupMenus();
    ColorDesignHost(true);
}

void TSkFrameAdapter::RemoveSkin(TMessage& message) {
    // Dropped first, so no scroll wrapper is alive while the common handler and the children work
    // through the removal.
    scrollWrapper_.reset();
    HandleCommonMessage(message, skinData_.get());
    ColorDesignHost(false);
    BroadcastToChildren(frame_, message);
    if (!frame_->HandleAllocated()) return;
    // Back on top of its siblings, with the system's frame measured again.
    platform::SetWindowPos(frame_->Handle(), platform::HWND_TOP, 0, 0, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_FRAMECHANGED);
    RedrawFrameAndChildren();
}

// ResolveSkin runs before the manager is tested. Without a manager the refresh ends there, and
// neither the children nor the window are touched.
void TSkFrameAdapter::Refresh(TMessage& message) {
    HandleCommonMessage(message, skinData_.get());
    ResolveSkin();
    if (!skinData_->SkinManager()) return;
    ColorDesignHost(true);
    BroadcastToChildren(frame_, message);
    RedrawFrameAndChildren();
    if (frame_->HandleAllocated()) UpdateScrollWnd(*skinData_, scrollWrapper_);
}

// Suspends the window's drawing before a scroll and resumes it afterwards. Every call with true
// needs a later one with false, or the window stays frozen. A background that neither varies nor
// follows the parent is left to scroll normally.
void TSkFrameAdapter::BeforeOrAfterScroll(bool before) {
    if (!frame_->HandleAllocated()) return;
    if (frame_->Perform(SkinCommandMsg, MakeSkinWParam(ScBackgroundVaries), 0) == 0 &&
        !skinData_->BackgroundFollowsParent())
        return;
    // A background that moves with the scroll is painted once, after it.
    platform::SendMessage(frame_->Handle(), platform::WM_SETREDRAW, before ? 0 : 1, 0);
    // Switching redraw back on repaints nothing by itself, so the window, its children and its
    // frame are invalidated and painted at once.
    if (!before)
        platform::RedrawWindow(frame_->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_UPDATENOW |
                                   platform::RDW_FRAME);
}

// Answers the background question with the frame's plain colour, and uses a change of visibility
// as the moment to pick up a skin that is already active. Apart from the colour question, each
// message still reaches previous_.
void TSkFrameAdapter::UnskinnedMessage(TMessage& message) {
    if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScGetBackgroundColor) {
        message.Result = static_cast<platform::LRESULT>(ColorToRGB(frame_->Color()));
        return;
    }
    if (message.Msg == CM_VISIBLECHANGED || message.Msg == CM_SHOWINGCHANGED) {
        TSkinManager* manager = skinData_->SkinManager();
        // A window must exist and neither the adapter nor the frame may be on its way out, since
        // the children are about to be messaged.
        if (manager && manager->SkinData().IsActive && frame_->HandleAllocated() && !IsDestroying() &&
            !frame_->IsDestroying()) {
            ResolveSkin();
            skinData_->UpdatePlainFlag(true);
            // Sent to the children only, as the frame has just resolved its own skin. LParam names
            // the manager because receivers such as nested frame adapters check it against their
            // own.
            TMessage newSkin{SkinCommandMsg, MakeSkinWParam(ScNewSkin, 1), reinterpret_cast<platform::LPARAM>(manager),
                             0};
            BroadcastToChildren(frame_, newSkin);
        }
    }
    previous_(message);
}

// Gives one colour to stand for the background, or KeyColorValue when the look depends on the
// parent. Transparency 0 gives the section's colour, 40 a mix with what lies underneath, 100 only
// what lies underneath.
std::uint32_t TSkFrameAdapter::BackgroundColor() const {
    if (skinData_->NeedsParentState()) return KeyColorValue;
    const TSkGeneralData& section =
        skinData_->SkinManager()->Skin().GeneralData[static_cast<std::size_t>(skinData_->SectionIndex)];
    const int t = section.Transparency;
    const auto own = static_cast<std::uint32_t>(ColorToRGB(static_cast<TColor>(section.Color)));
    if (t == 0) return own;
    TWinControl* parent = frame_->Parent();
    const std::uint32_t under = parent ? static_cast<std::uint32_t>(SendSkinCommandTo(parent, ScGetBackgroundColor))
                                       : static_cast<std::uint32_t>(ColorToRGB(frame_->Color()));
    if (t < kFrameSeeThrough) return FrameMixedColor(own, under, t);
    // A parent may itself answer KeyColorValue, which is a marker and no colour to paint with; its
    // plain Color then takes its place.
    return parent && under == KeyColorValue ? static_cast<std::uint32_t>(ColorToRGB(parent->Color())) : under;
}

void TSkFrameAdapter::SkinnedCommand(TMessage& message) {
    TSkCommonData& data = *skinData_;
    switch (SkinCommandOf(message.WParam)) {
        case ScParentUpdated:
            // Repaints a frame that was waiting for its parent, or one that needs no parent. A
            // frame that needs the parent and was not waiting is left alone, but its children are
            // told in either case.
            if (data.DeferPaint || !data.NeedsParentState()) {
                data.DeferPaint = false;
                if (frame_->HandleAllocated())
                    platform::RedrawWindow(frame_->Handle(), nullptr, nullptr,
                                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
            }
            NotifyChildrenParentUpdated(frame_);
            return;
        case ScSetDeferPaint:
            // Argument 1 turns deferral on and any other value off; the unchanged command then
            // goes to each direct child.
            data.SetDeferPaint(SkinArgumentOf(message.WParam) == 1);
            for (int i = 0; i < frame_->ControlCount(); ++i)
                frame_->Controls(i)->Perform(message.Msg, message.WParam, message.LParam);
            return;
        case ScIsPaintDeferred:
            // With the plain background bit set the answer is 0, even while DeferPaint is on.
            message.Result = data.DeferPaint && !(data.PaintState & kPlainBackgroundBit) ? 1 : 0;
            return;
        case ScBackgroundVaries: {
            const TSkGeneralData& s = data.SkinManager()->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
            // The condition covers the whole sum and the parent test: gradient 0 and image 30 give
            // 1, and so does 0 and 0 when the background follows the parent.
            message.Result = s.GradientPercent + s.ImagePercent > 0 || data.BackgroundFollowsParent() ? 1 : 0;
            return;
        }
        case ScGetBackgroundColor: message.Result = static_cast<platform::LRESULT>(BackgroundColor()); return;
        case ScGetParentBackground: AnswerChildBackground(message); return;
        default: HandleCommonMessage(message, &data); return;
    }
}

// Tells a child what to paint beneath itself. A stale cache is rebuilt first, so the child does
// not copy an outdated picture.
void TSkFrameAdapter::AnswerChildBackground(TMessage& message) {
    TSkCommonData& data = *skinData_;
    if (!message.LParam) return;
    auto& info = *reinterpret_cast<TSkParentBgInfo*>(message.LParam);
    if (data.BgDirty && !data.DeferPaint && data.NeedsParentState()) PrepareCache();
    // Tested again because PrepareCache sets DeferPaint when the parent is not ready; the child is
    // then told to wait.
    if (data.DeferPaint) info.Kind = bgNotReady;
    else data.FillParentBgInfo(info, 0, frame_->HandleAllocated() ? frame_->Handle() : nullptr);
}

bool TSkFrameAdapter::SkinnedMessage(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_MOVE:
        case platform::WM_SIZE: MovedOrSized(message); return true;
        case platform::WM_PAINT:
            if (!frame_->Parent()) return false;
            PaintFrameWindow(reinterpret_cast<platform::HDC>(message.WParam));
            message.Result = 0;
            return true;
        case platform::WM_ERASEBKGND:
            if (!frame_->IsShowing()) return false;
            EraseBackground(message);
            return true;
        case platform::WM_NCPAINT:
            // The frame has no painted non-client area of its own.
            skinData_->DeferPaint = skinData_->CalcDeferPaint();
            message.Result = 0;
            return true;
        case platform::WM_PARENTNOTIFY: ParentNotify(message); return true;
        case platform::WM_PRINT:
            // WM_PRINT brings its device context in WParam. The scroll bars are painted after the
            // frame so that they end up on top.
            skinData_->SetDeferPaint(false);
            if (ControlIsReady(frame_) && message.WParam) {
                const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
                PaintFrame(dc);
                if (scrollWrapper_) scrollWrapper_->PaintScrollBars(dc);
            }
            return true;
        case CM_VISIBLECHANGED: {
            skinData_->BgDirty = true;
            skinData_->UpdatePlainFlag(true);
            previous_(message);
            // The refresh is sent after previous_ has dealt with the change, and names the frame's
            // own manager so that it passes FromManagerOf.
            frame_->Perform(SkinCommandMsg, MakeSkinWParam(ScRefresh),
                            reinterpret_cast<platform::LPARAM>(skinData_->SkinManager()));
            return true;
        }
        case CM_MOUSEENTER: MouseEnter(message); return true;
        case CM_SHOWINGCHANGED: {
            skinData_->UpdatePlainFlag(true);
            previous_(message);
            UpdateScrollWnd(*skinData_, scrollWrapper_);
            const TSkinManager* manager = skinData_->SkinManager();
            if (manager && manager->SkinningRules.Contains(TxSkinningRule::srThirdParty)) RequestChildSkinning(frame_);
            return true;
        }
        default: return false;
    }
}

void TSkFrameAdapter::MovedOrSized(TMessage& message) {
    TSkCommonData& data = *skinData_;
    // A mere move keeps the cache unless the background follows the parent, because only then does
    // the picture depend on the position. A new size makes it stale in every case.
    data.BgDirty = data.BgDirty || message.Msg == platform::WM_SIZE || data.BackgroundFollowsParent();
    if (data.BgDirty)
        for (int i = 0; i < frame_->ControlCount(); ++i)
            frame_->Controls(i)->Perform(SkinCommandMsg, MakeSkinWParam(ScBackgroundDirty, 1), 0);
    if (message.Msg == platform::WM_SIZE && frame_->HandleAllocated())
        platform::InvalidateRect(frame_->Handle(), nullptr, platform::TRUE);
    previous_(message);
}

void TSkFrameAdapter::EraseBackground(TMessage& message) {
    TSkCommonData& data = *skinData_;
    // A result of 1 reports the background as erased, even when the painting is put off below.
    message.Result = 1;
    if (AnimationRunning) return;
    data.DeferPaint = data.CalcDeferPaint();
    // A plain look, or a cache that is still current, is painted here. A stale look that depends
    // on the parent waits for WM_PAINT, which rebuilds the cache.
    if (!data.DeferPaint && (!data.NeedsParentState() || !data.BgDirty))
        PaintFrame(reinterpret_cast<platform::HDC>(message.WParam));
}

void TSkFrameAdapter::ParentNotify(TMessage& message) {
    const auto event = static_cast<platform::UINT>(message.WParam & 0xFFFF);
    // The event is the low word of WParam. Anything but a child window's creation or destruction
    // goes straight through, as does everything while controls are still loading or being created.
    if ((event != platform::WM_CREATE && event != platform::WM_DESTROY) || IsLoading() ||
        frame_->ControlState.Contains(TControlStateItem::csCreating)) {
        previous_(message);
        return;
    }
    const TSkinManager* manager = skinData_->SkinManager();
    if (event == platform::WM_CREATE && manager && manager->SkinningRules.Contains(TxSkinningRule::srThirdParty))
        RequestChildSkinning(frame_);
    previous_(message);
    // Updated after previous_, since a child that came or went can change what there is to scroll.
    if (scrollWrapper_) scrollWrapper_->UpdateScrolls(false);
}

void TSkFrameAdapter::MouseEnter(TMessage& message) {
    previous_(message);
    LeaveChildSpeedButtons(*frame_, reinterpret_cast<TControl*>(message.LParam));
    // The hot window is kept by DefaultSkinManager, even when the frame itself belongs to another
    // manager.
    if (DefaultSkinManager && frame_->HandleAllocated()) DefaultSkinManager->SetHotWindow(frame_->Handle());
}
