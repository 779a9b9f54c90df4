/*
 * Checks a label that accompanies a control: how it is created and removed, where it is placed,
 * when it wraps, and what it takes from the control. Activating makes a label on the control's
 * parent, and deactivating takes it away, so tests activate before they touch the label. Placement
 * tests first give the label a fixed size and then have it aligned again, which reduces each
 * expected position to simple sums. The last test writes a control with such a label to a stream
 * and reads it back into another form.
 */
#include "skin/core/boundlabel/BoundLabel.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/Panels.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The members depend on each other in their order: the form owns the control, the data refers to
// the control, and the bound label refers to the data. They are destroyed in reverse, so the bound
// label goes while the control still exists.
class BoundLabel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    BoundLabel() {
        form.SetBounds(0, 0, 400, 300);
        edit->SetParent(&form);
        edit->SetName("Edit1");
        edit->SetBounds(150, 100, 120, 24);
    }
    // The label at a fixed size, so placements are plain arithmetic.
    TLabel& FixedLabel(int width, int height) {
        // There is a label only while the bound label is active, so a test must call
        // SetActive(true) before this helper.
        TLabel& l = *bound.LabelControl();
        // Automatic sizing has to go first, or the text could change the size just given. The
        // position depends on that size, so AlignLabel comes last.
        l.SetAutoSize(false);
        l.SetBounds(l.Left(), l.Top(), width, height);
        bound.AlignLabel();
        return l;
    }
    TForm form{nullptr};
    TPanel* edit = new TPanel(&form);
    TSkCommonData data{edit, false};
    TSkBoundLabel bound{&data};
};

// Without a caption of its own, the label takes the control's name as its text, and its own name
// is that name plus "Label". A caption set later reaches the existing label at once.
TEST_F(BoundLabel, ActivatingShowsTheControlsNameOnItsParent) {
    EXPECT_TRUE(bound.UseSkinColor());
    // The setting has no place to go before a label exists, so the value read back stays true. It
    // can be changed only after activation.
    bound.SetUseSkinColor(false);
    EXPECT_TRUE(bound.UseSkinColor()) << "nothing to set without a label";
    bound.SetActive(true);
    TLabel* label = bound.LabelControl();
    ASSERT_TRUE(label);
    EXPECT_EQ(bound.Caption(), "Edit1");
    EXPECT_EQ(label->Caption(), "Edit1");
    EXPECT_EQ(label->Name(), "Edit1Label");
    EXPECT_EQ(label->Parent(), &form);
    EXPECT_EQ(label->FocusControl, edit);
    EXPECT_TRUE(label->Visible());
    EXPECT_EQ(label->Alignment(), TAlignment::taRightJustify);
    bound.SetCaption("Высота");
    EXPECT_EQ(label->Caption(), "Высота");
    bound.SetActive(false);
    EXPECT_FALSE(bound.LabelControl());
}

TEST_F(BoundLabel, EightPlacesAroundTheControl) {
    bound.SetActive(true);
    struct Case {
        TSkCaptionLayout layout;
        int left, top;
        TAlignment alignment;
    };
    // Control (150, 100) 120 x 24, label 40 x 14, indent 2.
    bound.SetIndent(2);
    // On the left, 150 - 40 - 4 - 2 gives 104: a fixed gap of 4 is added to the indent. The label
    // is centred at 100 + (24 - 14) / 2 = 105, or starts 3 below the control's top for sclLeftTop.
    // Above, 100 - 14 - 2 gives 84; below, 100 + 24 + 2 gives 126. Centred across, it starts at
    // 150 + (120 - 40) / 2 = 190, and flush right at 150 + 120 - 40 = 230.
    for (const Case& c : {Case{TSkCaptionLayout::sclLeft, 104, 105, TAlignment::taRightJustify},
                          Case{TSkCaptionLayout::sclTopLeft, 150, 84, TAlignment::taLeftJustify},
                          Case{TSkCaptionLayout::sclTopCenter, 190, 84, TAlignment::taCenter},
                          Case{TSkCaptionLayout::sclTopRight, 230, 84, TAlignment::taRightJustify},
                          Case{TSkCaptionLayout::sclLeftTop, 104, 103, TAlignment::taLeftJustify},
                          Case{TSkCaptionLayout::sclBottomLeft, 150, 126, TAlignment::taLeftJustify},
                          Case{TSkCaptionLayout::sclBottomCenter, 190, 126, TAlignment::taCenter},
                          Case{TSkCaptionLayout::sclBottomRight, 230, 126, TAlignment::taRightJustify}}) {
        bound.SetLayout(c.layout);
        TLabel& l = FixedLabel(40, 14);
        EXPECT_EQ(l.Left(), c.left) << static_cast<int>(c.layout);
        EXPECT_EQ(l.Top(), c.top) << static_cast<int>(c.layout);
        EXPECT_EQ(l.Alignment(), c.alignment) << static_cast<int>(c.layout);
    }
}

// A new bound label is on the left with no indent, so only the fixed gap remains: a width of 50
// puts the label at 96, ending at 146.
TEST_F(BoundLabel, LeftOfTheControlWithoutIndentEndsFourPixelsBeforeIt) {
    bound.SetActive(true);
    TLabel& l = FixedLabel(50, 14);
    EXPECT_EQ(l.Left() + l.Width(), edit->Left() - 4);
}

TEST_F(BoundLabel, WrapsFromFourPixelsBelowTheWidthLimit) {
    bound.SetActive(true);
    bound.SetMaxWidth(100);
    // With a limit of 100 the change comes at 96: a label of 95 stays on one line, while 96
    // already wraps although it is still below the limit. Each pass aligns the label again, and
    // that decides the wrapping anew.
    for (auto [width, wraps] : {std::pair{95, false}, std::pair{96, true}, std::pair{100, true}}) {
        TLabel& l = FixedLabel(width, 14);
        EXPECT_EQ(l.WordWrap(), wraps) << width;
    }
}

// An indent of two thousand million pixels either way keeps the label on the
// side the arithmetic gives, never wrapped round to the other; a width limit
// as far below zero always wraps.
TEST_F(BoundLabel, IndentsAndWidthLimitsAtTheEndsOfTheIntegersKeepTheirSide) {
    bound.SetActive(true);
    struct Case {
        TSkCaptionLayout layout;
        int indent;
        const char* side;
    };
    // A negative indent moves the label through the control to its opposite side. For sclLeft and
    // INT_MIN the sum is 150 - 40 - 4 + 2147483648 = 2147483754, which is 107 above INT_MAX and
    // would turn negative in plain int arithmetic.
    for (const Case& c : {Case{TSkCaptionLayout::sclLeft, INT_MAX, "left"},
                          Case{TSkCaptionLayout::sclLeftTop, INT_MAX, "left"},
                          Case{TSkCaptionLayout::sclLeft, INT_MIN, "right"},
                          Case{TSkCaptionLayout::sclTopLeft, INT_MAX, "above"},
                          Case{TSkCaptionLayout::sclTopCenter, INT_MIN, "below"},
                          Case{TSkCaptionLayout::sclBottomLeft, INT_MAX, "below"},
                          Case{TSkCaptionLayout::sclBottomRight, INT_MIN, "above"}}) {
        bound.SetLayout(c.layout);
        bound.SetIndent(c.indent);
        const TLabel& l = FixedLabel(40, 14);
        const std::string side = c.side;
        const std::string what = side + " at indent " + std::to_string(c.indent);
        // The label may lie near the end of the int range, so its far edges are added up in 64
        // bits; otherwise the check itself could overflow.
        const long long labelRight = static_cast<long long>(l.Left()) + l.Width();
        const long long labelBottom = static_cast<long long>(l.Top()) + l.Height();
        const bool kept = side == "left"    ? labelRight <= edit->Left()
                          : side == "right" ? l.Left() >= edit->Left() + edit->Width()
                          : side == "above" ? labelBottom <= edit->Top()
                                            : l.Top() >= edit->Top() + edit->Height();
        EXPECT_TRUE(kept) << what << ": label at (" << l.Left() << ", " << l.Top() << ")";
    }
    // Back to the plain placement, so that the last check depends on the width limit alone.
    bound.SetIndent(0);
    bound.SetLayout(TSkCaptionLayout::sclLeft);
    bound.SetMaxWidth(INT_MIN);
    EXPECT_TRUE(FixedLabel(40, 14).WordWrap());
}

// Activating takes the control's visibility, enabled state and left alignment;
// activating again takes them anew, as the control is then.
TEST_F(BoundLabel, ActivatingTakesTheControlsStateEveryTime) {
    struct Row {
        const char* name;
        bool visible, enabled;
        TAlign align;
        bool again, designing, labelShown;
    };
    // A hidden control normally hides its label, but while designing the label is shown anyway.
    // The enabled state and left alignment are copied in either case. The last two rows change the
    // control while a label already exists.
    for (const Row& row : {Row{"shown and enabled", true, true, TAlign::alNone, false, false, true},
                           Row{"hidden", false, true, TAlign::alNone, false, false, false},
                           Row{"hidden while designed", false, true, TAlign::alNone, false, true, true},
                           Row{"disabled", true, false, TAlign::alNone, false, false, true},
                           Row{"aligned left", true, true, TAlign::alLeft, false, false, true},
                           Row{"disabled once active", true, false, TAlign::alNone, true, false, true},
                           Row{"hidden once active", false, true, TAlign::alNone, true, false, false}}) {
        // Removes the previous row's label, and the lines below bring the control back to a plain
        // state, so no row inherits anything from the one before.
        bound.SetActive(false);
        edit->SetComponentStateItem(TComponentStateItem::csDesigning, row.designing);
        edit->SetAlign(TAlign::alNone);
        edit->SetVisible(true);
        edit->SetEnabled(true);
        // For these rows the label is made from the plain control first. The later activation then
        // finds the bound label already active and must still read the control again.
        if (row.again) bound.SetActive(true);
        edit->SetAlign(row.align);
        edit->SetVisible(row.visible);
        edit->SetEnabled(row.enabled);
        bound.SetActive(true);
        TLabel* label = bound.LabelControl();
        ASSERT_TRUE(label) << row.name;
        EXPECT_EQ(label->Visible(), row.labelShown) << row.name;
        EXPECT_EQ(label->Enabled(), row.enabled) << row.name;
        EXPECT_EQ(label->Align(), row.align) << row.name;
        EXPECT_EQ(label->Parent(), &form) << row.name;
    }
    edit->SetComponentStateItem(TComponentStateItem::csDesigning, false);
}

// The label can be destroyed by others than the bound label. It must then forget its pointer and
// report itself inactive; otherwise the second activation would find a label that is gone.
TEST_F(BoundLabel, ALabelFreedWithItsControlLeavesTheBoundLabelInactive) {
    bound.SetActive(true);
    delete bound.LabelControl();
    EXPECT_FALSE(bound.Active());
    bound.SetActive(true);
    EXPECT_TRUE(bound.Active());
}

}  // namespace

namespace {

// A control that publishes its bound label as the skinned edits do.
class BoundLabelEdit : public TPanel {
    DECLARE_CLASS_INFO
public:
    using TPanel::TPanel;
    TSkBoundLabel* BoundLabel() { return &bound; }

    TSkCommonData data{this, false};
    TSkBoundLabel bound{&data};
};

// The class description is built at the first call and shared from then on. The getter returns the
// address of the member, so loaded values must end up in that same object.
const TClassInfo& BoundLabelEdit::StaticClass() {
    static const TClassInfo info = TPublished<BoundLabelEdit>("TBoundLabelEdit", TPanel::StaticClass())
                                       .Object("BoundLabel", &TSkBoundLabel::StaticClass, &BoundLabelEdit::BoundLabel,
                                               nullptr)
                                       .Build();
    return info;
}

// What a form stores of a bound label comes back when the form loads.
TEST(BoundLabelStreaming, EveryStoredPropertyComesBackWhenAFormLoads) {
    platform::testing::UseHeadlessDisplay();
    TForm form(nullptr);
    auto* written = new BoundLabelEdit(&form);
    written->SetParent(&form);
    written->SetName("Edit1");
    TSkBoundLabel& bound = *written->BoundLabel();
    // The caption is set before activation, so the label starts with this text and not with the
    // control's name. UseSkinColor is set after it, since it has no effect without a label.
    bound.SetMaxWidth(90);
    bound.SetCaption("Высота");
    bound.SetLayout(TSkCaptionLayout::sclTopRight);
    bound.SetIndent(7);
    bound.SetActive(true);
    bound.Font()->SetSize(14);
    bound.SetUseSkinColor(false);
    TMemoryStream stream;
    stream.WriteComponent(written);

    TForm loading(nullptr);
    auto* read = new BoundLabelEdit(&loading);
    read->SetParent(&loading);
    // Writing leaves the position at the end of the data, so the stream must be rewound before it
    // is read.
    stream.SetPosition(0);
    stream.ReadComponent(read);
    const TSkBoundLabel& back = *read->BoundLabel();
    EXPECT_TRUE(back.Active());
    EXPECT_EQ(back.Caption(), "Высота");
    EXPECT_EQ(back.MaxWidth(), 90);
    EXPECT_EQ(back.Layout(), TSkCaptionLayout::sclTopRight);
    EXPECT_EQ(back.Indent(), 7);
    // The stored active state must have produced a real label here too, with the caption and font
    // size passed on to it.
    ASSERT_NE(back.LabelControl(), nullptr);
    EXPECT_EQ(back.LabelControl()->Caption(), "Высота");
    EXPECT_EQ(back.LabelControl()->Font()->Size(), 14);
    EXPECT_EQ(back.UseSkinColor(), bound.UseSkinColor());
}

}  // namespace
