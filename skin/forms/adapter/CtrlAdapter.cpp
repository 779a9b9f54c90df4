/*
 * Decides which controls get skinned and keeps the items that do it. A control goes through
 * CanAdd, then AddItem or AddGraphItem, which ask OnSkinItem and either hand it on (frames,
 * embedded forms) or store an item whose wrapper or handler does the work. Messages from the form
 * travel the other way, through WndProc to the wrapped windows. Items whose wrapper or handler has
 * died stay in the lists until CleanItems drops them or a new add for the same control revives
 * them.
 */
#include "skin/forms/adapter/CtrlAdapter.h"

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/wrappers/MainWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/ScopeGuards.h"
#include "ui/controls/Frame.h"
#include "ui/controls/Label.h"
#include "ui/controls/SpeedButton.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/window/MessageQueue.h"

#include <algorithm>

namespace {

// A control with this tag is refused by MayTakeWindow, CanAdd, AddItem and AddGraphItem alike,
// before it is sent any skin command.
constexpr std::intptr_t kNeverSkinnedTag = -98;
constexpr std::uint32_t kSkinnedByteMask = 0xFF;

}  // namespace

TxCtrlAdapter::TxCtrlAdapter(TSkinProvider& provider) : provider_(provider) {}

// CleanItems drops the dead items first, then RemoveAllItems frees the rest from the back. If a
// clearing is already running, RemoveAllItems returns at once and the vectors free what is left.
TxCtrlAdapter::~TxCtrlAdapter() {
    CleanItems();
    RemoveAllItems();
}

// Only the low byte of the reply counts: 0x101 reads as skinned, 0x100 does not.
bool TxCtrlAdapter::AnswersSkinned(TControl* control) {
    return (static_cast<std::uint32_t>(SendSkinCommandNoParam(control, ScIsSkinned)) & kSkinnedByteMask) != 0;
}

TSkinManager* TxCtrlAdapter::Manager() const { return provider_.SkinData().SkinManager(); }

bool TxCtrlAdapter::MayTakeWindow(TWinControl* control) {
    return control->Tag() != kNeverSkinnedTag && control->HandleAllocated() && control->Parent() &&
           !AnswersSkinned(control);
}

// `section` goes in as the proposed name and comes back as the handler leaves it. A handler that
// does not touch canBeAdded accepts the control.
bool TxCtrlAdapter::AskSkinItem(TComponent* item, std::string& section) const {
    bool canBeAdded = true;
    if (provider_.OnSkinItem) provider_.OnSkinItem(item, canBeAdded, section);
    return canBeAdded;
}

bool TxCtrlAdapter::InClassLists(const std::string& className) const {
    TSkinManager* manager = Manager();
    if (!manager) return false;
    for (int k = 0; k < ThirdKindCount; ++k)
        if (manager->ThirdLists().Contains(static_cast<TSkThirdKind>(k), className)) return true;
    return false;
}

// A first filter that adds nothing; the section texts here are only something to hand to
// OnSkinItem. Labels, speed buttons, frames and forms are put to the handler here, while other
// windowed controls need only a class-list match, because AddItem asks for them. Frames and forms
// are asked about again in AddItem, so a handler must cope with being called more than once for
// the same control.
bool TxCtrlAdapter::CanAdd(TControl* control) {
    if (!control || control->Tag() == kNeverSkinnedTag) return false;
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed) {
        std::string section;
        if (dynamic_cast<TLabel*>(control)) return AskSkinItem(control, section);
        if (dynamic_cast<TSpeedButton*>(control))
            return InClassLists(control->ClassName()) && AskSkinItem(control, section);
        return false;
    }
    // A control whose window is not made yet is refused for now; a later walk can still take it.
    if (!windowed->HandleAllocated() || AnswersSkinned(windowed)) return false;
    if (dynamic_cast<TCustomFrame*>(control)) {
        std::string section;
        return AskSkinItem(control, section);
    }
    if (dynamic_cast<TCustomForm*>(control)) {
        std::string section = "FORM";
        return AskSkinItem(control, section);
    }
    return InClassLists(control->ClassName());
}

TxAdapterItem* TxCtrlAdapter::GetItem(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

TxGraphItem* TxCtrlAdapter::GetGraphItem(int index) const {
    return index >= 0 && index < GraphicCount() ? graphItems_[static_cast<std::size_t>(index)].get() : nullptr;
}

void TxCtrlAdapter::EmbedForm(TWinControl* form, const std::string& section) {
    auto* provider = new TSkinProvider(form);  // owned by the form
    // The section is set before PrepareForm, so the form is prepared with its final section.
    provider->SkinData().SetSkinSection(section.empty() ? "FORM" : section);
    provider->PrepareForm();
}

// Keeps at most one item per control. Adding a known control again updates its section and, if its
// wrapper's window was destroyed, makes a new wrapper; a living wrapper is left alone. `section`
// is a proposal that OnSkinItem may change.
void TxCtrlAdapter::AddItem(TWinControl* control, const std::string& section) {
    if (!control || control->Tag() == kNeverSkinnedTag || !control->Parent() || AnswersSkinned(control)) return;
    std::string skinSection = section;
    if (!AskSkinItem(control, skinSection)) return;
    // Frames and forms leave here without an item, so they do not show up in Count() and WndProc
    // does not reach them through this list.
    if (dynamic_cast<TCustomFrame*>(control)) {
        if (FrameAdapterMaker()) FrameAdapterMaker()(*control, "GROUPBOX");
        return;
    }
    if (dynamic_cast<TCustomForm*>(control)) {
        EmbedForm(control, skinSection);
        return;
    }
    auto found = std::find_if(items_.begin(), items_.end(), [control](const auto& i) { return i->Control == control; });
    if (found != items_.end()) {
        TxAdapterItem& item = **found;
        item.Section = skinSection;
        if (item.Wrapper && item.Wrapper->Destroyed()) {
            item.Wrapper.reset();
            if (control->Parent()) item.AdaptControl(control);
        }
        return;
    }
    items_.push_back(std::make_unique<TxAdapterItem>(*this, control));
    TxAdapterItem& item = *items_.back();
    item.Section = skinSection;
    if (control->Parent()) item.AdaptControl(control);
    // A missing wrapper means AdaptControl refused the control, found its class in no list or
    // found no maker for its kind; such an item would never receive a message, so it goes again.
    if (!item.Wrapper) items_.pop_back();
}

void TxCtrlAdapter::AddGraphItem(TControl* control) {
    if (!control || control->Tag() == kNeverSkinnedTag || !control->Parent() ||
        SendSkinCommandNoParam(control, ScIsSkinned) == 1)
        return;
    std::string asked = "SPEEDBUTTON";
    if (!AskSkinItem(control, asked)) return;
    auto* button = dynamic_cast<TSpeedButton*>(control);
    // The section follows the button's look, whatever OnSkinItem answered.
    const std::string section = button && button->Flat() ? "SPEEDBUTTON_SMALL" : "SPEEDBUTTON";
    auto found =
        std::find_if(graphItems_.begin(), graphItems_.end(), [control](const auto& i) { return i->Control == control; });
    if (found != graphItems_.end()) {
        TxGraphItem& item = **found;
        // The section is set before SetControl, so a new handler receives skin data that already
        // names it. It is also renewed for a living handler, since Flat may have changed since the
        // last add.
        item.SkinData->SetSkinSection(section);
        if (item.ButtonHandler && item.ButtonHandler->Disconnected()) {
            item.ButtonHandler.reset();
            item.SetControl(control);
        }
        return;
    }
    graphItems_.push_back(std::make_unique<TxGraphItem>(*this, control));
    TxGraphItem& item = *graphItems_.back();
    item.SkinData->SetSkinSection(section);
    if (control->Parent()) item.SetControl(control);
    if (!item.ButtonHandler) graphItems_.pop_back();
}

// Constant-time removal that does not keep the order: removing index 1 of items A, B, C, D leaves
// A, D, C. Indexes held across a call may therefore name another item. An index out of range does
// nothing.
void TxCtrlAdapter::RemoveItem(int index) {
    if (index < 0 || index >= Count()) return;
    auto at = items_.begin() + index;
    at->reset();
    // When the freed slot is itself the last one there is nothing to move, only the empty slot to
    // pop.
    if (at + 1 != items_.end()) *at = std::move(items_.back());
    items_.pop_back();
}

// Sends the message in list order. Result ends as the answer of the last window reached, and keeps
// its old value when none is. `item` is not used after the send, because the answer may have freed
// it.
void TxCtrlAdapter::WndProc(TMessage& message) {
    // A wrapper's answer may change the items: the index is checked each time.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        TxAdapterItem& item = *items_[i];
        if (!item.WrapperAlive() || !item.Control->Parent() || !item.Control->HandleAllocated()) continue;
        message.Result =
            platform::SendMessage(item.Control->Handle(), message.Msg, message.WParam, message.LParam);
    }
}

void TxCtrlAdapter::ParentUpdated(const TRect& clientRect) {
    // The windows get a pointer to this copy, which holds only during the synchronous send; a
    // receiver must not keep it, and changes to it do not reach the caller.
    TRect rect = clientRect;
    TMessage m{SkinCommandMsg, MakeSkinWParam(ScParentUpdated), reinterpret_cast<platform::LPARAM>(&rect), 0};
    WndProc(m);
}

// An item that never got a wrapper or handler counts as dead too.
void TxCtrlAdapter::CleanItems() {
    std::erase_if(items_, [](const auto& item) { return !item->WrapperAlive(); });
    std::erase_if(graphItems_, [](const auto& item) { return !item->HandlerAlive(); });
}

void TxCtrlAdapter::RemoveAllItems() {
    // Also stops re-entry from messages that arrive during the walk.
    if (AdapterClearing) return;
    AdapterClearing = true;
    // The flag is cleared on leaving the function, also by an exception; otherwise later clearings
    // would be skipped.
    ScopeExit done([] { AdapterClearing = false; });
    while (!items_.empty()) items_.pop_back();
    const bool terminating = Application && Application->Terminated();
    while (!graphItems_.empty()) {
        if (terminating) {
            // The buttons may be gone already.
            graphItems_.back()->Control = nullptr;
            if (graphItems_.back()->ButtonHandler) graphItems_.back()->ButtonHandler->ReleaseControl();
        }
        graphItems_.pop_back();
    }
}

// Only stores the factory; an adapter is made when the factory is called with a provider.
void RegisterControlAdapter() {
    SetControlAdapterMaker([](TSkinProvider& provider) { return std::make_unique<TxCtrlAdapter>(provider); });
}
