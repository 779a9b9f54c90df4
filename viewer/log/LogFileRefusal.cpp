#include "viewer/log/LogFileRefusal.h"

#include "common/SystemText.h"

std::optional<std::string> LogFileRefusal(FileContents::Outcome outcome, std::uint32_t error, std::size_t size,
                                          const std::string& fileName) {
    using Outcome = FileContents::Outcome;
    switch (outcome) {
    case Outcome::CannotOpen:
        return "Не удалось открыть файл лога " + fileName + ": " + SysErrorText(error);
    case Outcome::NotARegularFile:
        return "Файл лога " + fileName + " не открыт: это не обычный файл, а канал или устройство";
    case Outcome::ReadFailed:
        return "Не удалось прочитать файл лога " + fileName + ": " + SysErrorText(error);
    case Outcome::Changed:
        return "Файл лога " + fileName + " изменился во время чтения, откройте его ещё раз";
    case Outcome::Read:
        break;
    }
    if (size == 0) return "Файл лога пуст: " + fileName;
    return std::nullopt;
}

std::optional<std::string> LogFileRefusal(const ChunkedFileReader& file, const std::string& fileName) {
    return LogFileRefusal(file.Outcome(), file.Error(), file.Size(), fileName);
}
