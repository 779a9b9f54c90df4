// Preparing a form for its skin: section indexes, title-button masks, the
// system-menu style, the border window and the control adapter.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/TitleButtons.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/options/SkinOptions.h"

#include "ui/menus/Menus.h"

#include "platform/menus/SystemMenu.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {
}  // namespace

// The order counts: the system menu must exist before UpdateButtonMasks asks which buttons show,
// and the indexes must be resolved before SetSysMenuStyle reads SectionIndex. It may run again, as
// the system menu is made only once. While CreatedByHook is set it does nothing, so HandleNcPaint
// clears that flag before completing the setup.
void TSkinProvider::PrepareForm() {
    TCustomForm* form = Form();
    TSkinManager* manager = skinData_->SkinManager();
    if (CreatedByHook || Inactive || !manager || !form || !form->HandleAllocated() || !manager->SkinData().IsActive)
        return;
    TMainMenu* menu = form->Menu();
    MenuWasOwnerDraw = menu && menu->OwnerDraw();
    // An owner-drawn menu counts as ready, so HandlePrint does not refresh the bar for it.
    if (MenuWasOwnerDraw) MenusReady = true;
    skinData_->AfterOwnerLoaded();
    if (!systemMenu_) systemMenu_ = std::make_unique<TSkSystemMenu>(*this);
    systemMenu_->UpdateItems(false);
    FirstPrepare = false;
    skinData_->ResolveIndexes();
    skinData_->UpdatePlainFlag(false);
    SetSysMenuStyle(true);
    CaptionSkinIndex = manager->FindSectionIndex("CAPTION");
    // An index kept from an earlier skin may point to another section in this one, so it is
    // dropped.
    TitleSkinIndexCache = -1;
    UpdateButtonMasks();
    InitTitleBarItems();
    RefreshMdiParentMenuLine();
    // A form still being made or read keeps its color, and so does one with a custom color.
    if (!FormBeingMadeOrLoading() && useGlobalColor_ && !skinData_->CustomColor())
        form->SetColor(static_cast<TColor>(GlobalBackColor(manager->Skin())));
    // A form not yet shown gets no border window here. HandleNcPaint and RepaintFormFrame ask for
    // it later, as long as there is no cached image.
    if (!form->IsLoading() && form->IsShowing()) UpdateExtBorders(manager->ExtendedBorders());
    if (form->FormStyle() == TFormStyle::fsMDIForm) SetMDIClientSkinner(true);
    mdiClientMadeAgain_ = false;
}

bool TSkinProvider::FormBeingMadeOrLoading() const {
    TCustomForm* form = Form();
    return form->ControlState.Contains(TControlStateItem::csCreating) ||
           form->ControlState.Contains(TControlStateItem::csReadingState) || IsLoading();
}

// Chooses the big or the small set of title buttons by border style; a negative index means the
// skin has no such mask. Without a manager or the global section, masks and hit codes stay as they
// were.
void TSkinProvider::UpdateButtonMasks() {
    const TFormBorderStyle style = Form()->BorderStyle();
    UseBigButtons = style == TFormBorderStyle::bsSingle || style == TFormBorderStyle::bsSizeable;
    const TSkinManager* manager = skinData_->SkinManager();
    const int info = manager ? manager->FindSectionIndex(kGlobalInfoSection) : -1;
    if (!manager || info < 0) return;
    auto mask = [&](const char* key) { return manager->FindMaskIndex(info, kGlobalInfoSection, key); };
    MinButton.HitCode = kHitMinimize;
    MaxButton.HitCode = kHitMaximize;
    CloseButton.HitCode = kHitClose;
    HelpButton.HitCode = kHitHelp;
    // The close button is only marked big here; its mask is left to the caller, as it depends on
    // the buttons beside it.
    auto takeBigSet = [&] {
        MinButton.ButtonMaskIndex = mask("BICONMIN");
        MaxButton.ButtonMaskIndex = mask("BICONMAX");
        HelpButton.ButtonMaskIndex = mask("BICONHELP");
        MinButton.IsBig = MaxButton.IsBig = CloseButton.IsBig = true;
    };
    if (UseBigButtons) {
        takeBigSet();
        const bool sizeButtons = systemMenu_ && (systemMenu_->VisibleMax() || systemMenu_->VisibleMin());
        CloseButton.ButtonMaskIndex = -1;
        // With both size buttons hidden, the mask for a lone close button is tried first. If the
        // skin lacks it the index is still negative, and the next line takes the ordinary big one.
        if (systemMenu_ && !sizeButtons) CloseButton.ButtonMaskIndex = mask("BICLOSEALONE");
        if (CloseButton.ButtonMaskIndex < 0) CloseButton.ButtonMaskIndex = mask("BICONCLOSE");
    } else {
        CloseButton.ButtonMaskIndex = mask("SICONCLOSE");
        MinButton.ButtonMaskIndex = mask("SICONMIN");
        MaxButton.ButtonMaskIndex = mask("SICONMAX");
        HelpButton.ButtonMaskIndex = mask("SICONHELP");
        // The help button alone may borrow a big mask within the small set, and it is still not
        // marked big.
        if (HelpButton.ButtonMaskIndex < 0) HelpButton.ButtonMaskIndex = mask("BICONHELP");
        MinButton.IsBig = MaxButton.IsBig = CloseButton.IsBig = false;
    }
    HelpButton.IsBig = false;
    // The close button decides for the whole set, so sizes are not mixed. A dialog whose skin has
    // SICONMIN but no SICONCLOSE drops the small minimize mask too and takes BICONMIN.
    const bool bigFallback = CloseButton.ButtonMaskIndex < 0;
    if (bigFallback) {
        takeBigSet();
        CloseButton.ButtonMaskIndex = mask("BICONCLOSE");
        HelpButton.IsBig = true;
    }
    UserButtonMask = mask("TITLEBUTTON");
    if (Form()->FormStyle() == TFormStyle::fsMDIForm) UpdateMDIButtonMasks(bigFallback);
}

// A form made by the hook is left alone here; its setup is completed at its first non-client paint
// that gets that far.
void TSkinProvider::Loaded() {
    TComponent::Loaded();
    if (Inactive || CreatedByHook || !skinData_->SkinManager() ||
        ComponentState().Contains(TComponentStateItem::csDesigning) || !skinData_->HasSkin(true))
        return;
    CompleteSetup();
}

// PrepareForm comes first because it finds UserButtonMask, which the loop hands to the title
// buttons. If it returns early, the remaining steps still run with the mask known so far.
void TSkinProvider::CompleteSetup() {
    PrepareForm();
    MakeAdapter();
    if (systemMenu_) systemMenu_->UpdateItems(false);
    for (int i = 0; i < titleButtons_->Count(); ++i) {
        TSkTitleButton& button = titleButtons_->Items(i);
        // A button that does not use skin data gets -1, the same value as a missing mask.
        button.Data.ButtonMaskIndex = button.UseSkinData ? UserButtonMask : -1;
    }
    if (Form()->BorderStyle() == TFormBorderStyle::bsSizeToolWin) {
        AllowBlendOnMoving = false;
        SetUseGlobalColor(true);
    }
}

// Makes the adapter at most once, so it can be called from every non-client paint. If the maker is
// absent or returns nothing, a later call tries again.
void TSkinProvider::MakeAdapter() {
    if (adapter_ || !ControlAdapterMaker()) return;
    adapter_ = ControlAdapterMaker()(*this);
    if (adapter_) adapter_->AddAllItems(nullptr);
}

// With `paint` set, the system's title buttons are taken off a frame the skin draws; without it,
// they are given back to a form whose BorderIcons ask for them.
void TSkinProvider::SetSysMenuStyle(bool paint) {
    TCustomForm* form = Form();
    if (!form->HandleAllocated()) return;
    const platform::HWND window = form->Handle();
    const auto style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
    if (paint) {
        // Ask for the system menu first: it stays with the window once made.
        platform::GetSystemMenu(window, false);
        // Without its section the form keeps the system's frame, buttons and all.
        const bool drawsButtons = DrawNonClientArea && skinData_->SectionIndex >= 0;
        const bool systemMenu = form->BorderIcons().Contains(TBorderIcon::biSystemMenu);
        // The bit is cleared first and returned only for a system-drawn frame: with biSystemMenu
        // and DrawNonClientArea set, SectionIndex 5 leaves WS_SYSMENU off, while -1 keeps it.
        auto wanted = style & ~static_cast<platform::LONG_PTR>(platform::WS_SYSMENU);
        if (!drawsButtons && systemMenu) wanted |= static_cast<platform::LONG_PTR>(platform::WS_SYSMENU);
        // Writing the style sends the window style-change messages, so an unchanged one is not
        // written.
        if (wanted != style) platform::SetWindowLongPtr(window, platform::GWL_STYLE, wanted);
        return;
    }
    if (!form->BorderIcons().Contains(TBorderIcon::biSystemMenu)) return;
    platform::SetWindowLongPtr(window, platform::GWL_STYLE, style | static_cast<platform::LONG_PTR>(platform::WS_SYSMENU));
    const platform::LRESULT icon = platform::SendMessage(window, platform::WM_GETICON, platform::ICON_SMALL, 0);
    platform::SendMessage(window, platform::WM_SETICON, platform::ICON_SMALL, icon);
}

// Being maximized rules the borders out only together with NoExtBordersWhenMaximized.
bool TSkinProvider::ExtBordersAllowed() const {
    const TSkinManager* manager = skinData_->SkinManager();
    return manager && manager->ExtendedBorders() && allowExtBorders_ && !(IsMaximized() && NoExtBordersWhenMaximized);
}

// Makes, keeps or frees the border window to suit the form's present state, so it can be called
// after any change. `show` can only forbid it: a form with a parent, without a frame or of MDI
// child style gets none even when it is true.
void TSkinProvider::UpdateExtBorders(bool show) {
    TCustomForm* form = Form();
    const bool wanted = show && form && HasFrame() && DrawNonClientArea && !form->Parent() &&
                        form->FormStyle() != TFormStyle::fsMDIChild && ExtBordersAllowed();
    if (!wanted) {
        borderWindow_.reset();
        return;
    }
    if (!borderWindow_ && BorderFormMaker()) borderWindow_ = BorderFormMaker()(*this);
    if (!borderWindow_) return;
    // With a border window the image reaches further out than the form's window, so one drawn
    // without it must be renewed before it is shown.
    skinData_->BgDirty = true;
    borderWindow_->UpdateBorderWindow(true, 255);
}
