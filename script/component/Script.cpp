/*
 * Keeps a script's named entries in a numbered store, with an index that leads to the newest entry
 * of each name. Entries of one name form a chain through `hidden`, from newer to older, so taking
 * one out brings the older one back. Erase leaves a gap and the other numbers stay valid until
 * CloseGaps compacts the store and indexes it again. The list sorted by name is built only on
 * access by index. Methods that clear entries drop the program's statements first, because these
 * refer to entries.
 */
#include "script/component/Script.h"

#include "script/statements/Statement.h"
#include "ui/core/TextCase.h"

#include <algorithm>
#include <iterator>

TscScript::TscScript(TComponent* owner)
    : TComponent(owner), root_(std::make_unique<TscStatement>(*this, std::string(), std::string())) {}

TscScript::~TscScript() {
    root_->Clear();
    // No name is looked up in a table being freed: the index goes at once,
    // not an entry at a time. The newest entries first: later entries may
    // refer to earlier ones.
    newest_.Clear();
    while (!items_.empty()) items_.pop_back();
}

std::vector<TscScript::ItemNumber> TscScript::NumbersNewestFirst() const {
    std::vector<ItemNumber> numbers;
    numbers.reserve(items_.size() - takenCount_);
    // The number is unsigned: it is compared before it is lowered, so the loop ends after entry 0.
    for (auto at = static_cast<ItemNumber>(items_.size()); at-- > 0;)
        if (!items_[at].taken) numbers.push_back(at);
    return numbers;
}

std::vector<TscScript::ItemNumber> TscScript::NumbersByName() const {
    std::vector<ItemNumber> numbers = NumbersNewestFirst();
    // Stable, from the newest: of one name the newest comes first.
    std::stable_sort(numbers.begin(), numbers.end(),
                     [this](ItemNumber a, ItemNumber b) { return items_[a].key < items_[b].key; });
    return numbers;
}

const TscScript::Item& TscScript::Ordered(int index) const {
    // The list holds pointers into items_, which move when the store grows or is compacted. Each
    // change to the table therefore has to set orderedStale_. The index itself is not checked.
    if (orderedStale_) {
        ordered_.clear();
        for (ItemNumber number : NumbersByName()) ordered_.push_back(&items_[number]);
        orderedStale_ = false;
    }
    return *ordered_[static_cast<std::size_t>(index)];
}

void TscScript::Insert(std::string key, const std::string& name, TObject* entry, std::unique_ptr<TObject> owned) {
    if (auto* variable = dynamic_cast<TscCustomVariable*>(entry)) variable->OwnerMarker = OwnerMarker;
    const auto number = static_cast<ItemNumber>(items_.size());
    // The entry has to be in the store before Put, which reads the key from there. With an A at 0
    // and a new A at 3, Put returns 0, which becomes the `hidden` of 3.
    items_.push_back(Item{std::move(key), name, entry, std::move(owned), kNoItem});
    // Hides the older entries of the name.
    items_.back().hidden = newest_.Put(number);
    orderedStale_ = true;
}

void TscScript::Erase(ItemNumber at) {
    Item& item = items_[at];
    const ItemNumber newest = newest_.Find(item.key);
    if (newest == at) {
        if (item.hidden != kNoItem) newest_.Replace(item.hidden);
        else newest_.Erase(item.key);
    } else {
        // Finds the next newer entry of the name and links it past this one: with the chain 5, 3,
        // 1, erasing 3 makes 5 hide 1.
        ItemNumber newer = newest;
        while (items_[newer].hidden != at) newer = items_[newer].hidden;
        items_[newer].hidden = item.hidden;
    }
    // Comes last, as the index compares keys in the store while it looks up the name. Callers move
    // `owned` out beforehand; otherwise the entry would be freed here.
    item = Item{std::string(), std::string(), nullptr, nullptr, kNoItem, true};
    ++takenCount_;
    orderedStale_ = true;
}

void TscScript::CloseGaps() {
    // Gaps at the end can go without renumbering, since no entry's number changes.
    while (!items_.empty() && items_.back().taken) {
        items_.pop_back();
        --takenCount_;
    }
    // Of ten places, five gaps are left alone and six are closed, so the cost of indexing anew is
    // spread over many removals.
    if (takenCount_ <= items_.size() - takenCount_) return;
    std::erase_if(items_, [](const Item& item) { return item.taken; });
    takenCount_ = 0;
    // Numbered anew: indexed again oldest first, each hiding the one before.
    newest_.Clear();
    for (ItemNumber number = 0; number < items_.size(); ++number) items_[number].hidden = newest_.Put(number);
}

void TscScript::Add(const std::string& name, std::unique_ptr<TObject> entry) { AddKeyed(AnsiUpperCase(name), name, std::move(entry)); }

void TscScript::AddUnowned(const std::string& name, TObject& entry) { Insert(AnsiUpperCase(name), name, &entry, nullptr); }

void TscScript::AddKeyed(std::string key, const std::string& name, std::unique_ptr<TObject> entry) {
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // the move could come first.
    TObject* raw = entry.get();
    Insert(std::move(key), name, raw, std::move(entry));
}

// Searches by the entry's address, not its name. The result is also nullptr for an entry the table
// listed but did not own, although it has been taken out.
std::unique_ptr<TObject> TscScript::Remove(const TObject* entry) {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return !item.taken && item.entry == entry; });
    if (found == items_.end()) return nullptr;
    std::unique_ptr<TObject> owned = std::move(found->owned);
    Erase(static_cast<ItemNumber>(found - items_.begin()));
    CloseGaps();
    return owned;
}

TscCustomVariable* TscScript::FindLocal(const std::string& name) const { return FindLocalKey(AnsiUpperCase(name)); }

TscCustomVariable* TscScript::FindLocalKey(const std::string& key) const {
    const ItemNumber found = newest_.Find(key);
    // A newest entry that is no variable gives nullptr, even if it hides an older variable;
    // FindKey then goes on to the parent.
    return found != kNoItem ? dynamic_cast<TscCustomVariable*>(items_[found].entry) : nullptr;
}

TscCustomVariable* TscScript::Find(const std::string& name) const { return FindKey(AnsiUpperCase(name)); }

TscCustomVariable* TscScript::FindKey(const std::string& key) const {
    for (const TscScript* script = this; script; script = script->Parent)
        if (TscCustomVariable* entry = script->FindLocalKey(key)) return entry;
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

void TscScript::FreeWhere(const std::vector<ItemNumber>& order,
                          const std::function<bool(const TObject&)>& condition) {
    for (ItemNumber at : order) {
        Item& item = items_[at];
        if (item.taken || !condition(*item.entry)) continue;
        std::unique_ptr<TObject> owned = std::move(item.owned);
        // Taken out before it is freed, so the table no longer lists the entry while its
        // destructor runs. An entry that is not owned is just taken out.
        Erase(at);
        owned.reset();
    }
    // Only after the loop: closing gaps earlier would make the numbers still to come in `order`
    // wrong.
    CloseGaps();
}

void TscScript::Clear() {
    // The program's statements refer to entries: they go first.
    ClearProgram();
    // The newest first, as the table is freed.
    FreeWhere(NumbersNewestFirst(), [](const TObject& entry) {
        const auto* variable = dynamic_cast<const TscCustomVariable*>(&entry);
        // Entries that are no variables carry no marker and stay, like those of the binding
        // modules.
        return variable && variable->OwnerMarker != kRTTIOwner;
    });
    compileTarget_.ErrorMessage.clear();
    compileTarget_.ErrorPosition.clear();
    compileTarget_.ErrorUnit.clear();
}

void TscScript::ClearItems(TscOwnerMarker owner) {
    ClearProgram();
    // From the last entry of the table sorted by name to the first.
    std::vector<ItemNumber> order = NumbersByName();
    // Reversed, this also puts the oldest entry of one name before the newer ones.
    std::reverse(order.begin(), order.end());
    FreeWhere(order, [owner](const TObject& entry) {
        const auto* variable = dynamic_cast<const TscCustomVariable*>(&entry);
        return variable && variable->OwnerMarker == owner;
    });
}

void TscScript::DetachRTTI() {
    if (!RTTIAttached) return;
    ClearProgram();
    FreeWhere(NumbersNewestFirst(), [](const TObject& entry) {
        const auto* variable = dynamic_cast<const TscCustomVariable*>(&entry);
        // Unlike in Clear, entries that are no variables go here together with the binding
        // modules' own.
        return !variable || variable->OwnerMarker == kRTTIOwner;
    });
    RTTIAttached = false;
}
