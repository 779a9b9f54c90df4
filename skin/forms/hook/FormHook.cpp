/*
 * Decides for each window offered whether it gets a skin, and attaches a TxProvider to the forms
 * that pass. TryHookWindow runs from cheap refusals to the form's own tests, and hands standard
 * dialogs to a separate road. Each provider enters a shared list when constructed and leaves it
 * when destroyed, whether its owning form or ReleaseHookWork deletes it. RegisterFormSkinning
 * connects both ends: TryHookWindow as the entry and ReleaseHookWork as the clean-up.
 */
#include "skin/forms/hook/FormHook.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/dialogs/DialogHook.h"
#include "skin/forms/hook/NeverSkinned.h"
#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/menus/MnuWnd.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/StartupSwitches.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/StandardDialogForm.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <vector>

namespace {

// Every bit of this Tag set keeps a form out of the hook.
constexpr std::intptr_t kUnskinnedTag = -98;
constexpr int kClassNameLength = 128;
const char* const kMessageFormClass = "TMessageForm";

// Holds plain pointers and owns none of them. Constructor and destructor of TxProvider keep it in
// step with the living objects.
std::vector<TxProvider*>& ProviderList() {
    static std::vector<TxProvider*> list;
    return list;
}

// A missing Application counts as destroying, so no window is hooked before it exists or after it
// has gone.
bool ApplicationDestroying() {
    return !Application || Application->ComponentState().Contains(TComponentStateItem::csDestroying);
}

std::string ClassNameOf(platform::HWND window) {
    // Zeroed, so a failed call gives an empty name. Longer names are cut to 127 characters.
    char name[kClassNameLength] = {};
    platform::GetClassName(window, name, kClassNameLength);
    return name;
}

// Null for a window that belongs to no form, and also for a form already being destroyed, which
// must not gain a new component.
TCustomForm* FindFormByHandle(platform::HWND window) {
    auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(window));
    return form && !form->IsDestroying() ? form : nullptr;
}

bool RuleAllows(const TSkinManager& manager, const std::string& className) {
    const TxSkinningRule rule =
        className == kMessageFormClass ? TxSkinningRule::srStdDialogs : TxSkinningRule::srStdForms;
    return manager.SkinningRules.Contains(rule);
}

// After the hook is removed: the popup-menu wrappers, the dialog wrappers
// and the providers it made go (the forms keep their skin providers).
void ReleaseHookWork() {
    ClearMnuArray();
    ReleaseDialogWrappers();
    // Taken out first: each provider leaves the list as it goes.
    std::vector<TxProvider*> going;
    going.swap(ProviderList());
    for (TxProvider* provider : going) delete provider;
}

}  // namespace

const TClassInfo& TxProvider::StaticClass() {
    static const TClassInfo info = TPublished<TxProvider>("TxProvider", TComponent::StaticClass()).Build();
    return info;
}

TxProvider::TxProvider(TComponent* owner) : TComponent(owner) { ProviderList().push_back(this); }

TxProvider::~TxProvider() {
    auto& list = ProviderList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The new form provider is kept as a plain pointer, because the form owns it. The form may still
// lack a window here, so everything that needs a handle tests for one first and never forces its
// creation.
void TxProvider::AttachForm(TCustomForm* form) {
    formProvider_ = TSkinProvider::CreateRuntime(form);
    formProvider_->SetUseGlobalColor(false);
    // A form skinned once it shows (the main form, at its activation) has
    // passed the showing change that offers it to the skin editor.
    if (PreviewRequested() && form->HandleAllocated() && form->IsShowing()) SendPreviewHandle(form->Handle());
    if (form->HandleAllocated()) {
        const platform::HWND window = form->Handle();
        if (platform::DisplayHasCompositor()) {
            // The compositor shows what the form has painted: it is painted whole now, frame last.
            platform::RedrawWindow(window, nullptr, nullptr,
                                   platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                       platform::RDW_UPDATENOW);
            platform::SendMessage(window, platform::WM_NCPAINT, 0, 0);
        } else if (!DebuggerPresent()) {
            platform::UpdateWindow(window);
            // Without RDW_UPDATENOW this second repaint waits for the message queue, unlike the
            // one under a compositor.
            platform::RedrawWindow(window, nullptr, nullptr,
                                   platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                       platform::RDW_FRAME);
        }
    }
    formProvider_->MakeSkinMenu = false;
}

bool TryHookWindow(platform::HWND window) {
    TSkinManager* manager = DefaultSkinManager;
    // The last test makes repeated calls harmless: a window that already answers as skinned gets
    // no second provider when it is activated after its creation.
    if (!manager || ApplicationDestroying() || SkinCommandAnswered(window, ScIsSkinned)) return false;
    const std::string className = ClassNameOf(window);
    if (className == kStandardDialogClass) return TryHookDialog(window);
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_STYLE));
    // Refuses popups without a border. A popup with a caption passes, because WS_CAPTION includes
    // the WS_BORDER bit.
    if ((style & platform::WS_POPUP) && !(style & platform::WS_BORDER)) return false;
    TCustomForm* form = FindFormByHandle(window);
    // System dialogs are left to their own skinning.
    if (!form) return false;
    // Tags -98, -97 and -1 have all bits of the mask and stay out; 0, the usual Tag, does not.
    if ((form->Tag() & kUnskinnedTag) == kUnskinnedTag) return false;
    // Nothing is attached yet: true only reports the form as taken. An MDI child goes on to the
    // remaining tests even while it loads.
    if (form->IsLoading() && form->FormStyle() != TFormStyle::fsMDIChild) return true;
    if (IsNeverSkinnedClass(className) || !RuleAllows(*manager, className)) return false;
    (new TxProvider(form))->AttachForm(form);
    // Documents made before their MDI form was taken are taken with it.
    if (form->FormStyle() == TFormStyle::fsMDIForm)
        for (int i = 0; i < form->MDIChildCount(); ++i)
            if (TCustomForm* document = form->MDIChildren(i); !SkinCommandAnswered(document->Handle(), ScIsSkinned))
                (new TxProvider(document))->AttachForm(document);
    return true;
}


void RegisterFormSkinning() {
    // The current hook record is read, changed and written back, so its other members keep their
    // values.
    TSkDialogHook hook = SkinDialogHook();
    hook.TryHookWindow = &TryHookWindow;
    SetSkinDialogHook(hook);
    RegisterDialogSkinning();
    SetTitleIconPainter(&PaintFormTitleIcon);
    RegisterBorderWindows();
    RegisterMenuSkinning();
    RegisterControlAdapter();
    // Read afresh, since writing back the earlier copy would undo whatever the registrations in
    // between put into the record.
    hook = SkinDialogHook();
    hook.Released = &ReleaseHookWork;
    SetSkinDialogHook(hook);
}

int HookProviderCount() { return static_cast<int>(ProviderList().size()); }
