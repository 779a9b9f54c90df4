// A list item's sub-item images: -1 for a new text, and kept beside their
// texts as texts come and go or change places.

#include "ui/controls/ListViewItems.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each text with its image, "text:image".
std::vector<std::string> Pairs(const TListItem& item) {
    // The images are read through the item's own SubItemImages by text index, so an image that did
    // not move along with its text shows up beside the wrong letter.
    std::vector<std::string> pairs;
    for (int i = 0; i < item.SubItems().Count(); ++i)
        pairs.push_back(item.SubItems().Strings(i) + ":" + std::to_string(item.SubItemImages(i)));
    return pairs;
}

// Each case starts from a fresh item holding a:0, b:1, c:2, makes one change through the text list
// alone and compares all the pairs.
TEST(ListSubItems, ImagesFollowTheirTextsThroughEveryChange) {
    const struct {
        const char* name;
        std::function<void(TListSubItems&)> change;
        std::vector<std::string> expected;
    } cases[] = {
        {"added", [](TListSubItems& s) { s.Add("d"); }, {"a:0", "b:1", "c:2", "d:-1"}},
        {"inserted", [](TListSubItems& s) { s.Insert(1, "x"); }, {"a:0", "x:-1", "b:1", "c:2"}},
        {"deleted", [](TListSubItems& s) { s.Delete(0); }, {"b:1", "c:2"}},
        {"exchanged", [](TListSubItems& s) { s.Exchange(0, 2); }, {"c:2", "b:1", "a:0"}},
        {"moved", [](TListSubItems& s) { s.Move(0, 2); }, {"b:1", "c:2", "a:0"}},
        {"cleared and refilled", [](TListSubItems& s) { s.SetCommaText("p,q"); }, {"p:-1", "q:-1"}},
        {"a duplicate a sorted list ignores",
         [](TListSubItems& s) {
             // The texts are in order already, so sorting moves nothing; the second "b" must then
             // add neither a text nor a stray -1 image.
             s.SetSorted(true);
             s.Add("b");
         },
         {"a:0", "b:1", "c:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TListItems items;
        TListItem* item = items.Add();
        for (const char* text : {"a", "b", "c"}) item->SubItems().Add(text);
        // Each image equals its text's starting index, so after a change the number tells where
        // the text came from: Move(0, 2) gives b:1, c:2, a:0.
        for (int i = 0; i < 3; ++i) item->SetSubItemImages(i, i);
        c.change(item->SubItems());
        EXPECT_EQ(Pairs(*item), c.expected);
    }
}

TEST(ListSubItems, AnImageOutsideTheTextsIsAnError) {
    TListItems items;
    TListItem* item = items.Add();
    item->SubItems().Add("a");
    int changes = 0;
    items.OnChange = [&] { ++changes; };
    // With one text the valid index is 0, so -1 and 1 are the nearest ones outside on either side.
    for (const int index : {-1, 1}) {
        EXPECT_THROW(item->SubItemImages(index), EStringListError) << index;
        EXPECT_THROW(item->SetSubItemImages(index, 0), EStringListError) << index;
    }
    item->SetSubItemImages(0, 4);
    EXPECT_EQ(item->SubItemImages(0), 4);
    // OnChange was set after the text was added and the refused calls must not report, so the one
    // valid set accounts for the whole count.
    EXPECT_EQ(changes, 1) << "the view is told to repaint";
}

}  // namespace
