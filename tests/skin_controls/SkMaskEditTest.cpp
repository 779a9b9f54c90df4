// The skinned mask edit with the main window's time mask: typing and
// deleting through the skinned window procedure, leaving the field, and
// the text with its literals and blanks painted from the cache while the
// edit has no focus.

#include "SkinnedEditFixture.h"

#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/maskedit/SkMaskEdit.h"

#include "skin/core/data/SkinLookups.h"

#include "ui/controls/SpeedButton.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"

namespace {

class SkMaskEditTest : public SkinnedEditTest {
protected:
    TSkMaskEdit* TimeEdit(const char* mask = "##:##,##") {
        auto* edit = Add<TSkMaskEdit>(20, 20, 80, 22);
        edit->SetEditMask(mask);
        edit->SetText("00:00,00");
        return edit;
    }
    // The client area of the shown edit, row by row.
    static std::vector<std::uint32_t> ClientPicture(TSkMaskEdit& edit) {
        const Shot shot(edit.Handle());
        std::vector<std::uint32_t> pixels;
        for (int y = 3; y < edit.Height() - 3; ++y)
            for (int x = 3; x < edit.Width() - 3; ++x) pixels.push_back(shot(x, y));
        return pixels;
    }
    static int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(SkMaskEditTest, TimeMaskTypingAndDeleting) {
    const struct {
        int caret;
        const char* typed;
        platform::UINT key;  // pressed after typing, 0 for none
        const char* editText;
        int caretAfter;
    } cases[] = {
        {0, "0145", 0, "01:45,00", 6},     // literals are stepped over
        {0, "12x", 0, "12:00,00", 3},      // a letter is refused at a digit
        {6, "99", 0, "00:00,99", 8},
        {0, "", platform::VK_DELETE, "_0:00,00", 0},
        {6, "", platform::VK_BACK, "00:0_,00", 4},  // back over the comma
        {3, "7", platform::VK_BACK, "00:_0,00", 3},
    };
    TSkMaskEdit* edit = TimeEdit();
    ShowForm();
    for (const auto& c : cases) {
        edit->SetText("00:00,00");
        Focus(edit);
        edit->SetSelStart(c.caret);
        edit->SetSelLength(0);
        Type(c.typed);
        if (c.key) Key(c.key);
        EXPECT_EQ(edit->EditText(), c.editText) << c.caret << " " << c.typed;
        EXPECT_EQ(edit->SelStart(), c.caretAfter) << c.caret << " " << c.typed;
    }
}

TEST_F(SkMaskEditTest, LeavingKeepsOptionalBlanksAndStopsAtARequiredOne) {
    TSkMaskEdit* time = TimeEdit();
    TSkMaskEdit* strict = TimeEdit("00:00,00;1;_");
    strict->SetTop(60);
    auto* other = Add<TSkEdit>(20, 120, 80, 22);
    ShowForm();
    Focus(time);
    time->SetSelStart(1);
    Key(platform::VK_DELETE);
    Focus(other);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(time->EditText(), "0_:00,00");

    Focus(strict);
    strict->SetSelStart(4);
    Key(platform::VK_DELETE);
    Focus(other);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Поле заполнено не полностью: заполните все обязательные позиции.");
    messages.clear();
    EXPECT_TRUE(strict->Focused());
    EXPECT_EQ(strict->SelStart(), 4);  // back on the position to fill
}

TEST_F(SkMaskEditTest, WithoutFocusTheTextIsPaintedFromTheCache) {
    TSkMaskEdit* edit = TimeEdit();
    auto* other = Add<TSkEdit>(20, 120, 80, 22);
    ShowForm();
    Focus(other);
    // On screen exactly the cache: frame, background and the text with its literals.
    const Shot shot(edit->Handle());
    TBitmap& cache = *edit->SkinData()->CacheBitmap;
    ASSERT_EQ(cache.Width(), edit->Width());
    int differing = 0;
    for (int y = 0; y < edit->Height(); ++y)
        for (int x = 0; x < edit->Width(); ++x)
            differing += shot(x, y) != (static_cast<std::uint32_t*>(cache.ScanLine(y))[x] & 0xFFFFFFu) ? 1 : 0;
    EXPECT_EQ(differing, 0);

    // A glyph's worth of pixels changes with each new text.
    constexpr int kSomeGlyphPixels = 10;
    const std::vector<std::uint32_t> zeros = ClientPicture(*edit);
    edit->SetText("11:11,11");
    Settle();
    const std::vector<std::uint32_t> ones = ClientPicture(*edit);
    EXPECT_GT(Differing(zeros, ones), kSomeGlyphPixels);

    // Blanks of an incomplete entry show as the blank character.
    edit->SetEditText("1_:__,__");
    Settle();
    EXPECT_GT(Differing(ones, ClientPicture(*edit)), kSomeGlyphPixels);
}

// Without the skin and the focus the text shows whether the edit's only
// graphic child is shown or hidden.
TEST_F(SkMaskEditTest, WithoutTheSkinTheTextShowsBesideAHiddenGraphicChild) {
    manager.SetActive(false);
    TSkMaskEdit* edit = TimeEdit();
    auto* child = new TSpeedButton(edit);
    child->SetBounds(60, 2, 14, 14);
    child->SetParent(edit);
    auto* other = Add<TSkEdit>(20, 120, 80, 22);
    ShowForm();
    Focus(other);
    constexpr int kSomeGlyphPixels = 10;
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "child shown" : "child hidden");
        child->SetVisible(shown);
        edit->SetText("00:00,00");
        Settle();
        const std::vector<std::uint32_t> zeros = ClientPicture(*edit);
        edit->SetText("11:11,11");
        Settle();
        EXPECT_GT(Differing(zeros, ClientPicture(*edit)), kSomeGlyphPixels);
    }
}

TEST_F(SkMaskEditTest, PrintGivesTheImageShownOnScreen) {
    TSkMaskEdit* edit = TimeEdit();
    auto* other = Add<TSkEdit>(20, 120, 80, 22);
    ShowForm();
    Focus(other);
    TBitmap print(edit->Width(), edit->Height(), TPixelFormat::pf32bit);
    edit->Perform(platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(print.Canvas()->Handle()),
                  platform::PRF_NONCLIENT | platform::PRF_CLIENT);
    const Shot shot(edit->Handle());
    int differing = 0;
    for (int y = 0; y < edit->Height(); ++y)
        for (int x = 0; x < edit->Width(); ++x)
            differing += shot(x, y) != (static_cast<std::uint32_t*>(print.ScanLine(y))[x] & 0xFFFFFFu) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
