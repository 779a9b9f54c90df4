/*
 * Keeps a tree of named items in which a parent owns its children and each child points back to
 * its parent. Adding, detaching and clearing keep the two links in step, which the destructor
 * relies on. Attributes are not split into fields: they stay in one text that is searched and
 * edited on every access, with values encoded on writing and decoded on reading.
 */
#include "script/xml/XMLItem.h"

#include "common/TreeRing.h"
#include "script/xml/XMLText.h"
#include "ui/core/Exceptions.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>

const TClassInfo& TscXMLItem::StaticClass() {
    static const TClassInfo info("TscXMLItem", &TObject::StaticClass());
    return info;
}

namespace {

// Attribute names are ASCII; upper-casing only ASCII letters keeps every
// byte where it was, so offsets found in the copy hold in the text.
std::string AsciiUpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

struct AttributeSpan {
    std::size_t nameStart = std::string::npos;  // in the attribute text
    std::size_t valueStart = 0;
    std::size_t valueEnd = 0;  // the closing quote, or the text's end
};

// Searches " NAME=\"" in a blank followed by the upper-cased text, so only
// whole attribute names at an attribute's start match.
AttributeSpan FindAttribute(const std::string& text, std::string_view name) {
    const std::string haystack = " " + AsciiUpperCase(text);
    const std::string needle = " " + AsciiUpperCase(name) + "=\"";
    AttributeSpan span;
    const std::size_t at = haystack.find(needle);
    if (at == std::string::npos) return span;
    // Offsets into the haystack are offsets into the text plus one.
    span.nameStart = at;
    // The needle's leading blank is not in the text, hence the minus one. For Id="7" the match is
    // at 0 and the needle has 5 characters, so the value starts at 4, on the 7.
    span.valueStart = at + needle.size() - 1;
    const std::size_t close = text.find('"', span.valueStart);
    span.valueEnd = close == std::string::npos ? text.size() : close;
    return span;
}

}  // namespace

TscXMLItem::~TscXMLItem() {
    Clear();
    // Leaves the parent's list, so that the parent does not delete this item a second time.
    if (parent_ != nullptr) parent_->Detach(this);
}

TscXMLItem* TscXMLItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return children_[static_cast<std::size_t>(index)];
}

TscXMLItem* TscXMLItem::Add() {
    auto* item = new TscXMLItem();
    AddItem(item);
    return item;
}

void TscXMLItem::AddItem(TscXMLItem* item) {
    if (WouldMakeRing(*item, this))
        throw EInvalidOperation("Элемент нельзя вложить в него самого или в его вложенный элемент");
    // Comes before the push, so an item added again to its own parent moves to the end instead of
    // appearing twice.
    if (item->parent_ != nullptr) item->parent_->Detach(item);
    children_.push_back(item);
    item->parent_ = this;
}

void TscXMLItem::InsertItem(int index, TscXMLItem* item) {
    AddItem(item);
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // AddItem has put the item last; the rotation brings it to index and shifts the others right.
    // Inserting X at 1 into A, B, C turns A, B, C, X into A, X, B, C.
    std::rotate(children_.begin() + index, children_.end() - 1, children_.end());
}

int TscXMLItem::Find(std::string_view name) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (AnsiSameText(children_[i]->name_, name)) return static_cast<int>(i);
    return -1;
}

// The first child of that name, compared without case; a missing one is created at the end.
TscXMLItem* TscXMLItem::FindItem(std::string_view name) {
    const int index = Find(name);
    if (index >= 0) return children_[static_cast<std::size_t>(index)];
    TscXMLItem* item = Add();
    item->name_ = std::string(name);
    return item;
}

TscXMLItem* TscXMLItem::Root() {
    TscXMLItem* item = this;
    while (item->parent_ != nullptr) item = item->parent_;
    return item;
}

std::string TscXMLItem::Prop(std::string_view name) const {
    const AttributeSpan span = FindAttribute(text_, name);
    if (span.nameStart == std::string::npos) return {};
    return DecodeXMLText(std::string_view(text_).substr(span.valueStart, span.valueEnd - span.valueStart));
}

void TscXMLItem::SetProp(std::string_view name, std::string_view value) {
    const std::string attribute = std::string(name) + "=\"" + EncodeXMLText(value) + "\"";
    const AttributeSpan span = FindAttribute(text_, name);
    if (span.nameStart != std::string::npos) {
        // The closing quote is replaced too; the minimum covers a value that runs to the text's
        // end without one.
        const std::size_t end = std::min(span.valueEnd + 1, text_.size());
        text_.replace(span.nameStart, end - span.nameStart, attribute);
        return;
    }
    // FindAttribute matches a name only after a blank or at the text's start, so the separator is
    // needed to find the attribute again.
    if (!text_.empty() && text_.back() != ' ') text_ += ' ';
    text_ += attribute;
}

void TscXMLItem::CopyFrom(const TscXMLItem* item) {
    Clear();
    // A null source just drops the children; name, text and data stay.
    if (item == nullptr) return;
    name_ = item->name_;
    text_ = item->text_;
    data_ = item->data_;
    for (const TscXMLItem* child : item->children_) Add()->CopyFrom(child);
}

void TscXMLItem::Clear() {
    std::vector<TscXMLItem*> children;
    // The list is emptied first and each parent link cut, so a child's destructor does not call
    // back into Detach during the loop.
    children.swap(children_);
    for (TscXMLItem* child : children) {
        child->parent_ = nullptr;
        delete child;
    }
}

// Only unlinks: the child is not deleted and passes to the caller.
void TscXMLItem::Detach(TscXMLItem* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}
