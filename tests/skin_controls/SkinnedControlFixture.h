#pragma once
// Skinned controls on a form that its own provider skins over the internal
// skin, shown on the headless display, and the pixel helpers their tests use.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "skin/core/manager/StoredSkins.h"
#include "skin/core/package/SkinPackage.h"

#include "tests/support/InternalSkinSetUp.h"
#include "tools/skingen/ClassicSkinArt.h"
#include "tools/skingen/SkinLook.h"
#include "tests/support/TempFolder.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SkinnedControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        // A test that clicked leaves the pointer where this one's form will
        // stand, lighting whatever comes under it: each starts with it away.
        platform::testing::MoveMouse(0, 0);
        UseClassicInternalSkin(manager, folder);
        ASSERT_EQ(DefaultSkinManager, &manager);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(40, 30, 360, 240);
        new TSkinProvider(form.get());
    }
    void TearDown() override {
        form.reset();
        Settle();
        SetSkinMessageBoxFunction(nullptr);
    }

    // The dark skin the program offers, made the manager's skin.
    void UseDarkSkin() {
        TSkStoredSkin& stored = manager.InternalSkins().Add();
        stored.Name = GraphiteLook().Name;
        stored.SetData(WriteSkinPackage(SkinEntries(GraphiteLook())));
        manager.SetSkinName(stored.Name);
        ASSERT_TRUE(manager.Active());
    }
    // Relative luminance of a window pixel (0x00RRGGBB), 0 to 1.
    static double Luminance(std::uint32_t pixel) {
        const auto linear = [](std::uint32_t channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) +
               0.0722 * linear(pixel & 0xFF);
    }
    // What a rectangle of the window shows most (the face behind its text),
    // and the lightest and darkest of the rest: the text's ink.
    struct FaceAndInk {
        std::uint32_t Face = 0;
        double Contrast = 1;  // of the ink standing out most from the face
        int InkPixels = 0;    // pixels of another colour than the face
    };
    static FaceAndInk FaceAndInkIn(platform::HWND window, const TRect& r) {
        const Shot shot(window);
        std::map<std::uint32_t, int> counts;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) ++counts[shot(x, y)];
        FaceAndInk found;
        int most = 0, all = 0;
        for (const auto& [pixel, count] : counts) {
            all += count;
            if (count > most) most = count, found.Face = pixel;
        }
        found.InkPixels = all - most;
        const double face = Luminance(found.Face);
        for (const auto& [pixel, count] : counts) {
            const double l = Luminance(pixel);
            found.Contrast = std::max(found.Contrast, (std::max(l, face) + 0.05) / (std::min(l, face) + 0.05));
        }
        return found;
    }
    // The internal skin with one section's STATES value changed, made the manager's skin.
    void UseClassicSkinWithStates(const std::string& section, int states) {
        UseClassicSkinWithOptions(section, {{"STATES", std::to_string(states)}});
    }
    // The internal skin with options of one section set (each key replaced, or added after
    // the section's header), made the manager's skin.
    void UseClassicSkinWithOptions(const std::string& section,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<TSkPackageEntry> entries = ClassicSkinEntries();
        std::string& options = entries.front().Bytes;
        std::string name = section;
        for (const auto& [keyName, value] : values) {
            const std::size_t start = options.find("[" + section + "]");
            ASSERT_NE(start, std::string::npos);
            const std::size_t end = options.find("\n[", start);
            const std::size_t key = options.find("\n" + keyName + "=", start);
            if (key < end) {
                options.replace(key + 1, options.find_first_of("\r\n", key + 1) - key - 1, keyName + "=" + value);
            } else {  // the section takes the default: the key goes in after its header
                const std::size_t body = options.find('\n', start) + 1;
                options.insert(body, keyName + "=" + value + "\r\n");
            }
            name += " " + keyName + "=" + value;
        }
        TSkStoredSkin& stored = manager.InternalSkins().Add();
        stored.Name = name;
        stored.SetData(WriteSkinPackage(entries));
        manager.SetSkinName(stored.Name);
        ASSERT_TRUE(manager.Active());
    }

    template <class T>
    T* Add(int left, int top, int width, int height) {
        auto* c = new T(form.get());
        c->SetParent(form.get());
        c->SetBounds(left, top, width, height);
        return c;
    }
    void ShowForm() {
        form->Show();
        Settle();
    }
    static void Settle() {
        while (platform::testing::PumpMessages() > 0) {
        }
    }
    // A window's pixels as shown, read once for many pixels.
    class Shot {
    public:
        explicit Shot(platform::HWND window) : surface_(platform::testing::WindowPixels(window)) {}
        std::uint32_t operator()(int x, int y) const { return surface_->Get(x, y) & 0xFFFFFFu; }

    private:
        std::shared_ptr<platform::BitmapSurface> surface_;
    };
    // What the form shows under the control's place while the control is hidden.
    std::unique_ptr<TBitmap> FormPixelsBehind(TControl& control) {
        control.SetVisible(false);
        Settle();
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        platform::POINT client{0, 0};
        platform::ClientToScreen(form->Handle(), &client);
        const Shot shot(form->Handle());
        auto behind = std::make_unique<TBitmap>(control.Width(), control.Height(), TPixelFormat::pf32bit);
        const int dx = client.x - window.left + control.Left(), dy = client.y - window.top + control.Top();
        for (int y = 0; y < control.Height(); ++y)
            for (int x = 0; x < control.Width(); ++x)
                static_cast<std::uint32_t*>(behind->ScanLine(y))[x] = shot(x + dx, y + dy) | 0xFF000000u;
        control.SetVisible(true);
        Settle();
        return behind;
    }
    TempFolder folder;
    TSkinManager manager{nullptr};
    std::unique_ptr<TForm> form;
};
