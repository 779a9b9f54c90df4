// The caption of a right-to-left form: its left and right alignments trade
// places where the system reads right to left and the form aligns so.

#include "FormSkinFixture.h"

#include "ui/core/ScopeGuards.h"

namespace {

using CaptionDirection = FormSkinTest;

TEST_F(CaptionDirection, LeftAndRightAlignmentsTradePlacesOnARightToLeftForm) {
    struct Case {
        const char* what;
        bool middleEast;
        TBiDiMode mode;
        TCaptionAlignment alignment;
        bool atRight;
    };
    using A = TCaptionAlignment;
    using B = TBiDiMode;
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    for (const Case& c : {Case{"left-to-right locale", false, B::bdRightToLeft, A::taLeftJustify, false},
                          Case{"right to left", true, B::bdRightToLeft, A::taLeftJustify, true},
                          Case{"right to left, right-aligned", true, B::bdRightToLeft, A::taRightJustify, false},
                          Case{"reading only", true, B::bdRightToLeftReadingOnly, A::taLeftJustify, false},
                          Case{"no alignment", true, B::bdRightToLeftNoAlign, A::taLeftJustify, false},
                          Case{"left to right, right-aligned", true, B::bdLeftToRight, A::taRightJustify, true}}) {
        SysLocale.MiddleEast = c.middleEast;
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 480, 200, "Заголовок");
        form.SetBiDiMode(c.mode);
        lastProvider->SetCaptionAlignment(c.alignment);
        form.Show();
        Settle();
        TSkinProvider& provider = Provider(form);
        const auto [left, right] = CaptionInkColumns(form);
        ASSERT_LE(left, right) << c.what;
        const int roomRight = form.Width() - provider.ButtonsWidth() - 12;
        if (c.atRight) {
            EXPECT_GT(left, form.Width() / 2) << c.what;
            EXPECT_GE(right, roomRight - 20) << c.what;
        } else {
            EXPECT_LT(right, form.Width() / 2) << c.what;
        }
    }
}

// A centred caption stands midway between where the left- and right-aligned
// ones stand: the block it centres is the one the right alignment places.
TEST_F(CaptionDirection, ACentredCaptionStandsMidwayBetweenTheLeftAndRightOnes) {
    int lefts[3] = {};
    int i = 0;
    for (const TCaptionAlignment alignment :
         {TCaptionAlignment::taLeftJustify, TCaptionAlignment::taCenter, TCaptionAlignment::taRightJustify}) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 480, 200, "Заголовок");
        lastProvider->SetCaptionAlignment(alignment);
        form.Show();
        Settle();
        const auto [left, right] = CaptionInkColumns(form);
        ASSERT_LE(left, right);
        lefts[i++] = left;
    }
    const int fromLeft = lefts[1] - lefts[0], toRight = lefts[2] - lefts[1];
    EXPECT_GT(fromLeft, 0);
    EXPECT_GE(toRight - fromLeft, 0) << "centred at " << lefts[1] << " between " << lefts[0] << " and " << lefts[2];
    EXPECT_LE(toRight - fromLeft, 1) << "centred at " << lefts[1] << " between " << lefts[0] << " and " << lefts[2];
}


// A right-aligned caption too long for its room stays where the left-aligned
// one starts (the end is cut off with an ellipsis); a short one moves right.
TEST_F(CaptionDirection, ARightAlignedCaptionThatDoesNotFitStaysLeftAligned) {
    const std::string longCaption(60, 'W');
    for (const bool fits : {true, false}) {
        int lefts[2] = {};
        for (int i = 0; i < 2; ++i) {
            TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 160, fits ? "Окно" : longCaption);
            lastProvider->SetCaptionAlignment(i == 0 ? TCaptionAlignment::taLeftJustify : TCaptionAlignment::taRightJustify);
            form.Show();
            Settle();
            const auto [left, right] = CaptionInkColumns(form);
            ASSERT_LE(left, right) << fits;
            lefts[i] = left;
        }
        if (fits) {
            EXPECT_GT(lefts[1], lefts[0] + 50);
        } else {
            EXPECT_EQ(lefts[1], lefts[0]);
        }
    }
}

}  // namespace
