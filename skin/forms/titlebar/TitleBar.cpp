/*
 * Holds a form's title-bar items and works out where each one sits. Property and image-list
 * changes end in UpdateBar, which sends the form a skin command. LayoutItems needs BarRect,
 * BarCenterY and FullRight set beforehand and turns them into the ItemRect of each visible item.
 * The image list and the items' drop-down menus are plain pointers, so Notification clears them
 * when their component is removed.
 */
#include "skin/forms/titlebar/TitleBar.h"

#include "skin/forms/titlebar/TitleBarBitmaps.h"

#include "skin/core/library/SkinConstants.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/MessageQueue.h"

const TClassInfo& TSkTitleBar::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkTitleBar>("TSkTitleBar", TComponent::StaticClass())
            .Object("Images", &TCustomImageList::StaticClass, &TSkTitleBar::Images, &TSkTitleBar::SetImages)
            // Set, it takes a copy of the given items and only stores them.
            .Object("Items", &TxTitleItems::StaticClass, [](TSkTitleBar& bar) { return &bar.Items(); },
                    [](TSkTitleBar& bar, TObject* items) { bar.Items().Assign(dynamic_cast<TPersistent*>(items)); })
            .Integer("ItemsMargin", &TSkTitleBar::ItemsMargin, &TSkTitleBar::ItemsMargin, 3)
            .Integer("ItemsSpacing", &TSkTitleBar::ItemsSpacing, &TSkTitleBar::ItemsSpacing, 0)
            .Boolean("ShowCaption", &TSkTitleBar::ShowCaption, &TSkTitleBar::SetShowCaption)
            .Build();
    return info;
}

TSkTitleBar::TSkTitleBar(TComponent* owner)
    : TComponent(owner), items_(std::make_unique<TxTitleItems>(this)), menuButtonImage_(MakeMenuButtonImage()) {
    // A null owner fails the cast as well and ends in the same exception, so owner can be used
    // below.
    form_ = dynamic_cast<TCustomForm*>(owner);
    if (!form_) throw EAbort("TSkTitleBar component may be used with forms only!");
    imageLink_.OnChange = [this](TObject*) { ImagesChanged(); };
    owner->Notification(this, TOperation::opInsert);
}

TSkTitleBar::~TSkTitleBar() {
    // imageLink_ is a member whose handler captures this, so a list that outlives the bar must not
    // keep it.
    if (images_) images_->UnRegisterChanges(&imageLink_);
    // The items go before the form can be asked about them again.
    items_->Clear();
}

void TSkTitleBar::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    if (images_) images_->UnRegisterChanges(&imageLink_);
    images_ = images;
    if (images_) {
        images_->RegisterChanges(&imageLink_);
        // With this notice Notification resets images_ when the list is freed first; otherwise the
        // destructor would unregister from a dead list.
        images_->FreeNotification(this);
    }
    ArrangeItems();
    UpdateBar();
}

void TSkTitleBar::SetShowCaption(bool value) {
    if (value == showCaption_) return;
    showCaption_ = value;
    UpdateBar();
}

void TSkTitleBar::ImagesChanged() {
    for (int i = 0; i < items_->Count(); ++i) {
        TxTitleBarItem& item = items_->Items(i);
        if (item.AutoSize()) item.ComputeContentSize(false);
    }
    UpdateBar();
}

void TSkTitleBar::Loaded() {
    TComponent::Loaded();
    for (int i = 0; i < items_->Count(); ++i) {
        // While the form loads, ItemChanged returns before measuring, so sizes that depend on
        // loaded values are computed here. Hidden items can wait: SetVisible measures them when
        // they are shown.
        TxTitleBarItem& item = items_->Items(i);
        if (item.Visible() && item.AutoSize()) item.ComputeContentSize(false);
    }
}

void TSkTitleBar::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (images_ && component == images_) images_ = nullptr;
    for (int i = 0; i < items_->Count(); ++i) {
        TxTitleBarItem& item = items_->Items(i);
        if (item.DropdownMenu() == component) item.SetDropdownMenu(nullptr);
    }
}

void TSkTitleBar::UpdateBar() {
    // Reading Handle() is left until a window is known to exist. SendMessage returns only after
    // the form has handled the command.
    if (!form_ || form_->IsLoading() || !form_->HandleAllocated()) return;
    platform::SendMessage(form_->Handle(), SkinCommandMsg, MakeSkinWParam(ScTitleChanged), 1);
}

void TSkTitleBar::LayoutItems() {
    std::fill(std::begin(groupWidths_), std::end(groupWidths_), 0);
    for (int i = 0; i < items_->Count(); ++i) {
        const TxTitleBarItem& item = items_->Items(i);
        if (item.Visible()) groupWidths_[static_cast<int>(item.Align())] += item.Width();
    }
    const int left = groupWidths_[static_cast<int>(TxItemAlign::tbaLeft)];
    const int right = groupWidths_[static_cast<int>(TxItemAlign::tbaRight)];
    const int centre = groupWidths_[static_cast<int>(TxItemAlign::tbaCenter)];
    const int inSpace = groupWidths_[static_cast<int>(TxItemAlign::tbaCenterInSpace)];
    // Start x of each group. With BarRect 30 to 400, FullRight 500 and widths left 60, right 40,
    // centre 50, in-space 70, the starts are 30, 360, 30 + 420 / 2 = 240 and 90 + 200 / 2 = 190.
    // The centre group is centred up to FullRight, the in-space group in the gap from 90 to 360.
    int position[4];
    position[static_cast<int>(TxItemAlign::tbaLeft)] = BarRect.Left;
    position[static_cast<int>(TxItemAlign::tbaRight)] = BarRect.Right - right;
    position[static_cast<int>(TxItemAlign::tbaCenter)] = BarRect.Left + (FullRight - BarRect.Left - centre) / 2;
    position[static_cast<int>(TxItemAlign::tbaCenterInSpace)] =
        BarRect.Left + left + (BarRect.Right - BarRect.Left - right - left - inSpace) / 2;
    for (int i = 0; i < items_->Count(); ++i) {
        TxTitleBarItem& item = items_->Items(i);
        if (!item.Visible()) continue;
        int top = BarCenterY - item.Height() / 2;
        if (item.Style() == TxBtnStyle::bsMenu) top = BarRect.Top;
        else if (item.Style() == TxBtnStyle::bsTab) top = BarRect.Bottom - item.Height();
        // A reference, so adding the width below moves the group's own cursor and items of one
        // alignment follow each other in collection order.
        int& x = position[static_cast<int>(item.Align())];
        item.ItemRect = TRect(x, top, x + item.Width(), top + item.Height());
        x += item.Width();
    }
}
