/*
 * Builds a skinned popup menu that stands in for a form's system menu. MakeItems reads captions,
 * shortcuts and added commands from the window's real system menu and puts the provider's extra
 * submenu at its chosen place. UpdateItems sets what is visible and enabled from the small
 * predicates, which look at the form and its window. A chosen command goes back to the form as
 * WM_SYSCOMMAND. AddSkinItems puts the list of skins on top; a rebuild clears that list, so it has
 * to be added again afterwards.
 */
#include "skin/forms/menus/SkSystemMenu.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/library/SkinStrings.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/menus/Menus.h"
#include "platform/menus/SystemMenu.h"
#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"

#include <array>

namespace {

const char* const kNamePrefix = "skSysMenu";
const char* const kSkinSelectItem = "SkinSelectItem";
// The system's own commands; the rest of a window's menu is its own.
constexpr unsigned kFirstSystemCommand = 0xF000, kLastSystemCommand = 0xF1FF;
constexpr int kSkinsPerColumn = 20;
constexpr int kMenuTextLength = 256;

// Without a tab, find gives npos and the whole text is returned. A text of Close, a tab and Alt+F4
// splits into Close here and Alt+F4 in TextAfterTab.
std::string TextBeforeTab(const std::string& text) { return text.substr(0, text.find('\t')); }
std::string TextAfterTab(const std::string& text) {
    const auto tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

std::string MenuText(platform::HMENU menu, unsigned item, unsigned flags) {
    std::array<char, kMenuTextLength> text{};
    // The count holds the closing zero: up to 255 characters.
    const int length = platform::GetMenuStringA(menu, item, text.data(), static_cast<int>(text.size()), flags);
    // An empty result can mean an item without text as well as a command the menu does not have;
    // AddStandardItem treats both alike.
    return length > 0 ? std::string(text.data(), static_cast<std::size_t>(length)) : std::string();
}

// An item the window added to its own menu: outside the system's commands, with text.
bool IsOwnItem(platform::HMENU menu, int position, std::string* text = nullptr) {
    const unsigned id = platform::GetMenuItemID(menu, position);
    std::string caption = MenuText(menu, static_cast<unsigned>(position), platform::MF_BYPOSITION);
    // Separators have no text and drop out here, along with ids from 0xF000 to 0xF1FF; an item
    // with id 0x0100 and a caption counts as the window's own.
    if ((id >= kFirstSystemCommand && id <= kLastSystemCommand) || caption.empty()) return false;
    if (text) *text = std::move(caption);
    return true;
}

TMenuItem* NewItem(TComponent* owner, const std::string& caption, const std::string& name = {}) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    if (!name.empty()) item->SetName(name);
    return item;
}

// Copies every item of `from` under `to`, submenus too.
void CopyItems(TComponent* owner, const TMenuItem& from, TMenuItem& to) {
    for (int i = 0; i < from.Count(); ++i) {
        const TMenuItem& source = *from.Items(i);
        // A source named Open1 gives a copy named Open1Copy, so the two names differ; an unnamed
        // source gives an unnamed copy.
        TMenuItem* copy = NewItem(owner, source.Caption(), source.Name().empty() ? "" : source.Name() + "Copy");
        copy->SetShortCut(source.ShortCut());
        copy->SetChecked(source.Checked());
        copy->SetEnabled(source.Enabled());
        copy->HelpContext = source.HelpContext;
        copy->OnClick = source.OnClick;
        copy->SetImageIndex(source.ImageIndex());
        to.Add(copy);
        CopyItems(owner, source, *copy);
    }
}

}  // namespace

const TClassInfo& TSkSystemMenu::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkSystemMenu>("TSkSystemMenu", TSkCustomSysMenu::StaticClass()).Build();
    return info;
}

TSkSystemMenu::TSkSystemMenu(TSkinProvider& provider) : TSkCustomSysMenu(&provider), provider_(provider) {
    // The item painter knows a system menu by this prefix.
    SetName(kNamePrefix + std::to_string(platform::GetTickCount()));
    MakeItems();
}

// The first condition for showing Restore, Minimize, Maximize and Close. Move and Size do not ask
// it.
bool TSkSystemMenu::Allowed() const { return provider_.HasSysMenuIcon(); }

bool TSkSystemMenu::Iconic() const {
    TCustomForm* form = provider_.Form();
    return form && form->HandleAllocated() && platform::IsIconic(form->Handle());
}

// The window's own state: a form's WindowState does not follow a window
// maximized or minimized by a command.
TWindowState TSkSystemMenu::State() const {
    // Unlike Iconic, this needs a form to be there; UpdateItems makes sure of that before it asks.
    TCustomForm* form = provider_.Form();
    if (!form->HandleAllocated()) return form->WindowState();
    if (platform::IsIconic(form->Handle())) return TWindowState::wsMinimized;
    return platform::IsZoomed(form->Handle()) ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

bool TSkSystemMenu::MdiChild() const { return provider_.Form()->FormStyle() == TFormStyle::fsMDIChild; }

bool TSkSystemMenu::SingleOrSizeable() const {
    const TFormBorderStyle style = provider_.Form()->BorderStyle();
    return style == TFormBorderStyle::bsSingle || style == TFormBorderStyle::bsSizeable;
}

bool TSkSystemMenu::VisibleClose() const {
    TCustomForm* form = provider_.Form();
    if (!Allowed() || !form->HandleAllocated()) return false;
    platform::HMENU own = platform::GetSystemMenu(form->Handle(), platform::FALSE);
    // Tests for presence, not for the enabled state: GetMenuState answers -1 when the menu has no
    // such command, so a greyed Close in the window's menu still counts as visible.
    return own && platform::GetMenuState(own, static_cast<platform::UINT>(platform::SC_CLOSE), platform::MF_BYCOMMAND) !=
                      static_cast<platform::UINT>(-1);
}

// A minimized window or an MDI child shows the item whatever its border icons are. An MDI child
// without biMaximize therefore shows Maximize, but EnabledMax greys it.
bool TSkSystemMenu::VisibleMax() const {
    return Allowed() && (Iconic() || MdiChild() ||
                         (SingleOrSizeable() && provider_.Form()->BorderIcons().Contains(TBorderIcon::biMaximize)));
}

bool TSkSystemMenu::VisibleMin() const {
    return Allowed() && (Iconic() || MdiChild() ||
                         (SingleOrSizeable() && provider_.Form()->BorderIcons().Contains(TBorderIcon::biMinimize)));
}

bool TSkSystemMenu::EnabledMax() const {
    return provider_.Form()->BorderIcons().Contains(TBorderIcon::biMaximize) && (MdiChild() || SingleOrSizeable());
}

bool TSkSystemMenu::EnabledMin() const {
    // Of the minimized forms only the application's main form keeps this item enabled.
    return provider_.Form()->BorderIcons().Contains(TBorderIcon::biMinimize) &&
           !(Iconic() && Application->MainForm() != provider_.Form());
}

// A minimized window can be restored whatever its icons, a maximized one only when the form has
// biMaximize, and one in its normal state not at all.
bool TSkSystemMenu::EnabledRestore() const {
    const TWindowState state = State();
    return state == TWindowState::wsMinimized ||
           (provider_.Form()->BorderIcons().Contains(TBorderIcon::biMaximize) && state != TWindowState::wsNormal);
}

bool TSkSystemMenu::VisibleRestore() const { return Allowed() && (MdiChild() || SingleOrSizeable()); }

bool TSkSystemMenu::EnabledMove() const { return State() != TWindowState::wsMaximized; }

bool TSkSystemMenu::VisibleSize() const {
    // A sizeable tool window counts here, although SingleOrSizeable leaves it out for Restore,
    // Minimize and Maximize.
    return MdiChild() || SingleOrSizeable() || provider_.Form()->BorderStyle() == TFormBorderStyle::bsSizeToolWin;
}

// A bsSingle form shows Size but greyed: VisibleSize accepts that border and this test refuses it.
bool TSkSystemMenu::EnabledSize() const {
    return provider_.Form()->BorderStyle() != TFormBorderStyle::bsSingle && !Iconic();
}

void TSkSystemMenu::UpdateItems(bool rebuild) {
    // A null close_ means that the last MakeItems found no system menu, for instance because the
    // window did not exist yet; each update then tries again.
    if (rebuild || !close_) MakeItems();
    // MakeItems copes with a missing form, but the predicates in the table below dereference it.
    if (!provider_.Form()) return;
    const struct {
        TMenuItem* item;
        bool visible, enabled;
    } states[] = {
        {restore_, VisibleRestore(), EnabledRestore()}, {move_, true, EnabledMove()},
        {size_, VisibleSize(), EnabledSize()},          {minimize_, VisibleMin(), EnabledMin()},
        {maximize_, VisibleMax(), EnabledMax()},        {close_, VisibleClose(), true},
    };
    for (const auto& s : states)
        if (s.item) {
            s.item->SetVisible(s.visible);
            s.item->SetEnabled(s.enabled);
        }
}

void TSkSystemMenu::SendCommand(unsigned command, bool update) {
    TCustomForm* form = provider_.Form();
    if (!form || !form->HandleAllocated()) return;
    // SendMessage returns only after the form has handled the command, so the update below reads
    // the new window state. With update false nothing of this menu is touched afterwards, which
    // matters for SC_CLOSE, as it can destroy the form.
    platform::SendMessage(form->Handle(), platform::WM_SYSCOMMAND, command, 0);
    if (update) UpdateItems(false);
}

// The caption is taken from the window's own menu, so a text changed there shows here too; the
// skin's string serves only when that text is empty. The tag keeps the command's id.
TMenuItem* TSkSystemMenu::AddStandardItem(const char* name, unsigned command, int captionId, platform::HMENU own) {
    std::string caption = TextBeforeTab(MenuText(own, command, platform::MF_BYCOMMAND));
    if (caption.empty()) caption = SkinString(captionId);
    TMenuItem* item = NewItem(this, caption, name);
    item->SetTag(static_cast<std::intptr_t>(command));
    Items()->Add(item);
    return item;
}

void TSkSystemMenu::MakeItems() {
    Items()->Clear();
    // The items behind these pointers have just been cleared. The pointers stay null when no
    // system menu is found, and UpdateItems relies on that.
    restore_ = move_ = size_ = minimize_ = maximize_ = close_ = nullptr;
    customCount_ = 0;
    TCustomForm* form = provider_.Form();
    // FALSE returns the window's own copy of the menu; TRUE would reset it to the default and lose
    // the commands added to it.
    platform::HMENU own = form && form->HandleAllocated() ? platform::GetSystemMenu(form->Handle(), platform::FALSE)
                                                          : nullptr;
    if (!own) return;
    // Called at three places, but it adds something only where the position equals the provider's,
    // so the submenu appears once at most.
    AddSubMenu(TxMenuItemPos::ipTop);
    restore_ = AddStandardItem("skIR", platform::SC_RESTORE, skin_strings::RestoreItem, own);
    restore_->OnClick = [this](TObject*) { SendCommand(platform::SC_RESTORE, true); };
    move_ = AddStandardItem("skIM", platform::SC_MOVE, skin_strings::MoveItem, own);
    move_->OnClick = [this](TObject*) { SendCommand(platform::SC_MOVE, false); };
    size_ = AddStandardItem("skIS", platform::SC_SIZE, skin_strings::SizeItem, own);
    size_->OnClick = [this](TObject*) { SendCommand(platform::SC_SIZE, false); };
    minimize_ = AddStandardItem("skIN", platform::SC_MINIMIZE, skin_strings::MinimizeItem, own);
    minimize_->OnClick = [this](TObject*) {
        // Chosen in the menu, the form goes down without the skinned flight.
        provider_.SuppressAnimation = true;
        // Clears the flag on every way out, an exception included. The command is sent, not
        // posted, so the flag still holds while the form minimizes.
        ScopeExit allow([this] { provider_.SuppressAnimation = false; });
        SendCommand(platform::SC_MINIMIZE, true);
    };
    maximize_ = AddStandardItem("skIX", platform::SC_MAXIMIZE, skin_strings::MaximizeItem, own);
    maximize_->OnClick = [this](TObject*) { SendCommand(platform::SC_MAXIMIZE, true); };
    Items()->Add(NewItem(this, "-"));
    for (int i = 0; i < platform::GetMenuItemCount(own); ++i) {
        std::string text;
        if (!IsOwnItem(own, i, &text)) continue;
        const unsigned id = platform::GetMenuItemID(own, i);
        TMenuItem* item = NewItem(this, TextBeforeTab(text));
        item->SetShortCut(TextToShortCut(TextAfterTab(text)));
        item->SetTag(static_cast<std::intptr_t>(id));
        // Posted rather than sent, so the click handler returns before the form acts on the
        // command. The handle is read at the click, because the form may have made a new window
        // since the menu was built.
        item->OnClick = [this, id](TObject*) {
            if (provider_.Form() && provider_.Form()->HandleAllocated())
                platform::PostMessage(provider_.Form()->Handle(), platform::WM_SYSCOMMAND, id, 0);
        };
        Items()->Add(item);
        ++customCount_;
    }
    // Without own items this second line would stand directly below the first.
    if (customCount_ > 0) Items()->Add(NewItem(this, "-"));
    AddSubMenu(TxMenuItemPos::ipBeforeClose);
    close_ = AddStandardItem("skIC", platform::SC_CLOSE, skin_strings::CloseItem, own);
    close_->SetShortCut(TextToShortCut(TextAfterTab(MenuText(own, platform::SC_CLOSE, platform::MF_BYCOMMAND))));
    close_->OnClick = [this](TObject*) { SendCommand(platform::SC_CLOSE, false); };
    AddSubMenu(TxMenuItemPos::ipBottom);
}

// Counts afresh with the test MakeItems uses, so the result can be compared with customCount_ to
// see whether items came or went since the last build.
int TSkSystemMenu::OwnCustomItemCount() const {
    TCustomForm* form = provider_.Form();
    platform::HMENU own = form && form->HandleAllocated() ? platform::GetSystemMenu(form->Handle(), platform::FALSE)
                                                          : nullptr;
    int count = 0;
    for (int i = 0; own && i < platform::GetMenuItemCount(own); ++i) count += IsOwnItem(own, i) ? 1 : 0;
    return count;
}

void TSkSystemMenu::AddSubMenu(TxMenuItemPos position) {
    const TxSysSubMenu& extra = provider_.SysSubMenu();
    if (extra.Position != position || extra.Caption.empty() || !extra.PopupMenu) return;
    // The dividing line always lies between the submenu and the standard items: at the top the
    // order is submenu, line, Restore, and at the bottom Close, line, submenu.
    if (position == TxMenuItemPos::ipBottom) Items()->Add(NewItem(this, "-", "ac_BtmDiv"));
    TMenuItem* root = NewItem(this, extra.Caption, "ac_SubMenu");
    Items()->Add(root);
    CopyItems(this, *extra.PopupMenu->Items(), *root);
    // The copied image indexes refer to the other menu's image list, so this menu has to use the
    // same one.
    SetImages(extra.PopupMenu->Images());
    if (position != TxMenuItemPos::ipBottom) Items()->Add(NewItem(this, "-", "ac_TopDiv"));
}

void TSkSystemMenu::AddSkinItems() {
    // A list added before goes first, with its line, also when no skin is
    // left to list: kept, it offered skins that are gone.
    for (int i = 0; i < Items()->Count(); ++i)
        if (Items()->Items(i)->Name() == kSkinSelectItem) {
            // The line goes before the list itself; deleting the list first would move the line
            // down to index i.
            if (i + 1 < Items()->Count() && Items()->Items(i + 1)->IsLine()) Items()->Delete(i + 1);
            Items()->Delete(i);
            break;
        }
    TSkinManager* manager = provider_.SkinData().SkinManager();
    if (!manager) return;
    TStringList skins;
    std::string first;
    manager->ListSkins(skins, 2, first);
    if (skins.Count() == 0) return;
    TMenuItem* root = NewItem(this, SkinString(skin_strings::AvailableSkins), kSkinSelectItem);
    Items()->Insert(0, root);
    Items()->Insert(1, NewItem(this, "-"));
    bool checked = false;
    for (int i = 0; i < skins.Count(); ++i) {
        TMenuItem* item = NewItem(this, skins.Strings(i), kSkinSelectItem + std::to_string(i));
        item->SetRadioItem(true);
        item->OnClick = [this](TObject* sender) { SkinItemClick(sender); };
        // Only the first match is checked, so a name listed twice does not get two marks.
        if (!checked && skins.Strings(i) == manager->SkinName()) {
            item->SetChecked(true);
            checked = true;
        }
        // Starts a new column after every 20 skins: with 45 of them, items 20 and 40 break, giving
        // columns of 20, 20 and 5.
        if (i > 0 && i % kSkinsPerColumn == 0) item->SetBreak(TMenuBreak::mbBreak);
        root->Add(item);
    }
}

void TSkSystemMenu::SkinItemClick(TObject* sender) {
    TSkinManager* manager = provider_.SkinData().SkinManager();
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!manager || !item) return;
    std::string name = item->Caption();
    std::erase(name, '&');
    const std::string& mark = SkinString(skin_strings::InternalMark);
    // Cuts what follows the internal mark but keeps the mark itself: with 4 characters before a
    // mark of 3, the first 7 remain.
    if (const auto at = name.find(mark); at != std::string::npos) name.erase(at + mark.size());
    manager->SetSkinName(name);
}
