// The picture of an MDI frame that its animations show (the provider's form
// bitmap) holds the documents as the screen shows them.

#include "tests/skin_forms/FormSkinFixture.h"

#include "tests/support/WindowShot.h"

#include "platform/window/Placement.h"
#include "platform/window/MoveSizeLoop.h"

namespace {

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
        std::unique_ptr<TBitmap> picture = Provider(frame).MakeFormBitmap();
        EXPECT_NE(picture, nullptr);
        if (!picture) return -1;
        platform::RECT window{}, client{};
        platform::GetWindowRect(frame.Handle(), &window);
        platform::GetWindowRect(frame.ClientHandle(), &client);
        const WindowShot screen(frame.Handle());
        int differences = 0;
        for (int y = client.top - window.top; y < client.bottom - window.top; ++y)
            for (int x = client.left - window.left; x < client.right - window.left; ++x)
                differences += Rgb(*picture, x, y) != screen(x, y);
        return differences;
    }
};

TEST_F(MdiSnapshot, ShowsTheDocumentsAsTheScreenDoes) {
    TForm& frame = Frame();
    Document("Журнал", 10, 10);
    TForm& settings = Document("Настройки", 90, 70);
    EXPECT_EQ(DifferencesOverTheDocuments(frame), 0) << "two documents, the second over the first";
    platform::SendMessage(settings.Handle(), platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
    Settle();
    ASSERT_EQ(settings.WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(DifferencesOverTheDocuments(frame), 0) << "a maximized document";
}

}  // namespace
