// A skin the skin editor pushes into the previewed main form comes in at
// once: no skin-change animation plays and the form hears no show.

#include "FormSkinFixture.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/manager/AnimEffects.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/startup/SkinEngineServices.h"
#include "skin/core/startup/StartupSwitches.h"

#include "ui/core/ScopeGuards.h"

#include "platform/window/CopyData.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Unpacks the built-in skin to disk, packs its options text into one editor record and sends that
// to a previewed main form with WM_COPYDATA. UnpackInternalSkin writes the pictures and returns
// the options, and Record joins these with the skin's name and the parent folder. The test counts
// animation pauses and collects provider events, first for the pushed skin and then for an
// ordinary skin change. Services, startup switches and the pause function are global, so scope
// guards put them back.
constexpr const char* kEditedName = "Edited";

class EditorPushedSkin : public FormSkinTest {
protected:
    // The internal skin's pictures in the folder "Edited" of the test's
    // folder, as the editor keeps a skin it edits; its options text is sent.
    std::string UnpackInternalSkin() {
        // The temporary stream closes at the end of its statement, so the package is complete on
        // disk before LoadSkinPackage opens it. The pictures are then written from the reader's
        // memory streams, which is why the package can be removed first.
        const std::filesystem::path package = folder.Path() / "internal.skz";
        const std::string_view bytes = ClassicInternalSkinPackage();
        std::ofstream(package, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::unique_ptr<TxSkinConvertor> reader;
        LoadSkinPackage(package.string(), reader, true);
        std::filesystem::remove(package);
        const std::filesystem::path skin = folder.Path() / kEditedName;
        std::filesystem::create_directories(skin);
        for (const TxImageItem& item : reader->ImageItems)
            std::ofstream(skin / item.FileName, std::ios::binary)
                .write(item.Stream->Memory(), static_cast<std::streamsize>(item.Stream->Size()));
        return std::string(reader->OptionsStream->Memory(), static_cast<std::size_t>(reader->OptionsStream->Size()));
    }
    // The buffer starts zeroed, so name, folder and options are each followed by zeros up to the
    // next field. The id is at 0, the name at 4, the folder at 4 + kEditorNameSize and the options
    // kEditorFolderSize further on.
    std::vector<char> Record(const std::string& options) {
        std::vector<char> bytes(kEditorRecordSize, '\0');
        std::memcpy(bytes.data(), &kEditorRecordId, sizeof kEditorRecordId);
        std::memcpy(bytes.data() + 4, kEditedName, std::strlen(kEditedName));
        const std::string where = folder.Path().string();
        std::memcpy(bytes.data() + 4 + kEditorNameSize, where.data(), where.size());
        EXPECT_LT(options.size(), kEditorOptionsSize);
        std::memcpy(bytes.data() + 4 + kEditorNameSize + kEditorFolderSize, options.data(),
                    std::min(options.size(), kEditorOptionsSize));
        return bytes;
    }
};

TEST_F(EditorPushedSkin, ComesInWithoutTheSkinChangeAnimationOrAShowEvent) {
    std::vector<char> bytes = Record(UnpackInternalSkin());
    // As the program starts: the engine's services, then the preview switch.
    RegisterSkinEngineServices();
    ApplyStartupSwitches({"/skpreview"});
    // Runs even when an ASSERT leaves the test early, so preview mode and the registered services
    // do not leak into other tests.
    ScopeExit forget([] {
        ResetStartupSwitches();
        EditorSkinMode = 0;
        SetSkinFormServices({});
        SetSkinGlowFunctions({});
        SetCornerRepair(nullptr);
    });
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 240, 160, "Просмотр");
    ASSERT_EQ(PreviewWindow(), form.Handle()) << "the shown main form is offered to the editor";
    ASSERT_TRUE(manager.AnimEffects().SkinChanging()->Active);
    std::vector<TxAnimEvent> heard;
    Provider(form).OnAfterAnimation = [&heard](TxAnimEvent event) { heard.push_back(event); };
    int pauses = 0;
    // Counting replaces the real wait: a cross-fade shows up as a count above zero without taking
    // any time.
    TAnimationPause old = SetAnimationPause([&pauses](unsigned) { ++pauses; });
    ScopeExit back([&old] { SetAnimationPause(std::move(old)); });

    platform::COPYDATASTRUCT data{0, static_cast<platform::DWORD>(bytes.size()), bytes.data()};
    EXPECT_EQ(platform::SendMessage(form.Handle(), platform::WM_COPYDATA, kEditorSendsSkin,
                                    reinterpret_cast<platform::LPARAM>(&data)),
              1);
    Settle();
    EXPECT_EQ(manager.SkinName(), kEditedName);
    EXPECT_EQ(EditorSkinMode, 1);
    EXPECT_EQ(pauses, 0) << "no skin-change animation";
    EXPECT_TRUE(heard.empty()) << "no show event";
    EXPECT_TRUE(manager.AnimEffects().SkinChanging()->Active) << "the switch is back for later changes";

    // A skin chosen in the program itself still cross-fades.
    manager.SetSkinName(ClassicSkinName);
    // This also shows that the counter and the listener work, so the zero pauses and the empty
    // list above mean something.
    EXPECT_GT(pauses, 0);
    EXPECT_EQ(heard, std::vector<TxAnimEvent>{TxAnimEvent::aeShowing});
}

}  // namespace
