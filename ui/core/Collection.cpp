/*
 * Keeps items and their collection linked from both sides. Attaching and detaching go through
 * SetCollection, which calls InsertItem and RemoveItem, so constructing an item with a collection
 * adds it and deleting it takes it out of the list. Notices reach the virtual Update only while
 * updateCount_ is zero; nested updates end in a single notice for all items when the outermost one
 * closes.
 */
#include "ui/core/Collection.h"

#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>

const TClassInfo& TCollectionItem::StaticClass() {
    static const TClassInfo info = [] {
        TClassInfo c("TCollectionItem", &TPersistent::StaticClass());
        c.SetConstructor([](TObject* owner) -> TPersistent* {
            return new TCollectionItem(dynamic_cast<TCollection*>(owner));
        });
        return c;
    }();
    return info;
}

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == collection_) return;
    // Leaving comes first: RemoveItem clears collection_, so in the other order it would wipe the
    // link InsertItem has just set. The item also gets a new id from the collection it joins.
    if (collection_) collection_->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    int current = Index();
    if (current < 0 || index == current) return;
    auto& items = collection_->items_;
    // An index out of range goes to the nearest end. The limit is the size minus one because the
    // item is erased before it is put back: with three items, 9 becomes 2, the end of the two that
    // remain.
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

std::string TCollectionItem::GetNamePath() const {
    if (!collection_) return ClassName();
    return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

const TClassInfo& TCollection::StaticClass() {
    static const TClassInfo info("TCollection", &TPersistent::StaticClass());
    return info;
}

TCollection::TCollection(const TClassInfo& itemClass, TPersistent* owner) : itemClass_(itemClass), owner_(owner) {
    // Checked once here, so that Add can cast what the class creates to TCollectionItem without a
    // test.
    if (!itemClass.InheritsFrom(TCollectionItem::StaticClass()) || !itemClass.CanCreate())
        throw EInvalidOperation("Class " + itemClass.Name() + " cannot be a collection item");
}

TCollection::~TCollection() {
    // Keeps Update from being called during destruction: Clear raises the count to 2 and brings it
    // back to 1, never to zero.
    updateCount_ = 1;
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    // The item's constructor inserts it before its own parts are made: the
    // change is told once it is whole.
    UpdateScope update(*this);
    return static_cast<TCollectionItem*>(itemClass_.Create(this));
}

TCollectionItem* TCollection::Insert(int index) {
    UpdateScope update(*this);
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index) { delete Items(index); }

void TCollection::Clear() {
    if (items_.empty()) return;
    // Each delete runs the item's destructor, which removes it from items_ and so moves the loop
    // on. The update around it turns the removals into one notice.
    BeginUpdate();
    while (!items_.empty()) delete items_.back();
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TCollection::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this) return;  // clearing first would leave nothing to copy
    UpdateScope update(*this);
    Clear();
    for (TCollectionItem* item : other->items_) Add()->Assign(item);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* item) {
    items_.push_back(item);
    item->collection_ = this;
    // The counter only goes up, even across Clear, so the id of a deleted item never finds a later
    // one.
    item->id_ = nextId_++;
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    std::erase(items_, item);
    item->collection_ = nullptr;
    Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0) Update(nullptr);
}
