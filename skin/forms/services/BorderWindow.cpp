#include "skin/forms/services/BorderWindow.h"

namespace {
TxBorderFormMaker& Maker() {
    static TxBorderFormMaker maker;
    return maker;
}
}  // namespace

void SetBorderFormMaker(TxBorderFormMaker maker) { Maker() = std::move(maker); }
const TxBorderFormMaker& BorderFormMaker() { return Maker(); }
