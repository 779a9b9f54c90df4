#pragma once
// What the report's printer layer shares with its print options and dialogs.

// Two-sided printing (TrpDuplexMode) is the pages' own; orientation the printer object's.
#include "report/objects/Page.h"
#include "ui/printers/Printer.h"

#include <string>
#include <vector>


// Paper and tray names with the printer's numbers for them, in list order.
class TrpNamedNumbers {
public:
    void Clear() { items_.clear(); }
    void Add(const std::string& name, int number) { items_.push_back({name, number}); }
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Name(int index) const { return items_[static_cast<std::size_t>(index)].name; }
    int Number(int index) const { return items_[static_cast<std::size_t>(index)].number; }
    // -1 when no entry has the number.
    int IndexOfNumber(int number) const;
    // -1 when no entry has the name.
    int IndexOfName(const std::string& name) const;

private:
    struct Item {
        std::string name;
        int number;
    };
    std::vector<Item> items_;
};

// The text every failure to reach the chosen printer shows.
inline constexpr const char* PrinterNotValidText = "Printer selected is not valid";
// Without a print queue only a PDF file can be printed into.
inline constexpr const char* NoPrinterFileOnlyText =
    "Принтер не установлен: в системе нет ни одной очереди печати. Напечатать можно только в файл PDF (\"Print to file\").";
// Data in a printer's own language needs that printer.
inline constexpr const char* NoPrinterForRawDataText =
    "Принтер не установлен: данные на языке принтера отправить некуда.";
// A page list, odd/even choice or current page that leaves no page.
inline constexpr const char* NothingToPrintText =
    "Нечего печатать: в выбранный диапазон не попала ни одна страница отчёта.";
