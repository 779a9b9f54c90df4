/*
 * Attaches skinning to the form that owns the component: the constructor puts its own handler in
 * front of the form's window procedure, and the destructor hands the saved one back. A second
 * provider on the same form either replaces one made by the hook or stays Inactive, which skips
 * both steps. Setters store a value, mark the kept image dirty and then ask for a repaint if the
 * form is in a state to be painted. Notification is where pointers to other components are cleared
 * when those components go.
 */
#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/mdi/MDIIconsCover.h"
#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/provider/AddedTitle.h"
#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/provider/TitleIcon.h"
#include "skin/forms/menus/SysSubMenu.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/services/MenuSkinning.h"

#include "skin/core/broadcast/SkinnedForms.h"
#include "skin/core/controldata/ControlKinds.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/Label.h"
#include "ui/core/Exceptions.h"
#include "ui/controls/TextAlignment.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Timer.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowRegions.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFormProviderKind = 224;
const char* const kFormSection = "FORM";
const char* const kDefaultTitleSection = "FORMTITLE";

TCustomForm* OwnerForm(TComponent* owner) {
    auto* form = dynamic_cast<TCustomForm*>(owner);
    // Raised while the base classes are being initialised, so no member exists yet and the form
    // has not been touched.
    if (!form) throw EAbort("TSkinProvider component may be used with forms only!");
    return form;
}

// One of the three signs is enough. The constructor defers painting then, as the form's properties
// and controls may still be arriving.
bool FormBeingMade(const TCustomForm& form) {
    return form.ControlState.Contains(TControlStateItem::csCreating) ||
           form.ControlState.Contains(TControlStateItem::csReadingState) || form.IsLoading();
}


const TEnumInfo& GripModeInfo() {
    static const TEnumInfo info("TSkGripMode", {"gmNone", "gmRightBottom"});
    return info;
}

const TEnumInfo& ResizeModeInfo() {
    static const TEnumInfo info("TSkResizeMode", {"rmStandard", "rmBorder"});
    return info;
}

}  // namespace

// The form data's names: the caption's alignment is the text alignment type.
const TClassInfo& TSkinProvider::StaticClass() {
    using P = TSkinProvider;
    // A null setter marks a part the provider owns, such as SkinData: its own properties can be
    // edited but the object cannot be exchanged. CaptionAlignment goes through a setter because a
    // change must repaint, while SnapBuffer is written straight to its member.
    static const TClassInfo info =
        TPublished<P>("TSkinProvider", TComponent::StaticClass())
            .Object("AddedTitle", &TxAddedTitle::StaticClass, [](P& p) { return &p.AddedTitle(); }, nullptr)
            .Boolean("AllowAnimation", &P::AllowAnimation, &P::AllowAnimation, true)
            .Boolean("AllowBlendOnMoving", &P::AllowBlendOnMoving, &P::AllowBlendOnMoving, true)
            .Boolean("AllowExtBorders", &P::AllowExtBorders, &P::SetAllowExtBorders, true)
            .Enumeration("CaptionAlignment", AlignmentInfo(), &P::CaptionAlignment, &P::SetCaptionAlignment,
                         static_cast<std::int64_t>(TCaptionAlignment::taLeftJustify))
            .Boolean("DrawClientArea", &P::DrawClientArea, &P::DrawClientArea, true)
            .Boolean("DrawNonClientArea", [](const P& p) { return p.DrawNonClientArea; }, &P::SetDrawNonClientArea, true)
            .Enumeration("GripMode", GripModeInfo(), &P::GripMode, &P::GripMode,
                         static_cast<std::int64_t>(TGripMode::gmNone))
            .Boolean("MakeSkinMenu", &P::MakeSkinMenu, &P::MakeSkinMenu, false)
            .String("MenuLineSkin", &P::MenuLineSkin, &P::SetMenuLineSkin)
            .Enumeration("ResizeMode", ResizeModeInfo(), &P::ResizeMode, &P::ResizeMode,
                         static_cast<std::int64_t>(TResizeMode::rmStandard))
            .Boolean("ScreenSnap", &P::ScreenSnap, &P::ScreenSnap, false)
            .Object("SkinData", &TSkCommonData::StaticClass, [](P& p) { return &p.SkinData(); }, nullptr)
            .Integer("SnapBuffer", &P::SnapBuffer, &P::SnapBuffer, kDefaultSnapBuffer)
            .Boolean("ShowAppIcon", &P::ShowAppIcon, &P::SetShowAppIcon, true)
            .Object("SysSubMenu", &TxSysSubMenu::StaticClass, [](P& p) { return &p.SysSubMenu(); }, nullptr)
            .Object("TitleBar", &TSkTitleBar::StaticClass, &P::TitleBar, &P::SetTitleBar)
            // Set, it takes a copy of the given buttons (none raises, as assigning none does).
            .Object("TitleButtons", &TSkTitleButtons::StaticClass, [](P& p) { return &p.TitleButtons(); },
                    [](P& p, TObject* buttons) { p.TitleButtons().Assign(dynamic_cast<TPersistent*>(buttons)); })
            .Object("TitleIcon", &TSkTitleIcon::StaticClass, [](P& p) { return &p.TitleIcon(); }, nullptr)
            .String("TitleSkin", &P::TitleSkin, &P::SetTitleSkin)
            .Boolean("UseGlobalColor", &P::UseGlobalColor, &P::SetUseGlobalColor, true)
            .Event("OnAfterAnimation", &P::OnAfterAnimation, &P::OnAfterAnimation)
            .Event("OnExtHitTest", &P::OnExtHitTest, &P::OnExtHitTest)
            .Event("OnSkinItem", &P::OnSkinItem, &P::OnSkinItem)
            .Build();
    return info;
}

// The order of the body counts: the owned parts come first, then the choice between this and an
// existing provider, and the form is hooked only after that.
TSkinProvider::TSkinProvider(TComponent* owner, bool createdByHook)
    : TComponent(owner), TSkFormSkinState(OwnerForm(owner)) {
    TCustomForm* form = Form();
    skinData_ = std::make_unique<TSkCommonData>(this, false);
    titleButtons_ = std::make_unique<TSkTitleButtons>(this);
    titleIcon_ = std::make_unique<TSkTitleIcon>(this);
    addedTitle_ = std::make_unique<TxAddedTitle>(this);
    sysSubMenu_ = std::make_unique<TxSysSubMenu>();
    // A provider already serving the form: the hook's gives way, a designed
    // one stays. This one is among the form's components already and hears
    // of the one going, so it is whole before.
    if (TSkinProvider* existing = ProviderOf(form); existing && existing != this) {
        // The deleted provider's destructor puts the form's procedure back, so the one saved
        // further down is not a handler of a dead object.
        if (existing->CreatedByHook) delete existing;
        else Inactive = true;
    }
    skinData_->SetSkinSection(kFormSection);
    skinData_->ControlKind = kFormProviderKind;
    skinData_->OwnerCtrl = form;
    // Must follow the creation of skinData_ and precede AfterConstruction, which may prepare the
    // form at once.
    if (FormBeingMade(*form)) skinData_->DeferPaint = true;
    CreatedByHook = createdByHook;
    // An inactive provider keeps its properties and owned parts but takes no hold of the form.
    if (!Inactive) {
        ButtonStripBitmap = std::make_unique<TBitmap>();
        MenuLineBitmap = std::make_unique<TBitmap>(0, 0, TPixelFormat::pf32bit);
        FirstPrepare = true;
        RegionParts.clear();
        // Saved before it is replaced; the destructor needs it to undo the hook.
        PreviousWindowProc = form->WindowProc;
        // The handler captures this provider's address, so the provider must not go without
        // restoring the old procedure.
        form->WindowProc = [this](TMessage& message) { FormWndProc(message); };
        AddSkinnedForm(form);
        ActiveLook = true;
    }
    // Comes last, when the parts and the hook stand, since it can go on to PrepareForm.
    AfterConstruction();
}

void TSkinProvider::AfterConstruction() {
    const TSkinManager* manager = skinData_->SkinManager();
    // A provider made by the hook is not prepared here: CreateRuntime still has to give it the
    // form's title bar after the constructor returns.
    if (Inactive || CreatedByHook || !manager || !manager->Active() ||
        ComponentState().Contains(TComponentStateItem::csDesigning))
        return;
    PrepareForm();
}

void TSkinProvider::SetTitleButtons(const TSkTitleButtons& buttons) { titleButtons_->Assign(&buttons); }

TSkinProvider* TSkinProvider::CreateRuntime(TCustomForm* form) {
    // The form is the owner and frees the provider, so the pointer returned carries no ownership.
    auto* provider = new TSkinProvider(form, true);
    // Bars placed on the form before the provider existed sent it no insert notification, so they
    // are looked for here. The search runs backwards and takes the last one.
    for (int i = form->ComponentCount() - 1; i >= 0; --i)
        if (auto* bar = dynamic_cast<TSkTitleBar*>(form->Components(i))) {
            // Set directly, not through SetTitleBar, so the items are not initialised and nothing
            // is repainted yet.
            provider->titleBar_ = bar;
            bar->FreeNotification(provider);
            break;
        }
    return provider;
}

void TSkinProvider::SetTitleBar(TSkTitleBar* value) {
    if (value == titleBar_) return;
    // The old bar must stop reporting here before the pointer to it is overwritten.
    if (titleBar_) RemoveFreeNotification(titleBar_);
    titleBar_ = value;
    // Freed before this provider (both belong to the form), it must say so.
    if (titleBar_) titleBar_->FreeNotification(this);
    // The items are set up before the repaint, so that the new title is drawn with them. With no
    // bar left the frame is still repainted, to remove the old one.
    InitTitleBarItems();
    skinData_->BgDirty = true;
    RepaintFormFrame(*this);
}

// Parts that reach back into this provider go first and the form's procedure is restored near the
// end, so messages sent in between still find a working handler.
TSkinProvider::~TSkinProvider() {
    // The menu it owns tells it of its going while its other members live.
    systemMenu_.reset();
    // The glows point into the buttons, which go before the owned components.
    FreeButtonGlows();
    DropOutline();
    mdiClientSkinner_.reset();
    // The cover paints from this form's image.
    if (MDIParentProvider == this) FreeMDIIconsCover();
    ForgetMDIProvider(this);
    UpdateExtBorders(false);
    // The items outlive this provider only without its painter.
    if (titleBar_) {
        // The handlers are dropped because the bar belongs to the form and can still call them
        // after this provider is gone.
        for (int i = 0; i < titleBar_->Items().Count(); ++i) {
            TxTitleBarItem& item = titleBar_->Items().Items(i);
            item.Animation.reset();
            item.DrawHandler = nullptr;
            item.SectionChanged = nullptr;
        }
    }
    // The wrapper stands in front of this provider's procedure and paints
    // with its skin data: it goes first, outright, handing the procedure back.
    const bool wrapped = scrollWrapper_ != nullptr;
    scrollWrapper_.reset();
    // An inactive provider never saved a procedure; restoring its unset one would take the form's
    // handling away.
    if (TCustomForm* form = Form(); form && !Inactive) {
        RemoveSkinnedForm(form);
        form->WindowProc = PreviousWindowProc;
        // A form that stays measures its own scroll bars again.
        if (wrapped && !FormDestroying() && form->HandleAllocated()) RefreshFrame(form->Handle(), true);
    }
}

// Called for components coming and going. A component that goes is compared by address alone,
// since its derived part may already be destroyed.
void TSkinProvider::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    FollowManager(component, operation);
    // Controls added while an adapter exists are offered to it here; without one they are passed
    // over.
    if (auto* control = dynamic_cast<TWinControl*>(component);
        control && operation == TOperation::opInsert && adapter_ && adapter_->CanAdd(control))
        adapter_->AddNewItem(control);
    // The counterpart of NoteSeeThroughLabel: without it the list would keep the address of a
    // freed label.
    if (operation == TOperation::opRemove) std::erase(seeThroughLabels_, component);
    if (operation == TOperation::opRemove && component == static_cast<TComponent*>(litMenuItem_)) litMenuItem_ = nullptr;
    // The submenu does not own its popup menu, so the pointer has to be cleared before it dangles.
    if (operation == TOperation::opRemove && component == sysSubMenu_->PopupMenu) sysSubMenu_->PopupMenu = nullptr;
    // Going, it is a title bar no more: it is known by its address.
    if (operation == TOperation::opRemove && titleBar_ && component == static_cast<TComponent*>(titleBar_)) {
        titleBar_ = nullptr;
        skinData_->BgDirty = true;
        // The form gets no repaint while it or its window is being destroyed.
        if (!FormDestroying()) RepaintFormFrame(*this);
    }
    // The first bar inserted is adopted; further ones are ignored as long as one is set.
    if (auto* bar = dynamic_cast<TSkTitleBar*>(component); bar && operation == TOperation::opInsert && !titleBar_)
        SetTitleBar(bar);
}

// Takes up a skin manager that arrives on the form and lets go of the provider's own when it is
// freed.
void TSkinProvider::FollowManager(TComponent* component, TOperation operation) {
    if (operation == TOperation::opInsert) {
        // An existing manager is kept: a newcomer is adopted only when SkinManager() has none to
        // give.
        if (auto* manager = dynamic_cast<TSkinManager*>(component); manager && !skinData_->SkinManager())
            skinData_->SetSkinManager(manager);
        return;
    }
    // Going, it is a manager no more: it is known by its address.
    const TComponent* own = skinData_->HasOwnManager() ? skinData_->SkinManager() : nullptr;
    // Without a manager of its own the provider has nothing to drop, whatever SkinManager()
    // answers.
    if (own && component == own) skinData_->SetSkinManager(nullptr);
}

void TSkinProvider::NoteSeeThroughLabel(TLabel& label) {
    // Noting a label twice changes nothing, so callers may repeat the call.
    if (std::find(seeThroughLabels_.begin(), seeThroughLabels_.end(), &label) != seeThroughLabels_.end()) return;
    seeThroughLabels_.push_back(&label);
    // Asks the label to report its end, which lets Notification take it off the list.
    label.FreeNotification(this);
}

TSkinManager* TSkinProvider::ActiveManager() const {
    TSkinManager* manager = skinData_->SkinManager();
    // Joins both tests, so that callers need to check one pointer: a manager whose skin is not
    // active counts as none.
    return manager && manager->SkinData().IsActive ? manager : nullptr;
}

bool TSkinProvider::PlacedInControl() const {
    TCustomForm* form = Form();
    // An MDI child has a parent too, the client window, but is not placed in a control in this
    // sense.
    return form && form->Parent() && form->FormStyle() != TFormStyle::fsMDIChild;
}

void TSkinProvider::DropPlainBackground() {
    // The complement is computed as an int and has to be narrowed back to the 16 bits of the
    // state.
    skinData_->PaintState &= static_cast<std::uint16_t>(~kPlainBackgroundBit);
}

bool TSkinProvider::FormDestroying() const {
    TCustomForm* form = Form();
    // No form counts as destroying. So does a window handle on its way out, even when the form
    // itself lives on.
    return !form || form->IsDestroying() || form->ControlState.Contains(TControlStateItem::csDestroyingHandle);
}

// The marks are set even without a window, so a form that gets its handle later starts out dirty.
// The message is sent rather than posted, so it has been handled when this returns.
void TSkinProvider::InvalidateNonClient() {
    skinData_->BgDirty = true;
    MenuLineDirty = true;
    MenuLines = -1;
    if (Form()->HandleAllocated()) platform::SendMessage(Form()->Handle(), platform::WM_NCPAINT, 0, 0);
}

// The section's colour wins only when the index is valid and no custom colour is set; otherwise
// the form's own colour counts.
std::uint32_t TSkinProvider::FormColor() const {
    const TSkinManager* manager = skinData_->SkinManager();
    const int index = skinData_->SectionIndex;
    if (manager && manager->Skin().SectionIndexValid(index) && !skinData_->CustomColor()) {
        const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(index)];
        // A section with a single state has no separate active look: with StateCount 1 the plain
        // colour is used for an active form as well.
        const bool hot = ActiveLook && section.StateCount > 1;
        return static_cast<std::uint32_t>(hot ? section.HotColor : section.Color);
    }
    // Turns a system colour such as clBtnFace into its actual red, green and blue values.
    return ColorToRGB(Form()->Color());
}

std::string TSkinProvider::TitleSectionName() const { return titleSkin_.empty() ? kDefaultTitleSection : titleSkin_; }

int TSkinProvider::TitleSkinIndex() {
    // A negative value means both "not looked up" and "not found", so a section the skin lacks is
    // searched for again at each call.
    if (TitleSkinIndexCache < 0) {
        const TSkinManager* manager = skinData_->SkinManager();
        TitleSkinIndexCache = manager ? manager->FindSectionIndex(TitleSectionName()) : -1;
    }
    return TitleSkinIndexCache;
}

void TSkinProvider::SetCaptionAlignment(TCaptionAlignment value) {
    if (value == captionAlignment_) return;
    captionAlignment_ = value;
    // Marked even when no repaint follows, so that a form hidden now does not show the old
    // alignment later.
    skinData_->BgDirty = true;
    if (Form()->Visible() && skinData_->HasSkin()) RepaintFormFrame(*this);
}

void TSkinProvider::SetShowAppIcon(bool value) {
    if (value == showAppIcon_) return;
    showAppIcon_ = value;
    skinData_->BgDirty = true;
    if (Form()->Visible() && Form()->HandleAllocated())
        platform::SendMessage(Form()->Handle(), platform::WM_NCPAINT, 0, 0);
}

void TSkinProvider::SetUseGlobalColor(bool value) {
    if (value == useGlobalColor_) return;
    useGlobalColor_ = value;
    const TSkinManager* manager = ActiveManager();
    // The global colour needs an active skin and no custom colour. In the other cases the form
    // goes back to clBtnFace, even when value is true.
    if (manager && value && !skinData_->CustomColor())
        Form()->SetColor(static_cast<TColor>(GlobalBackColor(manager->Skin())));
    else if (Form()->Color() != clBtnFace)
        Form()->SetColor(clBtnFace);
}

void TSkinProvider::SetTitleSkin(const std::string& value) {
    if (value == titleSkin_) return;
    titleSkin_ = value;
    // The cached index belongs to the old name; left in place, TitleSkinIndex would go on
    // answering with the old section.
    TitleSkinIndexCache = -1;
    skinData_->BgDirty = true;
    if (!Form()->Visible()) return;
    // A border window draws the skin's frame around the form, so it is updated in place of the
    // form's own non-client area.
    if (borderWindow_) borderWindow_->UpdateBorderWindow(true, 255);
    else if (Form()->HandleAllocated()) platform::SendMessage(Form()->Handle(), platform::WM_NCPAINT, 0, 0);
}

// Switching on builds up the menu, extended borders and scroll wrapper, in that order, for a
// showing form. Switching off takes the border window and wrapper away first, then returns the
// menus and the window's shape to the system.
void TSkinProvider::SetDrawNonClientArea(bool value) {
    if (value == DrawNonClientArea) return;
    DrawNonClientArea = value;
    TCustomForm* form = Form();
    // The main menu is hooked again, for the skin's drawing or the system's;
    // a menu the program draws itself keeps its drawing.
    MenusReady = MenuWasOwnerDraw;
    if (value) {
        SetSysMenuStyle(true);
        // A form that is not showing, or has no skin, only gets the flags and the system menu
        // style.
        if (form->HandleAllocated() && form->IsShowing() && skinData_->HasSkin()) {
            skinData_->BgDirty = true;
            InitMenus();
            if (TSkinManager* manager = skinData_->SkinManager()) UpdateExtBorders(manager->ExtendedBorders());
            // RDW_UPDATENOW has the painting done before the call returns, so the scroll wrapper
            // is updated after the new frame is on screen.
            platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                                   platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
            UpdateScrollWrapper();
        }
        return;
    }
    borderWindow_.reset();
    FreeScrollWrapper();
    // The hook is optional and is tested before it is called. It runs after DrawNonClientArea has
    // become false, so it can see that the system is to draw.
    if (!MenuWasOwnerDraw && skinData_->SkinManager() && MenuSkinning().HookMainMenu)
        MenuSkinning().HookMainMenu(*this);
    SetSysMenuStyle(false);
    // A null region gives the window its full rectangle again, undoing any shape cut for the skin.
    if (form->HandleAllocated() && form->IsShowing()) platform::SetWindowRgn(form->Handle(), nullptr, true);
}

void TSkinProvider::SetAllowExtBorders(bool value) {
    if (value == allowExtBorders_) return;
    allowExtBorders_ = value;
    // While the form's data loads only the flag is stored; the borders are left alone.
    if (IsLoading()) return;
    UpdateExtBorders(true);
    skinData_->BgDirty = true;
    // Without RDW_UPDATENOW this only marks the window; the painting follows with the next paint
    // messages.
    if (Form()->HandleAllocated())
        platform::RedrawWindow(Form()->Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
}

TSkinProvider* ProviderOf(TCustomForm* form) {
    // Null for a form without skin state, and also when that state belongs to something other than
    // a provider.
    return dynamic_cast<TSkinProvider*>(FormSkinStateOf(form));
}
