/*
 * Wires the report library together once per process and owns its global lock. The start-up
 * creates shared objects, registers classes and editors, gives TrpReport the functions that make
 * its engine, pages and preview form, and finally connects the script messages to the resource
 * texts. Stopping only frees the hidden parent form.
 */
#include "report/library/ReportLibrary.h"

#include "report/design/PropertyEditorRegistry.h"
#include "report/dialogs/ParentForm.h"
#include "report/engine/Engine.h"
#include "report/data/GlobalDataSetList.h"
#include "report/library/ReportCursors.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "report/preview/window/PreviewForm.h"
#include "report/resources/Resources.h"
#include "report/script/ReportBinding.h"
#include "report/variables/Variables.h"
#include "script/grammar/ScriptGrammars.h"
#include "script/messages/ScriptMessages.h"
#include "ui/forms/Application.h"

#include <map>
#include <string>

namespace {

// Maps resource names to the script engine's global strings, so a write through a pointer changes
// the message itself. Being static, the map also serves the sink, which is called long after
// start-up and captures nothing.
const std::map<std::string_view, std::string*>& ScriptMessageVariables() {
    static const std::map<std::string_view, std::string*> variables = {
        {"SLangNotFound", &SLangNotFound},       {"SInvalidLanguage", &SInvalidLanguage},
        {"SIdRedeclared", &SIdRedeclared},       {"SUnknownType", &SUnknownType},
        {"SIncompatibleTypes", &SIncompatibleTypes}, {"SIdUndeclared", &SIdUndeclared},
        {"SClassRequired", &SClassRequired},     {"SIndexRequired", &SIndexRequired},
        {"SStringError", &SStringError},         {"SClassError", &SClassError},
        {"SArrayRequired", &SArrayRequired},     {"SVarRequired", &SVarRequired},
        {"SNotEnoughParams", &SNotEnoughParams}, {"STooManyParams", &STooManyParams},
        {"SLeftCantAssigned", &SLeftCantAssigned}, {"SForError", &SForError},
        {"SEventError", &SEventError},
    };
    return variables;
}

}  // namespace

std::recursive_mutex& rpGlobalLock() {
    // Made on first use, which the language guards between threads. It is recursive so that a
    // thread already holding it can lock it again.
    static std::recursive_mutex lock;
    return lock;
}

void rpStartReportLibrary() {
    static std::once_flag started;
    // Concurrent callers wait here until the first has finished. If a step throws, the flag stays
    // unset and the next call runs the whole list again.
    std::call_once(started, [] {
        rpGlobalLock();
        rpGlobalDataSetList();
        rpGlobalVariables();
        RegisterReportCursors();
        RegisterReportClasses();
        RegisterDotMatrixObjects();
        RegisterStandardPropertyEditors();
        TrpReport::SetDefaultEngineMakers([](TrpReport& r) { return std::make_unique<TrpEngine>(&r); },
                                          [](TrpReport& r) { return std::make_unique<TrpPreviewPages>(&r); });
        TrpReport::SetDefaultPreviewFormMaker(
            []() -> TrpCustomPreviewForm* { return new TrpPreviewForm(Application); });
        RegisterScriptGrammars();
        RegisterReportBinding();
        for (const auto& [name, variable] : ScriptMessageVariables()) *variable = rpResourceManager().Get(name);
        // Every later string-table load refreshes them too.
        rpResourceManager().SetScriptMessageSink([](std::string_view name, const std::string& text) {
            const auto found = ScriptMessageVariables().find(name);
            // Names that are not script messages pass through here without effect.
            if (found != ScriptMessageVariables().end()) *found->second = text;
        });
    });
}

// The once flag is not reset, so a later rpStartReportLibrary call registers nothing again.
void rpStopReportLibrary() { FreeHiddenParentForm(); }
