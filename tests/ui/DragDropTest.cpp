// Drag and drop and docking between the controls of a form built in code:
// the mouse pressed, moved past the threshold and released over a target,
// all as input the display reports.

#include "ControlFixture.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/Panels.h"
#include "ui/controls/PaintBox.h"
#include "ui/forms/Screen.h"

#include "platform/window/Cursors.h"
#include "platform/window/Focus.h"

#include <string>
#include <vector>

namespace {

// The cast of a null pointer gives null, so both a missing object and one that is no component
// reach the second branch, which tells them apart as "nil" and "?". A drag that ends without a
// target is therefore logged as "end Source nil 0,0".
std::string NameOf(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : std::string(object ? "?" : "nil");
}

// The three states have their word in the switch; the return after it covers a value outside them
// with an empty word, so NameOf and the point around it still make a readable entry.
const char* StateName(TDragState state) {
    switch (state) {
        case TDragState::dsDragEnter: return "enter";
        case TDragState::dsDragLeave: return "leave";
        case TDragState::dsDragMove: return "move";
    }
    return "";
}

class DragDropTest : public ControlFixture {
protected:
    // The form is passed as owner even when the parent is another control, so `parent` decides
    // only where the control sits and what its bounds are relative to. The name matters because
    // the handlers below write it into the logs that the tests compare.
    template <class T>
    T* Named(const char* name, int left, int top, int width, int height, TWinControl* parent = nullptr) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent ? parent : form.get());
        c->SetBounds(left, top, width, height);
        return c;
    }
    // Logs what the source and a target hear; the target takes the drop
    // when `accept` says so.
    void Watch(TControl* source) {
        // The drag object parameter is left untouched, so the source supplies none of its own and
        // the drag runs with whatever the control library provides.
        source->OnStartDrag = [this](TObject* s, TDragObject*&) { log.push_back("start " + NameOf(s)); };
        source->OnEndDrag = [this](TObject* s, TObject* target, int x, int y) {
            log.push_back("end " + NameOf(s) + " " + NameOf(target) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
    }
    // The handler keeps the pointer, not the value, and reads it on each drag-over, so the bool
    // must outlive the drag. The tests pass a local of the test body or a field of the test
    // parameter for this reason.
    void Target(TControl* target, const bool* accept) {
        target->OnDragOver = [this, accept](TObject* s, TObject* source, int x, int y, TDragState state,
                                            bool& accepted) {
            overs.push_back(NameOf(s) + " " + StateName(state) + " from " + NameOf(source) + " " +
                            std::to_string(x) + "," + std::to_string(y));
            accepted = *accept;
        };
        target->OnDragDrop = [this](TObject* s, TObject* source, int x, int y) {
            log.push_back("drop " + NameOf(s) + " from " + NameOf(source) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
    }
    // Presses the left button at a client point of `from`.
    void PressAt(TControl* from, TPoint p) {
        // The pointer is moved and the queue pumped before the button goes down, so the move is
        // handled as an ordinary one and the press starts from a settled position.
        const TPoint at = from->ClientToScreen(p);
        platform::testing::MoveMouse(at.X, at.Y);
        Pump();
        platform::testing::PressMouse(0);
        Pump();
    }
    // Moves in four steps to a client point of `to`.
    void MoveTo(TControl* to, TPoint p) {
        // The start is read once, before the loop, so the steps divide a fixed distance. From
        // 30,30 to 230,140 in form points the distance is 200,110, and integer division gives
        // offsets of 50,27, then 100,55, then 150,82, then 200,110. The fourth step multiplies and
        // divides by 4, so it lands exactly on the target point whatever the rounding before it.
        platform::POINT now{};
        platform::GetCursorPos(&now);
        const TPoint end = to->ClientToScreen(p);
        for (int step = 1; step <= 4; ++step) {
            // The pump after each step lets the controls handle one move before the next is
            // reported, so a drag sees intermediate points and not just the last.
            platform::testing::MoveMouse(now.x + (end.X - now.x) * step / 4, now.y + (end.Y - now.y) * step / 4);
            Pump();
        }
    }
    // The button goes up wherever the pointer was last moved, so the MoveTo before it decides
    // where a drop lands.
    static void Release() {
        platform::testing::ReleaseMouse(0);
        Pump();
    }
    // Cursors are compared by their system id, which a test can also work out for a cursor it
    // loads itself.
    static platform::WORD CursorShown() { return platform::SystemCursorId(platform::GetCursor()); }

    // Start, end and drop entries, in the order heard. They are kept apart from the drag-over
    // entries, whose number depends on how many steps of MoveTo fall on the target, so tests can
    // compare this list exactly.
    std::vector<std::string> log;
    std::vector<std::string> overs;
};

// A press on an automatic source, moved onto the target and released there.
struct DropCase {
    const char* name;
    // The target's handler reads this field through its address; it has no effect when
    // handlerOnTarget is false.
    bool accept;
    // When false the target gets neither a drag-over nor a drop handler.
    bool handlerOnTarget;
    TPoint releaseAt;  // in the target's client area
    std::vector<std::string> log;
};

class DragDropCases : public DragDropTest, public ::testing::WithParamInterface<DropCase> {};

// The press alone starts the drag, so the source must report dragging before the first move. The
// log is compared after the release, when the drop has to come before the source's end event and
// the end event names the target only if it took the drop.
TEST_P(DragDropCases, ReleaseOverTheTarget) {
    const DropCase& c = GetParam();
    TPanel* source = Named<TPanel>("Source", 10, 10, 80, 60);
    TPanel* target = Named<TPanel>("Target", 200, 100, 120, 80);
    source->SetDragMode(TDragMode::dmAutomatic);
    Watch(source);
    if (c.handlerOnTarget) Target(target, &c.accept);
    ShowForm();
    PressAt(source, {20, 20});
    EXPECT_TRUE(source->Dragging());
    MoveTo(target, c.releaseAt);
    Release();
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(platform::GetCapture(), nullptr) << "the mouse is free again";
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DragDropCases,
    ::testing::Values(
        DropCase{"taken", true, true, {30, 40}, {"start Source", "drop Target from Source 30,40", "end Source Target 30,40"}},
        DropCase{"refused", false, true, {30, 40}, {"start Source", "end Source nil 0,0"}},
        DropCase{"nothing asks", true, false, {30, 40}, {"start Source", "end Source nil 0,0"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "nothing asks" becomes
        // "nothing_asks".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The press is at 30,30 in the form and the first move ends at 240,140. Its steps reach 82, 135
// and 187 across, still left of the target's edge at 200, so the fourth is the one that enters.
// The second move then steps inside the target and ends at 60,40 in its own points.
TEST_F(DragDropTest, TheTargetHearsThePointerEnterMoveAndLeaveInItsOwnPoints) {
    TPanel* source = Named<TPanel>("Source", 10, 10, 80, 60);
    TPanel* target = Named<TPanel>("Target", 200, 100, 120, 80);
    source->SetDragMode(TDragMode::dmAutomatic);
    const bool accept = true;
    Target(target, &accept);
    ShowForm();
    PressAt(source, {20, 20});
    MoveTo(target, {40, 40});
    MoveTo(target, {60, 40});
    ASSERT_GE(overs.size(), 2u);
    // Just the beginning is compared, because the point of the first entry depends on how MoveTo
    // divides the way.
    EXPECT_EQ(overs.front().rfind("Target enter from Source ", 0), 0u) << overs.front();
    EXPECT_EQ(overs.back(), "Target move from Source 60,40");
    // This point is on the bare form, below both panels. The pointer crosses the target's bottom
    // edge on the way, and after the leave entry nothing more is added.
    MoveTo(form.get(), {150, 280});
    EXPECT_EQ(overs.back().substr(0, 12), "Target leave");
    Release();
    // The source is not watched here, so an entry could come only from a drop on the target.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DragDropTest, APressReleasedBeforeTheThresholdDropsNothing) {
    TPanel* source = Named<TPanel>("Source", 10, 10, 80, 60);
    // The left edge at 90 is the source's right edge, 10 + 80, so a very short move can cross from
    // one panel to the other.
    TPanel* target = Named<TPanel>("Target", 90, 10, 120, 80);
    source->SetDragMode(TDragMode::dmAutomatic);
    Watch(source);
    const bool accept = true;
    Target(target, &accept);
    ShowForm();
    // From 2 pixels left of the target's edge to 2 pixels inside it: 4 pixels, under the 5 a drag needs.
    PressAt(source, {78, 20});
    MoveTo(target, {2, 20});
    Release();
    // The pointer ends over the target, yet the target is not asked, since crossing its edge does
    // not replace the threshold. The source still hears a start and an end, because its drag began
    // with the press.
    EXPECT_TRUE(overs.empty()) << overs.front();
    EXPECT_EQ(log, (std::vector<std::string>{"start Source", "end Source nil 0,0"}));
}

TEST_F(DragDropTest, EscapeCancelsTheDragAndTheReleaseDropsNothing) {
    TPanel* source = Named<TPanel>("Source", 10, 10, 80, 60);
    TPanel* target = Named<TPanel>("Target", 200, 100, 120, 80);
    source->SetDragMode(TDragMode::dmAutomatic);
    Watch(source);
    const bool accept = true;
    Target(target, &accept);
    ShowForm();
    // Keys go to the focused window, so the focus is set before the drag for Escape to arrive at
    // the source.
    Focus(source);
    PressAt(source, {20, 20});
    MoveTo(target, {30, 40});
    Key(platform::VK_ESCAPE);
    // The button is still down here. Escape alone must end the drag, free the mouse and tell the
    // target that the pointer left.
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(platform::GetCapture(), nullptr);
    ASSERT_FALSE(overs.empty());
    EXPECT_EQ(overs.back().substr(0, 12), "Target leave");
    // The release comes after the drag is over, so it must add neither a drop nor a second end
    // entry to the log.
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"start Source", "end Source nil 0,0"}));
}

TEST_F(DragDropTest, TheCursorShowsWhetherTheTargetTakesTheDrop) {
    TPanel* source = Named<TPanel>("Source", 10, 10, 80, 60);
    TPanel* taker = Named<TPanel>("Taker", 200, 10, 120, 80);
    TPanel* refuser = Named<TPanel>("Refuser", 200, 150, 120, 80);
    source->SetDragMode(TDragMode::dmAutomatic);
    // A cursor chosen for this test shows that the one over a willing target comes from the
    // source's own setting.
    source->SetDragCursor(crHandPoint);
    const bool yes = true, no = false;
    Target(taker, &yes);
    Target(refuser, &no);
    ShowForm();
    PressAt(source, {20, 20});
    MoveTo(taker, {30, 30});
    EXPECT_EQ(CursorShown(), platform::SystemCursorId(platform::LoadCursor(nullptr, platform::IDC_HAND)));
    // The pointer goes from one target to the other within the same drag, so the cursor has to
    // change with the answer of the target under it.
    MoveTo(refuser, {30, 30});
    EXPECT_EQ(CursorShown(), platform::SystemCursorId(platform::LoadCursor(nullptr, platform::IDC_NO)));
    Release();
}

// A windowless source: the press its parent captured for it is over once the
// drag has the mouse, so the next press reaches the control under it.
TEST_F(DragDropTest, AWindowlessControlIsDraggedAndItsParentTakesPressesAgainAfter) {
    TPaintBox* source = Named<TPaintBox>("Source", 10, 10, 60, 40);
    TPaintBox* other = Named<TPaintBox>("Other", 10, 120, 60, 40);
    TPaintBox* target = Named<TPaintBox>("Target", 200, 10, 80, 60);
    source->SetDragMode(TDragMode::dmAutomatic);
    Watch(source);
    const bool accept = true;
    Target(target, &accept);
    int otherClicks = 0;
    other->OnClick = [&](TObject*) { ++otherClicks; };
    ShowForm();
    PressAt(source, {10, 10});
    MoveTo(target, {20, 30});
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"start Source", "drop Target from Source 20,30",
                                             "end Source Target 20,30"}));
    // Waiting out the double-click time makes the following press count as a fresh one. The click
    // on the other paint box then arrives only if the form no longer holds the earlier press for
    // the source.
    PassDoubleClickTime();
    ClickAt(other, 20, 20);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(DragDropTest, AnAutomaticSourceTakesNoClickWhileAManualOneDoes) {
    struct Row {
        TDragMode mode;
        int clicks;
    };
    // Both rows use the same place on the form, so the double-click time must pass before each
    // click, and the box is deleted at the end of a turn to leave the place free. That also
    // removes the handler before the counter it refers to goes out of scope.
    for (const Row& row : {Row{TDragMode::dmManual, 1}, Row{TDragMode::dmAutomatic, 0}}) {
        TPaintBox* box = Named<TPaintBox>("", 10, 10, 60, 40);
        box->SetDragMode(row.mode);
        int clicks = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        ShowForm();
        PassDoubleClickTime();
        ClickAt(box, 20, 20);
        EXPECT_EQ(clicks, row.clicks);
        EXPECT_FALSE(box->Dragging());
        delete box;
    }
}

TEST_F(DragDropTest, BeginDragFromCodeAndEndDragDropsWhereThePointerIs) {
    TPanel* source = Named<TPanel>("Source", 10, 10, 80, 60);
    TPanel* target = Named<TPanel>("Target", 200, 100, 120, 80);
    Watch(source);
    const bool accept = true;
    Target(target, &accept);
    ShowForm();
    // The pointer is put over the target before the drag begins, because no move follows:
    // BeginDrag and EndDrag work from where it already is. With the target at 200,100 the point
    // 15,25 is 215,125 in the form.
    const TPoint over = target->ClientToScreen({15, 25});
    platform::testing::MoveMouse(over.X, over.Y);
    Pump();
    source->BeginDrag(true);
    ASSERT_TRUE(source->Dragging());
    EXPECT_EQ(overs, (std::vector<std::string>{"Target enter from Source 15,25"})) << "an immediate drag asks at once";
    // No button was pressed, so this call ends the drag in place of a release. The log is compared
    // without a pump, so the drop and the end event must have run before it returns.
    source->EndDrag(true);
    EXPECT_EQ(log, (std::vector<std::string>{"start Source", "drop Target from Source 15,25",
                                             "end Source Target 15,25"}));
}

TEST_F(DragDropTest, AComboBoxIsDraggedByAPressOnItsEditLine) {
    TComboBox* combo = Named<TComboBox>("Combo", 10, 10, 120, 24);
    TPanel* target = Named<TPanel>("Target", 200, 100, 120, 80);
    combo->SetDragMode(TDragMode::dmAutomatic);
    Watch(combo);
    const bool accept = true;
    Target(target, &accept);
    ShowForm();
    // The press falls on the edit line, which has a window of its own, but the log must name the
    // combo box as the source.
    PressAt(combo, {20, 10});
    MoveTo(target, {30, 40});
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"start Combo", "drop Target from Combo 30,40", "end Combo Target 30,40"}));
}

// Without an automatic drag a press on the edit line is the edit's own: it
// takes the focus there, from one combo box to the other and back, and
// starts no drag.
TEST_F(DragDropTest, APressOnAComboBoxsEditLineWithoutAnAutomaticDragFocusesIt) {
    TComboBox* first = Named<TComboBox>("First", 10, 10, 120, 24);
    TComboBox* second = Named<TComboBox>("Second", 10, 60, 120, 24);
    Watch(first);
    Watch(second);
    ShowForm();
    // The first box comes round again at the end, so focus is tested both when it moves on and
    // when it returns to a box that had it before.
    for (TComboBox* combo : {first, second, first}) {
        PressAt(combo, {20, 10});
        Release();
        // The focus belongs to the window of the edit line, so it is compared with EditHandle and
        // not with the combo box's own handle.
        EXPECT_EQ(platform::GetFocus(), combo->EditHandle()) << combo->Name();
    }
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DragDropTest, ASourceFreedWhileDraggedEndsTheDragQuietly) {
    TPanel* source = Named<TPanel>("Source", 10, 10, 80, 60);
    TPanel* target = Named<TPanel>("Target", 200, 100, 120, 80);
    source->SetDragMode(TDragMode::dmAutomatic);
    const bool accept = true;
    Target(target, &accept);
    ShowForm();
    PressAt(source, {20, 20});
    MoveTo(target, {30, 40});
    // The button is still down and the pointer over the target. The destructor has to end the drag
    // and free the mouse itself, as the capture is checked before the release.
    delete source;
    EXPECT_EQ(platform::GetCapture(), nullptr);
    Release();
    // The target's drop handler is the one place that could write to the log here, so an empty log
    // means the release dropped nothing.
    EXPECT_TRUE(log.empty()) << log.front();
}

// Docking: a control dragged with dkDock lands on a dock site as its child.
class DockTest : public DragDropTest {
protected:
    // Each docking test calls this first, since the three panel pointers are null until then. The
    // client starts inside home, which is no dock site yet, and the site is made one. The handlers
    // are in place before the form is shown.
    void Build() {
        home = Named<TPanel>("Home", 10, 10, 150, 150);
        site = Named<TPanel>("Site", 200, 10, 180, 200);
        client = Named<TPanel>("Client", 10, 10, 60, 40, home);
        client->SetDragKind(TDragKind::dkDock);
        client->SetDragMode(TDragMode::dmAutomatic);
        site->SetDockSite(true);
        client->OnStartDock = [this](TObject* s, TDragDockObject*&) { log.push_back("start dock " + NameOf(s)); };
        client->OnEndDock = [this](TObject* s, TObject* target, int x, int y) {
            log.push_back("end dock " + NameOf(s) + " " + NameOf(target) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        site->OnDockDrop = [this](TObject* s, TDragDockObject* source, int x, int y) {
            log.push_back("dock drop " + NameOf(s) + " of " + NameOf(source->Control()) + " " + std::to_string(x) +
                          "," + std::to_string(y));
        };
        ShowForm();
    }
    // Grabs the client 5, 5 inside it and lets it go at a client point of `to`.
    void DragClientTo(TControl* to, TPoint p) {
        PressAt(client, {5, 5});
        MoveTo(to, p);
        Release();
    }
    TPanel* home = nullptr;
    TPanel* site = nullptr;
    TPanel* client = nullptr;
};

TEST_F(DockTest, DroppedOnTheSiteTheControlBecomesItsChildWhereItWasLetGo) {
    Build();
    DragClientTo(site, {45, 65});
    EXPECT_EQ(client->Parent(), site);
    // The grab was 5,5 inside the client and the release at 45,65 in the site, so the top left
    // corner lands at 45 - 5, 65 - 5, that is 40,60, with the size kept at 60 by 40.
    EXPECT_EQ(client->BoundsRect(), Bounds(40, 60, 60, 40)) << "its grabbed point under the pointer";
    EXPECT_EQ(log, (std::vector<std::string>{"start dock Client", "dock drop Site of Client 45,65",
                                             "end dock Client Site 45,65"}));
    // The platform windows must follow the change of parent too, not just the control's Parent
    // property.
    EXPECT_TRUE(client->HandleAllocated() && platform::GetParent(client->Handle()) == site->Handle());
}

TEST_F(DockTest, DroppedAwayFromAnySiteItStays) {
    Build();
    // At 180 across the point lies between home, which ends at 160, and the site, which begins at
    // 200, so neither panel is under the pointer.
    DragClientTo(form.get(), {180, 260});
    EXPECT_EQ(client->Parent(), home);
    EXPECT_EQ(client->BoundsRect(), Bounds(10, 10, 60, 40));
    EXPECT_EQ(log, (std::vector<std::string>{"start dock Client", "end dock Client nil 0,0"}));
}

struct SiteCase {
    const char* name;
    bool canDock;     // the site's OnGetSiteInfo
    bool dockOver;    // the site's OnDockOver
    bool unDock;      // the old site's OnUnDock
    // The expected outcome, true only in the row where the three answers above are true.
    bool docked;
};

class DockSiteCases : public DockTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(DockSiteCases, TheSitesSayWhetherItDocks) {
    const SiteCase& c = GetParam();
    Build();
    // Home becomes a dock site for these cases, so that it is asked before its child leaves.
    home->SetDockSite(true);
    site->OnGetSiteInfo = [&c](TObject*, TControl*, TRect&, TPoint, bool& canDock) { canDock = c.canDock; };
    site->OnDockOver = [&c](TObject*, TDragDockObject*, int, int, TDragState, bool& accept) { accept = c.dockOver; };
    // The expectations inside run only when home is asked, so a case stopped earlier by the site
    // does not depend on them. The parent checked at the end decides each case.
    home->OnUnDock = [this, &c](TObject*, TControl* leaving, TWinControl* newTarget, bool& allow) {
        EXPECT_EQ(leaving, client);
        EXPECT_EQ(newTarget, site);
        allow = c.unDock;
    };
    DragClientTo(site, {45, 65});
    EXPECT_EQ(client->Parent(), c.docked ? site : home);
}

// Each refusing row has exactly one false answer, which shows that any one of the three is enough
// to keep the client at home.
INSTANTIATE_TEST_SUITE_P(Sites, DockSiteCases,
                         ::testing::Values(SiteCase{"all_agree", true, true, true, true},
                                           SiteCase{"site_cannot_dock", false, true, true, false},
                                           SiteCase{"site_refuses_over", true, false, true, false},
                                           SiteCase{"home_keeps_it", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DockTest, TheSiteInfluenceReachesBeyondItsBounds) {
    Build();
    site->OnGetSiteInfo = [](TObject*, TControl*, TRect& influence, TPoint, bool&) {
        // The rectangle's left edge moves from 200 to 170 in form points, so a release at 190 is
        // inside it while still outside the site. The canDock flag is left as it was handed in.
        influence.Left -= 30;
    };
    // 10 pixels left of the site: inside the widened rectangle.
    DragClientTo(form.get(), {site->Left() - 10, 80});
    EXPECT_EQ(client->Parent(), site);
}

}  // namespace
