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

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SkinnedControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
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
        std::vector<TSkPackageEntry> entries = ClassicSkinEntries();
        std::string& options = entries.front().Bytes;
        const std::size_t start = options.find("[" + section + "]");
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = options.find("\n[", start);
        const std::size_t key = options.find("STATES=", start);
        if (key < end) {
            options.replace(key, options.find_first_of("\r\n", key) - key, "STATES=" + std::to_string(states));
        } else {  // the section takes the default count: the key goes in after its header
            const std::size_t body = options.find('\n', start) + 1;
            options.insert(body, "STATES=" + std::to_string(states) + "\r\n");
        }
        TSkStoredSkin& stored = manager.InternalSkins().Add();
        stored.Name = section + " " + std::to_string(states);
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
    TempFolder folder;
    TSkinManager manager{nullptr};
    std::unique_ptr<TForm> form;
};
