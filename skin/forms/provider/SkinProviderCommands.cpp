// The skin commands a form's provider answers. A few are answered whatever
// the form's state; an unskinned form lets the rest reach its own
// procedure, while a skinned one keeps every command, known or not.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/Label.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Painting.h"
#include "platform/window/WindowRegions.h"

#include <utility>

namespace {

// PaintState bit: a menu change waited for the end of a skin update.
constexpr std::uint16_t kMenuChangeWaitingBit = 0x400;

// Where the adapter looks for a new child: in it, or in the parent of a
// graphic one; null is the whole form.
TWinControl* ChildRoot(platform::LPARAM lParam) {
    // The cast is tried on the control itself first, since a windowed control can hold children of
    // its own and is the smallest area to search.
    auto* control = reinterpret_cast<TControl*>(lParam);
    if (!control) return nullptr;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) return windowed;
    // A graphic control without a parent gives null too, so the whole form is searched then.
    return control->Parent();
}

// Only the two addresses are compared; the pointer in LParam is not followed. A form whose
// SkinManager() is null therefore matches a command with a zero LParam.
bool FromOwnManager(const TSkCommonData& data, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == data.SkinManager();
}

// RDW_UPDATENOW makes the windows paint before RedrawWindow returns, not at some later paint
// message.
constexpr platform::UINT kFullRedraw = platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ALLCHILDREN |
                                       platform::RDW_ERASE | platform::RDW_INVALIDATE;

}  // namespace

// A form without a manager counts as not loading, so menu work that waits for loading to end goes
// ahead.
bool TSkinProvider::ManagerLoading() const {
    const TSkinManager* manager = skinData_->SkinManager();
    return manager && manager->IsLoading();
}

// A form being destroyed counts as unskinned even while it has a skin, so its late commands go to
// AnswerUnskinned and do no skin work.
bool TSkinProvider::Unskinned() const { return FormDestroying() || !skinData_->HasSkin(true); }

// AnswerInAnyState may do part of the work and still return false, as for ScNewSkin; the command
// then goes on to exactly one of the other two. Unskinned() is asked after that first step, so a
// form prepared there is judged as it stands afterwards.
void TSkinProvider::HandleSkinCommandMsg(TMessage& message) {
    if (AnswerInAnyState(message)) return;
    if (Unskinned()) {
        AnswerUnskinned(message);
        return;
    }
    AnswerSkinned(message);
}

// Answered skinned or not; true when the message ends here.
bool TSkinProvider::AnswerInAnyState(TMessage& message) {
    switch (SkinCommandOf(message.WParam)) {
        case ScNewSkin:
            // Prepares the form early only while it has no system menu. The false below lets
            // TakeNewSkin still run for the same command.
            if (!FormDestroying() && FromOwnManager(*skinData_, message.LParam) && !systemMenu_) PrepareForm();
            return false;
        case ScRemoveSkin: RemoveSkin(message); return true;
        case ScIsSkinned: message.Result = 1; return true;
        case ScEndSkinUpdate:
            if (skinData_->PaintState & kMenuChangeWaitingBit) {
                // The bit is cleared before CM_MENUCHANGED is performed, so a skin command raised
                // while the menu change is handled does not perform it again. The other bits of
                // PaintState stay as they are.
                skinData_->PaintState &= static_cast<std::uint16_t>(~kMenuChangeWaitingBit);
                Form()->Perform(CM_MENUCHANGED, 0, 0);
            }
            return false;
        case ScGetParentBackground:
            // A null LParam leaves no record to fill, yet the command still ends here and does not
            // reach the form's own procedure.
            if (message.LParam) AnswerChildBackground(*reinterpret_cast<TSkParentBgInfo*>(message.LParam));
            return true;
        case ScPlainBackground: HandleSkinCommand(message, skinData_.get()); return true;
        case ScGetApplication: message.Result = reinterpret_cast<platform::LRESULT>(Application); return true;
        case ScGetClientOffset: message.Result = MakeClientOffsetAnswer(ClientOffsetX(), ClientOffsetY()); return true;
        default: return false;
    }
}

// For another manager's skin the form keeps its own look and only passes the command on, as a
// child may belong to that manager. For its own manager the skin helpers go first, then the
// indexes and the children, and last the window is given back its system look.
void TSkinProvider::RemoveSkin(TMessage& message) {
    TCustomForm* form = Form();
    if (!FromOwnManager(*skinData_, message.LParam)) {
        BroadcastToChildren(form, message);
        return;
    }
    FreeScrollWrapper();
    RemoveAdapter(message);
    ForgetMenuPictures();
    SetMDIClientSkinner(false);
    HandleSkinCommand(message, skinData_.get());
    // Minus one marks the three values as not known, so nothing worked out from the old skin is
    // used again.
    MenuLines = TitleSkinIndexCache = CaptionSkinIndex = -1;
    BroadcastToChildren(form, message);
    // What follows restores colours, menus and regions on a living window, which a form on its way
    // out does not need.
    if (FormDestroying()) return;
    borderWindow_.reset();
    // The menu line and the menus are drawn as the system draws them again.
    SkinFormMenus(false);
    SetSysMenuStyle(false);
    // There is no RDW_UPDATENOW here: the windows are only marked, and their paint messages come
    // after the image has been dropped at the end.
    constexpr platform::UINT kWholeRedraw =
        platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN;
    // A null region gives the window back its full rectangle. During a menu loop the region is
    // left alone.
    if (form->HandleAllocated() && HasFrame() && !InMenuLoop) platform::SetWindowRgn(form->Handle(), nullptr, true);
    RefreshMenuBar();
    if (form->HandleAllocated()) platform::RedrawWindow(form->Handle(), nullptr, nullptr, kWholeRedraw);
    if (form->ClientHandle()) platform::RedrawWindow(form->ClientHandle(), nullptr, nullptr, kWholeRedraw);
    // Only labels placed directly on the form are visited; those inside panels or other containers
    // are not.
    for (int i = 0; i < form->ControlCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(form->Controls(i))) label->Font()->SetColor(clWindowText);
    // The exchange empties the member before the loop starts, so code that runs on a label's
    // change and looks at the list finds it empty, and no label is handled twice.
    for (TLabel* label : std::exchange(seeThroughLabels_, {})) {
        label->RemoveFreeNotification(this);
        label->SetTransparent(false);
    }
    // The form's colour is reset only where it followed the skin; a custom colour is kept.
    if (useGlobalColor_ && !skinData_->CustomColor()) form->SetColor(clBtnFace);
    skinData_->CacheBitmap.reset();
    frameCache_.Forget();
}

void TSkinProvider::AnswerUnskinned(TMessage& message) {
    switch (SkinCommandOf(message.WParam)) {
        case ScNewSkin:
            // A new skin ends here whether or not it was taken; it is not passed to the form's own
            // procedure.
            if (FromOwnManager(*skinData_, message.LParam) && !FormDestroying()) {
                FreeButtonGlows();
                ForgetMenuPictures();
                TakeNewSkin(message);
                // MenusReady keeps the result of the refresh, so a refresh that fails, or is put
                // off while the manager loads, is tried again at the next new skin.
                if (!MenusReady && !ManagerLoading()) MenusReady = RefreshMenuBar();
            }
            return;
        case ScGetProvider:
            // The pointer is converted to the TSkFormSkinState base before it becomes a number. A
            // receiver must cast back to that same type, as a base can lie at another address than
            // the whole object.
            message.Result = reinterpret_cast<platform::LRESULT>(static_cast<TSkFormSkinState*>(this));
            return;
        default: CallPrevious(message); return;
    }
}

// Shared by new skins and refreshes. The indexes are resolved first because the steps after them
// work with the new skin's sections and masks; the redraw comes last, when caches, adapter and
// scroll wrapper are up to date.
void TSkinProvider::TakeNewSkin(TMessage& message) {
    NoteSkinChangeOnShownForm();
    skinData_->ResolveIndexes();
    skinData_->UpdatePlainFlag(false);
    PrepareForm();
    if (systemMenu_) systemMenu_->Refresh();
    RegionDirty = true;
    MenuLines = -1;
    // A refreshed form inside a control keeps its image, whose size stays,
    // so that painting it again does not make the background plain again.
    const bool keepsImage = SkinCommandOf(message.WParam) == ScRefresh && PlacedInControl();
    if (keepsImage) DropPlainBackground();
    else skinData_->CacheBitmap.reset();
    frameCache_.Forget();
    InvalidateNonClient();
    // An adapter that exists looks through the whole form again, which null stands for; otherwise
    // one is made.
    if (adapter_) adapter_->AddAllItems(nullptr);
    else MakeAdapter();
    // The adapter is tested again because the step above may have left none. Only a refresh is
    // passed on, not a new skin.
    if (adapter_ && SkinCommandOf(message.WParam) == ScRefresh) PassToAdapter(message);
    if (SkinCommandOf(message.WParam) == ScRefresh && DrawNonClientArea && DrawClientArea) UpdateScrollWrapper();
    if (Form()->HandleAllocated())
        platform::RedrawWindow(Form()->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN);
}

// Answers go back in message.Result. A command for another manager is dropped without an answer,
// and one not listed goes to the shared handler, not to the form's own procedure.
void TSkinProvider::AnswerSkinned(TMessage& message) {
    TCustomForm* form = Form();
    switch (SkinCommandOf(message.WParam)) {
        case ScNewSkin:
            if (!FromOwnManager(*skinData_, message.LParam)) return;
            ForgetMenuPictures();
            TakeNewSkin(message);
            return;
        case ScRefresh:
            if (!FromOwnManager(*skinData_, message.LParam)) return;
            TakeNewSkin(message);
            // The menu bar is left alone until the manager has loaded.
            if (!ManagerLoading()) RefreshMenuBar();
            return;
        case ScGetProvider:
            message.Result = reinterpret_cast<platform::LRESULT>(static_cast<TSkFormSkinState*>(this));
            return;
        case ScParentUpdated:
            // Without a deferred paint there is nothing to release, and the return saves a
            // needless redraw.
            if (!skinData_->DeferPaint) return;
            skinData_->DeferPaint = false;
            if (form->HandleAllocated())
                platform::RedrawWindow(form->Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
            return;
        case ScSetDeferPaint:
            skinData_->DeferPaint = SkinArgumentOf(message.WParam) == 1;
            if (skinData_->CalcDeferPaint()) skinData_->BgDirty = true;
            return;
        case ScUrgentPaint:
            // The common handler runs first because UrgentPaint is read after it. The image is
            // painted at once, since PaintClientArea does not paint it while that flag is set.
            HandleCommonMessage(message, skinData_.get());
            if (skinData_->UrgentPaint) PaintFormCache();
            return;
        case ScIsPaintDeferred:
            // The answer is 1 only when all three hold: no animation is running, PlainBackground()
            // is not 1, and painting is deferred.
            message.Result = !AnimationRunning && skinData_->PlainBackground() != 1 && skinData_->DeferPaint ? 1 : 0;
            return;
        // A form is never shown in part by a parent of its own: its children
        // need not rebuild their pictures on every paint.
        case ScIsPartlyHidden: message.Result = 0; return;
        case ScChildCreated:
            if (adapter_ && !form->IsLoading()) adapter_->AddAllItems(ChildRoot(message.LParam));
            return;
        case ScMouseLeave:
            // Zero is the number TitleElementAt gives for no element.
            SetHotElement(0, true);
            TitleButtonPressed = false;
            return;
        case ScBeforeScroll:
            // Drawing stays switched off until ScAfterScroll switches it on again, so the two
            // commands must come in pairs. Both sides test the same condition.
            if (skinData_->BackgroundFollowsParent()) form->Perform(platform::WM_SETREDRAW, 0, 0);
            return;
        case ScAfterScroll: EndParentFollowingChange(); return;
        case ScBackgroundVaries:
            // A see-through section shows what lies behind the form.
            if (SectionSeeThrough())
                message.Result = 1;
            else
                HandleSkinCommand(message, skinData_.get());
            // A sender that dispatches its own message reads the answer there too.
            message.LParam = message.Result;
            return;
        case ScTitleChanged:
            // An LParam of 1 also marks the image out of date; with other values the frame is
            // repainted without that mark.
            if (message.LParam == 1) skinData_->BgDirty = true;
            RepaintFormFrame(*this);
            return;
        default: HandleSkinCommand(message, skinData_.get()); return;
    }
}

// A missing manager or an index outside the skin counts as opaque. The check must come before
// GeneralData is indexed.
bool TSkinProvider::SectionSeeThrough() const {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !manager->Skin().SectionIndexValid(skinData_->SectionIndex)) return false;
    return manager->Skin().GeneralData[static_cast<std::size_t>(skinData_->SectionIndex)].Transparency > 0;
}

void TSkinProvider::EndParentFollowingChange() {
    TCustomForm* form = Form();
    if (!skinData_->BackgroundFollowsParent() || !form->HandleAllocated()) return;
    // Drawing is switched on before the redraw, because a window with WM_SETREDRAW off would not
    // show it. What changed meanwhile was not drawn, hence the full redraw.
    form->Perform(platform::WM_SETREDRAW, 1, 0);
    platform::RedrawWindow(form->Handle(), nullptr, nullptr, kFullRedraw);
    // The MDI client is a window of its own and gets its own call, without RDW_ERASE.
    if (form->FormStyle() == TFormStyle::fsMDIForm && form->ClientHandle())
        platform::RedrawWindow(form->ClientHandle(), nullptr, nullptr,
                               platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ALLCHILDREN |
                                   platform::RDW_INVALIDATE);
}
