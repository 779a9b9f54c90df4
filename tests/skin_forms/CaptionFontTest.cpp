// The skinned caption is written in the system's caption font, whatever
// font the form itself uses, in the system's default character set unless
// the library is told to keep the form's.

#include "FormSkinFixture.h"

#include "skin/core/library/CoreOptions.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"

#include "platform/text/Fonts.h"
#include "platform/window/SystemMetrics.h"

namespace {

// Wide letters: a monospaced face and the bold caption face differ plainly.
const std::string kWideCaption = "ШШШШШШШШШШ";
// The ink starts a pixel or two after the pen and ends before its advance.
constexpr int kInkSlack = 3;

class CaptionFont : public FormSkinTest {
protected:
    TForm& MonospacedForm() {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 200, kWideCaption);
        form.Font()->SetName("Courier New");
        form.Font()->SetHeight(-11);
        form.Font()->SetCharset(platform::EASTEUROPE_CHARSET);
        form.Show();
        Settle();
        return form;
    }
    // The caption's width written in `font` (only its face, height and styles count).
    static int WidthIn(const TFont& font) {
        TBitmap bitmap(8, 8, TPixelFormat::pf32bit);
        bitmap.Canvas()->Font()->Assign(&font);
        return CanvasTextWidth(*bitmap.Canvas(), kWideCaption);
    }
    static void TakeSystemCaptionFont(TFont& font) {
        const platform::LOGFONTA caption = platform::NonClientMetrics().lfCaptionFont;
        font.SetName(caption.lfFaceName);
        font.SetHeight(caption.lfHeight);
        TFontStyles style;
        if (caption.lfWeight >= platform::FW_BOLD) style.Include(TFontStyle::fsBold);
        font.SetStyle(style);
    }
};

TEST_F(CaptionFont, TheCaptionInkIsAsWideAsTheTextInTheSystemCaptionFont) {
    TForm& form = MonospacedForm();
    TFont system;
    TakeSystemCaptionFont(system);
    const int expected = WidthIn(system);
    TFont formFontAtCaptionHeight;
    formFontAtCaptionHeight.Assign(form.Font());
    // The form's own face differs in width, or the test would prove nothing.
    ASSERT_GT(std::abs(WidthIn(formFontAtCaptionHeight) - expected), 4 * kInkSlack);
    const auto [left, right] = CaptionInkColumns(form);
    ASSERT_GE(right, left);
    EXPECT_NEAR(right - left + 1, expected, kInkSlack);
}

TEST_F(CaptionFont, ItsCharacterSetIsTheSystemDefaultUnlessTheOptionIsOff) {
    TForm& form = MonospacedForm();
    const bool saved = DefaultCharsetCaptions;
    ScopeExit restore([saved] { DefaultCharsetCaptions = saved; });
    const struct {
        bool systemCharset;
        int expected;
    } cases[] = {{true, platform::RUSSIAN_CHARSET}, {false, platform::EASTEUROPE_CHARSET}};
    TFont system;
    TakeSystemCaptionFont(system);
    for (const auto& c : cases) {
        DefaultCharsetCaptions = c.systemCharset;
        TFont font;
        Provider(form).SelectCaptionFont(font);
        EXPECT_EQ(font.Charset(), c.expected) << c.systemCharset;
        EXPECT_EQ(font.Name(), system.Name());
        EXPECT_EQ(font.Height(), system.Height());
        EXPECT_EQ(font.Style(), system.Style());
    }
}

}  // namespace
