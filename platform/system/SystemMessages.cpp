/*
 * Looks up the Russian text of an error code and copies it, with a line ending, into the caller's
 * buffer. The lookup is a single switch that answers an unknown code with an empty view, and
 * FormatMessageA takes that emptiness as its failure sign. Each refusal returns 0 and leaves its
 * reason in the last error; success does not touch the last error.
 */
#include "platform/system/SystemMessages.h"

#include "platform/system/LastError.h"

#include <cstring>
#include <string_view>

namespace platform {
namespace {

constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

// Russian, like the rest of the interface, and saying what happened rather
// than only that something failed.
std::string_view TextOf(DWORD code) {
    // The views point at string literals, so they outlive the call. A new case must give a text
    // that is not empty, or FormatMessageA reports the code as unknown.
    switch (code) {
        case ERROR_SUCCESS: return "Операция успешно завершена.";
        case ERROR_INVALID_FUNCTION: return "Неверная функция.";
        case ERROR_FILE_NOT_FOUND: return "Файл не найден.";
        case ERROR_PATH_NOT_FOUND: return "Путь не найден: такой папки нет.";
        case ERROR_TOO_MANY_OPEN_FILES: return "Открыто слишком много файлов.";
        case ERROR_ACCESS_DENIED: return "Отказано в доступе: нет прав на этот файл или папку.";
        case ERROR_INVALID_HANDLE: return "Неверный дескриптор.";
        case ERROR_NOT_ENOUGH_MEMORY: return "Недостаточно памяти для выполнения команды.";
        case ERROR_INVALID_DATA: return "Неверные данные.";
        case ERROR_WRITE_PROTECT: return "Носитель защищён от записи: файловая система только для чтения.";
        case ERROR_NOT_READY: return "Устройство не готово: принтер не принял задание.";
        case ERROR_NO_MORE_FILES: return "Больше файлов нет.";
        case ERROR_GEN_FAILURE: return "Устройство, подключённое к системе, не работает.";
        case ERROR_SHARING_VIOLATION: return "Файл занят другим процессом.";
        case ERROR_HANDLE_EOF: return "Достигнут конец файла.";
        case ERROR_NOT_SUPPORTED: return "Запрос не поддерживается.";
        case ERROR_DEV_NOT_EXIST: return "Устройство больше не доступно.";
        case ERROR_FILE_EXISTS: return "Файл уже существует.";
        case ERROR_INVALID_PARAMETER: return "Неверный параметр.";
        case ERROR_DISK_FULL: return "Недостаточно места на диске.";
        case ERROR_INSUFFICIENT_BUFFER: return "Область данных, переданная системному вызову, слишком мала.";
        case ERROR_INVALID_NAME: return "Неверное имя файла, папки или метки тома.";
        case ERROR_BUSY: return "Устройство или ресурс занят.";
        case ERROR_FILE_TOO_LARGE: return "Файл слишком велик.";
        case ERROR_ALREADY_EXISTS: return "Невозможно создать файл: такой файл уже существует.";
        case ERROR_FILENAME_EXCED_RANGE: return "Слишком длинное имя файла.";
        case ERROR_DIRECTORY_NOT_SUPPORTED: return "Это папка, а не файл.";
        case ERROR_OPERATION_ABORTED: return "Операция ввода-вывода прервана программой или завершением потока.";
        case ERROR_IO_PENDING: return "Выполняется операция ввода-вывода.";
        case ERROR_FILE_INVALID: return "Открытый файл больше недействителен: он изменён извне или пуст.";
        case ERROR_IO_DEVICE: return "Ошибка ввода-вывода на устройстве.";
        case ERROR_DEVICE_NOT_CONNECTED: return "Устройство не подключено.";
        case ERROR_INVALID_PRINTER_NAME: return "Принтер не найден: такой очереди печати в системе нет.";
        case ERROR_CANT_RESOLVE_FILENAME: return "Не удаётся найти файл по имени: слишком много символических ссылок.";
        case ERROR_TIMEOUT: return "Время ожидания операции истекло.";
        // Codes are matched as whole 32-bit values, with no part masked off: 0x80070005 does not
        // find the text of ERROR_ACCESS_DENIED.
        case E_FAIL: return "Неопознанная ошибка.";
        case DISP_E_MEMBERNOTFOUND: return "Элемент не найден.";
        case DISP_E_UNKNOWNNAME: return "Неизвестное имя.";
        case DISP_E_BADPARAMCOUNT: return "Недопустимое число параметров.";
        default: return {};
    }
}

}  // namespace

// Source, language and arguments are left unnamed because they have no effect: the texts come in
// one language and hold no inserts.
DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, char* buffer, DWORD size, void*) {
    // Size 0 is refused here, which is what lets the later failure paths write a terminating zero
    // to buffer[0].
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string_view text = TextOf(messageId);
    if (text.empty()) {
        buffer[0] = '\0';
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    std::string full(text);
    full += "\r\n";
    // Sizes count bytes, not letters, and the extra 1 is the terminating zero. In UTF-8 the text
    // for ERROR_INVALID_FUNCTION has 15 two-byte letters, a blank and a full stop, 32 bytes; the
    // line ending makes 34, so a size of 35 is enough and 34 fails. A text is copied whole or not
    // at all.
    if (full.size() + 1 > size) {
        buffer[0] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    // The terminating zero is not counted: 34 in the example above.
    return static_cast<DWORD>(full.size());
}

}  // namespace platform
