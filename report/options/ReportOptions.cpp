/*
 * Keeps what a report says about itself and supplies the clock reading its dates are stamped with.
 * A new or fully cleared object takes one reading for both dates, so creation and last change
 * start equal. Clear has a shorter form, chosen by DescriptionOnly, and Assign copies the values
 * but not the state of the running object.
 */
#include "report/options/ReportOptions.h"

#include "ui/core/CalendarDates.h"
#include "ui/core/PublishedProperties.h"

#include <chrono>
#include <ctime>

double CurrentDateTime() {
    constexpr double kSecondsPerDay = 86400;
    constexpr double kMillisPerSecond = 1000;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills our own structure rather than the static one that localtime shares between callers.
    localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. The time becomes a fraction
    // of a day: 18:00:00 is 64800 seconds, or 0.75. kMillisPerSecond is a double, so 250
    // milliseconds add 0.25 seconds instead of being lost to integer division.
    return CalendarDateToDays(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + millis / kMillisPerSecond) / kSecondsPerDay;
}

const TClassInfo& TrpReportOptions::StaticClass() {
    using O = TrpReportOptions;
    static const TClassInfo info =
        TPublished<O>("TrpReportOptions", TPersistent::StaticClass())
            .String("Author", &O::Author, &O::Author)
            .Boolean("Compressed", &O::Compressed, &O::Compressed, false)
            .String("ConnectionName", &O::ConnectionName, &O::SetConnectionName)
            .Float("CreateDate", &O::CreateDate, &O::CreateDate)
            .Object("Description", &TStrings::StaticClass, &O::Description, &O::SetDescription)
            .String("InitString", &O::InitString, &O::InitString)
            .String("Name", &O::Name, &O::Name)
            .Float("LastChange", &O::LastChange, &O::LastChange)
            .String("Password", &O::Password, &O::Password)
            .Object("Picture", &TPicture::StaticClass, &O::Picture, &O::SetPicture)
            .String("VersionBuild", &O::VersionBuild, &O::VersionBuild)
            .String("VersionMajor", &O::VersionMajor, &O::VersionMajor)
            .String("VersionMinor", &O::VersionMinor, &O::VersionMinor)
            .String("VersionRelease", &O::VersionRelease, &O::VersionRelease)
            .Build();
    return info;
}

// Members are initialised in the order of their declaration, so CreateDate must stay declared
// before LastChange, which reads it here.
TrpReportOptions::TrpReportOptions() : CreateDate(CurrentDateTime()), LastChange(CreateDate) {}

void TrpReportOptions::Clear() {
    // Compressed is also kept when DescriptionOnly is set. PresetPassword is cleared in neither
    // case, so one given before a load outlives this call.
    if (!DescriptionOnly) {
        Author.clear();
        Compressed = false;
        CreateDate = LastChange = CurrentDateTime();
        description_.Clear();
        picture_.SetGraphic(nullptr);
        VersionBuild.clear();
        VersionMajor.clear();
        VersionMinor.clear();
        VersionRelease.clear();
    }
    connectionName_.clear();
    InitString.clear();
    Name.clear();
    Password.clear();
    // Forgetting the accepted password makes CheckPassword ask again for the next one that is not
    // empty.
    AcceptedPassword.clear();
}

// AcceptedPassword, PresetPassword, DescriptionOnly and Report keep this object's own values.
void TrpReportOptions::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpReportOptions*>(source);
    if (!other) return;
    Author = other->Author;
    Compressed = other->Compressed;
    connectionName_ = other->connectionName_;
    CreateDate = other->CreateDate;
    description_.Assign(&other->description_);
    InitString = other->InitString;
    Name = other->Name;
    LastChange = other->LastChange;
    Password = other->Password;
    picture_.Assign(&other->picture_);
    VersionBuild = other->VersionBuild;
    VersionMajor = other->VersionMajor;
    VersionMinor = other->VersionMinor;
    VersionRelease = other->VersionRelease;
}
