// The cached text of the spin, combo and number edits under a right-to-left
// locale: its alignment is mirrored as the edit's reading order asks.

#include "SkinnedEditFixture.h"

#include "skin/controls/comboedit/SkCustomComboEdit.h"
#include "skin/controls/comboedit/SkEditButton.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "skin/controls/spinedits/SkSpinButton.h"

#include "ui/core/ScopeGuards.h"

#include <vector>

namespace {

enum class EditKind { DecimalSpin, Combo, Currency };

class EditReadingOrder : public SkinnedEditTest {
protected:
    // The edit, empty, and the right edge of the room its text has.
    std::pair<TWinControl*, int> Make(EditKind kind) {
        // Each edit's button is left out of the width, so its drawing is never taken for text.
        switch (kind) {
            case EditKind::DecimalSpin: {
                auto* edit = Add<TSkDecimalSpinEdit>(40, 30, 160, 24);
                // Emptied so that the first picture holds no digits. Naming TControl picks the
                // base class's function even if the edit has one of the same name.
                edit->TControl::SetText("");
                return {edit, edit->Width() - edit->SpinButtons()->Width()};
            }
            case EditKind::Combo: {
                auto* edit = Add<TSkCustomComboEdit>(40, 30, 160, 21);
                return {edit, edit->Width() - edit->EditButton()->Width()};
            }
            case EditKind::Currency: {
                auto* edit = Add<TSkCurrencyEdit>(40, 30, 160, 21);  // shown right-aligned
                edit->TControl::SetText("");
                return {edit, edit->Width() - edit->EditButton()->Width()};
            }
        }
        // None of the three kinds gets here; it gives the function a value on every path.
        return {nullptr, 0};
    }
    static std::vector<std::uint32_t> Pixels(TWinControl& edit) {
        const Shot shot(edit.Handle());
        std::vector<std::uint32_t> all;
        for (int y = 0; y < edit.Height(); ++y)
            for (int x = 0; x < edit.Width(); ++x) all.push_back(shot(x, y));
        return all;
    }
};

}  // namespace

TEST_F(EditReadingOrder, TheCachedTextIsMirroredUnderARightToLeftLocale) {
    // SysLocale is global, so it is put back even when an ASSERT leaves the test early.
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    const struct {
        const char* name;
        EditKind kind;
        bool alignedRight;
    } kinds[] = {
        {"decimal spin edit", EditKind::DecimalSpin, false},
        {"combo edit", EditKind::Combo, false},
        {"currency edit", EditKind::Currency, true},
    };
    // Mirroring needs both the locale and the right-to-left mode; the first two rows have one of
    // them each and must leave the text where it was.
    const struct {
        bool middleEast;
        TBiDiMode mode;
        bool mirrored;
    } orders[] = {
        {false, TBiDiMode::bdRightToLeft, false},
        {true, TBiDiMode::bdLeftToRight, false},
        {true, TBiDiMode::bdRightToLeft, true},
    };
    for (const auto& k : kinds)
        for (const auto& o : orders) {
            // Set before the edit is made, so that making it and painting it happen under the same
            // locale.
            SysLocale.MiddleEast = o.middleEast;
            const auto [edit, textRight] = Make(k.kind);
            // A second edit below takes the focus, so the edit under test is pictured without it
            // both times.
            auto* focus = Add<TSkCustomComboEdit>(40, 80, 100, 21);
            edit->SetBiDiMode(o.mode);
            ShowForm();
            Focus(focus);
            const std::vector<std::uint32_t> empty = Pixels(*edit);
            edit->TControl::SetText("12");
            Settle();
            const std::vector<std::uint32_t> shown = Pixels(*edit);
            // The columns that differ from the empty edit hold the text's ink.
            int first = -1, last = -1;
            // Walks the columns from the left, stopping at the first differing pixel of each. The
            // first such column stays in first, while last moves on to the rightmost one.
            for (int x = 0; x < textRight; ++x)
                for (int y = 0; y < edit->Height(); ++y) {
                    const auto at = static_cast<std::size_t>(y * edit->Width() + x);
                    if (shown[at] != empty[at]) {
                        if (first < 0) first = x;
                        last = x;
                        break;
                    }
                }
            const std::string name = std::string(k.name) + (o.middleEast ? ", middle east " : ", ") +
                                     std::to_string(static_cast<int>(o.mode));
            ASSERT_GE(first, 0) << name << ": no text shown";
            // Judged by the middle of the ink: columns 4 to 16 in a room of 140 give 10, which is
            // left of 70.
            const bool fromTheRight = (first + last) / 2 > textRight / 2;
            // The inequality works as an exclusive or: a right-aligned edit that is mirrored gives
            // true != true, so its text must stand on the left.
            EXPECT_EQ(fromTheRight, k.alignedRight != o.mirrored) << name;
            // All nine rounds use the same form and the same places, so both edits go before the
            // next round.
            delete focus;
            delete edit;
        }
}
