/*
 * Checks how TCollection orders, numbers, copies and frees its items and when it reports changes,
 * and how TList keeps raw pointers in order. TCountingCollection counts the calls to Update, and
 * TNamedItem carries a text by which copied items can be told apart.
 */
#include "ui/core/Collection.h"
#include "ui/core/List.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"

#include <gtest/gtest.h>

namespace {

class TNamedItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    std::string Text;
    void Assign(const TPersistent* source) override {
        // A source that is not a TNamedItem goes to the base class, which refuses the copy with
        // EConvertError; the test of a failing Assign relies on that.
        if (auto* item = dynamic_cast<const TNamedItem*>(source)) Text = item->Text;
        else TCollectionItem::Assign(source);
    }
};

const TClassInfo& TNamedItem::StaticClass() {
    // Built once, on the first call, and linked to the base class's information.
    static const TClassInfo info = TPublished<TNamedItem>("TNamedItem", TCollectionItem::StaticClass()).Build();
    return info;
}

class TCountingCollection : public TCollection {
public:
    // The class passed here decides what Add and Insert create, which is what makes the
    // static_casts to TNamedItem valid.
    TCountingCollection() : TCollection(TNamedItem::StaticClass()) {}
    int updates = 0;

protected:
    void Update(TCollectionItem*) override { ++updates; }
};

// Use only with a collection whose item class is TNamedItem, since the cast is unchecked.
TNamedItem* CollectionAdd(TCollection& c, const std::string& text) {
    auto* item = static_cast<TNamedItem*>(c.Add());
    item->Text = text;
    return item;
}

}  // namespace

TEST(Collection, ItemsKnowTheirIndexAndKeepTheirId) {
    TCountingCollection c;
    TNamedItem* a = CollectionAdd(c, "a");
    TNamedItem* b = CollectionAdd(c, "b");
    TNamedItem* d = CollectionAdd(c, "d");
    EXPECT_EQ(c.updates, 3);
    // The order becomes d, a, b, so b moves from index 1 to 2.
    d->SetIndex(0);
    EXPECT_EQ(c.Items(0), d);
    EXPECT_EQ(b->Index(), 2);
    int idOfA = a->ID();
    delete a;  // an item freed on its own leaves the collection
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.FindItemID(idOfA), nullptr);
    // The ids 0, 1 and 2 went to a, b and d. Although a is gone, the new item gets 3.
    EXPECT_EQ(CollectionAdd(c, "e")->ID(), 3);  // ids are never reused
    auto* inserted = static_cast<TNamedItem*>(c.Insert(0));
    EXPECT_EQ(c.Items(0), inserted);
    EXPECT_THROW(c.Items(9), EListError);
}

TEST(Collection, UpdatesWaitForTheEndOfAnUpdateBlockAndAssignCopies) {
    TCountingCollection c;
    c.BeginUpdate();
    CollectionAdd(c, "x");
    CollectionAdd(c, "y");
    EXPECT_EQ(c.updates, 0);
    c.EndUpdate();
    EXPECT_EQ(c.updates, 1);

    TCountingCollection copy;
    CollectionAdd(copy, "old");
    copy.Assign(&c);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(static_cast<TNamedItem*>(copy.Items(1))->Text, "y");
    // The class given must be an item class; a collection's own class is refused in the
    // constructor.
    EXPECT_THROW(TCollection{TCollection::StaticClass()}, EInvalidOperation);
}

TEST(Collection, AssignedToItselfItKeepsItsItems) {
    TCountingCollection c;
    CollectionAdd(c, "x");
    CollectionAdd(c, "y");
    c.Assign(&c);
    ASSERT_EQ(c.Count(), 2) << "a copy onto itself must not clear what it copies from";
    EXPECT_EQ(static_cast<TNamedItem*>(c.Items(0))->Text, "x");
    EXPECT_EQ(static_cast<TNamedItem*>(c.Items(1))->Text, "y");
}

TEST(Collection, AnAssignThatFailsHalfwayStillEndsItsUpdate) {
    TCollection foreign(TCollectionItem::StaticClass());
    foreign.Add();
    TCountingCollection c;
    CollectionAdd(c, "kept until the copy");
    c.updates = 0;
    EXPECT_THROW(c.Assign(&foreign), EConvertError) << "a plain item cannot be copied into a named one";
    // An update block left open by the exception would hold back every later Update, as the add
    // below would show.
    EXPECT_EQ(c.UpdateCount(), 0);
    int before = c.updates;
    CollectionAdd(c, "after");
    EXPECT_EQ(c.updates, before + 1) << "changes are told again";
}

TEST(List, IndexErrorsAndOrderOperations) {
    int a = 1, b = 2, c = 3;
    TList list;
    list.Add(&a);
    list.Add(nullptr);
    list.Add(&b);
    // The list is now c, a, null, b. Pack drops the null, and Move(0, 2) then gives a, b, c.
    list.Insert(0, &c);
    EXPECT_EQ(list.IndexOf(&b), 3);
    list.Pack();
    EXPECT_EQ(list.Count(), 3);
    list.Move(0, 2);
    EXPECT_EQ(list.Last(), &c);
    list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
    EXPECT_EQ(list.First(), &a);
    // Remove answers the index the item had, leaving a and c; Extract of the missing b answers
    // null instead of throwing.
    EXPECT_EQ(list.Remove(&b), 1);
    EXPECT_EQ(list.Extract(&b), nullptr);
    EXPECT_THROW(list.Items(2), EListError);
    EXPECT_THROW(list.Insert(5, &a), EListError);
}
