/*
 * Publishes four image margins as properties and reports changes to them. Values set through the
 * properties go through SetMargin, which calls Change only for a real difference; Change then
 * fires OnChange.
 */
#include "skin/controls/buttons/ImageMargins.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TImageMargins::StaticClass() {
    auto side = [](int index) {
        // The index is captured by value, because the setter outlives this call inside the static
        // class info.
        return [index](TImageMargins& m, std::int64_t value) { m.SetMargin(index, static_cast<int>(value)); };
    };
    static const TClassInfo info = TPublished<TImageMargins>("TImageMargins", TPersistent::StaticClass())
                                       .Integer("Left", &TImageMargins::Left, side(kLeft), 0)
                                       .Integer("Top", &TImageMargins::Top, side(kTop), 0)
                                       .Integer("Right", &TImageMargins::Right, side(kRight), 0)
                                       .Integer("Bottom", &TImageMargins::Bottom, side(kBottom), 0)
                                       .Build();
    return info;
}

void TImageMargins::SetMargin(int side, int value) {
    // at() throws for a side outside 0 to 3, before the unchecked access below.
    if (values_.at(static_cast<std::size_t>(side)) == value) return;
    values_[static_cast<std::size_t>(side)] = value;
    Change();
}

void TImageMargins::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TImageMargins*>(source)) {
        // Copies all four sides at once and reports a single change, even when the values were
        // equal.
        values_ = other->values_;
        Change();
        return;
    }
    TPersistent::Assign(source);
}

void TImageMargins::Change() { FireEvent(OnChange, this); }
