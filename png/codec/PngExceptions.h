/*
 * Generates the codec's exception classes from a macro, each pairing a type that handlers can tell
 * apart with a message in the user's language. They derive directly from Exception and not from
 * one another, so catching EPngError does not catch the rest. A class built without arguments
 * carries its built-in text; a zlib failure gets its text from the result code through
 * ZlibErrorFor, and EPngError has constants of its own at the end.
 */
#pragma once
// The codec's exceptions: one class per failure, each with its fixed text.

#include "ui/core/Exceptions.h"

#include <string>

// Stringizing the name keeps ClassName() equal to the type's own name. A message passed in
// replaces the fixed text and is not added to it. The macro supplies the closing semicolon, so the
// entries below have none.
#define VELZAR_PNG_EXCEPTION(Name, Text)                                   \
    class Name : public Exception {                                        \
    public:                                                                \
        Name() : Exception(Text) {}                                        \
        explicit Name(const std::string& message) : Exception(message) {} \
        const char* ClassName() const override { return #Name; }           \
    };

// Two entries are not whole by themselves: EPNGZLIBError's text stops after the label for the
// cause, which ZlibErrorFor completes, and EPngError's is empty, so it needs a message from the
// thrower.
VELZAR_PNG_EXCEPTION(EPngInvalidCRC,
    "Изображение PNG повреждено: контрольная сумма одного из его блоков не сходится.")
VELZAR_PNG_EXCEPTION(EPngInvalidIHDR,
    "Изображение PNG не прочитано: его главный блок (IHDR) повреждён.")
VELZAR_PNG_EXCEPTION(EPNGMissingMultipleIDAT,
    "Изображение PNG повреждено: в нём недостаёт частей изображения.")
VELZAR_PNG_EXCEPTION(EPNGZLIBError,
    "Сжатые данные изображения PNG не обработаны.\r\n Причина: ")
VELZAR_PNG_EXCEPTION(EPNGInvalidPalette,
    "Изображение PNG повреждено: его палитра неверна.")
VELZAR_PNG_EXCEPTION(EPNGInvalidFileHeader,
    "Файл не прочитан как изображение PNG: его заголовок неверен. "
    "Файл, возможно, повреждён; попробуйте получить его снова.")
VELZAR_PNG_EXCEPTION(EPNGIHDRNotFirst,
    "Изображение PNG не поддерживается или повреждено.\r\n(Его первый блок не IHDR.)")
// The refusals for size are said in the user's language.
VELZAR_PNG_EXCEPTION(EPNGSizeExceeds,
    "Изображение PNG не поддерживается: его ширина или высота больше 65535 точек.")
VELZAR_PNG_EXCEPTION(EPngError, "")
VELZAR_PNG_EXCEPTION(EPNGUnknownCriticalChunk,
    "Изображение PNG не прочитано: в нём есть неизвестный обязательный блок.")
VELZAR_PNG_EXCEPTION(EPNGUnknownCompression,
    "Изображение PNG не прочитано: оно сжато неизвестным способом.")
VELZAR_PNG_EXCEPTION(EPNGUnknownInterlace,
    "Изображение PNG не прочитано: его строки чередуются неизвестным способом.")
VELZAR_PNG_EXCEPTION(EPngUnexpectedEnd,
    "Изображение PNG повреждено: файл обрывается раньше времени.")
VELZAR_PNG_EXCEPTION(EPNGNoImageData, "В изображении PNG нет данных изображения.")
VELZAR_PNG_EXCEPTION(EPNGOutMemory,
    "Изображение PNG слишком велико: для него не хватит памяти. Закройте лишние окна и попробуйте снова.")
VELZAR_PNG_EXCEPTION(EPNGChunksExceed,
    "Изображение PNG не прочитано: в нём слишком много служебных блоков.")
VELZAR_PNG_EXCEPTION(EPNGHeaderNotPresent,
    "Действие невозможно: у изображения PNG нет верного заголовка.")
VELZAR_PNG_EXCEPTION(EPNGInvalidNewSize, "Новый размер изображения PNG неверен.")

#undef VELZAR_PNG_EXCEPTION

// The texts EPngError carries.
inline constexpr const char* PngNoSuchPaletteEntryText = "В палитре изображения PNG нет такого цвета.";
// TChunktRNS::CopyFrom throws this when its source is a chunk of another class.
inline constexpr const char* PngIncompatibleChunksText = "Блоки изображения PNG разных видов не присваиваются друг другу.";

// EPNGZLIBError with the text of a zlib result code appended.
EPNGZLIBError ZlibErrorFor(int code);
