#pragma once
// The event list's rows written while a log loads: a first row for the
// start of the log, then one row per record with an event. The grid always
// keeps one empty row at its end.

#include "viewer/log/LogRecordSteps.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TStringGrid;

// "m : ss,hh" of a log time in ticks of 10 ms; minutes are not padded.
std::string EventRowTimeText(std::int32_t logTime);

// Blanks the rows after the first, leaves the header and the row of the
// start of the log, then the empty row.
void StartEventList(TStringGrid& grid);
// Keeps the header and the first row, as they are, and drops the rest: a
// stream log writes no event rows.
void KeepEventListFirstRow(TStringGrid& grid);

// Rows are gathered while the log decodes and handed to the grid by
// WriteRows, which asks for their texts only when it draws or reads them.
class EventRowSteps : public LogRecordSteps {
public:
    using Row = LogEventRow;
    // A block of rows filled from its start; the rest of it is not
    // initialised, as a long log's rows are written over it.
    struct Rows {
        std::unique_ptr<Row[]> Block;
        std::size_t Size = 0;
        std::size_t Capacity = 0;
    };

    explicit EventRowSteps(TStringGrid& grid) : grid_(grid) {}
    unsigned TakenRecordCalls() const override { return kEventRowCalls; }
    // No record has more than one row: room for them all is made with the
    // first, so a long log's rows are never copied into a larger block.
    void ExpectTicks(std::int32_t ticks) override { expected_ = static_cast<std::size_t>(std::max(ticks, 0)); }
    // Called for nearly every page of a long log: rows that have room cost
    // a copy and no frame.
    void AddEventRows(std::span<const Row> rows) override {
        if (rows_.Capacity - rows_.Size < rows.size()) [[unlikely]]
            return AddRowsMakingRoom(rows);
        std::copy(rows.begin(), rows.end(), rows_.Block.get() + rows_.Size);
        rows_.Size += rows.size();
    }
    // Appends the gathered rows before the grid's empty last row.
    void WriteRows();

private:
    void AddRowsMakingRoom(std::span<const Row> rows);

    TStringGrid& grid_;
    std::size_t expected_ = 0;
    Rows rows_;
};
