/*
 * Holds the makers the adapter calls: a slot per class-list kind, one for speed buttons and one
 * for frames. The slots are function-local statics filled with defaults on first use, so a Set
 * call during another file's static initialisation still finds them built and replaces the
 * default. The getters return references to the slots, so a later Set call shows through a
 * reference already held.
 */
#include "skin/forms/adapter/AdapterMakers.h"

#include "skin/forms/adapter/FrameAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"
#include "skin/forms/wrappers/SpeedButtonHandler.h"

#include <array>

namespace {

std::array<TSkWrapperMaker, ThirdKindCount>& WrapperMakers() {
    static std::array<TSkWrapperMaker, ThirdKindCount> makers = [] {
        std::array<TSkWrapperMaker, ThirdKindCount> defaults;
        for (int k = 0; k < ThirdKindCount; ++k)
            defaults[static_cast<std::size_t>(k)] = WindowWrapperMakerFor(static_cast<TSkThirdKind>(k));
        return defaults;
    }();
    return makers;
}

TSkGraphHandlerMaker& GraphMaker() {
    static TSkGraphHandlerMaker maker = SpeedButtonHandlerMaker();
    return maker;
}

TSkFrameAdapterMaker& FrameMaker() {
    static TSkFrameAdapterMaker maker = TSkFrameAdapter::Maker();
    return maker;
}

}  // namespace

void SetAdapterWrapperMaker(TSkThirdKind kind, TSkWrapperMaker maker) {
    // Throws std::out_of_range for a kind outside 0..ThirdKindCount - 1.
    WrapperMakers().at(static_cast<std::size_t>(kind)) = std::move(maker);
}

const TSkWrapperMaker& AdapterWrapperMaker(TSkThirdKind kind) {
    return WrapperMakers().at(static_cast<std::size_t>(kind));
}

// The item's own section wins: a ScrollBar with "EDIT" keeps "EDIT", with an empty section it gets
// "CHECKBOX". Other kinds pass the empty text on.
std::string AdapterSectionOf(TSkThirdKind kind, const std::string& itemSection) {
    if (!itemSection.empty()) return itemSection;
    if (kind == TSkThirdKind::ScrollControl) return "PANEL_LOW";
    if (kind == TSkThirdKind::ScrollBar) return "CHECKBOX";
    return itemSection;
}

void SetGraphHandlerMaker(TSkGraphHandlerMaker maker) { GraphMaker() = std::move(maker); }
const TSkGraphHandlerMaker& GraphHandlerMaker() { return GraphMaker(); }
void SetFrameAdapterMaker(TSkFrameAdapterMaker maker) { FrameMaker() = std::move(maker); }
const TSkFrameAdapterMaker& FrameAdapterMaker() { return FrameMaker(); }
