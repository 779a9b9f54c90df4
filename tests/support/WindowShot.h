#pragma once
// A window's pixels as the display shows them, composed once and then read
// pixel by pixel: reading each pixel through WindowPixel composes the whole
// top-level window every time, which a loop over an area pays per pixel.

#include <cstdint>
#include <memory>

#include "platform/display/DisplayTesting.h"
#include "platform/window/Placement.h"

class WindowShot {
public:
    explicit WindowShot(platform::HWND window) : surface_(platform::testing::WindowPixels(window)) {}

    // One whose coordinates are the window's client coordinates.
    static WindowShot OfClientArea(platform::HWND window) {
        WindowShot shot(window);
        platform::POINT client{0, 0};
        platform::ClientToScreen(window, &client);
        platform::RECT outer{};
        platform::GetWindowRect(window, &outer);
        shot.left_ = client.x - outer.left;
        shot.top_ = client.y - outer.top;
        return shot;
    }

    // As WindowPixel answers: 0x00RRGGBB, 0 outside the window.
    std::uint32_t operator()(int x, int y) const {
        x += left_;
        y += top_;
        if (!surface_ || x < 0 || y < 0 || x >= surface_->Width() || y >= surface_->Height()) return 0;
        return surface_->Get(x, y) & 0xFFFFFFu;
    }

private:
    std::shared_ptr<platform::BitmapSurface> surface_;
    int left_ = 0;
    int top_ = 0;
};
