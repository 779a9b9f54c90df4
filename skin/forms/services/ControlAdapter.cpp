#include "skin/forms/services/ControlAdapter.h"

namespace {
TSkControlAdapterMaker& Maker() {
    static TSkControlAdapterMaker maker;
    return maker;
}
}  // namespace

void SetControlAdapterMaker(TSkControlAdapterMaker maker) { Maker() = std::move(maker); }
const TSkControlAdapterMaker& ControlAdapterMaker() { return Maker(); }
