/*
 * Attaches skinning to a frame by replacing its window procedure, and takes it off again. The
 * constructor makes the skin data, saves the old procedure and routes messages to FrameWndProc;
 * the destructor undoes this in an order that depends on whether the frame is still whole. An
 * adapter gets going in one of two ways: Maker creates it for a live frame and sends a refresh, or
 * Loaded finishes one read from form data. The remaining methods are steps these paths share, for
 * popup menus, the design host and redrawing.
 */
#include "skin/forms/adapter/FrameAdapter.h"

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/library/SkinStrings.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/Frame.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

namespace {

constexpr const char* kFrameAdapterSection = "GROUPBOX";
constexpr const char* kFrameDesignHostClass = "TFrameHostForm";
constexpr const char* kFrameGlobalInfo = "GLOBALINFO";
constexpr TColor kFrameHostPlainColor = static_cast<TColor>(0xFF00000F);

}  // namespace

const TClassInfo& TSkFrameAdapter::StaticClass() {
    static const TClassInfo info = TPublished<TSkFrameAdapter>("TSkFrameAdapter", TComponent::StaticClass())
                                       .Object("SkinData", &TSkCommonData::StaticClass, &TSkFrameAdapter::SkinData,
                                               nullptr)
                                       .Build();
    return info;
}

TSkFrameAdapter::TSkFrameAdapter(TComponent* owner) : TComponent(owner) {
    frame_ = dynamic_cast<TCustomFrame*>(owner);
    // Thrown before the frame is touched, so a wrong owner keeps its window procedure.
    if (!frame_) throw Exception(SkinString(skin_strings::FrameAdapterPlacement));
    skinData_ = std::make_unique<TSkCommonData>(this, true);
    skinData_->OwnerCtrl = frame_;
    skinData_->ControlKind = Kind;
    skinData_->SetSkinSection(kFrameAdapterSection);
    // The old procedure is saved before the new one goes in. The new one captures `this`, so it
    // must not outlive the adapter. The skin data is complete by now, ready for the first message
    // that arrives.
    previous_ = frame_->WindowProc;
    frame_->WindowProc = [this](TMessage& message) { FrameWndProc(message); };
    // Without a window the indexes are resolved at once; with one, only when the window answers
    // the skin command.
    if (!frame_->HandleAllocated() || SkinCommandAnswered(frame_->Handle(), ScIsSkinned))
        ResolveSkin();
}

TSkFrameAdapter::~TSkFrameAdapter() {
    // A frame being freed has already lost its control part: neither the
    // wrapper nor this adapter may touch it then.
    const bool frameGone = !frame_ || frame_->IsDestroying();
    if (frameGone) skinData_->OwnerCtrl = nullptr;
    // The wrapper goes while the skin data still lives and before the old procedure returns. The
    // skin data goes last, when nothing here uses it any more.
    scrollWrapper_.reset();
    if (!frameGone && previous_) frame_->WindowProc = previous_;
    frame_ = nullptr;
    skinData_.reset();
}

// The section is set before the refresh, so the refresh already works with it. A frame without a
// window, or an adapter without a manager, gets no refresh here.
TSkFrameAdapterMaker TSkFrameAdapter::Maker() {
    return [](TWinControl& frame, const std::string& section) {
        auto* adapter = new TSkFrameAdapter(&frame);  // owned by the frame
        adapter->SkinData()->SetSkinSection(section.empty() ? kFrameAdapterSection : section);
        TSkinManager* manager = adapter->SkinData()->SkinManager();
        if (manager && frame.HandleAllocated())
            frame.Perform(SkinCommandMsg, MakeSkinWParam(ScRefresh), reinterpret_cast<platform::LPARAM>(manager));
    };
}

// Runs once the stored properties are in. It goes on only when the frame answers exactly 1 and
// there is a manager.
void TSkFrameAdapter::Loaded() {
    TComponent::Loaded();
    // A section equal to the adapter's class name in capitals counts as not chosen and becomes
    // "GROUPBOX".
    if (skinData_->SkinSection() == "TSKFRAMEADAPTER") skinData_->SetSkinSection(kFrameAdapterSection);
    TSkinManager* manager = skinData_->SkinManager();
    // Asked through the frame's procedure: a frame read from form data has no window yet.
    if (!frame_ || frame_->Perform(SkinCommandMsg, MakeSkinWParam(ScIsSkinned), 0) != 1 || !manager) return;
    ResolveSkin();
    // The indexes are resolved even at design time or with an inactive skin; hooking menus and
    // skinning children are not done then.
    if (!manager->SkinData().IsActive || Designing()) return;
    ColorDesignHost(true);
    HookPopupMenus();
    // Children are asked for last, and only under the same srThirdParty rule that AddAllItems
    // checks.
    if (skinData_->HasSkin() && manager->SkinningRules.Contains(TxSkinningRule::srThirdParty))
        RequestChildSkinning(frame_);
}

void TSkFrameAdapter::ResolveSkin() {
    skinData_->ResolveIndexes();
    // Whether the look is one flat colour is known again at once.
    skinData_->UpdatePlainFlag(false);
}

bool TSkFrameAdapter::Designing() const { return ComponentState().Contains(TComponentStateItem::csDesigning); }

// False as soon as the adapter or its frame is being destroyed, so late messages are not treated
// as those of a skinned frame. The manager is tested for null before its data is read.
bool TSkFrameAdapter::Skinned() const {
    const TSkinManager* manager = skinData_->SkinManager();
    return !IsDestroying() && frame_ && !frame_->IsDestroying() && skinData_->HasSkin() && manager &&
           manager->SkinData().IsActive;
}

// Reaches only popup menus the frame owns directly, not those of components nested deeper. Does
// nothing when the hook service is not set or the manager does not skin popups.
void TSkFrameAdapter::HookPopupMenus() {
    TSkinManager* manager = skinData_->SkinManager();
    const auto hook = SkinFormServices().HookPopupMenu;
    if (!manager || !hook || !manager->SkinnedPopups()) return;
    for (int i = 0; i < frame_->ComponentCount(); ++i)
        if (auto* popup = dynamic_cast<TPopupMenu*>(frame_->Components(i))) hook(*manager, *popup, true);
}

// Acts only on a frame in design state whose parent is of the host class. Going back to the plain
// colour needs no manager; taking the skin's colour needs a "GLOBALINFO" section in the skin.
void TSkFrameAdapter::ColorDesignHost(bool skinned) {
    TWinControl* host = frame_->Parent();
    if (!frame_->ComponentState().Contains(TComponentStateItem::csDesigning) || !host ||
        host->ClassName() != kFrameDesignHostClass)
        return;
    if (!skinned) {
        host->SetColor(kFrameHostPlainColor);
        return;
    }
    const TSkinManager* manager = skinData_->SkinManager();
    if (manager && manager->FindSectionIndex(kFrameGlobalInfo) >= 0)
        host->SetColor(static_cast<TColor>(GlobalBackColor(manager->Skin())));
}

void TSkFrameAdapter::RedrawFrameAndChildren() {
    if (!frame_->HandleAllocated()) return;
    // Null rectangle and region mean the whole client area. RDW_FRAME adds the border,
    // RDW_ALLCHILDREN the child windows, and RDW_UPDATENOW has them painted before the call
    // returns.
    platform::RedrawWindow(frame_->Handle(), nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                               platform::RDW_UPDATENOW | platform::RDW_FRAME);
}
