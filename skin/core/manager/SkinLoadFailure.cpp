#include "skin/core/manager/SkinLoadFailure.h"

#include "skin/core/package/ZStreams.h"
#include "ui/core/Exceptions.h"

namespace {

// The reader's own wording stays in brackets for whoever reports the fault;
// the inflater's and the drawing layer's are English, and say no more.
std::string SkinLoadReason(const Exception& failure) {
    const std::string detail = " (" + failure.Message() + ")";
    if (dynamic_cast<const EZLibError*>(&failure)) return "Сжатые данные скина повреждены";
    if (dynamic_cast<const EConvertError*>(&failure)) return "В настройках скина неверное число" + detail;
    if (dynamic_cast<const EInvalidGraphic*>(&failure)) return "Картинка скина не читается" + detail;
    // The drawing layer's words for a picture it could not make.
    if (dynamic_cast<const EOutOfResources*>(&failure)) return "Для картинок скина не хватило памяти";
    if (dynamic_cast<const EStreamError*>(&failure)) return "Файл скина не читается" + detail;
    return failure.Message();
}

// The reason stands as a sentence between two others, so it ends as one.
std::string AsSentence(std::string text) {
    if (!text.ends_with('.') && !text.ends_with('!') && !text.ends_with('?') && !text.ends_with(".)")) text += '.';
    return text;
}

}  // namespace

std::string SkinLoadFailureText(const std::string& skinName, const Exception& failure) {
    return "Скин «" + skinName + "» не загружен.\n" + AsSentence(SkinLoadReason(failure)) + "\nОстаётся прежний скин.";
}
