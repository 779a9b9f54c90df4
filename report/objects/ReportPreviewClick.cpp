/*
 * Hands a click in the preview to the view's script handler and then to the report's own event.
 * Both share the modified flag: the second starts from what the script left in it.
 */
#include "report/objects/Report.h"

#include "report/objects/View.h"
#include "script/members/MethodHelper.h"

namespace {

// Places in the argument array of the preview click events.
constexpr int kModifiedArgument = 3;

}  // namespace

void TrpReport::RunPreviewClick(TrpView* view, TMouseButton button, TShiftState shift, bool& modified,
                                bool dblClick) {
    Variant params = VarArrayOf({ObjectToVariant(view), Variant(static_cast<int>(button)),
                                 Variant(static_cast<int>(shift.Mask())), Variant(modified)});
    // Runs with no engine running, and the script's changes come back in params.
    DoParamEvent(dblClick ? view->OnPreviewDblClick : view->OnPreviewClick, params, true);
    modified = params.GetElement({kModifiedArgument}).AsBoolean();
    const auto& handler = dblClick ? OnDblClickObject : OnClickObject;
    if (handler) handler(view, button, shift, modified);
}
