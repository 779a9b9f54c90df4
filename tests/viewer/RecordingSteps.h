/*
 * Stands in for the decoder's real steps and writes down what it is handed, so a test can compare
 * it after a load. Nothing is integrated or drawn. Header, reset, record and finish calls share
 * one ordered list; ticks, accelerations and event rows are kept apart and leave no mark in it.
 */
#pragma once
// Steps that note every call the decoder makes, for tests.

#include "viewer/log/LogRecordSteps.h"

#include <string>
#include <vector>

// The two fields of an event row that tests compare, with equality so that whole lists can be
// checked at once.
struct EventRow {
    std::int32_t logTime;
    EventCode code;
    bool operator==(const EventRow&) const = default;
};

class RecordingSteps : public LogRecordSteps {
public:
    void ShowHeader(const LogHeaderPage& header) override {
        calls.push_back("header");
        identities.push_back(header.DeviceIdentity());
    }
    void ResetIntegration() override { calls.push_back("reset"); }
    void ExpectTicks(std::int32_t ticks) override { expectedTicks = ticks; }
    void IntegrateAccelerations(std::span<const std::int32_t> mg, std::span<FlightRecord>, WorkingRecord&) override {
        integrated.insert(integrated.end(), mg.begin(), mg.end());
    }
    void AppendRecordsToChart(std::span<const FlightRecord> stored, std::int32_t firstSlot, RecordRate rate) override {
        // One entry per record, however many come in a batch. With firstSlot 4 and two records the
        // counts noted are 5 and 6.
        for (std::size_t i = 0; i < stored.size(); ++i) {
            calls.push_back("record");
            chartRecordCounts.push_back(firstSlot + static_cast<std::int32_t>(i) + 1);
            chartRates.push_back(rate);
            chartAltitudes.push_back(stored[i][FlightField::BaroAltitude]);
        }
    }
    void AddEventRows(std::span<const LogEventRow> added) override {
        for (const LogEventRow& row : added) rows.push_back({row.LogTime, row.Code});
    }
    void FinishLoad() override { calls.push_back("finish"); }

    std::vector<std::string> calls;
    // Stays -1 if ExpectTicks was not called.
    std::int32_t expectedTicks = -1;
    std::vector<std::uint32_t> identities;
    std::vector<std::int32_t> integrated;
    std::vector<std::int32_t> chartRecordCounts;
    std::vector<RecordRate> chartRates;
    std::vector<std::int32_t> chartAltitudes;
    std::vector<EventRow> rows;
};
