#include "viewer/log/FlightTables.h"

#include "platform/system/HugePages.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

void FlightTables::UnmapTable::operator()(void* table) const {
    munmap(table, bytes);
}

template <class T>
std::unique_ptr<T[], FlightTables::UnmapTable> FlightTables::MapTable(std::size_t count) {
    // Fresh anonymous pages read as zeros and are committed only as a load
    // writes them, so a short log costs only what it stores.
    const std::size_t bytes = count * sizeof(T);
    void* table = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (table == MAP_FAILED) throw std::bad_alloc();
    platform::AskForHugePages(table, bytes);
    return {static_cast<T*>(table), UnmapTable{bytes}};
}

FlightTables::FlightTables()
    : FlightRecords(MapTable<FlightRecord>(kFlightTableSlots)), TickEvents(MapTable<EventCode>(kFlightTableSlots)) {}

void FlightTables::CommitSlots(std::int64_t records, std::int64_t ticks) {
    const auto slots = [](std::int64_t count) { return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, kFlightTableSlots)); };
    if (slots(records) > 0) madvise(FlightRecords.get(), slots(records) * sizeof(FlightRecord), MADV_POPULATE_WRITE);
    if (slots(ticks) > 0) madvise(TickEvents.get(), slots(ticks) * sizeof(EventCode), MADV_POPULATE_WRITE);
}
