/*
 * Keeps the report outline as a tree of XML items, each with a text, a page and a top position. A
 * cursor, current_, marks the level being read or written: AddItem and EnterItem go down, LevelUp
 * and LevelRoot go back. Other methods correct the stored positions when content moves to the next
 * page or a page is dropped. The untyped pointers passed in are items of this same tree.
 */
#include "report/prepared/Outline.h"

#include "report/engine/CustomPreviewPages.h"
#include "ui/core/TypeInfo.h"

#include "report/xml/XmlItem.h"

#include <cstdlib>


namespace {

// Moves an item and everything below it one page on, adding corr to each top.
void Shift(TrpXMLItem& item, int corr) {
    item.SetProp("page", std::to_string(std::atoi(item.Prop("page").c_str()) + 1));
    item.SetProp("top", std::to_string(std::atoi(item.Prop("top").c_str()) + corr));
    for (int i = 0; i < item.Count(); ++i) Shift(*item.Items(i), corr);
}

// Counts the descendants at every depth, but not the item itself.
int CountBelow(const TrpXMLItem& item) {
    int count = item.Count();
    for (int i = 0; i < item.Count(); ++i) count += CountBelow(*item.Items(i));
    return count;
}

}  // namespace

const TClassInfo& TrpOutline::StaticClass() {
    static const TClassInfo info("TrpOutline", &TrpCustomOutline::StaticClass());
    return info;
}

TrpOutline::TrpOutline(TrpCustomPreviewPages* pages, TrpXMLItem* root)
    : TrpCustomOutline(pages), root_(root), current_(root) {}

void TrpOutline::SetRoot(TrpXMLItem* root) { root_ = current_ = root; }

int TrpOutline::ItemCount() { return current_->Count(); }

void TrpOutline::AddItem(const std::string& text, int top) {
    TrpXMLItem* item = current_->Add();
    item->Name = "item";
    item->SetProp("text", text);
    item->SetProp("page", std::to_string(PreviewPages()->CurrentPage()));
    item->SetProp("top", std::to_string(top));
    // The new item becomes the current level, so the next AddItem makes a child of it; call
    // LevelUp first to add a sibling.
    current_ = item;
}

void TrpOutline::EnterItem(int index) { current_ = current_->Items(index); }

void TrpOutline::LevelRoot() { current_ = root_; }

void TrpOutline::LevelUp() {
    // Stops at root_ even when that item has a parent in a larger document.
    if (current_ != root_ && current_->Parent()) current_ = current_->Parent();
}

void TrpOutline::ReadItem(int index, TrpOutlineItem& item) {
    const TrpXMLItem* element = current_->Items(index);
    item.Text = element->Prop("text");
    // A missing property leaves the caller's value in the field instead of turning it into 0.
    if (std::string page = element->Prop("page"); !page.empty()) item.Page = std::atoi(page.c_str());
    if (std::string top = element->Prop("top"); !top.empty()) item.Top = std::atoi(top.c_str());
}

void TrpOutline::OffsetFollowingItems(void* item, int top) {
    auto* element = static_cast<TrpXMLItem*>(item);
    if (!element || !element->Parent()) return;
    TrpXMLItem* parent = element->Parent();
    int next = parent->IndexOf(element) + 1;
    if (next >= parent->Count()) return;
    TrpXMLItem* sibling = parent->Items(next);
    // Only the next sibling and its subtree move. If it stood at 700 and top is 40, the correction
    // is -660, so its child at 720 lands at 60, both one page later.
    Shift(*sibling, top - std::atoi(sibling->Prop("top").c_str()));
}

void TrpOutline::OffsetFirstItem(void* parent, int top) {
    auto* element = static_cast<TrpXMLItem*>(parent);
    if (!element || element->Count() == 0) return;
    TrpXMLItem* first = element->Items(0);
    Shift(*first, top - std::atoi(first->Prop("top").c_str()));
}

void TrpOutline::ForgetPage(int page) {
    ForgetPageBelow(*root_, page);
    // The current item may be among those deleted, so the cursor returns to the root.
    current_ = root_;
}

void TrpOutline::ForgetPageBelow(TrpXMLItem& parent, int page) {
    // Runs backwards because deleting an item shortens the list; the indexes still to come stay
    // valid.
    for (int i = parent.Count() - 1; i >= 0; --i) {
        TrpXMLItem& item = *parent.Items(i);
        const int itemPage = std::atoi(item.Prop("page").c_str());
        // An item with children stays, as they may belong to other pages. It is tested before its
        // children are handled, so it also stays if they are all removed.
        if (itemPage == page && !item.Count()) {
            delete &item;
            continue;
        }
        // Pages after the dropped one move down by one: with page 2 gone, 3 becomes 2.
        if (itemPage > page) item.SetProp("page", std::to_string(itemPage - 1));
        ForgetPageBelow(item, page);
    }
}

// Gives the last child of the current level in the form OffsetFollowingItems accepts, or null when
// the level is empty.
void* TrpOutline::LastItemHere() { return current_->Count() ? current_->Items(current_->Count() - 1) : nullptr; }

int TrpOutline::TotalCount() const { return CountBelow(*root_); }
