/*
 * Searches the list from the start, so the first of equal entries wins; names must match exactly.
 */
#include "report/printers/PrinterTypes.h"

int TrpNamedNumbers::IndexOfNumber(int number) const {
    for (int i = 0; i < Count(); ++i)
        if (Number(i) == number) return i;
    return -1;
}

int TrpNamedNumbers::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (Name(i) == name) return i;
    return -1;
}
