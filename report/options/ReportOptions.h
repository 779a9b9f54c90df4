#pragma once
// What a report says about itself: author, description, picture, dates,
// version, its connection and its password.

#include "ui/core/Persistent.h"
#include "ui/core/StringList.h"
#include "ui/graphics/Picture.h"

#include <string>

class TrpReport;

class TrpReportOptions : public TPersistent {
    DECLARE_CLASS_INFO
public:
    TrpReportOptions();

    std::string Author;
    bool Compressed = false;
    const std::string& ConnectionName() const { return connectionName_; }
    // No connection hook is offered here: the name is only kept.
    void SetConnectionName(const std::string& value) { connectionName_ = value; }
    // Days since 30.12.1899 with the time as the fraction.
    double CreateDate = 0;
    TStrings* Description() { return &description_; }
    void SetDescription(TStrings* value) { description_.Assign(value); }
    std::string InitString;
    std::string Name;
    double LastChange = 0;
    std::string Password;
    TPicture* Picture() { return &picture_; }
    void SetPicture(TPicture* value) { picture_.Assign(value); }
    std::string VersionBuild, VersionMajor, VersionMinor, VersionRelease;

    TrpReport* Report = nullptr;
    // The password last accepted, and one given before a load.
    std::string AcceptedPassword, PresetPassword;
    // Clear keeps the description, dates, author, picture and version.
    bool DescriptionOnly = false;

    void Clear();
    void Assign(const TPersistent* source) override;
    // True when there is no password or it was accepted before; otherwise
    // the password prompt asks for it. A refusal is added to the report's
    // errors and shown as its engine options say.
    bool CheckPassword();

private:
    std::string connectionName_;
    TStringList description_;
    TPicture picture_;
};

// The local date and time as days since 30.12.1899.
double CurrentDateTime();
