#include "script/component/Script.h"

#include "script/statements/Statement.h"
#include "ui/core/TextCase.h"

#include <algorithm>
#include <iterator>

TscScript::TscScript(TComponent* owner)
    : TComponent(owner), root_(std::make_unique<TscStatement>(*this, std::string(), std::string())) {}

TscScript::~TscScript() {
    root_->Clear();
    // From the table's end: later entries may refer to earlier ones.
    while (!items_.empty()) items_.erase(std::prev(items_.end()));
}

const TscScript::Item& TscScript::Ordered(int index) const {
    if (orderedStale_) {
        ordered_.clear();
        for (const auto& [key, item] : items_) ordered_.push_back(&item);
        orderedStale_ = false;
    }
    return *ordered_[static_cast<std::size_t>(index)];
}

void TscScript::Insert(const std::string& name, TObject* entry, std::unique_ptr<TObject> owned) {
    if (auto* variable = dynamic_cast<TscCustomVariable*>(entry)) variable->OwnerMarker = OwnerMarker;
    std::string key = AnsiUpperCase(name);
    // Before the older entries of the name, which it hides.
    const auto at = items_.lower_bound(key);
    items_.emplace_hint(at, std::move(key), Item{name, entry, std::move(owned)});
    orderedStale_ = true;
}

void TscScript::Add(const std::string& name, std::unique_ptr<TObject> entry) {
    TObject* raw = entry.get();
    Insert(name, raw, std::move(entry));
}

void TscScript::AddUnowned(const std::string& name, TObject& entry) { Insert(name, &entry, nullptr); }

std::unique_ptr<TObject> TscScript::Remove(const TObject* entry) {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [&](const auto& keyed) { return keyed.second.entry == entry; });
    if (found == items_.end()) return nullptr;
    std::unique_ptr<TObject> owned = std::move(found->second.owned);
    items_.erase(found);
    orderedStale_ = true;
    return owned;
}

TscCustomVariable* TscScript::FindLocal(const std::string& name) const {
    const std::string key = AnsiUpperCase(name);
    const auto found = items_.lower_bound(key);
    if (found == items_.end() || found->first != key) return nullptr;
    return dynamic_cast<TscCustomVariable*>(found->second.entry);
}

TscCustomVariable* TscScript::Find(const std::string& name) const {
    for (const TscScript* script = this; script; script = script->Parent)
        if (TscCustomVariable* entry = script->FindLocal(name)) return entry;
    return nullptr;
}

TscVarType TscScript::TypeCodeOf(const std::string& typeName) const {
    const TscCustomVariable* entry = Find(typeName);
    return entry ? entry->Type : fvtClass;
}

TscScript& TscScript::MainProgram() {
    for (TscScript* script = this; script; script = script->Parent)
        if (script->IsMainProgram) return *script;
    return *this;
}

void TscScript::ClearProgram() {
    root_->Clear();
    unitLines_.clear();
}

void TscScript::FreeWhere(const std::function<bool(const TObject&)>& condition) {
    for (auto at = items_.end(); at != items_.begin();) {
        --at;
        if (!condition(*at->second.entry)) continue;
        std::unique_ptr<TObject> owned = std::move(at->second.owned);
        at = items_.erase(at);
        orderedStale_ = true;
        owned.reset();
    }
}

void TscScript::Clear() {
    // The program's statements refer to entries: they go first.
    ClearProgram();
    FreeWhere([](const TObject& entry) {
        const auto* variable = dynamic_cast<const TscCustomVariable*>(&entry);
        return variable && variable->OwnerMarker != kRTTIOwner;
    });
    compileTarget_.ErrorMessage.clear();
    compileTarget_.ErrorPosition.clear();
    compileTarget_.ErrorUnit.clear();
}

void TscScript::ClearItems(TscOwnerMarker owner) {
    ClearProgram();
    FreeWhere([owner](const TObject& entry) {
        const auto* variable = dynamic_cast<const TscCustomVariable*>(&entry);
        return variable && variable->OwnerMarker == owner;
    });
}

void TscScript::DetachRTTI() {
    if (!RTTIAttached) return;
    ClearProgram();
    FreeWhere([](const TObject& entry) {
        const auto* variable = dynamic_cast<const TscCustomVariable*>(&entry);
        return !variable || variable->OwnerMarker == kRTTIOwner;
    });
    RTTIAttached = false;
}
