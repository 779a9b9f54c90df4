/*
 * Runs a memo whose client is painted by the standard memo in the skin section's colours, while a
 * separate wrapper on its window draws frame and scroll bars. Messages go through
 * SkinCommandStage, then SkinnedStage or the plain memo, and last to the bound label. The wrapper
 * is tied to one window and one skin, so loading, a new window, showing and a skin refresh all
 * lead back to UpdateWrapper, which decides whether to keep, retire or attach it.
 */
#include "skin/controls/edits/SkMemo.h"

#include "skin/controls/edits/SkinnedEditProperties.h"
#include "skin/controls/common/WrapperRetirement.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/wrappers/EditWnd.h"


#include "platform/window/ControlMessages.h"
#include "platform/window/Painting.h"

#include <string>

const TClassInfo& TSkMemo::StaticClass() {
    static const TClassInfo info =
        PublishSkinnedEditParts(TPublished<TSkMemo>("TSkMemo", TMemo::StaticClass()))
            .Event("OnVScroll", &TSkMemo::OnVScroll, &TSkMemo::OnVScroll)
            .Event("OnScrollCaret", &TSkMemo::OnScrollCaret, &TSkMemo::OnScrollCaret)
            .String("Text", &TSkMemo::Text, [](TSkMemo& m, const std::string& text) { m.SetText(text); })
            .Build();
    return info;
}

TSkMemo::TSkMemo(TComponent* owner) : TMemo(owner), parts_(*this, Kind, true) {
    // A section that is already set is kept; "EDIT" is only the fallback.
    if (SkinData()->SkinSection().empty()) SkinData()->SetSkinSection("EDIT");
    ControlStyle.Exclude(TControlStyleItem::csOpaque);
    SkinData()->AfterOwnerLoaded();
}

// The wrapper goes first and gives the window its procedure back.
TSkMemo::~TSkMemo() = default;

void TSkMemo::Loaded() {
    TMemo::Loaded();
    SkinData()->AfterOwnerLoaded();
    UpdateWrapper();
}

void TSkMemo::UpdateWrapper() {
    const TComponentState state = ComponentState();
    // Nothing is attached while properties are still being read or the memo is being destroyed.
    // Loaded calls again once reading is over.
    if (state.Contains(TComponentStateItem::csLoading) || state.Contains(TComponentStateItem::csDestroying)) return;
    // Attached to a window that exists: one made later is wrapped when it shows.
    if (!HandleAllocated() && SkinData()->HasSkin()) return;
    // A wrapper that has let go of its window, or has no skin left to paint from, is retired
    // before UpdateEditWnd looks at the pointer.
    if (editWrapper_ && (editWrapper_->Unhooked || !SkinData()->HasSkin())) RetireWrapper(editWrapper_);
    UpdateEditWnd(*SkinData(), editWrapper_);
}

// A new window of a wrapped memo is wrapped again.
void TSkMemo::CreateWnd() {
    TMemo::CreateWnd();
    // A memo that has no wrapper yet gets its first one from Loaded, ScRefresh or
    // CM_SHOWINGCHANGED instead.
    if (editWrapper_) UpdateWrapper();
}

void TSkMemo::RedrawWithFrame() {
    platform::RedrawWindow(Handle(), nullptr, nullptr,
                           platform::RDW_FRAME | platform::RDW_ERASE | platform::RDW_INVALIDATE);
}

void TSkMemo::WndProc(TMessage& m) {
    // Without RDW_UPDATENOW this only marks the window as invalid. The painting comes later, so
    // asking before the font change has been handled does no harm.
    if (m.Msg == CM_FONTCHANGED && IsShowing() && HandleAllocated()) RedrawWithFrame();
    if (SkinCommandStage(m)) return;
    if (SkinnedAndReady(*SkinData()))
        SkinnedStage(m);
    else
        TMemo::WndProc(m);
    FollowWithBoundLabel(m, *this, parts_);
}

bool TSkMemo::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        // The wrapper paints from the skin, so it goes before the common handling takes the skin
        // away.
        if (SkinCommandIn(m) == ScRemoveSkin) RetireWrapper(editWrapper_);
        HandleCommonMessage(m, &data);
        switch (SkinCommandIn(m)) {
            case ScRemoveSkin:
                // A new window carries nothing over from the time the old one was wrapped.
                if (HandleAllocated()) RecreateWnd();
                break;
            case ScRefresh:
                UpdateWrapper();
                if (HandleAllocated() && Visible()) RedrawWithFrame();
                break;
            default: break;
        }
        return true;
    }
    // LParam is the address the answer is written to; a query without one falls through to the
    // common answers.
    if (SkinCommandIn(m) == ScByteQuery && m.LParam) {
        // The edit wrapper asks which disabled look to give the frame.
        *reinterpret_cast<TSkDisabledKind*>(m.LParam) = DisabledKind();
        return true;
    }
    return AnswerCommonSkinQuery(m);
}

void TSkMemo::TakeSectionColors() {
    const TSkCommonData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    // The index has to be checked before it is used on GeneralData below. A memo with its own
    // colours, or without a manager, keeps what it has.
    if (data.CustomColor() || !manager || !manager->Skin().SectionIndexValid(data.SectionIndex)) return;
    const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
    // Compared first because this runs inside WM_PAINT, where a needless colour change could ask
    // for yet another paint.
    if (Color() != static_cast<TColor>(section.Color)) SetColor(static_cast<TColor>(section.Color));
    if (Font()->Color() != static_cast<TColor>(section.FontColor[0]))
        Font()->SetColor(static_cast<TColor>(section.FontColor[0]));
}

void TSkMemo::SkinnedStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        // Focus changes go to the standard memo alone and skip the common skin handling below.
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: TMemo::WndProc(m); return;
        case platform::WM_PAINT:
            data.DeferPaint = data.CalcDeferPaint();
            // Taken over before the standard memo paints, so that this same pass already shows the
            // section's colours.
            TakeSectionColors();
            if (data.DeferPaint) {
                platform::PAINTSTRUCT ps;
                platform::BeginPaint(Handle(), &ps);
                platform::EndPaint(Handle(), &ps);
            } else {
                TMemo::WndProc(m);
            }
            return;
        default: break;
    }
    HandleCommonMessage(m, &data);
    TMemo::WndProc(m);
    // These reactions need the state after the standard memo has done its part: OnVScroll fires
    // once the text has moved, and the wrapper measures its scroll bars against the new text.
    switch (m.Msg) {
        case platform::WM_SETFONT:
        case CM_VISIBLECHANGED:
        case CM_ENABLEDCHANGED: data.InvalidateOwner(false); return;
        case platform::EM_SCROLLCARET: FireEvent(OnScrollCaret, this); return;
        case platform::WM_VSCROLL: FireEvent(OnVScroll, this); return;
        case CM_TEXTCHANGED:
        case CM_CHANGED:
            if (editWrapper_ && !editWrapper_->Unhooked) editWrapper_->UpdateScrolls(true);
            return;
        case CM_SHOWINGCHANGED: UpdateWrapper(); return;
        default: return;
    }
}
