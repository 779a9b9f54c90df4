/*
 * Sizes, places and draws a hint as one layered picture. CalcHintRect copies the current template,
 * measures the text or frame and picks the picture for the side the hint will stand at;
 * ActivateHint then places the window and hands over to ShowLayered, which builds the picture in
 * PrepareImage and passes it to the desktop through UpdatePicture, at once or in timer steps.
 * Measuring has to come before showing, because PrepareImage draws with the template_ and
 * measuredFor_ that CalcHintRect left. When the component yields a skin look, that look replaces
 * the template throughout.
 */
#include "skin/forms/hints/PngHintWindow.h"

#include "skin/forms/hints/BalloonPictures.h"
#include "skin/forms/hints/HintSkinLook.h"
#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/core/ctrlutils/ControlSnapshot.h"
#include "skin/core/html/SkHtml.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/controls/Frame.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Rounding.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"
#include "ui/forms/Timer.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>

namespace {

// Wraps and centres like kDrawFormat, so that the lines measured are the lines drawn; a flag that
// affects wrapping has to change in both.
constexpr platform::UINT kMeasureFormat =
    platform::DT_CALCRECT | platform::DT_NOPREFIX | platform::DT_WORDBREAK | platform::DT_CENTER | platform::DT_VCENTER;
constexpr platform::DWORD kHintStyleBit = 0x20;
constexpr platform::UINT kDrawFormat = platform::DT_NOPREFIX | platform::DT_WORDBREAK | platform::DT_CENTER;

// The text's rectangle grown by the picture's margins, never smaller than the picture.
TRect FitToImage(const TRect& text, const TxHintImage& image) {
    // With a text of 100 x 13, side margins of 10, top and bottom margins of 5 and a picture of 64
    // x 48, the width is max(120, 64) = 120 and the height max(23, 48) = 48.
    const TxBordersSizes& m = image.ClientMargins;
    const int width = std::max(text.Width() + m.Get(TxBordersSizes::Left) + m.Get(TxBordersSizes::Right),
                               image.ImageWidth());
    const int height = std::max(text.Height() + m.Get(TxBordersSizes::Top) + m.Get(TxBordersSizes::Bottom),
                                image.ImageHeight());
    return Rect(0, 0, width, height);
}

}  // namespace

const TClassInfo& TxPngHintWindow::StaticClass() {
    static const TClassInfo info = TPublished<TxPngHintWindow>("TxPngHintWindow", THintWindow::StaticClass()).Build();
    return info;
}

TxPngHintWindow::TxPngHintWindow(TComponent* owner) : THintWindow(owner) {}

TxPngHintWindow::~TxPngHintWindow() = default;

void TxPngHintWindow::CreateParams(TCreateParams& params) {
    THintWindow::CreateParams(params);
    // Taken off after the base class has filled in the style, which could otherwise set it again;
    // the picture brings its own edge.
    params.Style &= ~platform::WS_BORDER;
    // The hint window's own class bit, kept as the design's window has it.
    params.Style |= kHintStyleBit;
}

void TxPngHintWindow::WndProc(TMessage& message) {
    // Controls of a hint frame ask here for what lies behind them. The bitmap is lent: background_
    // keeps owning it and the next PrepareImage replaces it, so the asker must not keep or free
    // it. Before the first showing there is none and the window's colour is answered instead.
    if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScGetParentBackground && message.LParam) {
        auto& info = *reinterpret_cast<TSkParentBgInfo*>(message.LParam);
        info.OffsetX = 0;
        info.OffsetY = 0;
        info.Bitmap = background_.get();
        info.Kind = background_ ? bgBitmap : bgColor;
        if (!background_) info.Color = static_cast<std::uint32_t>(Color());
        return;
    }
    switch (message.Msg) {
        // A result of 1 reports the background as erased, so nothing is filled in behind the
        // layered picture.
        case platform::WM_ERASEBKGND: message.Result = 1; return;
        case platform::WM_NCPAINT:
            if (ActiveHints()) UpdateShapeRegion();
            message.Result = 1;
            return;
        default: break;
    }
    THintWindow::WndProc(message);
    // Runs after the base class has handled the hide. The fade stops, so no later step touches a
    // hidden window. The active component loses its frame and this window's own component its
    // shown flag; the two can differ when the window belongs to a component that is not the active
    // one. With the flag cleared, the next showing can fade in again.
    if (message.Msg == platform::WM_SHOWWINDOW && !message.WParam) {
        if (fadeTimer_) fadeTimer_->SetEnabled(false);
        if (TSkAlphaHints* active = ActiveHints(); active && active->HintShownFlag()) active->ReleaseFrame();
        if (TSkAlphaHints* hints = Hints()) hints->SetHintShownFlag(false);
    }
}

// Frames come with hover hints, which the active component decides.
TFrame* TxPngHintWindow::Frame() const { return ActiveHints() ? ActiveHints()->HintFrame() : nullptr; }

// The frame is hidden while it is moved and given its new parent, so that it is not seen on the
// way. Its controls are printed into a copy of the output's part beneath it, which keeps the
// picture visible between them, and the result is copied back to the same place.
void TxPngHintWindow::PaintFrame(TBitmap& output, TFrame& frame, TPoint at) {
    frame.SetVisible(false);
    frame.SetBounds(at.X, at.Y, frame.Width(), frame.Height());
    frame.SetParent(this);
    auto under = NewBitmap32(frame.Width(), frame.Height());
    const platform::HDC dc = under->Canvas()->Handle();
    platform::BitBlt(dc, 0, 0, frame.Width(), frame.Height(), output.Canvas()->Handle(), at.X, at.Y, platform::SRCCOPY);
    frame.SetVisible(true);
    // Printing may leave clipping, origin or selected objects changed in the context; restoring it
    // lets the copy back work from (0, 0).
    const int saved = platform::SaveDC(dc);
    PrintChildWindows(frame.Handle(), dc);
    platform::RestoreDC(dc, saved);
    platform::BitBlt(output.Canvas()->Handle(), at.X, at.Y, frame.Width(), frame.Height(), dc, 0, 0, platform::SRCCOPY);
}

// Ownership comes first, so a hint shown by ShowHintAt follows its own component even while
// another one is active. The result is null when neither exists, which callers have to allow for.
TSkAlphaHints* TxPngHintWindow::Hints() const {
    if (auto* own = dynamic_cast<TSkAlphaHints*>(Owner())) return own;
    return ActiveHints();
}

// Has to be read before ActivateHint ends, since that forgets the hover point; after that a window
// without an explicit point falls through to the cursor.
TPoint TxPngHintWindow::HintPoint() const {
    if (explicitPoint_) return *explicitPoint_;
    if (TSkAlphaHints* hints = Hints())
        if (std::optional<TPoint> last = hints->LastHintPoint()) return *last;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    return {cursor.x, cursor.y};
}

// An empty result means that the templates draw the hint; CalcHintRect, ActivateHint and
// PrepareImage each choose their path by it.
std::optional<TxHintSkinLook> TxPngHintWindow::SkinLook() const {
    std::optional<TxHintSkinLook> look = HintSkinLook(Hints());
    if (look)
        look->TextReading = DrawTextBiDiModeFlagsReadingOnly() |
                            (Application->UseRightToLeftReading() ? platform::DT_RTLREADING : 0u);
    return look;
}

// The wrapping width comes from the component's TextWidthLimit, not from the first argument.
TRect TxPngHintWindow::CalcHintRect(int, const std::string& hint) {
    TSkAlphaHints* hints = Hints();
    // Kept as a copy, so that a template changed or removed between measuring and drawing cannot
    // make the picture disagree with the size.
    template_ = hints ? hints->CurrentTemplate() : DefaultHintTemplate();
    const std::optional<TxHintSkinLook> look = SkinLook();
    TBitmap measure(1, 1, TPixelFormat::pf32bit);
    measure.Canvas()->SetFont(look ? Screen->HintFont() : &template_.Font);
    const int limit = hints ? hints->TextWidthLimit() : 0;
    TRect textRect;
    // Frame, then HTML, then plain text: PrepareImage decides in the same order, and the two must
    // agree or the content would not fit its place.
    if (const TFrame* frame = Frame()) {
        textRect = Rect(0, 0, frame->Width(), frame->Height());
    } else if (hints && hints->HTMLMode) {
        TSkHtml html;
        html.Prepare(&measure, hint, Rect(0, 0, limit, 0));
        html.Render(textRect);
    } else {
        platform::RECT text{0, 0, limit, 0};
        // DT_CALCRECT draws nothing and rewrites the rectangle: the bottom grows with the lines, a
        // short text narrows it, and a single word wider than the limit widens it, so the result
        // can exceed the limit.
        platform::DrawTextA(CanvasTextDC(*measure.Canvas()), hint.c_str(), -1, &text,
                            kMeasureFormat | DrawTextBiDiModeFlagsReadingOnly());
        textRect = Rect(0, 0, text.right - text.left, text.bottom - text.top);
    }
    if (look) return GrowForHintSkin(textRect, *look);
    // The side depends on the size and the size on the side's picture, so this takes two passes. A
    // text of 100 x 20 in a default picture with margins of 10 gives 120 x 40, which is fitted to
    // the monitor; if the picture for the side found has margins of 15, the size returned is 130 x
    // 50, as long as neither picture is larger than that.
    const TRect grown = FitToImage(textRect, template_.ImageDefault);
    const TPoint point = HintPoint();
    measuredFor_ = FitHintToMonitor(point, grown.Width(), grown.Height(), MonitorAt(point)).Placement;
    return FitToImage(textRect, template_.ImageFor(measuredFor_));
}

void TxPngHintWindow::ActivateHint(const TRect& rect, const std::string& hint) {
    TSkAlphaHints* hints = Hints();
    // Without a component there are no settings to show with, and ShowLayered relies on one being
    // there.
    if (!hints) return;
    const std::optional<TxHintSkinLook> look = SkinLook();
    HandleNeeded();
    // The desktop's shadow only for a skin section that draws no shadow of its own.
    const auto classStyle = static_cast<platform::LONG>(platform::GetClassLong(Handle(), platform::GCL_STYLE));
    const bool shadow = look && LayeredWindowsAvailable() && !look->SeeThrough();
    const auto wanted = shadow ? classStyle | static_cast<platform::LONG>(platform::CS_DROPSHADOW)
                               : classStyle & ~static_cast<platform::LONG>(platform::CS_DROPSHADOW);
    // The style belongs to the window class and so outlasts this showing; that is why the shadow
    // bit is cleared as well as set, and written only when it differs.
    if (wanted != classStyle) platform::SetClassLong(Handle(), platform::GCL_STYLE, wanted);
    // Set before ShowLayered, because PrepareImage draws the window's text and not the argument.
    SetText(hint);
    const TPoint point = HintPoint();
    // Fitted again with the final size, as CalcHintRect chose the side with the default picture's
    // size.
    const THintFit fit = FitHintToMonitor(point, rect.Width(), rect.Height(), MonitorAt(point),
                                          look ? THintFitMode::AgainstEdge : THintFitMode::BesidePoint);
    placement_ = fit.Placement;
    SetBoundsRect(Bounds(fit.TopLeft.X, fit.TopLeft.Y, rect.Width(), rect.Height()));
    if (LayeredWindowsAvailable()) {
        // SWP_NOACTIVATE leaves the keyboard focus in the window the user is working in.
        platform::SetWindowPos(Handle(), platform::HWND_TOPMOST, Left(), Top(), Width(), Height(),
                               platform::SWP_NOACTIVATE);
        ShowLayered(Width(), Height());
    }
    // The next hint without a point of its own follows the cursor, whoever's
    // window showed this one.
    if (TSkAlphaHints* active = ActiveHints()) active->ForgetHintPoint();
}

// The window cut to the skin look's shape at its size; a hint drawn from a
// template, or a see-through section, has its picture's alpha for a shape.
void TxPngHintWindow::UpdateShapeRegion() {
    // The picture painted here is dropped; the call is made for the region alone. A region left
    // null removes any earlier one.
    platform::HRGN region = nullptr;
    if (const std::optional<TxHintSkinLook> look = SkinLook(); look && Width() > 0 && Height() > 0)
        PaintHintSkinPicture(*look, Width(), Height(), Text(), Hints() && Hints()->HTMLMode, &region);
    // Once set, the region belongs to the system and must not be deleted or used again here.
    platform::SetWindowRgn(Handle(), region, platform::FALSE);
}

std::unique_ptr<TBitmap> TxPngHintWindow::PrepareImage(int width, int height) {
    TFrame* frame = Frame();
    if (const std::optional<TxHintSkinLook> look = SkinLook()) {
        platform::HRGN region = nullptr;
        // With a frame the text is left out, since the frame is shown in its place.
        auto picture = PaintHintSkinPicture(*look, width, height, frame ? std::string() : Text(),
                                            Hints() && Hints()->HTMLMode, &region);
        platform::SetWindowRgn(Handle(), region, platform::FALSE);
        // Copied before PaintFrame, because the frame's controls may ask for background_ while
        // they are being printed.
        background_ = NewBitmap32(width, height);
        background_->Assign(picture.get());
        if (frame) PaintFrame(*picture, *frame, {0, 0});
        return picture;
    }
    // The picture's own alpha gives the shape; a region of a skin-look showing goes.
    if (platform::RECT shaped{}; platform::GetWindowRgnBox(Handle(), &shaped) != platform::ERROR)
        platform::SetWindowRgn(Handle(), nullptr, platform::FALSE);
    auto output = NewBitmap32(width, height);
    // Uses the side found in measuring and not placement_, so that the picture is the one the size
    // was worked out for.
    const TxHintImage& image = template_.ImageFor(measuredFor_);
    if (TBitmap* picture = image.Image()) {
        using M = TxBorderDrawModes;
        // Each mode is fetched by its side because the orders differ: the stored modes start at
        // the top, TSkBorderModes at the left.
        const M& m = image.BorderDrawModes();
        const TSkBorderWidths borders = image.BordersWidths.Widths();
        DrawImageByBorders(*output, *picture, Rect(0, 0, width, height), true, m.Get(M::CenterSide),
                           TSkBorderModes{m.Get(M::LeftSide), m.Get(M::TopSide), m.Get(M::RightSide),
                                          m.Get(M::BottomSide)},
                           borders, borders,
                           Rect(0, 0, picture->Width(), picture->Height()));
    }
    // Text drawing must not change the picture's transparency.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The alpha is the top byte of a pixel: 0x80402010 >> 24 gives 0x80. GDI text output clears
    // that byte where it draws, which would leave holes in a layered window.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = PixelRow(*output, y);
        for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y) * width + x] = row[x] >> 24;
    }
    background_ = NewBitmap32(width, height);
    background_->Assign(output.get());
    TCanvas& canvas = *output->Canvas();
    canvas.SetFont(&template_.Font);
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const TxBordersSizes& margins = image.ClientMargins;
    // In a window of 130 x 50 with margins of 15 this is (15, 15) to (115, 35), the 100 x 20 that
    // was measured. When the picture's own size is the larger one, the rectangle is wider or
    // taller than the text.
    const TRect text(margins.Get(TxBordersSizes::Left), margins.Get(TxBordersSizes::Top),
                     width - margins.Get(TxBordersSizes::Right), height - margins.Get(TxBordersSizes::Bottom));
    if (frame) {
        PaintFrame(*output, *frame, {text.Left, text.Top});
    } else if (Hints() && Hints()->HTMLMode) {
        TSkHtml html;
        html.Prepare(output.get(), Text(), text);
        TRect drawn;
        html.Render(drawn);
    } else {
        const platform::HDC dc = CanvasTextDC(canvas);
        platform::SetBkMode(dc, platform::TRANSPARENT);
        DrawTextStr(dc, Text(), text, kDrawFormat | DrawTextBiDiModeFlagsReadingOnly());
    }
    // Puts each saved alpha back over the new colour: a pixel drawn as 0x00101010 with a saved
    // alpha of 0xFF becomes 0xFF101010.
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = PixelRow(*output, y);
        for (int x = 0; x < width; ++x)
            row[x] = (row[x] & 0x00FFFFFFu) |
                     (static_cast<std::uint32_t>(alpha[static_cast<std::size_t>(y) * width + x]) << 24);
    }
    return output;
}

void TxPngHintWindow::UpdatePicture(int alpha) {
    const TSkLayeredEntryPoints& entry = LayeredEntryPoints();
    if (!shownPicture_ || !entry.UpdateLayeredWindow) return;
    // The constant alpha scales the alpha of each pixel, so 128 shows an opaque pixel at about
    // half strength. Clamping matters because the cast to a byte would turn 256 into 0.
    // AC_SRC_ALPHA expects premultiplied colours.
    platform::BLENDFUNCTION blend{platform::AC_SRC_OVER, 0, static_cast<platform::BYTE>(std::clamp(alpha, 0, 255)),
                                  platform::AC_SRC_ALPHA};
    platform::POINT position{Left(), Top()};
    platform::SIZE size{shownPicture_->Width(), shownPicture_->Height()};
    platform::POINT source{0, 0};
    entry.UpdateLayeredWindow(Handle(), nullptr, &position, &size, shownPicture_->Canvas()->Handle(), &source, 0,
                              &blend, platform::ULW_ALPHA);
}

// Needs a component, which ActivateHint has checked for; a size of zero or less falls back to the
// window's own.
void TxPngHintWindow::ShowLayered(int width, int height) {
    TSkAlphaHints* hints = Hints();
    shownPicture_ = PrepareImage(width > 0 ? width : Width(), height > 0 ? height : Height());
    platform::HWND window = Handle();
    // The layered style has to be on before UpdatePicture, as UpdateLayeredWindow fails on a
    // window without it.
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            static_cast<platform::LONG>(platform::GetWindowLong(window, platform::GWL_EXSTYLE) |
                                                        platform::WS_EX_LAYERED));
    // Read before the flag is set further down; otherwise no hint would fade.
    const bool fade = hints->Animated && !hints->HintShownFlag();
    fadeTarget_ = HintFadeTarget(HintSkinLook(hints));
    // A fade still running from an earlier showing would overwrite the alpha set next.
    if (fadeTimer_) fadeTimer_->SetEnabled(false);
    // Handed over before the window is shown, so that it does not appear with the previous
    // picture; a fading hint starts fully transparent.
    UpdatePicture(fade ? 0 : 255);
    platform::ShowWindow(window, platform::SW_SHOWNOACTIVATE);
    if (fade) {
        // Stepped by a timer: the GUI thread never waits for the fade.
        fadeStep_ = 0;
        fadeAlpha_ = 0;
        // Made for the first fade and reused; later showings just switch it on again.
        if (!fadeTimer_) {
            fadeTimer_ = new TTimer(this);
            fadeTimer_->SetInterval(kFadeStepMs);
            fadeTimer_->OnTimer = [this](TObject*) { FadeStep(); };
        }
        fadeTimer_->SetEnabled(true);
    }
    hints->SetHintShownFlag(true);
    SetHintShowing(true);
}

// The alpha is summed as a fraction and rounded only for display. With a target of 255 and 18
// steps each adds about 14.17, showing 14, 28 and so on up to 255; adding a rounded 14 would end
// at 252. At 8 ms a step the fade takes nominally 144 ms.
void TxPngHintWindow::FadeStep() {
    fadeAlpha_ += static_cast<double>(fadeTarget_) / kFadeSteps;
    ++fadeStep_;
    UpdatePicture(static_cast<int>(Round(fadeAlpha_)));
    if (fadeStep_ >= kFadeSteps) fadeTimer_->SetEnabled(false);
}

bool TxPngHintWindow::Fading() const { return fadeTimer_ && fadeTimer_->Enabled(); }
