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
#include "tests/support/TempFolder.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Placement.h"

#include <gtest/gtest.h>

#include <cstdint>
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
