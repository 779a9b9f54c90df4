// The screen picker: a still picture of the monitor the colour window is
// on (our own windows as shown), over which a click takes a pixel's colour.

#include "skin/controls/dialogs/SkColorDialogForm.h"

#include "ui/controls/Panels.h"
#include "ui/controls/Shape.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Input.h"
#include "platform/window/ScreenReadBack.h"
#include "platform/window/SystemMetrics.h"

#include <memory>

namespace {

// The skin hook leaves a form with every bit of this tag plain.
constexpr std::intptr_t kPickerUnskinnedTag = -98;

std::unique_ptr<TBitmap> PickerSnapshot(const platform::RECT& area) {
    std::shared_ptr<platform::BitmapSurface> screen = platform::ReadBackScreen(area);
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(TPixelFormat::pf32bit);
    if (!screen) return picture;
    picture->SetSize(screen->Width(), screen->Height());
    for (int y = 0; y < screen->Height(); ++y) {
        const platform::Pixel* from = screen->Row32(y);
        auto* to = static_cast<std::uint32_t*>(picture->ScanLine(y));
        std::copy(from, from + screen->Width(), to);
    }
    return picture;
}

// The snapshot's pixel as 0x00BBGGRR; black outside it.
std::uint32_t PickerPixel(TBitmap& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return 0;
    const std::uint32_t p = static_cast<const std::uint32_t*>(picture.ScanLine(y))[x];
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

}  // namespace

void TSkColorDialogForm::PickFromScreen() {
    platform::MONITORINFO monitor;
    platform::GetMonitorInfo(platform::MonitorFromWindow(Handle(), platform::MONITOR_DEFAULTTONEAREST), &monitor);
    const platform::RECT area = monitor.rcMonitor;
    std::unique_ptr<TBitmap> snapshot = PickerSnapshot(area);

    TForm picker(nullptr);
    picker.SetTag(kPickerUnskinnedTag);
    picker.SetBorderStyle(TFormBorderStyle::bsNone);
    picker.SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
    picker.SetCursor(crCross);
    auto* pickSwatch = new TPanel(&picker);
    pickSwatch->SetName("PickSwatch");
    pickSwatch->SetParent(&picker);
    pickSwatch->SetBevelOuter(TPanelBevel::bvNone);
    pickSwatch->SetBorderStyle(TBorderStyle::bsSingle);
    const TPoint swatchAt = SelectedPanel->ClientToScreen({0, 0});
    pickSwatch->SetBounds(swatchAt.X - area.left, swatchAt.Y - area.top, SelectedPanel->Width(),
                          SelectedPanel->Height());
    pickSwatch->SetColor(SelectedPanel->Brush()->Color());

    std::uint32_t picked = CurrentColor();
    picker.OnPaint = [&](TObject*) {
        platform::BitBlt(picker.Canvas()->Handle(), 0, 0, snapshot->Width(), snapshot->Height(),
                         snapshot->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    };
    picker.OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        pickSwatch->SetColor(static_cast<TColor>(PickerPixel(*snapshot, x, y)));
    };
    picker.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        picked = PickerPixel(*snapshot, x, y);
        picker.ModalResult = mrOk;
    };
    picker.OnKeyDown = [&](TObject*, platform::WORD& key, TShiftState) {
        if (key == platform::VK_ESCAPE) picker.ModalResult = mrCancel;
    };
    // Escape, or the picker closed any other way, keeps the colour it started with.
    if (picker.ShowModal() == mrOk) SetCurrentColor(picked);
}
