#include "viewer/analysis/EventRows.h"

#include "common/TextFormatting.h"
#include "ui/controls/Grids.h"
#include "viewer/log/EventNames.h"

#include <memory>

namespace {

enum EventColumn { NumberColumn, TimeColumn, DescriptionColumn };
constexpr int kTicksPerMinute = 6000;
constexpr int kTicksPerSecond = 100;
constexpr int kSecondsPerMinute = 60;
// The header, the row of the start of the log, the empty row.
constexpr int kStartedRowCount = 3;

void WriteRow(TStringGrid& grid, int row, const std::string& number, std::int32_t logTime, const std::string& text) {
    grid.SetCells(NumberColumn, row, number);
    grid.SetCells(TimeColumn, row, EventRowTimeText(logTime));
    grid.SetCells(DescriptionColumn, row, text);
}

std::string EventDescription(EventCode code) {
    return "(" + std::to_string(code) + ")" + EventNameText(code);
}

}  // namespace

std::string EventRowTimeText(std::int32_t logTime) {
    return std::to_string(logTime / kTicksPerMinute) + " : " +
           IntToZeroPaddedText(static_cast<std::uint64_t>(logTime / kTicksPerSecond % kSecondsPerMinute), 2) + "," +
           IntToZeroPaddedText(static_cast<std::uint64_t>(logTime % kTicksPerSecond), 2);
}

void StartEventList(TStringGrid& grid) {
    // Shrinking drops the old rows, those asked for when drawn too; the rows
    // added back are blank.
    grid.SetRowCount(2);
    grid.SetRowCount(kStartedRowCount);
    for (int col = 0; col < grid.ColCount(); ++col) grid.SetCells(col, kStartedRowCount - 1, "");
    WriteRow(grid, 1, "1", 0, " Начало записи лога");
}

void EventRowSteps::AddEventRow(std::int32_t logTime, EventCode code) {
    if (code > 0) rows_.push_back({logTime, code});
}

void EventRowSteps::WriteRows() {
    if (rows_.empty()) return;
    // The grid keeps one empty row at its end; new rows go before it. Their
    // texts are made only for the rows drawn or read, as a long log has an
    // event in nearly every record.
    const int first = grid_.RowCount() - 1;
    auto rows = std::make_shared<const std::vector<Row>>(std::move(rows_));
    rows_ = {};
    grid_.SetVirtualRows(first, static_cast<int>(rows->size()), [rows, first](int col, int row) -> std::string {
        const Row& event = (*rows)[static_cast<std::size_t>(row - first)];
        switch (col) {
        case NumberColumn:
            return std::to_string(row);
        case TimeColumn:
            return EventRowTimeText(event.LogTime);
        case DescriptionColumn:
            return EventDescription(event.Code);
        default:
            return {};
        }
    });
}
