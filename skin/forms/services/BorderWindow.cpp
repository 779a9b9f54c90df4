/*
 * Holds the maker of border forms in a static built on first use, so registering works even during
 * static initialisation.
 */
#include "skin/forms/services/BorderWindow.h"

#include "ui/forms/Form.h"

namespace {
TxBorderFormMaker& Maker() {
    static TxBorderFormMaker maker;
    return maker;
}
}  // namespace

void SetBorderFormMaker(TxBorderFormMaker maker) { Maker() = std::move(maker); }
const TxBorderFormMaker& BorderFormMaker() { return Maker(); }

std::unique_ptr<TForm> TxBorderForm::ReleaseCover() { return nullptr; }
