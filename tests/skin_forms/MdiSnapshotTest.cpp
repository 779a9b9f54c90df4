// The picture of an MDI frame that its animations show (the provider's form
// bitmap) holds the documents as the screen shows them.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/services/BorderWindow.h"

#include "tests/support/WindowShot.h"

#include "ui/core/ScopeGuards.h"

#include "platform/window/Placement.h"
#include "platform/window/MoveSizeLoop.h"

namespace {

// Fixture that puts an MDI frame and its documents on the screen and compares the provider's
// picture of the frame with a shot of it. Each form is settled before it is handed back, so the
// comparison meets painted windows.
class MdiSnapshot : public FormSkinTest {
protected:
    TForm& Frame() {
        TForm& frame = NewForm(TFormBorderStyle::bsSizeable, 460, 340, "Рамка");
        frame.SetFormStyle(TFormStyle::fsMDIForm);
        frame.Show();
        Settle();
        return frame;
    }
    TForm& Document(const char* caption, int x, int y) {
        TForm& doc = NewForm(TFormBorderStyle::bsSizeable, 220, 160, caption);
        doc.SetFormStyle(TFormStyle::fsMDIChild);
        doc.SetLeft(x);
        doc.SetTop(y);
        doc.Show();
        Settle();
        return doc;
    }
    // The pixels of the frame's client window that the picture shows otherwise than the screen.
    static int DifferencesOverTheDocuments(TForm& frame) {
        TSkinProvider& provider = Provider(frame);
        std::unique_ptr<TBitmap> picture = provider.MakeFormBitmap();
        EXPECT_NE(picture, nullptr);
        // EXPECT_NE does not stop the test, so a missing picture returns -1, which also fails the
        // caller's comparison with 0.
        if (!picture) return -1;
        platform::RECT client{};
        platform::GetWindowRect(frame.ClientHandle(), &client);
        platform::POINT corner{client.left, client.top};
        // The shot starts at the frame's client corner, while the picture also holds the borders.
        // Positions are therefore taken in client coordinates, and the client offset is added for
        // the picture only: with an offset of 8 and 30, screen (0, 0) is compared with picture (8,
        // 30).
        platform::ScreenToClient(frame.Handle(), &corner);
        const WindowShot screen = WindowShot::OfClientArea(frame.Handle());
        int differences = 0;
        for (int y = corner.y; y < corner.y + platform::RectHeight(client); ++y)
            for (int x = corner.x; x < corner.x + platform::RectWidth(client); ++x)
                differences += Rgb(*picture, provider.ClientOffsetX() + x, provider.ClientOffsetY() + y) != screen(x, y);
        return differences;
    }
};

class MdiSnapshotBorders : public MdiSnapshot, public ::testing::WithParamInterface<bool> {};

TEST_P(MdiSnapshotBorders, ShowsTheDocumentsAsTheScreenDoes) {
    // Shadowed borders as the program starts them: its shadow pictures, then the switch.
    ScopeExit forget([] {
        SetBorderFormMaker(nullptr);
        FreeDefaultShadows();
    });
    if (GetParam()) {
        RegisterBorderWindows();
        LoadDefaultShadows();
        manager.DefaultShadows = LibraryDefaultShadows();
        manager.SetExtendedBorders(true);
    }
    TForm& frame = Frame();
    ASSERT_EQ(Provider(frame).HasBorderWindow(), GetParam());
    // Guards run in reverse order of declaration, so the forms go before the guard above unsets
    // the border maker and frees the shadows.
    ScopeExit formsFirst([this] { forms.clear(); });
    Document("Журнал", 10, 10);
    // At (90, 70) it covers a 140 by 100 corner of the first 220 by 160 document at (10, 10), so
    // the stacking order shows in the pixels.
    TForm& settings = Document("Настройки", 90, 70);
    EXPECT_EQ(DifferencesOverTheDocuments(frame), 0) << "two documents, the second over the first";
    platform::SendMessage(settings.Handle(), platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
    Settle();
    ASSERT_EQ(settings.WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(DifferencesOverTheDocuments(frame), 0) << "a maximized document";
}

INSTANTIATE_TEST_SUITE_P(ExtendedBorders, MdiSnapshotBorders, ::testing::Bool());

}  // namespace
