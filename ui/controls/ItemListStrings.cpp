/*
 * Passes TStrings calls on to an item model held by reference, which must outlive this object.
 * Adding, inserting, deleting and clearing run the callback once the model has changed; setting an
 * object does not.
 */
#include "ui/controls/ItemListStrings.h"

void TItemListStrings::CheckIndex(int index, int last) const {
    if (index < 0 || index > last) IndexError(index);
}

void TItemListStrings::Changed() const {
    if (changed_) changed_();
}

std::string TItemListStrings::Strings(int index) const {
    CheckIndex(index, Count() - 1);
    return items_.Item(index);
}

TObject* TItemListStrings::Objects(int index) const {
    CheckIndex(index, Count() - 1);
    return items_.Object(index);
}

void TItemListStrings::SetObject(int index, TObject* object) {
    CheckIndex(index, Count() - 1);
    items_.SetObject(index, object);
}

void TItemListStrings::Insert(int index, const std::string& value) {
    // Count() itself is accepted here, since inserting at that index appends.
    CheckIndex(index, Count());
    items_.Insert(index, value);
    Changed();
}

void TItemListStrings::Delete(int index) {
    CheckIndex(index, Count() - 1);
    items_.Delete(index);
    Changed();
}

void TItemListStrings::Clear() {
    items_.Clear();
    Changed();
}

int TItemListStrings::Add(const std::string& value) {
    const int index = items_.Add(value);
    Changed();
    return index;
}
