/*
 * Connects a dialog page's window to the procedures of the report script. RouteEvents puts
 * handlers on the form, and the plain ones go through CallEvent, which has the report run the
 * named procedure. Events that carry a changeable value pack it with the window into a variant
 * array, run the procedure through DoParamEvent and read the value back from that array. Without a
 * report no procedure runs and such values stay as they were.
 */
#include "report/objects/Page.h"

#include "report/dialogs/DialogControl.h"
#include "report/dialogs/DialogForm.h"
#include "report/objects/Report.h"
#include "report/text/Utf16Text.h"
#include "script/members/MethodHelper.h"
#include "ui/variant/Variant.h"

namespace {

// The element of a script argument array as the procedure left it.
const Variant& Argument(const Variant& params, int index) { return params.GetElement({index}); }

std::string KeyText(char32_t key) { return Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(key))); }

// Empty text gives the zero character, so a procedure that clears the key hands zero back to the
// window. Of a longer text such as "ab" only "a" counts.
char32_t FirstCharacter(const std::string& text) {
    const std::u16string wide = Utf8ToUtf16(text);
    return wide.empty() ? U'\0' : static_cast<char32_t>(wide.front());
}

}  // namespace

// The script procedures get the window as the sender, not the page.
void TrpDialogPage::CallEvent(const std::string& eventName) {
    if (TrpReport* report = Report()) report->DoNotifyEvent(form_.get(), eventName, runAlways_);
}

void TrpDialogPage::RouteEvents() {
    TrpDialogForm& form = *form_;
    form.OnActivate = [this](TObject*) {
        // The bounds are taken before the page's procedure runs, and the controls' own handlers
        // follow after it.
        TakeWindowBounds();
        CallEvent(OnActivate);
        for (TrpComponent* object : AllObjects())
            if (auto* control = dynamic_cast<TrpDialogControl*>(object); control && control->OnActivate)
                control->OnActivate(this);
    };
    form.OnClick = [this](TObject*) { CallEvent(OnClick); };
    form.OnDeactivate = [this](TObject*) { CallEvent(OnDeactivate); };
    form.OnHide = [this](TObject*) { CallEvent(OnHide); };
    form.OnResize = [this](TObject*) { CallEvent(OnResize); };
    // The preview's hint belongs to the page under the pointer, not to this window.
    form.OnMouseMove = [this](TObject*, TShiftState, int, int) {
        if (TrpReport* report = Report()) report->ShowProgressText("", true);
    };
    form.OnShow = [this](TObject*) {
        // The focus message goes out before the script's procedure, with the active control as its
        // parameter.
        form_->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<platform::LPARAM>(form_->ActiveControl()));
        CallEvent(OnShow);
    };
    form.OnCloseQuery = [this](TObject*, bool& canClose) {
        TrpReport* report = Report();
        if (!report) return;
        // Element 0 is the window and element 1 the answer. The present answer goes in, so a
        // procedure that leaves it alone changes nothing.
        Variant params = VarArrayOf({ObjectToVariant(form_.get()), Variant(canClose)});
        report->DoParamEvent(OnCloseQuery, params, runAlways_);
        canClose = Argument(params, 1).AsBoolean();
    };
    // Key down and key up differ only in the procedure's name, so one maker builds both handlers.
    // The shift state goes in as a number and is not read back; only the key can be changed.
    auto keyEvent = [this](const std::string& eventName) {
        return [this, &eventName](TObject*, platform::WORD& key, TShiftState shift) {
            TrpReport* report = Report();
            if (!report) return;
            Variant params = VarArrayOf({ObjectToVariant(form_.get()), Variant(static_cast<std::int32_t>(key)),
                                         Variant(static_cast<std::int32_t>(shift.Mask()))});
            report->DoParamEvent(eventName, params, runAlways_);
            key = static_cast<platform::WORD>(Argument(params, 1).AsInteger());
        };
    };
    form.OnKeyDown = keyEvent(OnKeyDown);
    form.OnKeyUp = keyEvent(OnKeyUp);
    form.OnKeyPress = [this](TObject*, char32_t& key) {
        TrpReport* report = Report();
        if (!report) return;
        Variant params = VarArrayOf({ObjectToVariant(form_.get()), Variant(KeyText(key))});
        report->DoParamEvent(OnKeyPress, params, runAlways_);
        key = FirstCharacter(Argument(params, 1).AsString());
    };
}
