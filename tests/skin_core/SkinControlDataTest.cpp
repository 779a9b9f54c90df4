/*
 * Exercises the skin data attached to a control: how it picks a section, answers skin commands
 * about its background, and reacts when a skin is removed. Questions about the background climb
 * from child to parent: an opaque section answers for itself, while a see-through one passes the
 * question on or mixes in its parent's answer. Commands are sent as messages, and their results
 * come back as the message result, through a structure passed by pointer, or as changes in the
 * data. Several tests reshape sections of the loaded skin in place, then select the section or ask
 * again. Panels belonging to the fixture are taken off local forms before those forms are
 * destroyed.
 */
#include "SkinControlFixtures.h"
#include "SkinnedTestWindows.h"

#include "skin/core/controldata/ControlKinds.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/Panels.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/core/TextCase.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>


TEST(ControlKinds, DefaultSectionsAndSets) {
    EXPECT_EQ(DefaultSectionOfKind(3), "EDIT");
    EXPECT_EQ(DefaultSectionOfKind(94), "BUTTON");
    EXPECT_EQ(DefaultSectionOfKind(226), "GROUPBOX");
    // An empty name means the kind has no default section; ApplyDefaultSection then turns to the
    // control's class name.
    EXPECT_EQ(DefaultSectionOfKind(99), "");
    EXPECT_TRUE(IsEditKind(231));
    EXPECT_FALSE(IsEditKind(230));
    EXPECT_TRUE(IsContainerKind(51));
    EXPECT_FALSE(IsContainerKind(300));
    EXPECT_TRUE(IsGlowlessKind(226));
    EXPECT_FALSE(IsGlowlessKind(53));
}

TEST_F(SkinControlData, FreshDataIsDirtyAndAnswersCommandTen) {
    TSkCommonData data(&child, false);
    EXPECT_TRUE(data.BgDirty);
    EXPECT_TRUE(data.PartlyHidden);
    // Whether the background is plain starts as unknown, which is a third answer beside plain and
    // not plain.
    EXPECT_EQ(data.PaintState, kPlainUnknown);
    EXPECT_EQ(data.SectionIndex, -1);
    EXPECT_FALSE(data.CacheBitmap);
    EXPECT_EQ(Command(child, ScIsPaintDeferred), 1);
}

TEST_F(SkinControlData, SectionNamesAreUpperCasedAndEmptyIsUnknown) {
    child.Data.SetSkinSection("edit");
    EXPECT_EQ(child.Data.SkinSection(), "EDIT");
    EXPECT_EQ(child.Data.SectionIndex, manager.FindSectionIndex("EDIT"));
    EXPECT_TRUE(child.Data.HasSkin(true));
    child.Commands.clear();
    // An empty name is stored as UNKNOWN, which matches no section. The index drops to -1, and the
    // control is sent the remove command and defers its painting.
    child.Data.SetSkinSection("");
    EXPECT_EQ(child.Data.SkinSection(), "UNKNOWN");
    EXPECT_EQ(child.Data.SectionIndex, -1);
    EXPECT_EQ(child.Commands, (std::vector<std::uint16_t>{ScRemoveSkin}));
    EXPECT_TRUE(child.Data.DeferPaint);
}

TEST_F(SkinControlData, TheDefaultManagerIsNeverStoredAsOwn) {
    child.Data.SetSkinManager(&manager);
    EXPECT_EQ(child.Data.SkinManager(), &manager);
    // Command 2 for another manager changes nothing.
    child.Data.SetSkinSection("BUTTON");
    TSkinManager other(nullptr);
    // The lParam names the manager whose skin is going away. Only a match with the control's own
    // manager clears the section index, so several managers can announce a removal without
    // disturbing each other's controls.
    Command(child, ScRemoveSkin, reinterpret_cast<platform::LPARAM>(&other));
    EXPECT_GE(child.Data.SectionIndex, 0);
    Command(child, ScRemoveSkin, reinterpret_cast<platform::LPARAM>(&manager));
    EXPECT_EQ(child.Data.SectionIndex, -1);
}

TEST_F(SkinControlData, DefaultSectionsFollowTheKindOrTheClassName) {
    child.Data.ControlKind = 93;
    child.Data.ApplyDefaultSection();
    EXPECT_EQ(child.Data.SkinSection(), "BUTTON");
    // Kind 99 has no section of its own, so the upper-cased class name is used. That keeps the
    // name from ending up empty.
    TSkCommonData other(&child, false);
    other.ControlKind = 99;
    other.ApplyDefaultSection();
    EXPECT_EQ(other.SkinSection(), AnsiUpperCase(child.ClassName()));
    EXPECT_FALSE(other.SkinSection().empty());
}

TEST_F(SkinControlData, HotStateOfContainersNeedsFocus) {
    child.Data.SetSkinSection("PANEL");
    // For container kind 51 the mouse alone is not enough and focus must be there too; button kind
    // 93 turns hot on the mouse alone. Disabling the control overrides both.
    child.Data.ControlKind = 51;
    child.Data.MouseInside = true;
    EXPECT_FALSE(child.Data.InHotState());
    child.Data.HasFocus = true;
    EXPECT_TRUE(child.Data.InHotState());
    child.Data.HasFocus = false;
    child.Data.ControlKind = 93;
    EXPECT_TRUE(child.Data.InHotState());
    child.SetEnabled(false);
    EXPECT_FALSE(child.Data.InHotState());
}

TEST_F(SkinControlData, SkinUpdateBracketsSendTheirCommandsEveryTime) {
    child.Commands.clear();
    child.Data.BeginSkinUpdate();
    EXPECT_TRUE(child.Data.DeferPaint);
    EXPECT_TRUE(child.Data.PaintState & kInSkinUpdateBit);
    child.Data.EndSkinUpdate(false);
    // One begin and two ends take the depth from 0 to 1, 0 and -1. The count is not held at zero,
    // and the second end still sends its command, so receivers must cope with an unmatched one.
    child.Data.EndSkinUpdate(false);
    EXPECT_EQ(child.Data.UpdateDepth, -1);
    EXPECT_FALSE(child.Data.DeferPaint);
    EXPECT_EQ(child.Commands, (std::vector<std::uint16_t>{ScBeginSkinUpdate, ScEndSkinUpdate, ScEndSkinUpdate}));
}

TEST_F(SkinControlData, StateColoursComeFromTheSectionOrTheParent) {
    child.Data.SetSkinSection("BUTTON");
    const TSkGeneralData& button = manager.Skin().GeneralData[std::size_t(child.Data.SectionIndex)];
    EXPECT_EQ(child.Data.GetStateColor(0), std::uint32_t(button.Color));
    // A section with a single state has no hot look, so state 1 falls back to the normal colour.
    EXPECT_EQ(child.Data.GetStateColor(1), std::uint32_t(button.StateCount > 1 ? button.HotColor : button.Color));
    // A see-through group box takes its parent panel's colour.
    child.Data.SetSkinSection("GROUPBOX");
    const TSkGeneralData& panel = manager.Skin().GeneralData[std::size_t(parent.Data.SectionIndex)];
    EXPECT_EQ(child.Data.GetStateColor(0), std::uint32_t(panel.Color));
    EXPECT_EQ(Command(child, ScGetBackgroundColor), panel.Color);
}

TEST_F(SkinControlData, FlatOpaqueSectionAnswersItsColourAndStillItsCache) {
    child.Data.SetSkinSection("EDIT");
    TSkParentBgInfo info;
    EXPECT_TRUE(QueryControlBackground(info, &child, false));
    EXPECT_EQ(info.Kind, bgColor);
    // The cache pointer is filled in even though the answer is a colour. Callers must go by Kind,
    // not by whether a bitmap is present.
    EXPECT_EQ(info.Bitmap, child.Data.CacheBitmap.get());
    EXPECT_EQ(info.Color, child.Data.GetStateColor(0));
}

TEST_F(SkinControlData, GradientParentWithEmptyCacheIsNotReadyThenAnswersItsCache) {
    TSkParentBgInfo info;
    QueryControlBackground(info, &parent, false);
    // A gradient cannot be described by one colour, so with nothing in its cache the parent can
    // only say that it is not ready.
    EXPECT_EQ(info.Kind, bgNotReady);
    parent.Data.SizeCacheBitmap();
    ASSERT_EQ(parent.Data.CacheBitmap->Width(), 200);
    QueryControlBackground(info, &parent, false);
    EXPECT_EQ(info.Kind, bgBitmap);
    EXPECT_EQ(info.Bitmap, parent.Data.CacheBitmap.get());
}

TEST_F(SkinControlData, SeeThroughChildPassesTheQuestionOnWithItsOffset) {
    parent.Data.SizeCacheBitmap();
    child.Data.SetSkinSection("GROUPBOX");
    TSkParentBgInfo info;
    EXPECT_TRUE(QueryControlBackground(info, &child, false));
    EXPECT_EQ(info.Kind, bgBitmap);
    EXPECT_EQ(info.Bitmap, parent.Data.CacheBitmap.get());
    // The bitmap belongs to the parent and not to the child that was asked, so the answer carries
    // the shift needed to find the child's part of it.
    EXPECT_EQ(info.OffsetX, 12);
    EXPECT_EQ(info.OffsetY, 7);
    // The child's own view of what lies behind it.
    const TSkParentCache behind = child.Data.QueryParentCache();
    EXPECT_TRUE(behind.Ready);
    EXPECT_EQ(behind.Bitmap, parent.Data.CacheBitmap.get());
}

TEST_F(SkinControlData, PlainFlagOfContainersAndCommand36) {
    // The panel's gradient makes its background not plain.
    EXPECT_EQ(Command(parent, ScPlainBackground) & kPlainBackgroundBit, 0);
    // A flat colour with no frame is plain.
    child.Data.SetSkinSection("BAR");
    // The direct call and command 36 below must agree, since other controls can only ask by
    // command.
    EXPECT_EQ(child.Data.PlainBackground(), 1);
    EXPECT_EQ(Command(child, ScPlainBackground), 1);
}

namespace {

// A skinned control that is no container: it never learns whether its background is plain.
class TSkinnedCustomControl : public TCustomControl {
public:
    explicit TSkinnedCustomControl(TComponent* owner) : TCustomControl(owner) {}
    TSkCtrlSkinData Data{this, true};

protected:
    // A true result means the skin handler has dealt with the message completely; passing it on as
    // well would let the base class act on it again.
    void WndProc(TMessage& message) override {
        if (HandleCommonMessage(message, &Data)) return;
        TCustomControl::WndProc(message);
    }
};

}  // namespace

// A see-through container takes its parent's word: plain, not plain, or, from
// a parent that cannot tell, not known (asked again later), never "not plain".
TEST_F(SkinControlData, SeeThroughContainerTakesWhetherItsParentKnowsItsBackground) {
    TForm host(nullptr);
    host.SetBounds(0, 0, 300, 200);
    // The host owns the button through the constructor argument, so the test does not delete it.
    auto* button = new TSkinnedCustomControl(&host);
    button->SetParent(&host);
    button->SetBounds(0, 0, 200, 100);
    button->Data.SetSkinSection("BUTTON");
    parent.SetParent(&host);
    parent.Data.SetSkinSection("BAR");
    const struct {
        const char* parentSection;
        bool underButton;
        int answer;
    } cases[] = {{"BAR", false, 1}, {"PANEL", false, 0}, {"BUTTON", true, kPlainUnknown}};
    // BAR makes the child plain and the gradient PANEL makes it not plain. In the last row the
    // child sits under the button control, which cannot tell, so the answer stays unknown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parentSection);
        parent.Data.SetSkinSection(c.parentSection);
        // The two branches are pointers to different classes, so one is cast to the common base to
        // give the expression a single type.
        child.SetParent(c.underButton ? static_cast<TWinControl*>(button) : &parent);
        child.Data.SetSkinSection("CHECKBOX");
        // Fresh indexes: not known yet.
        child.Data.ResolveIndexes();
        child.Parent()->HandleNeeded();
        ASSERT_TRUE(child.Parent()->HandleAllocated());
        EXPECT_EQ(child.Data.PlainBackground(), c.answer);
        // Storing the answer must keep the unknown bit when the parent could not tell. The masks
        // here and below cut away unrelated state bits before comparing.
        child.Data.UpdatePlainFlag(false);
        EXPECT_EQ(child.Data.PaintState & (kPlainBackgroundBit | kPlainUnknown), c.answer);
        EXPECT_EQ(Command(child, ScPlainBackground) & (kPlainBackgroundBit | kPlainUnknown), c.answer);
    }
    // Both panels outlive the local form, so they go back to their usual places before it is
    // destroyed.
    child.SetParent(&parent);
    parent.SetParent(nullptr);
}

TEST_F(SkinControlData, PrintingAndSectionQueries) {
    child.Data.SetSkinSection("EDIT");
    TxSectionInfo section;
    // The index is written into the structure the lParam points to, not returned as the result.
    Command(child, ScGetSectionIndex, reinterpret_cast<platform::LPARAM>(&section));
    EXPECT_EQ(section.SectionIndex, child.Data.SectionIndex);
    EXPECT_EQ(Command(child, ScGetSkinData), reinterpret_cast<platform::LRESULT>(&child.Data));
    // Any target will do here: a non-zero lParam turns printing on, and zero ends it and clears
    // the stored target.
    Command(child, ScPrinting, 0x1234);
    EXPECT_TRUE(child.Data.PaintState & kPrintingBit);
    Command(child, ScPrinting, 0);
    EXPECT_FALSE(child.Data.PaintState & kPrintingBit);
    EXPECT_EQ(child.Data.PrintTarget, nullptr);
}

namespace {

// A skinned container that gives one colour as its background.
class TColourAnsweringPanel : public TPanel {
public:
    TColourAnsweringPanel() : TPanel(nullptr) {}
    // What the panel reports as its background. It is separate from the panel's Color, so a test
    // can tell which of the two was used.
    std::uint32_t Answer = 0;

protected:
    void WndProc(TMessage& message) override {
        // Claiming to be skinned is what makes a child inside ask for the background colour
        // instead of reading the panel's own Color.
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScIsSkinned) {
            message.Result = 1;
            return;
        }
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScGetBackgroundColor) {
            message.Result = Answer;
            return;
        }
        TPanel::WndProc(message);
    }
};

}  // namespace

// A see-through control takes the colour its skinned parent gives, black too.
TEST_F(SkinControlData, SeeThroughColourIsWhatTheParentGives) {
    TColourAnsweringPanel holder;
    holder.SetColor(0x123456);
    holder.SetBounds(0, 0, 100, 60);
    TSkinnedPanel inner{nullptr};
    inner.SetParent(&holder);
    inner.Data.SetSkinSection("GROUPBOX");
    ASSERT_EQ(inner.Data.StateTransparency(0), 100);
    // Black is zero, the same as an unanswered message. It must still be taken as a colour and not
    // replaced by the holder's 0x123456.
    for (std::uint32_t given : {0x00FF00u, 0x000000u}) {
        holder.Answer = given;
        EXPECT_EQ(inner.Data.GetStateColor(0), given) << std::hex << given;
    }
}

// With nothing behind it, a see-through control answers the key colour (no colour known),
// not a guessed button face; a parent's colour still wins when there is one.
TEST_F(SkinControlData, SeeThroughColourWithNoParentIsTheKeyColour) {
    TSkinnedPanel lone{nullptr};
    lone.Data.SetSkinSection("GROUPBOX");
    ASSERT_EQ(lone.Data.StateTransparency(0), 100);
    struct Row {
        TWinControl* parent;
        std::uint32_t expected;
    };
    TPanel plain(nullptr);
    plain.SetColor(0x123456);
    // Without a parent the key colour says that nothing is known. An unskinned parent counts as an
    // answer through its own Color, 0x123456.
    for (const Row& row : {Row{nullptr, KeyColorValue}, Row{&plain, 0x123456u}}) {
        lone.SetParent(row.parent);
        EXPECT_EQ(lone.Data.GetStateColor(0), row.expected) << std::hex << row.expected;
    }
    // The plain panel is declared later and so destroyed first; the lone panel must have left it
    // by then.
    lone.SetParent(nullptr);
}

// A form's provider only marks its background stale on a new section or manager: the form
// is skinned by its provider, not told to re-skin itself like a control placed in a parent.
TEST_F(SkinControlData, ProvidedFormInsideAControlIsNotSentSectionCommands) {
    TRecordingPanel host(nullptr, true);
    TSkinnedTestForm form(nullptr);
    form.SetParent(&host);
    TRecordingPanel control(nullptr, true);
    control.SetParent(&host);
    struct Row {
        TControl* owner;
        TReceived* got;
        int expectedCommands;
    };
    // Both owners sit in the same host and go through the same two calls. The control receives two
    // refresh or remove commands in total and the form none, yet the background is marked dirty
    // for both.
    for (const Row& row : {Row{&form, &form.got, 0}, Row{&control, &control.got, 2}}) {
        TSkCommonData data(row.owner, false);
        data.BgDirty = false;
        // Placing the owners in the host may already have sent commands, so the count starts
        // afresh here.
        row.got->commands.clear();
        data.SetSkinSection("BUTTON");
        EXPECT_TRUE(data.BgDirty);
        data.SetSkinManager(&manager);
        EXPECT_EQ(row.got->Count(ScRefresh) + row.got->Count(ScRemoveSkin), row.expectedCommands) << row.owner->ClassName();
    }
    form.SetParent(nullptr);
    control.SetParent(nullptr);
}

namespace {

// The section a test reshapes, in the loaded skin itself.
TSkGeneralData& SectionOf(TSkinManager& manager, const char* name) {
    // The manager hands out its skin read-only. Casting that away changes the one loaded skin, so
    // every control using the section sees the change. The name must be one the skin contains, as
    // the index is used directly.
    auto& skin = const_cast<TSkinContent&>(manager.Skin());
    return skin.GeneralData[std::size_t(skin.FindSectionIndex(name))];
}

// The section and its normal state each hold a transparency. Both are set, so a lookup finds the
// same figure whichever it reads.
void SetTransparency(TSkGeneralData& s, int transparency) {
    s.Transparency = transparency;
    s.StateProps[NormalState].Transparency = transparency;
}

}  // namespace

// Command 21: a see-through section mixes its colour with what its parent answers.
TEST_F(SkinControlData, BackgroundColourMixesTheSectionWithTheParentsAnswer) {
    TColourAnsweringPanel holder;
    holder.SetColor(0x123456);
    holder.SetBounds(0, 0, 100, 60);
    TSkinnedPanel inner{nullptr};
    inner.SetParent(&holder);
    TSkGeneralData& bar = SectionOf(manager, "BAR");
    bar.Color = 0xFFFFFF;
    inner.Data.SetSkinSection("BAR");
    struct Row {
        int transparency;
        std::uint32_t parentAnswer, expected;
    };
    // With white at 40 percent over 0x01204060, the lowest byte is 255 * 0.6 + 96 * 0.4 = 191.4,
    // cut to BF; the parent's top byte 01 is kept. At 50 over black, 127.5 becomes 7F. At 100 the
    // parent's answer is taken whole, but if that is the key colour the holder's own Color is used
    // instead.
    for (const Row& row : {Row{0, 0x000000, 0xFFFFFF}, Row{50, 0x000000, 0x7F7F7F}, Row{40, 0x01204060, 0x01A5B2BF},
                           Row{100, 0x00FF00, 0x00FF00}, Row{100, KeyColorValue, 0x123456}}) {
        SetTransparency(bar, row.transparency);
        holder.Answer = row.parentAnswer;
        EXPECT_EQ(static_cast<std::uint32_t>(Command(inner, ScGetBackgroundColor)), row.expected)
            << row.transparency << " over " << std::hex << row.parentAnswer;
    }
    inner.SetParent(nullptr);
}

// Command 34 to a partly see-through section: by its cache, which may be missing, empty or painted.
TEST_F(SkinControlData, PartlySeeThroughSectionAnswersByItsCache) {
    SetTransparency(SectionOf(manager, "BAR"), 40);
    child.Data.SetSkinSection("BAR");
    struct Row {
        const char* cache;
        TSkBgAnswer kind;
        std::uint32_t color;
        bool deferred;
    };
    // No cache at all gives the key colour at once. An existing but empty cache means painting is
    // still to come, so the answer is not ready and the control defers its paint. A sized one is
    // handed out as a bitmap.
    for (const Row& row : {Row{"none", bgColor, KeyColorValue, false}, Row{"empty", bgNotReady, 0, true},
                           Row{"painted", bgBitmap, 0, false}}) {
        child.Data.CacheBitmap.reset();
        if (std::string(row.cache) != "none") child.Data.SizeCacheBitmap();
        // The bitmap is created first and then shrunk, which gives the state a released cache is
        // in: present, but without size.
        if (std::string(row.cache) == "empty") child.Data.CacheBitmap->SetSize(0, 0);
        // Lowered for each row, because the empty row raises it and the painted row after it
        // expects it down.
        child.Data.DeferPaint = false;
        TSkParentBgInfo info;
        Command(child, ScGetParentBackground, reinterpret_cast<platform::LPARAM>(&info));
        EXPECT_EQ(info.Kind, row.kind) << row.cache;
        // Colour and bitmap are compared only for the kind of answer that uses them.
        if (row.kind == bgColor) {
            EXPECT_EQ(info.Color, row.color) << row.cache;
        }
        if (row.kind == bgBitmap) {
            EXPECT_EQ(info.Bitmap, child.Data.CacheBitmap.get()) << row.cache;
        }
        EXPECT_EQ(child.Data.DeferPaint, row.deferred) << row.cache;
    }
}

// Command 36 on a container: a flat section with no wide frame, no frame fill, no corner
// pictures and no gradient or texture share is plain; anything else is not.
TEST_F(SkinControlData, PlainBackgroundByFrameTransparencyAndShares) {
    auto& skin = const_cast<TSkinContent&>(manager.Skin());
    // The button's border mask is borrowed as a frame for BAR. Its widths and flags are rewritten
    // for each framed row, so only a valid index matters here.
    const int frame = skin.FindMaskIndex(skin.FindSectionIndex("BUTTON"), "BUTTON", "BORDERSMASK");
    ASSERT_GE(frame, 0);
    TForm form(nullptr);
    parent.SetParent(&form);
    parent.HandleNeeded();
    struct Row {
        const char* name;
        int left, right, drawFlags, transparency, gradient, corner;
        int expected;
    };
    // Each row after the first changes one thing. Side borders of 15 + 15 = 30 still count as
    // plain, while 16 + 16 = 32 do not; a narrow 2 + 2 frame fails because of its draw flags. The
    // fully see-through row fails through its parent, whose gradient is not plain.
    for (const Row& row : {Row{"flat, no frame", -1, 0, 0, 0, 0, -1, 1}, Row{"frame 15 + 15", 15, 15, 0, 0, 0, -1, 1},
                           Row{"frame 16 + 16", 16, 16, 0, 0, 0, -1, 0}, Row{"frame filling", 2, 2, 4, 0, 0, -1, 0},
                           Row{"partly see-through", -1, 0, 0, 50, 0, -1, 0}, Row{"gradient", -1, 0, 0, 0, 10, -1, 0},
                           Row{"corner picture", -1, 0, 0, 0, 0, frame, 0},
                           Row{"see-through over a gradient panel", -1, 0, 0, 100, 0, -1, 0}}) {
        TSkGeneralData& bar = SectionOf(manager, "BAR");
        // A negative left width means no frame: the section gets no mask, and the mask itself is
        // left untouched.
        bar.BorderMaskIndex = row.left < 0 ? -1 : frame;
        if (row.left >= 0) {
            TSkMaskData& mask = skin.Masks[std::size_t(frame)];
            mask.BorderLeft = std::int16_t(row.left);
            mask.BorderRight = std::int16_t(row.right);
            mask.BorderTop = mask.BorderBottom = 2;
            mask.DrawFlags = std::int16_t(row.drawFlags);
        }
        SetTransparency(bar, row.transparency);
        bar.GradientPercent = row.gradient;
        bar.CornerImages = {row.corner, -1, -1, -1};
        child.Data.SetSkinSection("BAR");
        // Put back to unknown, so that the command works the answer out for this row instead of
        // repeating the last one.
        child.Data.PaintState = kPlainUnknown;
        EXPECT_EQ(Command(child, ScPlainBackground), row.expected) << row.name;
    }
    parent.SetParent(nullptr);
}

// The background behind a top-level window is the library's default: nothing known yet.
TEST_F(SkinControlData, NothingLiesBehindATopLevelWindow) {
    TForm form(nullptr);
    parent.SetParent(&form);
    form.HandleNeeded();
    // The question is asked by window handle. A form has no parent window to pass it to, so the
    // empty defaults come back with Ready false.
    const TSkParentCache behind = WindowParentCache(form.Handle());
    EXPECT_EQ(behind.Bitmap, nullptr);
    EXPECT_EQ(behind.Color, KeyColorValue);
    EXPECT_FALSE(behind.Ready);
    child.HandleNeeded();
    EXPECT_NE(WindowParentCache(child.Handle()).Color, KeyColorValue) << "a child window asks its parent";
    parent.SetParent(nullptr);
}

// Command 2 gives an edit its window colours back, except those the user set.
TEST_F(SkinControlData, RemovedSkinGivesAnEditItsWindowColoursUnlessItsOwn) {
    struct Row {
        bool customColor, customFont;
        TColor color, fontColor;
    };
    // Each row protects at most one of the two colours, which shows that the background and font
    // marks work independently.
    for (const Row& row : {Row{false, false, clWindow, clWindowText}, Row{true, false, 0x123456, clWindowText},
                           Row{false, true, clWindow, 0x654321}}) {
        TEdit edit(nullptr);
        edit.SetParent(&parent);
        TSkCommonData data(&edit, false);
        data.SetSkinSection("EDIT");
        // Both colours are set after the section, so every row starts from values that differ from
        // the window colours, whatever the skin applied.
        edit.SetColor(0x123456);
        edit.Font()->SetColor(0x654321);
        data.SetCustomColor(row.customColor);
        data.SetCustomFont(row.customFont);
        TMessage message{SkinCommandMsg, MakeSkinWParam(ScRemoveSkin), reinterpret_cast<platform::LPARAM>(&manager), 0};
        // The handler returns false although it has done its work, leaving the command open for
        // the control's own processing.
        EXPECT_FALSE(HandleSkinCommand(message, &data));
        EXPECT_EQ(edit.Color(), row.color) << row.customColor << row.customFont;
        EXPECT_EQ(edit.Font()->Color(), row.fontColor) << row.customColor << row.customFont;
        EXPECT_EQ(data.SectionIndex, -1);
        EXPECT_TRUE(data.DeferPaint);
        // The edit is local to the loop while the panel lives on, so it leaves the panel before it
        // is destroyed.
        edit.SetParent(nullptr);
    }
}

// A windowed child made inside a skinned control asks the form to skin it; other
// notices and a windowless owner ask nothing.
TEST_F(SkinControlData, AChildWindowMadeInsideAsksTheFormForSkinning) {
    TSkinnedTestForm form(nullptr);
    parent.SetParent(&form);
    form.HandleNeeded();
    // The child gets its window before the loop. Any notice this causes reaches the form now and
    // is cleared with the record at the start of each row.
    child.HandleNeeded();
    struct Row {
        platform::WPARAM notice;
        int asked;
    };
    for (const Row& row : {Row{platform::WM_CREATE, 1}, Row{platform::WM_DESTROY, 0},
                           Row{platform::WM_LBUTTONDOWN, 0}}) {
        form.got.commands.clear();
        // Windows reports child events to the parent with the event's own message number in the
        // low word of wParam. Only a creation leads to the request to the form.
        TMessage message{platform::WM_PARENTNOTIFY, row.notice, 0, 0};
        // The notice is not consumed even when it leads to a request, so the control's normal
        // handling still sees it.
        EXPECT_FALSE(HandleCommonMessage(message, &child.Data));
        EXPECT_EQ(form.got.Count(ScChildCreated), row.asked) << row.notice;
    }
    parent.SetParent(nullptr);
}
