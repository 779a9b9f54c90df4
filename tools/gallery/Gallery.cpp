// velzar-skinned-gallery: every skinned control on two skinned forms of the
// internal skin, and plain controls the skin's wrappers take over on a
// third, for looking at and trying by hand. Closing any form ends the program.

#include "tools/gallery/GalleryPages.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/SkinEngineStart.h"
#include "skin/forms/hook/FormHook.h"
#include "skin/internal/InternalSkin.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/display/Display.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kGalleryImageSize = 16;
// Below the wrapped form's tabs and pages.
constexpr int kGalleryBarsTop = 478;

// Small coloured squares with a darker edge, one per colour.
void FillGalleryImages(TImageList& images) {
    images.SetSize(kGalleryImageSize, kGalleryImageSize);
    // The order here fixes the image indexes, 0 for blue to 4 for olive, which the pages use to
    // pick pictures.
    for (TColor color : {clBlue, clGreen, clRed, clPurple, clOlive}) {
        TBitmap picture(kGalleryImageSize, kGalleryImageSize, TPixelFormat::pf32bit);
        TCanvas& c = *picture.Canvas();
        // Fuchsia is the mask colour passed to AddMasked below, so the margin left around the
        // square becomes transparent. None of the listed colours may be fuchsia, or its square
        // would vanish too.
        c.Brush()->SetColor(clFuchsia);
        c.FillRect({0, 0, kGalleryImageSize, kGalleryImageSize});
        c.Brush()->SetColor(color);
        c.Pen()->SetColor(clBlack);
        c.Rectangle(2, 2, kGalleryImageSize - 2, kGalleryImageSize - 2);
        images.AddMasked(&picture, clFuchsia);
    }
}

// The bounds are given as corners, not as a size: {20, 20, 560, 540} makes a form 540 wide and 520
// high. Each form's close handler ends the whole message loop, not just that form.
std::unique_ptr<TForm> MakeGalleryForm(const char* caption, const TRect& bounds) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption(caption);
    form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    form->OnClose = [](TObject*, TCloseAction&) { Application->Terminate(); };
    return form;
}

}  // namespace

int main(int, char** argv) {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar-skinned-gallery: no display to show the forms on\n");
        return 1;
    }
    // The engine starts before the manager exists and stops after it is gone; keep this nesting
    // when adding steps.
    StartSkinEngine({}, argv[0]);
    RegisterFormSkinning();
    auto manager = std::make_unique<TSkinManager>(nullptr);
    AddClassicInternalSkin(*manager);
    manager->SetSkinName(ClassicSkinName);
    NameWrappedClasses(*manager);
    // The manager is built in code, so Loaded is called by hand, once the skin and the wrapped
    // classes are set.
    manager->Loaded();
    {
        // This scope makes the forms go before the manager that skins them. Within it, locals are
        // destroyed in reverse order, so the images, declared first, outlive the forms whose
        // controls point to them.
        TImageList images(nullptr);
        FillGalleryImages(images);
        std::unique_ptr<TForm> fields = MakeGalleryForm("Поля и кнопки", {20, 20, 560, 540});
        std::unique_ptr<TForm> lists = MakeGalleryForm("Списки и индикаторы", {590, 20, 1290, 510});
        std::unique_ptr<TForm> wrapped = MakeGalleryForm("Обёрнутые элементы", {590, 520, 1290, 1085});
        FillFieldsPage(*fields);
        FillCombos(*fields, images);
        FillGlyphSwitches(*fields, images);
        FillListsPage(*lists, images);
        FillWrappedPage(*wrapped, images);
        // The manager is passed along because the track bar gets its wrapper directly there.
        FillBarsPart(*wrapped, images, *manager, kGalleryBarsTop);
        fields->Show();
        lists->Show();
        wrapped->Show();
        while (!Application->Terminated()) Application->HandleMessage();
    }
    // Reset by hand, as the pointer's own scope would end only after the engine had stopped.
    manager.reset();
    StopSkinEngine();
    return 0;
}
