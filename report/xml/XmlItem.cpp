/*
 * Builds a tree whose parents own their children through raw pointers, and edits attributes
 * directly inside the raw text of the start tag. A link has two ends, the child's parent_ and a
 * slot in the parent's items_, and the methods here change both together. Prop and SetProp search
 * Text through FindAttribute on each call, so nothing needs refreshing when Text is assigned from
 * outside.
 */
#include "report/xml/XmlItem.h"

#include "report/xml/XmlText.h"
#include "ui/core/EraseFromBack.h"
#include "ui/core/TextCase.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

TrpXMLItem::~TrpXMLItem() {
    Clear();
    Detach();
}

void TrpXMLItem::Clear() {
    while (!items_.empty()) delete items_.back();  // each child leaves the list itself
    if (Unloadable) Loaded = false;
}

TrpXMLItem* TrpXMLItem::Add() {
    auto* item = new TrpXMLItem();
    item->parent_ = this;
    items_.push_back(item);
    return item;
}

void TrpXMLItem::Detach() {
    if (!parent_) return;
    // Clear frees the children last first.
    EraseFromBack(parent_->items_, this);
    parent_ = nullptr;
}

// Climbs from this element to the root, so the cost is the depth of the tree and not its size.
bool TrpXMLItem::IsWithin(const TrpXMLItem* item) const {
    for (const TrpXMLItem* element = this; element; element = element->parent_)
        if (element == item) return true;
    return false;
}

void TrpXMLItem::AddItem(TrpXMLItem* item) {
    if (IsWithin(item)) return;
    item->Detach();
    item->parent_ = this;
    items_.push_back(item);
}

void TrpXMLItem::InsertItem(int index, TrpXMLItem* item) {
    if (IsWithin(item)) return;
    AddItem(item);
    // AddItem has detached the item and set its parent, so just the slot moves. The index counts
    // the children without the item: moving A to 2 in A, B, C leaves B, C and then gives B, C, A.
    items_.pop_back();
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
}

int TrpXMLItem::Find(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(items_[i]->Name, name)) return i;
    return -1;
}

TrpXMLItem* TrpXMLItem::FindItem(std::string_view name) {
    int index = Find(name);
    if (index >= 0) return items_[index];
    TrpXMLItem* item = Add();
    item->Name = name;
    return item;
}

int TrpXMLItem::IndexOf(const TrpXMLItem* item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// The leading blank in the key keeps `Name` from matching inside `FileName="`. In `a="1" b="2"`
// the search for b returns 6, which is where the name itself starts in Text.
std::size_t TrpXMLItem::FindAttribute(std::string_view name) const {
    // A blank put in front so the first attribute is found like the others.
    std::string text = " " + Text;
    std::string key = " " + std::string(name) + "=\"";
    for (std::size_t at = 0; at + key.size() <= text.size(); ++at)
        if (SameAscii(std::string_view(text).substr(at, key.size()), key)) return at;  // = start in Text - 1
    return std::string::npos;
}

std::string TrpXMLItem::Prop(std::string_view name) const {
    std::size_t at = FindAttribute(name);
    if (at == std::string::npos) return {};
    std::size_t valueStart = at + name.size() + 2;  // in Text: past the name, '=' and '"'
    std::size_t valueEnd = Text.find('"', valueStart);
    if (valueEnd == std::string::npos) valueEnd = Text.size();
    return UnescapeAttrText(std::string_view(Text).substr(valueStart, valueEnd - valueStart));
}

void TrpXMLItem::SetProp(std::string_view name, std::string_view value) {
    // Escaping turns a quote in the value into a reference, so the next raw quote after the
    // value's start is its end.
    std::string attribute = std::string(name) + "=\"" + EscapeAttrText(value) + "\"";
    std::size_t at = FindAttribute(name);
    if (at != std::string::npos) {
        std::size_t valueStart = at + name.size() + 2;
        std::size_t valueEnd = Text.find('"', valueStart);
        std::size_t end = valueEnd == std::string::npos ? Text.size() : valueEnd + 1;
        Text.replace(at, end - at, attribute);
        return;
    }
    // FindAttribute needs a blank before the name, so one must separate the new attribute from the
    // last.
    if (!Text.empty() && Text.back() != ' ') Text += ' ';
    Text += attribute;
}
