/*
 * Fills a form with plain, unskinned list, tab and page controls, and registers class names with
 * the skin manager so that a skin can take such controls over. NameWrappedClasses has to run
 * first, because FillWrappedPage ends by forcing the list's window into existence, once all
 * controls are placed. The list's contents come from FillGalleryList, and the tab controls share
 * one set of channel names.
 */
#include "tools/gallery/GalleryPages.h"

#include "skin/core/library/ThirdPartyList.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/Label.h"
#include "ui/controls/TabControls.h"
#include "ui/forms/Form.h"
#include "ui/graphics/ImageList.h"

#include "platform/window/HeaderMessages.h"
#include "platform/window/MessageQueue.h"

namespace {

const char* const kGalleryChannels[] = {"Высота", "Скорость", "Ускорение"};

TTabControl* AddTabs(TForm& form, const TRect& bounds, TTabPosition position, int chosen) {
    auto* tabs = Place<TTabControl>(form, form, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    tabs->SetTabPosition(position);
    // The tabs are added before the index is set, so `chosen`, from 0 to 2, refers to a tab that
    // exists.
    for (const char* channel : kGalleryChannels) tabs->Tabs().Add(channel);
    tabs->SetTabIndex(chosen);
    return tabs;
}

}  // namespace

void NameWrappedClasses(TSkinManager& manager) {
    // The enum value, cast to int, is the index under which the class name is stored; the name
    // must match the control's class exactly.
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ListView), "TListView");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::TabControl), "TTabControl");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::PageControl), "TPageControl");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ToolBar), "TToolBar");
}

void FillWrappedPage(TForm& form, TImageList& images) {
    auto* list = Place<TListView>(form, form, 16, 16, 330, 150);
    FillGalleryList(*list, TViewStyle::vsReport, images);

    AddTabs(form, {360, 16, 680, 166}, TTabPosition::tpTop, 1);
    AddTabs(form, {16, 180, 226, 330}, TTabPosition::tpLeft, 0);
    AddTabs(form, {236, 180, 446, 330}, TTabPosition::tpRight, 2);
    AddTabs(form, {456, 180, 680, 330}, TTabPosition::tpBottom, 0);
    // Too narrow for its row: the row scrolls with its up-down.
    auto* narrow = AddTabs(form, {16, 344, 216, 434}, TTabPosition::tpTop, 0);
    narrow->Tabs().Add("Давление");
    narrow->Tabs().Add("Температура");

    auto* pages = Place<TPageControl>(form, form, 236, 344, 444, 120);
    for (const char* caption : {"Канал", "Журнал"}) {
        // The form owns the sheet, and SetPageControl is what attaches it to its pages.
        auto* sheet = new TTabSheet(&form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        auto* label = Place<TLabel>(form, *sheet, 12, 12, 300, 20);
        label->SetCaption(std::string("Страница «") + caption + "»");
    }
    // The first column sorted upwards: its arrow shows beside the caption. The form's window is made
    // here, with every control on it, so that its skin takes them all over.
    list->HandleNeeded();
    if (const platform::HWND header = list->HeaderHandle()) {
        platform::HDITEMA item;
        // The mask limits the message to the format field, so the other members can stay unset.
        item.mask = platform::HDI_FORMAT;
        // The format is replaced as a whole, so alignment and the string flag are repeated;
        // without HDF_STRING the caption would not be drawn. The rows themselves are not sorted.
        item.fmt = platform::HDF_LEFT | platform::HDF_STRING | platform::HDF_SORTUP;
        platform::SendMessage(header, platform::HDM_SETITEMA, 0, reinterpret_cast<platform::LPARAM>(&item));
    }
}
