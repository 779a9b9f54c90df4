#pragma once
// The event list's rows written while a log loads: a first row for the
// start of the log, then one row per record with an event. The grid always
// keeps one empty row at its end.

#include "viewer/log/LogRecordSteps.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TStringGrid;

// "m : ss,hh" of a log time in ticks of 10 ms; minutes are not padded.
std::string EventRowTimeText(std::int32_t logTime);

// Blanks the rows after the first, leaves the header and the row of the
// start of the log, then the empty row.
void StartEventList(TStringGrid& grid);

// Rows are gathered while the log decodes and handed to the grid by
// WriteRows, which asks for their texts only when it draws or reads them.
class EventRowSteps : public LogRecordSteps {
public:
    struct Row {
        std::int32_t LogTime;
        EventCode Code;
    };
    using Rows = std::vector<Row>;

    explicit EventRowSteps(TStringGrid& grid) : grid_(grid) {}
    unsigned TakenRecordCalls() const override { return kEventRowCalls; }
    // No record has more than one row: room for them all is made with the
    // first, so a long log's rows are never copied into a larger block.
    void ExpectTicks(std::int32_t ticks) override { expected_ = static_cast<std::size_t>(ticks); }
    void AddEventRow(std::int32_t logTime, EventCode code) override {
        if (code <= 0) return;
        if (rows_.capacity() == 0) MakeRoom();
        rows_.push_back({logTime, code});
    }
    // Appends the gathered rows before the grid's empty last row.
    void WriteRows();

private:
    void MakeRoom();

    TStringGrid& grid_;
    std::size_t expected_ = 0;
    Rows rows_;
};
