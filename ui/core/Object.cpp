/*
 * Keeps one destroy listener for the whole program, called from the base destructor for marked
 * objects only; by then the derived parts are gone, so the listener can use just the address.
 */
#include "ui/core/Object.h"

#include "ui/core/TypeInfo.h"

namespace {
TObject::TDestroyListener objectDestroyListener = nullptr;
}  // namespace

TObject::~TObject() {
    if (reportsDestruction_ && objectDestroyListener) objectDestroyListener(this);
}

void TObject::SetDestroyListener(TDestroyListener listener) { objectDestroyListener = listener; }

const TClassInfo& TObject::StaticClass() {
    static const TClassInfo info("TObject", nullptr);
    return info;
}

std::string TObject::ClassName() const { return ClassType().Name(); }

bool TObject::InheritsFrom(const TClassInfo& ancestor) const { return ClassType().InheritsFrom(ancestor); }
