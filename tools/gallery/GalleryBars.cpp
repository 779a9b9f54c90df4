// The tool bar and the track bar of the wrapped form: the bar is skinned by
// its wrapper as a listed foreign class; the track bar, which no list
// names, is given its wrapper here, as a dialog's window would get it.

#include "tools/gallery/GalleryPages.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/forms/wrappers/TrackBarWnd.h"

#include "ui/controls/ToolBar.h"
#include "ui/controls/TrackBar.h"
#include "ui/forms/Form.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/MessageQueue.h"

#include <memory>

namespace {

// Owned by the form: the track bar's skin data and wrapper, freed with it.
class TGalleryTrackSkin : public TComponent {
public:
    TGalleryTrackSkin(TForm& form, TTrackBar& bar, TSkinManager& manager)
        : TComponent(&form), data_(std::make_unique<TSkCommonData>(&bar, true)) {
        data_->SetSkinManager(&manager);
        wrapper_ = MakeWrapper<TxTrackWnd>(true, bar.Handle(), "TRACKBAR", &manager, data_.get());
    }
    ~TGalleryTrackSkin() override { ReleaseWrapper(wrapper_); }

private:
    std::unique_ptr<TSkCommonData> data_;
    std::unique_ptr<TxTrackWnd> wrapper_;
};

TToolButton* AddGalleryButton(TForm& form, TToolBar& bar, TToolButtonStyle style, int image, const char* hint) {
    auto* button = new TToolButton(&form);
    button->SetStyle(style);
    button->SetImageIndex(image);
    button->SetHint(hint);
    button->SetParent(&bar);
    return button;
}

}  // namespace

void FillBarsPart(TForm& form, TImageList& images, TSkinManager& manager, int top) {
    auto* bar = Place<TToolBar>(form, form, 16, top, 330, 29);
    // A bar lies along the form's top unless told otherwise.
    bar->SetAlign(TAlign::alNone);
    bar->SetBounds(16, top, 330, 29);
    bar->SetImages(&images);
    AddGalleryButton(form, *bar, TToolButtonStyle::tbsButton, 0, "Открыть");
    AddGalleryButton(form, *bar, TToolButtonStyle::tbsButton, 1, "Сохранить");
    AddGalleryButton(form, *bar, TToolButtonStyle::tbsSeparator, -1, "");
    auto* grid = AddGalleryButton(form, *bar, TToolButtonStyle::tbsCheck, 2, "Сетка");
    grid->SetDown(true);
    auto* more = AddGalleryButton(form, *bar, TToolButtonStyle::tbsDropDown, 3, "Экспорт");
    auto* menu = new TPopupMenu(&form);
    for (const char* caption : {"В PDF", "В таблицу"}) {
        auto* item = new TMenuItem(&form);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    more->SetDropdownMenu(menu);
    AddGalleryButton(form, *bar, TToolButtonStyle::tbsButton, 4, "Печать")->SetEnabled(false);
    // The form's window is there already: its skin is told of the newcomer's window.
    bar->HandleNeeded();
    platform::SendMessage(form.Handle(), SkinCommandMsg, MakeSkinWParam(ScChildCreated), 0);

    auto* track = Place<TTrackBar>(form, form, 360, top - 8, 320, 45);
    track->SetMax(20);
    track->SetFrequency(2);
    track->SetPosition(7);
    track->SetThumbLength(23);
    track->HandleNeeded();
    new TGalleryTrackSkin(form, *track, manager);
}
