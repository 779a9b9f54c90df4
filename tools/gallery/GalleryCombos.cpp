/*
 * Fills the fields form with three combo boxes, one below the other: a plain drop-down list, an
 * indented list with pictures, and a simple one with its list in view. Each gets a starting
 * selection once its items are in.
 */
#include "tools/gallery/GalleryPages.h"

#include "skin/controls/comboex/SkComboBoxEx.h"
#include "skin/controls/combos/SkComboBox.h"

#include "ui/forms/Form.h"
#include "ui/graphics/ImageList.h"

#include <string>

void FillCombos(TForm& form, TImageList& images) {
    auto* list = Place<TSkComboBox>(form, form, 320, 216, 200, 24);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* mode : {"Полёт", "Стенд", "Загрузчик"}) list->AddItem(mode);
    list->SetItemIndex(0);

    // A folder chain: each level one step further in, with its own picture.
    auto* folders = Place<TSkComboBoxEx>(form, form, 320, 248, 200, 24);
    folders->SetImages(&images);
    const char* chain[] = {"Рабочий стол", "Документы", "Журналы", "2026"};
    // The level serves as both picture index and indent, so the image list needs at least four
    // pictures.
    for (int level = 0; level < 4; ++level) {
        TComboExItem item;
        item.Caption = chain[level];
        item.ImageIndex = level;
        item.SelectedImageIndex = level;
        item.Indent = level;
        folders->AddItemEx(item);
    }
    folders->SetItemIndex(2);

    auto* simple = Place<TSkComboBox>(form, form, 320, 280, 200, 84);
    simple->SetStyle(TComboBoxStyle::csSimple);
    for (int channel = 1; channel <= 12; ++channel) simple->AddItem("Канал " + std::to_string(channel));
    // Items count from 0 but channels from 1, so this selects "Канал 2".
    simple->SetItemIndex(1);
}
