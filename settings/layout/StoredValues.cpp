/*
 * Joins texts that are already formatted, so number format and decimal sign are the caller's
 * choice.
 */
#include "settings/layout/StoredValues.h"

std::string StoredBeyondLimitsLine(const TStoredBeyondLimits& value) {
    return "Внимание: контроллер хранит «" + value.Caption + "» = " + value.Held + " (вне допустимого диапазона от " +
           value.MinText + " до " + value.MaxText + ", в окне " + value.Shown + ")";
}
