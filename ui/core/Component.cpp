#include "ui/core/Component.h"

#include "ui/core/EraseFromBack.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/TextCase.h"
#include "ui/core/Writer.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace {

// Whether a, whose list of links is aLinks, is linked to b, whose list is
// bLinks. Links go both ways, so the shorter list tells: one component
// watched by thousands of others is linked or unlinked without a walk
// through its whole list each time.
bool Linked(const TComponent* a, const std::vector<TComponent*>& aLinks, const TComponent* b,
            const std::vector<TComponent*>& bLinks) {
    if (bLinks.size() < aLinks.size()) return std::find(bLinks.begin(), bLinks.end(), a) != bLinks.end();
    return std::find(aLinks.begin(), aLinks.end(), b) != aLinks.end();
}

}  // namespace

bool IsValidIdent(std::string_view text) {
    if (text.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(text[0])) return false;
    return std::all_of(text.begin(), text.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

const TClassInfo& TComponent::StaticClass() {
    static const TClassInfo info = TPublished<TComponent>("TComponent", TPersistent::StaticClass())
        .String("Name", &TComponent::Name, &TComponent::SetName)
        .Stored([](const TComponent&) { return false; })  // written as the component's own name
        .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
        .Build();
    return info;
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->AdoptNew(this);
}

TComponent::~TComponent() {
    Destroying();
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        EraseFromBack(other->freeNotifies_, this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name)) throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_) {
        owner_->ValidateRename(this, name_, name);
        owner_->UnindexName(this);
    }
    name_ = name;
    if (owner_) owner_->IndexName(this);
}

void TComponent::ValidateRename(TComponent* component, std::string_view oldName, std::string_view newName) const {
    if (newName.empty() || AnsiSameText(oldName, newName)) return;
    TComponent* found = FindComponent(newName);
    if (found && found != component)
        throw EComponentError("A component named " + std::string(newName) + " already exists");
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int index) {
    if (!owner_) return;
    auto& list = owner_->components_;
    int count = static_cast<int>(list.size());
    index = std::clamp(index, 0, count - 1);
    int current = ComponentIndex();
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto found = byName_.find(AnsiUpperCase(name));
    return found == byName_.end() ? nullptr : found->second;
}

void TComponent::IndexName(TComponent* component) {
    if (!component->name_.empty()) byName_.emplace(AnsiUpperCase(component->name_), component);
}

void TComponent::UnindexName(TComponent* component) {
    if (component->name_.empty()) return;
    auto found = byName_.find(AnsiUpperCase(component->name_));
    if (found != byName_.end() && found->second == component) byName_.erase(found);
}

void TComponent::InsertComponent(TComponent* component) {
    // Refused before it leaves its owner, so a clash leaves it where it was.
    ValidateRename(component, "", component->name_);
    if (component->owner_) component->owner_->RemoveComponent(component);
    Insert(component);
    if (component->HearsOfSiblings()) Hear(component);
    else component->hearing_ = Hearing::Deaf;
    Notification(component, TOperation::opInsert);
}

void TComponent::AdoptNew(TComponent* component) {
    // Nameless, so nothing to validate. Still being made, it would hear of
    // its own insertion only as a plain component, which does nothing.
    Insert(component);
    Notification(component, TOperation::opInsert);
    newcomers_.push_back(component);
}

// A plain component without owned ones would do nothing with a notice but
// drop a free-notification link, which its owner does for it: it is not
// told, so an owner of thousands inserts each in constant time.
bool TComponent::HearsOfSiblings() const {
    return typeid(*this) != typeid(TComponent) || !components_.empty();
}

void TComponent::SortNewcomers() {
    // Their constructors are done by now: each one's class tells.
    for (TComponent* component : newcomers_) {
        if (component->HearsOfSiblings()) Hear(component);
        else component->hearing_ = Hearing::Deaf;
    }
    newcomers_.clear();
}

void TComponent::Hear(TComponent* component) {
    if (component->hearing_ == Hearing::Hears) return;
    hearers_.push_back(component);
    component->hearing_ = Hearing::Hears;
}

void TComponent::RemoveComponent(TComponent* component) {
    Notification(component, TOperation::opRemove);
    Remove(component);
}

void TComponent::Insert(TComponent* component) {
    components_.push_back(component);
    owned_.insert(component);
    IndexName(component);
    component->owner_ = this;
    // A plain component that comes to own one passes notices on from now.
    if (components_.size() == 1 && owner_ && hearing_ == Hearing::Deaf) owner_->Hear(this);
}

void TComponent::Remove(TComponent* component) {
    EraseFromBack(components_, component);
    if (component->hearing_ == Hearing::Hears) EraseFromBack(hearers_, component);
    else if (component->hearing_ == Hearing::Unsorted) EraseFromBack(newcomers_, component);
    component->hearing_ = Hearing::Unsorted;
    owned_.erase(component);
    UnindexName(component);
    component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // One that others asked to hear of is a removal the other owned
        // components are told of too; the rest just go, which keeps freeing
        // a large owner linear.
        if (last->freeNotifies_.empty()) Remove(last);
        else RemoveComponent(last);
        delete last;
    }
}

void TComponent::Destroying() {
    if (IsDestroying()) return;
    state_.Include(TComponentStateItem::csDestroying);
    for (TComponent* c : components_) c->Destroying();
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this || Linked(this, freeNotifies_, component, component->freeNotifies_)) return;
    freeNotifies_.push_back(component);
    component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component || !Linked(this, freeNotifies_, component, component->freeNotifies_)) return;
    RemoveNotification(component);
    component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) { EraseFromBack(freeNotifies_, component); }

void TComponent::SetComponentStateItem(TComponentStateItem item, bool on) {
    if (on) state_.Include(item);
    else state_.Exclude(item);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    SortNewcomers();
    if (operation == TOperation::opRemove && component) {
        RemoveFreeNotification(component);
        DropLinksWith(component);
    }
    // A copy: a notified component may free or add components.
    const std::vector<TComponent*> hearers = hearers_;
    for (TComponent* c : hearers)
        if (owned_.count(c)) c->Notification(component, operation);
}

void TComponent::DropLinksWith(TComponent* component) {
    // The owned components not told of every removal are told of this one
    // when they are linked to it.
    const std::vector<TComponent*> linked = component->freeNotifies_;
    for (TComponent* other : linked)
        if (other->owner_ == this && other->hearing_ == Hearing::Deaf) other->Notification(component, TOperation::opRemove);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TComponent::ReadState(TReader& reader) { reader.ReadData(this); }

void TComponent::WriteState(TWriter& writer) { writer.WriteData(this); }

void TComponent::Loaded() { state_.Exclude(TComponentStateItem::csLoading); }
