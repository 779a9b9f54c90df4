/*
 * Moves an INI file's text between disk and a TIniText. Loading reads all the bytes, chooses the
 * encoding by whether they form valid UTF-8, and splits the decoded text into lines; saving
 * encodes the joined lines and hands them to ReplaceFileContents. A failed load is reported as a
 * state and a failed save as an exception, so a caller has to look at the state before saving over
 * the file.
 */
#include "ui/core/IniFileStorage.h"

#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "platform/text/Utf8Text.h"
#include "ui/core/Cp1251Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/FileReplacement.h"
#include "ui/core/ScopeGuards.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr platform::DWORD kReadChunk = 64 * 1024;

// An editor may set the mark before bytes it kept in the legacy code page.
std::string TextOfFileBytes(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    return platform::IsValidUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}

std::string FileBytesOfText(const std::string& text) {
    std::optional<std::string> legacy = Utf8ToCp1251(text);
    // "РЁ" is D0 A8 in Windows-1251, which is also valid UTF-8 for "Ш"; the trial decoding shows
    // the difference, and the text goes out as UTF-8 instead.
    if (legacy && TextOfFileBytes(*legacy) == text) return *legacy;
    return std::string(kUtf8Mark) + text;
}

}  // namespace

IniFileState LoadIniText(const std::string& fileName, TIniText& text) {
    // Cleared first, so an early return leaves the text empty and not holding an earlier load.
    text.SetLines({});
    platform::HANDLE file = platform::CreateFileA(fileName.c_str(), platform::GENERIC_READ,
                                                  platform::FILE_SHARE_READ | platform::FILE_SHARE_WRITE, nullptr,
                                                  platform::OPEN_EXISTING, 0, nullptr);
    if (file == platform::INVALID_HANDLE_VALUE) {
        std::uint32_t error = platform::GetLastError();
        bool missing = error == platform::ERROR_FILE_NOT_FOUND || error == platform::ERROR_PATH_NOT_FOUND;
        return missing ? IniFileState::Missing : IniFileState::Unreadable;
    }
    ScopeExit close([file] { platform::CloseHandle(file); });
    // Asked before the first read, which on a pipe could wait for ever.
    if (platform::GetFileType(file) != platform::FILE_TYPE_DISK) return IniFileState::Unreadable;
    std::string bytes;
    for (;;) {
        std::size_t at = bytes.size();
        bytes.resize(at + kReadChunk);
        platform::DWORD got = 0;
        if (!platform::ReadFile(file, bytes.data() + at, kReadChunk, &got, nullptr)) return IniFileState::Unreadable;
        // Cuts off the unfilled part of the chunk; 100,000 bytes may arrive as 65,536, then
        // 34,464, then 0, which ends the loop.
        bytes.resize(at + got);
        if (got == 0) break;
    }
    text.SetText(TextOfFileBytes(bytes));
    return IniFileState::Loaded;
}

void SaveIniText(const std::string& fileName, const TIniText& text) {
    const FileReplacement written = ReplaceFileContents(fileName, FileBytesOfText(text.Text()));
    if (!written.Written()) throw EIniFileException(written.FailureText(fileName));
}

std::string UnreadableIniReadText(const std::string& fileName) {
    return "Не удалось прочитать файл \"" + fileName + "\".";
}

std::string UnreadableIniWriteText(const std::string& fileName) {
    return "Не удалось записать файл \"" + fileName +
           "\": его не удалось прочитать, и запись стёрла бы то, что в нём есть. Файл остался как был.";
}
