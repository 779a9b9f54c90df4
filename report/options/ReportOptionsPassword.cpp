/*
 * Decides whether a report may go on: an empty or already accepted password passes at once,
 * otherwise the user is asked once and a refusal goes to the report's errors.
 */
#include "report/options/ReportOptions.h"

#include "report/forms/PasswordForm.h"
#include "report/objects/Report.h"
#include "report/resources/Resources.h"
#include "report/utils/ErrorReporting.h"

bool TrpReportOptions::CheckPassword() {
    if (Password.empty() || Password == AcceptedPassword) return true;
    bool accepted = false;
    {
        // The inner block destroys the form before any error is shown.
        TrpPasswordForm prompt(nullptr);
        accepted = prompt.ShowModal() == mrOk && prompt.PasswordE->Text() == Password;
    }
    if (accepted) {
        AcceptedPassword = Password;
        return true;
    }
    if (Report) {
        Report->Errors().Add(rpResourceManager().Get("Invalid password"));
        rpReportError(*Report, rpResourceManager().Get("clErrors") + "\r\n" + Report->Errors().Text());
    }
    return false;
}
