// An MDI form and its documents: a size message that leaves their image as
// it is still repaints their frames, a document behind a maximized one
// prints nothing, and the skin's MDI area is painted into the form image.

#include "tests/skin_forms/MdiSkinFixture.h"

#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t kSpoiltColorRef = 0x9B5713, kSpoiltPixel = 0x13579B;

// Fills the window's frame strip at its top with a colour the skin never has.
void SpoilTitle(platform::HWND window, int height) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    const platform::RECT strip{0, 0, r.right - r.left, height};
    platform::HDC dc = platform::GetWindowDC(window);
    platform::HBRUSH brush = platform::CreateSolidBrush(kSpoiltColorRef);
    platform::FillRect(dc, &strip, brush);
    platform::DeleteObject(brush);
    platform::ReleaseDC(window, dc);
}

int SpoiltPixels(platform::HWND window, int height) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    const WindowShot shot(window);
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < r.right - r.left; ++x) n += shot(x, y) == kSpoiltPixel ? 1 : 0;
    return n;
}

using MdiFrameStates = MdiSkinTest;

// A size message that leaves the window its size keeps the image: the MDI
// form and its document paint their frames again all the same.
TEST_F(MdiFrameStates, ASizeMessageOfTheSameSizeRepaintsAnMdiFrame) {
    TForm& doc = Document("Документ", 20, 20);
    for (TForm* form : {frame, &doc}) {
        TSkinProvider& p = Provider(*form);
        const platform::HWND window = form->Handle();
        ASSERT_FALSE(p.CacheSizeDiffers()) << form->Caption();
        ASSERT_FALSE(p.SkinData().PaintState & kPlainBackgroundBit) << form->Caption();
        SpoilTitle(window, p.TitleBottom);
        ASSERT_GT(SpoiltPixels(window, p.TitleBottom), 0) << form->Caption();
        platform::SendMessage(window, platform::WM_SIZE, platform::SIZE_RESTORED,
                              platform::MakePointParam(form->ClientWidth(), form->ClientHeight()));
        EXPECT_EQ(SpoiltPixels(window, p.TitleBottom), 0) << form->Caption();
        Settle();
    }
}

// A document behind a maximized sibling prints nothing; the maximized one
// prints its picture.
TEST_F(MdiFrameStates, ADocumentBehindAMaximizedOnePrintsNothing) {
    TForm& behind = Document("Один", 10, 10);
    TForm& front = Document("Два", 50, 40);
    Command(front, platform::SC_MAXIMIZE);
    ASSERT_TRUE(platform::IsZoomed(front.Handle()));
    constexpr std::uint32_t kMarker = 0x123456;
    for (const auto& [doc, printed] : {std::pair<TForm*, bool>{&behind, false}, std::pair<TForm*, bool>{&front, true}}) {
        TBitmap target;
        target.SetPixelFormat(TPixelFormat::pf32bit);
        target.SetSize(doc->Width(), doc->Height());
        FillColor(target, TRect(0, 0, doc->Width(), doc->Height()), kMarker);
        const std::uint32_t marker = Rgb(target, 0, 0);
        platform::SendMessage(doc->Handle(), platform::WM_PRINT,
                              reinterpret_cast<platform::WPARAM>(target.Canvas()->Handle()),
                              platform::PRF_NONCLIENT | platform::PRF_CLIENT);
        int marked = 0;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x) marked += Rgb(target, x, y) == marker ? 1 : 0;
        EXPECT_EQ(marked == target.Width() * target.Height(), !printed) << doc->Caption();
    }
}

// A skin with an MDI area section paints it where the client lies in the
// form image, and the client shows it from there.
TEST_F(MdiFrameStates, TheSkinsMdiAreaIsPaintedIntoTheFormImage) {
    constexpr std::int32_t kAreaColorRef = 0x00305A87;
    auto& sections = const_cast<TSkGeneralDataArray&>(manager.Skin().GeneralData);
    TSkGeneralData area;
    area.SectionName = "MDIAREA";
    area.StateCount = 1;
    area.Color = kAreaColorRef;
    sections.push_back(area);
    frameProvider->InvalidateNonClient();
    platform::RedrawWindow(frame->Handle(), nullptr, nullptr,
                           platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN |
                               platform::RDW_UPDATENOW);
    Settle();
    const TRect inForm = ClientWrapper()->ClientRectInForm();
    const TBitmap& image = *frameProvider->SkinData().CacheBitmap;
    const std::uint32_t expected = AsPixel(kAreaColorRef);
    const std::pair<int, int> points[] = {{inForm.Left + 3, inForm.Top + 3},
                                          {(inForm.Left + inForm.Right) / 2, (inForm.Top + inForm.Bottom) / 2},
                                          {inForm.Right - 4, inForm.Bottom - 4}};
    for (auto [x, y] : points) EXPECT_EQ(Rgb(image, x, y), expected) << x << "," << y;
    const platform::HWND client = frame->ClientHandle();
    platform::RECT r{};
    platform::GetWindowRect(client, &r);
    EXPECT_EQ(Pixel(client, (r.right - r.left) / 2, (r.bottom - r.top) / 2), expected);
    // The title above stays the title's.
    EXPECT_NE(Rgb(image, image.Width() / 2, frameProvider->TitleCenterY), expected);
}

}  // namespace
