/*
 * Makes uniquely named files with mkstemp and ties one to an object that holds it open as a stream
 * and unlinks it at the end.
 */
#include "report/utils/TempFiles.h"

#include "platform/system/LastError.h"
#include "ui/core/Exceptions.h"
#include "ui/core/OSError.h"
#include "ui/core/ScopeGuards.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* kTempPrefix = "fr";

}  // namespace

std::string rpSystemTempFolder() {
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

std::string rpMakeTempFile(const std::string& folder) {
    std::error_code error;
    std::filesystem::path where =
        !folder.empty() && std::filesystem::is_directory(folder, error) ? std::filesystem::path(folder)
                                                                        : std::filesystem::path(rpSystemTempFolder());
    // mkstemp replaces the six X's in place, so after the call pattern holds the real file name,
    // which is what gets returned.
    std::string pattern = (where / (std::string(kTempPrefix) + "XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw EFCreateError("Не удалось создать файл \"" + pattern + "\": " + SysErrorMessage(platform::ErrorFromErrno(errno)));
    ::close(fd);
    return pattern;
}

TrpTempFile::TrpTempFile(const std::string& folder) : fileName_(rpMakeTempFile(folder)) {
    // A destructor does not run when its constructor throws, so this guard removes the file if the
    // stream cannot be opened.
    ScopeExit removeOnFailure([this] { ::unlink(fileName_.c_str()); });
    stream_ = std::make_unique<TFileStream>(fileName_, fmOpenReadWrite | fmShareExclusive);
    removeOnFailure.Dismiss();
}

TrpTempFile::~TrpTempFile() {
    // Closes the stream before its name is removed.
    stream_.reset();
    ::unlink(fileName_.c_str());
}
