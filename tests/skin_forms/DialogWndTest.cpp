// A system dialog (a window of the standard dialog class) made while a skin
// is active is taken by the dialog wrapper: its frame, title and buttons in
// the skin, the non-client mouse answered with system commands, and its own
// system menu.

#include "FormSkinFixture.h"
#include "BackgroundMoveCases.h"
#include "EditedSkinFixture.h"
#include "tools/skingen/SkinLook.h"
#include "MenuLoopSteps.h"
#include "tests/support/ColorPixels.h"

#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/dialogs/DialogBrushes.h"
#include "skin/forms/dialogs/DialogHook.h"
#include "skin/forms/dialogs/DialogMoveTimer.h"
#include "skin/forms/dialogs/DialogSysMenu.h"
#include "skin/forms/dialogs/DialogWnd.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/metrics/OwnRegion.h"
#include "skin/forms/borders/ShadowAround.h"
#include "skin/forms/hook/FormHook.h"

#include "skin/core/data/SkinColors.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/data/SkinRecords.h"

#include "skin/forms/wrappers/BtnWnd.h"
#include "skin/forms/wrappers/CheckBoxWnd.h"
#include "skin/forms/wrappers/ComboWnd.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/GroupBoxWnd.h"
#include "skin/forms/wrappers/ListViewWnd.h"
#include "skin/forms/wrappers/PanelWnd.h"
#include "skin/forms/wrappers/SizeGripWnd.h"
#include "skin/forms/wrappers/StaticWnd.h"
#include "skin/forms/wrappers/TabWnd.h"
#include "skin/forms/wrappers/ToolBarWnd.h"
#include "skin/forms/wrappers/TrackBarWnd.h"
#include "skin/forms/wrappers/TreeWnd.h"
#include "skin/forms/wrappers/UpDownWnd.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/adjust/ShadowTemplates.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListView.h"
#include "ui/controls/Panels.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TabControls.h"
#include "ui/controls/ToolBar.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/TreeView.h"
#include "ui/controls/UpDown.h"
#include "ui/core/ScopeGuards.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/dialogs/StandardDialogForm.h"

#include "platform/system/Clock.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/Regions.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/text/DrawText.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

// The static style whose owner draws it.
constexpr platform::DWORD kOwnerDrawnStatic = 0x0D;
// The low five bits of a static's style hold its type as one number, not as separate flags, so the
// type is compared after masking. A plain bit test for 0x0D would also accept 0x0F or 0x1D, which
// have the same bits set.
constexpr platform::DWORD kStaticTypeMask = 0x1F;

// The system's control classes, as its control library registers them: a
// static its owner draws asks its parent to draw it; the rest is the
// default procedure's.
platform::LRESULT NativeControlProc(platform::HWND window, platform::UINT msg, platform::WPARAM w,
                                    platform::LPARAM l) {
    // Sixteen bytes hold any name this procedure has to recognise. A longer class name, such as
    // "msctls_trackbar32", arrives cut to 15 characters, and a cut name that long cannot come out
    // equal to "Static".
    char name[16] = {};
    platform::GetClassName(window, name, sizeof name);
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_STYLE));
    // Three things must hold before the owner is asked to draw: the message is a paint, the class
    // is the static's, and the type is owner-drawn. This one procedure serves every class
    // registered below, so an edit or a scroll bar made by a test leaves here.
    if (msg != platform::WM_PAINT || std::string(name) != "Static" || (style & kStaticTypeMask) != kOwnerDrawnStatic)
        return platform::DefWindowProc(window, msg, w, l);
    platform::PAINTSTRUCT paint{};
    // BeginPaint also marks the window as painted. Without the pair of BeginPaint and EndPaint the
    // update region would stay and the window would be sent WM_PAINT again and again.
    platform::BeginPaint(window, &paint);
    platform::DRAWITEMSTRUCT item{};
    item.CtlType = platform::ODT_STATIC;
    item.CtlID = static_cast<platform::UINT>(platform::GetWindowLongPtr(window, platform::GWLP_ID));
    item.hwndItem = window;
    item.hDC = paint.hdc;
    platform::GetClientRect(window, &item.rcItem);
    // Sent and not posted: the item lies on this stack and its device context ends with EndPaint,
    // so the owner has to finish drawing before the call returns. The control's number goes along
    // as WPARAM, where an owner with several such statics would look for it.
    platform::SendMessage(platform::GetParent(window), platform::WM_DRAWITEM, item.CtlID,
                          reinterpret_cast<platform::LPARAM>(&item));
    platform::EndPaint(window, &paint);
    return 0;
}

// Once per process, whichever test comes first; a class the class library
// registered already (its tab rows' up-down) stays its.
bool RegisterNativeClass(const char* name) {
    platform::WNDCLASS windowClass;
    // A class that is found counts as success, so a test may call this for every row of a table
    // and for classes another test has registered. False comes back only when the registration
    // itself fails.
    if (platform::GetClassInfo(nullptr, name, &windowClass)) return true;
    // Cleared again before it is filled, so that nothing the failed lookup may have left in the
    // structure goes into the registration. Fields not set below, such as the background brush and
    // the cursor, are then zero.
    windowClass = {};
    windowClass.lpfnWndProc = &NativeControlProc;
    windowClass.lpszClassName = name;
    return platform::RegisterClass(&windowClass) != 0;
}

// Fixture for dialogs that take the skin through the window hook. A dialog made here is wrapped
// while it is shown, the tests find its wrapper by window handle, and the system commands it gets
// end up in a list instead of being carried out. With two skinned dialogs on the screen a third
// without a tool bar stays plain, so a test that makes dialogs in a loop hides each one before it
// makes the next.
class SkinnedDialog : public FormSkinTest {
protected:
    // The base fixture comes first, since the skin manager has to be there before dialogs are
    // skinned. The hook table is read before it is changed, so TearDown can put back exactly what
    // was there.
    void SetUp() override {
        FormSkinTest::SetUp();
        saved = SkinDialogHook();
        // Only the hook's roads: the rest of the form skinning would stay registered for later tests.
        TSkDialogHook hook = saved;
        // The saved table is copied and one entry replaced, so its other entries,
        // FreeClosedDialogs among them, stay as they were and TearDown can still call that one.
        hook.TryHookWindow = &TryHookWindow;
        SetSkinDialogHook(hook);
        RegisterDialogSkinning();
    }
    // The order matters. The forms are freed first, the messages their going has left are pumped,
    // and then the wrappers left behind are freed, all while the manager is still alive. The hook
    // table goes back after the base has torn down.
    void TearDown() override {
        dialogs.clear();
        Settle();
        // The wrappers of the dialogs just closed go before the manager does.
        SkinDialogHook().FreeClosedDialogs();
        // A wrapper still listed here belongs to a dialog that is gone, and the next test would
        // find it in the same list. The check puts the failure on the test that left it behind.
        EXPECT_TRUE(WrappedDialogs().empty());
        FormSkinTest::TearDown();
        SetSkinDialogHook(saved);
        // The requested position is shared by all dialogs, and
        // ADialogOpensWhereTheNextPositionAsks sets it. Minus one in both coordinates asks for no
        // place; without the reset a test that fails halfway would shift the dialogs of the next
        // one.
        SetNextDialogPos({-1, -1});
    }
    // A standard dialog shown without a modal loop; the system commands it
    // gets are written down and go no further.
    TForm& Dialog(TFormBorderStyle style, TBorderIcons icons, const std::string& caption = "Запрос") {
        // The list owns the form. The reference returned below stays good while more dialogs are
        // added, because a growing vector moves the pointers and not the forms; it ends with
        // dialogs.clear().
        dialogs.push_back(std::make_unique<TStandardDialogForm>(nullptr));
        TForm& form = *dialogs.back();
        form.SetBorderStyle(style);
        form.SetBorderIcons(icons);
        form.SetCaption(caption);
        // The place and size are fixed so that tests can count on them:
        // ADialogOpensWhereTheNextPositionAsks expects a left edge of 60 when no other place was
        // asked for.
        form.SetBounds(60, 40, 300, 180);
        auto inner = form.WindowProc;
        // Put in before the form is shown, and so before the skin wraps it. What arrives here is
        // what the wrapper sends or lets through, which is why the tests can read the wrapper's
        // commands from the list.
        form.WindowProc = [this, inner](TMessage& m) {
            if (m.Msg == platform::WM_SYSCOMMAND) {
                // The low four bits of a system command belong to the system and are masked off
                // before comparing. A drag sent as 0xF012 is written down as 0xF010, which is
                // SC_MOVE.
                commands.push_back(m.WParam & 0xFFF0);
                // Returning without the inner procedure keeps the dialog as it is: a close does
                // not hide it, and a move or size command does not start a loop that waits for the
                // mouse and would hold the test.
                return;
            }
            inner(m);
        };
        form.Show();
        // Showing leaves messages in the queue, activation and painting among them. They are
        // pumped here so that the dialog is wrapped, or refused, by the time the caller looks at
        // it.
        Settle();
        return form;
    }
    // For dialogs known to be wrapped. Where a dialog may have stayed plain, a test asks
    // SkinnedDialogWindow or DialogWrapperOf instead, since there is then no wrapper to return.
    static TxDialogWnd& Wrapper(TForm& form) {
        TxDialogWnd* wrapper = DialogWrapperOf(form.Handle());
        EXPECT_NE(wrapper, nullptr);
        return *wrapper;
    }
    // Turns a point counted from the dialog's top-left corner into the packed screen point that
    // mouse messages carry, x in the low word and y in the high one. With the dialog at (60, 40),
    // the point (80, 10) becomes (140, 50), packed as 0x0032008C. The masks keep a negative x from
    // spilling into the half that holds y.
    static platform::LPARAM ScreenPoint(TxDialogWnd& wrapper, int x, int y) {
        const int sx = wrapper.DialogRect.Left + x, sy = wrapper.DialogRect.Top + y;
        return static_cast<platform::LPARAM>((sx & 0xFFFF) | ((sy & 0xFFFF) << 16));
    }
    // Fits button rectangles as long as the dialog has no border window, because the cache then
    // has the window's own corner as its origin. With a border window the cache begins at the
    // shadow, and CloseButtonOn is used instead.
    static platform::LPARAM Centre(TxDialogWnd& wrapper, const TRect& r) {
        return ScreenPoint(wrapper, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Press and release at one point, as the system sends them.
    void Click(platform::HWND window, platform::LPARAM pressAt, platform::LPARAM releaseAt) {
        // The hit test comes first because it makes the button under the mouse hot and supplies
        // the code for the press. The release is hit-tested at its own point, so letting go
        // elsewhere sends a different code from the one that was pressed.
        const auto code = static_cast<platform::WPARAM>(platform::SendMessage(window, platform::WM_NCHITTEST, 0, pressAt));
        platform::SendMessage(window, platform::WM_NCLBUTTONDOWN, code, pressAt);
        const auto upCode = static_cast<platform::WPARAM>(platform::SendMessage(window, platform::WM_NCHITTEST, 0, releaseAt));
        platform::SendMessage(window, platform::WM_NCLBUTTONUP, upCode, releaseAt);
    }

    // A dialog made as the platform makes its own: class-library controls on a standard dialog.
    struct Controls {
        TForm* form;
        TButton* button;
        TCheckBox* check;
        TGroupBox* group;
        TRadioButton* radio;
        TEdit* edit;
        TListBox* list;
        TUpDown* spin;
        TComboBox* combo;
        TTreeView* tree;
        TTrackBar* track;
        TToolBar* tools;
        TListView* files;
        TTabControl* tabs;
        TPageControl* pages;
        // Drawn by its owner, and therefore the one control with a window here that the skin is
        // expected to leave alone.
        TTabControl* ownerTabs;
        TLabel* label;
        // The label's colour before the dialog was shown. Skinning writes the skin's font colour
        // into the label, so the original has to be kept here to check that it comes back.
        TColor labelColour;
    };
    // Builds one control of each kind the wrapper has a class for, then shows the dialog. With
    // editShown false the edit is hidden at that moment and the first pass leaves it out, which is
    // how AChildShownLaterIsTakenAndOneFreedIsDroppedAtTheNextPass gets a child to add later.
    Controls DialogWithControls(bool editShown = true) {
        dialogs.push_back(MakeDialogForm("Печать", 320, 220));
        TForm* form = dialogs.back().get();
        // The values follow the order of the fields: the form, sixteen pointers still empty, and
        // the colour. A field added to Controls needs its value at the same position here.
        Controls c{form,    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, clNone};
        c.label = PlaceControl<TLabel>(form, "Label", 10, 10);
        c.label->SetCaption("Принтер:");
        c.edit = PlaceControl<TEdit>(form, "Edit", 80, 8, 120, 22);
        c.edit->SetVisible(editShown);
        c.spin = PlaceControl<TUpDown>(form, "Spin", 202, 8, 16, 22);
        c.check = PlaceControl<TCheckBox>(form, "Check", 10, 40, 150, 20);
        c.check->SetCaption("Печать в файл");
        c.group = PlaceControl<TGroupBox>(form, "Group", 10, 70, 180, 80);
        c.group->SetCaption("Страницы");
        // Its parent is the group box and not the form, so it is wrapped only if the pass over the
        // children goes down into other controls.
        c.radio = PlaceControl<TRadioButton>(c.group, form, "Radio", 10, 20, 120, 20);
        c.radio->SetCaption("Все");
        c.list = PlaceControl<TListBox>(form, "List", 200, 70, 100, 80);
        // Editable: its edit line is a window of its own inside it.
        c.combo = PlaceControl<TComboBox>(form, "Combo", 10, 155, 180, 24);
        c.combo->SetStyle(TComboBoxStyle::csDropDown);
        c.combo->AddItem("A4");
        c.tree = PlaceControl<TTreeView>(form, "Tree", 230, 8, 80, 55);
        c.track = PlaceControl<TTrackBar>(form, "Track", 200, 155, 100, 24);
        c.tools = PlaceControl<TToolBar>(form, "Tools", 10, 185, 150, 26);
        c.files = PlaceControl<TListView>(form, "Files", 170, 185, 45, 30);
        c.tabs = PlaceControl<TTabControl>(form, "Tabs", 200, 40, 110, 28);
        c.tabs->Tabs().Add("Общие");
        c.pages = PlaceControl<TPageControl>(form, "Pages", 10, 120, 150, 40);
        auto* sheet = new TTabSheet(form);
        sheet->SetPageControl(c.pages);
        c.ownerTabs = PlaceControl<TTabControl>(form, "OwnerTabs", 240, 120, 70, 30);
        // Set before the dialog is shown, because the first pass chooses what to wrap during the
        // showing and has to see that these tabs are drawn by their owner.
        c.ownerTabs->OwnerDraw = true;
        c.ownerTabs->Tabs().Add("Свои");
        c.button = PlaceControl<TButton>(form, "OK", 220, 180, 75, 25);
        c.button->SetCaption("OK");
        // Read just before Show, the last moment at which the label still has its own colour.
        c.labelColour = c.label->Font()->Color();
        form->Show();
        Settle();
        return c;
    }
    // A dialog with an edit and a button on it, shown.
    struct EditAndButton {
        TForm* form;
        TEdit* edit;
        TButton* button;
    };
    // The smaller dialog for the tests that compare pixels. The edit is placed before the button
    // and has the focus once the dialog is up, which TakingTheFocusRepaintsTheWholeDialogAtOnce
    // checks before it moves the focus away.
    EditAndButton DialogWithEditAndButton() {
        dialogs.push_back(MakeDialogForm("Печать", 320, 200));
        TForm* form = dialogs.back().get();
        auto* edit = PlaceControl<TEdit>(form, "Edit", 20, 20, 150, 22);
        edit->SetText("Журнал 7");
        auto* button = PlaceControl<TButton>(form, "OK", 20, 60, 90, 28);
        button->SetCaption("Готово");
        form->Show();
        Settle();
        return {form, edit, button};
    }
    // The dialog hide animation: fading over three steps, or off with its timer stopped.
    void SetDialogHide(bool on) {
        TxFormHide& hide = *manager.AnimEffects().DialogHide();
        hide.Active = on;
        // The animations advance in steps of 12 ms, so 36 ms makes the three steps. Zero is the
        // value the tests leave behind.
        hide.Time = on ? 36 : 0;
        hide.Mode = TxAnimType::atFading;
        // Turning the animation off does not end a fade that is already running. Dropping it here
        // keeps its timer and its cover from living on into the next test.
        if (!on) HideTimer().Drop();
    }
    // Asks the window itself through a skin command, so the answer is the same for any kind of
    // wrapper. A window nobody has hooked does not answer, and that counts as plain.
    static bool Skinned(TWinControl* control) { return SkinCommandAnswered(control->Handle(), ScIsSkinned); }
    // Both halves have to hold. A wrapper listed for the handle does not by itself show that the
    // window answers skin commands, and the answer alone does not show that it comes from a dialog
    // wrapper.
    static bool SkinnedDialogWindow(TForm& form) { return DialogWrapperOf(form.Handle()) && Skinned(&form); }
    template <class W>
    static bool WrappedAs(TWinControl* control) {
        // A control without a wrapper gives false, since the cast of a null pointer is null. A
        // class derived from W passes as well; the table of bare windows needs the exact class and
        // uses Is for that.
        return dynamic_cast<W*>(GetWndWrapper(control->Handle())) != nullptr;
    }

    // The hook table as it stood before the test.
    TSkDialogHook saved;
    // Owns the dialogs of the test, hidden ones included, until TearDown or the test itself clears
    // it. A dialog that is still shown counts towards the two skinned ones.
    std::vector<std::unique_ptr<TForm>> dialogs;
    // The commands the windows made by Dialog received, in order and without their low four bits.
    // It is shared by those dialogs, so a test clears it just before the step it wants to observe.
    std::vector<platform::WPARAM> commands;
};

// The table is filled after the dialog has been shown, so each row already holds whether the right
// wrapper was found. The checks after the loop cover what must stay unwrapped: the combo's inner
// edit line, the tabs drawn by their owner, and the label, which has no window and is recoloured
// instead.
TEST_F(SkinnedDialog, EachChildGetsTheWrapperOfItsKindAndTheLabelsTheSkinsText) {
    const Controls c = DialogWithControls();
    const struct {
        const char* name;
        TWinControl* control;
        bool wrappedRight;
    } cases[] = {
        {"button", c.button, WrappedAs<TxBtnWnd>(c.button)},
        {"check box", c.check, WrappedAs<TxCheckBoxWnd>(c.check)},
        {"group box", c.group, WrappedAs<TxGroupBoxWnd>(c.group)},
        {"radio button in the group", c.radio, WrappedAs<TxCheckBoxWnd>(c.radio)},
        {"edit", c.edit, WrappedAs<TxEditWnd>(c.edit)},
        {"list", c.list, WrappedAs<TxEditWnd>(c.list)},
        {"up-down", c.spin, WrappedAs<TxSpinWnd>(c.spin)},
        {"combo box", c.combo, WrappedAs<TxComboBoxWnd>(c.combo)},
        {"tree view", c.tree, WrappedAs<TxTreeViewWnd>(c.tree)},
        {"track bar", c.track, WrappedAs<TxTrackWnd>(c.track)},
        {"tool bar", c.tools, WrappedAs<TxToolBarWnd>(c.tools)},
        {"list view", c.files, WrappedAs<TxListViewWnd>(c.files)},
        {"tab control", c.tabs, WrappedAs<TxTabControlWnd>(c.tabs)},
        {"page control", c.pages, WrappedAs<TxPageControlWnd>(c.pages)},
    };
    for (const auto& row : cases) {
        EXPECT_TRUE(row.wrappedRight) << row.name;
        EXPECT_TRUE(Skinned(row.control)) << row.name;
        // Wrapped the way a system dialog's children are, but for the group box that paints its inside.
        if (TxMainWnd* w = GetWndWrapper(row.control->Handle())) {
            EXPECT_EQ(w->InDialog, row.control != c.group) << row.name;
        }
    }
    // Exactly the 14 rows of the table. The label has no window, and the owner-drawn tabs and the
    // combo's edit line are left out, so a wrapper too many shows here even if nothing else
    // notices it.
    EXPECT_EQ(Wrapper(*c.form).ChildWrappers.size(), std::size(cases));
    // The combo's wrapper paints its edit line: that window gets none of its own.
    const platform::HWND comboEdit = platform::GetWindow(c.combo->Handle(), platform::GW_CHILD);
    ASSERT_NE(comboEdit, nullptr);
    EXPECT_EQ(GetWndWrapper(comboEdit), nullptr);
    // Tabs their owner draws keep his look.
    EXPECT_FALSE(Skinned(c.ownerTabs));
    EXPECT_TRUE(c.label->Transparent());
    EXPECT_EQ(c.label->Font()->Color(), static_cast<TColor>(GlobalFontColor(manager.Skin())));
    // Another pass wraps nothing twice.
    platform::SendMessage(c.form->Handle(), platform::WM_NCPAINT, 0, 0);
    // The frame paint runs the pass over the children again, and the count stays at 14. A pass
    // that did not recognise windows it had already wrapped would come to twice that.
    EXPECT_EQ(Wrapper(*c.form).ChildWrappers.size(), std::size(cases));
}

// Switching the manager off has to undo everything the wrapping changed: the wrappers go, the
// label gets back its colour and its opaque background, and the window gets back the style bits
// that were taken from it. The click at the end shows that messages reach the controls as before.
TEST_F(SkinnedDialog, WhenTheSkinGoesTheDialogAndItsChildrenGetTheirOwnLookBack) {
    const Controls c = DialogWithControls();
    const TColor labelColour = c.labelColour;
    // If the skin's font colour happened to be the label's own, the colour check below would pass
    // without anything being restored.
    ASSERT_NE(static_cast<TColor>(GlobalFontColor(manager.Skin())), labelColour);
    ASSERT_TRUE(Skinned(c.button));
    manager.SetActive(false);
    Settle();
    EXPECT_TRUE(WrappedDialogs().empty());
    for (TWinControl* control :
         std::initializer_list<TWinControl*>{c.button, c.check, c.group, c.radio, c.edit, c.list, c.spin, c.combo, c.tree,
                                            c.files, c.tabs, c.pages})
        EXPECT_FALSE(Skinned(control)) << control->Name();
    EXPECT_FALSE(c.label->Transparent());
    EXPECT_EQ(c.label->Font()->Color(), labelColour);
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(c.form->Handle(), platform::GWL_STYLE));
    // While a dialog is wrapped this bit is cleared so that the system draws no buttons of its
    // own, as AStandardDialogIsWrappedNotGivenAFormProvider checks. Without the bit back, the
    // plain dialog would have no close button.
    EXPECT_TRUE(style & platform::WS_SYSMENU);
    // The controls still work for the user.
    int clicks = 0;
    c.button->OnClick = [&clicks](TObject*) { ++clicks; };
    // The packed point is y = 5 and x = 5, inside the button of 75 by 25. The press and the
    // release go straight to the button, and the pump after them delivers whatever the click has
    // queued.
    platform::SendMessage(c.button->Handle(), platform::WM_LBUTTONDOWN, 0, (5 << 16) | 5);
    platform::SendMessage(c.button->Handle(), platform::WM_LBUTTONUP, 0, (5 << 16) | 5);
    Settle();
    EXPECT_EQ(clicks, 1);
}

// A dialog's list box marks its picked row in the skin's selection colours,
// as the skinned lists and combos do, and the system's again without the skin.
TEST_F(SkinnedDialog, AListBoxMarksItsPickedRowInTheSkinsSelectionColour) {
    const Controls c = DialogWithControls();
    for (const char* s : {"a.log", "b.log"}) c.list->AddItem(s);
    c.list->SetItemIndex(1);
    const int h = c.list->ItemHeight();
    // Reads one pixel of the picked row, repainted first so that it shows the colours in force
    // now. Row 1 begins at h, and 2 + h + h / 2 lies near its middle: with rows of 16 pixels that
    // is 26, between 16 and 32. Ten pixels from the right edge there is no text.
    const auto rowPixel = [&] {
        c.list->Invalidate();
        Settle();
        // The row is worked out in client coordinates, while WindowPixel counts from the corner of
        // the whole window. Going through the screen adds the width of the list's border.
        const TPoint at = c.list->ClientToScreen({c.list->ClientWidth() - 10, 2 + h + h / 2});
        platform::RECT w;
        platform::GetWindowRect(c.list->Handle(), &w);
        return platform::testing::WindowPixel(c.list->Handle(), at.X - w.left, at.Y - w.top) & 0xFFFFFFu;
    };
    // A colour value has blue in its high byte and a pixel has red there, so the colour is
    // converted before the two are compared. ColorToRGB comes first because a TColor can also name
    // a system colour instead of holding its value.
    EXPECT_EQ(rowPixel(), RgbToPixel(ColorToRGB(static_cast<TColor>(SelectionColor(manager.Skin(), true)))));
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(rowPixel(), RgbToPixel(ColorToRGB(clHighlight)));
}

// The wrapper learns of new and vanished children during a pass, and a frame paint is used here to
// start one. Without the edit the dialog has 13 wrapped children, 14 once the edit is shown, and
// 13 again when the check box is gone.
TEST_F(SkinnedDialog, AChildShownLaterIsTakenAndOneFreedIsDroppedAtTheNextPass) {
    const Controls c = DialogWithControls(false);
    TxDialogWnd& wrapper = Wrapper(*c.form);
    EXPECT_FALSE(Skinned(c.edit));
    // Counted while the edit is still hidden, so the later counts are measured against a dialog
    // without it.
    const std::size_t before = wrapper.ChildWrappers.size();
    c.edit->SetVisible(true);
    Settle();
    platform::SendMessage(c.form->Handle(), platform::WM_NCPAINT, 0, 0);
    EXPECT_TRUE(WrappedAs<TxEditWnd>(c.edit));
    EXPECT_EQ(wrapper.ChildWrappers.size(), before + 1);

    // The check box is freed directly, so its window goes while the dialog's wrapper still lists a
    // wrapper for it. The next pass has to drop that entry.
    delete c.check;
    Settle();
    platform::SendMessage(c.form->Handle(), platform::WM_NCPAINT, 0, 0);
    EXPECT_EQ(wrapper.ChildWrappers.size(), before);
    // The count alone could be right with the wrong entry removed. No wrapper that remains may be
    // one that has let go of its window.
    for (const TxDialogChild& child : wrapper.ChildWrappers) EXPECT_FALSE(child.Wrapper->Unhooked);
}

// A dialog made in code that holds what the program's dialogs do not: a
// panel with a label and a button on it, a child dialog and a size grip.
TEST_F(SkinnedDialog, APanelAChildDialogAndASizeGripGetTheirWrappersAndThePanelsControlsTheSkin) {
    // The system's size grip is a scroll bar window of the grip style.
    ASSERT_TRUE(RegisterNativeClass("ScrollBar"));
    dialogs.push_back(MakeDialogForm("Настройка", 320, 220));
    TForm* form = dialogs.back().get();
    auto* panel = PlaceControl<TPanel>(form, "Panel", 10, 10, 200, 100);
    // Kept before the dialog is shown, because skinning sets the panel to the skin's background
    // colour and the end of the test wants this one back.
    const TColor panelColour = panel->Color();
    auto* label = PlaceControl<TLabel>(panel, form, "Label", 10, 10);
    label->SetCaption("Порт:");
    const TColor labelColour = label->Font()->Color();
    auto* button = PlaceControl<TButton>(panel, form, "Button", 10, 50, 80, 25);
    button->SetCaption("Обзор");
    // Windows made by hand need the form's handle as their parent, so it is created now. The form
    // is still hidden, so the bare windows are in place before the first pass looks for children.
    form->HandleNeeded();
    const platform::HWND page =
        platform::CreateWindowEx(0, "#32770", "", platform::WS_CHILD | platform::WS_VISIBLE, 220, 10, 90, 100,
                                 form->Handle(), nullptr, nullptr, nullptr);
    // Stands in the client's bottom-right corner, 16 by 16. The grip style is what tells it from
    // an ordinary scroll bar, which a dialog leaves plain.
    const platform::HWND grip = platform::CreateWindowEx(
        0, "ScrollBar", "", platform::WS_CHILD | platform::WS_VISIBLE | platform::SBS_SIZEGRIP,
        form->ClientWidth() - 16, form->ClientHeight() - 16, 16, 16, form->Handle(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(page && grip);
    // The class library knows nothing of these two windows. The guard destroys them when the test
    // body ends, also when an ASSERT leaves it early, and so before TearDown frees the form they
    // stand on.
    ScopeExit destroy([&] {
        platform::DestroyWindow(grip);
        platform::DestroyWindow(page);
    });
    form->Show();
    Settle();

    auto* panelWrapper = dynamic_cast<TxPanelWnd*>(GetWndWrapper(panel->Handle()));
    ASSERT_NE(panelWrapper, nullptr);
    // An ordinary panel takes the CHECKBOX section. The silent-paint panel of a later test takes
    // GROUPBOX instead, though both get the same wrapper class.
    EXPECT_EQ(panelWrapper->SkinData->SkinSection(), "CHECKBOX");
    EXPECT_EQ(panel->Color(), static_cast<TColor>(GlobalBackColor(manager.Skin())));
    EXPECT_TRUE(WrappedAs<TxBtnWnd>(button));
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->Font()->Color(), static_cast<TColor>(GlobalFontColor(manager.Skin())));
    EXPECT_NE(dynamic_cast<TxTransPanelWnd*>(GetWndWrapper(page)), nullptr);
    EXPECT_NE(dynamic_cast<TxSizerWnd*>(GetWndWrapper(grip)), nullptr);
    // Every point of the grip sizes the dialog from its corner.
    platform::POINT centre{8, 8};
    // A hit test takes screen coordinates, so (8, 8), the middle of the 16 by 16 grip, is
    // converted first.
    platform::ClientToScreen(grip, &centre);
    EXPECT_EQ(platform::SendMessage(grip, platform::WM_NCHITTEST, 0, platform::MAKELPARAM(centre.x, centre.y)),
              platform::HTBOTTOMRIGHT);

    // With the skin off, the panel and the label on it have their old colours again, and neither
    // the class-library controls nor the two bare windows answer as skinned.
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(panel->Color(), panelColour);
    EXPECT_EQ(label->Font()->Color(), labelColour);
    for (platform::HWND window : {panel->Handle(), button->Handle(), page, grip})
        EXPECT_FALSE(SkinCommandAnswered(window, ScIsSkinned));
}

// A bare window of one of the system's control classes, with no
// class-library control behind it: the wrapper its class and style call for.
struct BareChild {
    const char* className;
    // Added to the child and visible bits every bare window gets. For statics and buttons its low
    // bits hold the type, and that decides the wrapper.
    platform::DWORD style;
    platform::DWORD exStyle;
    const char* section;  // nullptr: left plain
    // Checks the wrapper's exact class. It is null in the rows that stay plain, which leave the
    // loop before it would be called.
    bool (*wrappedRight)(TxMainWnd*);
};

template <class W>
bool Is(TxMainWnd* wrapper) {
    // Compares the exact class: a wrapper of a class derived from W is a mismatch here, where a
    // dynamic_cast would let it pass. The pointer must not be null, and the test asserts that
    // before it calls this.
    return typeid(*wrapper) == typeid(W);
}

// Each row makes one window of the named class with the given style and then checks three things:
// whether it was wrapped, the wrapper's exact class, and the skin section it paints from. A hidden
// edit made after the rows checks separately that showing it and the next pass bring it in.
TEST_F(SkinnedDialog, BareWindowsOfTheSystemsClassesGetTheWrapperTheirClassAndStyleCallFor) {
    // These are types of statics and those in the next line are types of buttons. The same number
    // means different things in the two families: 0x03 is an icon for a static and an automatic
    // check box for a button, so the class has to be known before the style is read.
    constexpr platform::DWORD kEtchedHorz = 0x10, kGrayRect = 0x05, kStaticIcon = 0x03, kStaticBitmap = 0x0E;
    constexpr platform::DWORD kDefPush = 0x01, kAutoCheck = 0x03, kRadio = 0x04, kGroup = 0x07, kOwnerDrawn = 0x0B;
    constexpr platform::DWORD kWrapable = 0x200;
    // Several rows share a class to show that the style decides: a Button becomes a push button, a
    // check box or a group box, and only a scroll bar with the grip style is taken. Class and
    // section vary separately too: a ComboLBox has the edit's wrapper with the combo's section.
    const BareChild cases[] = {
        {"Static", 0, 0, "CHECKBOX", &Is<TxStaticWnd>},
        {"Static", kEtchedHorz, 0, "CHECKBOX", &Is<TxStaticWnd>},
        {"Static", kStaticIcon, 0, "CHECKBOX", &Is<TxIconWnd>},
        {"Static", kStaticBitmap, platform::WS_EX_STATICEDGE, "EDIT", &Is<TxEdgeWnd>},
        {"Static", kOwnerDrawnStatic, 0, nullptr, nullptr},
        {"Static", kGrayRect, 0, nullptr, nullptr},
        {"Button", 0, 0, "BUTTON", &Is<TxBtnWnd>},
        {"Button", kDefPush, 0, "BUTTON", &Is<TxBtnWnd>},
        {"Button", kAutoCheck, 0, "CHECKBOX", &Is<TxCheckBoxWnd>},
        {"Button", kRadio, 0, "CHECKBOX", &Is<TxCheckBoxWnd>},
        {"Button", kOwnerDrawn, 0, "CHECKBOX", &Is<TxCheckBoxWnd>},
        {"Button", kGroup, 0, "GROUPBOX", &Is<TxGroupBoxWnd>},
        {"Edit", 0, 0, "EDIT", &Is<TxEditWnd>},
        {"ListBox", 0, 0, "EDIT", &Is<TxEditWnd>},
        {"ComboBox", 0, 0, "COMBOBOX", &Is<TxComboBoxWnd>},
        {"ComboLBox", 0, 0, "COMBOBOX", &Is<TxEditWnd>},
        {"ComboBoxEx32", 0, 0, "COMBOBOX", &Is<TxComboBoxWnd>},
        {"ScrollBar", 0, 0, nullptr, nullptr},
        {"ScrollBar", platform::SBS_SIZEGRIP, 0, "CHECKBOX", &Is<TxSizerWnd>},
        {"SysTabControl32", 0, 0, "PAGECONTROL", &Is<TxTabControlWnd>},
        {"SysTabControl32", platform::TCS_OWNERDRAWFIXED, 0, nullptr, nullptr},
        {"SysListView32", 0, 0, "EDIT", &Is<TxListViewWnd>},
        {"msctls_updown32", 0, 0, "SPEEDBUTTON_SMALL", &Is<TxSpinWnd>},
        {"msctls_trackbar32", 0, 0, "TRACKBAR", &Is<TxTrackWnd>},
        {"SysLink", 0, 0, "CHECKBOX", &Is<TxLinkWnd>},
        {"Link Window", 0, 0, "CHECKBOX", &Is<TxLinkWnd>},
        {"ToolbarWindow32", kWrapable, 0, "BAR", &Is<TxToolBarWnd>},
        {"ToolbarWindow32", 0, 0, "CHECKBOX", &Is<TxToolBarWnd>},
        {"SysTreeView32", 0, 0, "EDIT", &Is<TxTreeViewWnd>},
        {"SHBrowseForFolder", 0, 0, "CHECKBOX", &Is<TxTransPanelWnd>},
        {"TPanel", 0, 0, "CHECKBOX", &Is<TxPanelWnd>},
        {"VelzarUnknownClass", 0, 0, nullptr, nullptr},
    };
    dialogs.push_back(MakeDialogForm("Обзор папок", 420, 300));
    TForm* form = dialogs.back().get();
    // The class library's panel class is there before its bare window is made.
    PlaceControl<TPanel>(form, "Panel", 0, 0, 10, 10)->HandleNeeded();
    std::vector<platform::HWND> windows;
    // Captures the list by reference, so windows added after this point are destroyed as well.
    // They go when the test body ends, while their parent still exists.
    ScopeExit destroy([&] {
        for (platform::HWND window : windows) platform::DestroyWindow(window);
    });
    int x = 0;
    for (const BareChild& row : cases) {
        ASSERT_TRUE(RegisterNativeClass(row.className)) << row.className;
        // The windows stand in rows of eight, 50 pixels apart and 40 wide, so none covers another.
        // With x = 0 the first is at (10, 20); the ninth has x = 400 and starts the next row at
        // (10, 50).
        windows.push_back(platform::CreateWindowEx(row.exStyle, row.className, "Пуск",
                                                   platform::WS_CHILD | platform::WS_VISIBLE | row.style, 10 + x % 400,
                                                   20 + x / 400 * 30, 40, 24, form->Handle(), nullptr, nullptr, nullptr));
        ASSERT_NE(windows.back(), nullptr) << row.className;
        x += 50;
    }
    // A hidden edit waits until it shows.
    ASSERT_TRUE(RegisterNativeClass("Edit"));
    // Made without the visible bit, which is the one thing that keeps it from being wrapped
    // together with the Edit of the table.
    const platform::HWND hiddenEdit = platform::CreateWindowEx(0, "Edit", "", platform::WS_CHILD, 10, 260, 80, 22,
                                                               form->Handle(), nullptr, nullptr, nullptr);
    // Added after the loop, so that windows[i] still belongs to cases[i] in the checks below while
    // this window is destroyed with the others.
    windows.push_back(hiddenEdit);
    form->Show();
    Settle();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const BareChild& row = cases[i];
        // The style is part of the name because several rows have the same class; without it a
        // failure would not tell one Button from another.
        const std::string name = std::string(row.className) + " " + std::to_string(row.style);
        TxMainWnd* wrapper = GetWndWrapper(windows[i]);
        // A row without a section expects no wrapper at all. It has to be left here, as the checks
        // below read through the wrapper.
        if (!row.section) {
            EXPECT_EQ(wrapper, nullptr) << name;
            continue;
        }
        ASSERT_NE(wrapper, nullptr) << name;
        EXPECT_TRUE(row.wrappedRight(wrapper)) << name << " is " << typeid(*wrapper).name();
        EXPECT_EQ(wrapper->SkinData->SkinSection(), row.section) << name;
        EXPECT_TRUE(wrapper->InDialog) << name;
        EXPECT_TRUE(SkinCommandAnswered(windows[i], ScIsSkinned)) << name;
        // Among the rows only the up-down reaches this check: one standing in a dialog keeps two
        // columns free at its side. What those columns show is checked in
        // AnUpDownsReservedColumnsShowTheDialogBehindThem.
        if (auto* spin = dynamic_cast<TxSpinWnd*>(wrapper)) {
            EXPECT_EQ(spin->ReservedColumns, 2);
        }
    }
    // The dialog has been shown and its messages pumped, so a pass has gone by and left the hidden
    // edit out. It is shown next, and the frame paint that follows starts the pass that takes it.
    EXPECT_EQ(GetWndWrapper(hiddenEdit), nullptr);
    platform::ShowWindow(hiddenEdit, platform::SW_SHOW);
    platform::SendMessage(form->Handle(), platform::WM_NCPAINT, 0, 0);
    EXPECT_TRUE(dynamic_cast<TxEditWnd*>(GetWndWrapper(hiddenEdit)));

    manager.SetActive(false);
    Settle();
    for (platform::HWND window : windows) EXPECT_FALSE(SkinCommandAnswered(window, ScIsSkinned));
}

// A panel of the silent-paint class: a panel by its window class.
class TSilentPanel : public TPanel {
public:
    using TPanel::TPanel;

protected:
    // The base fills in the class name first, so the new name has to be written after it or it
    // would be overwritten. The panel stays a TPanel in every other respect.
    void CreateParams(TCreateParams& params) override {
        TPanel::CreateParams(params);
        params.WinClassName = "TSilentPaintPanel";
    }
};

// The silent panel is known by its class name: a group-box look, and its
// caption is not painted under the skin; it gets its text back with the skin's going.
TEST_F(SkinnedDialog, ASilentPaintPanelIsWrappedByItsClassNameWithoutItsCaptionUntilTheSkinGoes) {
    dialogs.push_back(MakeDialogForm("Печать", 320, 200));
    TForm* form = dialogs.back().get();
    auto* silent = PlaceControl<TSilentPanel>(form, "Silent", 10, 10, 150, 80);
    silent->SetCaption("Подождите");
    // An ordinary panel beside the silent one, as a comparison: it keeps its caption and gets the
    // other section, so the differences come from the class name and not from being a panel.
    auto* plain = PlaceControl<TPanel>(form, "Plain", 170, 10, 140, 80);
    plain->SetCaption("Очередь");
    form->Show();
    Settle();

    auto* wrapper = dynamic_cast<TxPanelWnd*>(GetWndWrapper(silent->Handle()));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->SkinData->SkinSection(), "GROUPBOX");
    // The wrapper has found the control behind the window. It needs that to take the caption away
    // and to give it back when the skin goes.
    EXPECT_EQ(wrapper->PanelControl, silent);
    // The wrapper empties the caption itself instead of merely not painting it, so code that reads
    // it while the skin is on gets an empty string.
    EXPECT_EQ(silent->Caption(), "");
    EXPECT_EQ(plain->Caption(), "Очередь");
    ASSERT_NE(dynamic_cast<TxPanelWnd*>(GetWndWrapper(plain->Handle())), nullptr);
    EXPECT_EQ(GetWndWrapper(plain->Handle())->SkinData->SkinSection(), "CHECKBOX");

    manager.SetActive(false);
    Settle();
    EXPECT_FALSE(Skinned(silent));
    EXPECT_EQ(silent->Caption(), "Подождите");
}

// The dialog's owner-drawn statics draw their text on what lies behind them, not on a box of their own.
TEST_F(SkinnedDialog, AnOwnerDrawnStaticsTextIsDrawnWithoutABackground) {
    ASSERT_TRUE(RegisterNativeClass("Static"));
    dialogs.push_back(MakeDialogForm("Канал", 260, 120));
    TForm* form = dialogs.back().get();
    // The owner paints the item's rectangle in the skin's background, then its text.
    const auto background = static_cast<platform::COLORREF>(ColorToRGB(static_cast<TColor>(GlobalBackColor(manager.Skin()))));
    int drawn = 0;
    auto inner = form->WindowProc;
    // Plays the part of the dialog that draws the static's content. It holds the count and the
    // background colour of this test body by reference, so the old procedure must be back before
    // the body ends; the guard below sees to that.
    form->WindowProc = [&, inner](TMessage& m) {
        if (m.Msg != platform::WM_DRAWITEM) {
            inner(m);
            return;
        }
        const auto& item = *reinterpret_cast<const platform::DRAWITEMSTRUCT*>(m.LParam);
        const platform::HBRUSH brush = platform::CreateSolidBrush(background);
        platform::FillRect(item.hDC, &item.rcItem, brush);
        platform::DeleteObject(brush);
        platform::RECT text = item.rcItem;
        // The background mode is deliberately not set here. A fresh device context writes text on
        // an opaque box, so letters without a box show that the context was prepared before the
        // dialog got it.
        platform::DrawTextA(item.hDC, "Порт", -1, &text, platform::DT_SINGLELINE | platform::DT_LEFT | platform::DT_TOP);
        ++drawn;
        m.Result = 1;
    };
    form->HandleNeeded();
    const platform::HWND label = platform::CreateWindowEx(
        0, "Static", "", platform::WS_CHILD | platform::WS_VISIBLE | kOwnerDrawnStatic, 20, 20, 120, 30,
        form->Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    // The static goes first and the form's procedure after it, so a message sent while the window
    // is destroyed still meets a procedure whose locals exist.
    ScopeExit destroy([&] {
        platform::DestroyWindow(label);
        form->WindowProc = inner;
    });
    form->Show();
    Settle();
    // If the owner was never asked to draw, the pixel counts below would say nothing about how its
    // text looks.
    ASSERT_GT(drawn, 0);
    const auto shown = platform::testing::WindowPixels(label);
    ASSERT_NE(shown, nullptr);
    // Only the letters' own pixels differ from what lay behind them.
    const auto behind = static_cast<std::uint32_t>(((background & 0xFF) << 16) | (background & 0xFF00) | ((background >> 16) & 0xFF));
    int ink = 0, white = 0;
    for (int y = 0; y < shown->Height(); ++y)
        for (int x = 0; x < shown->Width(); ++x) {
            const std::uint32_t pixel = shown->Get(x, y) & 0xFFFFFF;
            if (pixel != behind) ++ink;
            // White is the colour of the box an unprepared device context puts behind text. If the
            // skin's background were itself white the two could not be told apart, and such pixels
            // are then not counted.
            if (pixel == 0xFFFFFF && behind != 0xFFFFFF) ++white;
        }
    EXPECT_GT(ink, 0) << "the text is drawn";
    EXPECT_EQ(white, 0) << "no opaque box behind the text";
}

// A speed button has no window for the dialog's pass to find: it is taken
// with the labels, and let go when it is freed or the skin goes.
TEST_F(SkinnedDialog, ASpeedButtonIsPaintedFromTheSkinUntilItOrTheSkinGoes) {
    dialogs.push_back(MakeDialogForm("Открыть", 200, 80));
    TForm* form = dialogs.back().get();
    auto* up = PlaceControl<TSpeedButton>(form, "Up", 160, 8, 30, 22);
    up->SetCaption("..");
    auto* freed = PlaceControl<TSpeedButton>(form, "Freed", 120, 8, 30, 22);
    form->Show();
    Settle();
    // Sent to the control and not to a window handle, since a speed button has no window of its
    // own.
    EXPECT_EQ(SendSkinCommandNoParam(up, ScIsSkinned), 1);
    EXPECT_EQ(SendSkinCommandNoParam(freed, ScIsSkinned), 1);
    TxDialogWnd& wrapper = Wrapper(*form);
    EXPECT_EQ(wrapper.SkinnedSpeedButtons.size(), 2u);
    // Another pass takes nothing twice.
    platform::SendMessage(form->Handle(), platform::WM_NCPAINT, 0, 0);
    EXPECT_EQ(wrapper.SkinnedSpeedButtons.size(), 2u);

    delete freed;
    // The entry is gone as soon as the button is freed, with no pass and no pumping in between.
    // Wrapped child windows are different: theirs stay listed until the next pass.
    ASSERT_EQ(wrapper.SkinnedSpeedButtons.size(), 1u);
    EXPECT_EQ(wrapper.SkinnedSpeedButtons.front().Button, up);

    manager.SetActive(false);
    Settle();
    // Once the skin is gone the button no longer gives the answer of a skinned one. The click
    // after it shows that the button's own behaviour has survived the hooking and the letting go.
    EXPECT_NE(SendSkinCommandNoParam(up, ScIsSkinned), 1);
    int clicks = 0;
    up->OnClick = [&clicks](TObject*) { ++clicks; };
    up->Click();
    EXPECT_EQ(clicks, 1);
}

// A standard dialog goes to the dialog wrapper, although it is a form of the class library and
// could have had a form provider. The test also pins which kind of frame each border style gives
// and how the wrapper remembers a system menu that the window's own style no longer shows.
TEST_F(SkinnedDialog, AStandardDialogIsWrappedNotGivenAFormProvider) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    EXPECT_EQ(ProviderOf(&box), nullptr);
    EXPECT_EQ(wrapper.BorderKind, TxDialogBorder::dbsDialog);
    // The system draws no buttons of its own; the wrapper still knows the menu.
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(box.Handle(), platform::GWL_STYLE));
    // The bit is taken from the real window, while the wrapper keeps the style it found in
    // DialogStyle. HasSysMenu can therefore still say yes, and the wrapper paints and answers the
    // close button itself.
    EXPECT_FALSE(style & platform::WS_SYSMENU);
    EXPECT_TRUE(wrapper.HasSysMenu());
    // A message box has only its close button, in the dialog's cache at the title's right.
    ASSERT_NE(wrapper.SkinData->CacheBitmap, nullptr);
    // Without a border window the cache covers exactly the dialog's window. With one it is wider,
    // since the shadow is part of it.
    EXPECT_EQ(wrapper.SkinData->CacheBitmap->Width(), box.Width());
    EXPECT_GT(wrapper.CloseButton.Rect.Left, box.Width() / 2);
    EXPECT_TRUE(wrapper.MaxButton.Rect.IsEmpty());

    // A resizable dialog gets the sizeable kind.
    TForm& sizeable = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    EXPECT_EQ(Wrapper(sizeable).BorderKind, TxDialogBorder::dbsSizeable);
    // Both dialogs are still shown, so both are listed. That is also the most that can be skinned
    // at once without a tool bar.
    EXPECT_EQ(static_cast<int>(WrappedDialogs().size()), 2);
}

// The handler's answer holds for one offer only. A refused dialog has no wrapper, and each
// activation offers it again until the handler lets it through; once it is wrapped, the offers
// stop.
TEST_F(SkinnedDialog, ADialogTheInitHandlerRefusesStaysPlainAndIsOfferedAgainAtActivation) {
    std::vector<platform::HWND> offered;
    bool allow = false;
    // Notes every offer and answers with the present value of allow, so the test changes the
    // answer by changing the variable. The handler refers to locals of the test body.
    manager.OnSysDlgInit = [&](platform::HWND handle, bool& allowed) {
        offered.push_back(handle);
        allowed = allow;
    };
    // The manager outlives the test body, and TearDown still closes windows. The handler has to be
    // gone by then, as the variables it writes to no longer exist.
    const ScopeExit noHandler([this] { manager.OnSysDlgInit = nullptr; });
    TForm& refused = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "Отказ");
    EXPECT_FALSE(SkinnedDialogWindow(refused));
    ASSERT_FALSE(offered.empty());
    // The last offer is compared and not the number of them, since showing a dialog may offer it
    // more than once.
    EXPECT_EQ(offered.back(), refused.Handle());

    // Activated again, it is asked again; let through now, it takes the skin.
    allow = true;
    TForm& other = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "Другой");
    EXPECT_TRUE(SkinnedDialogWindow(other));
    offered.clear();
    // The other dialog was active after being shown, so this is a real change of activation, and
    // that is the moment a plain dialog is offered again.
    platform::SetActiveWindow(refused.Handle());
    Settle();
    ASSERT_FALSE(offered.empty()) << "a refused dialog is offered at every activation";
    EXPECT_EQ(offered.back(), refused.Handle());
    EXPECT_TRUE(SkinnedDialogWindow(refused));

    // A skinned dialog is not offered again.
    offered.clear();
    platform::SetActiveWindow(other.Handle());
    Settle();
    EXPECT_TRUE(offered.empty());
}

// Separates two things: TryHookWindow answering that it has taken a dialog, and a wrapper being
// made. With the skin off the manager's handler is still asked and the call still says yes, but
// the dialog stays plain.
TEST_F(SkinnedDialog, WithTheSkinOffADialogIsOfferedAndTakenWithNothingMade) {
    std::vector<platform::HWND> offered;
    // Leaves the second argument as it comes, and the dialog is then accepted: refusing takes an
    // explicit false.
    manager.OnSysDlgInit = [&](platform::HWND handle, bool&) { offered.push_back(handle); };
    const ScopeExit noHandler([this] { manager.OnSysDlgInit = nullptr; });
    manager.SetActive(false);
    // Guards run in reverse order, so the skin is switched on again first and the handler is
    // removed after it. Both happen before the list the handler writes to is gone.
    const ScopeExit skinBack([this] { manager.SetActive(true); });
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "Без скина");
    offered.clear();
    // True although nothing has been made, so a caller must not read this answer as meaning that
    // the dialog is skinned.
    EXPECT_TRUE(TryHookWindow(box.Handle()));
    // A single call makes a single offer. The list was emptied just before, because showing the
    // dialog could have added offers of its own.
    EXPECT_EQ(offered, std::vector<platform::HWND>{box.Handle()});
    EXPECT_FALSE(SkinnedDialogWindow(box));
    // With the skin on again the same call wraps it.
    manager.SetActive(true);
    EXPECT_TRUE(TryHookWindow(box.Handle()));
    EXPECT_TRUE(SkinnedDialogWindow(box));
}

// What counts is the number of skinned dialogs that are visible. The third and the fourth are
// shown but plain, so they do not count, while the one with the tool bar does. After the second is
// hidden, the first and the one with tools still make two; once that one is hidden too, one is
// left and the fifth is skinned.
TEST_F(SkinnedDialog, WithTwoSkinnedDialogsUpAThirdIsSkinnedOnlyWithAToolBar) {
    auto shown = [this](const std::string& caption, bool withToolBar) -> TForm& {
        dialogs.push_back(MakeDialogForm(caption, 240, 120));
        TForm& form = *dialogs.back();
        // The tool bar is on the form before it is shown, so that it is there when the dialog is
        // activated.
        if (withToolBar) PlaceControl<TToolBar>(&form, "Tools", 10, 10, 150, 26);
        form.Show();
        Settle();
        return form;
    };
    TForm& first = shown("Первый", false);
    TForm& second = shown("Второй", false);
    ASSERT_TRUE(SkinnedDialogWindow(first));
    ASSERT_TRUE(SkinnedDialogWindow(second));
    TForm& third = shown("Третий", false);
    EXPECT_FALSE(SkinnedDialogWindow(third));
    // The tool bar is seen once the dialog has its children: at activation.
    TForm& withTools = shown("С панелью", true);
    EXPECT_TRUE(SkinnedDialogWindow(withTools));

    second.Hide();
    Settle();
    TForm& fourth = shown("Четвёртый", false);
    EXPECT_FALSE(SkinnedDialogWindow(fourth)) << "the dialog with the tool bar counts as the second shown";
    withTools.Hide();
    Settle();
    TForm& fifth = shown("Пятый", false);
    EXPECT_TRUE(SkinnedDialogWindow(fifth));
}

// The tool bar that lets a third dialog take the skin is known by its window
// class too: the system's own, deep inside a panel.
TEST_F(SkinnedDialog, AThirdDialogHoldingTheSystemsToolBarDeepInsideIsSkinned) {
    ASSERT_TRUE(RegisterNativeClass("ToolbarWindow32"));
    std::vector<platform::HWND> bars;
    ScopeExit destroy([&] {
        for (platform::HWND bar : bars) platform::DestroyWindow(bar);
    });
    auto shown = [&](const std::string& caption, bool withToolBar) -> TForm& {
        dialogs.push_back(MakeDialogForm(caption, 240, 120));
        TForm& form = *dialogs.back();
        if (withToolBar) {
            auto* panel = PlaceControl<TPanel>(&form, "Panel", 0, 0, 240, 40);
            // Asking the panel for its handle creates the form's window and the panel's before the
            // form is shown, so the bar is already inside when the dialog is offered at its
            // activation.
            bars.push_back(platform::CreateWindowEx(0, "ToolbarWindow32", "", platform::WS_CHILD | platform::WS_VISIBLE,
                                                    0, 0, 200, 26, panel->Handle(), nullptr, nullptr, nullptr));
        }
        form.Show();
        Settle();
        return form;
    };
    // The dialogs stay shown after each check, because the fixture's list owns them. The counts
    // thus build up: two skinned, the third plain, and the fourth taken for the tool bar two
    // levels down.
    ASSERT_TRUE(SkinnedDialogWindow(shown("Первый", false)));
    ASSERT_TRUE(SkinnedDialogWindow(shown("Второй", false)));
    EXPECT_FALSE(SkinnedDialogWindow(shown("Третий", false)));
    EXPECT_TRUE(SkinnedDialogWindow(shown("С панелью", true)));
}

// A popup dialog without even a thin border is left as it is.
TEST_F(SkinnedDialog, APopupDialogWithoutABorderIsNotSkinned) {
    TForm& bare = Dialog(TFormBorderStyle::bsNone, {});
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(bare.Handle(), platform::GWL_STYLE));
    // The two style checks make sure that the refusal below comes from a popup without a border. A
    // dialog made as a child window, or with a border after all, would test something else.
    ASSERT_TRUE(style & platform::WS_POPUP);
    ASSERT_FALSE(style & platform::WS_BORDER);
    EXPECT_FALSE(SkinnedDialogWindow(bare));
    EXPECT_EQ(DialogWrapperOf(bare.Handle()), nullptr);
    // With a thin border it is a dialog of no frame kind, and skinned.
    TForm& thin = Dialog(TFormBorderStyle::bsNone, {});
    // The style was read from the first dialog, which was made with the same settings, so the
    // border bit is the only difference. The style changes on a window already shown and refused,
    // and nothing happens until it is offered again.
    platform::SetWindowLongPtr(thin.Handle(), platform::GWL_STYLE,
                               static_cast<platform::LONG_PTR>(style | platform::WS_BORDER));
    // Offered again at its next activation.
    platform::SetActiveWindow(bare.Handle());
    // The dialog was already active when it got its border, and activating an active window brings
    // no new activation. The other one is therefore activated first and this one after it.
    platform::SetActiveWindow(thin.Handle());
    Settle();
    ASSERT_TRUE(SkinnedDialogWindow(thin));
    EXPECT_EQ(Wrapper(thin).BorderKind, TxDialogBorder::dbsNone);
}

// A control put on a shown dialog is wrapped as soon as the dialog hears
// that its children changed, and the dialog is painted again.
TEST_F(SkinnedDialog, TheChildrenAreWrappedAgainWhenTheDialogHearsTheyChanged) {
    // Both messages must have the same effect, so each is tried on a dialog of its own.
    for (const platform::UINT notice : {platform::WM_USER + 1, platform::UINT{0x52E}}) {
        SCOPED_TRACE(notice);
        TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
        auto* added = PlaceControl<TButton>(&box, "Added", 20, 20, 80, 25);
        // The button's window exists now, but no pass has run since, so it is still plain. This is
        // the state a dialog is in when it adds controls while it is shown.
        added->HandleNeeded();
        ASSERT_FALSE(Skinned(added));
        platform::SendMessage(box.Handle(), notice, 0, 0);
        // Checked right after the send, without pumping: the children are wrapped while the
        // message is being handled and not at some later paint.
        EXPECT_TRUE(WrappedAs<TxBtnWnd>(added));
        box.Hide();
        Settle();
    }
}

// The wrapper paints the frame, the title and the background into one cache bitmap, and the window
// shows that bitmap. Without a border window a pixel has the same coordinates in both, so they can
// be compared point by point.
TEST_F(SkinnedDialog, TheWindowShowsTheCacheTitleAndTheClientBackground) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    auto shown = platform::testing::WindowPixels(box.Handle());
    ASSERT_TRUE(shown);
    // The title row and the close button come from the cache.
    const int y = wrapper.NonClientTop() / 2;
    // One point lies on the title to the right of the frame, the other in the middle of the close
    // button, both at half the title's height.
    for (int x : {wrapper.FrameWidth() + 30, (wrapper.CloseButton.Rect.Left + wrapper.CloseButton.Rect.Right) / 2})
        EXPECT_EQ(shown->Get(x, y) & 0xFFFFFF, Rgb(cache, x, y)) << x;
    // The client background is the cache below the title.
    const int cx = box.Width() / 2, cy = wrapper.NonClientTop() + 40;
    EXPECT_EQ(shown->Get(cx, cy) & 0xFFFFFF, Rgb(cache, cx, cy));
}

// A title section with a text glow lays the look's glow colour round the
// dialog's caption: the active look's colour, then the inactive one's.
TEST_F(SkinnedDialog, TheTitleSectionsGlowSurroundsTheCaptionInTheLooksColour) {
    constexpr int kGlowSize = 5;
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "Свечение заголовка");
    TxDialogWnd& wrapper = Wrapper(box);
    auto& title = const_cast<TSkGeneralData&>(Section(wrapper.TitleSectionName));
    ASSERT_EQ(title.HotTextGlowSize + title.TextGlowSize, 0) << "the internal skin has no glow";
    // Colour values keep red in the low byte, so this is pure green, and the inactive look's
    // colour in the next line is pure blue. Two pure colours let the test tell the looks apart by
    // a single channel.
    title.HotTextGlowColor = 0x00FF00;
    title.TextGlowColor = 0xFF0000;
    const int bottom = wrapper.NonClientTop();
    // Collects the title's pixels row by row, so the pixel (x, y) is found at y * width + x, as
    // the last loop of the test expects. The cache is looked up at every call, so that no
    // reference to an earlier bitmap is used after a repaint.
    auto band = [&] {
        const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < bottom; ++y)
            for (int x = 0; x < cache.Width(); ++x) pixels.push_back(Rgb(cache, x, y));
        return pixels;
    };
    // Takes one colour channel out of a pixel as a signed number, so that two of them can be
    // compared.
    auto channel = [](std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        // The glow is switched off before the look changes, so the first picture shows this look
        // without a glow. The second differs from it by the glow alone, and not by being active or
        // inactive.
        title.HotTextGlowSize = title.TextGlowSize = 0;
        platform::SendMessage(box.Handle(), platform::WM_NCACTIVATE, active ? 1 : 0, 0);
        Settle();
        ASSERT_EQ(wrapper.DialogActive, active);
        const std::vector<std::uint32_t> plain = band();
        title.HotTextGlowSize = title.TextGlowSize = kGlowSize;
        // Writing to the skin's section changes nothing that has been painted already. The dialog
        // has to be painted again before its cache shows the new glow.
        wrapper.RepaintAll();
        Settle();
        const std::vector<std::uint32_t> glowing = band();
        ASSERT_EQ(glowing.size(), plain.size());
        // Pixel order 0xRRGGBB: the active glow is green, at 8; the inactive one blue, at 0.
        const int shift = active ? 8 : 0;
        int towardGlow = 0, away = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (glowing[i] == plain[i]) continue;
            // A changed pixel counts for the glow when it has gained in the glow's channel. With
            // the active look's green, a pixel going from 0x808080 to 0x80A080 counts, and one
            // going to 0x606060 counts as away.
            if (channel(glowing[i], shift) > channel(plain[i], shift)) ++towardGlow;
            else ++away;
        }
        EXPECT_GT(towardGlow, 100) << "pixels tinted by the glow";
        // Only the caption's own letters may come out darker than before.
        EXPECT_LT(away, towardGlow / 4);
        // The frame left of the title, beyond the glow's reach, stays as it was.
        const int width = wrapper.SkinData->CacheBitmap->Width();
        // The glow may not reach the frame: every pixel left of the title must be exactly as it
        // was.
        for (int y = 0; y < bottom; ++y)
            for (int x = 0; x < wrapper.FrameWidth(); ++x)
                ASSERT_EQ(glowing[static_cast<std::size_t>(y * width + x)], plain[static_cast<std::size_t>(y * width + x)])
                    << x << "," << y;
    }
}

// Keyboard focus on the dialog itself repaints it at once, frame, client and controls.
TEST_F(SkinnedDialog, TakingTheFocusRepaintsTheWholeDialogAtOnce) {
    const EditAndButton shown = DialogWithEditAndButton();
    TForm& box = *shown.form;
    ASSERT_TRUE(WrappedAs<TxEditWnd>(shown.edit));
    // The focus has to be somewhere else to begin with. If the dialog itself had it, SetFocus
    // further down would change nothing and no repaint would follow.
    ASSERT_EQ(platform::GetFocus(), shown.edit->Handle());
    TxDialogWnd& wrapper = Wrapper(box);
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    const platform::POINT title{wrapper.FrameWidth() + 30, wrapper.NonClientTop() / 2};
    // A point on the bare background, right of the edit and the button, which end at 170 and 110,
    // so that the cache shows what belongs there.
    const platform::POINT client{box.Width() - 40, wrapper.NonClientTop() + 100};
    const platform::POINT button{5, 5};
    const auto before = platform::testing::WindowPixel(shown.button->Handle(), button.x, button.y);
    // Something drew over the whole window.
    constexpr platform::COLORREF kSpoilt = 0x00123456;
    {
        // The window context covers the frame and the title as well as the client area. The button
        // is a window of its own and is painted over separately, so the test can tell whether the
        // controls are repainted too.
        const platform::HDC dc = platform::GetWindowDC(box.Handle());
        const platform::HBRUSH brush = platform::CreateSolidBrush(kSpoilt);
        const platform::RECT all{0, 0, box.Width(), box.Height()};
        platform::FillRect(dc, &all, brush);
        platform::DeleteObject(brush);
        platform::ReleaseDC(box.Handle(), dc);
        const platform::HDC buttonDc = platform::GetWindowDC(shown.button->Handle());
        const platform::HBRUSH buttonBrush = platform::CreateSolidBrush(kSpoilt);
        const platform::RECT face{0, 0, shown.button->Width(), shown.button->Height()};
        platform::FillRect(buttonDc, &face, buttonBrush);
        platform::DeleteObject(buttonBrush);
        platform::ReleaseDC(shown.button->Handle(), buttonDc);
    }
    // The spoiling colour 0x00123456 keeps red in its low byte, 0x56, so as a pixel with red on
    // top it reads 0x563412. The check proves that the drawing really reached the window.
    ASSERT_EQ(platform::testing::WindowPixel(box.Handle(), title.x, title.y), 0x563412u);
    platform::SetFocus(box.Handle());
    // No message pumped: the repaint came with the focus.
    EXPECT_EQ(platform::testing::WindowPixel(box.Handle(), title.x, title.y), Rgb(cache, title.x, title.y));
    EXPECT_EQ(platform::testing::WindowPixel(box.Handle(), client.x, client.y), Rgb(cache, client.x, client.y));
    // The button is repainted by its own wrapper and has no counterpart in the dialog's cache, so
    // it is compared with its look before it was painted over.
    EXPECT_EQ(platform::testing::WindowPixel(shown.button->Handle(), button.x, button.y), before);
}

// The system does not free a brush that is handed back from a colour message, so a new one for
// each request would use up more and more of them. The brushes are kept by colour: the same colour
// gives the same brush, and the count stays where the first request left it.
TEST_F(SkinnedDialog, OneBrushAColourHoweverManyRequests) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    const auto first = platform::SendMessage(box.Handle(), platform::WM_CTLCOLORDLG, 0, 0);
    // Counted after the first request, which may itself have had to make the brush.
    const int made = DialogBrushCount();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(platform::SendMessage(box.Handle(), platform::WM_CTLCOLORDLG, 0, 0), first);
    EXPECT_EQ(DialogBrushCount(), made);
    EXPECT_EQ(reinterpret_cast<platform::HBRUSH>(first), DialogBrushOf(GlobalBackColor(manager.Skin())));
    // Two colours must not share a brush, or a cache that hands out the same one for everything
    // would pass the checks above.
    EXPECT_NE(DialogBrushOf(0x123456), DialogBrushOf(0x654321));
}

// Follows one button through its whole life: the hit test makes it hot and gives its code, the
// press puts it down, and the release sends its command and clears the hot state. Each row uses a
// dialog of its own, hidden at the end.
TEST_F(SkinnedDialog, ANonClientPressAndReleaseOnAButtonSendsItsCommand) {
    const struct {
        const char* name;
        // A pointer to the wrapper's member, so that one loop can look at the same fields of four
        // different buttons.
        TxDialogButton TxDialogWnd::*button;
        platform::LRESULT hit;
        platform::WPARAM command;
    } cases[] = {
        {"close", &TxDialogWnd::CloseButton, platform::HTCLOSE, platform::SC_CLOSE},
        {"maximize", &TxDialogWnd::MaxButton, platform::HTMAXBUTTON, platform::SC_MAXIMIZE},
        {"minimize", &TxDialogWnd::MinButton, platform::HTMINBUTTON, platform::SC_MINIMIZE},
        {"help", &TxDialogWnd::HelpButton, platform::HTHELP, platform::SC_CONTEXTHELP},
    };
    for (const auto& c : cases) {
        TForm& form = Dialog(TFormBorderStyle::bsSizeable,
                             {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize, TBorderIcon::biMinimize});
        TxDialogWnd& wrapper = Wrapper(form);
        // Our forms show no help button beside minimize and maximize: the style gives it here.
        wrapper.DialogExStyle |= platform::WS_EX_CONTEXTHELP;
        // The buttons get their places while the cache is painted. The changed style shows in the
        // layout only after the cache has been marked stale and painted anew, and until then the
        // help button's rectangle would be empty.
        wrapper.SkinData->BgDirty = true;
        wrapper.PaintFormCache();
        const TRect rect = (wrapper.*c.button).Rect;
        ASSERT_FALSE(rect.IsEmpty()) << c.name;
        const platform::LPARAM at = Centre(wrapper, rect);
        // More than a question: the answer also makes the button hot, as the next two checks show.
        // State 1 is the hot look, and the press below turns it into 2.
        EXPECT_EQ(platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, at), c.hit) << c.name;
        EXPECT_EQ(wrapper.HotButton, c.hit) << c.name;
        EXPECT_EQ((wrapper.*c.button).State, 1) << c.name;
        platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, static_cast<platform::WPARAM>(c.hit), at);
        EXPECT_EQ((wrapper.*c.button).State, 2) << c.name;
        commands.clear();
        platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONUP, static_cast<platform::WPARAM>(c.hit), at);
        EXPECT_EQ(commands, std::vector<platform::WPARAM>{c.command}) << c.name;
        // After the release no button is hot, though the mouse has not moved. The next hit test
        // would make it hot again.
        EXPECT_EQ(wrapper.HotButton, 0) << c.name;
        // From two skinned dialogs shown on, another would stay plain.
        form.Hide();
        Settle();
    }
}

// Covers what is no complete click on a button. A press counts only if it is released on the same
// button, and a double click means something different on the caption, on the icon and on the
// border.
TEST_F(SkinnedDialog, PressesThatSendNothingOrTheirOwnCommand) {
    TForm& form = Dialog(TFormBorderStyle::bsSizeable,
                         {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize, TBorderIcon::biMinimize});
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::HWND window = form.Handle();
    const int titleY = wrapper.NonClientTop() / 2;
    const platform::LPARAM caption = ScreenPoint(wrapper, 80, titleY);
    // Three pixels in from the frame, where the title's icon begins. The caption point at 80 lies
    // to the right of the icon.
    const platform::LPARAM icon = ScreenPoint(wrapper, wrapper.FrameWidth() + 3, titleY);
    EXPECT_EQ(platform::SendMessage(window, platform::WM_NCHITTEST, 0, caption), platform::HTCAPTION);
    EXPECT_EQ(platform::SendMessage(window, platform::WM_NCHITTEST, 0, icon), platform::HTSYSMENU);

    // Released away from the pressed minimize button: no command.
    commands.clear();
    // The press is on the minimize button and the release on the caption. The release comes with
    // the caption's code, does not match what was pressed, and sends nothing.
    Click(window, Centre(wrapper, wrapper.MinButton.Rect), caption);
    EXPECT_TRUE(commands.empty());

    const struct {
        const char* name;
        platform::WPARAM code;
        platform::LPARAM at;
        std::vector<platform::WPARAM> expected;
    } doubleClicks[] = {
        {"caption", static_cast<platform::WPARAM>(platform::HTCAPTION), caption, {platform::SC_MAXIMIZE}},
        {"icon", static_cast<platform::WPARAM>(platform::HTSYSMENU), icon, {platform::SC_CLOSE}},
        {"border", static_cast<platform::WPARAM>(platform::HTLEFT), ScreenPoint(wrapper, 1, 60), {}},
    };
    for (const auto& c : doubleClicks) {
        commands.clear();
        // The code is passed as the system would pass it and not fetched by a hit test first. On
        // the caption of a resizable dialog the double click maximizes, on the icon it closes, and
        // the border does nothing.
        platform::SendMessage(window, platform::WM_NCLBUTTONDBLCLK, c.code, c.at);
        EXPECT_EQ(commands, c.expected) << c.name;
    }
}

TEST_F(SkinnedDialog, ThePressedIconOpensTheSystemMenuBelowTheIconOnTheWindow) {
    // Rows: the dialog's own frame, then a border window drawing frame and title.
    for (const bool border : {false, true}) {
        SCOPED_TRACE(border ? "border window" : "own frame");
        // The shadow pictures are loaded and handed to the manager before borders are turned on,
        // so they are there for the first border window to use.
        if (border) {
            LoadDefaultShadows();
            manager.DefaultShadows = LibraryDefaultShadows();
            manager.SetExtendedBorders(true);
        }
        TForm& form = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
        TxDialogWnd& wrapper = Wrapper(form);
        ASSERT_EQ(wrapper.ShadowBorder != nullptr, border);
        TxSystemMenu& menu = *wrapper.DialogSysMenu;
        std::vector<TPoint> shownAt;
        // Notes the menu's place at the moment it opens, since it is closed again before the press
        // returns. The number of entries also shows that it opened just once.
        menu.OnPopup = [&](TObject*) { shownAt.push_back(menu.PopupPoint()); };
        const platform::LPARAM icon = ScreenPoint(wrapper, wrapper.FrameWidth() + 3, wrapper.NonClientTop() / 2);
        // Escape, queued behind the press, closes the menu again.
        platform::testing::PressKey(platform::VK_ESCAPE);
        platform::testing::ReleaseKey(platform::VK_ESCAPE);
        // The menu runs its own message loop inside this call, which returns once the menu has
        // closed. The Escape queued beforehand is what ends that loop; without it the test would
        // hang here.
        platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, platform::HTSYSMENU, icon);
        Settle();
        platform::RECT window{};
        platform::GetWindowRect(form.Handle(), &window);
        // The window's own frame is none while the border window draws it.
        const int ownFrame = border ? 0 : wrapper.FrameWidth(false);
        ASSERT_EQ(shownAt.size(), 1u);
        // The x is the same in both rows: the window's left edge plus the frame. The y is the
        // window's top, its own frame if it has one, and the height of a small icon, so the menu
        // hangs from the icon's lower edge.
        EXPECT_EQ(shownAt[0], (TPoint{window.left + wrapper.FrameWidth(),
                                      window.top + ownFrame + platform::GetSystemMetrics(platform::SM_CYSMICON)}));
        form.Hide();
        Settle();
        if (border) {
            // Undone in the opposite order: the borders are turned off before the pictures they
            // are painted from are freed.
            manager.SetExtendedBorders(false);
            FreeDefaultShadows();
        }
    }
}

// While a border window is up, a press on the title can reach the dialog with one of three codes
// of its own in place of a usual hit code. They must be treated as button presses; taken for the
// caption they would start dragging the dialog.
TEST_F(SkinnedDialog, TheBorderWindowsOwnButtonCodesArePressesNotCaptionDrags) {
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::HWND window = form.Handle();
    const platform::LPARAM caption = ScreenPoint(wrapper, 80, wrapper.NonClientTop() / 2);
    // A hot close button first: the press moves the hot state off it.
    platform::SendMessage(window, platform::WM_NCHITTEST, 0, Centre(wrapper, wrapper.CloseButton.Rect));
    // The close button is really hot before the loop, so the check that its state is 0 afterwards
    // shows that the first press took the hot state away from it.
    ASSERT_EQ(wrapper.HotButton, platform::HTCLOSE);
    for (platform::WPARAM code : {101u, 102u, 103u}) {
        commands.clear();
        platform::SendMessage(window, platform::WM_NCLBUTTONDOWN, code, caption);
        EXPECT_TRUE(commands.empty()) << code;
        EXPECT_EQ(wrapper.HotButton, static_cast<int>(code));
        // The flag is static and thus shared by all dialog wrappers, so one dialog's press is
        // visible to the others. Tests that care about it look at it right after their own press.
        EXPECT_TRUE(TxDialogWnd::ButtonPressed) << code;
        EXPECT_EQ(wrapper.CloseButton.State, 0) << code;
        // Its release is the old procedure's, which sends nothing for it.
        platform::SendMessage(window, platform::WM_NCLBUTTONUP, code, caption);
        EXPECT_TRUE(commands.empty()) << code;
    }
    // An ordinary caption press still starts the drag.
    commands.clear();
    platform::SendMessage(window, platform::WM_NCLBUTTONDOWN, platform::HTCAPTION, caption);
    // The command is noted without its low four bits, so a drag that carries its hit code in them
    // appears as the plain move command.
    EXPECT_EQ(commands, std::vector<platform::WPARAM>{platform::SC_MOVE});
}

// The dialog becomes a layered window just before the drag's loop starts, a timer lowers its
// opacity while the loop runs, and when the loop returns everything is undone. The test stands in
// for the loop: it steps the timer by hand and moves the window itself.
TEST_F(SkinnedDialog, ADragByTheTitleWithBlendOnMovingFadesTheDialogWhileItMoves) {
    TxBlendOnMoving& blend = *manager.AnimEffects().BlendOnMoving();
    blend.Active = true;
    blend.BlendValue = 100;
    ScopeExit off([&blend] { blend.Active = false; });
    TForm& form = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::HWND window = form.Handle();
    const platform::RECT before = platform::RECT{wrapper.DialogRect.Left, wrapper.DialogRect.Top, 0, 0};
    // The drag's loop, as the user would run it: the alpha after each step, then a move.
    std::vector<int> alphas;
    bool layeredWhileMoving = false;
    auto inner = form.WindowProc;
    // This goes on top of everything installed before and takes the drag command with its full
    // code, so neither the recording procedure nor the system sees it. Whatever happens in here
    // happens while the dialog believes it is being dragged.
    form.WindowProc = [&, inner](TMessage& m) {
        if (m.Msg != platform::WM_SYSCOMMAND || m.WParam != platform::SC_DRAGMOVE) {
            inner(m);
            return;
        }
        layeredWhileMoving = platform::GetWindowLong(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED;
        EXPECT_TRUE(wrapper.StateFlags & TxDialogWnd::kDialogMovingBlend);
        // The timer is stepped directly, so no time has to pass. It is tested in each round
        // because the wrapper may have let it go.
        for (int i = 0; i < 4 && wrapper.BlendTimer; ++i) {
            wrapper.BlendTimer->Tick();
            platform::BYTE alpha = 0;
            platform::GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
            alphas.push_back(alpha);
        }
        platform::SetWindowPos(window, nullptr, before.left + 30, before.top + 20, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    };
    platform::SendMessage(window, platform::WM_NCLBUTTONDOWN, platform::HTCAPTION,
                          ScreenPoint(wrapper, 80, wrapper.NonClientTop() / 2));
    form.WindowProc = inner;
    EXPECT_TRUE(layeredWhileMoving);
    // From opaque down by a thirtieth of the way to the blend value each step.
    EXPECT_EQ(alphas, (std::vector<int>{255, 250, 245, 240}));
    // Over: the dialog is plain again where it was dragged to.
    EXPECT_FALSE(platform::GetWindowLong(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
    // The press returns after the loop has ended, so the moving flag, the timer and the layered
    // style must all be cleared by now without any pumping.
    EXPECT_EQ(wrapper.StateFlags, 0u);
    EXPECT_EQ(wrapper.BlendTimer, nullptr);
    platform::RECT now{};
    platform::GetWindowRect(window, &now);
    EXPECT_EQ(now.left, before.left + 30);
    EXPECT_EQ(now.top, before.top + 20);

    // A blend value that changes nothing leaves the drag to the system.
    blend.BlendValue = 255;
    commands.clear();
    platform::SendMessage(window, platform::WM_NCLBUTTONDOWN, platform::HTCAPTION,
                          ScreenPoint(wrapper, 80, wrapper.NonClientTop() / 2));
    EXPECT_EQ(commands, std::vector<platform::WPARAM>{platform::SC_MOVE});
    EXPECT_FALSE(platform::GetWindowLong(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
}

// The wrapper answers for its title buttons only while the dialog has a system menu. The same
// point over the close button is tested with and without one.
TEST_F(SkinnedDialog, AClassWithoutCloseLeavesTheHitTestToTheSystem) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    const platform::LPARAM at = Centre(wrapper, wrapper.CloseButton.Rect);
    EXPECT_EQ(platform::SendMessage(box.Handle(), platform::WM_NCHITTEST, 0, at), platform::HTCLOSE);
    // Changes the wrapper's copy of the style. The real window lost this bit when it was wrapped,
    // so the copy is what the hit test has to go by.
    wrapper.DialogStyle &= ~platform::WS_SYSMENU;
    // Without a system menu no button answers: the old procedure decides (the caption here).
    EXPECT_EQ(platform::SendMessage(box.Handle(), platform::WM_NCHITTEST, 0, at), platform::HTCAPTION);
}

// A maximized window reaches past the edge of the screen, so its outermost pixels are passed on to
// whatever lies below. The rows stand on both sides of the limit: x = 1 goes through and 2 does
// not; w - 3 goes through and w - 5 does not.
TEST_F(SkinnedDialog, AMaximizedDialogLetsTheMouseThroughAtItsEdges) {
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    form.SetWindowState(TWindowState::wsMaximized);
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    wrapper.HitTest({0, 0}, 0);  // reads the maximized rectangle
    // Taken after the hit test above, which brings the wrapper's rectangle and size up to date
    // with the maximized window.
    const int w = wrapper.DialogWidth, h = wrapper.DialogHeight;
    const struct {
        int x, y;
        bool through;
    } cases[] = {{1, 100, true}, {100, 1, true}, {w - 3, 100, true}, {100, h - 3, true},
                 {2, 100, false}, {w - 5, 100, false}, {100, h - 5, false}};
    for (const auto& c : cases) {
        const platform::POINT at{wrapper.DialogRect.Left + c.x, wrapper.DialogRect.Top + c.y};
        EXPECT_EQ(wrapper.HitTest(at, 0) == platform::HTTRANSPARENT, c.through) << c.x << "," << c.y;
    }
}

// Dragging a maximized dialog makes no sense, so the wrapper swallows the press on its title, but
// the dialog still has to come to the front as it would after any click. Below the title the press
// goes on to the old procedure.
TEST_F(SkinnedDialog, APressOnAMaximizedDialogsTitleOnlyActivatesIt) {
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    form.SetWindowState(TWindowState::wsMaximized);
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    wrapper.HitTest({0, 0}, 0);  // reads the maximized rectangle
    // An ordinary form on the stack, there to take the activation away from the dialog. It is not
    // in the fixture's list and goes when the test body ends.
    TForm other(nullptr);
    other.SetBounds(10, 10, 120, 80);
    other.Show();
    platform::SetActiveWindow(other.Handle());
    Settle();
    ASSERT_NE(platform::GetActiveWindow(), form.Handle());
    const platform::LPARAM title = ScreenPoint(wrapper, wrapper.DialogWidth / 2, wrapper.NonClientTop() / 2);
    commands.clear();
    platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, platform::HTCAPTION, title);
    EXPECT_TRUE(commands.empty()) << "no drag of a maximized dialog";
    // The activation is checked right after the send, so it comes from the press itself and not
    // from a message pumped later.
    EXPECT_EQ(platform::GetActiveWindow(), form.Handle());
    // Below the title the press is the old procedure's as before (a sizing border here).
    commands.clear();
    platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, platform::HTCAPTION,
                          ScreenPoint(wrapper, wrapper.DialogWidth / 2, wrapper.NonClientTop() + 20));
    EXPECT_EQ(commands, std::vector<platform::WPARAM>{platform::SC_MOVE});
}

// The dialog's own handling of an activation change paints the system's
// caption; a shown dialog runs it with its redrawing off, so that only the
// skinned frame drawn after it reaches the screen.
TEST_F(SkinnedDialog, ADialogsOwnActivationHandlingRunsWithRedrawingOff) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        TForm& form = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
        if (!shown) form.Hide();
        Settle();
        TxDialogWnd& wrapper = Wrapper(form);
        std::vector<std::pair<platform::UINT, platform::WPARAM>> seen;
        // Starts as true, so a dialog whose procedure was not called at all fails the check for
        // false below.
        bool drawingWhileHandled = true;
        // Recorded under the wrapper: what the dialog's own procedure is given.
        ASSERT_TRUE(wrapper.OldWindowProc);
        auto inner = wrapper.OldWindowProc;
        // Replaces the procedure the wrapper calls below itself and not the form's outermost one.
        // So it sees the messages the wrapper sends down, including those that turn drawing off
        // and on around the real one.
        wrapper.OldWindowProc = [&, inner](TMessage& m) {
            if (m.Msg == platform::WM_SETREDRAW || m.Msg == platform::WM_NCACTIVATE) seen.emplace_back(m.Msg, m.WParam);
            // Turning redrawing off takes away the window's visible bit, so IsWindowVisible tells
            // whether drawing is off at this moment.
            if (m.Msg == platform::WM_NCACTIVATE) drawingWhileHandled = platform::IsWindowVisible(form.Handle());
            inner(m);
        };
        platform::SendMessage(form.Handle(), platform::WM_NCACTIVATE, platform::FALSE, 0);
        using Seen = std::vector<std::pair<platform::UINT, platform::WPARAM>>;
        if (shown) {
            // The order is the point: drawing off, the activation change, drawing on again. If the
            // last were left out, the dialog would stay invisible to the system although it is
            // still on the screen.
            EXPECT_EQ(seen, (Seen{{platform::WM_SETREDRAW, 0}, {platform::WM_NCACTIVATE, 0}, {platform::WM_SETREDRAW, 1}}));
            EXPECT_FALSE(drawingWhileHandled);
            EXPECT_TRUE(platform::IsWindowVisible(form.Handle()));
            EXPECT_FALSE(wrapper.DialogActive);
        } else {
            // A hidden dialog must not get the pair. Turning redrawing on sets the visible bit
            // whatever it was before, and the hidden dialog would count as shown afterwards.
            EXPECT_EQ(seen, (Seen{{platform::WM_NCACTIVATE, 0}}));
            EXPECT_FALSE(platform::IsWindowVisible(form.Handle()));
        }
        // The replacement holds references to variables of this round, so the old procedure has to
        // be back before the round ends.
        wrapper.OldWindowProc = inner;
    }
}

// The items follow from the dialog's border style, its title icons and its present state. A fixed
// dialog has no item for sizing, and a minimized one shows those for sizing and minimizing greyed
// out while restoring becomes possible.
TEST_F(SkinnedDialog, TheSystemMenuShowsTheItemsTheDialogAllows) {
    struct Expect {
        // The second value matters only when the first is true: whether a hidden item is enabled
        // is not compared.
        bool visible, enabled;
    };
    const struct {
        const char* name;
        TFormBorderStyle style;
        TBorderIcons icons;
        bool minimized;
        Expect restore, move, size, minimize, maximize, close;
    } cases[] = {
        {"message box", TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, false,
         {false, false}, {true, true}, {false, true}, {false, true}, {false, false}, {true, true}},
        {"sizeable", TFormBorderStyle::bsSizeable,
         {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize}, false,
         {true, false}, {true, true}, {true, true}, {true, true}, {true, true}, {true, true}},
        {"sizeable minimized", TFormBorderStyle::bsSizeable,
         {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize}, true,
         {true, true}, {true, true}, {true, false}, {true, false}, {true, true}, {true, true}},
    };
    for (const auto& c : cases) {
        TForm& form = Dialog(c.style, c.icons);
        if (c.minimized) {
            platform::ShowWindow(form.Handle(), platform::SW_SHOWMINIMIZED);
            Settle();
        }
        TxSystemMenu& menu = *Wrapper(form).DialogSysMenu;
        // Called directly, as opening the menu would start its message loop. The items are brought
        // up to date from the dialog's present state, so this has to come after the dialog is
        // minimized.
        menu.UpdateItems();
        const std::pair<TMenuItem*, Expect> items[] = {{menu.miRestore, c.restore}, {menu.miMove, c.move},
                                                       {menu.miSize, c.size},       {menu.miMinimize, c.minimize},
                                                       {menu.miMaximize, c.maximize}, {menu.miClose, c.close}};
        for (const auto& [item, expected] : items) {
            EXPECT_EQ(item->Visible(), expected.visible) << c.name << " " << item->Name();
            if (expected.visible) {
                EXPECT_EQ(item->Enabled(), expected.enabled) << c.name << " " << item->Name();
            }
        }
        form.Hide();
        Settle();
    }
}

// Each item is clicked through the menu object, without the menu being open, and has to send the
// dialog its own system command. The fixture writes the command down, so even the close item
// leaves the dialog as it was for the next row.
TEST_F(SkinnedDialog, TheSystemMenuItemsSendTheirCommands) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxSystemMenu& menu = *Wrapper(box).DialogSysMenu;
    const struct {
        TMenuItem* item;
        const char* caption;
        platform::WPARAM command;
    } cases[] = {{menu.miRestore, "Восстановить", platform::SC_RESTORE}, {menu.miMove, "Переместить", platform::SC_MOVE},
                 {menu.miSize, "Размер", platform::SC_SIZE},               {menu.miMinimize, "Свернуть", platform::SC_MINIMIZE},
                 {menu.miMaximize, "Развернуть", platform::SC_MAXIMIZE},   {menu.miClose, "Закрыть", platform::SC_CLOSE}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.item->Caption(), c.caption);
        commands.clear();
        c.item->Click();
        EXPECT_EQ(commands, std::vector<platform::WPARAM>{c.command}) << c.caption;
    }
    // The shortcut is stored as one number: 0x8000 stands for Alt and 0x73 is the F4 key.
    EXPECT_EQ(menu.miClose->ShortCut(), 0x8073);
    // A line stands between "Развернуть" and "Закрыть".
    EXPECT_EQ(menu.Items()->Items(5)->Caption(), "-");
}

// The menu a right click on the caption opens answers Alt+F4 with its close
// item, also while Alt is held from before it opened (Alt pressed in the
// menu ends it and the window hears F4); Escape only closes the menu.
TEST_F(SkinnedDialog, TheOpenSystemMenuAnswersAltF4WithItsCloseItem) {
    enum class Alt { None, HeldBefore, PressedInMenu };
    const struct {
        const char* name;
        Alt alt;
        platform::UINT key;
        std::vector<platform::WPARAM> commands;
    } cases[] = {{"F4, Alt held since before", Alt::HeldBefore, platform::VK_F4, {platform::SC_CLOSE}},
                 {"Alt and F4 in the menu", Alt::PressedInMenu, platform::VK_F4, {platform::SC_CLOSE}},
                 {"Escape", Alt::None, platform::VK_ESCAPE, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
        TxDialogWnd& wrapper = Wrapper(box);
        MenuLoopSteps loop;
        bool opened = false;
        // Runs inside the menu's own loop, the one place from which keys can be given to the open
        // menu. Whether the menu is up is noted first, because the keys that follow will end it.
        loop.steps.push_back([&] {
            platform::RECT item{};
            opened = platform::GetMenuItemRect(nullptr, wrapper.DialogSysMenu->Handle(), 0, &item);
            if (c.alt == Alt::PressedInMenu) platform::testing::PressKey(platform::VK_MENU);
            platform::testing::PressKey(c.key);
            platform::testing::ReleaseKey(c.key);
        });
        loop.steps.push_back([] {});  // ends the loop should the keys not
        // Pressed before the menu exists and pumped at once, so the menu finds Alt already down
        // and gets no press of its own for it.
        if (c.alt == Alt::HeldBefore) platform::testing::PressKey(platform::VK_MENU);
        Settle();
        commands.clear();
        const platform::LPARAM caption = ScreenPoint(wrapper, wrapper.DialogWidth / 2, wrapper.NonClientTop() / 2);
        ASSERT_EQ(platform::SendMessage(box.Handle(), platform::WM_NCHITTEST, 0, caption), platform::HTCAPTION);
        // Returns when the menu's loop has ended, after the steps prepared above have run inside
        // it.
        platform::SendMessage(box.Handle(), platform::WM_NCRBUTTONUP, platform::HTCAPTION, caption);
        // Alt is still held when a key left to the window reaches it.
        Settle();
        EXPECT_TRUE(opened);
        EXPECT_EQ(commands, c.commands);
        // The keyboard's state outlives the dialog. An Alt left down would turn the next row into
        // a different case.
        if (c.alt != Alt::None) platform::testing::ReleaseKey(platform::VK_MENU);
        box.Hide();
        Settle();
    }
}

// The requested position wins over the bounds the form was given. The fixture asks for (60, 40),
// the first dialog opens at (123, 77), and once the request is withdrawn the next one opens at 60
// again.
TEST_F(SkinnedDialog, ADialogOpensWhereTheNextPositionAsks) {
    SetNextDialogPos({123, 77});
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    platform::RECT r{};
    platform::GetWindowRect(box.Handle(), &r);
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 77);
    // Withdrawn explicitly, so that the second dialog does not depend on the first having used the
    // request up.
    SetNextDialogPos({-1, -1});
    TForm& next = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    platform::GetWindowRect(next.Handle(), &r);
    EXPECT_EQ(r.left, 60);
}

// Controls without a face of their own have to show the dialog's background exactly where they
// stand. Every pixel to the right of the caption is compared with the dialog's cache at the
// matching place, which a shifted background would fail.
TEST_F(SkinnedDialog, AChildShowsTheDialogsClientBackgroundBehindIt) {
    dialogs.push_back(MakeDialogForm("Печать", 260, 120));
    TForm& form = *dialogs.back();
    auto* button = PlaceControl<TButton>(&form, "OK", 90, 80, 75, 25);
    button->SetCaption("OK");
    // Near the client's top-left: a background taken from the window's corner would be the title's.
    auto* check = PlaceControl<TCheckBox>(&form, "Check", 4, 2, 240, 20);
    check->SetCaption("Все");
    auto* radio = PlaceControl<TRadioButton>(&form, "Radio", 4, 40, 240, 20);
    radio->SetCaption("Страницы");
    form.Show();
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    ASSERT_TRUE(WrappedAs<TxCheckBoxWnd>(check));
    ASSERT_TRUE(WrappedAs<TxCheckBoxWnd>(radio));
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    // Focused, a check box or radio button has its hot look: its caption's
    // colours change, what lies behind it does not.
    const struct {
        const char* name;
        TWinControl* shown;
        TWinControl* focused;
    } cases[] = {{"check box", check, button}, {"focused check box", check, check}, {"focused radio button", radio, radio}};
    // The order of the rows matters for the first one: the focus goes to the button, so the check
    // box is in its normal look there. In the other rows the control under test has the focus
    // itself.
    for (const auto& c : cases) {
        c.focused->SetFocus();
        Settle();
        auto shown = platform::testing::WindowPixels(c.shown->Handle());
        ASSERT_TRUE(shown) << c.name;
        // A child's place counts from the client's corner and the cache from the window's, so the
        // frame and the title are added. For the check box at left 4 the column 160 is compared
        // with the cache column FrameWidth() + 164. The short captions end before that column.
        int differing = 0;
        // Past the caption: only what lies behind the control.
        for (int y = 0; y < c.shown->Height(); ++y)
            for (int x = 160; x < c.shown->Width(); ++x)
                differing += (shown->Get(x, y) & 0xFFFFFF) != Rgb(cache, wrapper.FrameWidth() + c.shown->Left() + x,
                                                                  wrapper.NonClientTop() + c.shown->Top() + y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// The columns a dialog's up-down keeps beside its buddy edit show the dialog
// behind them, never pixels nobody painted.
TEST_F(SkinnedDialog, AnUpDownsReservedColumnsShowTheDialogBehindThem) {
    dialogs.push_back(MakeDialogForm("Печать", 260, 120));
    TForm& form = *dialogs.back();
    auto* copies = PlaceControl<TEdit>(&form, "Copies", 118, 22, 36, 22);
    auto* spin = PlaceControl<TUpDown>(&form, "CopiesUpDown", 154, 22, 16, 22);
    // The edit ends at 118 + 36 = 154, where the up-down begins, so the two touch. The reserved
    // columns are the up-down's leftmost ones, next to the edit.
    spin->SetAssociate(copies);
    form.Show();
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    auto* spinWrapper = dynamic_cast<TxSpinWnd*>(GetWndWrapper(spin->Handle()));
    ASSERT_NE(spinWrapper, nullptr);
    // With no reserved columns the loop below would compare nothing and the test would pass for no
    // reason.
    ASSERT_GT(spinWrapper->ReservedColumns, 0);
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    auto shown = platform::testing::WindowPixels(spin->Handle());
    ASSERT_TRUE(shown);
    int differing = 0;
    for (int y = 0; y < spin->Height(); ++y)
        for (int x = 0; x < spinWrapper->ReservedColumns; ++x)
            differing += (shown->Get(x, y) & 0xFFFFFF) !=
                         Rgb(cache, wrapper.FrameWidth() + spin->Left() + x, wrapper.NonClientTop() + spin->Top() + y);
    EXPECT_EQ(differing, 0);
}

// Asks the dialog through the same messages that other controls send to learn what they stand on.
// One group of checks covers putting off painting, the other what the dialog says about its
// background.
TEST_F(SkinnedDialog, TheSkinCommandsItAnswersItself) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    const platform::HWND window = box.Handle();
    // The command and its argument are packed together into WPARAM. The result is what the
    // dialog's wrapper answers.
    auto command = [window](std::uint16_t code, std::uint16_t argument = 0) {
        return platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(code, argument), 0);
    };
    // Painting put off and taken up again: the dialog says which.
    command(ScSetDeferPaint, 1);
    EXPECT_EQ(command(ScIsPaintDeferred), 1);
    command(ScSetDeferPaint, 0);
    EXPECT_EQ(command(ScIsPaintDeferred), 0);

    // Whether its background varies follows its section's gradient and image.
    TxDialogWnd& wrapper = Wrapper(box);
    auto& section = const_cast<TSkGeneralData&>(
        manager.Skin().GeneralData.at(static_cast<std::size_t>(wrapper.SkinData->SectionIndex)));
    // Kept because the rows overwrite them in the loaded skin, and the colour asked for at the end
    // should come from the section as it was.
    const int gradient = section.GradientPercent, image = section.ImagePercent;
    // The background varies as soon as either share is above zero; only a section with neither
    // gradient nor image counts as one flat colour.
    const struct {
        int gradient, image;
        platform::LRESULT varies;
    } cases[] = {{0, 0, 0}, {40, 0, 1}, {0, 25, 1}};
    for (const auto& c : cases) {
        section.GradientPercent = c.gradient;
        section.ImagePercent = c.image;
        EXPECT_EQ(command(ScBackgroundVaries), c.varies) << c.gradient << " " << c.image;
    }
    section.GradientPercent = gradient;
    section.ImagePercent = image;
    EXPECT_EQ(command(ScGetBackgroundColor), static_cast<platform::LRESULT>(wrapper.SkinData->GetStateColor(0)));
}

// Forms and wrappers do not go together: freeing the form leaves the dialog's wrapper and those of
// its children in memory for a while. In that time none of them may still be hooked or point at a
// control that is gone.
TEST_F(SkinnedDialog, AFreedDialogLeavesNoChildWrapperReachingItsControls) {
    const Controls c = DialogWithControls();
    TxDialogWnd& wrapper = Wrapper(*c.form);
    // The loop below proves nothing if the list was empty from the start.
    ASSERT_FALSE(wrapper.ChildWrappers.empty());
    // The wrappers outlive the dialog's form until the next window of the thread goes.
    dialogs.clear();
    for (const TxDialogChild& child : wrapper.ChildWrappers) {
        EXPECT_TRUE(child.Wrapper->Unhooked);
        // The control has been freed, so the wrapper must have let go of its pointer. If it kept
        // one, the next use would reach freed memory.
        EXPECT_EQ(child.Wrapper->OwnerControl(), nullptr);
    }
    EXPECT_TRUE(wrapper.SkinnedLabels.empty());
    // The wrapper itself is still there to be asked, but it has let its window go. TearDown frees
    // it afterwards.
    EXPECT_TRUE(wrapper.Unhooked);
}

// The top-most layered window with a picture, and that picture; with
// shownOnly, hidden windows are passed over.
struct TopLayered {
    platform::HWND window = nullptr;
    std::shared_ptr<platform::BitmapSurface> picture;
};
// Walks the top-level windows from the front backwards and takes the first that is layered and has
// a composed picture. The picture is shared, so the caller can keep it after the window is gone.
// If no window fits, both members are empty.
TopLayered TopLayeredPicture(bool shownOnly) {
    for (platform::HWND w = platform::GetTopWindow(nullptr); w; w = platform::GetWindow(w, platform::GW_HWNDNEXT)) {
        if (shownOnly && !platform::IsWindowVisible(w)) continue;
        // Ordinary windows are passed over even when they lie above the cover. This way the test
        // need not know the handle of a cover that the animation makes for itself.
        if (!(platform::GetWindowLong(w, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED)) continue;
        if (auto picture = platform::ComposedPicture(w)) return {w, picture};
    }
    return {};
}

// The two animations work differently. The show runs inside the call that shows the dialog and
// waits between its steps, so it can be watched through the pause function; the hide leaves a
// timer running and returns at once.
TEST_F(SkinnedDialog, TheManagersDialogAnimationsShowItThroughACoverAndFadeItsPictureAfterIt) {
    platform::testing::VirtualClockScope clock;
    TxDialogShow& show = *manager.AnimEffects().DialogShow();
    TxFormHide& hide = *manager.AnimEffects().DialogHide();
    show.Active = hide.Active = true;
    show.Time = 60;
    show.Mode = TxAnimType::atFading;
    hide.Time = 60;
    hide.Mode = TxAnimType::atFading;
    // Each step of the show notes the opacity of the cover's title: the dialog's cache.
    std::vector<std::uint32_t> alphas;
    std::uint32_t lastTitle = 0;
    // The animation calls this where it would otherwise sleep. It moves the virtual clock on by
    // the same time, so the steps come in their real order without any waiting. The previous
    // function is returned and has to be put back.
    TAnimationPause old = SetAnimationPause([&](unsigned ms) {
        platform::testing::AdvanceClock(ms);
        // Hidden windows are included, so the cover's picture is found even at a step where the
        // cover has not been shown yet.
        if (auto picture = TopLayeredPicture(false).picture) {
            // The point (40, 8) lies in the title, and the top byte of the pixel is its opacity.
            alphas.push_back(picture->Get(40, 8) >> 24);
            lastTitle = picture->Get(40, 8) & 0xFFFFFF;
        }
    });
    ScopeExit restore([&] {
        SetAnimationPause(std::move(old));
        show.Time = hide.Time = 0;
    });
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    // 60 ms: five steps and the whole picture, up to opaque.
    ASSERT_EQ(alphas.size(), 6u);
    // A fifth of 255 is 51, the first of the five steps that 60 ms give at 12 ms each. The sixth
    // entry is the whole picture at 255.
    EXPECT_EQ(alphas.front(), 51u);
    EXPECT_EQ(alphas.back(), 255u);
    EXPECT_EQ(lastTitle, Rgb(*wrapper.SkinData->CacheBitmap, 40, 8));
    EXPECT_TRUE(platform::IsWindowVisible(box.Handle()));

    box.Hide();
    Settle();
    // The dialog is gone at once; its picture fades on the hide timer.
    EXPECT_FALSE(platform::IsWindowVisible(box.Handle()));
    // The timer has its own copy of the dialog's look to fade, since the dialog's window has
    // already gone from the screen. It is dropped in the next line so that it does not run into
    // later tests.
    EXPECT_TRUE(HideTimer().Animating());
    HideTimer().Drop();
}

// How many of a control's pixels in a picture of the dialog's cache (at the
// cache's own coordinates) differ from the skin's background there.
int DialogControlPixelsOfItsOwn(const platform::BitmapSurface& picture, const TxDialogWnd& wrapper, TForm& form,
                                const TWinControl& control) {
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    // The shift between the dialog's window and the cache. It lets the same function serve dialogs
    // with a border window, whose cache begins at the shadow.
    const TPoint offset = wrapper.WindowOffsetInCache();
    platform::POINT origin{0, 0};
    platform::ClientToScreen(form.Handle(), &origin);
    platform::RECT frame{};
    platform::GetWindowRect(form.Handle(), &frame);
    int own = 0;
    for (int y = control.Top(); y < control.Top() + control.Height(); ++y)
        for (int x = control.Left(); x < control.Left() + control.Width(); ++x) {
            // Three steps lead from the control to the cache: from the client's corner to the
            // window's, and from there to the cache's. With no shift, a client area 4 pixels in
            // from the window's left edge and a control at 20, the cache column is 0 + 4 + 20 =
            // 24.
            const int cx = offset.X + origin.x - frame.left + x, cy = offset.Y + origin.y - frame.top + y;
            // The cache holds only the dialog's background, without the controls. A pixel that
            // differs from it therefore belongs to the control's own look.
            own += (picture.Get(cx, cy) & 0xFFFFFF) != Rgb(cache, cx, cy);
        }
    return own;
}

// A dialog closed by cancel or yes is often gone before its picture could be taken at the hide. So
// the picture is made when the command arrives, controls included, and laid over the dialog in a
// window of its own; the hide then fades that window.
TEST_F(SkinnedDialog, CancelOrYesLaysAPictureWithTheControlsOverTheDialogWhichTheHideFades) {
    SetDialogHide(true);
    ScopeExit restore([&] { SetDialogHide(false); });
    for (platform::WPARAM command : {platform::WPARAM{IDCANCEL}, platform::WPARAM{IDYES}}) {
        SCOPED_TRACE(command);
        const EditAndButton shown = DialogWithEditAndButton();
        TForm& form = *shown.form;
        TEdit* edit = shown.edit;
        TButton* button = shown.button;
        TxDialogWnd& wrapper = Wrapper(form);
        // The command number alone, as a button would send it, but with no button window named.
        // The picture is laid out before the call returns.
        platform::SendMessage(form.Handle(), platform::WM_COMMAND, command, 0);
        ASSERT_TRUE(wrapper.SnapshotCover);
        const platform::HWND cover = wrapper.SnapshotCover->Handle();
        EXPECT_TRUE(platform::IsWindowVisible(cover));
        platform::RECT stands{};
        platform::GetWindowRect(cover, &stands);
        // The picture has to cover the dialog exactly, or it would seem to jump when the dialog
        // under it goes.
        EXPECT_EQ(TRect(stands), wrapper.CacheBounds());
        auto picture = platform::ComposedPicture(cover);
        ASSERT_NE(picture, nullptr);
        for (TWinControl* control : std::initializer_list<TWinControl*>{edit, button})
            EXPECT_GT(DialogControlPixelsOfItsOwn(*picture, wrapper, form, *control),
                      control->Width() * control->Height() / 2)
                << control->Name();
        form.Hide();
        Settle();
        ASSERT_TRUE(HideTimer().Animating());
        // The same window goes on to fade. A new one in its place could let the screen flash
        // through between the two.
        EXPECT_EQ(HideTimer().Cover()->Handle(), cover) << "the hide fades the picture laid over the dialog";
        // The next round expects to find no fade running, so this one is ended early.
        HideTimer().Drop();
    }
    // Other commands leave the dialog alone.
    TForm& other = *DialogWithEditAndButton().form;
    platform::SendMessage(other.Handle(), platform::WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(Wrapper(other).SnapshotCover);
}

// The dialog's cache has no controls in it, so an animation that showed the cache alone would make
// them pop up at the end. The last picture of the cover is kept and examined where the controls
// stand.
TEST_F(SkinnedDialog, TheShowAnimationsPictureHoldsTheDialogsControls) {
    platform::testing::VirtualClockScope clock;
    TxDialogShow& show = *manager.AnimEffects().DialogShow();
    show.Active = true;
    show.Time = 24;
    show.Mode = TxAnimType::atFading;
    // Shares the picture and so keeps it alive after the cover's window has been freed, which has
    // happened by the time it is examined.
    std::shared_ptr<platform::BitmapSurface> last;
    TAnimationPause old = SetAnimationPause([&](unsigned ms) {
        platform::testing::AdvanceClock(ms);
        if (auto picture = TopLayeredPicture(false).picture) last = picture;
    });
    ScopeExit restore([&] {
        SetAnimationPause(std::move(old));
        show.Active = false;
        show.Time = 0;
    });
    const EditAndButton shown = DialogWithEditAndButton();
    TForm& form = *shown.form;
    TEdit* edit = shown.edit;
    TButton* button = shown.button;
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(WrappedAs<TxEditWnd>(edit));
    // Without a border window the picture is the window's own rectangle, the cache's background under the controls.
    const TxDialogWnd& wrapper = Wrapper(form);
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    platform::POINT origin{0, 0};
    platform::ClientToScreen(form.Handle(), &origin);
    platform::RECT frame{};
    platform::GetWindowRect(form.Handle(), &frame);
    for (TWinControl* control : std::initializer_list<TWinControl*>{edit, button}) {
        int printed = 0;
        for (int y = control->Top(); y < control->Top() + control->Height(); ++y)
            for (int x = control->Left(); x < control->Left() + control->Width(); ++x) {
                // From the client's corner to the window's. Picture, window and cache have the
                // same origin here, so no further shift is needed.
                const int wx = origin.x - frame.left + x, wy = origin.y - frame.top + y;
                printed += (last->Get(wx, wy) & 0xFFFFFF) != Rgb(cache, wx, wy);
            }
        // The control's own look, not the dialog's background where it stands.
        EXPECT_GT(printed, control->Width() * control->Height() / 2) << control->Name();
    }
}

}  // namespace


namespace {

// The alpha of a dialog button's glow after each 12 ms step while it runs.
std::vector<int> DialogGlowSteps(TitleButtonData& button, int most) {
    std::vector<int> alphas;
    // Stops when the glow is freed, when its timer has stopped, or after the given number of
    // steps. The limit keeps a glow that fails to end from holding the test for ever.
    for (int i = 0; i < most && button.Animation && button.Animation->Enabled(); ++i) {
        platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
        // Pumped until nothing is left, because the timer's message can bring further ones with
        // it. The body is empty as the condition does the work.
        while (platform::testing::PumpMessages() > 0) {
        }
        // The pumping may have freed the glow, so it is looked up again before it is asked. Minus
        // one marks that case, a value no opacity can have.
        alphas.push_back(button.Animation ? button.Animation->ShownAlpha() : -1);
    }
    return alphas;
}

// Follows the glow of one button from the moment the mouse arrives: it rises, holds while the
// mouse stays, and falls when the mouse has gone. With the virtual clock each step is released by
// the test, so the exact values can be compared.
TEST_F(SkinnedDialog, AHotTitleButtonGlowsOverTheDialogAndFadesOutWhenTheMouseGoes) {
    platform::testing::VirtualClockScope clock;
    ASSERT_TRUE(manager.Effects().AllowGlowing());
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    TxDialogWnd& wrapper = Wrapper(form);
    const TRect r = wrapper.CloseButton.Rect;
    // Moves the mouse pointer itself instead of sending a hit test, so the dialog hears of the
    // mouse through the queue in the usual way, and can also notice later that it has left.
    platform::testing::MoveMouse(wrapper.DialogRect.Left + (r.Left + r.Right) / 2,
                                 wrapper.DialogRect.Top + (r.Top + r.Bottom) / 2);
    Settle();
    ASSERT_EQ(wrapper.HotButton, platform::HTCLOSE);
    TxSBAnimation* glow = wrapper.CloseButton.Animation;
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->GlowWindow(), nullptr);
    EXPECT_EQ(glow->ShownAlpha(), 0) << "shown clear a step ahead";
    platform::RECT shown{};
    platform::GetWindowRect(glow->GlowWindow()->Handle(), &shown);
    // The glow is a separate window lying exactly over the button. The button's rectangle counts
    // from the dialog's corner, which is added to get its place on the screen.
    EXPECT_EQ(TRect(shown), TRect(wrapper.DialogRect.Left + r.Left, wrapper.DialogRect.Top + r.Top,
                                  wrapper.DialogRect.Left + r.Right, wrapper.DialogRect.Top + r.Bottom));
    // Each step adds 25, which would give 250 after ten of them. The last step goes to the full
    // 255 instead.
    EXPECT_EQ(DialogGlowSteps(wrapper.CloseButton, 10),
              (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 255}));
    // Held while the mouse stays on the button.
    platform::testing::AdvanceClock(10 * TxSBAnimation::kIntervalMs);
    Settle();
    ASSERT_EQ(wrapper.CloseButton.Animation, glow);
    EXPECT_EQ(glow->ShownAlpha(), 255);

    // Gone into the client area: the dialog hears it and the glow fades out.
    platform::testing::MoveMouse(wrapper.DialogRect.Left + 150, wrapper.DialogRect.Top + 120);
    Settle();
    const std::vector<int> out = DialogGlowSteps(wrapper.CloseButton, 30);
    EXPECT_EQ(wrapper.HotButton, 0);
    ASSERT_FALSE(out.empty());
    // Sorted when read backwards, so no value is higher than the one before it. The exact values
    // are left open for the fading out.
    EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend())) << "falling";
    ASSERT_EQ(wrapper.CloseButton.Animation, glow);
    // The window goes when the glow has faded, but the animation object stays with the button, as
    // the check before this one shows.
    EXPECT_EQ(glow->GlowWindow(), nullptr);
}

// A press does not wait for a fade to come up: without the clock having moved at all, the glow
// shows the pressed look at full strength. Hiding the dialog then frees the glow, which as a
// separate window would otherwise be left standing on the screen.
TEST_F(SkinnedDialog, APressGlowsAtOnceAndHidingTheDialogFreesItsGlows) {
    platform::testing::VirtualClockScope clock;
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::LPARAM at = Centre(wrapper, wrapper.MaxButton.Rect);
    // The hit test makes the button hot first, as a real mouse would, and the press then changes
    // the glow from the hot look to the pressed one.
    const auto code = static_cast<platform::WPARAM>(platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, at));
    platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, code, at);
    ASSERT_NE(wrapper.MaxButton.Animation, nullptr);
    EXPECT_EQ(wrapper.MaxButton.Animation->TargetState, kStatePressed);
    EXPECT_EQ(wrapper.MaxButton.Animation->ShownAlpha(), 255);
    form.Hide();
    Settle();
    EXPECT_EQ(wrapper.MaxButton.Animation, nullptr);
}

// With glows forbidden there is no window to lay over the title, so the hot look has to be painted
// into the cache and from there onto the dialog. The same pixel is read before and after, and then
// from the window.
TEST_F(SkinnedDialog, WithoutGlowsAButtonIsPaintedInItsStateInPlace) {
    manager.Effects().SetAllowGlowing(false);
    ScopeExit allow([this] { manager.Effects().SetAllowGlowing(true); });
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    TxDialogWnd& wrapper = Wrapper(form);
    const TRect r = wrapper.CloseButton.Rect;
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    // Kept as a value and not as a reference, since the bitmap is painted over when the button
    // becomes hot.
    const std::uint32_t normal = Rgb(*wrapper.SkinData->CacheBitmap, x, y);
    platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, Centre(wrapper, r));
    EXPECT_EQ(wrapper.CloseButton.Animation, nullptr);
    EXPECT_EQ(wrapper.CloseButton.State, kStateHot);
    // The hot frame is in the cache and on the window.
    const std::uint32_t hot = Rgb(*wrapper.SkinData->CacheBitmap, x, y);
    EXPECT_NE(hot, normal);
    auto pixels = platform::testing::WindowPixels(form.Handle());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->Get(x, y) & 0xFFFFFF, hot);
}

// A skin that keeps the restore picture in the dialog section, not in its
// global section: a maximized dialog's maximize button shows it all the same.
TEST_F(SkinnedDialog, AMaximizedDialogTakesTheRestorePictureOfItsOwnSectionWhenTheGlobalOneLacksIt) {
    UseEditedInternalSkin(manager, [](const std::string& options) {
        return WithSkinKeyMoved(options, "GLOBALINFO", "BICONNORM", "DIALOG");
    });
    const TSkinContent& skin = manager.Skin();
    // The skin has been changed as intended: the lookup in the global section fails, so a button
    // that still shows the picture must have found it in the dialog's section.
    ASSERT_LT(manager.FindMaskIndex(skin.StdIndexes.GlobalInfo, "GLOBALINFO", "BICONNORM"), 0);
    const int own = manager.FindMaskIndex(manager.FindSectionIndex("DIALOG"), "DIALOG", "BICONNORM");
    ASSERT_TRUE(skin.MaskIndexValid(own));
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    form.SetWindowState(TWindowState::wsMaximized);
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    ASSERT_TRUE(wrapper.Maximized());
    ASSERT_TRUE(wrapper.DialogActive);
    // The normal state uses the first frame of a picture, and the comparison below reads just that
    // frame, from the left edge of the picture's source rectangle.
    ASSERT_EQ(wrapper.MaxButton.State, 0);
    ASSERT_TRUE(skin.MaskIndexValid(wrapper.MaxButton.ButtonMaskIndex));
    const TSkMaskData& restore = skin.Masks[static_cast<std::size_t>(own)];
    const TSkMaskData& maximize = skin.Masks[static_cast<std::size_t>(wrapper.MaxButton.ButtonMaskIndex)];
    // The pictures as the cache holds pixels: 0xRRGGBB.
    auto pictureRgb = [&skin](const TSkMaskData& mask, int x, int y) {
        const auto c = static_cast<std::uint32_t>(
            skin.PictureOf(mask)->Canvas()->Pixels(mask.SourceRect.left + x, mask.SourceRect.top + y));
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    };
    // Where only one of the two pictures has ink, the button shows that of the restore picture.
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    const TRect at = wrapper.MaxButton.Rect;
    int restoreInk = 0, maximizeInk = 0;
    // Only the area that both pictures cover is compared, so neither is read beyond its frame when
    // their sizes differ.
    for (int y = 0; y < std::min(MaskFrameHeight(restore), MaskFrameHeight(maximize)); ++y)
        for (int x = 0; x < std::min(MaskFrameWidth(restore), MaskFrameWidth(maximize)); ++x) {
            const std::uint32_t want = pictureRgb(restore, x, y), other = pictureRgb(maximize, x, y);
            const std::uint32_t shown = Rgb(cache, at.Left + x, at.Top + y);
            // The value 0xFF00FF marks a transparent pixel in these pictures. Where only the
            // restore picture has ink the button must show it, and where only the maximize picture
            // has some the button must not. Places where both have ink or neither has would prove
            // nothing.
            if (want != 0xFF00FFu && other == 0xFF00FFu) {
                ++restoreInk;
                EXPECT_EQ(shown, want) << x << "," << y;
            } else if (want == 0xFF00FFu && other != 0xFF00FFu) {
                ++maximizeInk;
                EXPECT_NE(shown, other) << x << "," << y;
            }
        }
    // Both counts must be above zero, as the checks in the loop would pass unnoticed if the two
    // pictures covered exactly the same pixels.
    EXPECT_GT(restoreInk, 0);
    EXPECT_GT(maximizeInk, 0);
}

// A skin with no restore picture at all: the maximized dialog's maximize
// button is not painted and keeps no place; the minimize button stands
// where it would have been, as the close button's neighbour.
TEST_F(SkinnedDialog, AMaximizedDialogWithoutARestorePictureShowsNoMaximizeButton) {
    const TBorderIcons icons{TBorderIcon::biSystemMenu, TBorderIcon::biMaximize, TBorderIcon::biMinimize};
    TForm& plain = Dialog(TFormBorderStyle::bsSizeable, icons);
    plain.SetWindowState(TWindowState::wsMaximized);
    Settle();
    // A copy of the rectangle, taken with the ordinary skin. The dialog it comes from is freed
    // just below, and the second half of the test measures against this place.
    const TRect maxWithPicture = Wrapper(plain).MaxButton.Rect;
    ASSERT_FALSE(maxWithPicture.IsEmpty());
    dialogs.clear();
    Settle();
    // The first dialog and its wrapper are gone before the skin is exchanged, so no wrapper holds
    // on to the old one, and the next dialog is the only one shown.
    SkinDialogHook().FreeClosedDialogs();
    UseEditedInternalSkin(manager, [](const std::string& options) {
        // Every section's restore picture goes.
        std::string edited;
        std::size_t start = 0;
        // Goes through the options line by line and copies each line with its newline unless it
        // starts with the key. The ten characters compared include the equals sign, so a longer
        // key that begins the same way is kept.
        for (std::size_t end; (end = options.find('\n', start)) != std::string::npos; start = end + 1)
            if (options.compare(start, 10, "BICONNORM=") != 0) edited += options.substr(start, end + 1 - start);
        return edited + options.substr(start);
    });
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, icons);
    form.SetWindowState(TWindowState::wsMaximized);
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    ASSERT_TRUE(wrapper.Maximized());
    ASSERT_LT(wrapper.RestoreButtonMask(), 0);
    EXPECT_TRUE(wrapper.MaxButton.Rect.IsEmpty());
    // The minimize button has moved into the gap: its right edge is where that of the maximize
    // button was. A place left empty would put it further to the left.
    EXPECT_EQ(wrapper.MinButton.Rect.Right, maxWithPicture.Right);
    const int x = (maxWithPicture.Left + maxWithPicture.Right) / 2, y = (maxWithPicture.Top + maxWithPicture.Bottom) / 2;
    // Nothing may answer as a maximize button at the place where one stood before, so the button
    // has lost its hit area together with its picture.
    EXPECT_NE(platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, ScreenPoint(wrapper, x, y)),
              platform::HTMAXBUTTON);
}

}  // namespace

namespace {

// The same dialogs with a border window: a layered window shows the shadow, the frame and the
// title, and the dialog's own window is cut down to its client area. The cache then covers the
// border window, shadow included, so its coordinates and those of the button rectangles count from
// the border window's corner and no longer from the dialog's.
class SkinnedDialogBorders : public SkinnedDialog {
protected:
    // Borders are turned on last, when the manager has its pictures. Dialogs made after this have
    // a border window from their first showing.
    void SetUp() override {
        SkinnedDialog::SetUp();
        // The program's own shadow pictures, as its start loads them.
        LoadDefaultShadows();
        manager.DefaultShadows = LibraryDefaultShadows();
        manager.SetExtendedBorders(true);
    }
    // The base frees the dialogs, and their border windows with them, before the shadow pictures
    // go.
    void TearDown() override {
        SkinnedDialog::TearDown();
        FreeDefaultShadows();
    }
    // Null stands for a dialog that has no border window at the moment, for instance because it is
    // hidden.
    static platform::HWND Layered(TxDialogWnd& wrapper) {
        return wrapper.ShadowBorder ? wrapper.ShadowBorder->LayeredWindow() : nullptr;
    }
    static platform::RECT RectOf(platform::HWND window) {
        platform::RECT r{};
        platform::GetWindowRect(window, &r);
        return r;
    }
    // The middle of the close button where the border window shows it, on the screen.
    static platform::LPARAM CloseButtonOn(platform::HWND layered, TxDialogWnd& wrapper) {
        // Counts from the border window's corner, because that is where the cache with the
        // button's rectangle begins. Centre would miss the button by the size of the shadow.
        const platform::RECT shown = RectOf(layered);
        const TRect r = wrapper.CloseButton.Rect;
        const int x = shown.left + (r.Left + r.Right) / 2, y = shown.top + (r.Top + r.Bottom) / 2;
        return static_cast<platform::LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16));
    }
    // The dialog's window keeps only its client area.
    static void ExpectClientRegion(TForm& form) {
        platform::RECT box{}, client{};
        // Zero means that the window has no region at all and so shows all of itself. That would
        // be the old frame appearing under the border window.
        ASSERT_NE(platform::GetWindowRgnBox(form.Handle(), &box), 0);
        platform::GetClientRect(form.Handle(), &client);
        const platform::RECT window = RectOf(form.Handle());
        platform::POINT origin{0, 0};
        platform::ClientToScreen(form.Handle(), &origin);
        // A window's region counts from the window's own corner, so the client's origin is turned
        // from screen coordinates into the distance from that corner.
        EXPECT_EQ(box.left, origin.x - window.left);
        EXPECT_EQ(box.top, origin.y - window.top);
        EXPECT_EQ(box.right - box.left, client.right);
        EXPECT_EQ(box.bottom - box.top, client.bottom);
    }
    // The border window stands where the dialog's image puts it, as large as the image.
    static void ExpectBorderAround(TForm& form, TxDialogWnd& wrapper) {
        const platform::HWND layered = Layered(wrapper);
        ASSERT_NE(layered, nullptr);
        const platform::RECT shown = RectOf(layered), dialog = RectOf(form.Handle());
        const TPoint offset = wrapper.WindowOffsetInImage();
        // The offset says how far inside the image the dialog's window begins, so the border
        // window starts that much further to the left and above. A dialog at 60 with an offset of
        // 10 has its border window at 50.
        EXPECT_EQ(shown.left, dialog.left - offset.X);
        EXPECT_EQ(shown.top, dialog.top - offset.Y);
        EXPECT_EQ(platform::RectWidth(shown), wrapper.SkinData->CacheBitmap->Width());
        EXPECT_EQ(platform::RectHeight(shown), wrapper.SkinData->CacheBitmap->Height());
    }
};

// Checks how the two windows share one image. The border window shows everything outside the
// client area and the dialog the client area, and each has a region that leaves out the other's
// part, so it does not matter which of them lies on top.
TEST_F(SkinnedDialogBorders, TheBorderWindowShowsTheDialogsImageAndTheDialogKeepsItsClientArea) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    const platform::HWND layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(layered));
    // The border window is owned by the dialog, so the system keeps it with the dialog. The hide
    // animation has to undo this when the picture is to outlive the dialog.
    EXPECT_EQ(platform::GetWindow(layered, platform::GW_OWNER), box.Handle());
    const TRect shadow = wrapper.ShadowSize();
    EXPECT_GT(shadow.Left, 0);
    EXPECT_GT(shadow.Top, 0);
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    EXPECT_GT(cache.Width(), box.Width() + shadow.Left);
    ExpectBorderAround(box, wrapper);
    ExpectClientRegion(box);
    // The border window leaves the client area to the dialog's own window, whatever their order.
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    // Copies the window's region into the one made here, which therefore belongs to the test and
    // is deleted after the points have been checked.
    ASSERT_NE(platform::GetWindowRgn(layered, region), 0);
    // The first point is inside the client area and must be missing from the region. The other two
    // are 3 pixels above it and 1 pixel to its left, on the title and the frame.
    const struct {
        int x, y;
        bool border;
    } points[] = {{wrapper.ClientOffsetX() + 20, wrapper.ClientOffsetY() + 20, false},
                  {wrapper.ClientOffsetX() + 20, wrapper.ClientOffsetY() - 3, true},
                  {wrapper.ClientOffsetX() - 1, wrapper.ClientOffsetY() + 20, true}};
    for (const auto& p : points) EXPECT_EQ(platform::PtInRegion(region, p.x, p.y) != 0, p.border) << p.x << "," << p.y;
    platform::DeleteObject(region);

    // The title, in the skin's height, is on the border window, as in the image.
    auto picture = platform::ComposedPicture(layered);
    ASSERT_NE(picture, nullptr);
    const int titleY = shadow.Top + wrapper.NonClientTop() / 2;
    for (int x : {wrapper.ClientOffsetX() + 40, (wrapper.CloseButton.Rect.Left + wrapper.CloseButton.Rect.Right) / 2})
        EXPECT_EQ(picture->Get(x, titleY) & 0xFFFFFF, Rgb(cache, x, titleY)) << x;
    EXPECT_GT(wrapper.CloseButton.Rect.Top, shadow.Top - 1);
    // The caption is written on that title: the same dialog without one differs there.
    TForm& untitled = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "");
    const TBitmap& bare = *Wrapper(untitled).SkinData->CacheBitmap;
    // The two images are compared pixel by pixel, which makes sense only if the same point means
    // the same place in both.
    ASSERT_EQ(bare.Width(), cache.Width());
    int ink = 0;
    for (int y = shadow.Top; y < shadow.Top + wrapper.NonClientTop(); ++y)
        for (int x = wrapper.ClientOffsetX(); x < wrapper.CloseButton.Rect.Left; ++x) ink += Rgb(cache, x, y) != Rgb(bare, x, y);
    EXPECT_GT(ink, 20);
    // The client area shows the image from its client offset.
    auto client = platform::testing::WindowPixels(box.Handle());
    ASSERT_NE(client, nullptr);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(box.Handle(), &origin);
    const platform::RECT window = RectOf(box.Handle());
    const int cx = 100, cy = 60;
    // The dialog's window and the image have different origins. A client point is found in the
    // first by adding the client's distance from the window's corner, and in the second by adding
    // the client offset.
    EXPECT_EQ(client->Get(origin.x - window.left + cx, origin.y - window.top + cy) & 0xFFFFFF,
              Rgb(cache, wrapper.ClientOffsetX() + cx, wrapper.ClientOffsetY() + cy));
}

// Without a caption the client offset still counts the border window's
// shadow and title offsets, and the client shows the image from there.
TEST_F(SkinnedDialogBorders, ADialogWithoutACaptionHasItsClientOffsetBelowTheShadow) {
    // Stays plain, as it has no border. It is there to be activated in between, so that the dialog
    // under test can be activated afresh.
    TForm& other = Dialog(TFormBorderStyle::bsNone, {});
    TForm& thin = Dialog(TFormBorderStyle::bsNone, {});
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(thin.Handle(), platform::GWL_STYLE));
    platform::SetWindowLongPtr(thin.Handle(), platform::GWL_STYLE,
                               static_cast<platform::LONG_PTR>(style | platform::WS_BORDER));
    // Offered to the skin again at its next activation.
    platform::SetActiveWindow(other.Handle());
    platform::SetActiveWindow(thin.Handle());
    Settle();
    ASSERT_TRUE(SkinnedDialogWindow(thin));
    TxDialogWnd& wrapper = Wrapper(thin);
    ASSERT_NE(Layered(wrapper), nullptr);
    ASSERT_EQ(wrapper.CaptionHeight(true), 0);
    ASSERT_GT(wrapper.ShadowSize().Top, 0);
    // With no caption the title adds nothing, but the shadow and the title offset of the border
    // window still count. If the offset were zero, the client would show a piece of the shadow.
    EXPECT_EQ(wrapper.ClientOffsetY(), wrapper.ShadowSize().Top + ExtTitleDelta(wrapper.ShadowBorder.get()));
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    auto client = platform::testing::WindowPixels(thin.Handle());
    ASSERT_NE(client, nullptr);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(thin.Handle(), &origin);
    const platform::RECT window = RectOf(thin.Handle());
    EXPECT_EQ(client->Get(origin.x - window.left + 60, origin.y - window.top + 40) & 0xFFFFFF,
              Rgb(cache, wrapper.ClientOffsetX() + 60, wrapper.ClientOffsetY() + 40));
}

// The border window is not a child, so the system does not move it along with the dialog. The
// wrapper has to follow every move and every change of size, and the redraw command must put right
// a border window that has ended up elsewhere.
TEST_F(SkinnedDialogBorders, TheBorderWindowFollowsMovesSizesAndCommand18) {
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    TxDialogWnd& wrapper = Wrapper(form);
    platform::SetWindowPos(form.Handle(), nullptr, 140, 90, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    Settle();
    ExpectBorderAround(form, wrapper);

    platform::SetWindowPos(form.Handle(), nullptr, 0, 0, 420, 260,
                           platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    Settle();
    ExpectBorderAround(form, wrapper);
    // A new size also needs a new region for the dialog's window. With the old one the added part
    // of the client area would stay cut off.
    ExpectClientRegion(form);

    // Knocked out of place, it is put right again by the redraw command.
    const platform::HWND layered = Layered(wrapper);
    // Moves the border window alone, behind the wrapper's back. The dialog has not moved, so
    // nothing but the command below would bring it back.
    platform::SetWindowPos(layered, nullptr, 5, 5, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    ASSERT_EQ(RectOf(layered).left, 5);
    platform::SendMessage(form.Handle(), SkinCommandMsg, MakeSkinWParam(ScRedrawNow), 0);
    ExpectBorderAround(form, wrapper);
}

// Pictures in the right-hand corners move with the edge. When the client area shrinks, their old
// place must be repainted, or pieces of them would be left inside it. The test sets the previous
// size directly and looks at the area marked for repainting.
TEST_F(SkinnedDialogBorders, AShrinkingClientRepaintsTheRightCornerPicturesWhereTheyWere) {
    // The dialog's section gets right-hand corner pictures, 12 by 10 pixels.
    auto& masks = const_cast<TSkinContent&>(manager.Skin()).Masks;
    for (const char* key : {"IMGTOPRIGHT", "IMGBTMRIGHT"}) {
        TSkMaskData corner;
        corner.Section = "DIALOG";
        corner.Key = key;
        corner.SourceRect = {0, 0, 12, 10};
        corner.FrameCount = 1;
        corner.Image = std::shared_ptr<TBitmap>(NewBitmap32(12, 10));
        masks.push_back(corner);
    }
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::HWND window = form.Handle();
    platform::RECT client{};
    platform::GetClientRect(window, &client);
    platform::RECT pending{};
    // Nothing is waiting to be painted before the first message, so whatever is found later comes
    // from the message under test.
    ASSERT_FALSE(platform::GetUpdateRect(window, &pending, false));

    // Grown since the last size: nothing to repaint at the old corner.
    wrapper.PrevClientRect = TRect(0, 0, client.right - 5, client.bottom - 4);
    // The size message carries the client's width in the low word and its height in the high one.
    // The size sent is the real one; the change lies in the previous rectangle written just
    // before.
    platform::SendMessage(window, platform::WM_SIZE, 0, (client.bottom << 16) | client.right);
    EXPECT_FALSE(platform::GetUpdateRect(window, &pending, false));
    EXPECT_EQ(wrapper.PrevClientRect, TRect(0, 0, client.right, client.bottom));

    // Shrunk: the pictures' place at the old corner, as far as it lies in the client.
    wrapper.PrevClientRect = TRect(0, 0, client.right + 5, client.bottom + 4);
    platform::SendMessage(window, platform::WM_SIZE, 0, (client.bottom << 16) | client.right);
    ASSERT_TRUE(platform::GetUpdateRect(window, &pending, false));
    // The old corner was 5 further right and 4 further down. A picture of 12 by 10 there begins at
    // client.right - 7 and client.bottom - 6, and the part beyond the present client is cut off,
    // which leaves an area of 7 by 6.
    EXPECT_EQ(TRect(pending), TRect(client.right + 5 - 12, client.bottom + 4 - 10, client.right, client.bottom));
    Settle();
}

// A child that shows the dialog's background has to repaint when that background shifts under it,
// and this happens only if the gradient runs along the side that has changed. The cases name the
// kind of background, the change in size and whether a notice is due.
TEST_F(SkinnedDialogBorders, AGradientAcrossTheChangedSideTellsTheChildrenTheirBackgroundMoved) {
    TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    TxDialogWnd& wrapper = Wrapper(form);
    // A child the dialog does not wrap: it hears the broadcast itself.
    auto* panel = PlaceControl<TPanel>(&form, "Panel", 10, 10, 60, 30);
    Settle();
    std::vector<platform::WPARAM> heard;
    auto inner = panel->WindowProc;
    // Listens on the panel in place of a wrapper and passes everything on. The command is picked
    // out of WPARAM first, as that also carries the argument.
    panel->WindowProc = [&heard, inner](TMessage& m) {
        if (m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScBackgroundChanged) heard.push_back(m.WParam);
        inner(m);
    };
    for (const BackgroundMoveCase& c : kBackgroundMoveCases) {
        heard.clear();
        // Written straight into the wrapper's data, so one dialog can go through all the kinds of
        // background without a skin for each.
        wrapper.SkinData->BackKind = c.backKind;
        platform::SetWindowPos(form.Handle(), nullptr, 0, 0, form.Width() + c.dw, form.Height() + c.dh,
                               platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        Settle();
        // Exactly one notice for one change of size: more would make the children repaint several
        // times for nothing.
        EXPECT_EQ(heard.size(), c.heard ? 1u : 0u) << c.name;
        if (!heard.empty()) {
            EXPECT_EQ(SkinArgumentOf(heard.front()), 1) << c.name;
        }
    }
}

// With a border window there are two windows to move and only one can be dragged. The border
// window takes over the whole picture, controls included, while the dialog turns transparent; the
// border window is dragged and faded, and at the end the dialog is placed where it stopped.
TEST_F(SkinnedDialogBorders, ADragWithBlendOnMovingFadesTheBorderWindowCarryingTheWholeDialogAndTheDialogFollows) {
    TxBlendOnMoving& blend = *manager.AnimEffects().BlendOnMoving();
    blend.Active = true;
    blend.BlendValue = 100;
    ScopeExit off([&blend] { blend.Active = false; });
    TForm& form = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    // A control whose look is not in the dialog's image.
    auto* button = PlaceControl<TButton>(&form, "OK", 40, 30, 90, 28);
    button->SetCaption("Готово");
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::HWND window = form.Handle(), layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    const platform::RECT shown = RectOf(layered);
    // The button's face, as the dialog shows it.
    const int bx = 40 + 45, by = 30 + 14;
    // The middle of the button in the image: half of its 90 by 28 is added to its place at (40,
    // 30), which gives (85, 44) in the client area, and the client offset leads from there into
    // the image.
    const platform::POINT buttonInImage{wrapper.ClientOffsetX() + bx, wrapper.ClientOffsetY() + by};
    platform::POINT client{0, 0};
    platform::ClientToScreen(window, &client);
    const platform::RECT dialogBefore = RectOf(window);
    auto face = platform::testing::WindowPixels(window);
    ASSERT_NE(face, nullptr);
    const std::uint32_t faceColour = face->Get(client.x - dialogBefore.left + bx, client.y - dialogBefore.top + by) & 0xFFFFFF;
    // The button's colour differs from the image's background at this point. Otherwise the test
    // could not tell whether the dragged picture contains the button.
    ASSERT_NE(faceColour, Rgb(*wrapper.SkinData->CacheBitmap, buttonInImage.x, buttonInImage.y));

    // The border window's drag loop, as the user would run it.
    TWinControl* layeredForm = TWinControl::FindControl(layered);
    ASSERT_NE(layeredForm, nullptr);
    std::vector<int> alphas;
    bool dialogHidden = false, wholeShown = false;
    std::uint32_t carried = 0;
    auto inner = layeredForm->WindowProc;
    layeredForm->WindowProc = [&, inner](TMessage& m) {
        if (m.Msg != platform::WM_SYSCOMMAND || m.WParam != platform::SC_DRAGMOVE) {
            inner(m);
            return;
        }
        // The dialog's own window shows nothing; the border window all of it, client too.
        auto own = platform::ComposedPicture(window);
        dialogHidden = own && (own->Get(10, 10) >> 24) == 0;
        platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
        // Zero says that the region has been taken off, so the border window shows its middle as
        // well, where normally the dialog's own client area would be.
        wholeShown = platform::GetWindowRgn(layered, region) == 0;
        platform::DeleteObject(region);
        if (auto picture = platform::ComposedPicture(layered)) carried = picture->Get(buttonInImage.x, buttonInImage.y) & 0xFFFFFF;
        for (int i = 0; i < 3 && wrapper.BlendTimer; ++i) {
            wrapper.BlendTimer->Tick();
            // The opacity is read from the picture's own pixels, since this window is given its
            // picture together with its alpha. The drag without a border window reads it from the
            // window's attributes instead.
            auto picture = platform::ComposedPicture(layered);
            alphas.push_back(picture ? static_cast<int>(picture->Get(buttonInImage.x, buttonInImage.y) >> 24) : -1);
        }
        platform::SetWindowPos(layered, nullptr, shown.left + 30, shown.top + 20, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    };
    const int cx = shown.left + wrapper.ClientOffsetX() + 40, cy = shown.top + wrapper.ShadowSize().Top + wrapper.NonClientTop() / 2;
    const auto caption = static_cast<platform::LPARAM>((cx & 0xFFFF) | ((cy & 0xFFFF) << 16));
    // A press on the border window arrives as one on an object, and the border window passes it to
    // the dialog's wrapper. The call returns when the drag is over and both windows have been put
    // in order.
    platform::SendMessage(layered, platform::WM_NCLBUTTONDOWN, platform::HTOBJECT, caption);
    layeredForm->WindowProc = inner;
    EXPECT_TRUE(dialogHidden);
    EXPECT_TRUE(wholeShown);
    EXPECT_EQ(carried, faceColour);
    EXPECT_EQ(alphas, (std::vector<int>{255, 250, 245}));

    // Over: the dialog stands where its border window was dragged, plain, the border round it again.
    EXPECT_EQ(wrapper.StateFlags, 0u);
    EXPECT_EQ(wrapper.BlendTimer, nullptr);
    EXPECT_FALSE(platform::GetWindowLong(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
    const platform::RECT dialogAfter = RectOf(window);
    // The dialog was not moved by the loop above, which moved the border window by (30, 20). That
    // it stands in the new place shows that the wrapper carried the movement over.
    EXPECT_EQ(dialogAfter.left, dialogBefore.left + 30);
    EXPECT_EQ(dialogAfter.top, dialogBefore.top + 20);
    ExpectBorderAround(form, wrapper);
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(platform::GetWindowRgn(layered, region), 0);
    // The region is back, with the client area cut out again, so the button's place belongs to the
    // dialog's own window once more.
    EXPECT_FALSE(platform::PtInRegion(region, buttonInImage.x, buttonInImage.y));
    platform::DeleteObject(region);
    auto after = platform::ComposedPicture(layered);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Get(wrapper.ClientOffsetX() + 40, wrapper.ShadowSize().Top + 2) >> 24, 255u);
}

// The state flags decide what a refresh of the border window does. During a drag or an animation
// it takes in the look of the controls and covers the client area as well; in the ordinary state
// it does neither, and while a picture is held for hiding it covers everything but takes in
// nothing new.
TEST_F(SkinnedDialogBorders, WhileADragOrAnAnimationRunsTheBorderWindowShowsTheDialogWhole) {
    TForm& form = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    // A control whose look is not in the dialog's image.
    PlaceControl<TButton>(&form, "OK", 40, 30, 90, 28)->SetCaption("Готово");
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::HWND window = form.Handle(), layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    const int bx = 40 + 45, by = 30 + 14;
    const int ix = wrapper.ClientOffsetX() + bx, iy = wrapper.ClientOffsetY() + by;
    platform::POINT client{0, 0};
    platform::ClientToScreen(window, &client);
    const platform::RECT frame = RectOf(window);
    auto face = platform::testing::WindowPixels(window);
    ASSERT_NE(face, nullptr);
    const std::uint32_t faceColour = face->Get(client.x - frame.left + bx, client.y - frame.top + by) & 0xFFFFFF;
    const struct {
        std::uint32_t flags;
        bool liveLook, whole;
    } cases[] = {
        {0, false, false},
        {TxDialogWnd::kDialogMovingBlend, true, true},
        {TxDialogWnd::kDialogMinimizeAnimation, true, true},
        {TxDialogWnd::kDialogSkinChangeAnimation, true, true},
        {TxDialogWnd::kDialogHideSnapshot, false, true},
    };
    for (const auto& c : cases) {
        // The flags are set directly, so each state can be looked at without running the drag or
        // the animation that belongs to it.
        wrapper.StateFlags = c.flags;
        // Marks the cache as stale, so the refresh builds the picture anew under these flags and
        // does not show the one left by the round before.
        wrapper.SkinData->BgDirty = true;
        wrapper.ShadowBorder->UpdateBorderWindow(true, 255);
        auto picture = platform::ComposedPicture(layered);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ((picture->Get(ix, iy) & 0xFFFFFF) == faceColour, c.liveLook) << std::hex << c.flags;
        platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(platform::GetWindowRgn(layered, region) == 0, c.whole) << std::hex << c.flags;
        platform::DeleteObject(region);
    }
    // Cleared before the test ends, as the dialog would otherwise be closed as though an animation
    // were still running.
    wrapper.StateFlags = 0;
}

// The blur needs two permissions, one from the skin and one from the manager's effects. Each is
// taken away in turn while the other stays, and after each repaint the blur has to be gone.
TEST_F(SkinnedDialogBorders, TheDesktopIsBlurredBehindTheBorderWindowWhenTheSkinAsksAndTheManagerAllows) {
    auto& look = const_cast<TSkinData&>(manager.SkinData());
    // A copy of the whole data, since the test writes into the loaded skin. The guard below puts
    // it back even when an ASSERT ends the test early.
    const TSkinData saved = look;
    ScopeExit restore([&] {
        look = saved;
        manager.Effects().AllowAeroBluring = true;
    });
    look.AeroBlur = true;
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    const platform::HWND layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    const TRect shadow = wrapper.ShadowSize();
    const int y = wrapper.SkinData->CacheBitmap->Height() / 2;
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    ScopeExit freeRegion([region] { platform::DeleteObject(region); });
    ASSERT_TRUE(platform::GetBlurBehind(layered, region));
    // The image less its shadow, one pixel larger all round.
    EXPECT_TRUE(platform::PtInRegion(region, shadow.Left - 1, y));
    // One pixel further out than the first point that is blurred. With a shadow of 10 pixels the
    // region would begin at 9, so 9 is inside and 8 is not.
    EXPECT_FALSE(platform::PtInRegion(region, shadow.Left - 2, y));
    EXPECT_TRUE(platform::PtInRegion(region, wrapper.ClientOffsetX() + 10, y));

    manager.Effects().AllowAeroBluring = false;
    wrapper.RepaintAll();
    // The call fails when the window has no blur, so the region itself need not be looked at.
    EXPECT_FALSE(platform::GetBlurBehind(layered, region));
    manager.Effects().AllowAeroBluring = true;
    look.AeroBlur = false;
    wrapper.RepaintAll();
    EXPECT_FALSE(platform::GetBlurBehind(layered, region));
}

// The same dialog is painted in both modes and compared at two points of the frame. In this mode
// the points must match a frame painted here from the shadow picture alone, and they must also
// differ from the first mode, so that the comparison really separates the two.
TEST_F(SkinnedDialogBorders, InTheWholeWindowBorderModeTheShadowPictureIsTheFrameAndTheTitleMovesDown) {
    // The other mode first, as it draws its frame from the border mask.
    TForm& plain = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "");
    TxDialogWnd& masked = Wrapper(plain);
    const int closeTop = masked.CloseButton.Rect.Top;
    const TRect shadow = masked.ShadowSize();
    const int width = masked.SkinData->CacheBitmap->Width(), height = masked.SkinData->CacheBitmap->Height();
    const struct {
        const char* name;
        int x, y;
    } points[] = {
        {"left side", shadow.Left + 1, height / 2},
        {"bottom", width / 2, height - shadow.Bottom - 1},
    };
    std::vector<std::uint32_t> maskedLook;
    for (const auto& p : points) maskedLook.push_back(Rgb(*masked.SkinData->CacheBitmap, p.x, p.y));

    auto& look = const_cast<TSkinData&>(manager.SkinData());
    const TSkinData saved = look;
    ScopeExit restore([&look, saved] { look = saved; });
    look.BorderMode = 1;
    // Any number above zero would do. It is expected again at the end as the distance by which the
    // close button has moved down.
    look.CenterOffset = 3;
    TForm& form = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "");
    TxDialogWnd& wrapper = Wrapper(form);
    const TBitmap& cache = *wrapper.SkinData->CacheBitmap;
    // Equal sizes are needed, as the points and the expected frame were measured on the first
    // dialog.
    ASSERT_EQ(cache.Width(), width);
    ASSERT_EQ(cache.Height(), height);

    // The frame as the shadow picture alone draws it.
    const TSkShadowTemplates& shadows = manager.ShadowTemplates();
    // The shadow has one picture for the active dialog and one for the inactive one, so the
    // picture is chosen by the state the dialog is in at the moment.
    TBitmap* picture = wrapper.DialogActive ? shadows.Active.get() : shadows.Inactive.get();
    ASSERT_NE(picture, nullptr);
    auto frame = NewBitmap32(width, height);
    PaintShadowAsFrame(*frame, *picture, shadow, manager.Skin(), wrapper.CaptionHeight(), wrapper.FrameWidth());
    for (std::size_t i = 0; i < std::size(points); ++i) {
        const auto& p = points[i];
        EXPECT_EQ(Rgb(cache, p.x, p.y), Rgb(*frame, p.x, p.y)) << p.name;
        EXPECT_NE(maskedLook[i], Rgb(*frame, p.x, p.y)) << p.name;
    }
    // Buttons centred on the title move down with the skin's centre offset.
    ASSERT_FALSE(wrapper.CloseButton.Aligned && look.TitleIconVAlign == 1);
    EXPECT_EQ(wrapper.CloseButton.Rect.Top, closeTop + 3);
}

// With a border window the title buttons of a maximized dialog sit lower:
// top-aligned ones by 3 pixels, centred ones by half the system frame.
TEST_F(SkinnedDialogBorders, AMaximizedDialogsTitleButtonsMoveDownByTheBorderWindowsOffsets) {
    auto& look = const_cast<TSkinData&>(manager.SkinData());
    const TSkinData saved = look;
    ScopeExit restore([&look, saved] { look = saved; });
    for (int align : {0, 1}) {
        SCOPED_TRACE(align);
        look.TitleIconVAlign = align;
        TForm& form = Dialog(TFormBorderStyle::bsSizeable, {TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
        TxDialogWnd& wrapper = Wrapper(form);
        ASSERT_NE(wrapper.ShadowBorder, nullptr);
        ASSERT_TRUE(wrapper.CloseButton.Aligned);
        const int normalTop = wrapper.CloseButton.Rect.Top;
        form.SetWindowState(TWindowState::wsMaximized);
        Settle();
        ASSERT_TRUE(wrapper.Maximized());
        ASSERT_NE(wrapper.ShadowBorder, nullptr);
        // The two rules from above as one expression. FrameWidth(false) is the frame of the
        // system's window and not that of the skin.
        const int lower = align == 1 ? 3 : wrapper.FrameWidth(false) / 2;
        ASSERT_GT(lower, 0);
        EXPECT_EQ(wrapper.CloseButton.Rect.Top, normalTop + lower);
    }
}

// The border window shows the dialog's image with its alpha: in the mode
// where the shadow picture is the frame, the title is drawn last, and the
// caption's pixels must be opaque rather than holes in the title.
TEST_F(SkinnedDialogBorders, TheCaptionIsDrawnOpaqueIntoTheImageTheBorderWindowShows) {
    auto& look = const_cast<TSkinData&>(manager.SkinData());
    const TSkinData saved = look;
    ScopeExit restore([&look, saved] { look = saved; });
    look.BorderMode = 1;
    TForm& plain = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "");
    TForm& titled = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu}, "ЖЖЖ Запрос ЖЖЖ");
    TxDialogWnd& without = Wrapper(plain);
    TxDialogWnd& with = Wrapper(titled);
    ASSERT_NE(with.ShadowBorder, nullptr);
    const TBitmap& a = *without.SkinData->CacheBitmap;
    const TBitmap& b = *with.SkinData->CacheBitmap;
    ASSERT_EQ(a.Width(), b.Width());
    const int top = with.ShadowSize().Top, bottom = top + with.NonClientTop();
    // Ends 8 pixels left of the title buttons, so a difference in them is not taken for a letter
    // of the caption.
    const int right = b.Width() - with.ShadowSize().Right - with.ButtonsWidth() - 8;
    int ink = 0, opaque = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < right; ++x) {
            if (Rgb(a, x, y) == Rgb(b, x, y)) continue;
            ++ink;
            // The alpha is the top byte of a pixel and Rgb leaves it out, so it is read from the
            // bitmap's row itself.
            opaque += (static_cast<const std::uint32_t*>(const_cast<TBitmap&>(b).ScanLine(y))[x] >> 24) == 0xFF;
        }
    ASSERT_GT(ink, 0) << "the caption is drawn";
    // Every pixel that the caption has changed must be opaque. A single one with less would let
    // the desktop shine through the letters.
    EXPECT_EQ(opaque, ink);
}

// With a border window the animated picture is the whole image, shadow included. Cover, border
// window and fading picture all have to stand at the same place, or the dialog would seem to jump
// when one takes over from another.
TEST_F(SkinnedDialogBorders, TheShowAndHideAnimationsShowTheImageWhereTheBorderWindowStands) {
    platform::testing::VirtualClockScope clock;
    TxDialogShow& show = *manager.AnimEffects().DialogShow();
    TxFormHide& hide = *manager.AnimEffects().DialogHide();
    show.Active = hide.Active = true;
    show.Time = hide.Time = 36;
    show.Mode = hide.Mode = TxAnimType::atFading;
    // Taken from the manager's templates, since the steps are noted while the dialog is being
    // shown and its wrapper cannot be asked yet.
    const TRect margins = manager.ShadowTemplates().Margins;
    const int titleX = margins.Left + 60, titleY = margins.Top + 8;
    // Each step of the show notes where the cover stands and how its shadow corner and title look.
    struct Step {
        platform::RECT at;
        std::uint32_t corner, title, side;
    };
    std::vector<Step> steps;
    TAnimationPause old = SetAnimationPause([&](unsigned ms) {
        platform::testing::AdvanceClock(ms);
        // Hidden windows are left out here: the test wants the window that is really on the screen
        // at this step.
        const TopLayered top = TopLayeredPicture(true);
        if (top.picture)
            steps.push_back({RectOf(top.window), top.picture->Get(1, 1), top.picture->Get(titleX, titleY),
                             top.picture->Get(margins.Left / 2, top.picture->Height() / 2)});
    });
    ScopeExit restore([&] {
        SetAnimationPause(std::move(old));
        show.Time = hide.Time = 0;
    });
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    ExpectBorderAround(box, wrapper);
    const platform::RECT image = RectOf(Layered(wrapper));
    ASSERT_FALSE(steps.empty());
    for (const Step& step : steps) {
        EXPECT_EQ(TRect(step.at), TRect(image));
        // The shadow stays a shadow: never as opaque as the dialog.
        EXPECT_LT(step.corner >> 24, 255u);
    }
    // The last step shows the title as the border window does.
    EXPECT_EQ(steps.back().title >> 24, 255u);
    EXPECT_EQ(steps.back().title & 0xFFFFFF, Rgb(*wrapper.SkinData->CacheBitmap, titleX, titleY));
    // And the shadow beside the dialog as the border window shows it.
    auto shownBorder = platform::ComposedPicture(Layered(wrapper));
    ASSERT_NE(shownBorder, nullptr);
    // A pixel halfway into the left margin at half the height, compared with its alpha. The shadow
    // must therefore have the same strength at the end of the animation as on the border window
    // that follows.
    EXPECT_EQ(steps.back().side, shownBorder->Get(margins.Left / 2, shownBorder->Height() / 2));

    box.Hide();
    Settle();
    // The fading picture stands where the border window stood.
    ASSERT_TRUE(HideTimer().Animating());
    ASSERT_NE(HideTimer().Cover(), nullptr);
    EXPECT_EQ(TRect(RectOf(HideTimer().Cover()->Handle())), TRect(image));
    HideTimer().Drop();
}

// Between the end of the animation and the first painting of the dialog there is a moment when its
// client area is still empty. The border window has to cover it until then; cutting the client
// area out too early would show a hole.
TEST_F(SkinnedDialogBorders, TheShownPictureStaysWholeOnTheBorderWindowUntilTheDialogHasPainted) {
    platform::testing::VirtualClockScope clock;
    TxDialogShow& show = *manager.AnimEffects().DialogShow();
    show.Active = true;
    show.Time = 24;
    show.Mode = TxAnimType::atFading;
    TAnimationPause old = SetAnimationPause([](unsigned ms) { platform::testing::AdvanceClock(ms); });
    ScopeExit restore([&] {
        SetAnimationPause(std::move(old));
        show.Active = false;
        show.Time = 0;
    });
    dialogs.push_back(MakeDialogForm("Запрос", 260, 140));
    TForm& box = *dialogs.back();
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    ScopeExit freeRegion([region] { platform::DeleteObject(region); });
    // Shown, not painted yet (the focus comes, and with it the repaint): the
    // border window still shows all of the picture, the client's place too.
    platform::HWND layered = nullptr;
    bool looked = false;
    auto inner = box.WindowProc;
    box.WindowProc = [&](TMessage& m) {
        // The focus arrives after the showing and before the first painting, which makes it the
        // right moment to look. Only the first one counts.
        if (m.Msg == platform::WM_SETFOCUS && !looked) {
            looked = true;
            TxDialogWnd& shownWrapper = Wrapper(box);
            layered = Layered(shownWrapper);
            EXPECT_TRUE(layered && platform::IsWindowVisible(layered));
            EXPECT_EQ(platform::GetWindowRgn(layered, region), 0) << "no region cuts the client out yet";
            auto picture = layered ? platform::ComposedPicture(layered) : nullptr;
            EXPECT_NE(picture, nullptr);
            if (picture) {
                EXPECT_EQ(picture->Get(shownWrapper.ClientOffsetX() + 30, shownWrapper.ClientOffsetY() + 30) >> 24,
                          255u);
            }
        }
        inner(m);
    };
    box.Show();
    box.WindowProc = inner;
    // If the focus had never come, none of the checks in the handler would have run.
    ASSERT_TRUE(looked);
    ASSERT_NE(layered, nullptr);
    TxDialogWnd& wrapper = Wrapper(box);
    const int cx = wrapper.ClientOffsetX() + 30, cy = wrapper.ClientOffsetY() + 30;
    // Once the dialog has painted its client, the border window leaves the client to it.
    Settle();
    EXPECT_EQ(Layered(wrapper), layered) << "the same window, never hidden between";
    ASSERT_NE(platform::GetWindowRgn(layered, region), 0);
    // The dialog has painted itself, so the border window has given the client area back to it.
    EXPECT_FALSE(platform::PtInRegion(region, cx, cy));
    ExpectBorderAround(box, wrapper);
}

// The border window is already on the screen with the dialog's picture, so it is the one that
// fades. To do that it has to be cut loose from the dialog, which can be freed long before the
// fade has ended.
TEST_F(SkinnedDialogBorders, TheHideFadeRunsOnTheBorderWindowAlreadyShownAndOutlivesTheDialog) {
    TxFormHide& hide = *manager.AnimEffects().DialogHide();
    hide.Active = true;
    hide.Time = 36;
    hide.Mode = TxAnimType::atFading;
    ScopeExit restore([&] {
        hide.Active = false;
        hide.Time = 0;
        HideTimer().Drop();
    });
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    const platform::HWND layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    const platform::RECT stood = RectOf(layered);
    box.Hide();
    Settle();
    ASSERT_TRUE(HideTimer().Animating());
    EXPECT_EQ(HideTimer().Cover()->Handle(), layered) << "the window on the screen fades, not a new one";
    EXPECT_EQ(TRect(RectOf(layered)), TRect(stood));
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(platform::GetWindowRgn(layered, region), 0) << "the whole picture, the client's place too";
    platform::DeleteObject(region);
    // The system destroys an owned window together with its owner. Without the owner removed,
    // freeing the dialog below would end the fade at once.
    EXPECT_EQ(platform::GetWindow(layered, platform::GW_OWNER), nullptr);
    // The dialog goes; its picture fades on.
    dialogs.clear();
    Settle();
    EXPECT_TRUE(platform::IsWindow(layered));
    EXPECT_TRUE(HideTimer().Animating());
}

// The same case as without a border window, except that no extra cover is needed: the border
// window takes the picture with the controls and keeps it until the hide fades it.
TEST_F(SkinnedDialogBorders, CancelHoldsThePictureWithTheControlsOnTheBorderWindowWhichTheHideFades) {
    SetDialogHide(true);
    ScopeExit restore([&] { SetDialogHide(false); });
    const EditAndButton shown = DialogWithEditAndButton();
    TForm& form = *shown.form;
    TEdit* edit = shown.edit;
    TButton* button = shown.button;
    TxDialogWnd& wrapper = Wrapper(form);
    const platform::HWND layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    platform::SendMessage(form.Handle(), platform::WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(wrapper.SnapshotCover) << "the border window holds the picture, no cover of its own";
    // Used twice, before and after a refresh, since holding the picture means that the refresh
    // changes nothing.
    auto expectWholePicture = [&] {
        platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(platform::GetWindowRgn(layered, region), 0) << "the whole picture, the client's place too";
        platform::DeleteObject(region);
    };
    expectWholePicture();
    auto expectControls = [&] {
        auto picture = platform::ComposedPicture(layered);
        ASSERT_NE(picture, nullptr);
        for (TWinControl* control : std::initializer_list<TWinControl*>{edit, button})
            EXPECT_GT(DialogControlPixelsOfItsOwn(*picture, wrapper, form, *control),
                      control->Width() * control->Height() / 2)
                << control->Name();
    };
    expectControls();
    // Held: the border window's own refresh leaves the picture as it is.
    wrapper.ShadowBorder->UpdateBorderWindow(true, 255);
    expectWholePicture();
    expectControls();
    form.Hide();
    Settle();
    ASSERT_TRUE(HideTimer().Animating());
    EXPECT_EQ(HideTimer().Cover()->Handle(), layered) << "the held picture fades";
}

// The title is shown by the border window, so the mouse meets that window and not the dialog. The
// press has to be passed on so that the dialog's wrapper finds the button and sends the command,
// while the shadow must let clicks through.
TEST_F(SkinnedDialogBorders, APressOnTheBorderWindowsTitleButtonReachesTheDialog) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    const platform::HWND layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    const platform::LPARAM at = CloseButtonOn(layered, wrapper);
    EXPECT_EQ(platform::SendMessage(layered, platform::WM_NCHITTEST, 0, at), platform::HTOBJECT);
    platform::SendMessage(layered, platform::WM_NCLBUTTONDOWN, platform::HTOBJECT, at);
    // The border window's message carried the code for an object and no button's name. The wrapper
    // has worked out from the point that the close button is meant.
    EXPECT_EQ(wrapper.HotButton, platform::HTCLOSE);
    EXPECT_EQ(wrapper.CloseButton.State, kStatePressed);
    commands.clear();
    platform::SendMessage(layered, platform::WM_NCLBUTTONUP, platform::HTOBJECT, at);
    EXPECT_EQ(commands, std::vector<platform::WPARAM>{platform::SC_CLOSE});
    // The shadow lets the mouse through to what lies below.
    const platform::RECT shown = RectOf(layered);
    const auto corner = static_cast<platform::LPARAM>((shown.left + 1) | ((shown.top + 1) << 16));
    EXPECT_EQ(platform::SendMessage(layered, platform::WM_NCHITTEST, 0, corner), platform::HTTRANSPARENT);
}

// The glow of a hot title button lies right above the border window, which
// shows the title, under the dialog's own window, which shows only its client.
TEST_F(SkinnedDialogBorders, AHotButtonsGlowLiesRightAboveTheBorderWindow) {
    platform::testing::VirtualClockScope clock;
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    const platform::HWND layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    const platform::LPARAM at = CloseButtonOn(layered, wrapper);
    platform::testing::MoveMouse(platform::GET_X_LPARAM(at), platform::GET_Y_LPARAM(at));
    Settle();
    ASSERT_EQ(wrapper.HotButton, platform::HTCLOSE);
    TxSBAnimation* glow = wrapper.CloseButton.Animation;
    ASSERT_NE(glow, nullptr);
    for (int step = 0; step < 3; ++step) {
        ASSERT_NE(glow->GlowWindow(), nullptr);
        // The next window in this direction is the one directly below. It is checked over several
        // steps, as each change of the glow's opacity could have changed its place in the order.
        EXPECT_EQ(platform::GetWindow(glow->GlowWindow()->Handle(), platform::GW_HWNDNEXT), layered) << "step " << step;
        platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
        Settle();
    }
    // The mouse is taken off the button, so it does not stand over the dialogs of later tests.
    platform::testing::MoveMouse(0, 0);
    Settle();
}

// A press the dialog itself gets as one on an object, with its border window
// up, is the old procedure's: no title button takes it, even where one stands.
TEST_F(SkinnedDialogBorders, AnObjectPressOnTheDialogGoesToItsOwnProcedure) {
    TForm& box = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(box);
    ASSERT_NE(Layered(wrapper), nullptr);
    // The cache's corner on the screen. With a border window this is not the corner of the dialog,
    // so ScreenPoint would give another place.
    const TPoint origin = wrapper.CacheOrigin();
    const TRect r = wrapper.CloseButton.Rect;
    const int x = origin.X + (r.Left + r.Right) / 2, y = origin.Y + (r.Top + r.Bottom) / 2;
    const auto at = static_cast<platform::LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16));
    // Starts from a state in which no button is hot, so the checks below see just what this press
    // does.
    wrapper.SetHotButton(0);
    platform::SendMessage(box.Handle(), platform::WM_NCLBUTTONDOWN, platform::HTOBJECT, at);
    EXPECT_NE(wrapper.CloseButton.State, kStatePressed);
    EXPECT_FALSE(TxDialogWnd::ButtonPressed);
    // The same press with the close button's own code presses it.
    platform::SendMessage(box.Handle(), platform::WM_NCLBUTTONDOWN, platform::HTCLOSE, at);
    EXPECT_EQ(wrapper.CloseButton.State, kStatePressed);
    wrapper.SetHotButton(0);
}

// The border window cannot be freed while one of its own messages is still being handled, and here
// its mouse release closes the dialog that owns it. It is therefore set aside in a list, hidden,
// and freed when the message is over.
TEST_F(SkinnedDialogBorders, AClosePressedOnTheBorderWindowLetsItGoOnlyOnceItsMessageIsOver) {
    // The close command goes through: the dialog hides while the border window answers the release.
    dialogs.push_back(MakeDialogForm("Запрос", 260, 120));
    TForm& box = *dialogs.back();
    box.Show();
    Settle();
    TxDialogWnd& wrapper = Wrapper(box);
    const platform::HWND layered = Layered(wrapper);
    ASSERT_NE(layered, nullptr);
    const platform::LPARAM at = CloseButtonOn(layered, wrapper);
    platform::SendMessage(layered, platform::WM_NCLBUTTONDOWN, platform::HTOBJECT, at);
    platform::SendMessage(layered, platform::WM_NCLBUTTONUP, platform::HTOBJECT, at);
    EXPECT_FALSE(platform::IsWindowVisible(box.Handle()));
    // The wrapper has given up its border window, but the object still exists in the list of
    // retired ones, since the call has only just come back from it.
    EXPECT_EQ(wrapper.ShadowBorder, nullptr);
    // Kept, hidden, until the press is over; then freed with its window.
    ASSERT_EQ(wrapper.RetiredBorders.size(), 1u);
    EXPECT_FALSE(platform::IsWindowVisible(layered));
    Settle();
    EXPECT_TRUE(wrapper.RetiredBorders.empty());
    // Pumping the queue has freed the retired border and its window along with it.
    EXPECT_FALSE(platform::IsWindow(layered));
}

// Two ways to lose the border window. Hiding the dialog takes it away because there is nothing
// left to frame; turning borders off leaves the dialog on the screen, and it then has to paint its
// own frame and title again.
TEST_F(SkinnedDialogBorders, HidingTheDialogOrTurningBordersOffTakesTheBorderWindowAway) {
    TForm& first = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& hidden = Wrapper(first);
    ASSERT_NE(hidden.ShadowBorder, nullptr);
    first.Hide();
    Settle();
    EXPECT_EQ(hidden.ShadowBorder, nullptr);

    TForm& second = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    TxDialogWnd& wrapper = Wrapper(second);
    ASSERT_NE(wrapper.ShadowBorder, nullptr);
    manager.SetExtendedBorders(false);
    Settle();
    EXPECT_EQ(wrapper.ShadowBorder, nullptr);
    // The whole window again, its frame painted by the dialog itself.
    EXPECT_EQ(wrapper.SkinData->CacheBitmap->Width(), second.Width());
    platform::RECT box{};
    // The dialog may have no region at all or one cut to the skin's shape. Either will do, as long
    // as it reaches over the window's full height and no longer stops at the client area.
    if (platform::GetWindowRgnBox(second.Handle(), &box) != 0) {
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(box.bottom, second.Height());
    }
    auto shown = platform::testing::WindowPixels(second.Handle());
    ASSERT_NE(shown, nullptr);
    const int y = wrapper.NonClientTop() / 2, x = wrapper.FrameWidth() + 30;
    EXPECT_EQ(shown->Get(x, y) & 0xFFFFFF, Rgb(*wrapper.SkinData->CacheBitmap, x, y));
}

}  // namespace

// A printer's or paper's pick-only combo, focused, marks its chosen item in
// the system's highlight, not the skin's selection colour.
TEST_F(SkinnedDialog, AFocusedPickOnlyComboMarksItsItemInTheSystemsHighlight) {
    dialogs.push_back(MakeDialogForm("Настройка печати", 260, 80));
    TForm* form = dialogs.back().get();
    auto* paper = PlaceControl<TComboBox>(form, "Paper", 10, 10, 180, 24);
    paper->SetStyle(TComboBoxStyle::csDropDownList);
    paper->AddItem("A4");
    paper->SetItemIndex(0);
    form->Show();
    Settle();
    ASSERT_TRUE(WrappedAs<TxComboBoxWnd>(paper));
    paper->SetFocus();
    Settle();
    const std::uint32_t highlight = RgbToPixel(static_cast<std::uint32_t>(ColorToRGB(clHighlight)));
    // The system's highlight and the skin's selection colour differ, so the pixel can match only
    // one of them.
    ASSERT_NE(RgbToPixel(SelectionColor(manager.Skin(), true)), highlight);
    // Right of the item's text, left of the drop button.
    EXPECT_EQ(platform::testing::WindowPixel(paper->Handle(), 120, 12) & 0xFFFFFFu, highlight);
}

// The same combo, dropped: its list marks the item under the mouse in the
// skin's selection colour too, not the system's.
TEST_F(SkinnedDialog, ADroppedPickOnlyComboMarksItsListItemInTheSkinsSelectionColour) {
    dialogs.push_back(MakeDialogForm("Печать", 260, 120));
    TForm* form = dialogs.back().get();
    auto* printer = PlaceControl<TComboBox>(form, "Printer", 10, 10, 180, 24);
    printer->SetStyle(TComboBoxStyle::csDropDownList);
    printer->AddItem("Офисный");
    printer->AddItem("В файл");
    printer->SetItemIndex(0);
    form->Show();
    Settle();
    ASSERT_TRUE(WrappedAs<TxComboBoxWnd>(printer));
    printer->SetFocus();
    printer->SetDroppedDown(true);
    Settle();
    TComboListWindow* list = printer->ListWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->HandleAllocated() && platform::IsWindowVisible(list->Handle()));
    // The item under the mark is the first one, so its row is the one that must have the selection
    // colour.
    ASSERT_EQ(list->HotIndex(), 0);
    const std::uint32_t selection = RgbToPixel(SelectionColor(manager.Skin(), true));
    ASSERT_NE(selection, RgbToPixel(static_cast<std::uint32_t>(ColorToRGB(clHighlight))));
    // Right of the first item's text, inside its row.
    const int row = printer->ItemHeight();
    // Row 0 is checked at half its height, 12 pixels from the right edge. The second row is
    // checked one row further down and must not have that colour, so a list painted in it all over
    // would fail.
    EXPECT_EQ(platform::testing::WindowPixel(list->Handle(), list->ClientWidth() - 12, row / 2) & 0xFFFFFFu, selection);
    // The other item keeps the list's own colour.
    EXPECT_NE(platform::testing::WindowPixel(list->Handle(), list->ClientWidth() - 12, row + row / 2) & 0xFFFFFFu,
              selection);
}

// A dialog whose own procedure says it shapes itself keeps its region; one
// that does not is cut to the skin.
TEST_F(SkinnedDialog, ADialogThatShapesItselfKeepsItsOwnRegion) {
    TForm& form = Dialog(TFormBorderStyle::bsDialog, {TBorderIcon::biSystemMenu});
    Settle();
    TxDialogWnd& wrapper = Wrapper(form);
    ASSERT_TRUE(wrapper.OldWindowProc);
    auto inner = wrapper.OldWindowProc;
    ScopeExit restore([&] { wrapper.OldWindowProc = inner; });
    // The dialog that shapes itself comes first. The same small region is set before each round,
    // so the two rounds differ only in what the procedure answers.
    for (const bool shapesItself : {true, false}) {
        SCOPED_TRACE(shapesItself ? "shapes itself" : "does not");
        wrapper.OldWindowProc = [&, inner](TMessage& m) {
            // Both the message and its argument have to fit before the dialog claims its own
            // shape. Every other message goes on as before.
            if (shapesItself && m.Msg == kOwnRegionQuery && m.WParam == kOwnRegionAnswer) {
                m.Result = static_cast<platform::LRESULT>(kOwnRegionAnswer);
                return;
            }
            inner(m);
        };
        // The system takes over the region with this call, so it is not deleted here. At 10 by 10
        // it is far smaller than any the skin would give this dialog.
        platform::SetWindowRgn(form.Handle(), platform::CreateRectRgn(0, 0, 10, 10), false);
        wrapper.UpdateRegion(false);
        platform::RECT box{};
        ASSERT_NE(platform::GetWindowRgnBox(form.Handle(), &box), 0);
        if (shapesItself)
            EXPECT_EQ(box.right - box.left, 10);
        else
            EXPECT_GT(box.right - box.left, 10);
    }
}

// The print dialog's copies field, as that dialog builds it: an edit in a
// group box with an up-down bound to it. Under the dark skin its frame rings
// the skin's dark field from the first paint; no pixel of the edit keeps the
// window colour the control had before the skin gave it its own.
TEST_F(SkinnedDialog, AnEditsFrameRingsTheSkinsFieldColourFromTheFirstPaint) {
    // The dark skin is written by the test, stored among the manager's internal skins and chosen
    // by its name. The data has to be in place before the name is set, since that is when the skin
    // is loaded.
    TSkStoredSkin& stored = manager.InternalSkins().Add();
    stored.Name = GraphiteLook().Name;
    stored.SetData(WriteSkinPackage(SkinEntries(GraphiteLook())));
    manager.SetSkinName(stored.Name);
    ASSERT_TRUE(manager.Active());
    dialogs.push_back(MakeDialogForm("Печать", 380, 200));
    TForm& form = *dialogs.back();
    auto* group = PlaceControl<TGroupBox>(&form, "CopiesBox", 196, 60, 176, 124);
    group->SetCaption("Копии");
    auto* copies = PlaceControl<TEdit>(group, &form, "Copies", 118, 22, 36);
    copies->SetNumbersOnly(true);
    auto* spin = PlaceControl<TUpDown>(group, &form, "CopiesUpDown", 154, 22, 16, 22);
    spin->SetMin(1);
    spin->SetMax(999);
    // Bound after the limits are set and before the position, as a program would do it. The
    // up-down then writes the number into the edit, so the edit has text when it is first painted.
    spin->SetAssociate(copies);
    spin->SetPosition(1);
    auto* from = PlaceControl<TEdit>(&form, "From", 20, 60, 40);
    auto* ok = PlaceControl<TButton>(&form, "OK", 20, 160, 75, 25);
    ok->SetCaption("OK");
    form.Show();
    Settle();
    // One edit stands directly on the dialog and the other in the group box with an up-down beside
    // it. Both must have the skin's colour after the first painting, with no later repaint to
    // help.
    for (TEdit* edit : {from, copies}) {
        SCOPED_TRACE(edit->Name());
        auto shown = platform::testing::WindowPixels(edit->Handle());
        ASSERT_TRUE(shown);
        const std::uint32_t window = RgbToPixel(ColorToRGB(clWindow));
        int windowColoured = 0;
        for (int y = 0; y < edit->Height(); ++y)
            for (int x = 0; x < edit->Width(); ++x) windowColoured += (shown->Get(x, y) & 0xFFFFFF) == window;
        EXPECT_EQ(windowColoured, 0);
        // The control's own colour has changed as well, so the field was not merely painted over
        // from outside.
        EXPECT_NE(RgbToPixel(ColorToRGB(edit->Color())), window);
    }
}
