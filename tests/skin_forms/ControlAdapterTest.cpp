// The control adapter over the internal skin, with stand-in wrappers and
// button handlers that record what the adapter asked of them.

#include "FormSkinFixture.h"

#include "skin/forms/adapter/CtrlAdapter.h"

#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/Button.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/ScrollBox.h"
#include "ui/controls/SpeedButton.h"

#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <map>

namespace {

struct Made {
    TSkThirdKind Kind;
    std::string Section;
    TWinControl* Control;
};

// The gone flag is kept in the fixture's map and not in the wrapper, so a test can flip it after
// the adapter has taken ownership, and can still read it once the wrapper is freed.
class FakeWrapper : public TSkAdapterWrapper {
public:
    explicit FakeWrapper(std::map<TWinControl*, bool>& destroyed, TWinControl* control)
        : destroyed_(destroyed), control_(control) {
        // A new wrapper clears the flag of its control, which is how a test sees that a gone
        // control was wrapped afresh.
        destroyed_[control_] = false;
    }
    // at() relies on the entry the constructor wrote. The key is the control, so an old and a new
    // wrapper of the same control give the same answer.
    bool Destroyed() const override { return destroyed_.at(control_); }

private:
    std::map<TWinControl*, bool>& destroyed_;
    TWinControl* control_;
};

class FakeHandler : public TSkGraphHandler {
public:
    explicit FakeHandler(bool& disconnected) : disconnected_(disconnected) { disconnected_ = false; }
    bool Disconnected() const override { return disconnected_; }
    void ReleaseControl() override {}

private:
    bool& disconnected_;
};

class ControlAdapter : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        for (int k = 0; k < ThirdKindCount; ++k) {
            const auto kind = static_cast<TSkThirdKind>(k);
            // The kind is captured by value, one maker for each, so the record shows which kind
            // the adapter settled on and not just that it asked for a wrapper.
            SetAdapterWrapperMaker(kind, [this, kind](const TSkWrapperRequest& r) {
                made.push_back({kind, r.Section, &r.Control});
                return std::make_unique<FakeWrapper>(destroyed, &r.Control);
            });
        }
        SetGraphHandlerMaker([this](TControl& c, TSkCommonData& data) {
            handled.emplace_back(&c, data.SkinSection());
            // The handler keeps a reference into the map. That holds because std::map does not
            // move its entries when others are added.
            return std::make_unique<FakeHandler>(disconnected[&c]);
        });
        form = &NewForm(TFormBorderStyle::bsSizeable, 400, 300);
    }
    // The adapter goes first, while the maps its wrappers refer to and the base fixture's set-up
    // are still there. The makers capture this fixture, so they must be cleared before it dies or
    // a later test would call into it.
    void TearDown() override {
        adapter.reset();
        for (int k = 0; k < ThirdKindCount; ++k) SetAdapterWrapperMaker(static_cast<TSkThirdKind>(k), nullptr);
        SetGraphHandlerMaker(nullptr);
        FormSkinTest::TearDown();
    }
    void List(TSkThirdKind kind, const std::string& classes) {
        // The number of the kind is also the index of its class list, so the enum and the lists
        // must keep the same order.
        manager.ThirdParty().SetValue(static_cast<int>(kind), classes);
        manager.Loaded();
    }
    template <class T>
    T* Add(TWinControl* parent, int top) {
        // The form is the owner whatever the parent is. A button put in a scroll box is thus both
        // a component of the form and a control of the box, and two walks can come across it.
        auto* c = new T(form);
        c->SetParent(parent);
        c->SetBounds(10, top, 80, 20);
        return c;
    }
    // Shows the form before building the adapter, and does not walk; the tests call AddAllItems
    // themselves. Each call replaces the earlier adapter and its items, so after the first call
    // tests go on through the adapter field.
    TxCtrlAdapter& Adapter() {
        form->Show();
        Settle();
        adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
        return *adapter;
    }
    // Gives the oldest record of a control, or null if no wrapper was asked for. The pointer is
    // into a vector, so it must not be kept across another walk.
    const Made* MadeFor(TWinControl* c) const {
        for (const Made& m : made)
            if (m.Control == c) return &m;
        return nullptr;
    }

    TForm* form = nullptr;
    std::unique_ptr<TxCtrlAdapter> adapter;
    std::vector<Made> made;
    std::map<TWinControl*, bool> destroyed;
    // A list of pairs and not a map, so that a second handler for the same control shows in the
    // size.
    std::vector<std::pair<TControl*, std::string>> handled;
    std::map<TControl*, bool> disconnected;
};

TEST_F(ControlAdapter, EachListedClassGetsTheWrapperOfItsKindAndSection) {
    List(TSkThirdKind::ScrollControl, "TScrollBox");
    List(TSkThirdKind::ScrollBar, "TScrollBar");
    auto* button = Add<TButton>(form, 10);
    auto* box = Add<TScrollBox>(form, 40);
    auto* bar = Add<TScrollBar>(form, 70);
    auto* edit = Add<TEdit>(form, 100);
    auto* inner = Add<TButton>(box, 5);
    Adapter().AddAllItems();

    struct Case {
        const char* Name;
        TWinControl* Control;
        TSkThirdKind Kind;
        const char* Section;
    };
    for (const Case& c : {Case{"plain button", button, TSkThirdKind::Button, ""},
                          Case{"button inside a scroll box", inner, TSkThirdKind::Button, ""},
                          Case{"scroll box", box, TSkThirdKind::ScrollControl, "PANEL_LOW"},
                          Case{"scroll bar", bar, TSkThirdKind::ScrollBar, "CHECKBOX"}}) {
        SCOPED_TRACE(c.Name);
        const Made* m = MadeFor(c.Control);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Kind, c.Kind);
        EXPECT_EQ(m->Section, c.Section);
    }
    EXPECT_EQ(MadeFor(edit), nullptr) << "an edit's class is in no list";
    // The two buttons, the box and the bar; the edit is left out.
    EXPECT_EQ(adapter->Count(), 4);
    EXPECT_EQ(made.size(), 4u) << "each control once, though walked as a component and as a control";
    // Items keep their skin data for the control, kind 230.
    for (int i = 0; i < adapter->Count(); ++i) {
        EXPECT_EQ(adapter->GetItem(i)->SkinData->ControlKind, kAdapterControlKind);
        EXPECT_EQ(adapter->GetItem(i)->SkinData->OwnerCtrl, adapter->GetItem(i)->Control);
    }
    // One past the last index answers null.
    EXPECT_EQ(adapter->GetItem(adapter->Count()), nullptr);
}

TEST_F(ControlAdapter, NothingIsSkinnedWithoutThirdPartyRulesOrWithTheNeverTag) {
    auto* button = Add<TButton>(form, 10);
    auto* tagged = Add<TButton>(form, 40);
    tagged->SetTag(-98);
    manager.SkinningRules.Exclude(TxSkinningRule::srThirdParty);
    Adapter().AddAllItems();
    EXPECT_TRUE(made.empty());
    manager.SkinningRules.Include(TxSkinningRule::srThirdParty);
    // The same adapter walks again, so the rule is read at each walk and not fixed when the
    // adapter is built.
    adapter->AddAllItems();
    // Asks for the tagged button directly, to show that the tag holds outside the walk as well.
    adapter->AddItem(tagged, "");
    EXPECT_FALSE(adapter->CanAdd(tagged));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Control, button);
}

TEST_F(ControlAdapter, OnSkinItemRefusesOrNamesTheSection) {
    auto* refused = Add<TButton>(form, 10);
    auto* named = Add<TButton>(form, 40);
    std::vector<TComponent*> asked;
    lastProvider->OnSkinItem = [&](TComponent* item, bool& canBeAdded, std::string& section) {
        asked.push_back(item);
        if (item == refused) canBeAdded = false;
        if (item == named) section = "BUTTON_BIG";
    };
    Adapter().AddAllItems();
    EXPECT_EQ(MadeFor(refused), nullptr);
    ASSERT_NE(MadeFor(named), nullptr);
    EXPECT_EQ(MadeFor(named)->Section, "BUTTON_BIG");
    // Shows that the refused button did reach the handler; without this, a walk that missed it
    // would pass too.
    EXPECT_NE(std::find(asked.begin(), asked.end(), refused), asked.end());
}

TEST_F(ControlAdapter, AControlAlreadySkinnedIsLeftAlone) {
    auto* button = Add<TButton>(form, 10);
    // The window must exist before its procedure can be replaced, and the form has not been shown
    // yet.
    button->HandleNeeded();
    // A window that answers skin command 7 is skinned by something else.
    static platform::WNDPROC previous = nullptr;
    // A window procedure is a plain function pointer, so the lambda can't capture and the old
    // procedure is kept in a static. Messages other than the one command still go on to it.
    previous = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
        button->Handle(), platform::GWLP_WNDPROC,
        reinterpret_cast<platform::LONG_PTR>(+[](platform::HWND w, platform::UINT msg, platform::WPARAM wp,
                                                 platform::LPARAM lp) -> platform::LRESULT {
            if (msg == SkinCommandMsg && SkinCommandOf(wp) == ScIsSkinned) return 1;
            return platform::CallWindowProc(previous, w, msg, wp, lp);
        })));
    Adapter().AddAllItems();
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(adapter->CanAdd(button));
}

TEST_F(ControlAdapter, AGoneWrapperIsDroppedAndMadeAgainOnTheNextWalk) {
    auto* first = Add<TButton>(form, 10);
    auto* second = Add<TButton>(form, 40);
    Adapter().AddAllItems();
    ASSERT_EQ(adapter->Count(), 2);
    destroyed[first] = true;
    // Drops the item whose wrapper is gone, leaving one. The next walk wraps the first button
    // again, so made goes from 2 to 3 and the count returns to 2.
    adapter->CleanItems();
    ASSERT_EQ(adapter->Count(), 1);
    EXPECT_EQ(adapter->GetItem(0)->Control, second);
    adapter->AddAllItems();
    EXPECT_EQ(adapter->Count(), 2);
    EXPECT_EQ(made.size(), 3u);
    EXPECT_FALSE(destroyed[first]);
    // An item found again with its wrapper gone gets a new one in place.
    destroyed[second] = true;
    // No CleanItems this time: the item is still listed, so made grows to 4 while the count stays
    // at 2.
    adapter->AddItem(second, "");
    EXPECT_EQ(made.size(), 4u);
    EXPECT_EQ(adapter->Count(), 2);
}

TEST_F(ControlAdapter, RemovingAnItemMovesTheLastIntoItsPlace) {
    auto* a = Add<TButton>(form, 10);
    Add<TButton>(form, 40);
    auto* c = Add<TButton>(form, 70);
    Adapter().AddAllItems();
    ASSERT_EQ(adapter->Count(), 3);
    ASSERT_EQ(adapter->GetItem(0)->Control, a);
    // With a, the middle button and c listed, c moves to index 0 and the middle one stays at 1.
    // Indexes held from before a removal may therefore name another control.
    adapter->RemoveItem(0);
    EXPECT_EQ(adapter->Count(), 2);
    EXPECT_EQ(adapter->GetItem(0)->Control, c);
    // Indexes past the end or below zero are ignored.
    adapter->RemoveItem(5);
    adapter->RemoveItem(-1);
    EXPECT_EQ(adapter->Count(), 2);
}

TEST_F(ControlAdapter, MessagesReachOnlyControlsWithALiveWrapper) {
    auto* live = Add<TButton>(form, 10);
    auto* gone = Add<TButton>(form, 40);
    Adapter().AddAllItems();
    static std::vector<platform::HWND> heard;
    static platform::WNDPROC previousProcs[2] = {nullptr, nullptr};
    // The list is static because the procedures can't capture, so it would carry over if the test
    // ran again in the same process.
    heard.clear();
    // Each slot needs a procedure of its own, since a captureless one can only find its
    // predecessor at a place fixed in its code.
    auto listen = [](TWinControl* c, int slot) {
        auto proc = slot == 0 ? +[](platform::HWND w, platform::UINT m, platform::WPARAM wp,
                                    platform::LPARAM lp) -> platform::LRESULT {
            if (m == SkinCommandMsg && SkinCommandOf(wp) == ScParentUpdated) heard.push_back(w);
            return platform::CallWindowProc(previousProcs[0], w, m, wp, lp);
        }
                              : +[](platform::HWND w, platform::UINT m, platform::WPARAM wp,
                                    platform::LPARAM lp) -> platform::LRESULT {
            if (m == SkinCommandMsg && SkinCommandOf(wp) == ScParentUpdated) heard.push_back(w);
            return platform::CallWindowProc(previousProcs[1], w, m, wp, lp);
        };
        previousProcs[slot] = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
            c->Handle(), platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(proc)));
    };
    listen(live, 0);
    listen(gone, 1);
    // Only the wrapper counts as gone; the button's window is still there and would record the
    // message if it were sent.
    destroyed[gone] = true;
    adapter->ParentUpdated(TRect{0, 0, 10, 10});
    EXPECT_EQ(heard, (std::vector<platform::HWND>{live->Handle()}));
}

TEST_F(ControlAdapter, LabelsShowTheSkinThroughThemInItsFontColour) {
    auto* panel = Add<TPanel>(form, 10);
    auto* plain = Add<TLabel>(form, 100);
    auto* keepOnForm = Add<TLabel>(form, 130);
    keepOnForm->SetTag(98);
    auto* keepOnPanel = new TLabel(form);
    keepOnPanel->SetParent(panel);
    keepOnPanel->SetTag(98);
    auto* never = Add<TLabel>(form, 160);
    never->SetTag(-98);
    for (TLabel* l : {plain, keepOnForm, keepOnPanel, never}) {
        // Each label starts opaque and red, the opposite of the skinned look, so one left alone
        // can be told from one that was changed.
        l->ControlStyle.Include(TControlStyleItem::csOpaque);
        l->Font()->SetColor(clRed);
    }
    Adapter().AddAllItems();
    const TColor skinFont = static_cast<TColor>(GlobalFontColor(manager.Skin()));
    // If the skin's font were red as well, the colour checks below would prove nothing.
    ASSERT_NE(skinFont, clRed);
    struct Case {
        const char* Name;
        TLabel* Label;
        bool SeeThrough;
    };
    // Tag 98 keeps the look in the walk over owned components only; the
    // walk over the controls of each container still reaches the label.
    for (const Case& c : {Case{"plain", plain, true}, Case{"tag 98 on the form", keepOnForm, true},
                          Case{"tag 98 on a panel", keepOnPanel, true}, Case{"tag -98", never, false}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Label->Transparent(), c.SeeThrough);
        EXPECT_EQ(c.Label->Font()->Color(), c.SeeThrough ? skinFont : clRed);
    }
}

TEST_F(ControlAdapter, SpeedButtonsTakeTheSectionOfTheirLook) {
    List(TSkThirdKind::SpeedButton, "TSpeedButton");
    auto* flat = new TSpeedButton(form);
    flat->SetParent(form);
    flat->SetFlat(true);
    auto* raised = new TSpeedButton(form);
    raised->SetParent(form);
    // Names a section for each item asked about, to show that the speed buttons still end up with
    // the section of their look.
    lastProvider->OnSkinItem = [](TComponent*, bool&, std::string& section) { section = "MYSECTION"; };
    Adapter().AddAllItems();
    ASSERT_EQ(adapter->GraphicCount(), 2);
    std::map<TControl*, std::string> sections(handled.begin(), handled.end());
    EXPECT_EQ(sections[flat], "SPEEDBUTTON_SMALL");
    EXPECT_EQ(sections[raised], "SPEEDBUTTON");
    // A handler that let go is made again; a live one is kept.
    disconnected[flat] = true;
    adapter->AddGraphItem(flat);
    adapter->AddGraphItem(raised);
    // Two handlers from the walk and one more for the flat button; the raised one kept its own.
    EXPECT_EQ(handled.size(), 3u);
    EXPECT_EQ(adapter->GraphicCount(), 2);
}

TEST_F(ControlAdapter, UnlistedSpeedButtonsAreNotSkinned) {
    // A blank list names no class, so both the walk and CanAdd pass the button over.
    List(TSkThirdKind::SpeedButton, " ");
    auto* button = new TSpeedButton(form);
    button->SetParent(form);
    Adapter().AddAllItems();
    EXPECT_EQ(adapter->GraphicCount(), 0);
    EXPECT_FALSE(adapter->CanAdd(button));
}

TEST_F(ControlAdapter, AnEmbeddedFormGetsAProviderOfItsOwn) {
    auto* inner = new TForm(form);
    inner->SetBorderStyle(TFormBorderStyle::bsNone);
    inner->SetParent(form);
    inner->SetBounds(10, 10, 100, 80);
    inner->Show();
    Adapter().AddAllItems();
    TSkinProvider* provider = ProviderOf(inner);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->SkinData().SkinSection(), "FORM");
    // The embedded form gets a provider and does not become an item of the outer adapter.
    EXPECT_EQ(adapter->Count(), 0);
    // Skinned now, it is not taken twice.
    adapter->AddAllItems();
    EXPECT_EQ(ProviderOf(inner), provider);
}

TEST_F(ControlAdapter, TheProvidersOwnAdapterTakesThePlainButtonsAtSetUp) {
    // The maker must be registered before the form shows, because the provider builds its adapter
    // during set-up.
    RegisterControlAdapter();
    auto* button = Add<TButton>(form, 10);
    form->Show();
    Settle();
    // Cleared ahead of the assertions: a failing ASSERT leaves the test at once and would leave
    // the maker registered for later tests.
    SetControlAdapterMaker(nullptr);
    ASSERT_NE(MadeFor(button), nullptr);
    EXPECT_EQ(MadeFor(button)->Kind, TSkThirdKind::Button);
    auto* own = dynamic_cast<TxCtrlAdapter*>(Provider(*form).ControlAdapter());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Count(), 1);
}

}  // namespace

namespace {

// A kind of adapter the program registers answers its own hook and hands
// out its items its own way; a kind of item adapts its control its own way,
// also where the adapter asks it as a plain item.
TEST_F(ControlAdapter, KindsOfAdapterAndItemAnswerForThemselves) {
    class HookedAdapter : public TxCtrlAdapter {
    public:
        using TxCtrlAdapter::TxCtrlAdapter;
        int Hook() override { return 1; }
        // Reverses the order: with two items, index 0 asks the base for 1 and index 1 asks for 0.
        TxAdapterItem* GetItem(int index) const override { return TxCtrlAdapter::GetItem(Count() - 1 - index); }
    };
    class CountingItem : public TxAdapterItem {
    public:
        CountingItem(TxCtrlAdapter& adapter, TWinControl* control, int& adapted)
            : TxAdapterItem(adapter, control), adapted_(adapted) {}
        void AdaptControl(TWinControl* control) override {
            ++adapted_;
            TxAdapterItem::AdaptControl(control);
        }

    private:
        int& adapted_;
    };
    SetControlAdapterMaker([](TSkinProvider& provider) { return std::make_unique<HookedAdapter>(provider); });
    List(TSkThirdKind::ScrollBar, "TScrollBar");
    auto* first = Add<TButton>(form, 10);
    auto* second = Add<TScrollBar>(form, 40);
    form->Show();
    Settle();
    SetControlAdapterMaker(nullptr);
    auto* own = dynamic_cast<TxCtrlAdapter*>(Provider(*form).ControlAdapter());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Hook(), 1);
    ASSERT_EQ(own->Count(), 2);
    EXPECT_EQ(own->GetItem(0)->Control, second) << "the kind's own order";
    EXPECT_EQ(own->GetItem(1)->Control, first);
    // This call also fills the adapter field, which the item below is built on.
    EXPECT_EQ(Adapter().Hook(), 0) << "the plain adapter";

    int adapted = 0;
    std::unique_ptr<TxAdapterItem> item = std::make_unique<CountingItem>(*adapter, first, adapted);
    // Called through the base type, so the count of 1 shows that the override is reached, and the
    // wrapper checked next shows that it passed the control on to the base.
    item->AdaptControl(first);
    EXPECT_EQ(adapted, 1);
    ASSERT_NE(item->Wrapper, nullptr) << "the plain adapting still runs";
    EXPECT_EQ(item->Control, first);
}

// A windowed control that comes to the form once it shows is skinned too.
TEST_F(ControlAdapter, AButtonAddedToTheShownFormIsSkinned) {
    RegisterControlAdapter();
    form->Show();
    Settle();
    // Added after the form has shown and settled, so the walk at set-up can't have found it. The
    // maker stays registered until the form has settled again.
    auto* button = Add<TButton>(form, 10);
    Settle();
    SetControlAdapterMaker(nullptr);
    ASSERT_NE(MadeFor(button), nullptr);
    EXPECT_EQ(MadeFor(button)->Kind, TSkThirdKind::Button);
}

}  // namespace
