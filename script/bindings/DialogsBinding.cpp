/*
 * Registers the common dialogs, their option types and three message or input routines with the
 * script engine, then carries out the script's calls to them. The constructor does the registering
 * and hands the engine one bound callback. The engine later comes back through CallMethod with an
 * upper-case routine name, and the arguments are read by position from the method helper. Results
 * return as a Variant, and a var parameter is written back through the same helper.
 */
#include "script/bindings/DialogsBinding.h"
#include "script/bindings/BoundObjects.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/members/ClassVariable.h"
#include "script/members/MethodHelper.h"
#include "ui/dialogs/ColorDialog.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/FontDialog.h"
#include "ui/dialogs/InputDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/PrintDialog.h"
#include "ui/dialogs/PrinterSetupDialog.h"

#include <cstdint>
#include <functional>

namespace {

// Upper bound for the dialog type number in CallMethod. It follows mtCustom, so that member has to
// stay the last one of the enum.
constexpr int kLastDialogType = static_cast<int>(TMsgDlgType::mtCustom);

}  // namespace

DialogsBinding::TFunctions::TFunctions(TscScript& script) : TscRTTIModule(script) {
    // The callback holds a bare this, so the module must stay alive and in place for as long as
    // the script can call it.
    const TscMethodCall call = std::bind_front(&TFunctions::CallMethod, this);
    script.AddEnumSet("TOpenOptions",
                      "ofReadOnly, ofOverwritePrompt, ofHideReadOnly,ofNoChangeDir, ofShowHelp, ofNoValidate, "
                      "ofAllowMultiSelect,ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,"
                      "ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton,ofNoLongNames, "
                      "ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify,ofEnableSizing");
    script.AddEnum("TFileEditStyle", "fsEdit, fsComboBox");
    script.AddEnumSet("TColorDialogOptions", "cdFullOpen, cdPreventFullOpen, cdShowHelp,cdSolidColor, cdAnyColor");
    script.AddEnumSet("TFontDialogOptions",
                      "fdAnsiOnly, fdTrueTypeOnly, fdEffects,fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, "
                      "fdNoOEMFonts,fdNoSimulations, fdNoSizeSel, fdNoStyleSel,  fdNoVectorFonts,fdShowHelp, "
                      "fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton");
    script.AddEnum("TFontDialogDevice", "fdScreen, fdPrinter, fdBoth");
    script.AddEnum("TPrintRange", "prAllPages, prSelection, prPageNums");
    script.AddEnumSet("TPrintDialogOptions", "poPrintToFile, poPageNums, poSelection,poWarning, poHelp, poDisablePrintToFile");
    // The names must keep the order of the C++ enum, because CallMethod casts the script's number
    // straight to TMsgDlgType.
    script.AddEnum("TMsgDlgType", "mtWarning, mtError, mtInformation, mtConfirmation, mtCustom");
    script.AddEnumSet("TMsgDlgButtons",
                      "mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp");
    // Execute is declared once on the base class. The concrete dialogs below add no members of
    // their own and name TCommonDialog as parent to get it.
    if (TscClassVariable* common = script.AddClass(TCommonDialog::StaticClass(), "TComponent"))
        common->AddMethod("function Execute: Boolean", call);
    for (const TClassInfo* info : {&TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(), &TColorDialog::StaticClass(),
                                   &TFontDialog::StaticClass(), &TPrintDialog::StaticClass(),
                                   &TPrinterSetupDialog::StaticClass()})
        script.AddClass(*info, "TCommonDialog");
    script.AddMethod("function MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Longint): Integer",
                     call, "ctOther");
    script.AddMethod("function InputBox(ACaption, APrompt, ADefault: string): string", call, "ctOther");
    script.AddMethod("function InputQuery(ACaption, APrompt: string; var Value: string): Boolean", call, "ctOther");
}

Variant DialogsBinding::TFunctions::CallMethod(TObject* instance, const TClassInfo*, const std::string& name, TscMethodHelper& method) {
    if (name == "EXECUTE") return Variant(BoundObject<TCommonDialog>(instance, name).Execute());
    if (name == "MESSAGEDLG") {
        // The number is checked before the cast, since a script can pass any integer here: -1, for
        // example, raises a range error instead of becoming a meaningless enum value.
        const int type = method.GetParam(1).AsInteger();
        if (type < 0 || type > kLastDialogType) throw EScriptRangeError("MessageDlg: нет вида окна " + std::to_string(type));
        const auto buttons = TMsgDlgButtons::FromMask(SetMaskOf(method.GetParam(2)));
        return Variant(MessageDlg(method.GetParam(0).AsString(), static_cast<TMsgDlgType>(type), buttons,
                                  method.GetParam(3).AsInteger()));
    }
    if (name == "INPUTBOX")
        return Variant(InputBox(method.GetParam(0).AsString(), method.GetParam(1).AsString(), method.GetParam(2).AsString()));
    if (name == "INPUTQUERY") {
        // The third argument is both the initial text and the result, so it is copied to a local
        // string that InputQuery can change.
        std::string value = method.GetParam(2).AsString();
        const bool confirmed = InputQuery(method.GetParam(0).AsString(), method.GetParam(1).AsString(), value);
        // Without this step the script's var argument would keep its old text. It runs whether or
        // not the user confirmed, and the Boolean tells the script which it was.
        method.SetParam(2, Variant(value));
        return Variant(confirmed);
    }
    return Variant(0);
}
