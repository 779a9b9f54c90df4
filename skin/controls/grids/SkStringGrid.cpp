/*
 * Keeps a string grid in step with its skin. Messages first pass SkinCommandStage, which answers
 * skin commands, and what it does not consume goes to SkinnedStage, where the common skin code
 * sees a message before the plain grid does. Both stages lead to UpdateGridWrapper, which makes or
 * drops the single wrapper bound to the grid's window according to whether SkinData reports a
 * skin. The section's colours are put on the grid just before a wrapper is made, and again on a
 * refresh.
 */
#include "skin/controls/grids/SkStringGrid.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/PublishedProperties.h"

#include "platform/window/MessageQueue.h"

namespace {

constexpr const char* kGridDefaultSection = "EDIT";

}  // namespace

const TClassInfo& TSkStringGrid::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkStringGrid>("TSkStringGrid", TStringGrid::StaticClass())
            .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkStringGrid::SkinData, nullptr)
            .Build();
    return info;
}

TSkStringGrid::TSkStringGrid(TComponent* owner) : TStringGrid(owner), parts_(*this, Kind, false) {
    if (SkinData()->SkinSection().empty()) SkinData()->SetSkinSection(kGridDefaultSection);
    SkinData()->AfterOwnerLoaded();
}

TSkStringGrid::~TSkStringGrid() { ReleaseWrapper(gridWrapper_); }

// The wrapper needs a window, so a grid without a handle at this point gets it later, from a
// refresh command or from CM_SHOWINGCHANGED.
void TSkStringGrid::Loaded() {
    TStringGrid::Loaded();
    SkinData()->AfterOwnerLoaded();
    if (HandleAllocated()) UpdateGridWrapper();
}

// Can be called repeatedly: a hooked wrapper is kept, an unhooked one is replaced, and without a
// skin the wrapper is dropped. Callers check HandleAllocated first, because a new wrapper is bound
// to Handle().
void TSkStringGrid::UpdateGridWrapper() {
    TSkCommonData& data = *SkinData();
    if (data.HasSkin()) {
        if (gridWrapper_ && gridWrapper_->Unhooked) ReleaseWrapper(gridWrapper_);
        if (!gridWrapper_) {
            TakeSectionColors();
            gridWrapper_ = MakeWrapper<TxGridWnd>(true, Handle(), data.SkinSection(), data.SkinManager(), &data);
        }
        return;
    }
    if (!gridWrapper_) return;
    gridWrapper_->Unhook(true);
    ReleaseWrapper(gridWrapper_);
}

// An index outside the skin's sections leaves the colours as they are; the check has to come
// before GeneralData is indexed. CustomColor and CustomFont each protect their own colour, so one
// can follow the skin while the other stays the user's.
void TSkStringGrid::TakeSectionColors() {
    TSkCommonData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    if (!manager || !manager->Skin().SectionIndexValid(data.SectionIndex)) return;
    const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
    if (!data.CustomColor()) SetColor(static_cast<TColor>(section.Color));
    if (!data.CustomFont()) Font()->SetColor(static_cast<TColor>(section.FontColor[0]));
}

void TSkStringGrid::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    SkinnedStage(m);
}

bool TSkStringGrid::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        switch (SkinCommandIn(m)) {
            case ScNewSkin: HandleCommonMessage(m, &data); return true;
            case ScRemoveSkin:
                // UpdateGridWrapper would keep the wrapper for as long as HasSkin is true, so it
                // is released directly, before the common handler gets the command.
                if (gridWrapper_) {
                    gridWrapper_->Unhook(true);
                    ReleaseWrapper(gridWrapper_);
                }
                HandleCommonMessage(m, &data);
                // Undoes TakeSectionColors under the same two conditions, so custom colours
                // survive the removal of the skin.
                if (!data.CustomColor()) SetColor(clWindow);
                if (!data.CustomFont()) Font()->SetColor(clWindowText);
                return true;
            default:  // refresh
                TakeSectionColors();
                if (HandleAllocated()) UpdateGridWrapper();
                return true;
        }
    }
    switch (SkinCommandIn(m)) {
        case ScParentUpdated:
            if (!data.CalcDeferPaint()) return false;
            data.DeferPaint = false;
            if (HandleAllocated()) platform::SendMessage(Handle(), platform::WM_NCPAINT, 0, 0);
            return true;
        default: return AnswerCommonSkinQuery(m);
    }
}

void TSkStringGrid::SkinnedStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (!SkinnedAndReady(data)) {
        TStringGrid::WndProc(m);
        return;
    }
    // These marks are set ahead of HandleCommonMessage, so that it already works with the new
    // state. WM_SETREDRAW with 0 holds painting back and with 1 lets it go on.
    switch (m.Msg) {
        case platform::WM_MOVE:
        case CM_VISIBLECHANGED:
        case CM_ENABLEDCHANGED: data.BgDirty = true; break;
        case platform::WM_SETREDRAW: data.DeferPaint = m.WParam != 1; break;
        default: break;
    }
    HandleCommonMessage(m, &data);
    TStringGrid::WndProc(m);
    // Comes after the base handler, so the wrapper is matched to the window as it stands once the
    // change of showing has been processed.
    if (m.Msg == CM_SHOWINGCHANGED && HandleAllocated()) UpdateGridWrapper();
}
