/*
 * Holds the extra title text's settings and asks the provider for a frame repaint when they
 * change. The setters and Assign end in Changed, which is the one place that decides whether to
 * repaint.
 */
#include "skin/forms/provider/AddedTitle.h"

#include "skin/forms/provider/SkinProvider.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Colors.h"

const TClassInfo& TxAddedTitle::StaticClass() {
    static const TClassInfo info =
        TPublished<TxAddedTitle>("TxAddedTitle", TPersistent::StaticClass())
            .Object("Font", &TFont::StaticClass, &TxAddedTitle::Font, &TxAddedTitle::SetFont)
            .Boolean("ShowMainCaption", &TxAddedTitle::ShowMainCaption, &TxAddedTitle::SetShowMainCaption, true)
            .String("Text", &TxAddedTitle::Text, &TxAddedTitle::SetText)
            .Build();
    return info;
}

TxAddedTitle::TxAddedTitle(TSkinProvider* provider) : provider_(provider) { font_->SetColor(clNone); }

void TxAddedTitle::SetFont(TFont* font) {
    // Copies the values into the font owned here; the caller keeps its own. There is no test for
    // equality, so even an equal font repaints.
    font_->Assign(font);
    Changed();
}

void TxAddedTitle::SetShowMainCaption(bool value) {
    if (value == showMainCaption_) return;
    showMainCaption_ = value;
    Changed();
}

void TxAddedTitle::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    Changed();
}

void TxAddedTitle::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TxAddedTitle*>(source);
    // Null or an object of another type is left to the base class.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The fields are written directly, not through the setters, so that three changes cost one
    // repaint.
    font_->Assign(other->font_.get());
    showMainCaption_ = other->showMainCaption_;
    text_ = other->text_;
    Changed();
}

void TxAddedTitle::Changed() {
    // An object made without a provider has nothing to repaint.
    if (provider_ && !provider_->ComponentState().Contains(TComponentStateItem::csLoading)) RepaintFormFrame(*provider_);
}
