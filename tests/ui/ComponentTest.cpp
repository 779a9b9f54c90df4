#include "ui/core/Component.h"

#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what it is told, and forgets a watched component when it goes.
class Watcher : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* watched = nullptr;
    std::vector<std::string> log;

    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        log.push_back((operation == TOperation::opInsert ? "insert " : "remove ") + component->Name());
        if (operation == TOperation::opRemove && component == watched) watched = nullptr;
    }
};

TComponent* Named(TComponent* owner, const std::string& name) {
    auto* c = new TComponent(owner);
    c->SetName(name);
    return c;
}

}  // namespace

TEST(Component, OwnerFreesOwnedComponentsAndTellsTheRest) {
    int freed = 0;
    struct Counted : TComponent {
        Counted(TComponent* owner, int& freed) : TComponent(owner), freed(freed) {}
        ~Counted() override { ++freed; }
        int& freed;
    };
    {
        TComponent owner(nullptr);
        auto* a = new Counted(&owner, freed);
        new Counted(a, freed);  // owned by a, freed with it
        new Counted(&owner, freed);
        EXPECT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(a->Owner(), &owner);
        EXPECT_EQ(a->ComponentIndex(), 0);
        delete a;  // leaves its owner's list
        EXPECT_EQ(freed, 2);
        EXPECT_EQ(owner.ComponentCount(), 1);
    }
    EXPECT_EQ(freed, 3);
}

TEST(Component, SiblingsHearOfInsertAndRemove) {
    TComponent owner(nullptr);
    auto* watcher = new Watcher(&owner);
    watcher->SetName("W");
    auto* b = new TComponent(&owner);
    // Told before it is named; the watcher itself was still being made when
    // its own insertion was told, so it only hears of B.
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"insert "}));
    b->SetName("B");
    delete b;
    EXPECT_EQ(watcher->log.back(), "remove B");
}

TEST(Component, FreeNotificationReachesComponentsOfOtherOwners) {
    TComponent formA(nullptr), formB(nullptr);
    auto* watcher = new Watcher(&formA);
    TComponent* target = Named(&formB, "Target");
    watcher->watched = target;
    target->FreeNotification(watcher);
    delete target;
    EXPECT_EQ(watcher->watched, nullptr);

    // After RemoveFreeNotification nothing more is told.
    TComponent* other = Named(&formB, "Other");
    other->FreeNotification(watcher);
    other->RemoveFreeNotification(watcher);
    watcher->log.clear();
    delete other;
    EXPECT_TRUE(watcher->log.empty());
}

TEST(Component, LinksToOneWatcherOfManyCountOnceFromEitherSide) {
    TComponent formA(nullptr), formB(nullptr);
    auto* watcher = new Watcher(&formA);
    watcher->SetName("W");
    std::vector<Watcher*> watched;
    for (int i = 0; i < 6; ++i) {
        watched.push_back(new Watcher(&formB));
        watched.back()->SetName("T" + std::to_string(i));
    }
    // Linked from either side, some twice; unlinked from either side, some twice.
    for (int i = 0; i < 6; ++i) {
        if (i % 2) watcher->FreeNotification(watched[i]);
        else watched[i]->FreeNotification(watcher);
    }
    watched[1]->FreeNotification(watcher);
    watcher->FreeNotification(watched[2]);
    watcher->RemoveFreeNotification(watched[3]);
    watched[4]->RemoveFreeNotification(watcher);
    watched[4]->RemoveFreeNotification(watcher);
    watcher->log.clear();
    // Freed out of the order they were linked in: each still linked is told of once.
    for (int i : {2, 0, 3, 4, 1}) delete watched[i];
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"remove T2", "remove T0", "remove T1"}));
    watched[5]->log.clear();
    delete watcher;
    EXPECT_EQ(watched[5]->log, (std::vector<std::string>{"remove W"}));
}

TEST(Component, WatcherFreedFirstIsForgottenByTheWatched) {
    TComponent formA(nullptr), formB(nullptr);
    auto* gone = new Watcher(&formA);
    auto* stays = new Watcher(&formA);
    TComponent* target = Named(&formB, "Target");
    stays->watched = target;
    target->FreeNotification(gone);
    target->FreeNotification(stays);
    delete gone;
    delete target;  // tells only the watcher that is still there
    EXPECT_EQ(stays->watched, nullptr);
}

TEST(Component, FreeingTheOwnerTellsTheOtherOwnedComponentsOfOneThatWasWatched) {
    TComponent elsewhere(nullptr);
    auto* outside = new Watcher(&elsewhere);
    Watcher* sibling = nullptr;
    std::vector<std::string> heard;
    {
        TComponent owner(nullptr);
        struct Recording : Watcher {
            using Watcher::Watcher;
            std::vector<std::string>* out = nullptr;
            ~Recording() override { *out = log; }
        };
        auto* recording = new Recording(&owner);
        recording->out = &heard;
        sibling = recording;
        TComponent* target = Named(&owner, "Target");  // made last, so freed first
        sibling->watched = target;
        target->FreeNotification(outside);  // someone else watches it
        sibling->log.clear();
    }
    // The sibling heard of the target's going while the owner freed them both.
    EXPECT_EQ(heard, (std::vector<std::string>{"remove Target"}));
}

// Plain components are not told of their siblings; one that owns others
// must still pass notices on, whether it owned them before its first notice
// or came to own them after.
TEST(Component, PlainComponentsOwningOthersPassNoticesOn) {
    for (bool ownsBeforeFirstNotice : {true, false}) {
        TComponent owner(nullptr);
        auto* holder = new TComponent(&owner);
        if (!ownsBeforeFirstNotice) Named(&owner, "Early");
        auto* watcher = new Watcher(holder);
        watcher->log.clear();
        TComponent* late = Named(&owner, "Late");
        delete late;
        EXPECT_EQ(watcher->log, (std::vector<std::string>{"insert ", "remove Late"})) << ownsBeforeFirstNotice;
    }
}

// A removal drops the free-notification links of the owner's other
// components with the removed one, those not told of it as well.
TEST(Component, RemovalDropsPlainSiblingsLinksWithTheRemoved) {
    TComponent owner(nullptr), elsewhere(nullptr);
    TComponent* plain = Named(&owner, "Plain");
    auto* moved = new Watcher(&owner);
    moved->SetName("Moved");
    plain->FreeNotification(moved);
    elsewhere.InsertComponent(moved);
    moved->log.clear();
    delete plain;
    EXPECT_TRUE(moved->log.empty());
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    TComponent* a = Named(&owner, "Button1");
    EXPECT_EQ(owner.FindComponent("BUTTON1"), a);
    EXPECT_EQ(owner.FindComponent("Button2"), nullptr);
    auto* second = new TComponent(&owner);
    EXPECT_THROW(second->SetName("button1"), EComponentError);
    EXPECT_EQ(second->Name(), "");
    for (const char* bad : {"1st", "a b", "a-b", "Кнопка"}) EXPECT_THROW(a->SetName(bad), EComponentError) << bad;
    a->SetName("BUTTON1");  // its own name in another case
    EXPECT_EQ(a->Name(), "BUTTON1");
    a->SetName("");
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    TComponent* b = Named(&owner, "_x9");
    EXPECT_EQ(owner.FindComponent("_X9"), b);
}

// Finding by name must follow renames, moves to another owner and freeing,
// and keep the order components were inserted in.
TEST(Component, FindComponentFollowsRenamesMovesAndFreeing) {
    TComponent owner(nullptr);
    TComponent other(nullptr);
    TComponent* a = Named(&owner, "Memo1");
    TComponent* b = Named(&owner, "Memo2");
    TComponent* c = Named(&owner, "Memo3");
    a->SetName("Title");
    EXPECT_EQ(owner.FindComponent("memo1"), nullptr);
    EXPECT_EQ(owner.FindComponent("TITLE"), a);
    b->SetName("MEMO2");
    EXPECT_EQ(owner.FindComponent("Memo2"), b);
    // The freed name may be taken again, the taken one may not.
    TComponent* d = Named(&owner, "Memo1");
    EXPECT_THROW(d->SetName("title"), EComponentError);
    EXPECT_EQ(owner.FindComponent("Title"), a);
    other.InsertComponent(c);
    EXPECT_EQ(owner.FindComponent("Memo3"), nullptr);
    EXPECT_EQ(other.FindComponent("memo3"), c);
    // A component of the same name cannot come in from another owner.
    TComponent* clash = Named(&other, "Title");
    EXPECT_THROW(owner.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &other);
    EXPECT_EQ(other.FindComponent("Title"), clash);
    delete d;
    EXPECT_EQ(owner.FindComponent("Memo1"), nullptr);
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), b);
    Named(&owner, "Memo3");
    EXPECT_EQ(owner.Components(2), owner.FindComponent("MEMO3"));
}

TEST(Component, ComponentIndexMovesWithinTheOwner) {
    TComponent owner(nullptr);
    TComponent* a = Named(&owner, "A");
    TComponent* b = Named(&owner, "B");
    TComponent* c = Named(&owner, "C");
    c->SetComponentIndex(0);
    EXPECT_EQ(owner.Components(0), c);
    EXPECT_EQ(owner.Components(1), a);
    EXPECT_EQ(owner.Components(2), b);
    EXPECT_THROW(owner.Components(3), EListError);
}

TEST(Component, DestroyingMarksOwnedComponents) {
    TComponent owner(nullptr);
    TComponent* a = Named(&owner, "A");
    owner.Destroying();
    EXPECT_TRUE(a->IsDestroying());
}
