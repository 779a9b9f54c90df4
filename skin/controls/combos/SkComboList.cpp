#include "skin/controls/combos/SkComboList.h"

#include "skin/controls/common/SkinnedControl.h"
#include "skin/forms/wrappers/ComboListWnd.h"

#include "skin/core/manager/SkinCommands.h"

#include "platform/window/Painting.h"

namespace {

// The list's frame and scroll bar are drawn from the edit section.
constexpr const char* kComboListSkinSection = "EDIT";

}  // namespace

TSkComboList::TSkComboList() = default;

TSkComboList::~TSkComboList() { Remove(); }

void TSkComboList::Attach(platform::HWND list, bool simple, TSkinManager* manager) {
    handle_ = list;
    wrapper_ = MakeComboListWnd(list, simple, true, kComboListSkinSection, manager, nullptr);
    // The list asks while it paints; with its frame measured again it paints once more, whole.
    platform::InvalidateRect(list, nullptr, 1);
}

void TSkComboList::Remove() {
    if (!handle_) return;
    RemoveComboListWnd(wrapper_);
    handle_ = nullptr;
}

bool TSkComboList::FollowSkinChange(TMessage& message, TControl& combo, const TSkCommonData& data) {
    switch (SkinCommandIn(message)) {
        case ScNewSkin:
            if (wrapper_) wrapper_->WndProc(message);
            return true;
        case ScRemoveSkin:
            RestoreWindowColors(combo, data);
            Remove();
            return true;
        default: return false;
    }
}
