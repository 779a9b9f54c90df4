#pragma once
// Forms skinned by their own provider over the internal skin, shown on the
// headless display, and the pixel helpers the form tests compare with.

#include "skin/internal/InternalSkin.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/support/InternalSkinSetUp.h"

#include "ui/forms/Form.h"
#include "ui/menus/Menus.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/MessageQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <memory>
#include <vector>

inline std::uint32_t Rgb(const TBitmap& bitmap, int x, int y) {
    return static_cast<const std::uint32_t*>(const_cast<TBitmap&>(bitmap).ScanLine(y))[x] & 0xFFFFFFu;
}

// The caption's ink: the title pixels that differ from the same title with
// no caption.
inline std::pair<int, int> CaptionInkColumns(TForm& form) {
    TSkinProvider& provider = *ProviderOf(&form);
    const std::string caption = form.Caption();
    TBitmap with;
    with.Assign(provider.SkinData().CacheBitmap.get());
    form.SetCaption("");
    while (platform::testing::PumpMessages() > 0) {
    }
    const TBitmap& without = *provider.SkinData().CacheBitmap;
    int left = with.Width(), right = -1;
    for (int y = 0; y < provider.TitleBottom; ++y)
        for (int x = 0; x < with.Width(); ++x)
            if (Rgb(with, x, y) != Rgb(without, x, y)) left = std::min(left, x), right = std::max(right, x);
    form.SetCaption(caption);
    while (platform::testing::PumpMessages() > 0) {
    }
    return {left, right};
}

class FormSkinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        // Each test starts with the pointer where the first one found it: a
        // move to where an earlier test left it reports no motion.
        platform::testing::MoveMouse(0, 0);
        UseClassicInternalSkin(manager, folder);
        ASSERT_EQ(DefaultSkinManager, &manager);
    }
    void TearDown() override {
        forms.clear();
        SetSkinMessageBoxFunction(nullptr);
    }

    // A form with its own provider, not yet shown.
    TForm& NewForm(TFormBorderStyle style, int width, int height, const std::string& caption = "") {
        forms.push_back(std::make_unique<TForm>(nullptr));
        TForm& form = *forms.back();
        form.SetBorderStyle(style);
        form.SetBounds(40, 30, width, height);
        form.SetCaption(caption);
        lastProvider = new TSkinProvider(&form);
        return form;
    }
    TForm& ShownForm(TFormBorderStyle style, int width, int height, const std::string& caption = "") {
        TForm& form = NewForm(style, width, height, caption);
        form.Show();
        Settle();
        return form;
    }
    // A shown sizeable form whose provider shows the skin's size grip.
    TForm& ShownFormWithSizeGrip() {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Уголок");
        lastProvider->GripMode = TGripMode::gmRightBottom;
        form.Show();
        Settle();
        return form;
    }
    // The main window's menu line: its five items, one row on a form 600 wide.
    static void AddMainWindowMenuItems(TMainMenu& menu) {
        for (const char* caption : {"Файл", "Контроллер", "Графики", "Отчет", "О программе"}) {
            auto* item = new TMenuItem(&menu);
            item->SetCaption(caption);
            menu.Items()->Add(item);
        }
    }
    static void Settle() {
        while (platform::testing::PumpMessages() > 0) {
        }
    }
    static TSkinProvider& Provider(TForm& form) {
        TSkinProvider* provider = ProviderOf(&form);
        EXPECT_NE(provider, nullptr);
        return *provider;
    }
    const TSkGeneralData& Section(const std::string& name) const {
        return manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex(name)));
    }
    const TSkMaskData& GlobalMask(const std::string& key) const {
        return manager.Skin().Masks.at(static_cast<std::size_t>(manager.Skin().StdIndexes.GlobalMask(key)));
    }

    TempFolder folder;
    TSkinManager manager{nullptr};
    std::vector<std::unique_ptr<TForm>> forms;
    TSkinProvider* lastProvider = nullptr;
};
