/*
 * Checks how actions pass changes to their clients, how they run, and how both sides let go when
 * one is freed. A client joins an action through its link; from then on each changed property
 * calls the link's OnChange, and executing the link runs OnUpdate and then, if the action is still
 * enabled, OnExecute. Links, lists, images and running components are freed in different orders,
 * and the surviving side must then hold null or a smaller count. The last test applies an action
 * to labels and checks which of their own values are kept.
 */
#include "ControlFixture.h"

#include "ui/actions/ActionLink.h"
#include "ui/actions/ActionList.h"
#include "ui/actions/ControlAction.h"
#include "ui/actions/CustomAction.h"

#include "ui/controls/Label.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/ImageList.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// A client that counts the changes its link hears.
struct TCountingClient {
    // Declared before the link, which takes its address; the link is therefore destroyed first and
    // its component outlives it.
    TComponent owner{nullptr};
    TActionLink link{&owner};
    std::vector<TObject*> senders;
    TCountingClient() {
        // The handler holds the client's address, so a client must stay where it was built. The
        // tests keep it as a local or behind a unique_ptr and never copy it.
        link.OnChange = [this](TObject* sender) { senders.push_back(sender); };
    }
};

TEST(ActionTest, EveryChangedPropertyReachesTheLinkedClientsOnceAndAnUnchangedOneNot) {
    TAction action(nullptr);
    TCountingClient first, second;
    first.link.SetAction(&action);
    second.link.SetAction(&action);
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"caption", [&] { action.SetCaption("Пуск"); }},   {"checked", [&] { action.SetChecked(true); }},
        {"enabled", [&] { action.SetEnabled(false); }},    {"hint", [&] { action.SetHint("Запуск"); }},
        {"image", [&] { action.SetImageIndex(3); }},       {"visible", [&] { action.SetVisible(false); }},
    };
    // Each change is applied twice with the same value: the first must reach both clients, the
    // second neither. Every value differs from that of a new action, or the first call would be
    // silent too.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Drops what the previous property sent, so the counts below belong to this change alone.
        first.senders.clear();
        second.senders.clear();
        c.apply();
        ASSERT_EQ(first.senders.size(), 1u);
        EXPECT_EQ(first.senders[0], &action);
        EXPECT_EQ(second.senders.size(), 1u);
        c.apply();  // the same value again
        EXPECT_EQ(first.senders.size(), 1u);
    }
}

TEST(ActionTest, AClientFreedFirstIsNoLongerToldAndAnActionFreedFirstLeavesItsLinksEmpty) {
    auto action = std::make_unique<TAction>(nullptr);
    auto gone = std::make_unique<TCountingClient>();
    TCountingClient stays;
    gone->link.SetAction(action.get());
    stays.link.SetAction(action.get());
    ASSERT_EQ(action->ClientCount(), 2);
    // Destroying the client destroys its link, which must take itself off the action's list: the
    // count goes from 2 to 1.
    gone.reset();
    EXPECT_EQ(action->ClientCount(), 1);
    action->SetCaption("Стоп");  // would reach the freed client if it were still listed
    EXPECT_EQ(stays.senders.size(), 1u);
    // Now the other way round: the action goes first and has to clear the pointer in the link that
    // remains. Executing an empty link returns false.
    action.reset();
    EXPECT_EQ(stays.link.Action(), nullptr);
    EXPECT_FALSE(stays.link.Execute());
}

TEST(ActionTest, AClientThatUnlinksAnotherDuringAChangeLeavesThatOneUntold) {
    TAction action(nullptr);
    TCountingClient first, second;
    first.link.SetAction(&action);
    second.link.SetAction(&action);
    // Replaces the counting handler of the first client, which is told before the second. The
    // action's list thus shrinks while the action is still going through it, and the entry just
    // removed must not be called.
    first.link.OnChange = [&](TObject*) { second.link.SetAction(nullptr); };
    action.SetCaption("Сброс");
    EXPECT_TRUE(second.senders.empty());
    EXPECT_EQ(action.ClientCount(), 1);
}

TEST(ActionTest, ExecutingUpdatesFirstAndRunsOnlyAnEnabledActionWithItsComponentMeanwhile) {
    TAction action(nullptr);
    TComponent button(nullptr);
    TActionLink link(&button);
    link.SetAction(&action);
    std::vector<std::string> calls;
    TComponent* runBy = nullptr;
    action.OnUpdate = [&](TObject*) { calls.push_back("update"); };
    action.OnExecute = [&](TObject*) {
        calls.push_back("execute");
        // Recorded from inside the handler, because the action knows its component only during the
        // run and is back to null afterwards.
        runBy = action.ActionComponent();
    };
    EXPECT_TRUE(link.Execute(&button));
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "execute"}));
    EXPECT_EQ(runBy, &button);
    EXPECT_EQ(action.ActionComponent(), nullptr);

    calls.clear();
    // Here the update handler itself disables the action. As the update comes before the check,
    // the same call already sees it and OnExecute is not reached.
    action.OnUpdate = [&](TObject*) {
        calls.push_back("update");
        action.SetEnabled(false);
    };
    EXPECT_FALSE(link.Execute(&button));
    EXPECT_EQ(calls, (std::vector<std::string>{"update"}));
}

TEST(ActionTest, AnActionFreedByItsOwnHandlerEndsItsRunSafely) {
    // Created with plain new, since the handler deletes it; an owning pointer here would free it
    // twice.
    auto* action = new TAction(nullptr);
    TComponent button(nullptr);
    TActionLink link(&button);
    link.SetAction(action);
    // After this handler returns, the action no longer exists, so the run must not touch it again.
    // The link still reports that the action was run and has lost its pointer.
    action->OnExecute = [action](TObject*) { delete action; };
    EXPECT_TRUE(link.Execute(&button));
    EXPECT_EQ(link.Action(), nullptr);
}

TEST(ActionTest, AComponentThatRanTheActionAndIsFreedMeanwhileIsForgotten) {
    TAction action(nullptr);
    auto runner = std::make_unique<TComponent>(nullptr);
    action.SetActionComponent(runner.get());
    runner.reset();
    EXPECT_EQ(action.ActionComponent(), nullptr);
}

TEST(ActionTest, TheListKnowsItsActionsInOrderAndFreesThemWithItself) {
    TComponent form(nullptr);
    auto* list = new TActionList(&form);
    auto* open = new TAction(&form);
    auto* save = new TAction(&form);
    open->SetActionList(list);
    save->SetActionList(list);
    ASSERT_EQ(list->ActionCount(), 2);
    EXPECT_EQ(list->Actions(1), save);
    EXPECT_EQ(save->Index(), 1);
    // Valid indexes run from 0 to the count less one, so with two actions index 2 is the first to
    // throw.
    EXPECT_THROW(list->Actions(2), EListError);

    TCountingClient client;
    client.link.SetAction(save);
    // The freed action leaves the list, so the one behind it moves up from index 1 to 0.
    delete open;
    EXPECT_EQ(list->ActionCount(), 1);
    EXPECT_EQ(save->Index(), 0);
    delete list;  // frees the save action, which leaves its owner too
    // The form owned the list and both actions; a count of 0 shows that each of them signed off
    // when it was freed.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(client.link.Action(), nullptr);
}

TEST(ActionTest, TheListLetsGoOfItsImagesWhenTheyAreFreed) {
    TActionList list(nullptr);
    auto images = std::make_unique<TImageList>(nullptr);
    list.SetImages(images.get());
    images.reset();
    EXPECT_EQ(list.Images(), nullptr);
}

class ControlActionTest : public ControlFixture {};

TEST_F(ControlActionTest, AControlTakesTheActionsLookAndWhileDefaultsAreCheckedOnlyWhereItHasItsOwnDefault) {
    TAction action(nullptr);
    action.SetCaption("Открыть");
    action.SetHint("Открыть файл");
    action.SetEnabled(false);
    action.SetVisible(false);
    struct Case {
        const char* what;
        bool checkDefaults;
        const char* caption;
        const char* hint;
        const char* wantCaption;
        const char* wantHint;
    } cases[] = {
        {"all taken", false, "Своё", "Своя", "Открыть", "Открыть файл"},
        {"defaults only, own ones kept", true, "Своё", "Своя", "Своё", "Своя"},
        {"defaults only, empty ones taken", true, "", "", "Открыть", "Открыть файл"},
        {"a caption equal to the name is a default", true, "Label1", "", "Открыть", "Открыть файл"},
    };
    // With checkDefaults on, a label keeps a caption or hint of its own, while an empty one, or a
    // caption equal to its name "Label1", gives way to the action's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* label = Add<TLabel>(10, 10);
        label->SetName("Label1");
        label->SetCaption(c.caption);
        label->SetHint(c.hint);
        ApplyActionToControl(*label, &action, c.checkDefaults);
        EXPECT_EQ(label->Caption(), c.wantCaption);
        EXPECT_EQ(label->Hint(), c.wantHint);
        // Enabled and visible follow the action in every case: a new label has both on, which is
        // their default, so there is no value of its own to keep.
        EXPECT_FALSE(label->Enabled());
        EXPECT_FALSE(label->Visible());
        delete label;
    }
}

}  // namespace
