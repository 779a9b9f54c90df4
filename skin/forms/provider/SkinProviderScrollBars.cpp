// The form's own scroll bars. A form that scrolls by itself (AutoScroll)
// gets a scrolling wrapper while it is skinned: made when the frame is
// painted by the skin (DrawNonClientArea set, the form shown or activated,
// a refresh), freed when the skin goes, the frame is left to the system or
// the form floats. The wrapper takes the bars' room out of the non-client
// area, so the frame's metrics (client offsets, the menu line's rows, the
// border window's hole) leave that room out where a bar shows.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/states/FormFlags.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/core/ScopeGuards.h"

namespace {

int ShownBarSize(const TxScrollWnd* wrapper, int kind) {
    if (!wrapper || wrapper->Unhooked) return 0;
    const TxScrollBar* bar = wrapper->BarByKind(kind);
    return bar && bar->BarVisible ? GetScrollMetric(*bar, true, false) : 0;
}

}  // namespace

void TSkinProvider::UpdateScrollWrapper() {
    TCustomForm* form = Form();
    if (ComponentState().Contains(TComponentStateItem::csDestroying) || !form->HandleAllocated() ||
        !form->AutoScroll() || (FormFlags & form_flags::kScrollWrapperMaking))
        return;
    FormFlags |= form_flags::kScrollWrapperMaking;
    ScopeExit done([this] { FormFlags &= ~form_flags::kScrollWrapperMaking; });
    if (!skinData_->HasSkin()) {
        FreeScrollWrapper();
        return;
    }
    if (scrollWrapper_ && scrollWrapper_->Unhooked) ReleaseWrapper(scrollWrapper_);
    // Attached, it measures the frame again only where a bar shows: it
    // changes nothing else of it, and a form being shown is shaped once.
    if (!scrollWrapper_)
        scrollWrapper_ = MakeWrapper<TxScrollWnd>(false, form->Handle(), skinData_->SkinSection(),
                                                  skinData_->SkinManager(), skinData_.get());
}

void TSkinProvider::FreeScrollWrapper() {
    if (!scrollWrapper_) return;
    // Skin removal reaches the provider through the wrapper itself, which
    // is freed once its message has returned.
    if (!scrollWrapper_->Unhooked) scrollWrapper_->Unhook(true);
    ReleaseWrapper(scrollWrapper_);
}

int TSkinProvider::ShownHorzBarHeight() const { return ShownBarSize(scrollWrapper_.get(), kHorzBar); }

int TSkinProvider::ShownVertBarWidth() const { return ShownBarSize(scrollWrapper_.get(), kVertBar); }
