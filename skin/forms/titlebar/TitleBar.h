#pragma once
// A form's title-bar component: items shown inside the skinned title
// between the title icon and the title buttons. The provider gives it its
// area when it lays out the title, keeps the caption out of it and asks it
// to arrange its items there.

#include "skin/forms/titlebar/TitleBarItem.h"

#include "ui/core/Component.h"
#include "ui/core/Types.h"
#include "ui/graphics/ImageList.h"

#include <memory>

class TBitmap;
class TCustomForm;

class TSkTitleBar : public TComponent {
    DECLARE_CLASS_INFO
public:
    // Raises EAbort "TSkTitleBar component may be used with forms only!"
    // for an owner that is no form. Told to the form's components again once
    // it is one: the insertion notice of the component constructor comes
    // before it is a title bar.
    explicit TSkTitleBar(TComponent* owner);
    ~TSkTitleBar() override;

    TCustomForm* Form() const { return form_; }
    TxTitleItems& Items() const { return *items_; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    int ItemsMargin = 3;
    int ItemsSpacing = 0;
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    // Kept free at the left and right of the bar area, inside it.
    int LeftMargin = 0;
    int RightMargin = 0;

    // Set by the provider's title layout, in form-image coordinates.
    TRect BarRect;
    int BarCenterY = 0;
    // Where the title ends at the right without the system buttons.
    int FullRight = 0;
    TRect CaptionRect;

    // Widths of the item groups by alignment, from the last layout.
    int GroupWidth(TxItemAlign align) const { return groupWidths_[static_cast<int>(align)]; }
    // Three frames side by side (normal, hot, pressed) that menu buttons are
    // painted from when the skin has no section for them.
    TBitmap& MenuButtonImage() const { return *menuButtonImage_; }

    // Places the visible items inside BarRect.
    void LayoutItems();
    virtual void ArrangeItems() { LayoutItems(); }
    // Asks the form to paint its title again.
    void UpdateBar();

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ImagesChanged();

    TChangeLink imageLink_;
    TCustomForm* form_ = nullptr;
    std::unique_ptr<TxTitleItems> items_;
    int groupWidths_[4] = {0, 0, 0, 0};
    TCustomImageList* images_ = nullptr;
    bool showCaption_ = false;
    std::unique_ptr<TBitmap> menuButtonImage_;
};
