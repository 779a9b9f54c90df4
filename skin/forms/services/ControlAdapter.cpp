/*
 * Holds the one registered adapter maker, empty until set; a later registration replaces the
 * earlier one.
 */
#include "skin/forms/services/ControlAdapter.h"

namespace {
TSkControlAdapterMaker& AdapterMaker() {
    static TSkControlAdapterMaker maker;
    return maker;
}
}  // namespace

void SetControlAdapterMaker(TSkControlAdapterMaker maker) { AdapterMaker() = std::move(maker); }
const TSkControlAdapterMaker& ControlAdapterMaker() { return AdapterMaker(); }
