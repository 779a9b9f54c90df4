#include "settings/layout/StoredValues.h"

std::string StoredDifferenceLine(const TStoredDifference& difference) {
    return "Внимание: контроллер хранит «" + difference.Caption + "» = " + difference.Held + " (записано " +
           difference.Sent + ")";
}

std::string StoredBeyondLimitsLine(const TStoredBeyondLimits& value) {
    return "Внимание: контроллер хранит «" + value.Caption + "» = " + value.Held + " (вне допустимого диапазона от " +
           value.MinText + " до " + value.MaxText + ", в окне " + value.Shown + ")";
}

std::string StoredBytesDifferLine(int block) {
    return "Внимание: контроллер хранит блок " + std::to_string(block) +
           " другими байтами, чем они записаны; значения те же";
}

std::string SwitchText(double value) { return value != 0 ? "включено" : "выключено"; }
