#include "viewer/log/MappedLogFile.h"

#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "viewer/log/LogFileRefusal.h"

MappedLogFile::MappedLogFile(const std::string& fileName) : fileName_(fileName), mapped_(MapFileReadOnly(fileName)) {
    using Outcome = FileContents::Outcome;
    if (mapped_.file == platform::INVALID_HANDLE_VALUE)
        outcome_ = Outcome::CannotOpen;
    else if (platform::GetFileType(mapped_.file) != platform::FILE_TYPE_DISK)
        outcome_ = Outcome::NotARegularFile;
    else if (!mapped_.view && mapped_.error != platform::ERROR_FILE_INVALID)  // that one is an empty file
        outcome_ = Outcome::ReadFailed;
    if (mapped_.view) guard_.emplace(mapped_.view, mapped_.size);
}

MappedLogFile::~MappedLogFile() {
    // The view goes before the guard, so no read of it is left unguarded.
    UnmapFile(mapped_);
}

std::optional<std::string> MappedLogFile::Refusal() const {
    const FileContents::Outcome outcome = Shortened() ? FileContents::Outcome::Changed : outcome_;
    return LogFileRefusal(outcome, mapped_.error, mapped_.size, fileName_);
}
