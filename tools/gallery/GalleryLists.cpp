/*
 * Builds the page of list views, indicators and containers, and supplies the sample table that
 * fills a list view. FillListsPage places the lists first, then the bars and gauges, then the
 * containers, all at fixed positions on the form. FillGalleryList is the shared part: it works on
 * the base list class, so it serves lists made elsewhere as well as those from AddList. It adds
 * columns and rows without clearing, so it expects a list that is still empty.
 */
#include "tools/gallery/GalleryPages.h"

#include "skin/controls/gauges/SkGauge.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/lists/SkListView.h"
#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/controls/panels/SkDragBar.h"
#include "skin/controls/progress/SkProgressBar.h"
#include "skin/controls/scrollbox/SkScrollBox.h"
#include "skin/controls/checks/SkCheckBox.h"

#include "ui/core/StringList.h"
#include "ui/forms/Form.h"
#include "ui/graphics/ImageList.h"

namespace {

// Bounds are corner coordinates while Place wants a size: {16, 16, 330, 150} becomes 314 by 134 at
// (16, 16).
TSkListView* AddList(TForm& form, const TRect& bounds, TViewStyle view, TImageList& images) {
    auto* list = Place<TSkListView>(form, form, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    FillGalleryList(*list, view, images);
    return list;
}

void AddLists(TForm& form, TImageList& images) {
    TSkListView* report = AddList(form, {16, 16, 330, 150}, TViewStyle::vsReport, images);
    report->GridLines = true;
    TSkListView* rows = AddList(form, {360, 16, 680, 150}, TViewStyle::vsReport, images);
    rows->RowSelect = true;
    rows->SetCheckboxes(true);
    // AddList has already filled the list, so the item exists; the check boxes are switched on
    // before one is ticked.
    rows->Items().Item(0)->SetChecked(true);
    TSkListView* icons = AddList(form, {16, 160, 330, 280}, TViewStyle::vsIcon, images);
    icons->SetCheckboxes(true);
    icons->Items().Item(2)->SetChecked(true);
    AddList(form, {360, 160, 520, 280}, TViewStyle::vsSmallIcon, images);
    AddList(form, {530, 160, 680, 280}, TViewStyle::vsList, images);
}

void AddIndicators(TForm& form) {
    int top = 296;
    for (bool smooth : {true, false}) {
        auto* bar = Place<TSkProgressBar>(form, form, 16, top, 300, 22);
        bar->SetSmooth(smooth);
        bar->SetPosition(smooth ? 60 : 45);
        top += 30;
    }
    // top has reached 356 after the two bars above; this one gets no position, since a marquee
    // shows activity rather than a share done.
    Place<TSkProgressBar>(form, form, 16, top, 300, 22)->SetStyle(TProgressBarStyle::pbstMarquee);
    const struct {
        TSkGaugeKind kind;
        TRect bounds;
        int progress;
    } gauges[] = {{TSkGaugeKind::gkHorizontalBar, {16, 390, 200, 412}, 65},
                  {TSkGaugeKind::gkPie, {216, 386, 262, 432}, 30},
                  {TSkGaugeKind::gkNeedle, {272, 386, 330, 426}, 75}};
    for (const auto& g : gauges) {
        auto* gauge = Place<TSkGauge>(form, form, g.bounds.Left, g.bounds.Top, g.bounds.Width(), g.bounds.Height());
        gauge->SetKind(g.kind);
        gauge->SetForeColor(clBlue);
        gauge->SetProgress(g.progress);
    }
}

void AddContainers(TForm& form) {
    auto* group = Place<TSkGroupBox>(form, form, 360, 290, 150, 84);
    group->SetCaption("Цвет линии");
    // The group is the parent, so 10 and 22 count from its corner, but the form is still the
    // owner. The same split holds for the drag bar and the check boxes below.
    auto* colours = Place<TSkColorsPanel>(form, *group, 10, 22, 130, 56);
    TStringList list;
    for (const char* c : {"FF0000", "00A000", "0000FF", "FFA500", "800080", "000000"}) list.Add(c);
    // The string list is a local, so this pointer is good only until the function returns.
    colours->SetColors(&list);
    // Picks the third colour, 0000FF; the colours go in first so that the index has an entry to
    // refer to.
    colours->SetItemIndex(2);
    auto* holder = Place<TSkPanel>(form, form, 520, 290, 160, 80);
    holder->SetCaption("Панель");
    auto* drag = Place<TSkDragBar>(form, *holder, 0, 0, 160, 20);
    drag->SetCaption("Перетащите");
    // The bar lies on the panel but is tied to the whole form.
    drag->SetDraggedControl(&form);
    auto* box = Place<TSkScrollBox>(form, form, 360, 380, 320, 60);
    for (int i = 0; i < 4; ++i) {
        // Tops are 6, 32, 58 and 84, so the last box ends at 106, well past the 60 pixels of the
        // scroll box.
        auto* check = Place<TSkCheckBox>(form, *box, 8, 6 + 26 * i, 200, 22);
        check->SetCaption("Канал " + std::to_string(i + 1));
    }
}

}  // namespace

namespace {

// Each row holds the item caption and then its two subitem texts, in the order of the columns in
// FillGalleryList. A further column needs a further entry here and another SubItems().Add there.
const char* const kGalleryFiles[][3] = {
    {"LOG0001.log", "256 КБ", "12.05.2026"}, {"LOG0002.log", "512 КБ", "13.05.2026"},
    {"LOG0003.log", "128 КБ", "14.05.2026"}, {"LOG0004.log", "1 МБ", "20.05.2026"},
    {"Настройки.cfg", "2 КБ", "21.05.2026"},
};

}  // namespace

void FillGalleryList(TCustomListView& list, TViewStyle view, TImageList& images) {
    list.SetViewStyle(view);
    list.SetSmallImages(&images);
    list.SetLargeImages(&images);
    const struct {
        const char* caption;
        int width;
        TAlignment alignment;
    } columns[] = {{"Файл", 130, TAlignment::taLeftJustify}, {"Размер", 70, TAlignment::taRightJustify},
                   {"Дата", 90, TAlignment::taCenter}};
    for (const auto& c : columns) {
        TListColumn* column = list.Columns().Add();
        column->SetCaption(c.caption);
        column->SetWidth(c.width);
        column->SetAlignment(c.alignment);
    }
    int index = 0;
    for (const auto& file : kGalleryFiles) {
        TListItem* item = list.Items().Add();
        item->SetCaption(file[0]);
        item->SubItems().Add(file[1]);
        item->SubItems().Add(file[2]);
        // Pictures repeat when there are fewer than files: with two, the five rows get 0, 1, 0, 1,
        // 0. An empty image list would make this a remainder by zero, so at least one picture is
        // required.
        item->ImageIndex = index++ % images.Count();
    }
    list.HideSelection = false;  // every list shows its selection, not only the focused one
    list.Items().Item(1)->SetSelected(true);
}

void FillListsPage(TForm& form, TImageList& images) {
    AddLists(form, images);
    AddIndicators(form);
    AddContainers(form);
}
