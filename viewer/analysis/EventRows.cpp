#include "viewer/analysis/EventRows.h"

#include "common/TextFormatting.h"
#include "ui/controls/Grids.h"
#include "viewer/log/EventNames.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

enum EventColumn { NumberColumn, TimeColumn, DescriptionColumn };
constexpr int kTicksPerMinute = 6000;
constexpr int kEventTicksPerSecond = 100;
constexpr int kSecondsPerMinute = 60;
// The header, the row of the start of the log, the empty row.
constexpr int kStartedRowCount = 3;
constexpr int kHeaderAndFirstRowCount = 2;

void WriteRow(TStringGrid& grid, int row, const std::string& number, std::int32_t logTime, const std::string& text) {
    grid.SetCells(NumberColumn, row, number);
    grid.SetCells(TimeColumn, row, EventRowTimeText(logTime));
    grid.SetCells(DescriptionColumn, row, text);
}

std::string EventDescription(EventCode code) {
    return "(" + std::to_string(code) + ")" + EventNameText(code);
}

// The rows the grid last let go of, kept for the next load's: a long log's
// rows then go into memory touched before, not into fresh pages each time.
// The grid and the loads live on the GUI thread only.
EventRowSteps::Rows& SpareEventRows() {
    static auto* const spare = new EventRowSteps::Rows;
    return *spare;
}

void KeepAsSpareEventRows(EventRowSteps::Rows* rows) {
    EventRowSteps::Rows& spare = SpareEventRows();
    if (rows->Capacity > spare.Capacity) std::swap(spare, *rows);
    delete rows;
}

}  // namespace

std::string EventRowTimeText(std::int32_t logTime) {
    return std::to_string(logTime / kTicksPerMinute) + " : " +
           IntToZeroPaddedText(static_cast<std::uint64_t>(logTime / kEventTicksPerSecond % kSecondsPerMinute), 2) + "," +
           IntToZeroPaddedText(static_cast<std::uint64_t>(logTime % kEventTicksPerSecond), 2);
}

void StartEventList(TStringGrid& grid) {
    // Shrinking drops the old rows, those asked for when drawn too; the rows
    // added back are blank.
    grid.SetRowCount(kHeaderAndFirstRowCount);
    grid.SetRowCount(kStartedRowCount);
    for (int col = 0; col < grid.ColCount(); ++col) grid.SetCells(col, kStartedRowCount - 1, "");
    WriteRow(grid, 1, "1", 0, " Начало записи лога");
}

void KeepEventListFirstRow(TStringGrid& grid) { grid.SetRowCount(kHeaderAndFirstRowCount); }

void EventRowSteps::AddRowsMakingRoom(std::span<const Row> rows) {
    if (rows_.Capacity == 0) {
        // The grid has let go of the last load's rows by now: the first
        // record of a load starts the event list afresh.
        if (SpareEventRows().Capacity >= expected_) std::swap(rows_, SpareEventRows());
        rows_.Size = 0;
    }
    // More rows than the load expected: a block twice as large.
    const std::size_t needed = std::max({expected_, rows_.Size + rows.size(), 2 * rows_.Capacity});
    if (rows_.Capacity < rows_.Size + rows.size()) {
        auto block = std::make_unique_for_overwrite<Row[]>(needed);
        std::copy_n(rows_.Block.get(), rows_.Size, block.get());
        rows_.Block = std::move(block);
        rows_.Capacity = needed;
    }
    std::copy(rows.begin(), rows.end(), rows_.Block.get() + rows_.Size);
    rows_.Size += rows.size();
}

void EventRowSteps::WriteRows() {
    if (rows_.Size == 0) return;
    // The grid keeps one empty row at its end; new rows go before it. Their
    // texts are made only for the rows drawn or read, as a long log has an
    // event in nearly every record.
    const int first = grid_.RowCount() - 1;
    const std::shared_ptr<const Rows> rows(new Rows(std::move(rows_)), KeepAsSpareEventRows);
    rows_ = {};
    grid_.SetVirtualRows(first, static_cast<int>(rows->Size), [rows, first](int col, int row) -> std::string {
        const Row& event = rows->Block[static_cast<std::size_t>(row - first)];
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
