/*
 * Creates, fills, places and times the layered windows that carry animation pictures. A caller
 * makes a cover with MakeCoverForm, gives it a picture through ShowLayeredPicture and brings it up
 * with ShowCoverAt; between steps it changes the picture or alpha and calls AnimationPause. The
 * bitmap helpers build the frames, keeping alpha where both bitmaps are 32-bit. The pause function
 * is the one piece of state kept here, shared by all callers.
 */
#include "skin/core/animation/CoverWindows.h"

#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/display/Display.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/system/Clock.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdint>

namespace {

// No colour key: every pixel shows with its alpha.
constexpr platform::COLORREF kNoKey = 0x1FFFFFFF;
// The tool window style keeps the cover off the taskbar, and the layered style is what
// UpdateLayeredWindow requires.
constexpr platform::DWORD kCoverExStyle =
    platform::WS_EX_TOOLWINDOW | platform::WS_EX_NOACTIVATE | platform::WS_EX_LAYERED;

TAnimationPause pauseFunction;

}  // namespace

std::unique_ptr<TForm> MakeCoverForm(const TRect& bounds, bool topmost, platform::HWND above) {
    auto cover = std::make_unique<TForm>(nullptr);
    // Set before Handle() is asked for, so the tag is in place when the window comes into being.
    cover->SetTag(kUnskinnedTag);
    cover->SetBorderStyle(TFormBorderStyle::bsNone);
    cover->SetBoundsRect(bounds);
    const platform::HWND window = cover->Handle();
    // Adds to the styles the window has instead of replacing them. The topmost bit alone does not
    // move a window in the Z order; the SetWindowPos call below does that.
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            platform::GetWindowLong(window, platform::GWL_EXSTYLE) | static_cast<platform::LONG>(kCoverExStyle) |
                                (topmost ? static_cast<platform::LONG>(platform::WS_EX_TOPMOST) : 0));
    // A topmost cover ignores `above`; without either, it goes to the top of the ordinary windows.
    const platform::HWND after = topmost ? platform::HWND_TOPMOST : (above ? WindowBefore(above) : platform::HWND_TOP);
    platform::SetWindowPos(window, after, bounds.Left, bounds.Top, bounds.Width(),
                           bounds.Height(), platform::SWP_NOACTIVATE | platform::SWP_NOOWNERZORDER);
    return cover;
}

bool ShowLayeredPicture(platform::HWND window, TBitmap& picture, std::uint8_t alpha, const platform::POINT* at) {
    const TSkLayeredEntryPoints& bound = LayeredEntryPoints();
    if (!bound.UpdateLayeredWindow) return false;
    platform::HDC screen = platform::GetDC(nullptr);
    platform::SIZE size{picture.Width(), picture.Height()};
    platform::POINT source{0, 0};
    // Both alphas count: a pixel alpha of 128 shown with a constant 128 comes out at about 64.
    // AC_SRC_ALPHA takes the picture's colours as premultiplied.
    platform::BLENDFUNCTION blend{platform::AC_SRC_OVER, 0, alpha, platform::AC_SRC_ALPHA};
    const bool shown = bound.UpdateLayeredWindow(window, screen, at, &size, picture.Canvas()->Handle(), &source,
                                                 kNoKey, &blend, platform::ULW_ALPHA) != 0;
    platform::ReleaseDC(nullptr, screen);
    return shown;
}

std::unique_ptr<TBitmap> NewBlackBitmap32(int width, int height) {
    auto bitmap = NewBitmap32(width, height);
    for (int y = 0; y < bitmap->Height(); ++y) FillDWords(PixelRow(*bitmap, y), bitmap->Width(), 0);
    return bitmap;
}

void StretchPicture(TBitmap& work, TBitmap& picture, const TRect& into) {
    if (into.Width() <= 0 || into.Height() <= 0 || picture.Width() <= 0 || picture.Height() <= 0) return;
    if (!IsBitmap32(&picture) || !IsBitmap32(&work)) {
        platform::HDC dc = work.Canvas()->Handle();
        // COLORONCOLOR drops pixels instead of combining them, in line with the 32-bit way below.
        // The old mode is put back because the device context belongs to the work bitmap.
        const int oldMode = platform::SetStretchBltMode(dc, platform::COLORONCOLOR);
        platform::StretchBlt(dc, into.Left, into.Top, into.Width(), into.Height(), picture.Canvas()->Handle(), 0, 0,
                             picture.Width(), picture.Height(), platform::SRCCOPY);
        platform::SetStretchBltMode(dc, oldMode);
        // A picture without alpha is opaque.
        SetAlphaChannel(work, into, 255, false);
        return;
    }
    // Pixel for pixel, alpha and all: a dialog's shadow stays as translucent as it is.
    const int top = std::max(0, into.Top), bottom = std::min(work.Height(), into.Bottom);
    // Only the loops are cut to the work bitmap. The scale still comes from the full `into`, so a
    // partly visible picture keeps its proportions.
    const int left = std::max(0, into.Left), right = std::min(work.Width(), into.Right);
    for (int y = top; y < bottom; ++y) {
        // For a picture 100 high shown in 50 rows, row 10 takes row 20. The division rounds down,
        // so the last row still falls inside the picture, and the 64-bit product cannot overflow.
        const auto sy = static_cast<int>(static_cast<std::int64_t>(y - into.Top) * picture.Height() / into.Height());
        const std::uint32_t* from = PixelRow(picture, sy);
        std::uint32_t* to = PixelRow(work, y);
        for (int x = left; x < right; ++x)
            to[x] = from[static_cast<std::int64_t>(x - into.Left) * picture.Width() / into.Width()];
    }
}

void CopyPicture(TBitmap& work, TBitmap& picture) {
    // Drawn at its own size from the top left corner; work pixels beyond the picture stay as they
    // were.
    platform::BitBlt(work.Canvas()->Handle(), 0, 0, picture.Width(), picture.Height(), picture.Canvas()->Handle(), 0,
                     0, platform::SRCCOPY);
}

void AnimationPause(unsigned milliseconds) {
    // A replacement takes over the display pump as well as the wait.
    if (pauseFunction) {
        pauseFunction(milliseconds);
        return;
    }
    // The step just drawn reaches the screen before the wait.
    platform::PumpDisplay();
    platform::Sleep(milliseconds);
}

TAnimationPause SetAnimationPause(TAnimationPause pause) {
    // Moved out before the new one goes in, so a caller can later pass the result back to restore
    // it.
    TAnimationPause old = std::move(pauseFunction);
    pauseFunction = std::move(pause);
    return old;
}

platform::HWND WindowBefore(platform::HWND window) {
    // GW_HWNDPREV is the next window up, so inserting after it lands just above `window`. The
    // topmost of all has none, hence HWND_TOP.
    platform::HWND before = platform::GetWindow(window, platform::GW_HWNDPREV);
    return before ? before : platform::HWND_TOP;
}

TRect WindowBounds(platform::HWND window) {
    // Zeroed first, so a failed call gives an empty rectangle instead of stray values.
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    return TRect(r);
}

bool IsTopmost(platform::HWND window) {
    return (platform::GetWindowLong(window, platform::GWL_EXSTYLE) & platform::WS_EX_TOPMOST) != 0;
}

void ShowCoverAt(TForm& cover, const TRect& bounds, platform::HWND after) {
    constexpr platform::UINT kQuietPlacement = platform::SWP_NOREDRAW | platform::SWP_NOACTIVATE |
                                               platform::SWP_NOOWNERZORDER | platform::SWP_NOCOPYBITS |
                                               platform::SWP_NOSENDCHANGING;
    // Showing comes first, so the position and Z order set next are the ones that hold.
    platform::ShowWindow(cover.Handle(), platform::SW_SHOWNOACTIVATE);
    platform::SetWindowPos(cover.Handle(), after, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                           kQuietPlacement);
    // Its picture is the layered one: it paints nothing, and the display
    // need not wait for a paint before it shows it (a show animation pumps
    // no messages).
    platform::ValidateRect(cover.Handle(), nullptr);
}
